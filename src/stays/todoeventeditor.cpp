#include "todoeventeditor.h"

#include "common/clock.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/markedlinegrid.h"
#include "common/values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <tuple>

namespace {

const QString kPickerFormat = QStringLiteral("dd/MMM/yyyy hh:mm:ss AP");

} // namespace

ToDoEventEditor::ToDoEventEditor(MarkedLineGrid* grid, QWidget* opener, QWidget* parent)
    : QDialog(parent), m_grid(grid), m_opener(opener)
{
    setObjectName(QStringLiteral("frm_vuk_toEVENTS"));
    setWindowTitle(QStringLiteral("TO DO EVENTS ENTRY"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frameToDo"));
    auto* fields = new QGridLayout(frame);
    int row = 0;
    auto place = [&](const char* label, QWidget* w) {
        fields->addWidget(new QLabel(QString::fromLatin1(label), frame), row, 0);
        fields->addWidget(w, row++, 1);
    };
    auto list = [&](const char* name) {
        auto* box = new QComboBox(frame);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        return box;
    };
    auto picker = [&](const char* name) {
        auto* edit = new QDateTimeEdit(Clock::now(), frame);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(kPickerFormat);
        return edit;
    };
    ToDoEntry& e = m_entry;
    e.type = list("cmbType");
    place("Type", e.type);
    e.priority = list("cmbPriority");
    place("Priority", e.priority);
    e.subject = entryBox(frame, QStringLiteral("txtSubject"));
    place("Subject", e.subject);
    e.date = picker("DTPApptDate");
    place("Due/Appt Date", e.date);
    e.name = entryBox(frame, QStringLiteral("txtName"));
    place("Name", e.name);
    e.time = picker("DTPApptTime");
    place("Due/Appt Time", e.time);
    e.details = entryBox(frame, QStringLiteral("txtDetails"));
    place("Details", e.details);
    e.guestEvent = new QCheckBox(QStringLiteral("This TODO is a guest event item (reservation)"), frame);
    e.guestEvent->setObjectName(QStringLiteral("chkGuestEvents"));
    fields->addWidget(e.guestEvent, row++, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Guest Event information if needed"), frame), row++, 0, 1, 2);
    for (auto [box, name, label] :
         {std::tuple{&e.adults, "txtAdults", "Adults"}, std::tuple{&e.child, "txtChild", "Child"},
          std::tuple{&e.infant, "txtInfant", "Infant"}}) {
        *box = entryBox(frame, QString::fromLatin1(name));
        EntryIdioms::attachKeyFilter(*box, EntryIdioms::KeyFilter::Integer);
        place(label, *box);
    }
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdSave", "Save", &ToDoEventEditor::saveLine);
    addCommandButton(buttons, this, "cmdClear", "Clear", &ToDoEventEditor::clearEntry);
    addCommandButton(buttons, this, "cmdQuit", "Quit", &ToDoEventEditor::quit);
    layout->addLayout(buttons);
    EntryIdioms::enterAsTab(this);
}

void ToDoEventEditor::ClearFields()
{
    m_entry.clear();
}

void ToDoEventEditor::saveLine()
{
    if (m_grid) {
        const int line = m_grid->appendLine();
        // The time unformatted, as the picker holds it.
        const QStringList texts = m_entry.lineTexts(kToDoStamp);
        for (int c = 0; c < texts.size(); ++c)
            m_grid->setCell(line, c + 1, texts[c]);
    }
    clearEntry();
}

void ToDoEventEditor::clearEntry()
{
    ClearFields();
    m_entry.type->setFocus();
}

void ToDoEventEditor::quit()
{
    if (!EntryIdioms::confirmClose())
        return;
    done(QDialog::Rejected);
    if (m_opener && m_opener->isVisible())
        if (auto* notes = m_opener->findChild<QWidget*>(QStringLiteral("txtGuestNotes")))
            notes->setFocus();
}

void ToDoEventEditor::reject()
{
    quit();
}
