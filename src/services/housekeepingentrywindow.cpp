/*
 * Builds a list of job lines in memory and writes them to the schedule in one go for the selected
 * rooms and period. The grid only mirrors m_lines: each change goes to the vector first and
 * showLines redraws from it. m_editing links the editor to one line, with -1 meaning that the next
 * save appends. saveLine and removeLine touch nothing but memory, while saveData passes the lines
 * to HousekeepingStore::schedule and empties them once that succeeds.
 */
#include "housekeepingentrywindow.h"

#include "serviceswidgets.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTimeEdit>

namespace {

// Serves both as the object name and as the key under which the add and delete rights are looked
// up, so changing it changes which rights apply.
const QString kWindow = QStringLiteral("frm_sumel_Housekeeping");
const QString kTimeFormat = QStringLiteral("hh:mm:ss AP");
const QString kSelectJob = QStringLiteral(" Select the jobcode ");
const QString kDuplicate = QStringLiteral("Duplicate Item Code, do you want to enter.");
const QString kBadPeriod =
    QStringLiteral("selected period is not proper!  from date must greater than to date");

// Grid columns in display order; the header labels in the constructor must follow the same order,
// and ColumnCount must stay last because it sizes the grid.
enum Column
{
    Serial,
    Code,
    Description,
    Time,
    Mark,
    ColumnCount
};

} // namespace

HousekeepingEntryWindow::HousekeepingEntryWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Housekeeping Mass Entry"));
    const QDate today = Clock::now().date();

    auto* period = new QGroupBox(QStringLiteral("Maintanence date"), this);
    auto* periodLayout = new QGridLayout(period);
    m_from = datePicker(period, QStringLiteral("DTPFrom"), today);
    m_to = datePicker(period, QStringLiteral("DTPTo"), today);
    periodLayout->addWidget(new QLabel(QStringLiteral("From"), period), 0, 0);
    periodLayout->addWidget(m_from, 0, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("To"), period), 1, 0);
    periodLayout->addWidget(m_to, 1, 1);

    auto* roomFrame = new QGroupBox(QStringLiteral("Room No."), this);
    auto* roomLayout = new QVBoxLayout(roomFrame);
    m_rooms = new QListWidget(roomFrame);
    m_rooms->setObjectName(QStringLiteral("lstRoom"));
    m_rooms->setSelectionMode(QAbstractItemView::MultiSelection);
    roomLayout->addWidget(m_rooms);

    auto* jobFrame = new QGroupBox(this);
    auto* jobLayout = new QGridLayout(jobFrame);
    m_job = new QComboBox(jobFrame);
    m_job->setObjectName(QStringLiteral("cmbJob"));
    // Codes can be typed as well as picked. fillform also depends on this, since setEditText does
    // nothing on a combo box that isn't editable.
    m_job->setEditable(true);
    m_description = new QLabel(jobFrame);
    m_description->setObjectName(QStringLiteral("lblJobDesc"));
    m_time = timePicker(jobFrame, QStringLiteral("DTPTime"), kTimeFormat);
    m_grid = pickGrid(jobFrame, QStringLiteral("MSFlexGrid1"), ColumnCount);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("S No"), QStringLiteral("JobCode"),
                                       QStringLiteral("JobDesc"), QStringLiteral("Time"),
                                       QStringLiteral("code")});
    // Holds the removed mark that showLines writes, which is for the program and not for the user.
    m_grid->setColumnHidden(Mark, true);
    jobLayout->addWidget(new QLabel(QStringLiteral("Type Of Job"), jobFrame), 0, 0);
    jobLayout->addWidget(m_job, 0, 1);
    jobLayout->addWidget(m_description, 0, 2);
    jobLayout->addWidget(new QLabel(QStringLiteral("Time"), jobFrame), 1, 0);
    jobLayout->addWidget(m_time, 1, 1);
    auto* lineButtons = new QHBoxLayout;
    addCommandButton(lineButtons, this, "cmdSave", "&Save", &HousekeepingEntryWindow::saveLine);
    addCommandButton(lineButtons, this, "cmdNew", "New", &HousekeepingEntryWindow::newLine);
    addCommandButton(lineButtons, this, "cmdRemove", "Remove", &HousekeepingEntryWindow::removeLine);
    jobLayout->addLayout(lineButtons, 2, 0, 1, 3);
    jobLayout->addWidget(m_grid, 3, 0, 1, 3);

    m_replace = new QCheckBox(QStringLiteral("Update old entry with new entry"), this);
    m_replace->setObjectName(QStringLiteral("chkUpdate"));
    auto* buttons = new QHBoxLayout;
    m_saveData =
        addCommandButton(buttons, this, "cmdSaveData", "Save &Data", &HousekeepingEntryWindow::saveData);
    addCommandButton(buttons, this, "cmdClose", "&Close", &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(period, 0, 0);
    layout->addWidget(roomFrame, 1, 0);
    layout->addWidget(jobFrame, 0, 1, 2, 1);
    layout->addWidget(m_replace, 2, 0, 1, 2);
    layout->addLayout(buttons, 3, 0, 1, 2);

    // The clicked row serves directly as an index into m_lines, because showLines puts line r in
    // row r. Rows without a serial number hold no line and are ignored.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (!cellText(m_grid, row, Serial).isEmpty())
            fillform(row);
    });

    // If the rights lookup itself fails, the button ends up disabled rather than keeping its
    // enabled default.
    if (!guardedCall([this] { m_saveData->setEnabled(CurrentUser::mayAdd(kWindow, 0)); }))
        m_saveData->setEnabled(false);
    guardedCall([this] {
        for (const RoomChoice& room : HousekeepingStore(gConnection()).rooms()) {
            auto* item = new QListWidgetItem(room.number, m_rooms);
            // The room's key travels with the list item, so saveData can schedule by id while the
            // list shows the number.
            item->setData(Qt::UserRole, room.id);
        }
    });
    Filljob();
    ClearFields();
}

