#include "shell/minutetasks.h"

#include <gtest/gtest.h>

namespace {

// A day no other case's main window ticks in: the last minute run is the program's, shared by all cases.
const QDate kDay(2001, 2, 3);
int g_runs = 0;
int g_boxesLeft = 0; // runs that show a box, under which the clock goes on ticking

void taskWithABox()
{
    ++g_runs;
    if (g_boxesLeft > 0) {
        --g_boxesLeft;
        for (int minute = 1; minute <= 3; ++minute) // the minutes pass while the box waits
            MinuteTasks::tick(QDateTime(kDay, QTime(9, minute)));
    }
}

} // namespace

TEST(MinuteTasksTest, MinutesPassingUnderATasksBoxStartNoRunOverIt)
{
    MinuteTasks::add(QStringLiteral("test: a task with a box"), &taskWithABox);
    g_runs = 0;
    g_boxesLeft = 1;
    MinuteTasks::tick(QDateTime(kDay, QTime(9, 0)));
    EXPECT_EQ(g_runs, 1);
    // Once the box is closed the next minute runs it again, once a minute.
    MinuteTasks::tick(QDateTime(kDay, QTime(9, 4)));
    MinuteTasks::tick(QDateTime(kDay, QTime(9, 4, 30)));
    EXPECT_EQ(g_runs, 2);
    MinuteTasks::add(QStringLiteral("test: a task with a box"), [] {});
}
