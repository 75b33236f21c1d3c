/*
 * Enters the profile windows and their three searches in the window catalogue, each with a factory
 * that builds a fresh window when it is called.
 */
#include "guestforms.h"
#include "guests.h"
#include "guestwindows.h"

#include "shell/windowcatalogue.h"

void registerGuestsWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    const std::pair<const RecordForm*, const char*> profiles[] = {
        {&guestForm(), "Guest Master"},
        {&bookingGuestForm(), "Guest Master From Inside the Other Form"},
        {&companyGuestForm(), "Company Guest Master"},
    };
    // The lambda copies the form's pointer, because the array is gone by the time create runs. The
    // form itself is not copied, so it has to outlive the catalogue entry.
    for (const auto& [form, label] : profiles)
        catalogue.add({.name = form->window,
                       .caption = form->caption,
                       .create = [form](const WindowArgs&) { return new ProfileWindow(*form); },
                       .rightsLabel = QString::fromLatin1(label)});
    catalogue.add({.name = QStringLiteral("frm_teno_GuestMasterSearch"),
                   .caption = QStringLiteral("Guest Type Search"),
                   .create = [](const WindowArgs& args) {
                       // The factory returns a plain pointer, so release() passes ownership to
                       // whoever called create; without it the dialog would be destroyed on
                       // return.
                       return guestSearchDialog(GuestSearchArgs::of(args)).release();
                   }});
    catalogue.add({.name = QStringLiteral("frm_teno_CompanySearch"),
                   .caption = QStringLiteral("Company Guest Search"),
                   .create = [](const WindowArgs&) { return companyPickDialog().release(); }});
    catalogue.add({.name = QStringLiteral("frm_teno_CompanyGuestMasterSearch"),
                   .caption = QStringLiteral("Company Guest Master Search"),
                   .create = [](const WindowArgs&) { return companyProfileSearchDialog().release(); }});
}
