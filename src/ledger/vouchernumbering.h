#pragma once

#include "numberseries.h"

#include <QDate>
#include <QString>

#include <vector>

class Database;

// A ledger voucher's numbering call, as a posting window makes it for a document without a voucher.
struct VoucherNumberRequest
{
    QString number = {};  // the voucher-number box's text; empty asks for the next number
    QString typeKey = {}; // a Voucher_Type v_id (keyIsId) or v_name
    QDate date = {};      // the document date
    bool keyIsId = true;
    bool forceAutomatic = false;                  // number automatically even a manual type
    bool skip = false;                            // do nothing
    qint64 documentId = 0;                        // billdet2 of the document's own lines; 0 or less for none
    QString documentKind = QStringLiteral("a0a"); // billdet1 of those lines; "a0a" for none
};

// The voucher number of a new ledger voucher in its type's series. Runs inside the caller's open
// save transaction (it throws without one) and locks gledger_details until that transaction ends, so
// two workstations never draw the same number. Results:
//  0: number holds the voucher number to post under; or the call was skipped, or no type matched
//     and nothing was handed in (no number: leave the box as it was);
//  2: a manual type without a number, or the number is already borne by a ledger line of the
//     series' scope: post no voucher for this document and show nothing;
//  3 (kNumberOutOfRange): the typed or next number lies beyond the series' range: the save stops.
// A back-dated document takes the place of the first later-dated voucher of its series, which moves
// up by one with every number above it, headers and lines; the moves are undone when the result is 2.
NumberingResult NextVoucherNumber(Database& db, const VoucherNumberRequest& request);
// The same under the type's rules read before (SeriesSetup::Ledger), for a save that reads them
// before it takes its locks; and the series' state where the save read it with its keys (known).
NumberingResult NextVoucherNumber(Database& db, const VoucherNumberRequest& request, const SeriesRules& rules,
                                  const SeriesState* known = nullptr);

// The reads of the state of the rules' voucher series, for a save that reads them with its keys.
std::array<SeriesRead, 3> VoucherSeriesStateReads(const SeriesRules& rules);
// The read of the first line of the rules' series that bears the number (Null when none), for a save
// that reads it with its other checks.
SeriesRead VoucherNumberTakenRead(const SeriesRules& rules, const QString& number);

// The moves of a run's back-dated voucher draws held (see SeriesMoveHold), headers and lines, made now.
void SendVoucherPlaces(Database& db, const SeriesRules& rules, const std::vector<qint64>& places,
                       qint64 highest);

// Lowers by one, headers and lines, every number of the voucher's series above the number given up.
// Reads number, type key, date and the three flags of the request. 2 for a manual type without a
// number, else 0. Inside the caller's transaction.
int CloseVoucherNumberGap(Database& db, const VoucherNumberRequest& request);

// The eight-digit date code yyyyMMdd of a document.
QString DateToYmd(const QDate& date);
