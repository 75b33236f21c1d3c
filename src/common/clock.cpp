/*
 * Picks the current time from the first source that applies: a frozen time, the workstation's
 * clock when the server name is blank, the database server's clock, and the workstation's again
 * when the server gives no valid time. The state is held in file-level globals, where a null
 * QDateTime means not frozen. Times are cut to whole seconds as they are frozen or read.
 */
#include "clock.h"

#include "apptitle.h"
#include "connection.h"
#include "database.h"
#include "session.h"
#include "uiservice.h"
#include "values.h"

#include <QEventLoop>
#include <QTimer>

namespace {
QDateTime g_frozen;
QDateTime g_frozenWorkstation;
Database* g_database = nullptr;
bool g_warned = false;

QDateTime wholeSeconds(const QDateTime& dt)
{
    // 12:30:15.900 becomes 12:30:15, and the result is in local time whatever the zone of dt.
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
}

QDateTime workstationNow()
{
    return wholeSeconds(QDateTime::currentDateTime());
}
} // namespace

QDateTime Clock::now()
{
    return GetServerDateTime(gServerName);
}

void Clock::freeze(const QDateTime& at)
{
    g_frozen = wholeSeconds(at);
}

void Clock::unfreeze()
{
    g_frozen = QDateTime();
    g_frozenWorkstation = QDateTime();
}

QDateTime Clock::workstation()
{
    if (g_frozenWorkstation.isValid())
        return g_frozenWorkstation;
    if (g_frozen.isValid())
        return g_frozen;
    return workstationNow();
}

void Clock::freezeWorkstation(const QDateTime& at)
{
    g_frozenWorkstation = wholeSeconds(at);
}

void Clock::wait(int seconds)
{
    if (seconds <= 0)
        return;
    if (g_frozen.isValid()) {
        g_frozen = g_frozen.addSecs(seconds);
        // Both frozen clocks move together, so the gap between them stays the same.
        if (g_frozenWorkstation.isValid())
            g_frozenWorkstation = g_frozenWorkstation.addSecs(seconds);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool Clock::isFrozen()
{
    return g_frozen.isValid();
}

void Clock::setDatabase(Database* db)
{
    g_database = db;
}

QDateTime GetServerDateTime(const QString& serverName)
{
    if (g_frozen.isValid())
        return g_frozen;
    if (asciiTrim(serverName).isEmpty())
        return workstationNow();
    // connectionIfOpen gives null until the program's connection is open, so asking the time early
    // does not open it.
    Database* db = g_database ? g_database : connectionIfOpen();
    if (db && db->isOpen()) {
        try {
            const QDateTime dt = Dialect::readDateTime(db->scalar(db->dialect().serverTimeQuery()));
            if (dt.isValid())
                return wholeSeconds(dt);
        } catch (const DbError&) {
        }
    }
    // A record of zeros would stamp 1970 on everything: use the workstation's clock instead.
    if (!g_warned) {
        // Set before the notice, so a time asked for while it shows brings up no second one;
        // nothing resets it.
        g_warned = true;
        ui().notice(
            QStringLiteral("The server's clock cannot be read. This workstation's clock is used instead."),
            programTitle());
    }
    return workstationNow();
}
