/*
 * Lists bills for a date range or a typed number and hands the chosen one back through a global.
 * The date boxes and the list query meet in one shared Period: the query holds it from before the
 * dialog exists, and a refresh writes the boxes into it before listing again.
 */
#include "billpicker.h"

#include "billhandover.h"
#include "billwindowstore.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/values.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rooms ride hidden before the check-in.
constexpr int kRoomsColumn = 7;

} // namespace

BillPicker::BillPicker(std::shared_ptr<Period> period, PickSetup setup, QWidget* parent)
    : PickDialog(std::move(setup), parent), m_period(std::move(period))
{
    // Counting from 0 in the heading string of makeBillPicker, column 7 is "Room No(s)". Adding or
    // moving a heading before it means changing the constant too.
    grid()->setColumnHidden(kRoomsColumn, true);
    auto* range = new QWidget(this);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    m_from = new QDateEdit(m_period->from, range);
    m_from->setObjectName(QStringLiteral("DTPfrm"));
    m_to = new QDateEdit(m_period->to, range);
    m_to->setObjectName(QStringLiteral("DTPto"));
    rangeLayout->addWidget(new QLabel(QStringLiteral("For Bills From :"), range));
    rangeLayout->addWidget(m_from);
    rangeLayout->addWidget(new QLabel(QStringLiteral("To :"), range));
    rangeLayout->addWidget(m_to);
    for (QDateEdit* box : {m_from, m_to}) {
        box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
        box->setLocale(QLocale::c());
        box->setCalendarPopup(true);
    }
    rangeLayout->addStretch();
    body()->insertWidget(0, range);
    QPushButton* refresh = commandButton(this, QStringLiteral("Cmd_refresh"), QStringLiteral("&Refresh"));
    connect(refresh, &QPushButton::clicked, this, &BillPicker::refreshList);
    buttonRow()->insertWidget(1, refresh);
}

// The dates must reach the shared period before listAll, since the query reads them from there.
// Editing a date box alone does not change the period.
void BillPicker::refreshList()
{
    m_period->from = m_from->date();
    m_period->to = m_to->date();
    listAll();
}

// With no key picked, gPickedBillId keeps its earlier value, so a caller has to clear it before
// opening the picker.
void BillPicker::handOver(const PickResult& picked)
{
    if (const auto key = picked.key())
        gPickedBillId = *key;
}

std::unique_ptr<BillPicker> makeBillPicker(QWidget* parent)
{
    auto period = std::make_shared<BillPicker::Period>();
    const QDate today = Clock::now().date();
    // Opened on the 10th, the list runs from the 6th to the 14th.
    period->from = today.addDays(-4);
    period->to = today.addDays(4);
    // Copied once, so a later change of the global does not alter what an open picker lists.
    const int roomType = gBillRoomType;

    PickSetup setup;
    setup.window = QStringLiteral("frm_teno_HotelBillSearch");
    setup.caption = QStringLiteral("Hotel Bills Search");
    setup.gridName = QStringLiteral("MSFlexGrid1");
    setup.columns =
        pickColumns(QStringLiteral("^S. No.|Bill NO|bill date/time|guest name|guest address|Bill to|"
                                   "billed address|Room No(s)|Check-in|Check-OUT|Net Amount|^KOT Id"));
    // An empty first box lists by the period. Anything typed there switches to a lookup by number,
    // to which the dates are not passed.
    setup.source = [period, roomType](const PickQuery& query) {
        const QString number = query.search.value(0);
        if (number.isEmpty())
            return BillWindowStore::billRows(gConnection(), roomType, period->from, period->to);
        return BillWindowStore::billRowsByNumber(gConnection(), roomType, qint64(leadingNumber(number)));
    };
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.selectCaption = QStringLiteral("Select");
    setup.sortControl = QStringLiteral("mnusort");
    setup.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Advance Number")},
                         {QStringLiteral("txtDescription"), QStringLiteral("Advance Description")}};
    return std::make_unique<BillPicker>(period, std::move(setup), parent);
}
