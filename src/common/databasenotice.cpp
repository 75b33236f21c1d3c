#include "common/databasenotice.h"

#include "common/database.h"
#include "common/uiservice.h"

void showDatabaseRefusal(const DbError& error, const QString& lead)
{
    // Words only: the statement, its values and the driver's text go to the log.
    if (lead.isEmpty() &&
        (error.cause() == DbError::Cause::ConnectionLost || error.cause() == DbError::Cause::DiskFull)) {
        ui().notice(error.userText()); // says itself that nothing was saved
        return;
    }
    const QString first =
        lead.isEmpty() ? QStringLiteral("The database could not complete the action, nothing was changed:")
                       : lead;
    ui().notice(first + u'\n' + error.userText());
}
