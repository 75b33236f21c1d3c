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

QString startUpFailure(const ConnectionSettings& settings, const QString& reason)
{
    // What was tried and why it failed, on the line below; never a password.
    QString text = QStringLiteral("DATABASE NOT FOUND. VERIFY NETWORK CONNECTION\n") + settings.target();
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

Database* OpenDatabaseConnection(const QString& sourceName)
{
    if (!slot())
        slot() = std::make_unique<Database>(ConnectionSettings::load(sourceName));
    QString reason;
    if (slot()->open(&reason))
        return slot().get();
    ui().plain(startUpFailure(slot()->settings(), reason));
    slot().reset();
    std::exit(1);
}
