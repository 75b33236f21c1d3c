#pragma once

#include "shell/windowcatalogue.h"

#include <QString>

class QMdiArea;
class QWidget;

// Opens the catalogued windows by name (which is also their rights key). Menus, toolbar and windows
// open each other only through here.
class WindowRegistry
{
public:
    using OpenMode = WindowOpenMode;

    static WindowRegistry& instance();

    // Opens the window the way the catalogue says; nullptr when it is not built (yet) or was modal.
    QWidget* open(const QString& name, const WindowArgs& args = {});
    // Opens it the way the caller asks (a menu may open modally what the toolbar opens in place).
    QWidget* open(const QString& name, OpenMode how, const WindowArgs& args = {});
    // The open window of that name inside the main window, if any.
    QWidget* find(const QString& name) const;

    void setMdiArea(QMdiArea* area);
    QMdiArea* mdiArea() const { return m_area; }
    // Closes every open working window (Log Out).
    void closeAll();

private:
    QMdiArea* m_area = nullptr;
};
