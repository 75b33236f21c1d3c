#include "connection.h"

#include "database.h"
#include "uiservice.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>

namespace {
std::unique_ptr<Database>& slot()
{
    static std::unique_ptr<Database> db;
    return db;
}
} // namespace

Database& gConnection()
{
    if (!slot())
        slot() = std::make_unique<Database>(ConnectionSettings::load(ConnectionSourceName()));
    return *slot();
}

Database* connectionIfOpen()
{
    return (slot() && slot()->isOpen()) ? slot().get() : nullptr;
}

void setConnection(std::unique_ptr<Database> db)
{
    slot() = std::move(db);
}

QString ConnectionSourceName()
{
    return QStringLiteral("con_open");
}

namespace {

// Whether the SQLite file is there, or may be (a folder that may not be searched hides it): the start
// then says it could not be opened, not that it was not found.
bool sqliteFileThere(const ConnectionSettings& settings)
{
    if (settings.driver != ConnectionSettings::Driver::Sqlite || !settings.unknownDriver.isEmpty())
        return false;
    struct stat info = {};
    return ::stat(QFile::encodeName(settings.file).constData(), &info) == 0 ||
           (errno != ENOENT && errno != ENOTDIR);
}

} // namespace

QString startUpFailure(const ConnectionSettings& settings, const QString& reason, bool reached)
{
    // What was tried and why it failed, on the line below; never a password.
    QString text = (reached || sqliteFileThere(settings)
                        ? QStringLiteral("THE DATABASE COULD NOT BE OPENED\n")
                        : QStringLiteral("DATABASE NOT FOUND. VERIFY NETWORK CONNECTION\n")) +
                   settings.target();
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

Database* OpenDatabaseConnection(const QString& sourceName)
{
    if (!slot())
        slot() = std::make_unique<Database>(ConnectionSettings::load(sourceName));
    QString reason;
    DbError::Cause cause = DbError::Cause::Statement;
    if (slot()->open(&reason, &cause))
        return slot().get();
    ui().plain(startUpFailure(slot()->settings(), reason, cause == DbError::Cause::DiskFull));
    slot().reset();
    std::exit(1);
}
