/*
 * Runs the dialog that lists the older users and adds, changes or deletes them. The id box decides
 * the mode: empty means a new user, filled means an existing one. A grid click goes through
 * selectLine, which marks the line, copies its id and lets showUser read the user afresh. Save and
 * delete write through the store, then empty the fields and reload the grid. Store calls run
 * inside guardedCall, whose empty or false result means failure, and m_changed tells save whether
 * there is anything to write.
 */
#include "newuserwindow.h"

#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/widgetevents.h"
#include "olduserstore.h"

#include "common/apptitle.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

bool yes(const QString& question)
{
    return ui().ask({question, programTitle(), UiService::Icon::Question, UiService::Buttons::YesNo,
                     UiService::Answer::Yes}) == UiService::Answer::Yes;
}

void box(const QString& text, UiService::Icon icon)
{
    ui().ask({text, programTitle(), icon, UiService::Buttons::Ok, UiService::Answer::Ok});
}

// RestoreData puts the id in this column and selectLine reads it back from there, so both and the
// header labels have to agree.
constexpr int kIdColumn = 1;

} // namespace

bool NewUserWindow::admits()
{
    const auto full = guardedCall([] { return OldUserStore(gConnection()).hasFullPrivilege(gLoginId); });
    // The lookup itself failed, which is not a missing privilege: the answer is still no, but
    // without the message below.
    if (!full)
        return false;
    if (*full)
        return true;
    informationBox(QStringLiteral("Insufficient previledges"));
    return false;
}

NewUserWindow::NewUserWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_dask_newuser"));
    setWindowTitle(QStringLiteral("New User Entry"));

    auto* menuBar = new QMenuBar(this);
    QAction* getPassword = menuBar->addAction(QStringLiteral("Get Password"));
    getPassword->setObjectName(QStringLiteral("mnuPass"));
    connect(getPassword, &QAction::triggered, this, &NewUserWindow::getPassword);

    auto* heading = new QLabel(QStringLiteral(" User Entry"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    m_id = keyBox(this, QStringLiteral("dcmbCode"), QStringLiteral("#80FFFF"));
    m_username = entryBox(this, QStringLiteral("Text(0)"));
    m_username->setMaxLength(10);
    m_password = entryBox(this, QStringLiteral("Text(1)"), true);
    m_privileges = new QListWidget(this);
    m_privileges->setObjectName(QStringLiteral("List1"));
    // These texts are also the stored values, since chosenPrivilege returns the item's text. Full
    // has to keep its spelling, because hasFullPrivilege looks for that word.
    m_privileges->addItems({QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("Full")});
    // textEdited reports typing but not setText or clear, so filling the boxes in showUser or
    // ClearFields does not count as a change.
    connect(m_username, &QLineEdit::textEdited, this, &NewUserWindow::markChanged);
    connect(m_password, &QLineEdit::textEdited, this, &NewUserWindow::markChanged);
    connect(m_privileges, &QListWidget::itemClicked, this, &NewUserWindow::markChanged);

    m_grid = pickGrid(this, QStringLiteral("flx"), 4);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Sr.No."), QStringLiteral("ID"),
                                       QStringLiteral("User Id"), QStringLiteral("Previledge")});
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row) { selectLine(row); });
    // A mouse press moves the current cell before the release reports the click, so the old mark
    // is gone by the time selectLine paints the new one.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { unpaintSelectedCell(); });
    onWidgetEvent(m_grid, QEvent::FocusOut, [this](QEvent*) {
        unpaintSelectedCell();
        return false;
    });

    auto* form = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {" ID:", m_id}, {"User id:", m_username}, {"Password:", m_password}, {"Previledge:", m_privileges}};
    int row = 0;
    for (const auto& [caption, widget] : rows) {
        form->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        form->addWidget(widget, row++, 1);
    }

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdOK", "Save", &NewUserWindow::save);
    addCommandButton(buttons, this, "cmdDelete", "Delete", &NewUserWindow::deleteUser);
    addCommandButton(buttons, this, "cmdCancel", "Refresh", &NewUserWindow::ClearFields);
    addCommandButton(buttons, this, "cmdClose", "Close", &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(460, 480);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
    RestoreData();
    m_changed = false;
}

