#pragma once

#include <QDateTime>

#include <functional>

class Database;
class QWidget;

// Lines a member keeps beyond the shared ones (the venue windows' service and equipment lines):
// built into the window, cleared, loaded and saved with the stay.
class StayMemberPanel
{
public:
    virtual ~StayMemberPanel() = default;
    virtual QWidget* page() const = 0;
    // Empty lines and boxes, the pickers at the moment.
    virtual void clear(const QDateTime& now) = 0;
    virtual void load(Database& db, qint64 stayId) = 0;
    // What the save writes for the saved stay inside its transaction, taken from the lines now.
    virtual std::function<void(Database&, qint64)> rowWriter() const = 0;
};
