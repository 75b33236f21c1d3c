/*
 * Writes refusals as warnings to one logging category, with the function that made the call; only
 * the amount refusal can also raise a notice from here.
 */
#include "common/guardedcall.h"

#include "common/uiservice.h"

Q_LOGGING_CATEGORY(lcDatabase, "fo.database")

void logDatabaseRefusal(const DbError& error, const std::source_location& where)
{
    qCWarning(lcDatabase).noquote()
        << where.function_name()
        << QStringLiteral("%1:%2").arg(QString::fromUtf8(where.file_name())).arg(where.line())
        << "statement:" << error.statement() << "driver:" << error.driverText();
}

void showAmountRefusal(const std::source_location& where, bool show)
{
    qCWarning(lcDatabase).noquote() << where.function_name() << "amount out of range";
    // The warning is logged whether or not the notice is shown.
    if (show)
        ui().notice(QStringLiteral("An amount is out of range, nothing was changed."));
}
