/*
 * Builds the stay picker and hands the chosen stay's id to a global. The factory fills a shared
 * State and wraps it in the setup's source function, and the dialog keeps the same State. Its
 * controls only change the filter in that State; the source reads it again on the next listing. A
 * query without search text goes to StaySearchStore::list with the filter, while typed text goes
 * to StaySearchStore::search, which takes the typed kinds and ignores the filter's dates and
 * flags.
 */
#include "staysearchdialog.h"

#include "staykind.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/handover.h"
#include "common/values.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

// Created before the dialog, because the setup's source has to capture it. Shared ownership keeps
// it valid for both the source and the dialog.
struct StaySearchDialog::State
{
    StayListFilter filter;
    QStringList typedKinds;
    bool selectAllBox = false;
};

namespace {

// Blank or unknown text counts as false; padding and letter case do not matter, so " TRUE " is
// true.
bool isTrue(const QString& flag)
{
    return asciiTrim(flag).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

StaySearchArgs StaySearchArgs::fromHandOver()
{
    StaySearchArgs args{gStaySearchTag, isTrue(gStaySearchForCheckIn), isTrue(gStaySearchForCheckOut), {}};
    // A blank tag leaves the kinds empty, which the search takes as any kind. The reservation tag
    // yields two kinds, its own and the waiting list's.
    if (!asciiTrim(args.tag).isEmpty()) {
        args.typedSearchKinds << args.tag;
        if (args.tag == stayTag(StayKind::Reservation))
            args.typedSearchKinds << stayTag(StayKind::Waiting);
    }
    return args;
}

StaySearchDialog::StaySearchDialog(std::shared_ptr<State> state, PickSetup setup, QWidget* parent)
    : PickDialog(std::move(setup), parent), m_state(std::move(state))
{
    auto* range = new QWidget(this);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    m_fromLabel = new QLabel(QStringLiteral("For Reservation From :"), range);
    m_from = new QDateEdit(m_state->filter.from, range);
    m_from->setObjectName(QStringLiteral("DTPfrm"));
    m_toLabel = new QLabel(QStringLiteral("To :"), range);
    m_to = new QDateEdit(m_state->filter.to, range);
    m_to->setObjectName(m_state->selectAllBox ? QStringLiteral("DTPto") : QStringLiteral("dtpTo"));
    for (QDateEdit* box : {m_from, m_to}) {
        box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
        box->setCalendarPopup(true);
    }
    rangeLayout->addWidget(m_fromLabel);
    rangeLayout->addWidget(m_from);
    rangeLayout->addWidget(m_toLabel);
    rangeLayout->addWidget(m_to);
    if (m_state->selectAllBox) {
        m_selectAll = new QCheckBox(QStringLiteral("Select All Reservation"), range);
        m_selectAll->setObjectName(QStringLiteral("Chk_show_all_reser"));
        rangeLayout->addWidget(m_selectAll);
    }
    rangeLayout->addStretch();
    body()->insertWidget(0, range);
    QPushButton* refresh = commandButton(this, QStringLiteral("Cmd_refresh"), QStringLiteral("&Refresh"));
    connect(refresh, &QPushButton::clicked, this, &StaySearchDialog::refreshList);
    buttonRow()->insertWidget(1, refresh);
    // Enter moves on from the date boxes to "&Refresh", and presses it there.
    EntryIdioms::enterAsTab(this);
    // The form with the tick box ends here, with its dates enabled and m_all still null. toggleAll
    // reads m_all, so it depends on the menu built below.
    if (m_state->selectAllBox)
        return;

    QMenu* display = menus()->addMenu(QStringLiteral("Display"));
    display->setObjectName(QStringLiteral("mnuDisp"));
    m_all = display->addAction(QStringLiteral("All"));
    m_all->setObjectName(QStringLiteral("mnuDispAll"));
    m_all->setCheckable(true);
    connect(m_all, &QAction::triggered, this, [this] { toggleAll(); });
    // The dates start disabled to match filter.all, which the factory sets to false.
    for (QWidget* w : std::initializer_list<QWidget*>{m_fromLabel, m_from, m_toLabel, m_to})
        w->setEnabled(false);
}

// Records the choice and enables the dates, but does not list again; the rows follow at the next
// refresh.
void StaySearchDialog::toggleAll()
{
    m_state->filter.all = m_all->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_fromLabel, m_from, m_toLabel, m_to})
        w->setEnabled(m_state->filter.all);
}

// Copies the controls into the shared filter before listing, since the source sees only the
// filter. m_selectAll is null in the form with the "Display" menu, so selectAll then keeps its
// value.
void StaySearchDialog::refreshList()
{
    m_state->filter.from = m_from->date();
    m_state->filter.to = m_to->date();
    if (m_selectAll)
        m_state->filter.selectAll = m_selectAll->isChecked();
    listAll();
}

// A result without a key leaves gPickedStayId as it was.
void StaySearchDialog::handOver(const PickResult& picked)
{
    if (const auto key = picked.key())
        gPickedStayId = QString::number(*key);
}

std::unique_ptr<StaySearchDialog> staySearchDialog(const StaySearchArgs& args, QWidget* parent)
{
    auto state = std::make_shared<StaySearchDialog::State>();
    const QDate today = Clock::now().date();
    // The values follow the member order of StayListFilter, so a member added in the middle would
    // shift them. The range opens four days either side of today: on the 10th it runs from the 6th
    // to the 14th.
    state->filter = {args.tag,         args.forCheckIn, args.forCheckOut, false, today.addDays(-4),
                     today.addDays(4), false,           args.venueKind};
    state->selectAllBox = args.selectAllBox;
    state->filter.unbilledDepartures = args.selectAllBox; // the bill windows' member
    state->typedKinds = args.typedSearchKinds;

    PickSetup setup;
    setup.window = args.window;
    setup.caption = QStringLiteral("Reservation Search");
    setup.gridName = QStringLiteral("MSFlexGridReservation");
    setup.columns = pickColumns(QStringLiteral(
        "^Serial No|^Reservation Code|^Room No.|^Name|^Period From|^Period To|^CheckIn|^CheckOUT|^ID"));
    setup.source = [state](const PickQuery& query) {
        if (query.search.isEmpty())
            return StaySearchStore::list(gConnection(), state->filter);
        return StaySearchStore::search(gConnection(), query.search.value(0), query.search.value(1),
                                       state->typedKinds);
    };
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.hasSortMenu = false;
    setup.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Reservation Number")},
                         {QStringLiteral("txtDescription"), QStringLiteral("Customer Name")}};
    setup.showsSearch = true;
    setup.emptySearchNotice = QStringLiteral("Please eneter some related record to search");
    setup.searchShowsKeyAsSerial = true;
    return std::make_unique<StaySearchDialog>(state, std::move(setup), parent);
}
