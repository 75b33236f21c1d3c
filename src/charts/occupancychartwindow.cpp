/*
 * Shows one member of the chart family: the constructor builds the widgets the descriptor asks
 * for, and refresh reads the database into a snapshot and text cells that fill then draws. The
 * constructor loads no rows itself; the first show registers for activation, and each activation
 * refreshes. A change of the picker goes through setMoment, which also ends in a refresh. Clicks
 * and new-entry buttons hand the snapshot's current room to the action router, while print works
 * from what the last refresh kept. Widgets a kind does not build stay null, and the shared code
 * tests for that.
 */
#include "occupancychartwindow.h"

#include "charthandover.h"
#include "chartprints.h"
#include "chartwindowkit.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

using Kind = OccupancyChartDescriptor::Kind;

// Seconds are dropped because the picker and the captions work in minutes: 14:37:52 becomes
// 14:37:00.
QDateTime toMinute(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// Adding the widget to the box's layout makes the box its parent, so hiding the frame hides the
// list inside it too.
QGroupBox* frame(QWidget* parent, const char* name, const char* title, QWidget* inside)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(inside);
    return box;
}

// The user cannot type here; fill writes the row counts into it.
QLineEdit* counter(QWidget* parent, const char* name)
{
    QLineEdit* box = entryBox(parent, QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setMaximumWidth(60);
    return box;
}

// Appends one row at the end. Cells beyond the grid's last column are dropped, and the table takes
// ownership of each item. Without a format the items keep the default alignment, as in the vacant
// and reserved lists.
void fillRow(QTableWidget& grid, const QStringList& cells, const GridFormat* format = nullptr)
{
    const int row = grid.rowCount();
    grid.insertRow(row);
    for (int c = 0; c < cells.size() && c < grid.columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (format)
            item->setTextAlignment(format->cellAlignment(c));
        grid.setItem(row, c, item);
    }
}

} // namespace

// The descriptor is kept by reference, so it has to outlive the window; the accessors' static
// objects do. Order matters below: the moment is fixed before the picker is built from it, the
// widgets exist before their rights are applied, and the overdue question comes last.
OccupancyChartWindow::OccupancyChartWindow(const OccupancyChartDescriptor& d, QWidget* parent)
    : QWidget(parent), m_d(d), m_router(d.policy)
{
    setObjectName(d.window);
    setWindowTitle(d.caption);
    OpenDatabaseConnection(ConnectionSourceName());
    const QDateTime now = toMinute(Clock::now());
    m_moment = now;
    // openChart leaves a day in this global while it opens the chart. The day is joined to the
    // present time: with 5 March handed over at 14:37 the chart starts at 5 March 14:37. Text that
    // is no valid day leaves the moment at now.
    if (d.readsStatusChartDate) {
        const QDate day = QDate::fromString(asciiTrim(gStatusChartDate), QStringLiteral("dd/MMM/yyyy"));
        if (day.isValid())
            m_moment = QDateTime(day, now.time());
    }
    // Made before either build method, since both place this grid in their layout.
    m_occupied = pickGrid(this, QStringLiteral("flx_disp1"), 0);
    if (d.kind == Kind::Daily)
        buildDaily();
    else
        buildBody();
    // Gives the lists their headings before the first refresh has brought rows.
    formatGrids();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Esc to this window and its children. With Qt's default window context, several MDI
    // children in one main window would each claim the key and Qt would treat it as ambiguous.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &OccupancyChartWindow::askClose);
    connect(m_occupied, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { occupiedDoubleClicked(row); });

    guardedCall([&] {
        m_refresh->setEnabled(CurrentUser::mayView(d.window, 0));
        // The two date buttons exist only for the Chart kind, so m_prev also stands for m_next. In
        // members that do not guard date moves they stay enabled whatever the view right says.
        if (m_prev && d.viewRightGuardsDateMoves) {
            m_prev->setEnabled(m_refresh->isEnabled());
            m_next->setEnabled(m_refresh->isEnabled());
        }
        m_print->setEnabled(CurrentUser::mayPrint(d.window, kStoredRecordsId));
        // These four buttons are built by buildDaily alone and are null in the other kinds.
        if (d.kind == Kind::Daily) {
            m_openWalkIn->setEnabled(CurrentUser::mayOpen(QStringLiteral("frm_vuk_walkin")));
            m_openReservation->setEnabled(CurrentUser::mayOpen(QStringLiteral("frm_vuk_reserv")));
            m_openNotInUse->setEnabled(CurrentUser::mayOpen(QStringLiteral("frm_vuk_notINuse")));
            m_chart->setEnabled(CurrentUser::mayOpen(QStringLiteral("frm_teno_Occupancy_Chart")));
        }
    });
    // No rebuild is passed, as nothing has been loaded yet; the refresh after the first show reads
    // the stays as this update left them.
    if (d.promptsOverdueStays)
        updateOverdueStays();
}

