/*
 * Runs the telephone directory window over DirectoryStore. A list choice goes through choose() to
 * FindRecord(), which fills the boxes; both saving buttons end in Addrecord(), which inserts or
 * updates according to m_shown. m_boxes runs parallel to the form's fields and m_listed to the
 * list rows, so neither may change without its counterpart. Rights checks and database work run
 * inside guardedCall(), whose result tells whether they went through.
 */
#include "directorywindow.h"

#include "serviceswidgets.h"

#include "common/apptitle.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "printing/reportservice.h"
#include "shell/rights.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Serves both as object name and as the name under which rights are asked, so changing it changes
// which rights apply.
const QString kWindow = QStringLiteral("frmGuestDirectory");

} // namespace

DirectoryWindow::DirectoryWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Telephone Directory"));
    auto* layout = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("T e l e p h o n e  I n d e x"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    layout->addWidget(heading, 0, 0, 1, 2);

    auto* boxes = new QGridLayout;
    // Pushing one box per field, in field order, is what lets FindRecord() and entered() use the
    // same index for both.
    for (const Field& f : directoryForm().fields) {
        QLineEdit* box = entryBox(this, f.control);
        box->setMaxLength(f.maxLength);
        // An empty QGridLayout already reports one row, so the first box lands in row 1, the next
        // in row 2 and so on.
        const int row = boxes->rowCount();
        boxes->addWidget(new QLabel(f.label, this), row, 0);
        boxes->addWidget(box, row, 1);
        m_boxes.push_back(box);
    }
    layout->addLayout(boxes, 1, 0);

    auto* listFrame = new QGroupBox(QStringLiteral("Address List"), this);
    auto* listLayout = new QGridLayout(listFrame);
    m_filter = entryBox(listFrame, QStringLiteral("txtFilter"));
    m_list = new QListWidget(listFrame);
    m_list->setObjectName(QStringLiteral("lstGuest"));
    listLayout->addWidget(m_filter, 0, 0);
    auto* findRow = new QHBoxLayout;
    addCommandButton(findRow, this, "cmdFind", "F&ind", &DirectoryWindow::FillFilterGuest);
    addCommandButton(findRow, this, "cmdRefresh", "Refres&h", &DirectoryWindow::refresh);
    listLayout->addLayout(findRow, 0, 1);
    listLayout->addWidget(m_list, 1, 0, 1, 2);
    layout->addWidget(listFrame, 1, 1);

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdNew", "&New", &DirectoryWindow::newEntry);
    m_edit = addCommandButton(buttons, this, "cmdEdit", "&Edit", &DirectoryWindow::edit);
    m_update = addCommandButton(buttons, this, "cmdUpdate", "&Update", &DirectoryWindow::update);
    QPushButton* remove =
        addCommandButton(buttons, this, "cmdDelete", "&Delete", &DirectoryWindow::deleteEntry);
    QPushButton* printButton = addCommandButton(buttons, this, "cmdPrint", "&Print", &DirectoryWindow::print);
    addCommandButton(buttons, this, "cmdExit", "E&xit", &QWidget::close);
    layout->addLayout(buttons, 2, 0, 1, 2);

    onListChoice(m_list, [this](int position) { choose(position); });
    EntryIdioms::enterAsTab(this);

    // The three rights are read as one step. If a read fails halfway, some buttons may already be
    // set, so the failure branch turns all three off.
    const bool rightsRead = guardedCall([&] {
        remove->setEnabled(CurrentUser::mayDelete(kWindow, 0));
        m_update->setEnabled(CurrentUser::mayAdd(kWindow, 0));
        printButton->setEnabled(CurrentUser::mayPrint(kWindow, kStoredRecordsId)); // the stored entries'
    });
    if (!rightsRead)
        for (QPushButton* b : {remove, m_update, printButton})
            b->setEnabled(false);
    // Edit needs a chosen entry; choose() enables it.
    m_edit->setEnabled(false);
    FillGuest();
}

// Replaces m_listed and the list rows together, so that row n is m_listed[n]. Signals are blocked
// because clearing and refilling would otherwise report row changes while the two disagree.
void DirectoryWindow::fillList(const std::vector<StoredRecord>& entries)
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_listed = entries;
    for (const StoredRecord& entry : m_listed)
        m_list->addItem(entry.values.value(QStringLiteral("G_FNAME")).toString());
}

void DirectoryWindow::FillGuest()
{
    guardedCall([this] { fillList(DirectoryStore(gConnection()).entries()); });
}

// A failed query leaves the list and boxes as they were, while a query that finds nothing empties
// both. A blank filter looks for a blank name; it does not list everything, which is what
// refresh() does.
void DirectoryWindow::FillFilterGuest()
{
    std::vector<StoredRecord> found;
    if (!guardedCall([&] { found = DirectoryStore(gConnection()).entries(asciiTrim(m_filter->text())); }))
        return;
    fillList(found);
    if (found.empty()) {
        ClearForm();
        return;
    }
    // At least one entry was found, so position 0 exists; its details are shown at once.
    choose(0);
}

// The selection must be set before FindRecord(), which takes the position from the list's current
// row. A position that selectQuietly() turns down changes nothing.
void DirectoryWindow::choose(int position)
{
    if (!selectQuietly(m_list, position))
        return;
    FindRecord();
    m_update->setEnabled(false);
    m_edit->setEnabled(true);
}

