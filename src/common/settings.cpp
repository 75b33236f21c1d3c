/*
 * Reads and writes the program's settings file and builds the connection settings from it. A read
 * looks at the environment variable first, then the file, then the caller's fallback. A write
 * copies the whole file into a private draft, changes one key there and hands the finished bytes
 * over to replace the old file. Loading a connection is a series of such reads under the source's
 * name, with the driver's spelling checked on the way.
 */
#include "settings.h"

#include "ownfiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// The settings may hold the database's password: closed to everyone but their user (less the umask).
constexpr mode_t kSettingsFolderMode = 0700;
constexpr mode_t kSettingsFileMode = 0600;

// The path is worked out on each call, so a changed FO_SETTINGS_FILE counts from the next read or
// write.
std::unique_ptr<QSettings> openSettings()
{
    const QString path = AppSettings::filePath();
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace

QString AppSettings::filePath()
{
    const QByteArray env = qgetenv("FO_SETTINGS_FILE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/frontoffice.ini");
}

QVariant AppSettings::value(const QString& key, const char* envName, const QVariant& fallback)
{
    if (envName) {
        const QByteArray env = qgetenv(envName);
        // An empty variable counts as not set: it cannot blank out a value the file holds.
        if (!env.isNull() && !env.isEmpty())
            return QString::fromLocal8Bit(env);
    }
    return openSettings()->value(key, fallback);
}

QString AppSettings::setValue(const QString& key, const QVariant& value)
{
    const QString path = filePath();
    const QString folder = QFileInfo(path).absolutePath();
    OwnFiles::makeFolder(folder, kSettingsFolderMode);
    // Qt's writer would write through a link in the file's place and give a new file the umask's
    // bits; the settings (the database's password among them) are drawn up in a folder of the
    // program's own beside them and put in place whole, as the program's own file.
    QTemporaryDir draftFolder(folder + QStringLiteral("/.frontoffice-settings-XXXXXX"));
    // Carries the first failure through the steps below: each runs only while this is empty, so a
    // draft that failed never reaches the real file.
    QString refused = draftFolder.isValid() ? QString() : draftFolder.errorString();
    const QString draft = draftFolder.filePath(QStringLiteral("frontoffice.ini"));
    if (refused.isEmpty()) {
        const std::unique_ptr<QSettings> current = openSettings();
        QSettings next(draft, QSettings::IniFormat);
        for (const QString& each : current->allKeys())
            next.setValue(each, current->value(each));
        // Set after the copying, so that the new value wins over the old one under the same key.
        next.setValue(key, value);
        // Brings the draft to disk, since it is read back below as plain bytes through another
        // file object.
        next.sync();
        if (next.status() != QSettings::NoError)
            refused = QStringLiteral("the settings could not be drawn up");
    }
    QFile drawn(draft);
    if (refused.isEmpty() && !drawn.open(QIODevice::ReadOnly))
        refused = drawn.errorString();
    if (refused.isEmpty())
        refused = OwnFiles::replace(path, drawn.readAll(), OwnFiles::Folder::AsGiven, kSettingsFileMode);
    // Names the path and the reason but not the key's value, which may be the password.
    if (!refused.isEmpty())
        qWarning().noquote() << "The settings file" << path << "was not written:" << refused;
    return refused;
}

QString ConnectionSettings::defaultSqliteFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/frontoffice.sqlite");
}

ConnectionSettings ConnectionSettings::load(const QString& sourceName)
{
    // The key carries the source's name but the variables do not: for "con_open" the host is read
    // from con_open/host, while FO_DB_HOST overrides it for whichever source is loaded.
    const QString g = sourceName + u'/';
    ConnectionSettings s;
    const QString driver =
        AppSettings::value(g + QStringLiteral("driver"), "FO_DB_DRIVER", QStringLiteral("sqlite"))
            .toString()
            .trimmed()
            .toLower();
    // Compared after trimming and lowering, so " PostgreSQL " is accepted. An unknown name leaves
    // the driver at its default, Sqlite; unknownDriver alone marks such settings.
    if (driver == u"postgresql" || driver == u"psql" || driver == u"postgres")
        s.driver = Driver::Postgresql;
    else if (driver == u"sqlite" || driver == u"sqlite3")
        s.driver = Driver::Sqlite;
    else
        s.unknownDriver = driver.isEmpty() ? QStringLiteral("(empty)") : driver;
    s.file = AppSettings::value(g + QStringLiteral("file"), "FO_DB_FILE", defaultSqliteFile()).toString();
    s.host =
        AppSettings::value(g + QStringLiteral("host"), "FO_DB_HOST", QStringLiteral("localhost")).toString();
    s.port = AppSettings::value(g + QStringLiteral("port"), "FO_DB_PORT", 5432).toInt();
    s.database =
        AppSettings::value(g + QStringLiteral("database"), "FO_DB_NAME", QStringLiteral("frontoffice"))
            .toString();
    s.user = AppSettings::value(g + QStringLiteral("user"), "FO_DB_USER", QStringLiteral("sa")).toString();
    s.password = AppSettings::value(g + QStringLiteral("password"), "FO_DB_PASSWORD", QString()).toString();
    s.schema = AppSettings::value(g + QStringLiteral("schema"), "FO_DB_SCHEMA", QString()).toString();
    return s;
}

QString ConnectionSettings::target() const
{
    // Asked before the driver, which still says Sqlite when the name was not recognised.
    if (!unknownDriver.isEmpty())
        return QStringLiteral("Database driver \"%1\" in the settings (known: sqlite, postgresql)")
            .arg(unknownDriver);
    if (driver == Driver::Sqlite)
        return QStringLiteral("SQLite file %1").arg(file);
    return QStringLiteral("PostgreSQL server %1, port %2, database %3").arg(host).arg(port).arg(database);
}
