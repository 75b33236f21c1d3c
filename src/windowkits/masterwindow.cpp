/*
 * Runs a data-entry dialog described by a RecordForm: it builds the controls from the field list,
 * then loads, checks, saves and deletes records through RecordStore. Control and field share an
 * index in m_controls, and a field without a control lives on in m_kept. The key in m_heldKey
 * decides what a save does: above zero it updates that record, otherwise it inserts. Loading sets
 * the key, clearing resets it, and both recompute which columns are locked because the record is
 * in use. Derived windows join in through validate, validateLast, beforeSave, afterLoad and
 * afterClear.
 */
#include "masterwindow.h"

#include "common/optionaldatebox.h"
#include "shell/rights.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/inuselinks.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>
#include <tuple>

namespace {

const QString kSelectToDelete = QStringLiteral("Please select a record to delete");
const QString kNotExisting = QStringLiteral("Record is not existing");
const QString kDoesNotExist = QStringLiteral("Record does not exist.");
const QString kDeleteQuestion = QStringLiteral("Would you like to delete this record");
const QString kDeleteRefused = QStringLiteral("User don't have permission of deleting records");
const QString kViewRefused = QStringLiteral("You are not Authorised to view this link");
const QString kRowGone = QStringLiteral(
    "Record is not existing. It was deleted on another workstation; save again to add it as a new record.");

// entry() casts the control to QLineEdit when this returns true, and kinds not listed count as
// text boxes. A new kind with another sort of control must be added to the false cases.
bool isTextBox(Field::Kind kind)
{
    switch (kind) {
    case Field::Kind::Date:
    case Field::Kind::DateTime:
    case Field::Kind::Flag:
    case Field::Kind::CodeList:
    case Field::Kind::TextList:
    case Field::Kind::Choice:
        return false;
    default:
        return true;
    }
}

// A Choice stores the position of its text as data, behind a blank first entry without data. The
// choices "Cash" and "Card" become entries 1 and 2 with data 0 and 1, so a stored 0 is "Cash" and
// no value is the blank.
void fillList(const Field& f, QComboBox* list)
{
    list->clear();
    if (f.kind == Field::Kind::Choice) {
        list->addItem(QString());
        for (qsizetype i = 0; i < f.choices.size(); ++i)
            list->addItem(f.choices[i], qint64(i));
        return;
    }
    guardedCall([&] {
        if (f.list.blankChoice)
            list->addItem(QString());
        for (const ListChoice& choice : RecordStore::choices(gConnection(), f.list))
            list->addItem(choice.text, choice.key);
    });
}

// The entry of a list of text codes holding the code: trimmed, letter case ignored; -1 when none.
int findCode(const QComboBox* list, const QString& code)
{
    const QString wanted = asciiTrim(code);
    for (int i = 0; i < list->count(); ++i) {
        const QVariant data = list->itemData(i);
        if (data.isValid() && asciiTrim(data.toString()).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A list of a share already filled takes that list's entries instead of reading them again.
QWidget* makeControl(const Field& f, QWidget* parent, std::map<QString, QComboBox*>& shares)
{
    if (f.kind == Field::Kind::CodeList && !f.list.shared.isEmpty()) {
        // The reference into shares is empty for the first list of a share, which is filled and
        // recorded in one step below. Later lists use its model, so they show the same entries but
        // keep their own current entry, and clearing one empties them all; refillList allows for
        // that.
        auto& first = shares[f.list.shared];
        auto* list = new QComboBox(parent);
        list->setObjectName(f.control);
        if (first)
            list->setModel(first->model());
        else
            fillList(f, first = list);
        return list;
    }
    switch (f.kind) {
    case Field::Kind::Date:
        return new OptionalDateBox(f.control, QStringLiteral("dd/MMM/yyyy"), parent);
    case Field::Kind::DateTime: {
        auto* box = new QDateTimeEdit(parent);
        box->setObjectName(f.control);
        box->setLocale(QLocale::c());
        box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy hh:mm:ss"));
        return box;
    }
    case Field::Kind::Flag: {
        auto* box = new QCheckBox(f.label, parent);
        box->setObjectName(f.control);
        return box;
    }
    case Field::Kind::CodeList:
    case Field::Kind::Choice: {
        auto* list = new QComboBox(parent);
        list->setObjectName(f.control);
        fillList(f, list);
        return list;
    }
    case Field::Kind::TextList: {
        auto* list = new QComboBox(parent);
        list->setObjectName(f.control);
        list->addItems(f.choices);
        list->setCurrentIndex(-1);
        return list;
    }
    case Field::Kind::Key:
        return keyBox(parent, f.control, QStringLiteral("#E0E0E0"));
    default:
        break;
    }
    QLineEdit* box = entryBox(parent, f.control, f.secret);
    if (f.maxLength > 0)
        box->setMaxLength(f.maxLength);
    auto filter = f.keyFilter;
    const bool amount = f.kind == Field::Kind::Amount || f.kind == Field::Kind::Money;
    // Only a missing or plain numeric filter is replaced. A stricter one set on the field, such as
    // NonNegative, stays.
    if (amount && (!filter || *filter == EntryIdioms::KeyFilter::Numeric))
        filter = EntryIdioms::KeyFilter::Amount; // keeps the typist inside the money range
    if (filter)
        EntryIdioms::attachKeyFilter(box, *filter);
    // Every figure of a master (a rate, a price, a salary, a quantity) is within the money range and
    // none has a meaning below zero.
    const bool figure = amount || f.kind == Field::Kind::Number;
    if (amount)
        EntryIdioms::holdsMoney(box);
    else if (figure && filter != EntryIdioms::KeyFilter::Phone &&
             filter != EntryIdioms::KeyFilter::NumberList)
        EntryIdioms::holdsAmount(box);
    if (!f.mask.isEmpty())
        box->setInputMask(f.mask);
    if (f.letterCase == Field::Case::Upper) {
        // The text turns to capitals when the box is left, not while typing, so the cursor does
        // not jump. Returning false lets the box handle the focus change itself.
        onWidgetEvent(box, QEvent::FocusOut, [box](QEvent*) {
            box->setText(box->text().toUpper());
            return false;
        });
    }
    if (!f.emptyFocusHint.isEmpty()) {
        onWidgetEvent(box, QEvent::FocusIn, [box, hint = f.emptyFocusHint](QEvent*) {
            StatusHint::setFrom(box, box->text().isEmpty() ? hint : QString());
            return false;
        });
    }
    return box;
}

// The up/down pair beside a box: it steps its own value and writes it into the box on every change,
// without reading the box. Outside the Tab order, as the arrows of a box are.
QWidget* stepper(const Field& f, QLineEdit* box, QWidget* parent)
{
    auto* steps = new QSpinBox(parent);
    steps->setObjectName(f.control + QStringLiteral("UpDown"));
    steps->setRange(f.steps->first, f.steps->second);
    steps->setFocusPolicy(Qt::NoFocus);
    // As wide as it is high, the spin box has room for its arrows but not for its number, which
    // the text box beside it shows.
    steps->setFixedWidth(steps->sizeHint().height());
    steps->setVisible(!f.hidden);
    QObject::connect(steps, &QSpinBox::valueChanged, box,
                     [box](int value) { box->setText(QString::number(value)); });
    return steps;
}

// The cast follows the kind, so it must match what makeControl built for it. An inverted flag
// gives the opposite of its tick: ticked reads as false. A list at its blank entry, or with
// nothing chosen, gives an invalid value, which isBlank counts as empty.
QVariant controlValue(const Field& f, QWidget* control)
{
    switch (f.kind) {
    case Field::Kind::Date:
        return static_cast<OptionalDateBox*>(control)->date();
    case Field::Kind::DateTime:
        return static_cast<QDateTimeEdit*>(control)->dateTime();
    case Field::Kind::Flag:
        return static_cast<QCheckBox*>(control)->isChecked() != f.inverted;
    case Field::Kind::CodeList:
    case Field::Kind::Choice:
        return static_cast<QComboBox*>(control)->currentData();
    case Field::Kind::TextList:
        return static_cast<QComboBox*>(control)->currentText();
    default:
        break;
    }
    return f.fromText(static_cast<QLineEdit*>(control)->text());
}

void setControlValue(const Field& f, QWidget* control, const QVariant& value)
{
    switch (f.kind) {
    case Field::Kind::Date:
        static_cast<OptionalDateBox*>(control)->setDate(value.toDate());
        return;
    case Field::Kind::DateTime:
        static_cast<QDateTimeEdit*>(control)->setDateTime(value.toDateTime());
        return;
    case Field::Kind::Flag:
        static_cast<QCheckBox*>(control)->setChecked(value.toBool() != f.inverted);
        return;
    case Field::Kind::CodeList:
    case Field::Kind::Choice: {
        // Entries are found by their own id, never by their text; a value not listed shows blank.
        auto* list = static_cast<QComboBox*>(control);
        const bool none = !value.isValid() || value.isNull();
        const bool hasBlank = f.kind == Field::Kind::Choice || f.list.blankChoice;
        // No value selects the blank entry when the list has one and otherwise nothing. Text codes
        // are compared trimmed and without regard to case, so " ab" finds "AB"; other keys are
        // compared as whole numbers. A key that is not listed gives -1.
        const int index = none ? (hasBlank ? 0 : -1)
                          : f.list.textKey && f.kind == Field::Kind::CodeList
                              ? findCode(list, value.toString())
                              : list->findData(value.toLongLong());
        list->setCurrentIndex(index);
        return;
    }
    case Field::Kind::TextList: {
        // A text that is not among the entries shows no choice.
        auto* list = static_cast<QComboBox*>(control);
        list->setCurrentIndex(list->findText(value.toString(), Qt::MatchExactly));
        return;
    }
    default:
        break;
    }
    static_cast<QLineEdit*>(control)->setText(f.toText(value));
}

using Slot = void (MasterWindow::*)();

// Actions missing from the table fall back to reject, which closes the dialog without asking.
// Inert buttons do not get here, because build leaves them unconnected.
Slot actionSlot(FormButton::Action action)
{
    using A = FormButton::Action;
    static const std::pair<A, Slot> slots[] = {{A::Save, &MasterWindow::save},
                                               {A::SaveAsNew, &MasterWindow::saveAsNew},
                                               {A::Refresh, &MasterWindow::refresh},
                                               {A::Search, &MasterWindow::search},
                                               {A::Delete, &MasterWindow::deleteRecord},
                                               {A::Exit, &MasterWindow::exitWindow},
                                               {A::Close, &QDialog::reject}};
    for (const auto& [a, slot] : slots)
        if (a == action)
            return slot;
    return &QDialog::reject;
}

// A text of spaces is blank, but a text box whose value is not a string is blank only when that
// value is null, so a typed 0 passes as filled in. Flags always have a value and cannot fail a
// required test.
bool isBlank(const Field& f, const QVariant& value)
{
    if (isTextBox(f.kind) && value.metaType().id() == QMetaType::QString)
        return asciiTrim(value.toString()).isEmpty();
    if (f.kind == Field::Kind::Date)
        return !value.toDate().isValid();
    if (f.kind == Field::Kind::DateTime)
        return !value.toDateTime().isValid();
    return !value.isValid() || value.isNull();
}

} // namespace

MasterWindow::MasterWindow(const RecordForm& form, QWidget* parent) : QDialog(parent), m_form(form)
{
    setObjectName(m_form.window);
    setWindowTitle(m_form.caption);
    // The connection is reopened before build, because filling the code lists there already reads
    // the database.
    if (m_form.reopensConnection)
        OpenDatabaseConnection(ConnectionSourceName());
    build();
    m_kept = clearedValues(m_form.fields);
    applyRights();
}

// Goes through the fields once, in their order, which also gives the order of rows, tabs and Tab
// key stops. Each field adds exactly one entry to m_controls, null when it has no control; the
// other methods pair the two lists by index, so a field must not be skipped without that entry.
void MasterWindow::build()
{
    m_top = new QGridLayout;
    QGridLayout* top = m_top;
    std::vector<std::pair<QString, QGridLayout*>> pages;
    std::map<QString, QComboBox*> shares;
    QWidget* previous = nullptr;
    for (const Field& f : m_form.fields) {
        if (!f.shown()) {
            m_controls.push_back(nullptr);
            continue;
        }
        QGridLayout* grid = top;
        QWidget* parent = this;
        if (!f.tab.isEmpty()) {
            if (!m_tabs) {
                m_tabs = new QTabWidget(this);
                m_tabs->setObjectName(m_form.tabsControl);
            }
            // A tab is created by the first field that names it. Fields of the same tab need not
            // follow each other in the form; later ones find its grid here.
            auto page =
                std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.first == f.tab; });
            if (page == pages.end()) {
                auto* widget = new QWidget(m_tabs);
                m_tabs->addTab(widget, f.tab);
                pages.emplace_back(f.tab, new QGridLayout(widget));
                page = pages.end() - 1;
            }
            grid = page->second;
            parent = grid->parentWidget();
        }
        QWidget* control = makeControl(f, parent, shares);
        if (!f.focusHint.isEmpty()) {
            onWidgetEvent(control, QEvent::FocusIn, [control, hint = f.focusHint](QEvent*) {
                StatusHint::setFrom(control, hint);
                return false;
            });
            onWidgetEvent(control, QEvent::FocusOut, [](QEvent*) {
                StatusHint::set(QString());
                return false;
            });
        }
        const int row = grid->rowCount();
        // The stepper writes into a line edit, so steps may be set only on fields whose kind gives
        // one.
        if (f.steps)
            grid->addWidget(stepper(f, static_cast<QLineEdit*>(control), parent), row, 2);
        if (f.kind == Field::Kind::Flag) {
            grid->addWidget(control, row, 1);
        } else {
            auto* label = new QLabel(f.label, parent);
            label->setBuddy(control);
            label->setVisible(!f.hidden);
            grid->addWidget(label, row, 0);
            grid->addWidget(control, row, 1);
        }
        // A hidden field still has a control, and its value is read from there on saving. A field
        // that is not shown at all has none and keeps its value in m_kept.
        control->setVisible(!f.hidden);
        if (previous)
            setTabOrder(previous, control);
        previous = control;
        m_controls.push_back(control);
    }

    m_lastControl = previous;
    auto* buttons = m_buttonRow = new QHBoxLayout;
    for (const FormButton& b : m_form.buttons) {
        QPushButton* button = commandButton(this, b.control, b.caption);
        if (b.action != FormButton::Action::Inert)
            connect(button, &QPushButton::clicked, this, actionSlot(b.action));
        buttons->addWidget(button);
        if (previous)
            setTabOrder(previous, button);
        previous = button;
        m_buttons.emplace_back(b.action, button);
        m_lastButton = button;
        if (b.action == FormButton::Action::Save)
            button->setDefault(true);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    if (m_tabs)
        layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // These run once the form's own controls and buttons exist. A control or button added later
    // has to be given the Enter behaviour separately, as addControlRow and addButton do.
    EntryIdioms::enterAsTab(this);
    if (m_form.escAsks)
        EntryIdioms::askBeforeClosingOnEsc(this);
    else
        EntryIdioms::closeOnEsc(this);
}

// Adds a row to the grid above the tabs and puts the control in the Tab order after the last one,
// before the buttons. Without a label it spans both columns. The control is not in m_controls, so
// values, showValues and applyLocks pass it by; the derived window has to fill, read and clear it.
void MasterWindow::addControlRow(const QString& label, QWidget* control)
{
    const int row = m_top->rowCount();
    if (!label.isEmpty())
        m_top->addWidget(new QLabel(label, this), row, 0);
    m_top->addWidget(control, row, label.isEmpty() ? 0 : 1, 1, label.isEmpty() ? 2 : 1);
    if (m_lastControl)
        setTabOrder(m_lastControl, control);
    m_lastControl = control;
    EntryIdioms::enterAsTab(control);
}

// The button joins the row and the Tab order but not m_buttons, so button() does not find it and
// applyRights does not touch it. Its rights are the caller's concern.
QPushButton* MasterWindow::addButton(const QString& control, const QString& caption,
                                     std::function<void()> action)
{
    QPushButton* button = commandButton(this, control, caption);
    connect(button, &QPushButton::clicked, this, std::move(action));
    m_buttonRow->addWidget(button);
    if (m_lastButton)
        setTabOrder(m_lastButton, button);
    m_lastButton = button;
    EntryIdioms::enterAsTab(button);
    return button;
}

// Reads a list again, for example after its master table changed, and puts back the entry that was
// chosen. An entry that is gone leaves the list without that choice. Signals are held back
// meanwhile, so handlers do not see the list empty for a moment.
void MasterWindow::refillList(const QString& column)
{
    const Field* f = m_form.field(column);
    auto* list = qobject_cast<QComboBox*>(control(column));
    if (!f || !list)
        return;
    if (f->list.shared.isEmpty() || f->kind != Field::Kind::CodeList) {
        const QVariant current = list->currentData();
        const QSignalBlocker blocker(list);
        fillList(*f, list);
        setControlValue(*f, list, current);
        return;
    }
    // Every list of the share keeps its own entry.
    std::vector<std::tuple<const Field*, QComboBox*, QVariant>> sharing;
    // The lists of a share use one model, so filling one clears the current entry of all. Each
    // choice is therefore noted before fillList runs and set again after it.
    for (size_t i = 0; i < m_form.fields.size(); ++i) {
        const Field& other = m_form.fields[i];
        if (other.kind == Field::Kind::CodeList && other.list.shared == f->list.shared && m_controls[i]) {
            auto* box = static_cast<QComboBox*>(m_controls[i]);
            sharing.emplace_back(&other, box, box->currentData());
            box->blockSignals(true);
        }
    }
    fillList(*f, list);
    for (const auto& [field, box, current] : sharing) {
        setControlValue(*field, box, current);
        box->blockSignals(false);
    }
}

QPushButton* MasterWindow::button(FormButton::Action action) const
{
    for (const auto& [a, b] : m_buttons)
        if (a == action)
            return b;
    return nullptr;
}

// Sets the buttons once, with record id 0, as no record is loaded yet. SaveRecords, deleteRecord
// and search ask again with the held key before they act. Actions without a button are passed
// over.
void MasterWindow::applyRights()
{
    if (!m_form.checksRights)
        return;
    const std::pair<FormButton::Action, bool (*)(const QString&, qint64)> rights[] = {
        {FormButton::Action::Save, CurrentUser::mayAdd},
        {FormButton::Action::Delete, CurrentUser::mayDelete},
        {FormButton::Action::Inert, CurrentUser::mayDelete},
        {FormButton::Action::Search, CurrentUser::mayView}};
    for (const auto& [action, may] : rights) {
        QPushButton* b = button(action);
        if (!b)
            continue;
        // When the right cannot be read, the button is disabled rather than left as it was.
        if (!guardedCall([&] { b->setEnabled(may(m_form.window, 0)); }))
            b->setEnabled(false);
    }
}

bool MasterWindow::mayRun(bool allowed, const QString& refusal)
{
    if (!allowed)
        ui().notice(refusal);
    return allowed;
}

RecordStore MasterWindow::store() const
{
    return RecordStore(m_form, gConnection());
}

// Column names are compared without regard to case. Null means either an unknown column or a field
// without a control, so callers have to test for it.
QWidget* MasterWindow::control(const QString& column) const
{
    for (size_t i = 0; i < m_form.fields.size(); ++i)
        if (m_form.fields[i].column.compare(column, Qt::CaseInsensitive) == 0)
            return m_controls[i];
    return nullptr;
}

// The trimmed text of a field by its position in the form. The save and delete steps take position
// 0 as the code and position 1 as the description, so the order of the fields matters and a form
// needs at least one. A code chosen from a list goes through its value and toText instead of the
// control's text.
QString MasterWindow::entry(int field) const
{
    const Field& f = m_form.fields[size_t(field)];
    QWidget* c = m_controls[size_t(field)];
    if (c && isTextBox(f.kind))
        return asciiTrim(static_cast<QLineEdit*>(c)->text());
    return asciiTrim(f.toText(values().value(f.column)));
}

void MasterWindow::focusField(int field)
{
    EntryIdioms::showField(m_controls[size_t(field)]);
}

// Starts from m_kept so that columns without a control keep what was loaded: a record read with 7
// in such a column is written back with 7. What the controls show overrides the rest.
FieldValues MasterWindow::values() const
{
    FieldValues values = m_kept;
    for (size_t i = 0; i < m_form.fields.size(); ++i)
        if (QWidget* c = m_controls[i])
            values[m_form.fields[i].column] = controlValue(m_form.fields[i], c);
    return values;
}

// Replaces m_kept as a whole, so nothing of the previous record remains. A column missing from the
// values reaches its control as an invalid value and shows as empty.
void MasterWindow::showValues(const FieldValues& values)
{
    m_kept = values;
    for (size_t i = 0; i < m_form.fields.size(); ++i)
        if (QWidget* c = m_controls[i])
            setControlValue(m_form.fields[i], c, values.value(m_form.fields[i].column));
}

FieldValues MasterWindow::blankValues() const
{
    return clearedValues(m_form.fields);
}

// The order matters: applyLocks works from the held key and from what the controls show, so the
// values, the key and the changes of afterLoad must be in place before it.
void MasterWindow::showRecord(const StoredRecord& record)
{
    showValues(record.values);
    m_heldKey = record.key;
    StatusHint::set(QString());
    afterLoad(record);
    applyLocks();
}

// Starts from no locks each time, so a cleared window (key 0) has its controls enabled again
// except those marked shownOnly. The database is asked only when a record is held and its table
// has registered uses.
void MasterWindow::applyLocks()
{
    m_locked.clear();
    if (m_heldKey > 0 && !InUseLinks::global().of(m_form.table).empty()) {
        guardedCall([&] { m_locked = InUse(gConnection(), m_form).lockedColumns(m_heldKey, values()); });
    }
    for (size_t i = 0; i < m_form.fields.size(); ++i)
        if (QWidget* c = m_controls[i])
            c->setEnabled(!m_form.fields[i].shownOnly &&
                          !m_locked.contains(m_form.fields[i].column, Qt::CaseInsensitive));
}

void MasterWindow::keepLockedValues(FieldValues& entered)
{
    // A use may have appeared since the record was loaded: what it locks keeps its stored value.
    if (InUseLinks::global().of(m_form.table).empty())
        return;
    const auto stored = loadRecord(m_heldKey);
    if (!stored)
        return;
    // The locks are worked out from the stored values, not the typed ones. If the code column of a
    // record "A1" is locked and "A2" was typed, "A1" goes back into what is saved.
    for (const QString& column : InUse(gConnection(), m_form).lockedColumns(m_heldKey, stored->values))
        if (const Field* f = m_form.field(column))
            entered[f->column] = stored->values.value(f->column);
}

void MasterWindow::ClearFields()
{
    showValues(blankValues());
    // The key has to be dropped before applyLocks, or the locks of the old record would stay on
    // the blank form.
    m_heldKey = 0;
    applyLocks();
    afterClear();
}

std::optional<StoredRecord> MasterWindow::loadRecord(qint64 key)
{
    return store().byKey(key);
}

std::optional<StoredRecord> MasterWindow::loadRecordByCode(const QString& code)
{
    return store().byCode(code);
}

std::vector<StoredRecord> MasterWindow::loadRecordsByCode(const QString& code)
{
    return store().allByCode(code);
}

// False has one meaning: the update found no record to change. An insert returns true when it
// comes back at all; its failures arrive as exceptions, which SaveRecords handles.
bool MasterWindow::writeRecord(qint64 key, const FieldValues& values)
{
    if (key <= 0) {
        store().insert(values);
        return true;
    }
    return store().update(key, values);
}

// Only the HeldKey rule removes a single record by its key. The other rules remove by code and
// ignore the key, which is why deleteRecord collects all records of the code first.
void MasterWindow::removeRecord(qint64 key, const QString& code)
{
    if (m_form.deleteRule == RecordForm::DeleteRule::HeldKey)
        store().removeByKey(key);
    else
        store().removeByCode(code);
}

bool MasterWindow::codeTaken(const QString& code, qint64 exceptKey)
{
    return store().codeTaken(code, exceptKey);
}

// The tests run from cheap to costly and stop at the first that fails: money range, required
// fields, validate, then the duplicate test in the database, then validateLast. A form without a
// duplicate notice goes straight from validate to SaveRecords. Nothing is written before
// SaveRecords, which reads the controls again, so what the validate steps change in them is saved.
void MasterWindow::save()
{
    for (size_t i = 0; i < m_form.fields.size(); ++i) {
        const Field& f = m_form.fields[i];
        auto* box = qobject_cast<QLineEdit*>(m_controls[i]);
        if (box && (f.kind == Field::Kind::Amount || f.kind == Field::Kind::Money) &&
            !EntryIdioms::amountInRange(box, f.label))
            return;
    }
    const FieldValues entered = values();
    for (size_t i = 0; i < m_form.fields.size(); ++i) {
        const Field& f = m_form.fields[i];
        if (f.required && isBlank(f, entered.value(f.column))) {
            ui().notice(f.requiredNotice);
            focusField(int(i));
            return;
        }
    }
    if (!validate())
        return;
    if (m_form.duplicateNotice.isEmpty()) {
        SaveRecords();
        return;
    }
    if (!codeFree(m_heldKey))
        return;
    if (!validateLast())
        return;
    SaveRecords();
}

// The test has three outcomes. A taken code shows the notice and returns false, a free one returns
// true, and a failed query leaves the optional empty and also returns false, so no save follows an
// unanswered test.
bool MasterWindow::codeFree(qint64 exceptKey)
{
    const auto taken = guardedCall([&] { return codeTaken(entry(0), exceptKey); });
    if (taken && *taken) {
        ui().notice(m_form.duplicateNotice);
        focusField(0);
    }
    return taken && !*taken;
}

void MasterWindow::saveAsNew()
{
    // Tested with 0 so that no record is excepted, not even the held one: a copy of "A1" is
    // refused until its code is changed. The test comes before the key is dropped, so after a
    // refusal the window still holds the record and a plain save still updates it.
    if (!codeFree(0))
        return;
    m_heldKey = 0;
    applyLocks();
    save();
}

void MasterWindow::SaveRecords()
{
    guardedCall([this] {
        // Kept in a variable because ClearFields resets the held key before the last steps need to
        // know which kind of save this was.
        const bool inserting = m_heldKey <= 0;
        if (m_form.checksRights) {
            if (inserting && !mayRun(CurrentUser::mayAdd(m_form.window, m_heldKey), m_form.addRefusedNotice))
                return;
            if (!inserting &&
                !mayRun(CurrentUser::mayModify(m_form.window, m_heldKey), m_form.modifyRefusedNotice))
                return;
        }
        if (!inserting && !ui().question(m_form.updateQuestion)) {
            // With the key forgotten, the next save treats the entries as a new record; otherwise
            // it asks about the update again.
            if (m_form.declinedUpdateForgets)
                m_heldKey = 0;
            focusField(0);
            return;
        }
        FieldValues entered = values();
        // beforeSave may change the values, so the locked columns are put back after it and have
        // the last word.
        beforeSave(entered);
        if (!inserting)
            keepLockedValues(entered);
        try {
            if (!writeRecord(m_heldKey, entered)) {
                // Deleted on another workstation since it was loaded: keep what was typed.
                ui().notice(kRowGone);
                // Without a key the next save inserts, which is what the notice offers.
                m_heldKey = 0;
                focusField(0);
                return;
            }
        } catch (const DbError&) {
            // Another workstation saved the same code between the test and the write.
            if (m_form.duplicateNotice.isEmpty() || !codeTaken(entry(0), m_heldKey))
                throw;
            ui().notice(m_form.duplicateNotice);
            focusField(0);
            return;
        }
        // Read before ClearFields empties the box, as the status line names the saved code.
        const QString saved = entry(0);
        ClearFields();
        if (!inserting && m_form.handOff)
            m_form.handOff->clear();
        focusField(0);
        StatusHint::saved(this, m_form.caption + QLatin1Char(':'), saved);
    });
}

// Tests whether there is enough on screen to name a record, then looks it up. HeldKey needs a
// loaded record, LoadedCode a loaded record and a code, and the two description rules a code and a
// description. Under CodeWithoutExistenceTest it returns true even when nothing was found, so the
// caller must expect an empty target.
bool MasterWindow::deletable(std::optional<StoredRecord>& target)
{
    using Rule = RecordForm::DeleteRule;
    const bool byKey = m_form.deleteRule == Rule::HeldKey;
    const bool needsDescription =
        m_form.deleteRule == Rule::CodeAndDescription || m_form.deleteRule == Rule::CodeWithoutExistenceTest;
    const bool needsLoaded = byKey || m_form.deleteRule == Rule::LoadedCode;
    if ((needsLoaded && m_heldKey <= 0) ||
        (!byKey && (entry(0).isEmpty() || (needsDescription && entry(1).isEmpty())))) {
        ui().notice(kSelectToDelete);
        focusField(0);
        return false;
    }
    target = byKey ? loadRecord(m_heldKey) : loadRecordByCode(entry(0));
    if (m_form.deleteRule == Rule::CodeWithoutExistenceTest)
        return true;
    if (!target) {
        ui().notice(kNotExisting);
        focusField(0);
        return false;
    }
    return true;
}

void MasterWindow::deleteRecord()
{
    guardedCall([this] {
        if (m_form.checksRights && !mayRun(CurrentUser::mayDelete(m_form.window, m_heldKey), kDeleteRefused))
            return;
        std::optional<StoredRecord> target;
        if (!deletable(target) || !validateDelete(target ? target->key : m_heldKey) ||
            !ui().question(kDeleteQuestion))
            return;
        Database& db = gConnection();
        // Opened only after the question is answered, so no transaction stays open while the
        // dialog waits for the user. Each return below without a commit undoes the delete.
        Transaction transaction(db);
        // Read again after the question: the record may be gone (never there, or deleted on another
        // desk); the entries stay and nothing is reported as deleted.
        const bool byKey = m_form.deleteRule == RecordForm::DeleteRule::HeldKey;
        target = byKey ? loadRecord(m_heldKey) : loadRecordByCode(entry(0));
        if (!target) {
            ui().notice(kDoesNotExist);
            focusField(0);
            return;
        }
        // A delete by code removes every record of the code: none of them may be in use.
        std::vector<StoredRecord> removed{*target};
        if (!byKey && !InUseLinks::global().of(m_form.table).empty())
            removed = loadRecordsByCode(entry(0));
        // Removed before the uses are looked for: on the server the delete waits for a save that
        // holds one of the rows while it names it, and then sees what that save wrote; a save that
        // comes later finds the row gone. Rolled back when a use is found.
        removeRecord(m_heldKey, entry(0));
        InUse uses(db, m_form);
        for (const StoredRecord& record : removed) {
            if (const auto holder = uses.deleteHolder(record.key, record.values)) {
                ui().plain(EntryExistNotice(*holder));
                return;
            }
        }
        transaction.commit();
        ClearFields();
        focusField(0);
    });
}

void MasterWindow::refresh()
{
    ClearFields();
    focusField(0);
}

// The picked key comes back through the handOff text. Except under Always, it is emptied first and
// must hold a number above zero afterwards, so closing the dialog without a pick leaves the
// entries alone. ClearFirst blanks the form only once there is a pick.
void MasterWindow::search()
{
    if (!m_form.handOff)
        return; // a master without a search dialog
    guardedCall([this] {
        if (m_form.checksRights && !mayRun(CurrentUser::mayView(m_form.window, m_heldKey), kViewRefused))
            return;
        using Load = RecordForm::SearchLoad;
        if (m_form.searchLoad != Load::Always)
            m_form.handOff->clear();
        if (m_form.searchDialog) {
            const std::unique_ptr<QDialog> dialog = m_form.searchDialog(this);
            ui().showModal(*dialog);
        }
        if (m_form.searchLoad != Load::Always && leadingNumber(*m_form.handOff) <= 0)
            return;
        if (m_form.searchLoad == Load::ClearFirst)
            refresh();
        LoadPickedRecord();
    });
}

// A text of "12" loads record 12. Without a usable key, or when the record is gone, the entries
// stay as they are. The text is emptied in every case, after the guarded part, so an old pick is
// not loaded again by a later call.
void MasterWindow::LoadPickedRecord()
{
    if (!m_form.handOff)
        return;
    const qint64 key = qint64(leadingNumber(*m_form.handOff));
    guardedCall([&] {
        if (key <= 0)
            return;
        if (const auto record = loadRecord(key))
            showRecord(*record);
    });
    m_form.handOff->clear();
    focusField(0);
}

// Loads the record whose code stands in the first field. A code that is not found changes nothing,
// so a new record can be typed under it.
void MasterWindow::FetchRecord()
{
    if (entry(0).isEmpty())
        return;
    guardedCall([this] {
        if (const auto record = loadRecordByCode(entry(0)))
            showRecord(*record);
    });
}

void MasterWindow::exitWindow()
{
    if (EntryIdioms::confirmClose())
        EntryIdioms::closeWindow(this);
}
