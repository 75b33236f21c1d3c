#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QWidget;

// What a caller hands to the window it opens. Each window reads the fields its own opening uses
// and leaves the rest; the module-level values that a window's Part reads are set from these by
// the window's factory, in that one place.
struct WindowArgs
{
    qint64 stayId = 0;
    QString room;
    QDate fromDate;
    QDate toDate;
    qint64 billId = 0;
    QString searchText;
    QString searchColumn;
    qint64 currentKey = 0; // a pick list's row the caller holds, marked and made current
    QList<qint64> ids;     // the ids a picker hands its window (groups, stays); gone when it closes
};

enum class WindowOpenMode
{
    MdiChild,            // one at a time inside the main window; opening again brings it forward
    MdiChildNewInstance, // a new one inside the main window each time
    Modal,               // a dialog shown modally through the UI service, then deleted
};

// One window of the program. The name is its objectName and its rights key.
struct CataloguedWindow
{
    // Makes the window; nullptr when the window refuses to open (it has said why).
    using Factory = std::function<QWidget*(const WindowArgs&)>;

    QString name;
    QString caption;
    WindowOpenMode mode = WindowOpenMode::Modal;
    Factory create;      // empty while the area that owns the window is not built: it opens nothing
    QString rightsLabel; // its line in the permissions list; empty when the list does not show it
};

// Every window by name, each row added by the area that owns the window. The menus, the toolbar,
// the permissions list and the window registry read their windows from here.
class WindowCatalogue
{
public:
    static WindowCatalogue& instance();

    // A row of a name already catalogued replaces it (names compare without letter case).
    void add(CataloguedWindow row);
    const CataloguedWindow* find(const QString& name) const;
    std::vector<const CataloguedWindow*> rows() const;

private:
    std::map<QString, CataloguedWindow> m_rows; // by lower-case name
};
