/*
 * Builds and runs a stay window's side pages: to-do lines, free limits per outlet and the outlets
 * billed separately. Each grid works with an entry form and a hidden label holding the line being
 * edited. Clicking a line fills the form and the label; Add/Change then rewrites that line, or
 * appends one when the label names none. Remove marks a line and keeps it in place. The window
 * fills the outlet lists before showStay, which ticks outlets by their ids, and later reads the
 * content back through storedToDoCells and separateBillOutlets.
 */
#include "staysidegrids.h"

#include "common/formwidgets.h"
#include "common/markedlinegrid.h"
#include "common/money.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// What both pickers display, and the second form readStamp accepts.
const QString kPickerFormat = QStringLiteral("dd/MMM/yyyy hh:mm:ss AP");

// An editable list that does not take typed text in as a new entry. For the outlet list this
// matters: its positions must keep matching m_outletIds.
QComboBox* typedList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

// The owner is the connection's context object, so the link ends with it. Action is deduced from
// the member function passed in.
template <typename Action>
void button(QHBoxLayout* row, QWidget* parent, const char* name, const char* caption, StaySideGrids* owner,
            Action action)
{
    QPushButton* b = commandButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    QObject::connect(b, &QPushButton::clicked, owner, action);
    row->addWidget(b);
}

// The line a hidden label names; 0 for none.
int lineOf(const QLabel* label)
{
    return int(leadingNumber(label->text()));
}

// Tries a full stamp in either format, then a time alone, which takes its date from the fallback:
// "02:30:00 PM" over a fallback of the 5th at 09:00 gives the 5th at 14:30. Unreadable or empty
// text returns the fallback unchanged. The C locale keeps month names and AM/PM in English on any
// machine.
QDateTime readStamp(const QString& text, const QDateTime& fallback)
{
    for (const QString& format : {kToDoStamp, kPickerFormat}) {
        const QDateTime stamp = QLocale::c().toDateTime(asciiTrim(text), format);
        if (stamp.isValid())
            return stamp;
    }
    const QTime time = QLocale::c().toTime(asciiTrim(text), QStringLiteral("hh:mm:ss AP"));
    return time.isValid() ? QDateTime(fallback.date(), time) : fallback;
}

} // namespace

// The static layout lives until the program ends, so the returned reference stays valid. Cell c
// belongs to grid column c + 1, because column 0 is the ID: twelve cells, with the ID before them
// and an untitled column after them, make the fourteen headings and widths. The last cell has no
// box, so the form neither fills nor reads it. The time cell lists two formats, so its text may be
// a time alone or a full stamp, and readStamp copes with both.
const ToDoGridLayout& stayToDoLayout()
{
    static const ToDoGridLayout layout{
        .caption = QStringLiteral("TO Do Events"),
        .format = QStringLiteral("^ID|^Type|^Priority|^Subject|^App Date|^Name|^App "
                                 "Time|^Details|^Guest Events|^Adults|^Child|^Infant|^serialrecord|"),
        .widths = {700, 700, 900, 2500, 1200, 2500, 1800, 2500, 1000, 1000, 1000, 1000, 700, 0},
        .cells = {toDoCell("TYPE", "cmbType"), toDoCell("priority", "cmbPriority"),
                  toDoCell("subject", "txtSubject"),
                  toDoCell("dueAPPTdate", "DTPApptDate", kToDoStamp, kToDoStamp), toDoCell("name", "txtName"),
                  toDoCell("dueAPPTtime", "DTPApptTime", QStringLiteral("hh:mm:ss AP"), kToDoStamp),
                  toDoCell("desc", "txtdetails"), toDoCell("todoGevnt", "chkGuestEvents"),
                  toDoCell("INFO_adults", "txtAdults1"), toDoCell("INFO_childs", "txtChild"),
                  toDoCell("INFO_infants", "txtInfant"), toDoCell("SERIAL_RECORDS", "")},
    };
    return layout;
}

// The window becomes the parent and so owns this object. The outlet lists are still empty after
// construction; FillOutlet and FillChannelId supply them.
StaySideGrids::StaySideGrids(QWidget* window, bool freeLimitChangeRestores, bool freeLimitRightAligned,
                             const ToDoGridLayout& toDoLayout)
    : QObject(window), m_toDoLayout(toDoLayout), m_changeRestores(freeLimitChangeRestores)
{
    buildToDo(window);
    buildFreeLimit(window, freeLimitRightAligned);
}

