#pragma once

#include "receiptposting.h"
#include "receiptvoucherstore.h"
#include "voucherparty.h"

#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <vector>

class Database;

// A voucher as a voucher window hands it to the save.
struct VoucherEntry
{
    qint64 id = 0;        // recpt_pay_id; 0 for a new voucher
    qint64 receiptNo = 0; // the number shown for a loaded voucher
    QChar kind;           // VoucherKind
    VoucherPartyKind party = VoucherPartyKind::Guest;
    QDate date;
    QTime time;
    qint64 guestNum = 0; // a guest voucher's guest
    QString guestShown;  // its name as the window shows it
    qint64 stayId = 0;   // and stay
    qint64 vendorId = 0; // a vendor voucher's vendor
    QString receivedBy;
    QString description;
    bool final = false;
    // Kept from the loaded voucher:
    qint64 hotelBillId = 0;
    bool attachedBill = false;
    bool againstReservation = false;
    // A new voucher of a booking's advance changed on a later day (its booking's save makes it).
    bool bookingChange = false;
    qint64 loadedVersion = -1;
    // The lines to save, in grid order with the serials shown; a line's mode decides what it keeps.
    std::vector<StoredReceiptLine> lines;
};

struct VoucherSaveResult
{
    std::optional<PostingNotice> refusal; // the message to show; nothing was written
    qint64 id = 0;
    qint64 receiptNo = 0;
    QString ledgerNumber;

    bool saved() const { return !refusal; }
};

// Saves the voucher, its lines, a log copy and its ledger voucher in one transaction. A new voucher takes
// the next id and the next number of its kind's advance series (also when final). Refused whole: a
// voucher of no money (no line, or lines of 0.00 only), a voucher changed or deleted elsewhere since it
// was loaded, a billed voucher, a posting refused.
VoucherSaveResult SaveVoucher(Database& db, const VoucherEntry& entry, const PostingSetup& setup,
                              const QDate& postingDay);

// A stored voucher as its window hands it to the save again, nothing changed.
VoucherEntry StoredVoucherEntry(const StoredReceipt& stored);

// The lines' total, as the voucher stores it.
Money VoucherTotal(const std::vector<StoredReceiptLine>& lines);

// The room of a stay (empty when the stay or its room is not on file).
QString StayRoomNumber(Database& db, qint64 stayId);

struct VendorParty
{
    QString code;
    QString name;
};
// A vendor's code and name; none when the vendor is not on file.
std::optional<VendorParty> FindVendor(Database& db, qint64 vendorId);
