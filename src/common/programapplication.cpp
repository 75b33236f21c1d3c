/*
 * Wraps Qt's event delivery so that an exception thrown by a handler is reported instead of
 * leaving the event loop. Database and amount errors get their own reports; anything else is
 * logged and gets a general notice.
 */
#include "programapplication.h"

#include "database.h"
#include "databasenotice.h"
#include "guardedcall.h"
#include "money.h"
#include "uiservice.h"

#include <source_location>

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    // Taken here, so the reports are given this function's location and not that of the handler
    // that threw.
    const auto where = std::source_location::current();
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        logDatabaseRefusal(e, where);
        showDatabaseRefusal(e, QString());
    } catch (const MoneyRangeError&) {
        showAmountRefusal(where, true);
    } catch (const std::exception& e) {
        qCCritical(lcDatabase).noquote() << "unexpected fault in a window's handler:" << e.what();
        ui().notice(QStringLiteral("The action stopped on an unexpected fault and may not be complete; the "
                                   "details are in the program's log. The windows keep their entries."));
    } catch (...) {
        qCCritical(lcDatabase).noquote() << "unexpected fault in a window's handler";
        ui().notice(QStringLiteral("The action stopped on an unexpected fault and may not be complete; the "
                                   "details are in the program's log. The windows keep their entries."));
    }
    // Reached after a caught exception only: the event counts as not handled.
    return false;
}
