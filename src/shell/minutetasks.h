#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Work the main window's Timer1 runs once a minute (an area's reminders, say). Areas above the
// shell register theirs by name; registering a name again replaces its task.
namespace MinuteTasks {
void add(const QString& name, std::function<void()> task);
// Runs every task when `now` lies in another minute than the last run and no run is still open.
void tick(const QDateTime& now);
} // namespace MinuteTasks
