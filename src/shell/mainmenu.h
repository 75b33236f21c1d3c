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
// How the main window uses it:
//   - In its constructor, after its QMdiArea is made and handed to
//     WindowRegistry::instance().setMdiArea():
//       m_menu = MainMenu::install(*this, {[this] { exitCommand(); }, [this] { loginCommand(); },
//                                          [this] { logOutCommand(); }, [this] { aboutCommand(); }});
//     each hook being the window's own command: the exit question, the login window without a
//     question, the log-out question and then the login window, the About window. The menu is a
//     child of the window and dies with it.
//   - When it loads, after reading the settings: m_menu->toolbar().applyWalkInRule().
//   - After every successful login, once gLoginId, gLoginName and gUserLevel are set (the login
//     window calls it on the main window's menu): m_menu->applyRightsForLogin().
//   - On every activation: m_menu->applyActivation().
//   - switchAllOff() is there for a caller that must leave no rights-controlled item on; a Log Out
//     itself keeps the previous user's menus until another login succeeds.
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
