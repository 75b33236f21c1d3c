#include "minutetasks.h"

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
    if (minute == lastMinute())
        return;
    lastMinute() = minute;
    for (const auto& [name, task] : tasks())
        task();
}
