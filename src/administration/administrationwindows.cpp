/*
 * Adds two modal windows to the shared window catalogue: the login accounts, whose factory is
 * wrapped by the administrator gate, and the company details, which carry a rights label and are
 * created by a plain factory.
 */
#include "administration.h"

#include "companywindow.h"
#include "logincreationwindow.h"

#include "shell/administratorgate.h"
#include "shell/windowcatalogue.h"

void registerAdministrationWindows()
{
    constexpr auto modal = WindowOpenMode::Modal;
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    catalogue.add({.name = QStringLiteral("frm_teno_LoginCreation"),
                   .mode = modal,
                   .create = forAdministrator<LoginCreationWindow>});
    catalogue.add({.name = QStringLiteral("frm_dask_company"),
                   .mode = modal,
                   .create = [](const WindowArgs&) { return new CompanyWindow; },
                   .rightsLabel = QStringLiteral("Company Details")});
}
