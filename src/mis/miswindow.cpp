/*
 * Builds the management window and fills its grid with one view at a time. A refresh takes the
 * selected list row and the picker's value, has MisViews::build read the lines and passes them
 * through showResult to fillGrid. Only after that are the view and its moment remembered, and
 * printing depends on them. Stepping the day moves the picker alone, so the grid keeps its lines
 * until the next refresh. fillGrid and periodDayPicker are free functions because the rent
 * analysis window uses them too.
 */
#include "miswindow.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/rights.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/values.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QListWidget* viewList(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(s(name));
    list->setSelectionMode(mode);
    list->addItems(MisViews::names());
    return list;
}

QGroupBox* frame(QWidget* parent, const char* name, QWidget* inside)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(s(name));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(inside);
    return box;
}

// A twip is 1/1440 inch, so at 96 dots an inch 12000 twips come to 800 pixels.
int px(const QWidget& w, int twips)
{
    return GridFormat::twipsToPixels(twips, w.logicalDpiX());
}

} // namespace

QString misPrintCaption(MisViews::View view, const QDateTime& picker)
{
    const QString day = view == MisViews::View::Occupancy ? formatC(picker, s("dd/MMM/yyyy hh:mm AP"))
                                                          : displayDate(picker.date());
    return MisViews::names().value(int(view)) + s(" : ") + day;
}

QDateEdit* periodDayPicker(QWidget* parent, const char* name)
{
    auto* picker = new QDateEdit(Clock::now().date(), parent);
    picker->setObjectName(QString::fromLatin1(name));
    // The C locale keeps the month abbreviations English whatever language the system uses.
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

void fillGrid(QTableWidget& grid, const GridFormat& format, const std::vector<MisLine>& lines, bool allLeft)
{
    // The format goes first: the column count is read from the grid after this call, and the lines
    // are appended below whatever rows it leaves.
    format.apply(grid);
    const QBrush heading = grid.palette().button();
    QFont bold = grid.font();
    bold.setBold(true);
    for (const MisLine& line : lines) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        for (int c = 0; c < grid.columnCount(); ++c) {
            // value() gives an empty string past the end of a short line, so each column still
            // gets an item.
            auto* item = new QTableWidgetItem(line.cells.value(c));
            item->setTextAlignment(allLeft ? Qt::AlignLeft | Qt::AlignVCenter : format.cellAlignment(c));
            if (line.bold)
                item->setFont(bold);
            if (line.back)
                item->setBackground(*line.back);
            else if (c == 0)
                item->setBackground(heading);
            grid.setItem(row, c, item);
        }
    }
}

MisWindow::MisWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(s("frm_teno_Mis"));
    setWindowTitle(s("Management Information Service"));
    OpenDatabaseConnection(ConnectionSourceName());

    m_topBar = new QGroupBox(this);
    m_topBar->setObjectName(s("Frame1"));
    auto* bar = new QHBoxLayout(m_topBar);
    auto* label = new QLabel(s(" Date From"), m_topBar);
    label->setObjectName(s("Label1"));
    bar->addWidget(label);
    addCommandButton(bar, this, "cmdPrev", "<<", [this] { moveDays(-1); });
    m_picker = new QDateTimeEdit(Clock::now(), m_topBar);
    m_picker->setObjectName(s("dtpFrom"));
    m_picker->setLocale(QLocale::c());
    m_picker->setDisplayFormat(s("dd/MMM/yyyy hh:mm AP"));
    m_picker->setCalendarPopup(true);
    bar->addWidget(m_picker);
    addCommandButton(bar, this, "cmdNext", ">>", [this] { moveDays(1); });
    bar->addStretch();

    m_strip = new QWidget(this);
    auto* strip = new QVBoxLayout(m_strip);
    strip->setContentsMargins(0, 0, 0, 0);
    m_views = viewList(m_strip, "lst1", QAbstractItemView::SingleSelection);
    m_secondList = viewList(m_strip, "lst2", QAbstractItemView::MultiSelection);
    strip->addWidget(frame(m_strip, "Frame2", m_views));
    strip->addWidget(frame(m_strip, "Frame3", m_secondList));
    auto* buttons = new QHBoxLayout;
    m_print = addCommandButton(buttons, this, "cmdPrint", "&Print", &MisWindow::print);
    addCommandButton(buttons, this, "cmdRefresh", "Refres&h", &MisWindow::refresh);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QWidget::close);
    strip->addLayout(buttons);

    m_grid = pickGrid(this, s("MSFlexdisp"), 0);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);

    // Print starts disabled and stays so if the rights check below does not finish.
    m_print->setEnabled(false);
    guardedCall([&] { m_print->setEnabled(CurrentUser::mayPrint(objectName(), kStoredRecordsId)); });
    resize(px(*this, 12000), px(*this, 7000));
}

void MisWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized())
        return;
    // The children are placed by hand. At 96 dots an inch and 800 pixels of width, the grid starts
    // at 256 and is 800 - 260 = 540 wide, which leaves 4 pixels at the right.
    const int width = event->size().width();
    const int height = event->size().height();
    m_topBar->setGeometry(px(*this, 60), 0, std::max(0, width - px(*this, 120)), px(*this, 900));
    m_strip->setGeometry(px(*this, 60), px(*this, 930), px(*this, 3700),
                         std::max(0, height - px(*this, 960)));
    // A size the window cannot give is skipped.
    const int gridWidth = width - px(*this, 3900);
    const int gridHeight = height - px(*this, 960);
    if (gridWidth >= 0 && gridHeight >= 0)
        m_grid->setGeometry(px(*this, 3840), px(*this, 930), gridWidth, gridHeight);
}

void MisWindow::moveDays(int days)
{
    // The time drops to midnight: from 5 March 14:30 one step forward gives 6 March 00:00. That
    // matters to the occupancy view, which reads the moment and not the whole day.
    m_picker->setDateTime(QDateTime(m_picker->date().addDays(days), QTime(0, 0)));
}

void MisWindow::refresh()
{
    // A list can have a current row that is not selected, so both are tested.
    const int chosen = m_views->currentRow();
    if (chosen < 0 || !m_views->currentItem()->isSelected())
        return;
    // The row number is cast straight to the enum, so MisViews::names() must keep the order of
    // View: row 0 is CheckOutBills, row 4 Occupancy.
    const auto view = MisViews::View(chosen);
    const QDateTime at = m_picker->dateTime();
    guardedCall([&] {
        // If build throws, the grid, m_shown and m_shownAt all stay as they were, so the print
        // caption still fits the lines on screen.
        showResult(view, MisViews::build(gConnection(), view, at));
        m_shown = view;
        m_shownAt = at;
    });
}

void MisWindow::print()
{
    // Comparing with true treats a check that gave no answer like a refusal.
    if (guardedCall([this] { return CurrentUser::allowsPrint(objectName(), kStoredRecordsId); }) != true)
        return;
    // Nothing to print before a view was shown.
    if (!m_shown)
        return;
    // The caption uses the stored moment, since the picker may have moved after the grid was
    // filled.
    ReportService::preview(s("grid"), ReportData(ReportTable::fromView(s("tempc"), *m_grid)),
                           ReportFormulas::company(misPrintCaption(*m_shown, m_shownAt)));
}

void MisWindow::showResult(MisViews::View view, const MisResult& result)
{
    fillGrid(*m_grid, MisViews::format(view), result.lines, MisViews::allLeft(view));
    // The side lists change only with a view that supplies them; the other views leave the earlier
    // lists in place.
    if (view == MisViews::View::Collection)
        m_outlets = result.outlets;
    if (view == MisViews::View::CheckIns || view == MisViews::View::Occupancy)
        m_rooms = result.rooms;
}
