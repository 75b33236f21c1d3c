#include "connection.h"

#include "database.h"
#include "uiservice.h"

#include <QCoreApplication>

#include <cstdlib>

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

Database* OpenDatabaseConnection(const QString& sourceName)
{
    if (!slot())
        slot() = std::make_unique<Database>(ConnectionSettings::load(sourceName));
    QString reason;
    if (slot()->open(&reason))
        return slot().get();
    // The reason names a wrong setting (such as a schema that does not exist); never a password.
    ui().plain(QStringLiteral("DATABASE NOT FOUND. VERIFY NETWORK CONNECTION") +
               (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
    slot().reset();
    std::exit(1);
}