void StaySideGrids::buildToDo(QWidget* window)
{
    m_toDoPage = new QGroupBox(m_toDoLayout.caption, window);
    auto* grid = new QGridLayout(m_toDoPage);
    ToDoEntry& e = m_entry;
    e.type = typedList(m_toDoPage, "cmbType");
    e.priority = typedList(m_toDoPage, "cmbPriority");
    e.subject = entryBox(m_toDoPage, QStringLiteral("txtSubject"));
    e.date = dateTimePicker(m_toDoPage, "DTPApptDate", kPickerFormat);
    e.name = entryBox(m_toDoPage, QStringLiteral("txtName"));
    e.time = dateTimePicker(m_toDoPage, "DTPApptTime", kPickerFormat);
    e.details = entryBox(m_toDoPage, QStringLiteral("txtdetails"));
    e.guestEvent = new QCheckBox(QStringLiteral("This TODO is a guest event item (reservation)"), m_toDoPage);
    e.guestEvent->setObjectName(QStringLiteral("chkGuestEvents"));
    e.adults = entryBox(m_toDoPage, QStringLiteral("txtAdults1"));
    e.child = entryBox(m_toDoPage, QStringLiteral("txtChild"));
    e.infant = entryBox(m_toDoPage, QStringLiteral("txtInfant"));
    // Holds the number of the line in the form; empty means that the next Add/Change appends.
    m_line = hiddenLabel(m_toDoPage, "lblid");
    const std::pair<const char*, QWidget*> entries[] = {
        {"Type", e.type},   {"Priority", e.priority},  {"Subject", e.subject}, {"Due/Appt Date", e.date},
        {"Name", e.name},   {"Due/Appt Time", e.time}, {"Details", e.details}, {"Adults", e.adults},
        {"Child", e.child}, {"Infant", e.infant}};
    int row = 0;
    // Places two label and box pairs per row. "Name" is entry 4, so it goes to row 2, columns 0
    // and 1; "Due/Appt Time" is entry 5 and goes to row 2, columns 2 and 3.
    for (const auto& [label, control] : entries) {
        QString caption = QString::fromLatin1(label);
        // A member's layout may give a box its own caption, matched by the box's object name.
        for (const auto& [box, own] : m_toDoLayout.labels)
            if (box == control->objectName())
                caption = own;
        auto* shown = new QLabel(caption, m_toDoPage);
        shown->setBuddy(control);
        grid->addWidget(shown, row / 2, (row % 2) * 2);
        grid->addWidget(control, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    // The first row below the entries, rounded up so that an odd count still clears its
    // half-filled row: ten entries give row 5.
    const int next = (row + 1) / 2;
    grid->addWidget(e.guestEvent, next, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    button(buttons, m_toDoPage, "Command10", "&Add/Change", this, &StaySideGrids::addChangeToDo);
    button(buttons, m_toDoPage, "Command12", "&New", this, &StaySideGrids::newToDo);
    button(buttons, m_toDoPage, "cmd_del6", "Re&move", this, &StaySideGrids::removeToDo);
    grid->addLayout(buttons, next + 1, 0, 1, 4);
    m_toDo = new MarkedLineGrid(QStringLiteral("MSflx_toDOevents"), m_toDoLayout.format, m_toDoLayout.widths,
                                m_toDoLayout.markColumn(), m_toDoPage);
    grid->addWidget(m_toDo, next + 2, 0, 1, 4);
    connect(m_toDo, &MarkedLineGrid::lineClicked, this, &StaySideGrids::FillFormToDoEvents);
}

void StaySideGrids::buildFreeLimit(QWidget* window, bool rightAligned)
{
    m_freeLimitPage = new QWidget(window);
    auto* layout = new QVBoxLayout(m_freeLimitPage);
    auto* limits = new QGroupBox(m_freeLimitPage);
    auto* grid = new QGridLayout(limits);
    m_outlet = typedList(limits, "cmbOutlet");
    m_freeAmount = entryBox(limits, QStringLiteral("txtFreeLimit"));
    m_freeLine = hiddenLabel(limits, "lblid1");
    grid->addWidget(new QLabel(QStringLiteral("Channel Name"), limits), 0, 0);
    grid->addWidget(m_outlet, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Free Limit"), limits), 1, 0);
    grid->addWidget(m_freeAmount, 1, 1);
    auto* buttons = new QHBoxLayout;
    button(buttons, limits, "cmdAddChange", "&Add/Change", this, &StaySideGrids::addChangeFreeLimit);
    button(buttons, limits, "cmdNew", "&New", this, &StaySideGrids::newFreeLimit);
    button(buttons, limits, "cmdRemove", "Re&move", this, &StaySideGrids::removeFreeLimit);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Column 1 holds the outlet's name, 2 the amount and 3 the outlet's id. Columns 3 and 4 have
    // zero width; 4 is passed as the mark column, as the to-do grid does with its own.
    m_freeLimit = new MarkedLineGrid(QStringLiteral("MSflx_Outlet"),
                                     rightAligned ? QStringLiteral("^ID|^OutLet Name|>Free Limit|^|")
                                                  : QStringLiteral("^ID|^OutLet Name|^Free Limit|^|"),
                                     {800, 2800, 1800, 0, 0}, 4, limits);
    grid->addWidget(m_freeLimit, 3, 0, 1, 2);
    connect(m_freeLimit, &MarkedLineGrid::lineClicked, this, &StaySideGrids::FillFormToDoEvents1);
    layout->addWidget(limits);

    auto* separate = new QGroupBox(QStringLiteral("Seprate Bill For the Channel"), m_freeLimitPage);
    auto* separateLayout = new QVBoxLayout(separate);
    m_separate = new QListWidget(separate);
    m_separate->setObjectName(QStringLiteral("cmb_for"));
    separateLayout->addWidget(m_separate);
    layout->addWidget(separate);
}

void StaySideGrids::FormatToDoGrid()
{
    m_toDo->clearLines();
}

void StaySideGrids::FormatFreeLimitGrid()
{
    m_freeLimit->clearLines();
}

// Emptying the label matters as much as emptying the boxes: otherwise the next Add/Change would
// overwrite the line edited last.
void StaySideGrids::ClearFields()
{
    m_entry.clear();
    m_line->clear();
}

void StaySideGrids::ClearCheckBoxes()
{
    for (int i = 0; i < m_separate->count(); ++i)
        m_separate->item(i)->setCheckState(Qt::Unchecked);
}

// Ids and entries are added in the same order, because outletIdOf turns a position in the list
// into an id.
void StaySideGrids::FillOutlet(const std::vector<ListChoice>& outlets)
{
    m_outletIds.clear();
    for (const ListChoice& outlet : outlets) {
        m_outletIds << QString::number(outlet.key.toLongLong());
        m_outlet->addItem(outlet.text);
    }
    // An editable list shows its first entry once that is added; this leaves the box blank, so no
    // outlet is chosen by default.
    m_outlet->setEditText(QString());
}

// Both lists are cleared together, since a row of m_separate finds its id at the same position in
// m_separateIds.
void StaySideGrids::FillChannelId(const std::vector<ListChoice>& outlets)
{
    m_separate->clear();
    m_separateIds.clear();
    appendChannels(outlets);
}

// Adds to what is already listed, so the same name may appear more than once; separateBillOutlets
// settles which id such a name stands for.
void StaySideGrids::appendChannels(const std::vector<ListChoice>& outlets)
{
    for (const ListChoice& outlet : outlets) {
        m_separateIds << QString::number(outlet.key.toLongLong());
        // Built with the list as its parent, the item joins the list at once and belongs to it.
        auto* item = new QListWidgetItem(outlet.text, m_separate);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a tick box only once it has a check state, so the unticked state must be
        // set explicitly.
        item->setCheckState(Qt::Unchecked);
    }
}

// Both pickers hold a full date and time, so each gets the whole value. The time picker's date
// serves later as the date for a cell holding a time alone.
void StaySideGrids::setAppointment(const QDateTime& at)
{
    m_entry.date->setDateTime(at);
    m_entry.time->setDateTime(at);
}

// A cell without a box gives null. The casts in the callers then give null too, so such a cell is
// passed over.
QWidget* StaySideGrids::toDoBox(const QString& name) const
{
    return name.isEmpty() ? nullptr : m_toDoPage->findChild<QWidget*>(name);
}

// Copies the form into a line. Cells without a box keep their text, so a loaded serial survives a
// change. Only the pickers depend on whether the line is added or changed, through the format they
// are written in.
void StaySideGrids::writeToDoLine(int line, bool added)
{
    for (int c = 0; c < int(m_toDoLayout.cells.size()); ++c) {
        const ToDoCell& cell = m_toDoLayout.cells[c];
        QWidget* box = toDoBox(cell.box);
        QString text;
        if (auto* list = qobject_cast<QComboBox*>(box))
            text = list->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(box))
            text = edit->text();
        else if (auto* tick = qobject_cast<QCheckBox*>(box))
            text = tick->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
        else if (auto* picker = qobject_cast<QDateTimeEdit*>(box))
            text = formatC(picker->dateTime(), added ? cell.addedFormat : cell.changedFormat);
        else
            continue;
        m_toDo->setCell(line, c + 1, text);
    }
}

// Only the type is required. A line named by the label is rewritten and restored, so changing a
// removed to-do line brings it back; without such a line a new one is appended. The form is
// cleared in both cases but kept as typed when the type is blank.
void StaySideGrids::addChangeToDo()
{
    if (asciiTrim(m_entry.type->currentText()).isEmpty()) {
        ui().notice(QStringLiteral("Type should not be blank"));
    } else if (!m_toDo->hasLine(lineOf(m_line))) {
        writeToDoLine(m_toDo->appendLine(), true);
        ClearFields();
    } else {
        const int line = lineOf(m_line);
        writeToDoLine(line, false);
        m_toDo->restore(line);
        ClearFields();
    }
    m_entry.type->setFocus();
}

void StaySideGrids::newToDo()
{
    ClearFields();
    m_entry.type->setFocus();
}

// The line is marked rather than deleted, so the lines after it keep their numbers. The label
// still names it, and Add/Change can therefore bring it back.
void StaySideGrids::removeToDo()
{
    m_toDo->markRemoved(lineOf(m_line));
}

// Loads a line for editing. A line whose ID cell is empty clears the label, so Add/Change would
// append rather than rewrite it.
void StaySideGrids::FillFormToDoEvents(int line)
{
    if (!m_toDo->hasLine(line))
        return;
    m_line->setText(m_toDo->cell(line, 0).isEmpty() ? QString() : QString::number(line));
    for (int c = 0; c < int(m_toDoLayout.cells.size()); ++c) {
        QWidget* box = toDoBox(m_toDoLayout.cells[c].box);
        const QString text = m_toDo->cell(line, c + 1);
        if (auto* list = qobject_cast<QComboBox*>(box))
            list->setEditText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->setText(text);
        else if (auto* tick = qobject_cast<QCheckBox*>(box))
            tick->setChecked(text == QStringLiteral("True"));
        else if (auto* picker = qobject_cast<QDateTimeEdit*>(box))
            picker->setDateTime(readStamp(text, picker->dateTime()));
    }
}

// Compares trimmed names without regard to case, and the first match wins. Empty when no entry has
// the name, which addChangeFreeLimit treats as an unknown outlet.
QString StaySideGrids::outletIdOf(const QString& outlet) const
{
    for (int i = 0; i < m_outlet->count(); ++i)
        if (asciiTrim(m_outlet->itemText(i)).compare(asciiTrim(outlet), Qt::CaseInsensitive) == 0)
            return m_outletIds.value(i);
    return QString();
}

// Each check runs before a cell is written, so a refused entry leaves the grid untouched and the
// form as typed, with the focus on the box at fault.
void StaySideGrids::addChangeFreeLimit()
{
    // An amount that cannot be read is refused like one of zero or below.
    const auto amount = Money::parse(asciiTrim(m_freeAmount->text()));
    if (!amount || *amount <= Money()) {
        ui().notice(QStringLiteral("Free limit should not be blank or zero"));
        m_freeAmount->setFocus();
        return;
    }
    const QString outlet = m_outlet->currentText();
    // An outlet that no entry names would be stored as outlet 0, its limit never applied.
    if (asciiTrim(outlet).isEmpty() || outletIdOf(outlet).isEmpty()) {
        ui().notice(QStringLiteral("Outlet name should not be blank"));
        m_outlet->setFocus();
        return;
    }
    const int changing = lineOf(m_freeLine);
    // Removed lines count: an outlet keeps one line, live or not.
    for (int line = 1; line <= m_freeLimit->lineCount(); ++line) {
        if (line != changing &&
            asciiTrim(m_freeLimit->cell(line, 1)).compare(asciiTrim(outlet), Qt::CaseInsensitive) == 0) {
            ui().notice(QStringLiteral("Outlet code already existing"), QStringLiteral("Duplicate Entry"));
            m_outlet->setFocus();
            return;
        }
    }
    const QString id = outletIdOf(outlet);
    if (!m_freeLimit->hasLine(changing)) {
        const int line = m_freeLimit->appendLine();
        m_freeLimit->setCell(line, 1, outlet);
        m_freeLimit->setCell(line, 2, m_freeAmount->text());
        m_freeLimit->setCell(line, 3, id);
        m_freeLine->clear();
    } else {
        m_freeLimit->setCell(changing, 1, outlet);
        m_freeLimit->setCell(changing, 2, m_freeAmount->text());
        m_freeLimit->setCell(changing, 3, id);
        // The member decides whether changing a removed line revives it. If not, the line takes
        // the new values but stays removed, and only a live line is repainted.
        if (m_changeRestores)
            m_freeLimit->restore(changing);
        else if (!m_freeLimit->isRemoved(changing))
            m_freeLimit->paintNormal(changing);
    }
    m_freeAmount->clear();
    m_outlet->setFocus();
}

// With the label empty the next Add/Change appends. After a change the label still names the
// changed line, so this is what ends the editing of it. The outlet's text stays.
void StaySideGrids::newFreeLimit()
{
    m_freeLine->clear();
    m_freeAmount->clear();
}

void StaySideGrids::removeFreeLimit()
{
    m_freeLimit->markRemoved(lineOf(m_freeLine));
}

// Puts the line's number in the label, so that Add/Change and Remove act on it.
void StaySideGrids::FillFormToDoEvents1(int line)
{
    if (!m_freeLimit->hasLine(line))
        return;
    m_freeLine->setText(m_freeLimit->cell(line, 0).isEmpty() ? QString() : QString::number(line));
    m_outlet->setEditText(m_freeLimit->cell(line, 1));
    m_freeAmount->setText(m_freeLimit->cell(line, 2));
}

// Appends the stay's lines to whatever the grids hold and only sets ticks, so starting afresh
// needs FormatToDoGrid, FormatFreeLimitGrid and ClearCheckBoxes first. The optional order replaces
// the window's layout in deciding which stored column goes to which cell.
void StaySideGrids::showStay(const StayRecord& stay, const ToDoGridLayout* order)
{
    const QStringList& columns = stayToDoColumns();
    const ToDoGridLayout& filled = order ? *order : m_toDoLayout;
    for (const QStringList& cells : stay.toDo) {
        const int line = m_toDo->appendLine();
        // A layout column that is not among the stored ones has index -1, for which value() gives
        // an empty text.
        for (int c = 0; c < int(filled.cells.size()); ++c)
            m_toDo->setCell(line, c + 1, cells.value(int(columns.indexOf(filled.cells[c].column))));
    }
    for (const FreeLimitLine& limit : stay.freeLimits) {
        const int line = m_freeLimit->appendLine();
        m_freeLimit->setCell(line, 1, limit.outletCode);
        m_freeLimit->setCell(line, 2, limit.amount.toString00());
        m_freeLimit->setCell(line, 3, QString::number(limit.channelId));
    }
    for (const qint64 id : stay.separateBill) {
        // An outlet that is not in the list has no row to tick and is passed over.
        const int index = int(m_separateIds.indexOf(QString::number(id)));
        if (index >= 0) {
            m_separate->setCurrentRow(index);
            m_separate->item(index)->setCheckState(Qt::Checked);
        }
    }
}

// Turns a line from the layout's cell order into the stored column order, so members with
// different layouts give the same shape. Columns that the layout lacks, or shows without a box,
// stay empty.
QStringList StaySideGrids::storedToDoCells(int line) const
{
    const QStringList& columns = stayToDoColumns();
    QStringList stored(columns.size() - 1); // the serial is the line's number
    for (int c = 0; c < int(m_toDoLayout.cells.size()); ++c) {
        const qsizetype at = columns.indexOf(m_toDoLayout.cells[c].column);
        // The upper bound leaves out the last stored column, the serial, for which the result has
        // no place.
        if (!m_toDoLayout.cells[c].box.isEmpty() && at >= 0 && at < stored.size())
            stored[at] = m_toDo->cell(line, c + 1);
    }
    return stored;
}

// Returns the ticked outlets in list order, with their names trimmed.
std::vector<std::pair<qint64, QString>> StaySideGrids::separateBillOutlets() const
{
    std::vector<std::pair<qint64, QString>> ids;
    for (int i = 0; i < m_separate->count(); ++i) {
        if (m_separate->item(i)->checkState() != Qt::Checked)
            continue;
        const QString name = asciiTrim(m_separate->item(i)->text());
        // A ticked entry takes the id of the first entry with its name: with "Bar" as id 4 on row
        // 0 and id 9 on row 3, ticking row 3 gives 4, and ticking both gives 4 twice. The search
        // goes no further than the entry itself, which matches its own name, so an id is always
        // found.
        for (int first = 0; first <= i; ++first) {
            if (asciiTrim(m_separate->item(first)->text()).compare(name, Qt::CaseInsensitive) == 0) {
                ids.emplace_back(qint64(leadingNumber(m_separateIds.value(first))), name);
                break;
            }
        }
    }
    return ids;
}
