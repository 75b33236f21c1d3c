#include "miscbillpicker.h"

#include "miscpicks.h"

#include "codes/outletstore.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/handover.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace {

const bool kMiscHandOffsClear = HandOver::onClear([] {
    for (QString* value : {&gPickedMiscId, &gStatusMiscId, &gMiscPickDate, &gMiscPickTime, &gMiscGuestRoom,
                           &gMiscGuestName, &gMiscGuestStayId, &gMiscGuestId})
        value->clear();
});

QString captionOf(qint64 outletId)
{
    if (outletId > 0)
        if (const auto outlet = OutletStore::channelNameAndCode(gConnection(), outletId))
            return QStringLiteral("SEARCHING FOR %1 (%2)").arg(outlet->first, outlet->second);
    return QStringLiteral("Misc. Search");
}

PickSetup setupOf(qint64 outletId, std::shared_ptr<MiscBillPicker::Range> range)
{
    PickSetup s;
    s.window = QStringLiteral("frm_teno_MiscSearch1");
    s.caption = captionOf(outletId);
    s.gridName = QStringLiteral("MSFlexGridMisc");
    s.columns = pickColumns(QStringLiteral(
        "^S. No.|MISC NO.|ROOM NO|Guest Name|check-in|check-out|MISC DATE|MISC TIME|MISC Amount|^MISC Id"));
    for (size_t c = 1; c + 1 < s.columns.size(); ++c)
        s.columns[c].centred = false;
    s.selectControl = QStringLiteral("Cmd_ok");
    s.sortControl = QStringLiteral("mnusort");
    s.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Misc. Number")},
                     {QStringLiteral("txtDescription"), QStringLiteral("Description")}};
    s.source = [outletId, range](const PickQuery& query) {
        if (!query.search.isEmpty() && !query.search.front().isEmpty())
            return MiscPicks::billsByNumber(gConnection(), query.search.front());
        return MiscPicks::billsByDate(gConnection(), outletId, range->from, range->to);
    };
    return s;
}

std::shared_ptr<MiscBillPicker::Range> openingRange()
{
    const QDate today = Clock::now().date();
    return std::make_shared<MiscBillPicker::Range>(
        MiscBillPicker::Range{today.addDays(-4), today.addDays(4)});
}

QDateEdit* dateBox(const QString& name, const QDate& date, QWidget* parent)
{
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    box->setCalendarPopup(true);
    return box;
}

} // namespace

MiscBillPicker::MiscBillPicker(qint64 outletId, QWidget* parent)
    : MiscBillPicker(outletId, openingRange(), parent)
{
}

MiscBillPicker::MiscBillPicker(qint64 outletId, std::shared_ptr<Range> range, QWidget* parent)
    : HandOffPickDialog(setupOf(outletId, range), &gPickedMiscId, parent), m_range(std::move(range))
{
    gPickedMiscId.clear();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("For Misc From :"), this));
    m_from = dateBox(QStringLiteral("DTPfrm"), m_range->from, this);
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("To :"), this));
    m_to = dateBox(QStringLiteral("DTPto"), m_range->to, this);
    row->addWidget(m_to);
    auto* refresh = new QPushButton(QStringLiteral("&Refresh"), this);
    refresh->setObjectName(QStringLiteral("Cmd_refresh"));
    row->addWidget(refresh);
    row->addStretch();
    body()->addLayout(row);
    connect(refresh, &QPushButton::clicked, this, [this] {
        m_range->from = m_from->date();
        m_range->to = m_to->date();
        listAll();
    });
}
