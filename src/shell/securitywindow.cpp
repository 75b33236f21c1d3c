/*
 * Lets an administrator pick a user and a protected window, tick six rights and store them as one
 * row. Reading a window's rights sets both the ticks and m_logPerId, and that id then steers the
 * rest: 0 means no row is loaded, so Save inserts and Delete has nothing to act on, while a
 * positive id is the row to update or remove. The row number in the window list indexes m_keys,
 * and the row number in the rights list indexes WindowRights, so these pairs must keep the same
 * order.
 */
#include "securitywindow.h"

#include "accountstore.h"
#include "administratorgate.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/widgetevents.h"
#include "permissionstore.h"
#include "rightscatalogue.h"
#include "usershandover.h"
#include "windowregistry.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The content becomes a child of the frame, and the frame a child of parent, so Qt deletes both
// with the window.
QGroupBox* framed(QWidget* parent, const QString& name, const QString& caption, QWidget* content)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    content->setParent(frame);
    layout->addWidget(content);
    return frame;
}

} // namespace

// Builds the widgets first, since the fill methods at the end write into them. No window is
// selected yet, so no rights are read here.
SecurityWindow::SecurityWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_teno_Security"));
    setWindowTitle(QStringLiteral("User Permissions"));

    m_users = new QComboBox(this);
    m_users->setObjectName(QStringLiteral("cmbUserId"));
    m_windows = new QListWidget(this);
    m_windows->setObjectName(QStringLiteral("lstForms"));
    m_rights = new QListWidget(this);
    m_rights->setObjectName(QStringLiteral("lstRights"));
    // activated fires for a choice made by the user, not for setCurrentIndex, which is why the
    // constructor calls FindUserId itself.
    connect(m_users, &QComboBox::activated, this, &SecurityWindow::chooseUser);
    connect(m_windows, &QListWidget::itemClicked, this, &SecurityWindow::readRights);
    // Read once the selection has moved: the current row changes before it, so a first click
    // would otherwise find no line selected.
    connect(m_windows, &QListWidget::itemSelectionChanged, this, [this] {
        if (selectedLine() >= 0)
            readRights();
    });
    // Tabbing into the list reads it too; focus given back by a closing message box does not.
    onWidgetEvent(m_windows, QEvent::FocusIn, [this](QEvent* event) {
        // The cast holds because Qt delivers FocusIn as a QFocusEvent.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            readRights();
        return false;
    });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("User Id"), this));
    top->addWidget(m_users, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(framed(this, QStringLiteral("fraForms"), QStringLiteral("Forms Name"), m_windows), 2);
    lists->addWidget(framed(this, QStringLiteral("fraRights"), QStringLiteral("User Rights"), m_rights), 1);

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdSave", "&Save", &SecurityWindow::save);
    addCommandButton(buttons, this, "cmdDelete", "&Delete", &SecurityWindow::deleteRights);
    addCommandButton(buttons, this, "cmdRefresh", "&Referesh", &SecurityWindow::refresh);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QDialog::reject);
    addCommandButton(buttons, this, "cmdAddlRights", "User Additional Rights",
                     &SecurityWindow::openAdditionalRights);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(640, 480);

    AddUserId();
    AddUserRights();
    AddForms();
    if (m_users->count() > 0 && m_users->currentIndex() < 0)
        m_users->setCurrentIndex(0);
    FindUserId();
}

void SecurityWindow::AddUserId()
{
    m_users->clear();
    guardedCall([&] {
        for (const Account& account : AccountStore(gConnection()).list())
            m_users->addItem(account.loginId);
    });
}

