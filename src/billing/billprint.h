#pragma once

#include "finalreceipts.h"
#include "roombilldocument.h"

#include "printing/reportdata.h"

#include <QList>
#include <QString>

#include <functional>

class Database;

// One final receipt line as the bill prints it.
struct PrintedReceiptLine
{
    QChar kind; // the voucher's kind: 160 paid out, anything else received
    QString mode;
    QString reference; // the account's name on a G/L line of the main bill, else the instrument number
    Money amount;      // as the line holds it; a line paid out prints it below zero
};

// What a bill prints besides the document: its number, the advances text and the receipts of each side.
struct BillPrintInput
{
    const RoomBillDocument& doc;
    QString billNo; // "PERFORMA" for a bill not saved
    QString advances;
    QList<PrintedReceiptLine> mainReceipts;
    QList<PrintedReceiptLine> separateReceipts;
    // The member's hook over every table of both bills before they print.
    std::function<void(ReportTable&)> blankFields = {};
};

namespace BillPrint {

// The bill number printed: the typed number, else the stored one, else "PERFORMA".
QString billNumber(Database& db, const QString& typed, qint64 billId);
// "12 ( 01/Mar/2025 ) / 13* ( 02/Mar/2025 ) " for the chain's live advances by date; "" for none.
QString advancesText(Database& db, const QList<qint64>& chain);
// The chain's saved finals of the side, as the bill counts them received: each receipt the dialog
// handed back (held) takes the place of the bill's own final of its kind of the day, after the finals
// taken before the bill (its own of earlier days among them).
QList<PrintedReceiptLine> receiptLines(Database& db, const RoomBillDocument& doc, BillSide side);

// tempc, tempc1 and tempc11: the header, the live day lines and the receipts of the main bill; the
// header's tempf_8 is the balance the window shows, below zero when the guest is owed money back.
ReportData mainBill(const BillPrintInput& in);
// tempcS, tempc1S and tempc11s: the separate bill.
ReportData separateBill(const BillPrintInput& in);

} // namespace BillPrint
