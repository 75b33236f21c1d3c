#include "voucherpicker.h"

#include "receipthandover.h"
#include "voucherlists.h"
#include "voucherparty.h"

#include "common/connection.h"
#include "common/periodpickdialog.h"
#include "common/values.h"
#include "shell/commandhandover.h"

std::unique_ptr<QDialog> makeVoucherSearch(QWidget* parent)
{
    const QChar kind = gVoucherSearchKind;
    const VoucherPartyKind party = voucherPartyOf(gVoucherSearchParty).value_or(VoucherPartyKind::Guest);
    const bool payment = kind == VoucherKind::PaidOut;
    const bool vendor = party == VoucherPartyKind::Vendor;
    auto period = PickPeriod::aroundToday();

    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_PayRecptSearch");
    setup.caption = payment ? QStringLiteral("Payment Search :") : QStringLiteral("Receipt Search :");
    setup.gridName = QStringLiteral("MSFlexGridMisc");
    setup.columns = pickColumns(
        (vendor ? QStringLiteral(
                      "^S. No.|Vendor Code|Vendor Name|Address|Phone No|Voucher NO.|vouch DATE/TIME|Amount|")
                : QStringLiteral(
                      "^S. No.|ROOM NO|Guest Name|check-in|check-out|Voucher NO.|vouch DATE/TIME|Amount|")) +
        (payment ? QStringLiteral("^Paid By|^vouc Id") : QStringLiteral("^Recd By|^vouc Id")));
    for (PickColumn& column : setup.columns)
        column.centred = false; // every column reads from the left
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.selectCaption = QStringLiteral("Select");
    setup.sortControl = QStringLiteral("mnusort");
    setup.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Advance Number")},
                         {QStringLiteral("txtDescription"), QStringLiteral("Advance Description")}};
    setup.source = [=](const PickQuery& query) {
        const QString number = query.search.value(0);
        VoucherListStore store(gConnection());
        if (!number.isEmpty())
            return store.byNumber(kind, party, leadingNumber(number));
        return store.inPeriod(kind, party, period->from, period->to);
    };
    const PeriodPickDialog::Labels labels{payment ? QStringLiteral("For Payments to :")
                                                  : QStringLiteral("For Receipts from :"),
                                          QStringLiteral("Lbl_pay_rec")};
    return std::make_unique<PeriodPickDialog>(std::move(setup), period, labels, nullptr, parent,
                                              [](qint64 key, const QStringList&) { gPickedVoucherId = key; });
}