// Reads the entry again by its key instead of using the listed copy, so the boxes show what is
// stored now. The range check covers an empty list, where the current row is -1.
void DirectoryWindow::FindRecord()
{
    const int position = m_list->currentRow();
    if (position < 0 || position >= int(m_listed.size()))
        return;
    guardedCall([&] {
        const auto record = DirectoryStore(gConnection()).records().byKey(m_listed[size_t(position)].key);
        if (!record)
            return;
        const auto& fields = directoryForm().fields;
        for (size_t i = 0; i < fields.size(); ++i)
            m_boxes[i]->setText(fields[i].toText(record->values.value(fields[i].column)));
        // Set only after the boxes are filled, so that saving and deleting act on the entry whose
        // text was loaded.
        m_shown = record->key;
    });
}

// Collects every box under its column name, trimmed; an emptied box is passed on as empty text,
// not left out.
FieldValues DirectoryWindow::entered() const
{
    FieldValues values;
    const auto& fields = directoryForm().fields;
    for (size_t i = 0; i < fields.size(); ++i)
        values[fields[i].column] = asciiTrim(m_boxes[i]->text());
    return values;
}

// Saves the boxes: with m_shown at 0 it inserts, with m_shown at 12 it updates the entry of key
// 12. The name check comes first, before any database call. ClearForm() runs last inside the
// guarded call, so a save that fails by exception leaves the typed text in the boxes.
void DirectoryWindow::Addrecord()
{
    const Field& name = directoryForm().fields[0];
    if (asciiTrim(m_boxes[0]->text()).isEmpty()) {
        ui().notice(name.requiredNotice);
        m_boxes[0]->setFocus();
        return;
    }
    guardedCall([this] {
        // Asked here: the buttons that save are enabled for anybody.
        const bool updating = m_shown > 0;
        if (updating ? !permitted(CurrentUser::mayModify(kWindow, m_shown),
                                  QStringLiteral("User don't have permission of modifying records"))
                     : !permitted(CurrentUser::mayAdd(kWindow, 0), kAddRefused))
            return;
        RecordStore records = DirectoryStore(gConnection()).records();
        if (!updating)
            records.insert(entered());
        else if (!records.update(m_shown, entered()))
            records.insert(entered()); // deleted meanwhile: what was typed is kept as a new entry
        informationBox(updating ? QStringLiteral("Record has been Updated")
                                : QStringLiteral("Record has been added"));
        ClearForm();
    });
}

// Resetting m_shown matters as much as emptying the boxes: from here on a save inserts and a
// delete is refused.
void DirectoryWindow::ClearForm()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
    m_shown = 0;
}

// Update is enabled here whatever the rights; Addrecord() asks for them when saving.
void DirectoryWindow::newEntry()
{
    ClearForm();
    m_edit->setEnabled(false);
    m_update->setEnabled(true);
    m_boxes[0]->setFocus();
}

// Unlocks nothing: it saves the boxes at once, as an update while m_shown holds a key.
void DirectoryWindow::edit()
{
    Addrecord();
}

// The list is read again after the save so that a new entry appears at its sorted place.
void DirectoryWindow::update()
{
    Addrecord();
    FillGuest();
}

// Needs a shown entry, then the right, then the user's consent, in that order, so nobody is asked
// to confirm a deletion they may not make. If the removal throws, the boxes and m_shown stay as
// they are.
void DirectoryWindow::deleteEntry()
{
    if (m_shown <= 0) {
        ui().notice(QStringLiteral("No record is exist for deletion"));
        return;
    }
    guardedCall([this] {
        if (!permitted(CurrentUser::mayDelete(kWindow, m_shown), kDeleteRefused))
            return;
        if (!ui().question(QStringLiteral("Are you sure to delete this record"), programTitle()))
            return;
        DirectoryStore(gConnection()).records().removeByKey(m_shown);
        ClearForm();
        FillGuest();
        m_boxes[0]->setFocus();
    });
}

// Only the filter and the list are reset; the boxes keep the shown entry.
void DirectoryWindow::refresh()
{
    m_filter->clear();
    FillGuest();
}

// Prints m_listed, so after a find the report holds just the matches, yet with every field of the
// form and not only the name. The right is asked for the first listed entry on behalf of all, and
// a check that fails counts as a refusal through value_or(false).
void DirectoryWindow::print()
{
    if (m_listed.empty())
        return;
    if (!guardedCall([this] {
             return permitted(CurrentUser::mayPrint(kWindow, m_listed.front().key),
                              QStringLiteral("User don't have permission of printing records"));
         }).value_or(false))
        return;
    // The listed entries, as the list shows them.
    ReportTable table(QStringLiteral("directory"));
    const auto& fields = directoryForm().fields;
    for (const Field& f : fields)
        table.addColumn(f.column, f.label, 10);
    for (const StoredRecord& entry : m_listed) {
        const int row = table.addRow();
        for (const Field& f : fields)
            table.set(row, f.column, entry.values.value(f.column));
    }
    // The table is moved, not copied, so nothing may read it after this call.
    ReportService::preview(QStringLiteral("grid"), ReportData(std::move(table)),
                           ReportFormulas::company(QStringLiteral("Telephone Directory")));
}
