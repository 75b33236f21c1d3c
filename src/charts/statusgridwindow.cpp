#include "statusgridwindow.h"

#include "charthandover.h"
#include "chartwindowkit.h"
#include "statusgridbuilder.h"
#include "statusgridprints.h"
#include "statusgridview.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "shell/workingoutlet.h"
#include "stays/availability.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/gridformat.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>

#include <cstdlib>

namespace {

using Kind = StatusGridConfig::Kind;

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(s(name));
    return label;
}

QDateEdit* datePicker(QWidget* parent, const char* name, const QDate& day)
{
    auto* picker = new QDateEdit(day, parent);
    picker->setObjectName(s(name));
    picker->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

StatusGridWindow::StatusGridWindow(const StatusGridDescriptor& d, QWidget* parent)
    : QWidget(parent), m_d(d), m_router(d.policy)
{
    setObjectName(d.window);
    setWindowTitle(d.caption);
    OpenDatabaseConnection(ConnectionSourceName());

    m_view = new StatusGridView(this);
    m_view->setObjectName(QStringLiteral("flx_disp"));
    m_view->setModel(&m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->horizontalHeader()->setVisible(false);
    m_view->verticalHeader()->setVisible(false);
    m_view->installEventFilter(this);
    connect(m_view, &QTableView::doubleClicked, this, [this] { openCell(true); });
    connect(m_view, &QTableView::clicked, this, &StatusGridWindow::showGuest);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &StatusGridWindow::showGuest);

    buildTop();
    buildBottom();
    layOut();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { askCloseStatusWindow(this); });

    guardedCall([&] {
        const std::pair<QPushButton*, const char*> keyed[] = {
            {m_openWalkIn, "frm_vuk_walkin"},     {m_openReservation, "frm_vuk_reserv"},
            {m_openNotInUse, "frm_vuk_notINuse"}, {m_kot, "frm_teno_KOT"},
            {m_misc, "frm_teno_MisExp"},          {m_receipt, "frm_teno_payment"},
            {m_chart, "frm_teno_Occupancy_Chart"}};
        for (const auto& [button, key] : keyed)
            if (button)
                button->setEnabled(CurrentUser::mayOpen(s(key)));
    });
    if (d.stayGrid)
        updateOverdueStays();
}

void StatusGridWindow::buildTop()
{
    const QDate today = Clock::now().date();
    m_from = datePicker(this, "DTP_frm", today.addDays(-m_d.daysBefore));
    m_to = datePicker(this, "DTP_to", today.addDays(m_d.daysAfter));
    if (!m_d.interval.isEmpty()) {
        m_interval = new QComboBox(this);
        m_interval->setObjectName(QStringLiteral("Cmb_interval"));
        m_interval->addItems({"1", "2", "3", "4", "6", "8", "12", "24"});
        m_interval->setCurrentText(m_d.interval);
    }
    if (m_d.stayGrid) {
        const auto tick = [this](const char* name, const char* caption, bool ticked) {
            auto* box = new QCheckBox(s(caption), this);
            box->setObjectName(s(name));
            box->setChecked(ticked);
            return box;
        };
        m_period = tick("ChkDispPeriod", "Disp Period", m_d.displayPeriodTicked);
        m_merge = tick("Chkmerged", "Merge Cells", m_d.mergeTicked);
        m_billStatus = tick("ChkdispStatus", "Display Bill Status on Click", false);
        m_allBills = tick("chkDispAllBills", "Display All Bills", false);
        connect(m_merge, &QCheckBox::toggled, this, &StatusGridWindow::applySpans);
    } else {
        m_rack = new QRadioButton(QStringLiteral("Rack Rate"), this);
        m_rack->setObjectName(QStringLiteral("OptLT_0"));
        m_rack->setChecked(true);
        m_luxury = new QRadioButton(QStringLiteral("Luxury Tax Rate"), this);
        m_luxury->setObjectName(QStringLiteral("OptLT_1"));
        for (QRadioButton* option : {m_rack, m_luxury})
            connect(option, &QRadioButton::clicked, this, &StatusGridWindow::refresh);
    }
}

