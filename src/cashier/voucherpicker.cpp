#include "voucherpicker.h"

#include "receipthandover.h"
#include "voucherlists.h"
#include "voucherparty.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/pickdialog.h"
#include "common/values.h"
#include "shell/commandhandover.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Period
{
    QDate from;
    QDate to;
};

QDateEdit* dateBox(QWidget* parent, const char* name, const QDate& date)
{
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    return box;
}

class VoucherPickDialog : public PickDialog
{
public:
    VoucherPickDialog(PickSetup setup, std::shared_ptr<Period> period, QChar kind, QWidget* parent)
        : PickDialog(std::move(setup), parent), m_period(std::move(period))
    {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(kind == VoucherKind::PaidOut ? QStringLiteral("For Payments to :")
                                                              : QStringLiteral("For Receipts from :"),
                                 this);
        label->setObjectName(QStringLiteral("Lbl_pay_rec"));
        row->addWidget(label);
        m_from = dateBox(this, "DTPfrm", m_period->from);
        row->addWidget(m_from);
        row->addWidget(new QLabel(QStringLiteral("To :"), this));
        m_to = dateBox(this, "DTPto", m_period->to);
        row->addWidget(m_to);
        row->addStretch();
        body()->insertLayout(0, row);
        addCommandButton(buttonRow(), this, "Cmd_refresh", "&Refresh", &VoucherPickDialog::refresh);
    }

protected:
    void handOver(const PickResult& picked) override
    {
        if (const auto key = picked.key())
            gPickedVoucherId = *key;
    }

private:
    // Changing a date alone does not list again.
    void refresh()
    {
        m_period->from = m_from->date();
        m_period->to = m_to->date();
        listAll();
    }

    std::shared_ptr<Period> m_period;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};

} // namespace

std::unique_ptr<QDialog> makeVoucherSearch(QWidget* parent)
{
    const QChar kind = gVoucherSearchKind;
    const VoucherPartyKind party = voucherPartyOf(gVoucherSearchParty).value_or(VoucherPartyKind::Guest);
    const bool payment = kind == VoucherKind::PaidOut;
    const bool vendor = party == VoucherPartyKind::Vendor;
    const QDate today = Clock::now().date();
    auto period = std::make_shared<Period>(Period{today.addDays(-4), today.addDays(4)});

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
    return std::make_unique<VoucherPickDialog>(std::move(setup), period, kind, parent);
}
