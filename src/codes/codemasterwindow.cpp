#include "codemasterwindow.h"

#include "common/formwidgets.h"
#include "codesearchdialog.h"
#include "common/databasenotice.h"
#include "common/widgetevents.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kUpdateQuestion = QStringLiteral("Record already exist, Would you like to update the record");
const QString kSelectToDelete = QStringLiteral("Please select a record to delete");
const QString kNotExisting = QStringLiteral("Record is not existing");
const QString kDeleteQuestion = QStringLiteral("Would you like to delete this record");
const QString kDeleteRefused = QStringLiteral("User don't have permission of deleting records");
const QString kViewRefused = QStringLiteral("You are not Authorised to view this link");
const QString kRowGone = QStringLiteral(
    "Record is not existing. It was deleted on another workstation; save again to add it as a new record.");

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return commandButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
}

} // namespace

CodeMasterWindow::CodeMasterWindow(const CodeTableDescriptor& descriptor, QWidget* parent)
    : QDialog(parent), m_d(descriptor)
{
    setObjectName(m_d.window);
    setWindowTitle(m_d.caption);
    build();
    if (m_d.reopensConnection)
        OpenDatabaseConnection(ConnectionSourceName());
    applyRights();
}

void CodeMasterWindow::build()
{
    auto* grid = new QGridLayout;
    for (size_t i = 0; i < m_d.fields.size(); ++i) {
        const CodeField& f = m_d.fields[i];
        auto* label = new QLabel(f.label, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(f.control);
        if (f.maxLength > 0)
            box->setMaxLength(f.maxLength);
        if (f.numericKeys)
            EntryIdioms::attachKeyFilter(box, EntryIdioms::KeyFilter::Numeric);
        if (!f.emptyFocusHint.isEmpty()) {
            onWidgetEvent(box, QEvent::FocusIn, [box, hint = f.emptyFocusHint](QEvent*) {
                StatusHint::set(box->text().isEmpty() ? hint : QString());
                return false;
            });
        }
        label->setBuddy(box);
        label->setVisible(!f.hidden);
        box->setVisible(!f.hidden);
        grid->addWidget(label, int(i), 0);
        grid->addWidget(box, int(i), 1);
        m_boxes.push_back(box);
    }

    m_save = button(this, "cmdAdd", "&Save");
    auto* refreshButton = button(this, "cmdRefresh", "&Referesh");
    m_search = button(this, "cmdSearch", "&Search");
    m_delete = button(this, "cmdDelete", "&Delete");
    auto* exitButton = button(this, "cmdExit", "&Exit");
    connect(m_save, &QPushButton::clicked, this, &CodeMasterWindow::save);
    connect(refreshButton, &QPushButton::clicked, this, &CodeMasterWindow::refresh);
    connect(m_search, &QPushButton::clicked, this, &CodeMasterWindow::search);
    connect(m_delete, &QPushButton::clicked, this, &CodeMasterWindow::deleteRecord);
    connect(exitButton, &QPushButton::clicked, this, &CodeMasterWindow::exitWindow);

    auto* buttons = new QHBoxLayout;
    QWidget* previous = m_boxes.back();
    for (QPushButton* b : {m_save, refreshButton, m_search, m_delete, exitButton}) {
        buttons->addWidget(b);
        setTabOrder(previous, b);
        previous = b;
    }
    for (size_t i = 1; i < m_boxes.size(); ++i)
        setTabOrder(m_boxes[i - 1], m_boxes[i]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

void CodeMasterWindow::applyRights()
{
    guarded([this] {
        m_save->setEnabled(CurrentUser::mayAdd(m_d.window, 0));
        m_delete->setEnabled(CurrentUser::mayDelete(m_d.window, 0));
        m_search->setEnabled(CurrentUser::mayView(m_d.window, 0));
    });
}

CodeTableStore CodeMasterWindow::store() const
{
    return CodeTableStore(m_d, gConnection());
}

QString CodeMasterWindow::entry(int field) const
{
    return asciiTrim(m_boxes[size_t(field)]->text());
}

QStringList CodeMasterWindow::entries() const
{
    QStringList values;
    for (QLineEdit* box : m_boxes)
        values << box->text();
    return values;
}

void CodeMasterWindow::showRecord(const CodeRecord& record)
{
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(record.values.value(qsizetype(i)));
    m_heldKey = record.key;
    StatusHint::set(QString());
}

void CodeMasterWindow::focusBox(int field)
{
    m_boxes[size_t(field)]->setFocus();
}

void CodeMasterWindow::guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
    }
}

void CodeMasterWindow::ClearFields()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
    m_heldKey = 0;
}

