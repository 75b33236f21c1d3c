/*
 * Shows the wake-up list in a grid and edits it in memory: fill() reads the lines into m_lines,
 * and grid row r is drawn from m_lines[r], so one number serves as row and index. A click goes
 * through select(), which loads the editor and keeps the line in m_selected; addOrChange() and
 * removeLine() then alter that one element and redraw its row. Edits reach the database only when
 * save() hands the whole vector to WakeUpStore, after which the list is read again.
 */
#include "wakeupwindow.h"

#include "serviceswidgets.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTimeEdit>

namespace {

const QString kWindow = QStringLiteral("frm_wakeUp");
const QString kTimeFormat = QStringLiteral("hh:mm AP");
const QString kRoomCaption = QStringLiteral("ROOM NO. :");
const QString kGuestCaption = QStringLiteral("GUEST NAME :");

// The order must match the header labels set in the constructor. ColumnCount stays last so that it
// equals the number of columns, here 7.
enum Column
{
    Room,
    Guest,
    Date,
    Time,
    Id,
    Mark,
    Stay,
    ColumnCount
};

} // namespace

WakeUpWindow::WakeUpWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Wake Up Call Reminder"));
    m_grid = pickGrid(this, QStringLiteral("MSFlexGrid1"), ColumnCount);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Room No."), QStringLiteral("Guest Name"),
                                       QStringLiteral("Wake Up Date"), QStringLiteral("Wake Up Time"),
                                       QString(), QString(), QString()});
    // showLine() fills the hidden columns too, but the handlers take their values from m_lines,
    // not from the cells.
    for (int c : {int(Date), int(Id), int(Mark), int(Stay)})
        m_grid->setColumnHidden(c, true);
    m_room = new QLabel(this);
    m_room->setObjectName(QStringLiteral("lblRoom"));
    m_guest = new QLabel(this);
    m_guest->setObjectName(QStringLiteral("lblGuest"));
    m_time = timePicker(this, QStringLiteral("DTPicker1"), kTimeFormat);

    auto* editor = new QHBoxLayout;
    editor->addWidget(new QLabel(QStringLiteral("Time"), this));
    editor->addWidget(m_time);
    addCommandButton(editor, this, "cmdAdd", "&Add/Change", &WakeUpWindow::addOrChange);
    addCommandButton(editor, this, "cmdNew", "&New", &WakeUpWindow::newEntry);
    addCommandButton(editor, this, "cmdRemove", "Remo&ve", &WakeUpWindow::removeLine);

    auto* frame = new QGroupBox(this);
    auto* frameButtons = new QVBoxLayout(frame);
    m_save = addCommandButton(frameButtons, this, "cmdSave", "Save", &WakeUpWindow::save);
    m_refresh =
        addCommandButton(frameButtons, this, "cmdRefresh", "Refresh Data", &WakeUpWindow::refreshData);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_grid, 0, 0, 1, 2);
    layout->addWidget(frame, 0, 2);
    layout->addWidget(m_room, 1, 0);
    layout->addWidget(m_guest, 1, 1);
    layout->addLayout(editor, 2, 0, 1, 3);

    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { select(row); });

    fill();
    const bool rightsRead = guardedCall([this] {
        m_save->setEnabled(CurrentUser::mayAdd(kWindow, 0));
        m_refresh->setEnabled(CurrentUser::mayView(kWindow, 0));
    });
    // The read may have failed after Save was already enabled, so both buttons are set here.
    if (!rightsRead) {
        m_save->setEnabled(false);
        m_refresh->setEnabled(false);
    }
}

// With m_selected at -1, Add/Change and Remove have no line to act on. The midnight left in the
// picker is a blank state, not a chosen time.
void WakeUpWindow::clearEditor()
{
    m_selected = -1;
    m_room->setText(kRoomCaption);
    m_guest->setText(kGuestCaption);
    m_time->setTime(QTime(0, 0));
}