void HousekeepingEntryWindow::Filljob()
{
    m_job->clear();
    guardedCall([this] { m_job->addItems(HousekeepingStore(gConnection()).jobCodes()); });
    // Adding items to an empty combo box selects the first one; resetting the index keeps a job
    // from being preselected.
    m_job->setCurrentIndex(-1);
}

// Returns the editor to append mode. The time is left as it was, so the next line starts from the
// last time used.
void HousekeepingEntryWindow::ClearFields()
{
    m_job->setCurrentIndex(-1);
    m_job->setEditText(QString());
    m_description->clear();
    m_editing = -1;
}

// Removed lines can be loaded too, and saving one brings it back. An index outside m_lines leaves
// the editor unchanged.
void HousekeepingEntryWindow::fillform(int line)
{
    if (line < 0 || line >= int(m_lines.size()))
        return;
    m_editing = line;
    const JobLine& l = m_lines[size_t(line)];
    m_job->setEditText(l.code);
    m_description->setText(l.description);
    m_time->setTime(l.time);
}

// Redraws the whole grid from m_lines. Removed lines keep their row and number: with the second of
// three lines removed, the serials still read 1, 2, 3. Skipping them here would break the match
// between grid row and vector index that a click relies on.
void HousekeepingEntryWindow::showLines()
{
    m_grid->setRowCount(int(m_lines.size()));
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const JobLine& l = m_lines[size_t(r)];
        setCell(m_grid, r, Serial, QString::number(r + 1));
        setCell(m_grid, r, Code, l.code);
        setCell(m_grid, r, Description, l.description);
        setCell(m_grid, r, Time, QLocale::c().toString(l.time, kTimeFormat));
        setCell(m_grid, r, Mark, l.removed ? QString(kRemovedRowMark) : QString());
        paintRow(m_grid, r, l.removed, false);
    }
}

void HousekeepingEntryWindow::saveLine()
{
    const QString code = m_job->currentText();
    if (code.isEmpty()) {
        ui().notice(kSelectJob, QString());
        ClearFields();
        return;
    }
    const QTime time = m_time->time();
    // Asks once for each matching line, so two matches mean two questions, and a single refusal
    // abandons the save with the editor untouched. The line being edited is left out, otherwise it
    // would count as its own duplicate.
    for (int duplicate : duplicateLines(m_lines, code, time, m_editing)) {
        Q_UNUSED(duplicate);
        if (!ui().question(kDuplicate, QStringLiteral("Duplicate Entry")))
            return;
    }
    std::optional<QString> description;
    // The lookup comes before any change to m_lines, so a failed one leaves both the lines and the
    // editor as they were.
    if (!guardedCall([&] { description = HousekeepingStore(gConnection()).descriptionOf(code); }))
        return;
    if (m_editing < 0) {
        // A code that isn't in the table is still accepted, with an empty description; schedule
        // later passes over such a line.
        m_lines.push_back({code, description.value_or(QString()), time, false});
    } else {
        JobLine& l = m_lines[size_t(m_editing)];
        l.code = code;
        if (description)
            l.description = *description;
        l.time = time;
        // Saving a removed line restores it.
        l.removed = false;
    }
    showLines();
    ClearFields();
}

void HousekeepingEntryWindow::newLine()
{
    ClearFields();
}

// Only flags the line, since erasing it would shift the indexes of the lines after it. m_editing
// stays on the line, so pressing Save straight afterwards undoes the removal.
void HousekeepingEntryWindow::removeLine()
{
    if (m_editing < 0)
        return;
    m_lines[size_t(m_editing)].removed = true;
    showLines();
}

void HousekeepingEntryWindow::saveData()
{
    guardedCall([this] {
        // Replacing deletes the rooms' earlier jobs.
        if (!permitted(CurrentUser::mayAdd(kWindow, 0), kAddRefused) ||
            (m_replace->isChecked() && !permitted(CurrentUser::mayDelete(kWindow, 0), kDeleteRefused)))
            return;
        const QDate from = m_from->date();
        const QDate to = m_to->date();
        // Equal dates pass and mean a single day; only an end before the start is refused.
        if (from.daysTo(to) < 0) {
            ui().notice(kBadPeriod, QString());
            return; // the lines stay for a corrected period
        }
        std::vector<RoomChoice> rooms;
        for (int r = 0; r < m_rooms->count(); ++r)
            if (m_rooms->item(r)->isSelected())
                rooms.push_back(
                    {m_rooms->item(r)->data(Qt::UserRole).toLongLong(), m_rooms->item(r)->text()});
        // A returned text is the refusal for a room that is gone. The lines are kept, so the user
        // can change the selection and save again.
        if (const auto gone =
                HousekeepingStore(gConnection()).schedule(rooms, from, to, m_lines, m_replace->isChecked())) {
            ui().notice(*gone);
            return;
        }
        // Reached only after a successful save. The code list is read afresh, and the lines are
        // dropped before the redraw so that the grid empties; ClearFields then resets m_editing,
        // which would otherwise point into an empty vector.
        Filljob();
        m_lines.clear();
        showLines();
        ClearFields();
    });
}
