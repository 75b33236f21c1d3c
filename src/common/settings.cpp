#include "settings.h"

#include "ownfiles.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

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
        if (!env.isNull() && !env.isEmpty())
            return QString::fromLocal8Bit(env);
    }
    return openSettings()->value(key, fallback);
}

void AppSettings::setValue(const QString& key, const QVariant& value)
{
    OwnFiles::makeFolder(QFileInfo(filePath()).absolutePath());
    openSettings()->setValue(key, value);
}

QString ConnectionSettings::defaultSqliteFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/frontoffice.sqlite");
}

ConnectionSettings ConnectionSettings::load(const QString& sourceName)
{
    const QString g = sourceName + u'/';
    ConnectionSettings s;
    const QString driver =
        AppSettings::value(g + QStringLiteral("driver"), "FO_DB_DRIVER", QStringLiteral("sqlite"))
            .toString()
            .trimmed()
            .toLower();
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
    if (!unknownDriver.isEmpty())
        return QStringLiteral("Database driver \"%1\" in the settings (known: sqlite, postgresql)")
            .arg(unknownDriver);
    if (driver == Driver::Sqlite)
        return QStringLiteral("SQLite file %1").arg(file);
    return QStringLiteral("PostgreSQL server %1, port %2, database %3").arg(host).arg(port).arg(database);
}
