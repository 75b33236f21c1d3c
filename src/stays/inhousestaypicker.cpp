/*
 * Builds the stay search dialogs from a table of configurations, one per window name, and returns
 * the chosen stay through global hand-over values. The factory creates a State shared by the
 * dialog and its row source: the dialog changes the period in it, and the source reads it whenever
 * the list is filled. A caller sets the pick date and time first where the configuration has them,
 * because they are parsed at each listing. Choosing a row makes handOver write the configured
 * targets.
 */
#include "inhousestaypicker.h"

#include "cashier/receipthandover.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/values.h"
#include "shell/windowcatalogue.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

// Built once and kept for the life of the program. Open dialogs hold pointers into this vector, so
// it must stay unchanged after it is built.
const std::vector<InHouseStayPickerConfig>& inHouseStayPickers()
{
    static const std::vector<InHouseStayPickerConfig> members{
        {.window = QStringLiteral("frm_teno_ReservationSearchInKOT"),
         .listing = {.rule = InHouseStayListing::Rule::InHouseAt,
                     .namesFromGuestMaster = true,
                     .roomRequired = true,
                     .byRoom = true},
         .pickDate = &gKotPickDate,
         .pickTime = &gKotPickTime,
         .room = &gKotGuestRoom,
         .name = &gKotGuestName,
         .stayId = &gKotGuestStayId,
         .guestId = &gKotGuestId},
        // Any stay in house at the bill's moment, roomless ones too, in stay order, named as booked.
        {.window = QStringLiteral("frm_teno_ReservationSearchInMisc"),
         .listing = {.rule = InHouseStayListing::Rule::InHouseAt,
                     .namesFromGuestMaster = false,
                     .roomRequired = false,
                     .byRoom = false},
         .showsSearch = false,
         .pickDate = &gMiscPickDate,
         .pickTime = &gMiscPickTime,
         .room = &gMiscGuestRoom,
         .name = &gMiscGuestName,
         .stayId = &gMiscGuestStayId,
         .guestId = &gMiscGuestId},
        // The voucher windows' and advance entry's picker: stays not checked out, of every kind,
        // or those of a period; named as booked.
        {.window = QStringLiteral("frm_teno_ReservationSearchInADV"),
         .listing = {.rule = InHouseStayListing::Rule::NotCheckedOut,
                     .namesFromGuestMaster = false,
                     .roomRequired = true,
                     .byRoom = true},
         .showsSearch = false,
         .periodLabel = QStringLiteral("For Reservation/CHECK IN From :"),
         .room = &gAdvGuestRoom,
         .name = &gAdvGuestName,
         .stayKey = &gAdvGuestStayId,
         .guestId = &gAdvGuestId},
    };
    return members;
}

// What one open dialog lists by. It is held through a shared pointer by both the dialog and the
// source function in its PickSetup, which is how a change of period reaches the next listing.
struct InHouseStayPicker::State
{
    const InHouseStayPickerConfig* config = nullptr;
    InHouseStayListing listing;
    // False at the start, so the voucher picker opens with the stays not checked out and ignores
    // the two dates until "&All" is ticked.
    bool period = false;
    QDate from;
    QDate to;
};

namespace {

// The guest number rides in the cell before the key.
constexpr int kGuestCell = 5;

// Joins the handed date and time texts into one moment; a configuration without both pointers
// gives an invalid one. The C locale makes English month names such as "05/Mar/2024" parse
// whatever language the workstation uses. Qt turns an invalid time beside a valid date into
// midnight, so it is the date that decides whether the result is valid.
QDateTime handedMoment(const InHouseStayPickerConfig& config)
{
    if (!config.pickDate || !config.pickTime)
        return {};
    const QLocale c = QLocale::c();
    return QDateTime(c.toDate(asciiTrim(*config.pickDate), QStringLiteral("dd/MMM/yyyy")),
                     c.toTime(asciiTrim(*config.pickTime), QStringLiteral("hh:mm:ss")));
}

std::vector<PickRow> listed(Database& db, const InHouseStayPicker::State& state)
{
    // Works on a copy so that the moment and period apply to this listing only. Once "&All" is
    // unticked, the next listing starts again without a period.
    InHouseStayListing listing = state.listing;
    if (listing.rule == InHouseStayListing::Rule::InHouseAt) {
        listing.moment = handedMoment(*state.config);
        // Without the charge's moment no stay can be said to be in house.
        if (!listing.moment.isValid())
            return {};
    } else if (state.period) {
        listing.periodFrom = state.from;
        listing.periodTo = state.to;
    }
    return InHouseStayStore::list(db, listing);
}

} // namespace

