/*
 * Shows the bookings not yet checked in as a grid and previews them in print. A refresh reads the
 * lines into m_lines, and both the grid and the print draw on that copy, so printing runs no new
 * list query. Refreshing starts from the button, from the first show when there is no MDI child
 * around the window, or from the child becoming active. The view and print rights set the buttons
 * once and are asked again at each action.
 */
#include "notcheckedinwindow.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/gridformat.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/rights.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

const QString kWindow = QStringLiteral("frm_vuk_OnlyNonChecRESERVATION");

// Built on first use and shared by every window of this kind. The sixteen widths stand for the
// sixteen cells of a line; males, females, children and the id (places 11, 12, 13 and 15) get
// width 0 and no heading.
const GridFormat& listFormat()
{
    static const GridFormat format(
        QStringLiteral("<R.No|>GR.No|<Guest Name|<City/Company|>Rent|>Discount|>Ser.Charges|^Reserv From|"
                       "^Reserv To|<Occupants|^Nationality||||Food Plan|"),
        {7, 15, 30, 30, 15, 15, 15, 20, 15, 20, 20, 0, 0, 0, 10, 0}, 197);
    return format;
}

} // namespace

NotCheckedInWindow::NotCheckedInWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Display Reservation/Waiting"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_reservations = new QCheckBox(QStringLiteral("Include Reservation"), this);
    m_reservations->setObjectName(QStringLiteral("ChkReserv"));
    m_reservations->setChecked(true);
    m_waiting = new QCheckBox(QStringLiteral("Include Waiting"), this);
    m_waiting->setObjectName(QStringLiteral("ChkWaiting"));
    top->addWidget(m_reservations);
    top->addWidget(m_waiting);
    QPushButton* refreshButton =
        addCommandButton(top, this, "Cmd_refresh", "Refresh", &NotCheckedInWindow::refresh);
    QPushButton* printButton = addCommandButton(top, this, "cmd_print", "Print", &NotCheckedInWindow::print);
    top->addStretch();
    addCommandButton(top, this, "cmdExit", "&Exit", &NotCheckedInWindow::close);
    layout->addLayout(top);

    auto* frame = new QGroupBox(QStringLiteral("Occupied Rooms List"), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto* frameLayout = new QVBoxLayout(frame);
    // The column count comes from the format, as does the bound of the fill loop in refresh, so
    // the two cannot drift apart.
    m_grid = pickGrid(frame, QStringLiteral("flx_disp1"), listFormat().columnCount());
    frameLayout->addWidget(m_grid);
    layout->addWidget(frame, 1);
    format_grid();

    // The rights are read last, when both buttons exist. Should the lookup fail, a button keeps
    // its enabled state, and the handler behind it still asks for the right itself.
    guardedCall([&] {
        refreshButton->setEnabled(IsViewDenied(gLoginId, kWindow, 0, gUserLevel) == 0);
        printButton->setEnabled(IsPrintDenied(gLoginId, kWindow, kStoredRecordsId, gUserLevel) == 0);
    });
}

void NotCheckedInWindow::format_grid()
{
    listFormat().apply(*m_grid);
}

NotCheckedInFilter NotCheckedInWindow::filter() const
{
    return {.reservations = m_reservations->isChecked(), .waiting = m_waiting->isChecked()};
}

void NotCheckedInWindow::refresh()
{
    format_grid();
    // Emptied before the right is checked and the query run, so that after a refusal or a failed
    // read print has no older lines to show.
    m_lines.clear();
    // A user refused the view right sees no list, however the window became active.
    const auto allowed = guardedCall([&] { return IsViewDenied(gLoginId, kWindow, 0, gUserLevel) == 0; });
    // An empty result means the lookup failed and a false one that the right is refused; both
    // leave the list empty.
    if (!allowed || !*allowed)
        return;
    if (!guardedCall([&] { m_lines = StaysNotCheckedIn(gConnection(), filter()); }))
        return;
    m_grid->setRowCount(int(m_lines.size()));
    for (int r = 0; r < int(m_lines.size()); ++r)
        for (int c = 0; c < listFormat().columnCount(); ++c) {
            // A missing cell reads as an empty text. The table takes ownership of the item in
            // setItem.
            auto* item = new QTableWidgetItem(m_lines[size_t(r)].value(c));
            item->setTextAlignment(listFormat().cellAlignment(c) | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
}

// An empty result from the guarded call also differs from true, so a failed rights lookup stops
// the print just as a refusal does.
void NotCheckedInWindow::print()
{
    // The list is of stored records: their print right.
    if (guardedCall([&] { return CurrentUser::allowsPrint(kWindow, kStoredRecordsId); }) != true)
        return;
    ReportData data;
    data.add(notCheckedInPrintTable(m_lines));
    ReportService::preview(QStringLiteral("rpt_Reservation_report"), data,
                           ReportFormulas::company(notCheckedInPrintCaption(filter())));
}

// Escape comes through here and No is the default answer, while the Exit button is wired straight
// to close.
void NotCheckedInWindow::askClose()
{
    if (ui().ask({QStringLiteral("Do you want to close this form."), QStringLiteral("Close Status"),
                  UiService::Icon::Information, UiService::Buttons::YesNo, UiService::Answer::No}) ==
        UiService::Answer::Yes)
        EntryIdioms::closeWindow(this);
}

void NotCheckedInWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        askClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NotCheckedInWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown many times, but the signal must be connected once, or each activation
    // would run refresh several times over.
    if (m_watching)
        return;
    m_watching = true;
    // The parent is looked up at the first show because the window may be put into its MDI child
    // after construction.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub) {
        refresh();
        return;
    }
    // Each time the child becomes the active one.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // Comparing both states skips changes such as maximizing a child that is active
                // already.
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    refresh();
            });
    // A child that was active before the connection was made sends no further signal, so its first
    // fill happens here.
    if (sub->windowState().testFlag(Qt::WindowActive))
        refresh();
}
