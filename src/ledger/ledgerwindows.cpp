#include "ledgerwindows.h"

#include "accountpickerdialog.h"

#include "shell/windowregistry.h"

void registerLedgerWindows()
{
    WindowRegistry::instance().add(QStringLiteral("frm_teno_Account"), WindowRegistry::OpenMode::Modal,
                                   [] { return new AccountPickerDialog; });
}