void StatusGridWindow::buildBottom()
{
    if (!m_d.stayGrid)
        return;
    m_roomNo = namedLabel(this, "lblroomno");
    m_roomRent = namedLabel(this, "lblroomrent");
    m_roomType = namedLabel(this, "LblTypeRoom");
    m_dated = namedLabel(this, "lbldated");
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("txtdetails"));
    m_details->setReadOnly(true);
    resetGuest();
}

void StatusGridWindow::layOut()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("From :"), this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("To:"), this));
    top->addWidget(m_to);
    if (m_interval) {
        top->addWidget(new QLabel(QStringLiteral("Interval : "), this));
        top->addWidget(m_interval);
    }
    m_refresh = addCommandButton(top, this, "Cmd_refresh", "Refresh", &StatusGridWindow::refresh);
    addCommandButton(top, this, "cmd_print", "Print", &StatusGridWindow::print);
    top->addStretch();
    layout->addLayout(top);

    if (m_d.stayGrid) {
        auto* actions = new QHBoxLayout;
        for (QCheckBox* box : {m_period, m_merge, m_billStatus, m_allBills})
            actions->addWidget(box);
        actions->addStretch();
        m_kot = addCommandButton(actions, this, "CMD_KOT", "KOT",
                                 [this] { openForOutlet(kKitchenOutlets, RoomActionRouter::kotRoute()); });
        m_misc = addCommandButton(actions, this, "CMD_MISC", "MISC.",
                                  [this] { openForOutlet(kMiscOutlets, RoomActionRouter::miscRoute()); });
        m_receipt =
            addCommandButton(actions, this, "CmdReceipt", "Receipt Voucher", &StatusGridWindow::openReceipt);
        m_chart =
            addCommandButton(actions, this, "CmdOccupChart", "Occupancy Chart", &StatusGridWindow::openChart);
        layout->addLayout(actions);
        auto* legends = new QGroupBox(QStringLiteral("Legends"), this);
        auto* legendLayout = new QHBoxLayout(legends);
        const OccupancyState order[] = {OccupancyState::Reserve, OccupancyState::WalkIn,
                                        OccupancyState::CheckIn, OccupancyState::CheckOut,
                                        OccupancyState::Free,    OccupancyState::NotInUse,
                                        OccupancyState::Shifted};
        for (OccupancyState state : order) {
            auto* label = new QLabel(state == OccupancyState::CheckIn ? QStringLiteral("OCCUPIED")
                                                                      : occupancyDesignCaption(state),
                                     legends);
            label->setAlignment(Qt::AlignCenter);
            label->setStyleSheet(QStringLiteral("background: %1").arg(occupancyColour(state).name()));
            legendLayout->addWidget(label);
        }
        layout->addWidget(legends);
    } else {
        auto* options = new QGroupBox(QStringLiteral("Select Option"), this);
        auto* optionLayout = new QHBoxLayout(options);
        optionLayout->addWidget(m_rack);
        optionLayout->addWidget(m_luxury);
        optionLayout->addStretch();
        layout->addWidget(options);
    }
    layout->addWidget(m_view, 1);

    auto* bottom = new QHBoxLayout;
    if (m_d.stayGrid) {
        auto* guest = new QGroupBox(QStringLiteral("Details Of Guest"), this);
        auto* guestLayout = new QGridLayout(guest);
        guestLayout->addWidget(m_roomNo, 0, 0);
        guestLayout->addWidget(m_roomType, 0, 1);
        guestLayout->addWidget(m_roomRent, 0, 2);
        guestLayout->addWidget(m_dated, 0, 3);
        guestLayout->addWidget(m_details, 1, 0, 1, 4);
        bottom->addWidget(guest, 1);
    }
    auto* buttons = new QVBoxLayout;
    if (m_d.stayGrid)
        addCommandButton(buttons, this, "Cmd_Updresv", "Update All Stayed",
                         &StatusGridWindow::updateAllStayed);
    const OpenEntryButtons open =
        addOpenEntryButtons(buttons, this, [this](const QString& window) { openNew(window); });
    m_openReservation = open.reservation;
    m_openWalkIn = open.walkIn;
    m_openNotInUse = open.notInUse;
    addCommandButton(buttons, this, "Cmd_exit", "Exit", &QWidget::close);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
}

StatusGridConfig StatusGridWindow::config() const
{
    return {.kind = m_d.kind,
            .slotHours = m_interval ? m_interval->currentText().toInt() : 24,
            .displayPeriod = m_period && m_period->isChecked(),
            .luxuryTax = m_luxury && m_luxury->isChecked()};
}

