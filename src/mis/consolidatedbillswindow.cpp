/*
 * Shows a period's money in two grids, room types above and modes of payment below. Opening fills
 * both with labels only, Refresh computes the mode figures, and a click on a mode row breaks that
 * mode down by room type. A click reads the date pickers as they stand at that moment, not as they
 * were at the last refresh. Queries that fill the grids run inside guardedCall().
 */
#include "consolidatedbillswindow.h"

#include "consolidatedbills.h"
#include "miswindow.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Both grids are added with the same stretch, so they share the height left under the button bar.
// The frame belongs to the parent widget.
QTableWidget* framedGrid(QWidget* parent, QVBoxLayout* layout, const char* frameName, const char* gridName)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(s(frameName));
    auto* inside = new QVBoxLayout(frame);
    QTableWidget* grid = pickGrid(frame, s(gridName), 0);
    inside->addWidget(grid);
    layout->addWidget(frame, 1);
    return grid;
}

} // namespace

ConsolidatedBillsWindow::ConsolidatedBillsWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(s("frmConsolodateReport"));
    setWindowTitle(s("Bill - Consolidated / Classified Report"));
    // Has to come before the first use of gConnection() below.
    OpenDatabaseConnection(ConnectionSourceName());
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(s(" Date From"), this));
    m_from = periodDayPicker(this, "dtpFrom");
    bar->addWidget(m_from);
    bar->addWidget(new QLabel(s("DateTo"), this));
    m_to = periodDayPicker(this, "dtpTo");
    bar->addWidget(m_to);
    addCommandButton(bar, this, "cmdShow", "Refresh", &ConsolidatedBillsWindow::refresh);
    addCommandButton(bar, this, "cmdExit", "&Exit", &QWidget::close);
    bar->addStretch();
    layout->addLayout(bar);
    m_roomTypes = framedGrid(this, layout, "Frame1", "MSflx_toDOevents1");
    m_modes = framedGrid(this, layout, "Frame5", "MSflx_toDOevents");
    connect(m_modes, &QTableWidget::cellClicked, this, [this](int row, int) { modeClicked(row); });

    // The mode labels are fixed and need no query, so this grid is filled even if the room types
    // cannot be read.
    fillGrid(*m_modes, ConsolidatedBills::modeFormat(), ConsolidatedBills::modeRows(), false);
    guardedCall([&] {
        fillGrid(*m_roomTypes, ConsolidatedBills::roomTypeFormat(),
                 ConsolidatedBills::roomTypeRows(gConnection()), false);
    });
}

void ConsolidatedBillsWindow::refresh()
{
    guardedCall([&] {
        Database& db = gConnection();
        // Back to bare rows, so that an earlier mode's breakdown does not stay beside the new
        // figures.
        fillGrid(*m_roomTypes, ConsolidatedBills::roomTypeFormat(), ConsolidatedBills::roomTypeRows(db),
                 false);
        fillGrid(*m_modes, ConsolidatedBills::modeFormat(),
                 ConsolidatedBills::modeTotals(db, m_from->date(), m_to->date()), false);
    });
}

void ConsolidatedBillsWindow::modeClicked(int row)
{
    // After a refresh the grid has two more rows, the empty one at 11 and the total at 12. Only
    // rows 0 to 10 stand for a mode.
    if (row < 0 || row >= ConsolidatedBills::modeLabels().size())
        return;
    guardedCall([&] {
        fillGrid(*m_roomTypes, ConsolidatedBills::roomTypeFormat(),
                 ConsolidatedBills::roomTypeBreakdown(gConnection(), m_from->date(), m_to->date(), row),
                 false);
    });
}
