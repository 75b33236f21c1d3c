/*
 * Shows the driver's text for a refused statement, or the exception's own message when the driver
 * gave none.
 */
#include "dbnotice.h"

#include "common/database.h"
#include "common/uiservice.h"

void noticeDatabaseError(const DbError& error)
{
    const QString reason =
        error.driverText().isEmpty() ? QString::fromUtf8(error.what()) : error.driverText();
    ui().notice(QStringLiteral("The database refused the action: %1").arg(reason));
}