void StatusGridWindow::refresh()
{
    if (m_building)
        return;
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    if (m_d.stayGrid && std::llabs(from.daysTo(to)) > 14) {
        const auto answer =
            ui().ask({QStringLiteral("Span of period is more than 15 days, this will take time to "
                                     "process, Do you want to continue"),
                      QStringLiteral("Too Large Period, CONFIRM"), UiService::Icon::Information,
                      UiService::Buttons::YesNo, UiService::Answer::No});
        if (answer != UiService::Answer::Yes)
            return;
    }
    m_building = true;
    const int wasLoaded = m_loaded;
    m_loaded = 0;
    ++m_builds;
    std::optional<StatusGrid> built =
        guardedCall([&] { return StatusGridBuilder::build(gConnection(), from, to, config()); });
    if (built) {
        if (m_d.stayGrid)
            resetGuest();
        m_view->clearSpans();
        m_model.setGrid(std::move(*built));
        applySpans();
        const StatusGrid& g = m_model.grid();
        const int heading = m_view->verticalHeader()->defaultSectionSize();
        for (size_t room = 0; room < g.tallRows.size(); ++room)
            m_view->setRowHeight(g.headingRows() + int(room), g.tallRows[room] ? heading * 2 : heading);
        m_view->setColumnHidden(g.idColumn(), true);
        resizeEvent(nullptr);
        m_loaded = -1;
    } else {
        m_loaded = wasLoaded;
    }
    m_building = false;
}

void StatusGridWindow::applySpans()
{
    const StatusGrid& g = m_model.grid();
    m_view->clearSpans();
    for (const StatusGridSpan& span : g.mergeSpans(m_merge && m_merge->isChecked()))
        m_view->setSpan(span.row, span.column, 1, span.count);
}

void StatusGridWindow::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    const StatusGrid& g = m_model.grid();
    const int dpi = screen() ? int(screen()->logicalDotsPerInchX()) : 96;
    const int twips = m_d.columnTwips(GridFormat::pixelsToTwips(m_view->viewport()->width(), dpi), g.days,
                                      g.config.slotsPerDay());
    const int pixels = GridFormat::twipsToPixels(twips, dpi);
    for (int column = 1; column <= g.slotColumns(); ++column)
        m_view->setColumnWidth(column, pixels);
}

void StatusGridWindow::resetGuest()
{
    const GuestPanelText empty = GuestPanelText::empty();
    m_roomNo->setText(empty.roomNo);
    m_roomRent->setText(empty.roomRent);
    m_roomType->setText(empty.roomType);
    m_dated->clear();
    m_details->setPlainText(empty.details);
}

void StatusGridWindow::showGuest()
{
    const QModelIndex current = m_view->currentIndex();
    const StatusGrid& g = m_model.grid();
    if (!m_d.stayGrid || m_loaded != -1 || !current.isValid() ||
        !g.isRecordCell(current.row(), current.column()))
        return;
    const ChartRoomRecord record = g.record(current.row(), current.column());
    const GuestPanelText panel = guestPanelText(record);
    m_roomNo->setText(panel.roomNo);
    m_roomRent->setText(panel.roomRent);
    m_roomType->setText(panel.roomType);
    m_dated->setText(QStringLiteral("Dated : ") + record.cellDate);
    m_details->setPlainText(panel.details);
}

void StatusGridWindow::setCurrentCell(int row, int column)
{
    m_view->setCurrentIndex(m_model.index(row, column));
}

RoomActionTarget StatusGridWindow::target(int row, int column) const
{
    const StatusGrid& g = m_model.grid();
    RoomActionTarget t;
    t.roomNumber = g.text(row, 0);
    t.date = g.columnDate(column);
    t.roomId = g.room(row).id;
    t.record = g.record(row, column);
    return t;
}

