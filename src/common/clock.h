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
    static void unfreeze();
    static bool isFrozen();

    // The database whose server answers; the program's connection unless set.
    static void setDatabase(Database* db);
};

QDateTime GetServerDateTime(const QString& serverName);
