#include "common/guardedcall.h"

Q_LOGGING_CATEGORY(lcDatabase, "fo.database")

void logDatabaseRefusal(const DbError& error, const std::source_location& where)
{
    qCWarning(lcDatabase).noquote()
        << where.function_name()
        << QStringLiteral("%1:%2").arg(QString::fromUtf8(where.file_name())).arg(where.line())
        << "statement:" << error.statement() << "driver:" << error.driverText();
}