void OccupancyChartWindow::buildHeader()
{
    // Both the chart header and the daily view's date frame: the moment with its picker.
    m_captionLine = new QLabel(this);
    m_captionLine->setObjectName(QStringLiteral("lblCap"));
    // The starting value goes in through the constructor, before the signal is connected below, so
    // building the window does not set off a refresh.
    m_picker = new QDateTimeEdit(m_moment, this);
    m_picker->setObjectName(QStringLiteral("DTP_frm"));
    m_picker->setDisplayFormat(QStringLiteral("dd/MMM/yyyy hh:mm AP"));
    m_picker->setCalendarPopup(true);
    m_captionLine->setText(QStringLiteral("Occupancy Status on  ") +
                           formatC(m_moment, QStringLiteral("dd/MMM/yyyy hh:mm")));
    // The one way a new moment enters the window after construction, whether typed, picked or
    // stepped by moveDays.
    connect(m_picker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) { setMoment(t); });
}

// Lays out the Chart and Occupants kinds. The occupied list takes the left column over two rows,
// with the vacant and reserved lists stacked beside it.
void OccupancyChartWindow::buildBody()
{
    auto* layout = new QGridLayout(this);
    auto* band = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    m_refresh = addCommandButton(buttons, this, "Cmd_refresh", "Refresh", &OccupancyChartWindow::refresh);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QWidget::close);
    m_print = addCommandButton(buttons, this, "cmd_print", "Print", &OccupancyChartWindow::print);
    // The Occupants kind shows no moment, so it gets no caption, picker, counters or date buttons.
    // Nothing there can reach setMoment or moveDays, which use the picker and caption without a
    // null test.
    if (m_d.kind == Kind::Chart) {
        buildHeader();
        band->addWidget(m_captionLine);
        m_occupiedCount = counter(this, "txtOccupied");
        m_reservedCount = counter(this, "txtReserved");
        m_vacantCount = counter(this, "txtVaccant");
        // The counters are created even when the descriptor hides them, so fill can write to them
        // without asking.
        for (auto [caption, box] :
             {std::pair{"Occupied", m_occupiedCount}, std::pair{"Reserved", m_reservedCount},
              std::pair{"Vacant", m_vacantCount}}) {
            auto* label = new QLabel(QString::fromLatin1(caption), this);
            label->setVisible(m_d.showsCountersAndSideLists);
            box->setVisible(m_d.showsCountersAndSideLists);
            band->addWidget(label);
            band->addWidget(box);
        }
        m_prev = addCommandButton(band, this, "cmdPrev", "<<", [this] { moveDays(-1); });
        band->addWidget(m_picker);
        m_next = addCommandButton(band, this, "cmdNext", ">>", [this] { moveDays(1); });
    }
    band->addStretch();
    layout->addLayout(band, 0, 0, 1, 2);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->addWidget(frame(this, "Frame4", "Occupied Rooms List", m_occupied), 2, 0, 2, 1);
    m_vacant = pickGrid(this, QStringLiteral("flx_disp3"), 0);
    m_reserved = pickGrid(this, QStringLiteral("flx_disp4"), 0);
    QGroupBox* vacant = frame(this, "Frame5", "Vacant Rooms List", m_vacant);
    QGroupBox* reserved = frame(this, "Frame6", "Reserved Rooms List", m_reserved);
    // Hidden side lists are still built and filled; only their frames are left out of sight.
    vacant->setVisible(m_d.showsCountersAndSideLists && m_d.kind == Kind::Chart);
    // The window is not on screen yet, so isVisible() would be false for both frames.
    // isVisibleTo(this) tells whether the frame will show once the window does.
    reserved->setVisible(vacant->isVisibleTo(this));
    layout->addWidget(vacant, 2, 1);
    layout->addWidget(reserved, 3, 1);
    layout->setRowStretch(2, 7);
    layout->setRowStretch(3, 3);
    layout->setColumnStretch(0, 1);
    // With the side lists hidden the second column gets no stretch, and the occupied list takes
    // the width.
    layout->setColumnStretch(1, vacant->isVisibleTo(this) ? 1 : 0);
}

