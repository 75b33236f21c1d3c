#pragma once

#include "shell/maintoolbar.h"
#include "shell/shellcommand.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QMainWindow;

// The main window's menu bar and toolbars, built from the menu table, and the switching of the
// menu items by the logged-in user's rights.
//
// The main window installs it through StandardMainMenus: the hooks are its own Exit, Login,
// Log Out and About commands; after every successful login it calls applyRightsForLogin(), and at
// Log Out switchAllOff(), so no right of the previous user stays on. The menu is a child of the
// window and dies with it.
class MainMenu : public QObject
{
public:
    static MainMenu* install(QMainWindow& window, MainWindowHooks hooks);
    ~MainMenu() override;

    // Item or submenu by name, compared without regard to letter case; nullptr when none.
    QAction* action(const QString& name) const;
    MainToolbar& toolbar() { return *m_toolbar; }

    // The switching of a successful login: the security items by level, toolbar button 1, then
    // DisableAllMenu or EnableMenu by level and ShowMenuAccordingUserWise by the user's rows.
    void applyRightsForLogin();
    // "Create New User" is shown only to the level "Full".
    void applyActivation();
    // Every item that the rights switch goes off.
    void switchAllOff();

    void setEnabled(const QString& name, bool on);
    void setVisible(const QString& name, bool on);

    // The general list, off or on by level.
    void DisableAllMenu();
    void EnableMenu();
    // Each item of the rights table on (with the menus above it) when the look-up allows it, else off.
    void ShowMenuAccordingUserWise(const std::function<int(const QString& key)>& isFormDenied);

private:
    MainMenu(QMainWindow& window, MainWindowHooks hooks);
    void build(QMainWindow& window);
    void switchGeneral(bool on);
    void switchParents(const QString& name);

    MainWindowHooks m_hooks;
    std::map<QString, QAction*> m_actions; // by lower-case name
    std::map<QString, QString> m_parents;  // lower-case name -> parent's name
    std::unique_ptr<MainToolbar> m_toolbar;
};