InHouseStayPicker::InHouseStayPicker(std::shared_ptr<State> state, PickSetup setup, QWidget* parent)
    : PickDialog(std::move(setup), parent), m_state(std::move(state))
{
    // The grid has the serial number in column 0, so each cell sits one column further right:
    // guest cell 5 is column 6. It is hidden from the user but still handed over.
    grid()->setColumnHidden(kGuestCell + 1, true);
    const InHouseStayPickerConfig& config = *m_state->config;
    // Without a period label the constructor stops here and m_all, m_from and m_to stay null,
    // which is why togglePeriod and refreshList test them.
    if (config.periodLabel.isEmpty())
        return;

    auto* range = new QWidget(this);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    auto* fromLabel = new QLabel(config.periodLabel, range);
    fromLabel->setObjectName(QStringLiteral("Label1"));
    m_from = new QDateEdit(m_state->from, range);
    m_from->setObjectName(QStringLiteral("DTPfrm"));
    auto* toLabel = new QLabel(QStringLiteral("To :"), range);
    toLabel->setObjectName(QStringLiteral("Label2"));
    m_to = new QDateEdit(m_state->to, range);
    m_to->setObjectName(QStringLiteral("DTPto"));
    for (QDateEdit* box : {m_from, m_to}) {
        box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
        box->setCalendarPopup(true);
    }
    m_periodControls = {fromLabel, m_from, toLabel, m_to};
    for (QWidget* w : m_periodControls) {
        rangeLayout->addWidget(w);
        // Disabled to match the period flag, which starts false; togglePeriod keeps the two in
        // step.
        w->setEnabled(false);
    }
    rangeLayout->addStretch();
    body()->insertWidget(0, range);

    QMenu* display = menus()->addMenu(QStringLiteral("&Display"));
    display->setObjectName(QStringLiteral("mnuDisp"));
    m_all = display->addAction(QStringLiteral("&All"));
    m_all->setObjectName(QStringLiteral("mnuDispAll"));
    m_all->setCheckable(true);
    // Qt emits triggered when the user picks the action, not when code calls setChecked, so code
    // that ticks it must call togglePeriod itself.
    connect(m_all, &QAction::triggered, this, [this] { togglePeriod(); });

    QPushButton* refresh = commandButton(this, QStringLiteral("Cmd_refresh"), QStringLiteral("&Refresh"));
    connect(refresh, &QPushButton::clicked, this, &InHouseStayPicker::refreshList);
    buttonRow()->insertWidget(2, refresh);
}

void InHouseStayPicker::togglePeriod()
{
    if (!m_all)
        return;
    // The list changes at the next "&Refresh", not here.
    m_state->period = m_all->isChecked();
    for (QWidget* w : m_periodControls)
        w->setEnabled(m_state->period);
}

void InHouseStayPicker::refreshList()
{
    // The dates reach the shared state only here, so editing a date box alone does not alter what
    // a later listing uses.
    if (m_from) {
        m_state->from = m_from->date();
        m_state->to = m_to->date();
    }
    listAll();
}

void InHouseStayPicker::handOver(const PickResult& picked)
{
    // With no key nothing is written, and the caller's hand-over values stay as they were.
    const auto key = picked.key();
    if (!key)
        return;
    const InHouseStayPickerConfig& config = *m_state->config;
    const QStringList& cells = picked.cells();
    // Targets a configuration leaves null are skipped, as the voucher picker does with the text
    // form of the stay id.
    auto put = [](QString* target, const QString& value) {
        if (target)
            *target = value;
    };
    // Cells are taken by position, in the order pickRow in the stay store fills them: room, first
    // name, last name, two days, guest number. A change there must be matched here.
    put(config.room, cells.value(0));
    put(config.name, cells.value(1) + QStringLiteral("  ") + cells.value(2));
    put(config.stayId, QString::number(*key));
    if (config.stayKey)
        *config.stayKey = *key;
    put(config.guestId, cells.value(kGuestCell));
}

// Looks the window name up by exact match and builds a fresh state for every opening, so a period
// set in one dialog does not carry over to the next.
std::unique_ptr<InHouseStayPicker> inHouseStayPicker(const QString& window, QWidget* parent)
{
    const auto& members = inHouseStayPickers();
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const InHouseStayPickerConfig& m) { return m.window == window; });
    if (member == members.end())
        return nullptr;

    auto state = std::make_shared<InHouseStayPicker::State>();
    state->config = &*member;
    state->listing = member->listing;
    const QDate today = Clock::now().date();
    // The period boxes open on four days either side of today: on 10 May they show 6 May to 14
    // May.
    state->from = today.addDays(-4);
    state->to = today.addDays(4);

    PickSetup setup;
    setup.window = member->window;
    setup.caption = QStringLiteral("Reservation Search");
    setup.gridName = QStringLiteral("MSFlexGridReservation");
    setup.columns = pickColumns(QStringLiteral("^S. No.|^Room Number|^Guest FirstName|^Guest LastName|"
                                               "^Check-in Time|^Check-OUT Time|^Guest Id|"));
    // The function owns a share of the state, so the state lives as long as either it or the
    // dialog does. A search bypasses the configured listing rule, moment and period altogether.
    // Its texts come in the order of searchBoxes below: room first, then first name.
    setup.source = [state](const PickQuery& query) {
        if (query.search.isEmpty())
            return listed(gConnection(), *state);
        return InHouseStayStore::search(gConnection(), query.search.value(0), query.search.value(1));
    };
    setup.selectControl = QStringLiteral("Cmd_ok");
    setup.sortControl = QStringLiteral("mnusort");
    setup.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Room Number")},
                         {QStringLiteral("txtDescription"), QStringLiteral("Guest First Name")}};
    setup.showsSearch = member->showsSearch;
    // With both boxes filled the search does nothing.
    setup.searchRuns = [](const QStringList& texts) {
        return texts.value(0).isEmpty() || texts.value(1).isEmpty();
    };
    return std::make_unique<InHouseStayPicker>(state, std::move(setup), parent);
}

void registerInHouseStayPickers()
{
    for (const InHouseStayPickerConfig& member : inHouseStayPickers()) {
        const QString window = member.window;
        // The lookup runs again each time a window is created, and release() passes ownership of
        // the parentless dialog to whoever called create.
        WindowCatalogue::instance().add(
            {.name = window,
             .caption = QStringLiteral("Reservation Search"),
             .create = [window](const WindowArgs&) { return inHouseStayPicker(window).release(); }});
    }
}