// Lays out the daily view: room buttons top left, date and legend top right, the occupied list
// across the middle, the guest panel and actions at the bottom.
void OccupancyChartWindow::buildDaily()
{
    buildHeader();
    // The caption is not part of this view, but setMoment writes to it on each change, so the
    // label has to exist.
    m_captionLine->hide();
    auto* layout = new QGridLayout(this);

    m_roomPanel = new QWidget(this);
    m_roomPanel->setObjectName(QStringLiteral("framReservStatus"));
    // fillRoomButtons casts the panel's layout to a grid layout without a check, so this type must
    // stay as it is.
    new QGridLayout(m_roomPanel);
    layout->addWidget(m_roomPanel, 0, 0, 2, 1);

    auto* dateFrame = new QGroupBox(this);
    dateFrame->setObjectName(QStringLiteral("Frame1"));
    auto* dateRow = new QHBoxLayout(dateFrame);
    dateRow->addWidget(new QLabel(QStringLiteral("To:"), dateFrame));
    dateRow->addWidget(m_picker);
    m_refresh = addCommandButton(dateRow, this, "Cmd_refresh", "Refresh", &OccupancyChartWindow::refresh);
    layout->addWidget(dateFrame, 0, 1);

    auto* legendFrame = new QGroupBox(QStringLiteral("Legends"), this);
    legendFrame->setObjectName(QStringLiteral("Frame2"));
    auto* legend = new QGridLayout(legendFrame);
    // Shifted has a label but no word in the daily descriptor's legend, so fill leaves its design
    // caption in place without a count.
    const std::pair<OccupancyState, const char*> labels[] = {
        {OccupancyState::Reserve, "lblReserve"},   {OccupancyState::WalkIn, "lblWalkin"},
        {OccupancyState::NotInUse, "lblNotInuse"}, {OccupancyState::CheckIn, "lblCheckin"},
        {OccupancyState::CheckOut, "lblchkout"},   {OccupancyState::Free, "lblFree"},
        {OccupancyState::Shifted, "Label2"}};
    int place = 0;
    for (const auto& [state, name] : labels) {
        // The design caption of the in-house state is "CHECK-IN"; this view shows the word its
        // legend uses from the start, before the first fill adds the count.
        auto* label = new QLabel(state == OccupancyState::CheckIn ? QStringLiteral("OCCUPIED")
                                                                  : occupancyDesignCaption(state),
                                 legendFrame);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setStyleSheet(QStringLiteral("background: %1").arg(occupancyColour(state).name()));
        // Two labels to a row: the seventh has place 6 and lands in row 3, column 0, which leaves
        // row 4 free for the buttons.
        legend->addWidget(label, place / 2, place % 2);
        ++place;
        m_legend[state] = label;
    }
    auto* legendButtons = new QHBoxLayout;
    m_chart = addCommandButton(legendButtons, this, "CmdOccupChart", "Occupancy Chart",
                               &OccupancyChartWindow::openChart);
    m_print = addCommandButton(legendButtons, this, "cmd_print", "Print", &OccupancyChartWindow::print);
    legend->addLayout(legendButtons, 4, 0, 1, 2);
    layout->addWidget(legendFrame, 1, 1);

    layout->addWidget(m_occupied, 2, 0, 1, 2);

    auto* guest = new QGroupBox(QStringLiteral("Details Of Guest"), this);
    guest->setObjectName(QStringLiteral("Frame3"));
    auto* guestLayout = new QGridLayout(guest);
    m_roomNo = new QLabel(guest);
    m_roomNo->setObjectName(QStringLiteral("lblroomno"));
    m_roomType = new QLabel(guest);
    m_roomType->setObjectName(QStringLiteral("LblTypeRoom"));
    m_roomRent = new QLabel(guest);
    m_roomRent->setObjectName(QStringLiteral("lblroomrent"));
    m_details = new QPlainTextEdit(guest);
    m_details->setObjectName(QStringLiteral("txtdetails"));
    m_details->setReadOnly(true);
    guestLayout->addWidget(m_roomNo, 0, 0);
    guestLayout->addWidget(m_roomType, 0, 1);
    guestLayout->addWidget(m_roomRent, 0, 2);
    guestLayout->addWidget(m_details, 1, 0, 1, 3);
    layout->addWidget(guest, 3, 0);

    auto* actions = new QGroupBox(this);
    actions->setObjectName(QStringLiteral("Frame4"));
    auto* actionLayout = new QVBoxLayout(actions);
    addCommandButton(actionLayout, this, "Cmd_Updresv", "Update All Stayed",
                     &OccupancyChartWindow::updateAllStayed);
    const OpenEntryButtons open =
        addOpenEntryButtons(actionLayout, this, [this](const QString& window) { openNew(window); });
    m_openReservation = open.reservation;
    m_openWalkIn = open.walkIn;
    m_openNotInUse = open.notInUse;
    addCommandButton(actionLayout, this, "Cmd_exit", "Exit", &QWidget::close);
    // Neither box acts when toggled. roomClicked reads both at the moment of the click, and
    // occupiedDoubleClicked reads the second.
    m_billStatus = new QCheckBox(QStringLiteral("Display Bill Status on Click"), actions);
    m_billStatus->setObjectName(QStringLiteral("ChkdispStatus"));
    m_allBills = new QCheckBox(QStringLiteral("Display All Bills"), actions);
    m_allBills->setObjectName(QStringLiteral("chkDispAllBills"));
    actionLayout->addWidget(m_billStatus);
    actionLayout->addWidget(m_allBills);
    layout->addWidget(actions, 3, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 3);
    layout->setRowStretch(2, 3);
}

