#pragma once

#include <QString>

#include <functional>
#include <map>

class QMdiArea;
class QWidget;

// Every working window by its name (which is also its rights key): how to make it and how it
// opens. Menus and toolbar open windows only through here; each area registers its own windows.
class WindowRegistry
{
public:
    enum class OpenMode
    {
        MdiChild,            // one at a time inside the main window; opening again brings it forward
        MdiChildNewInstance, // a new one inside the main window each time
        Modal,               // a dialog shown modally through the UI service, then deleted
    };
    // Makes the window; nullptr when the window refuses to open (it has said why).
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    void add(const QString& name, OpenMode mode, Factory create);
    bool has(const QString& name) const;
    OpenMode mode(const QString& name) const;

    // Opens the window as registered; nullptr when it is not registered (yet) or was modal.
    QWidget* open(const QString& name);
    // Opens it the way the caller asks (a menu may open modally what the toolbar opens in place).
    QWidget* open(const QString& name, OpenMode how);
    // The open window of that name inside the main window, if any.
    QWidget* find(const QString& name) const;

    void setMdiArea(QMdiArea* area);
    QMdiArea* mdiArea() const { return m_area; }
    // Closes every open working window (Log Out).
    void closeAll();

private:
    struct Entry
    {
        OpenMode mode;
        Factory create;
    };
    std::map<QString, Entry> m_entries; // by lower-case name: names compare without letter case
    QMdiArea* m_area = nullptr;
};