bool StatusGridWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openCell(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StatusGridWindow::openCell(bool doubleClick)
{
    const QModelIndex current = m_view->currentIndex();
    const StatusGrid& g = m_model.grid();
    if (!current.isValid() || !g.isRecordCell(current.row(), current.column()))
        return;
    if (m_d.stayGrid && m_loaded != -1)
        return;
    const int row = current.row();
    const int column = current.column();
    RoomActionTarget t = target(row, column);
    const bool billStatus = m_billStatus && m_billStatus->isChecked();
    const bool allBills = doubleClick && m_allBills && m_allBills->isChecked();
    std::optional<RoomActionRouter::Outcome> outcome = guardedCall([&] {
        if (!m_d.stayGrid) {
            // The tariff grid keeps no stays: the one on the room that day, if any.
            const QDate day = QDate::fromString(t.date, QStringLiteral("dd/MMM/yyyy"));
            if (day.isValid() && t.roomId > 0) {
                const RoomDateStay stay = StayOnRoomDate(gConnection(), t.roomId, day);
                t.record.stayId = stay.stayId;
                t.record.stayTag = stay.tag;
            }
        }
        return m_router.roomAction(gConnection(), t, billStatus, allBills);
    });
    if (!outcome || *outcome == RoomActionRouter::Outcome::Refused)
        return;
    afterWindow();
    if (doubleClick && m_d.restoresPosition)
        restorePosition(row, column);
}

void StatusGridWindow::restorePosition(int row, int column)
{
    if (row >= m_model.rowCount()) {
        setCurrentCell(0, 0);
        return;
    }
    setCurrentCell(row, column < m_model.columnCount() ? column : 0);
    m_view->scrollTo(m_model.index(row, 0), QAbstractItemView::PositionAtTop);
}

void StatusGridWindow::afterWindow()
{
    if (m_d.rebuildsAfterWindow)
        refresh();
}

void StatusGridWindow::openNew(const QString& window)
{
    const QModelIndex current = m_view->currentIndex();
    const StatusGrid& g = m_model.grid();
    if (!current.isValid() || !g.isRecordCell(current.row(), current.column()))
        return;
    const RoomActionTarget t = target(current.row(), current.column());
    const auto outcome = guardedCall([&] { return m_router.openNew(window, t); });
    if (outcome && *outcome != RoomActionRouter::Outcome::Refused)
        afterWindow();
}

void StatusGridWindow::openForOutlet(int kotMis, const RoomRoute& route)
{
    // The load only greyed the button: the right may have changed since.
    if (guardedCall([&] { return m_router.allowed(route); }) != true)
        return;
    openForWorkingOutlet(kotMis, route.window);
    clearActiveChannel();
    gChannelKotMis = 0;
    afterWindow();
}

void StatusGridWindow::openReceipt()
{
    const RoomRoute route = RoomActionRouter::receiptRoute();
    if (guardedCall([&] { return m_router.allowed(route); }) != true)
        return;
    gVoucherKind = VoucherKind::Received;
    gVoucherSearchParty = VoucherParty::Guest;
    WindowRegistry::instance().open(route.window, WindowRegistry::OpenMode::Modal);
    gVoucherKind = QChar();
    gVoucherSearchParty = QChar();
    afterWindow();
}

void StatusGridWindow::openChart()
{
    if (!guardedCall([] {
             return CurrentUser::mayOpen(QStringLiteral("frm_teno_Occupancy_Chart"));
         }).value_or(false))
        return;
    const QModelIndex current = m_view->currentIndex();
    const StatusGrid& g = m_model.grid();
    QString day;
    if (m_loaded == -1 && current.isValid() && g.isRecordCell(current.row(), current.column()))
        day = g.columnDate(current.column());
    gStatusChartDate = day.isEmpty() ? displayDate(m_from->date()) : day;
    WindowRegistry::instance().open(QStringLiteral("frm_teno_Occupancy_Chart"));
    gStatusChartDate.clear();
}

void StatusGridWindow::updateAllStayed()
{
    updateOverdueStays([this] { refresh(); });
}

void StatusGridWindow::print()
{
    if (guardedCall([this] { return CurrentUser::allowsPrint(m_d.window, kStoredRecordsId); }) != true)
        return;
    const StatusGrid& g = m_model.grid();
    if (g.columns.empty())
        return;
    const QString caption = statusGridPrintCaption(m_d, g);
    ReportService::preview(m_d.stayGrid ? QStringLiteral("grid") : QStringLiteral("rpt_roomtarrif_report"),
                           ReportData(statusGridPrintTable(g)), ReportFormulas::company(caption));
}

void StatusGridWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (m_d.stayGrid)
        runOnActivation(this, [this] { refresh(); });
    else
        refresh();
}