// Runs when the picker changes. The moment and caption are set before the refresh, because the
// refresh builds its snapshot from m_moment.
void OccupancyChartWindow::setMoment(const QDateTime& moment)
{
    m_moment = toMinute(moment);
    m_captionLine->setText(QStringLiteral("Occupancy Status on  ") +
                           formatC(m_moment, QStringLiteral("dd/MMM/yyyy hh:mm")));
    refresh();
}

void OccupancyChartWindow::moveDays(int days)
{
    // Goes through the picker instead of setting m_moment, so picker, caption and data stay in
    // step; its change signal calls setMoment. The time of day is kept: 5 March 14:37 moved by -1
    // gives 4 March 14:37.
    m_picker->setDateTime(m_moment.addDays(days));
}

void OccupancyChartWindow::formatGrids()
{
    m_d.occupied.apply(*m_occupied);
    // The vacant and reserved grids are built together, so one test covers both; the daily view
    // has neither.
    if (m_vacant) {
        const GridFormat side(QStringLiteral("^Room No|^Rent Single|^Rent Double"), {1, 1, 1}, 3);
        side.apply(*m_vacant);
        side.apply(*m_reserved);
    }
}

void OccupancyChartWindow::refresh()
{
    // Counts attempts: a refused or failed refresh is counted as well.
    ++m_refreshes;
    guardedCall([this] {
        Database& db = gConnection();
        // A refusal wipes what an earlier refresh left, including the rooms and cells print would
        // use, and then draws the empty state.
        if (!CurrentUser::mayView(m_d.window, 0)) {
            m_snapshot = OccupancySnapshot();
            m_occupiedCells.clear();
            m_printRooms.clear();
            fill();
            return;
        }
        // The new data is gathered in locals and stored only once the queries are through. A query
        // that throws leaves the earlier lists and snapshot as they were.
        std::vector<QStringList> cells;
        // The Occupants kind has no snapshot: it takes the guests in house now and the guest
        // rooms' numbers, and m_snapshot stays empty.
        if (m_d.kind == Kind::Occupants) {
            const std::vector<OccupiedStay> stays = inHouseStays(db);
            QStringList rooms = guestRoomNumbers(db);
            for (const OccupiedStay& o : stays)
                cells.push_back(o.chartCells());
            m_printRooms = rooms;
        } else {
            OccupancySnapshot snap = OccupancySnapshot::build(db, m_moment, m_d.snapshot);
            for (const OccupiedStay& o : snap.occupied)
                cells.push_back(m_d.kind == Kind::Daily ? o.dailyCells() : o.chartCells());
            // The print gets the number of each room in the snapshot, not only the occupied ones.
            m_printRooms.clear();
            for (const ChartRoomRecord& r : snap.records)
                m_printRooms << r.roomNumber;
            // Moved last, since the loops above still read the local snapshot.
            m_snapshot = std::move(snap);
        }
        m_occupiedCells = std::move(cells);
        fill();
    });
}

