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
// The pickers' values go into the grid as text in this general form.
const QString kGeneralStamp = QStringLiteral("dd/MMM/yyyy hh:mm:ss");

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
    m_type = list("cmbType");
    place("Type", m_type);
    m_priority = list("cmbPriority");
    place("Priority", m_priority);
    m_subject = entryBox(frame, QStringLiteral("txtSubject"));
    place("Subject", m_subject);
    m_date = picker("DTPApptDate");
    place("Due/Appt Date", m_date);
    m_name = entryBox(frame, QStringLiteral("txtName"));
    place("Name", m_name);
    m_time = picker("DTPApptTime");
    place("Due/Appt Time", m_time);
    m_details = entryBox(frame, QStringLiteral("txtDetails"));
    place("Details", m_details);
    m_guestEvent = new QCheckBox(QStringLiteral("This TODO is a guest event item (reservation)"), frame);
    m_guestEvent->setObjectName(QStringLiteral("chkGuestEvents"));
    fields->addWidget(m_guestEvent, row++, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Guest Event information if needed"), frame), row++, 0, 1, 2);
    for (auto [box, name, label] :
         {std::tuple{&m_adults, "txtAdults", "Adults"}, std::tuple{&m_child, "txtChild", "Child"},
          std::tuple{&m_infant, "txtInfant", "Infant"}}) {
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
    for (QComboBox* box : {m_type, m_priority})
        box->setEditText(QString());
    for (QLineEdit* box : {m_subject, m_name, m_details, m_adults, m_child, m_infant})
        box->clear();
    m_guestEvent->setChecked(false);
}

void ToDoEventEditor::saveLine()
{
    if (m_grid) {
        const int line = m_grid->appendLine();
        const QStringList texts{m_type->currentText(),
                                m_priority->currentText(),
                                m_subject->text(),
                                formatC(m_date->dateTime(), kGeneralStamp),
                                m_name->text(),
                                formatC(m_time->dateTime(), kGeneralStamp),
                                m_details->text(),
                                m_guestEvent->isChecked() ? QStringLiteral("True") : QStringLiteral("False"),
                                m_adults->text(),
                                m_child->text(),
                                m_infant->text()};
        for (int c = 0; c < texts.size(); ++c)
            m_grid->setCell(line, c + 1, texts[c]);
    }
    clearEntry();
}

void ToDoEventEditor::clearEntry()
{
    ClearFields();
    m_type->setFocus();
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
