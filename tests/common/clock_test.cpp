/*
 * Checks that the time comes in whole seconds from each source: the workstation for a blank server
 * name, the frozen moment while the clock is frozen, the database server for a named one. Only the
 * last needs the database fixture.
 */
#include "common/clock.h"
#include "common/session.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QThread>

TEST(Clock, BlankServerNameGivesTheWorkstationClockInWholeSeconds)
{
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        // A second of slack, since the answer loses its milliseconds: asked at 10:00:00.900 it is
        // 10:00:00, earlier than the moment before the call.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QDateTime now = GetServerDateTime(name);
        EXPECT_GE(now, before);
        EXPECT_LE(now, QDateTime::currentDateTime().addSecs(1));
        EXPECT_EQ(now.time().msec(), 0);
    }
}

TEST(Clock, FrozenClockAnswersEveryCaller)
{
    // The 700 ms must be cut, not rounded up to 12:00:00.
    const QDateTime at(QDate(2024, 3, 31), QTime(11, 59, 59, 700));
    Clock::freeze(at);
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2024, 3, 31), QTime(11, 59, 59)));
    EXPECT_EQ(GetServerDateTime(QStringLiteral("anything")), Clock::now());
    // The frozen moment is shared by the whole process, so tests run later would read it too.
    Clock::unfreeze();
    EXPECT_FALSE(Clock::isFrozen());
}

class ServerClockTest : public DbTest
{
};

TEST_P(ServerClockTest, NamedServerAnswersFromTheDatabaseServer)
{
    ScriptedUi ui;
    const QDateTime now = GetServerDateTime(QStringLiteral("dbserver"));
    EXPECT_LE(qAbs(now.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_TRUE(ui.messages().empty());

    // Inside a long save the server's clock still moves.
    Transaction tx(db());
    const QDateTime first = GetServerDateTime(QStringLiteral("dbserver"));
    // Longer than a second, so that two answers in whole seconds must differ. PostgreSQL's now()
    // would fail here, as it stays at the transaction's start.
    QThread::msleep(1100);
    EXPECT_GT(GetServerDateTime(QStringLiteral("dbserver")), first);
}

FO_DB_TEST_SUITE(ServerClockTest);
