#pragma once

#include "shell/shellcommand.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class QAction;
class QMainWindow;
class QToolBar;

// The main window's toolbars: Toolbar1 with its seventeen buttons and their drop-down lists, and
// Toolbar2, whose buttons run nothing. Unlike the menu, every command asks IsFormDenied when it
// is used and refuses with a message.
class MainToolbar
{
public:
    MainToolbar(QMainWindow& window, MainWindowHooks hooks);

    QToolBar* toolbar1() const { return m_toolbar1; }
    QToolBar* toolbar2() const { return m_toolbar2; }
    // Button by position, 1 to 17 from the left (separators included).
    QAction* button(int position) const;
    // Drop-down item by key, compared without regard to letter case; nullptr when none.
    QAction* item(const QString& key) const;

    // A click on the button itself.
    void click(int position) const;
    // A drop-down item chosen; a key that matches no item does nothing.
    void choose(const QString& key) const;

    // Button 1 (walk-in) is hidden for a user whose row for the walk-in has every right off.
    void applyWalkInRule();

    // Every window the toolbar opens and every rights key it asks.
    static QStringList windowNames();

private:
    MainWindowHooks m_hooks;
    QToolBar* m_toolbar1 = nullptr;
    QToolBar* m_toolbar2 = nullptr;
    std::vector<QAction*> m_buttons;     // index = position - 1
    std::map<QString, QAction*> m_items; // by lower-case key
};
