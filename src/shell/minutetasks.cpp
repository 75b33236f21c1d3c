#include "minutetasks.h"

#include <QScopeGuard>

#include <map>

namespace {

std::map<QString, std::function<void()>>& tasks()
{
    static std::map<QString, std::function<void()>> all;
    return all;
}

QDateTime& lastMinute()
{
    static QDateTime minute;
    return minute;
}

} // namespace

void MinuteTasks::add(const QString& name, std::function<void()> task)
{
    tasks()[name] = std::move(task);
}

void MinuteTasks::tick(const QDateTime& now)
{
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    // A task's box keeps the clock running under it: the minutes passing meanwhile start no further
    // run over it, whose boxes would pile up.
    static bool running = false;
    if (minute == lastMinute() || running)
        return;
    lastMinute() = minute;
    running = true;
    const auto done = qScopeGuard([] { running = false; });
    for (const auto& [name, task] : tasks())
        task();
}