void CodeMasterWindow::save()
{
    if (entry(0).isEmpty()) {
        ui().notice(m_d.codeEmptyNotice);
        focusBox(0);
        return;
    }
    if (entry(1).isEmpty()) {
        ui().notice(m_d.descriptionEmptyNotice);
        focusBox(1);
        return;
    }
    guarded([this] {
        if (store().codeTaken(entry(0), m_heldKey)) {
            ui().notice(m_d.duplicateNotice);
            focusBox(0);
            return;
        }
        SaveRecords();
    });
}

void CodeMasterWindow::SaveRecords()
{
    guarded([this] {
        const bool inserting = m_heldKey <= 0;
        if (inserting && !CurrentUser::mayAdd(m_d.window, m_heldKey)) {
            ui().notice(m_d.addRefusedNotice);
            return;
        }
        if (!inserting) {
            if (!CurrentUser::mayModify(m_d.window, m_heldKey)) {
                ui().notice(m_d.modifyRefusedNotice);
                return;
            }
            if (!ui().question(kUpdateQuestion)) {
                focusBox(0);
                return;
            }
        }
        try {
            if (inserting) {
                store().insert(entries());
            } else if (!store().update(m_heldKey, entries())) {
                // Deleted on another workstation since it was loaded: keep what was typed.
                ui().notice(kRowGone);
                m_heldKey = 0;
                focusBox(0);
                return;
            }
        } catch (const DbError&) {
            // Another workstation saved the same code between the test and the write.
            if (!store().codeTaken(entry(0), m_heldKey))
                throw;
            ui().notice(m_d.duplicateNotice);
            focusBox(0);
            return;
        }
        ClearFields();
        if (!inserting)
            m_d.handOff->clear();
        focusBox(0);
    });
}

bool CodeMasterWindow::deletable()
{
    using Rule = CodeTableDescriptor::DeleteRule;
    const bool byKey = m_d.deleteRule == Rule::HeldKey;
    const bool needsDescription =
        m_d.deleteRule == Rule::CodeAndDescription || m_d.deleteRule == Rule::CodeWithoutExistenceTest;
    if (byKey ? m_heldKey <= 0 : (entry(0).isEmpty() || (needsDescription && entry(1).isEmpty()))) {
        ui().notice(kSelectToDelete);
        focusBox(0);
        return false;
    }
    if (m_d.deleteRule == Rule::CodeWithoutExistenceTest)
        return true;
    if (!(byKey ? store().byKey(m_heldKey) : store().byCode(entry(0)))) {
        ui().notice(kNotExisting);
        focusBox(0);
        return false;
    }
    return true;
}

void CodeMasterWindow::deleteRecord()
{
    guarded([this] {
        if (!CurrentUser::mayDelete(m_d.window, m_heldKey)) {
            ui().notice(kDeleteRefused);
            return;
        }
        if (!deletable() || !ui().question(kDeleteQuestion))
            return;
        if (m_d.deleteRule == CodeTableDescriptor::DeleteRule::HeldKey)
            store().removeByKey(m_heldKey);
        else
            store().removeByCode(entry(0));
        ClearFields();
        focusBox(0);
    });
}

void CodeMasterWindow::refresh()
{
    ClearFields();
    focusBox(0);
}

void CodeMasterWindow::search()
{
    guarded([this] {
        if (!CurrentUser::mayView(m_d.window, m_heldKey)) {
            ui().notice(kViewRefused);
            return;
        }
        using Load = CodeTableDescriptor::SearchLoad;
        if (m_d.searchLoad != Load::Always)
            m_d.handOff->clear();
        {
            CodeSearchDialog dialog(m_d, this);
            ui().showModal(dialog);
        }
        if (m_d.searchLoad != Load::Always && leadingNumber(*m_d.handOff) <= 0)
            return;
        if (m_d.searchLoad == Load::ClearFirst)
            refresh();
        LoadPickedRecord();
    });
}

void CodeMasterWindow::LoadPickedRecord()
{
    const qint64 key = qint64(leadingNumber(*m_d.handOff));
    guarded([&] {
        if (key <= 0)
            return;
        if (const auto record = store().byKey(key))
            showRecord(*record);
    });
    m_d.handOff->clear();
    focusBox(0);
}

void CodeMasterWindow::FetchRecord()
{
    if (entry(0).isEmpty())
        return;
    guarded([this] {
        if (const auto record = store().byCode(entry(0)))
            showRecord(*record);
    });
}

void CodeMasterWindow::exitWindow()
{
    if (EntryIdioms::confirmClose())
        EntryIdioms::closeWindow(this);
}