void NewUserWindow::RestoreData()
{
    // Has to come first: setRowCount and setItem delete old cells, and setRowCount can also move
    // the current cell, whose signal calls unpaintSelectedCell. A pointer kept until then could
    // lead to a deleted cell.
    m_paintedCell = nullptr;
    // A failed read gives an empty list, so the grid ends up with no lines rather than with old
    // ones.
    const std::vector<OldUser> users =
        guardedCall([] { return OldUserStore(gConnection()).list(); }).value_or(std::vector<OldUser>());
    m_grid->setRowCount(int(users.size()));
    for (int r = 0; r < int(users.size()); ++r) {
        const OldUser& u = users[size_t(r)];
        // The first column counts lines and is not the id: users 3 and 7 show as 1 and 2 there.
        const QString cells[] = {QString::number(r + 1), QString::number(u.id), u.username, u.privilege};
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_grid->setColumnWidth(kIdColumn, 80);
    m_grid->setColumnWidth(2, 133);
}

void NewUserWindow::ClearFields()
{
    for (QLineEdit* box : {m_id, m_username, m_password})
        box->clear();
    m_privileges->setCurrentRow(-1);
    m_privileges->clearSelection();
    // Undoes the lock set by selectLine; without it no new user could be typed in after a line was
    // picked.
    m_username->setEnabled(true);
    m_password->setEnabled(true);
    m_changed = false;
}

void NewUserWindow::selectLine(int row)
{
    // For an existing user the name and password stay locked until ClearFields, which leaves the
    // privilege as the part to change.
    m_username->setEnabled(false);
    m_password->setEnabled(false);
    if (row < 0 || row >= m_grid->rowCount())
        return;
    unpaintSelectedCell();
    m_paintedCell = m_grid->item(row, kIdColumn);
    m_paintedCell->setBackground(Qt::red);
    m_id->setText(m_paintedCell->text());
    showUser();
}

// May be called with nothing marked, as several grid signals end up here one after another. The id
// box keeps its value.
void NewUserWindow::unpaintSelectedCell()
{
    if (m_paintedCell)
        m_paintedCell->setBackground(Qt::white);
    m_paintedCell = nullptr;
}

void NewUserWindow::showUser()
{
    if (m_id->text().isEmpty())
        return;
    // Two layers: the outer one is empty when the read failed, the inner one when no user has the
    // id.
    const auto found =
        guardedCall([&] { return OldUserStore(gConnection()).byId(m_id->text().toLongLong()); });
    if (!found)
        return;
    const std::optional<OldUser>& user = *found;
    if (user) {
        m_username->setText(user->username);
        m_privileges->setCurrentRow(-1);
        m_privileges->clearSelection();
        // MatchFixedString ignores letter case, so a stored full selects Full. A stored word
        // outside the list selects nothing, and save then asks for a privilege.
        const auto found = m_privileges->findItems(user->privilege, Qt::MatchFixedString);
        if (!user->privilege.isEmpty() && !found.isEmpty())
            m_privileges->setCurrentItem(found.first());
    }
    m_changed = false;
}

QString NewUserWindow::chosenPrivilege() const
{
    const auto selected = m_privileges->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void NewUserWindow::save()
{
    if (!m_changed) {
        ClearFields();
        return;
    }
    OldUserStore store(gConnection());
    const bool isNew = m_id->text().isEmpty();
    if (!isNew) {
        // Looks again before asking, since an update of a row deleted meanwhile could change
        // nothing and still be reported as done.
        const auto stored = guardedCall([&] { return store.byId(m_id->text().toLongLong()); });
        if (!stored)
            return;
        if (!*stored) {
            m_changed = false; // deleted meanwhile at another workstation
            return;
        }
    }
    if (!yes(isNew ? QStringLiteral("Do You want to Save Details ")
                   : QStringLiteral("Do You Want To Modify  Details"))) {
        ClearFields();
        return;
    }
    // From here on a return keeps the entries and m_changed, so the user can correct them and
    // press Save again.
    if (m_username->text().isEmpty()) {
        criticalBox(QStringLiteral(" Enter username "));
        return;
    }
    if (chosenPrivilege().isEmpty()) {
        criticalBox(QStringLiteral("Select previledge"));
        return;
    }
    const bool saved = guardedCall([&] {
        if (isNew)
            store.insert(m_username->text(), m_password->text(), chosenPrivilege());
        else
            store.update(m_id->text().toLongLong(), m_username->text(), chosenPrivilege());
    });
    if (!saved)
        return;
    informationBox(isNew ? QStringLiteral("User Added") : QStringLiteral("User information Modified"));
    ClearFields();
    RestoreData();
}

void NewUserWindow::deleteUser()
{
    // showUser fills in the name once it has found the user, so an id alone is not enough to
    // delete.
    if (asciiTrim(m_id->text()).isEmpty() || asciiTrim(m_username->text()).isEmpty()) {
        criticalBox(QStringLiteral("Please select the Userid to be deleted"));
        return;
    }
    if (!yes(QStringLiteral("Are you sure want to delete ")))
        return;
    if (!guardedCall([&] { OldUserStore(gConnection()).remove(asciiTrim(m_id->text()).toLongLong()); }))
        return;
    ClearFields();
    RestoreData();
    box(QStringLiteral(" Details Deleted Successfully!!"), UiService::Icon::Warning);
}

// Without a positive number in the id box this ends with no message. The advice to delete and add
// again follows from update, which leaves the password alone.
void NewUserWindow::getPassword()
{
    // Only a hash is stored: no password can be shown.
    if (leadingNumber(m_id->text()) <= 0)
        return;
    box(QStringLiteral("Passwords are not retrievable. To give this user a new password, delete the user "
                       "and add the user again with the new password."),
        UiService::Icon::None);
}