// Draws from the stored cells and snapshot without reading the database. It formats the grids
// first and from then on only appends rows.
void OccupancyChartWindow::fill()
{
    formatGrids();
    for (const QStringList& cells : m_occupiedCells)
        fillRow(*m_occupied, cells, &m_d.occupied);
    if (m_vacant) {
        // The list holds record indexes, one for each reserved stay, so a room with two
        // reservations on the day gets two rows.
        for (int i : m_snapshot.reserved)
            fillRow(*m_reserved, OccupancySnapshot::reservedCells(m_snapshot.records[size_t(i)]));
        for (int i : m_snapshot.vacant)
            fillRow(*m_vacant, OccupancySnapshot::vacantCells(m_snapshot.records[size_t(i)]));
    }
    if (m_occupiedCount) {
        // These are row counts, taken after the rows are in; filled earlier they would show the
        // former lists.
        m_occupiedCount->setText(QString::number(m_occupied->rowCount()));
        m_reservedCount->setText(QString::number(m_reserved->rowCount()));
        m_vacantCount->setText(QString::number(m_vacant->rowCount()));
    }
    for (const auto& [state, word] : m_d.legend) {
        const auto label = m_legend.find(state);
        // Only the daily view puts labels in m_legend; in the other kinds each lookup fails here
        // and the word is passed over.
        if (label == m_legend.end())
            continue;
        // Free has no count of its own, because build counts stays; it is worked out from the
        // rooms that are left.
        const int count = state == OccupancyState::Free ? m_snapshot.freeCount() : m_snapshot.count(state);
        label->second->setText(word + QStringLiteral("\r\n") + QString::number(count));
    }
    // The guest panel is emptied because the room it described may have changed or gone with the
    // new snapshot.
    if (m_roomPanel) {
        fillRoomButtons();
        const GuestPanelText empty = GuestPanelText::empty();
        m_roomNo->setText(empty.roomNo);
        m_roomRent->setText(empty.roomRent);
        m_roomType->setText(empty.roomType);
        m_details->setPlainText(empty.details);
    }
}

// Button i stands for record i of the snapshot. The pool only grows: surplus buttons are hidden,
// and come back when a later snapshot has more rooms.
void OccupancyChartWindow::fillRoomButtons()
{
    auto* grid = static_cast<QGridLayout*>(m_roomPanel->layout());
    const size_t rooms = m_snapshot.records.size();
    while (m_rooms.size() < rooms) {
        const int index = int(m_rooms.size());
        auto* button = commandButton(m_roomPanel, QStringLiteral("cmd_%1").arg(index), QString());
        button->setAutoFillBackground(true);
        // Lets eventFilter see the mouse entering the button, which shows the room's guest.
        button->installEventFilter(this);
        // Connected once, when the button is made. The captured index stays right across
        // refreshes, as a button keeps its place and only its text and colour change.
        connect(button, &QPushButton::clicked, this, [this, index] { roomClicked(index); });
        // Eight buttons to a row: index 19 goes to row 2, column 3.
        grid->addWidget(button, index / 8, index % 8);
        m_rooms.push_back(button);
    }
    for (size_t i = 0; i < m_rooms.size(); ++i) {
        QPushButton* button = m_rooms[i];
        button->setVisible(i < rooms);
        if (i >= rooms)
            continue;
        button->setText(m_snapshot.records[i].roomNumber);
        button->setStyleSheet(
            QStringLiteral("background: %1").arg(occupancyColour(m_snapshot.states[i]).name()));
    }
}

bool OccupancyChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Hovering over a room button shows its guest without making that room the current one. The
    // event is passed on, so the button still draws its own hover.
    if (event->type() == QEvent::Enter) {
        for (size_t i = 0; i < m_rooms.size(); ++i)
            if (m_rooms[i] == watched)
                showGuest(int(i));
    }
    return QWidget::eventFilter(watched, event);
}

void OccupancyChartWindow::showGuest(int record)
{
    if (record < 0 || record >= m_snapshot.rooms())
        return;
    const GuestPanelText panel = guestPanelText(m_snapshot.records[size_t(record)]);
    m_roomNo->setText(panel.roomNo);
    m_roomRent->setText(panel.roomRent);
    m_roomType->setText(panel.roomType);
    m_details->setPlainText(panel.details);
}