void WakeUpWindow::showLine(int line)
{
    const WakeUpLine& l = m_lines[size_t(line)];
    setCell(m_grid, line, Room, l.room);
    setCell(m_grid, line, Guest, l.guest);
    setCell(m_grid, line, Date, l.date.isValid() ? displayDate(l.date) : QString());
    // The C locale keeps AM and PM the same whatever the workstation's language: 14:05 shows as
    // 02:05 PM.
    setCell(m_grid, line, Time, l.time.isValid() ? QLocale::c().toString(l.time, kTimeFormat) : QString());
    setCell(m_grid, line, Id, l.wakeupId > 0 ? QString::number(l.wakeupId) : QString());
    setCell(m_grid, line, Mark, l.removed ? QString(kRemovedRowMark) : QString());
    setCell(m_grid, line, Stay, QString::number(l.stayId));
    paintRow(m_grid, line, l.removed);
}

// Unsaved edits are dropped. The selection goes first because it indexes the vector about to be
// replaced, and the vector is emptied before the read, so a failed read leaves an empty grid
// instead of old lines.
void WakeUpWindow::fill()
{
    clearEditor();
    m_lines.clear();
    guardedCall([this] { m_lines = WakeUpStore(gConnection()).inHouse(); });
    m_grid->setRowCount(int(m_lines.size()));
    for (int r = 0; r < int(m_lines.size()); ++r)
        showLine(r);
}

void WakeUpWindow::select(int line)
{
    if (line < 0 || line >= int(m_lines.size()) || m_lines[size_t(line)].room.isEmpty()) {
        m_selected = -1;
        return;
    }
    m_selected = line;
    const WakeUpLine& l = m_lines[size_t(line)];
    m_room->setText(kRoomCaption + QStringLiteral(" ") + l.room);
    m_guest->setText(kGuestCaption + QStringLiteral(" ") + l.guest);
    // A line without a time leaves the picker as it stands.
    if (l.time.isValid())
        m_time->setTime(l.time);
}

void WakeUpWindow::addOrChange()
{
    if (m_selected < 0) {
        ui().notice(QStringLiteral("Select Record To Modify"));
        return;
    }
    WakeUpLine& l = m_lines[size_t(m_selected)];
    const QTime t = m_time->time();
    // Seconds are cut off, 06:30:45 becoming 06:30:00, as calls are looked up by hour and minute.
    l.time = QTime(t.hour(), t.minute());
    // Setting a time also takes back a removal not yet saved.
    l.removed = false;
    showLine(m_selected);
    clearEditor();
}

void WakeUpWindow::newEntry()
{
    clearEditor();
}

// Only marks the line; the row stays in the grid and stays selected, so Add/Change can undo the
// mark at once.
void WakeUpWindow::removeLine()
{
    if (m_selected < 0)
        return;
    m_lines[size_t(m_selected)].removed = true;
    showLine(m_selected);
}

// The right is checked at each click, not just when the window opens. If the store throws, fill()
// is not reached and the edits remain in m_lines.
void WakeUpWindow::save()
{
    guardedCall([this] {
        if (!permitted(CurrentUser::mayAdd(kWindow, 0), kAddRefused))
            return;
        const WakeUpSaveResult result = WakeUpStore(gConnection()).save(m_lines);
        // Refused or saved, the list is read again: it shows where the guests are and the calls
        // as they stand now.
        fill();
        if (!result.refusal.isEmpty()) {
            ui().notice(result.refusal);
            return;
        }
        if (!result.moved.isEmpty())
            ui().notice(result.moved.join(u'\n'), windowTitle());
        StatusHint::saved(this, QStringLiteral("Wake-up calls"), QString());
    });
}

void WakeUpWindow::refreshData()
{
    guardedCall([this] {
        if (!permitted(CurrentUser::mayView(kWindow, 0), kViewRefused))
            return;
        fill();
    });
}
