#include "voucherprint.h"

#include "receiptvoucherstore.h"
#include "voucherstore.h"

#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/values.h"
#include "printing/reportservice.h"
#include "printing/reporttable.h"
#include "shell/commandhandover.h"

namespace {

const QString kLayout = QStringLiteral("Pay_Receipt Voucher");

} // namespace

void PrintVoucher(qint64 voucherId, bool preview)
{
    Database& db = gConnection();
    const auto loaded = guardedCall([&]() -> std::optional<std::pair<StoredReceipt, QString>> {
        ReceiptVoucherStore store(db);
        const auto voucher = store.load(voucherId);
        if (!voucher)
            return std::nullopt;
        QString party;
        if (voucher->vendorId > 0) {
            if (const auto vendor = FindVendor(db, voucher->vendorId))
                party = QStringLiteral("Vendor : ") + vendor->code + u' ' + vendor->name;
        } else {
            party = QStringLiteral("Room No. : ") + StayRoomNumber(db, voucher->stayId) +
                    QStringLiteral("   Guest Name : ") + store.guestName(voucher->guestNum);
        }
        return std::pair(*voucher, party);
    });
    if (!loaded || !*loaded)
        return;
    const StoredReceipt& v = (*loaded)->first;
    const bool payment = v.kind == VoucherKind::PaidOut;
    ReportTable table(QStringLiteral("receipt_payment_details"));
    table.addColumn(QStringLiteral("sno"), QStringLiteral("S. No."), 6);
    table.addColumn(QStringLiteral("amount_p"), QStringLiteral("Amount"), 12);
    table.addColumn(QStringLiteral("reason"), QStringLiteral("Reason"), 20);
    table.addColumn(QStringLiteral("mode_of_pay"),
                    payment ? QStringLiteral("Mode Of Payment") : QStringLiteral("Mode Of Receipt"), 16);
    table.addColumn(QStringLiteral("instrumentno"), QStringLiteral("instrument no"), 16);
    table.addColumn(QStringLiteral("issue_auth"), QStringLiteral("issuing Authority"), 20);
    int serial = 0;
    for (const StoredReceiptLine& line : v.lines)
        table.addRow({++serial, line.amount.toString00(), line.reason, line.payMode,
                      line.account.isEmpty() ? line.instrumentNo : line.account,
                      line.account.isEmpty() ? line.issuingAuthority : line.accountName});
    ReportFormulas formulas = ReportFormulas::company(payment ? QStringLiteral("Payment Voucher")
                                                              : QStringLiteral("Receipt Voucher"));
    formulas.set(QStringLiteral("voucher"),
                 QStringLiteral("Voucher No. %1   Date %2 %3")
                     .arg(v.receiptNo)
                     .arg(displayDate(v.date), v.time.toString(QStringLiteral("hh:mm:ss"))));
    formulas.set(QStringLiteral("party"), (*loaded)->second);
    formulas.set(QStringLiteral("received by"),
                 (payment ? QStringLiteral("Paid By : ") : QStringLiteral("Received By : ")) + v.receivedBy);
    formulas.set(QStringLiteral("description"), v.description);
    formulas.set(QStringLiteral("total"), v.total.toString00());
    ReportService::previewOrPrint(preview, kLayout, ReportData(std::move(table)), formulas);
}