// Describes the snapshot's current room for the router. Until a room is clicked that is where
// build left the cursor: the room of the last stay it placed, or the last room when it placed
// none.
RoomActionTarget OccupancyChartWindow::currentTarget() const
{
    RoomActionTarget t;
    // With no rooms loaded, or after a refused view, the index is out of range and an empty target
    // goes back.
    const int index = m_snapshot.currentRecord;
    if (index < 0 || index >= m_snapshot.rooms())
        return t;
    t.record = m_snapshot.records[size_t(index)];
    t.roomNumber = t.record.roomNumber;
    t.roomId = t.record.roomId;
    // The id column's heading is empty.
    t.date = m_snapshot.currentColumn == 1 ? displayDate(m_snapshot.date()) : QString();
    return t;
}

// Makes the clicked room current before the router is called, since currentTarget reads the
// cursor. Column 1 is what gives the target its date.
void OccupancyChartWindow::roomClicked(int record)
{
    if (record < 0 || record >= m_snapshot.rooms())
        return;
    m_snapshot.currentRecord = record;
    m_snapshot.currentColumn = 1;
    guardedCall([&] {
        m_router.roomAction(gConnection(), currentTarget(), m_billStatus && m_billStatus->isChecked(),
                            m_allBills && m_allBills->isChecked());
    });
}

void OccupancyChartWindow::occupiedDoubleClicked(int row)
{
    // The row is used as an index into the stored cells, which works because fill appends them in
    // that same order. The Occupants list does not answer to a double click.
    if (m_d.kind == Kind::Occupants || row < 0 || row >= int(m_occupiedCells.size()))
        return;
    // The row's own stay, which the hidden last column carries.
    const qint64 stayId = m_occupiedCells[size_t(row)].last().toLongLong();
    guardedCall([&] {
        m_router.billStatus(gConnection(), stayId, m_moment.date(), m_allBills && m_allBills->isChecked());
    });
}

// Works without a click too: the target is then the room at which the last refresh left the
// cursor.
void OccupancyChartWindow::openNew(const QString& window)
{
    guardedCall([&] { m_router.openNew(window, currentTarget()); });
}

void OccupancyChartWindow::updateAllStayed()
{
    updateOverdueStays([this] { refresh(); });
}

void OccupancyChartWindow::openChart()
{
    // The right is asked again at the click, apart from the button's state set at construction. A
    // check that fails gives no value and counts as a refusal.
    if (!guardedCall([] {
             return CurrentUser::mayOpen(QStringLiteral("frm_teno_Occupancy_Chart"));
         }).value_or(false))
        return;
    // The day travels in a global that the chart's constructor reads while open runs. It is
    // cleared straight after, so that a chart opened from elsewhere starts at the present moment.
    gStatusChartDate = displayDate(m_moment.date());
    WindowRegistry::instance().open(QStringLiteral("frm_teno_Occupancy_Chart"));
    gStatusChartDate.clear();
}

void OccupancyChartWindow::print()
{
    // Comparing with true stops both a refusal and a check that failed and gave no value.
    if (guardedCall([this] { return CurrentUser::allowsPrint(m_d.window, kStoredRecordsId); }) != true)
        return;
    ReportData data;
    QString caption;
    QString report = QStringLiteral("rpt_Occupancy_report");
    // The tables are made from the cells and rooms of the last refresh, so the paper matches the
    // screen even if the database has changed since. The occupants' caption takes no moment, as
    // that list has none.
    switch (m_d.print) {
    case OccupancyChartDescriptor::Print::Occupancy:
        data.add(occupancyPrintTable(m_printRooms, m_occupiedCells));
        caption = occupancyPrintCaption(m_moment);
        break;
    case OccupancyChartDescriptor::Print::Occupants:
        data.add(occupancyPrintTable(m_printRooms, m_occupiedCells));
        caption = occupantsPrintCaption();
        break;
    case OccupancyChartDescriptor::Print::DailyStatus:
        data.add(dailyStatusPrintTable(m_occupiedCells));
        caption = dailyStatusPrintCaption(m_moment);
        report = QStringLiteral("rpt_teno_DailyReservationStatus");
        break;
    }
    ReportService::preview(report, data, ReportFormulas::company(caption));
}

void OccupancyChartWindow::askClose()
{
    askCloseStatusWindow(this);
}

void OccupancyChartWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again. Registering more than once would
    // refresh several times for one activation.
    if (m_shown)
        return;
    m_shown = true;
    watchActivation();
}

void OccupancyChartWindow::watchActivation()
{
    // Called from the first show, not the constructor. If the window is active already or stands
    // alone, this also makes the first load.
    runOnActivation(this, [this] { refresh(); });
}
