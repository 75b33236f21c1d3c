#pragma once

#include <QString>
#include <QVariant>

// The program's own settings: a Qt settings file in the user's configuration directory
// (FO_SETTINGS_FILE names another), each key overridable by an environment variable.
class AppSettings
{
public:
    static QVariant value(const QString& key, const char* envName, const QVariant& fallback = QVariant());
    // Writes the file whole as the program's own, closed to other users (0600 less the umask, in a
    // folder made 0700 less the umask); a link or anything but a file of the program's user in its
    // place is refused and left as it is. The reason it was not written; empty once it is.
    static QString setValue(const QString& key, const QVariant& value);
    static QString filePath();
};

// The data source "con_open".
struct ConnectionSettings
{
    enum class Driver
    {
        Sqlite,
        Postgresql
    };

    Driver driver = Driver::Sqlite;
    QString file; // SQLite database file
    QString host; // PostgreSQL
    int port = 5432;
    QString database;
    QString user = QStringLiteral("sa");
    QString password; // never logged or shown
    QString schema;   // PostgreSQL schema searched first; empty for the default
    // A driver setting that names neither database, as written; such settings never open, so that
    // a typo cannot send a hotel's entries into a second database.
    QString unknownDriver;

    static ConnectionSettings load(const QString& sourceName);
    // What a connection with these settings tries to open, for the start-up message (no password).
    QString target() const;
    static QString defaultSqliteFile();
};
