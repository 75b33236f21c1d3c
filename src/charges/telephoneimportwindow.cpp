/*
 * Shows one imported call at a time and starts the import of a call file. The key box holds the
 * position: the step buttons look up a key from it, and telephoneinfo loads that record and writes
 * the key back, which is where the next step begins. Database work runs inside guardedCall, and an
 * empty result from it ends the action without a further message. Posting the calls to stays is a
 * free function that needs no window.
 */
#include "telephoneimportwindow.h"

#include "callimport.h"
#include "callposting.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TelephoneImportWindow::TelephoneImportWindow(QWidget* parent) : QDialog(parent)
{
    // import() passes this object name to the rights check, so renaming the window also changes
    // which right is looked up.
    setObjectName(s("frm_nolva_telephone_data_imp"));
    setWindowTitle(s("Import Telephone Data"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Boxes are created with the dialog as parent and added to the form passed in, so the same
    // helper fills both the main form and the time group.
    const auto addBox = [&](QFormLayout* to, const char* name, const char* label) {
        auto* box = new QLineEdit(this);
        box->setObjectName(s(name));
        to->addRow(s(label), box);
        return box;
    };
    m_id = addBox(form, "txtteleid", "Telephone_id");
    EntryIdioms::attachKeyFilter(m_id, EntryIdioms::KeyFilter::Integer);
    m_date = addBox(form, "txtdate", "Date");
    m_ext1 = addBox(form, "txtext1", "Extension1");
    m_ext2 = addBox(form, "txtext2", "Extension2");
    m_line = addBox(form, "txtout", "Outsideline");
    m_number = addBox(form, "txttelno", "Telephone_No");
    m_kind = new QLabel(this);
    m_kind->setObjectName(s("Telephone"));
    form->addRow(QString(), m_kind);
    layout->addLayout(form);
    auto* times = new QGroupBox(s("Time of call"), this);
    auto* timeForm = new QFormLayout(times);
    m_start = addBox(timeForm, "txtcallstart", "Start");
    m_end = addBox(timeForm, "txtcallend", "End");
    m_time = addBox(timeForm, "txtTime", "Time");
    layout->addWidget(times);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(s(caption), this);
        b->setObjectName(s(name));
        buttons->addWidget(b);
        return b;
    };
    auto* first = addButton("cmdfirst", "I<<");
    auto* previous = addButton("cmdprev", "<<");
    auto* next = addButton("cmdnext", ">>");
    auto* last = addButton("cmdlast", ">>I");
    auto* import = addButton("cmd_telep_import", "Import Telephone Record");
    layout->addLayout(buttons);

    // Reads the key when a button is clicked, not when the window is built. The slots below
    // capture this lambda by value because it is local to the constructor.
    const auto current = [this] { return qint64(leadingNumber(m_id->text())); };
    // The connection is fetched inside the function handed to step, so fetching it also runs under
    // guardedCall.
    connect(first, &QPushButton::clicked, this,
            [this] { step([] { return CallRecords(gConnection()).first(); }); });
    connect(last, &QPushButton::clicked, this,
            [this] { step([] { return CallRecords(gConnection()).last(); }); });
    connect(next, &QPushButton::clicked, this,
            [this, current] { step([&] { return CallRecords(gConnection()).next(current()); }); });
    connect(previous, &QPushButton::clicked, this,
            [this, current] { step([&] { return CallRecords(gConnection()).previous(current()); }); });
    connect(import, &QPushButton::clicked, this, &TelephoneImportWindow::import);
    // editingFinished comes on Enter or when the box loses focus, so a typed key loads its record
    // without a button.
    connect(m_id, &QLineEdit::editingFinished, this, [this, current] { telephoneinfo(current()); });
}

// Shared by the four step buttons, which differ in the lookup they pass in.
void TelephoneImportWindow::step(const std::function<std::optional<qint64>()>& find)
{
    // The result is an optional within an optional: the outer one is empty when the call gave no
    // result, the inner one when the lookup found no key. Stepping past the last record, for
    // example, leaves the inner one empty and shows the notice.
    const auto found = guardedCall(find);
    if (!found)
        return;
    if (!*found) {
        ui().plain(s("No record Found"));
        return;
    }
    telephoneinfo(**found);
}

void TelephoneImportWindow::telephoneinfo(qint64 id)
{
    const auto found = guardedCall([&] { return CallRecords(gConnection()).find(id); });
    if (!found || !*found)
        return;
    const ImportedCall& c = (*found)->call;
    // The key is written once the record is known to exist. setText does not emit editingFinished,
    // so this does not load the record a second time.
    m_id->setText(QString::number(id));
    m_date->setText(c.date);
    m_ext1->setText(c.ext1);
    m_ext2->setText(c.ext2);
    m_line->setText(c.outsideLine);
    // The number shown and its kind are both derived from the stored number, which itself stays as
    // imported.
    m_number->setText(shownCallNumber(c.number));
    m_kind->setText(callKind(c.number));
    m_start->setText(c.start);
    m_end->setText(c.end);
    m_time->setText(c.duration);
}

void TelephoneImportWindow::clear()
{
    for (QLineEdit* box : {m_date, m_ext1, m_ext2, m_line, m_number, m_start, m_end, m_time})
        box->clear();
}

void TelephoneImportWindow::import()
{
    // Importing adds records: the view right alone, which opens the window, imports nothing.
    const auto allowed = guardedCall([this] { return CurrentUser::mayAdd(objectName(), 0); });
    // No answer from the rights check stops the import just as a refusal does, but without the
    // notice.
    if (!allowed)
        return;
    if (!*allowed) {
        ui().notice(s("User don't have permission of adding new records"));
        return;
    }
    const auto path = ui().chooseOpenFile(s("Select DATA file"), s("All Files (*)"));
    // A cancelled dialog, a folder or a path that does not exist ends here silently, before the
    // question is asked.
    if (!path || !QFileInfo(*path).isFile())
        return;
    if (!ui().question(s("Generate for current selected file : ") + u'\n' + *path, s("Confirm Import")))
        return;
    // The file has no year: the workstation's year is taken, as the exchange's clerk would.
    const int year = Clock::workstation().date().year();
    // The notice appears when the import returned a result. The boxes keep the record they showed
    // before; the new ones are reached with the step buttons.
    if (const auto result = guardedCall([&] { return ImportCallFile(gConnection(), *path, year); }))
        ui().plain(callImportNotice(*result, *path));
}

// Asks before touching the database; answering no leaves the calls unposted.
void postTelephoneCallsFromMenu()
{
    if (!ui().question(s("Post the recorded telephone calls to the guests' stays?"),
                       s("Post Telephone Calls")))
        return;
    const auto run = guardedCall([] { return PostPhoneCalls(gConnection()); });
    if (!run)
        return;
    ui().plain(callPostingNotice(*run));
}
