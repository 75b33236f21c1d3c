/*
 * Turns the rows of menuTree() into a menu bar and then switches the resulting actions by name as
 * users log in and out. Building fills two maps keyed by lower-case name, one to the action and
 * one to the parent's name, and all later switching goes through them. A login first sets the
 * general items by level and then lets the user's own rights decide item by item, so the second
 * pass has the last word. The toolbar is built after the menus and gets its own copy of the hooks.
 */
#include "mainmenu.h"

#include "common/session.h"
#include "shell/loginrights.h"
#include "shell/loginservice.h"
#include "shell/menurights.h"
#include "shell/menutree.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <set>

namespace {

const QString kUserPermission = QStringLiteral("mnuUserPermission");
const QString kLoginCreation = QStringLiteral("mnuLoginCreation");
const QString kCreateNewUser = QStringLiteral("mnunwusr");

} // namespace

MainMenu* MainMenu::install(QMainWindow& window, MainWindowHooks hooks)
{
    // The window becomes the owner through setParent, so callers must not delete the returned
    // pointer.
    auto* menu = new MainMenu(window, std::move(hooks));
    menu->setParent(&window);
    return menu;
}

MainMenu::MainMenu(QMainWindow& window, MainWindowHooks hooks) : m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("MainMenu"));
    build(window);
    m_toolbar = std::make_unique<MainToolbar>(window, m_hooks);
}

MainMenu::~MainMenu() = default;

void MainMenu::build(QMainWindow& window)
{
    // A row becomes a submenu only because some other row names it as parent, so these names must
    // be known before the first row is built.
    std::set<QString> submenus;
    for (const MenuItemRow& row : menuTree())
        if (row.parent)
            submenus.insert(QString::fromLatin1(row.parent).toLower());

    QMenuBar* bar = window.menuBar();
    std::map<QString, QMenu*> menus;
    for (const MenuItemRow& row : menuTree()) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromLatin1(row.caption);
        // at() throws for a parent that has not been built yet, so the table must list each
        // submenu above its items.
        QMenu* parent = row.parent ? menus.at(QString::fromLatin1(row.parent).toLower()) : nullptr;
        QAction* action = nullptr;
        if (submenus.count(name.toLower())) {
            QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
            menu->setObjectName(name);
            menus[name.toLower()] = menu;
            // The submenu's own action is stored, so a whole submenu is switched by name just like
            // a single item. The command of such a row is not connected.
            action = menu->menuAction();
        } else {
            action = parent ? parent->addAction(caption) : bar->addAction(caption);
            const ShellCommand command = row.command;
            connect(action, &QAction::triggered, this, [this, command] { command.run(m_hooks); });
        }
        action->setObjectName(name);
        // A Hidden row passes both tests and ends up disabled as well as hidden.
        if (row.initial != MenuItemRow::Initial::Enabled)
            action->setEnabled(false);
        if (row.initial == MenuItemRow::Initial::Hidden)
            action->setVisible(false);
        m_actions[name.toLower()] = action;
        if (row.parent)
            m_parents[name.toLower()] = QString::fromLatin1(row.parent);
    }
}

QAction* MainMenu::action(const QString& name) const
{
    const auto it = m_actions.find(name.toLower());
    return it == m_actions.end() ? nullptr : it->second;
}

void MainMenu::setEnabled(const QString& name, bool on)
{
    // A name without an action is skipped silently.
    if (QAction* a = action(name))
        a->setEnabled(on);
}

void MainMenu::setVisible(const QString& name, bool on)
{
    if (QAction* a = action(name))
        a->setVisible(on);
}

void MainMenu::applyRightsForLogin()
{
    // gUserLevel was just read from the user's own login row; the administrator passes the look-ups too.
    const bool administrator = LoginService::isAdministrator(gUserLevel);
    setEnabled(kUserPermission, administrator);
    setEnabled(kLoginCreation, administrator);
    m_toolbar->applyWalkInRule();
    if (administrator)
        EnableMenu();
    else
        DisableAllMenu();
    // The rights are loaded once here and then asked for each item. This must follow the general
    // switching, which would otherwise overwrite its results.
    const LoginRights rights = LoginRights::load(gLoginId, gUserLevel);
    ShowMenuAccordingUserWise([&rights](const QString& key) { return rights.IsFormDenied(key); });
}

void MainMenu::applyActivation()
{
    setVisible(kCreateNewUser, LoginService::mayCreateNewUser(gUserLevel));
}

void MainMenu::switchAllOff()
{
    DisableAllMenu();
    for (const MenuRights::RightsItem& item : MenuRights::rightsItems())
        setEnabled(QString::fromLatin1(item.name), false);
    setEnabled(kUserPermission, false);
    setEnabled(kLoginCreation, false);
}

void MainMenu::switchGeneral(bool on)
{
    for (const char* name : MenuRights::generalItems())
        setEnabled(QString::fromLatin1(name), on);
}

void MainMenu::DisableAllMenu()
{
    switchGeneral(false);
}

void MainMenu::EnableMenu()
{
    switchGeneral(true);
}

void MainMenu::switchParents(const QString& name)
{
    // Climbs one level per turn and stops at a top-level name, which has no entry. For an item in
    // submenu Y of menu Z it enables Y, then Z, but not the item itself.
    for (auto it = m_parents.find(name.toLower()); it != m_parents.end();
         it = m_parents.find(it->second.toLower()))
        setEnabled(it->second, true);
}

void MainMenu::ShowMenuAccordingUserWise(const std::function<int(const QString& key)>& isFormDenied)
{
    for (const MenuRights::RightsItem& item : MenuRights::rightsItems()) {
        const QString name = QString::fromLatin1(item.name);
        // Only -1 means denied; 0 or any other value switches the item on.
        if (isFormDenied(item.key) == -1) {
            setEnabled(name, false);
            continue;
        }
        if (item.switchParents)
            switchParents(name);
        setEnabled(name, true);
    }
}
