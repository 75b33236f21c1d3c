/*
 * Adds one modal entry to the shared window catalogue; its factory ignores the arguments and
 * allocates a new AccountPickerDialog.
 */
#include "ledgerwindows.h"

#include "accountpickerdialog.h"

#include "shell/windowcatalogue.h"

void registerLedgerWindows()
{
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_Account"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new AccountPickerDialog; }});
}
