#include "common/databasenotice.h"

#include "common/database.h"
#include "common/uiservice.h"

void showDatabaseRefusal(const DbError& error, const QString& lead)
{
    // The driver's text names the cause; the statement stays with the developer.
    const QString cause = error.driverText().isEmpty() ? QString::fromUtf8(error.what()) : error.driverText();
    const QString first =
        lead.isEmpty() ? QStringLiteral("The database could not complete the action, nothing was changed:")
                       : lead;
    ui().notice(first + u'\n' + cause);
}
