#pragma once

#include <QDateTime>
#include <QString>

class Database;

// "Now" for the whole program: the database server's clock when a server is named, the
// workstation's otherwise; whole seconds. Tests freeze it.
class Clock
{
public:
    static QDateTime now(); // GetServerDateTime(gServerName)

    static void freeze(const QDateTime& at);
    // Clears both frozen clocks.
    static void unfreeze();
    static bool isFrozen();

    // Lets the seconds pass before the caller goes on. A frozen clock moves on by them at once, so
    // tests never sleep; otherwise the event loop runs meanwhile, taking no input, so that windows
    // stay drawn.
    static void wait(int seconds);

    // The database whose server answers; the program's connection unless set.
    static void setDatabase(Database* db);

    // The workstation's own date and time, for the few dates taken from the workstation's calendar
    // rather than the server's. Tests freeze it apart from the server's; unfrozen, it follows a
    // frozen server clock.
    static QDateTime workstation();
    static void freezeWorkstation(const QDateTime& at);
};

QDateTime GetServerDateTime(const QString& serverName);