// Item i stands for right i of WindowRights, so the captions must come in the same order as the
// stored rights.
void SecurityWindow::AddUserRights()
{
    m_rights->clear();
    for (const char* caption : PermissionStore::rightCaptions()) {
        auto* item = new QListWidgetItem(QString::fromLatin1(caption), m_rights);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Labels and keys are added in step: row 3 of the list has its key in m_keys[3]. Rights are found
// by row and not by label because several labels can share a key.
void SecurityWindow::AddForms()
{
    m_windows->clear();
    m_keys.clear();
    for (const RightsCatalogueLine& line : rightsCatalogue()) {
        m_windows->addItem(line.label);
        m_keys << line.key;
    }
}

// Turns the login id shown in the box into the numeric id the rights rows use. An id that matches
// no account leaves m_userId as it was.
void SecurityWindow::FindUserId()
{
    guardedCall([&] {
        if (const auto account = AccountStore(gConnection()).byLoginId(m_users->currentText()))
            m_userId = account->logId;
    });
}

void SecurityWindow::chooseUser()
{
    FindUserId();
    // The loaded row belonged to the previous user; keeping its id would make Save or Delete act
    // on that user's row.
    m_logPerId = 0;
    if (selectedLine() >= 0)
        readRights();
}

// Gives the topmost selected row, or -1 for none. Save and readRights answer -1 with a notice, the
// other callers just skip the reading.
int SecurityWindow::selectedLine() const
{
    const auto selected = m_windows->selectedItems();
    if (selected.isEmpty())
        return -1;
    int first = m_windows->row(selected.first());
    for (QListWidgetItem* item : selected)
        first = std::min(first, m_windows->row(item));
    return first;
}

void SecurityWindow::readRights()
{
    const int line = selectedLine();
    if (line < 0) {
        ui().notice(QStringLiteral("Nothing to select"));
        return;
    }
    // Two layers of optional come back: the outer one is empty when the guarded call gave no
    // answer, the inner one when the user has no row for this window.
    const auto found =
        guardedCall([&] { return PermissionStore(gConnection()).find(m_userId, m_keys[line]); });
    if (!found)
        return;
    const std::optional<StoredRights>& stored = *found;
    // Without a row the id becomes 0 and all boxes are cleared, so a later Save inserts a new row.
    m_logPerId = stored ? stored->logPerId : 0;
    for (int i = 0; i < m_rights->count(); ++i)
        m_rights->item(i)->setCheckState(stored && stored->rights[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

// Refreshing and then reading again makes the ticks show what is stored, also when the update was
// declined. After a first save that creates row 12, the second reading loads 12, so the next Save
// asks about updating.
void SecurityWindow::save()
{
    const int line = selectedLine();
    if (line < 0) {
        ui().notice(QStringLiteral("There is no form selected for the user"));
        return;
    }
    SaveRecords(line);
    refresh();
    focusWindowList();
}

// Stores the ticks for the list row at position, inserting or updating by m_logPerId. The question
// is asked for an existing row and comes before any write.
void SecurityWindow::SaveRecords(int position)
{
    // Asked where it runs: another user may have logged in over the open window.
    if (!AdministratorGate::admits())
        return;
    WindowRights rights{};
    for (int i = 0; i < m_rights->count(); ++i)
        rights[size_t(i)] = m_rights->item(i)->checkState() == Qt::Checked;
    if (m_logPerId > 0 &&
        !ui().question(QStringLiteral("Record already exist, Would you like to update the record")))
        return;
    const bool saved = guardedCall([&] {
        PermissionStore store(gConnection());
        if (m_logPerId <= 0)
            store.insert(m_userId, m_keys[position], rights);
        else
            store.update(m_logPerId, m_userId, m_keys[position], rights);
    });
    if (!saved)
        return;
    ui().notice(QStringLiteral("Record has been saved"), QStringLiteral("Confirmation"));
}

// Acts on the row loaded by readRights, not on the ticks. The row is checked again first, as it
// may have been removed since it was read.
void SecurityWindow::deleteRights()
{
    if (!AdministratorGate::admits())
        return;
    if (m_logPerId <= 0) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        return;
    }
    PermissionStore store(gConnection());
    const auto exists = guardedCall([&] { return store.exists(m_logPerId); });
    if (!exists)
        return;
    if (!*exists) {
        ui().notice(QStringLiteral("Record already has been deleted"));
        return;
    }
    const UiService::Message question{QStringLiteral("Would you like to delete this record"),
                                      QStringLiteral("Confirmation Box"), UiService::Icon::None,
                                      UiService::Buttons::YesNo, UiService::Answer::Yes};
    if (ui().ask(question) != UiService::Answer::Yes)
        return;
    if (!guardedCall([&] { store.remove(m_logPerId); }))
        return;
    // The id now names a row that is gone; 0 makes the next Save insert.
    m_logPerId = 0;
    for (int i = 0; i < m_rights->count(); ++i)
        m_rights->item(i)->setCheckState(Qt::Unchecked);
    focusWindowList();
}

void SecurityWindow::refresh()
{
    // The selected window stays selected; only its rights are unticked.
    for (int i = 0; i < m_rights->count(); ++i)
        m_rights->item(i)->setCheckState(Qt::Unchecked);
    m_logPerId = 0;
    m_users->setFocus();
}

// setFocus() gives a focus reason other than Tab, so the focus handler does not read the rights
// and they are read here.
void SecurityWindow::focusWindowList()
{
    m_windows->setFocus();
    if (selectedLine() >= 0)
        readRights();
}

// Hands the chosen user to the other window through two globals, set before it opens and reset
// after open() returns so that no later opening finds this user in them.
void SecurityWindow::openAdditionalRights()
{
    gRightsUserId = m_userId;
    gRightsUserName = m_users->currentText();
    WindowRegistry::instance().open(QStringLiteral("frm_vuk_usersAddl_prop"),
                                    WindowRegistry::OpenMode::Modal);
    gRightsUserId = -1;
    gRightsUserName.clear();
}
