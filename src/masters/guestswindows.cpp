#include "guestforms.h"
#include "guests.h"
#include "guestwindows.h"

#include "shell/windowregistry.h"

void registerGuestsWindows()
{
    WindowRegistry& registry = WindowRegistry::instance();
    using Mode = WindowRegistry::OpenMode;
    for (const RecordForm* form : {&guestForm(), &bookingGuestForm(), &companyGuestForm()})
        registry.add(form->window, Mode::Modal, [form] { return new ProfileWindow(*form); });
    registry.add(QStringLiteral("frm_teno_GuestMasterSearch"), Mode::Modal,
                 [] { return guestSearchDialog(GuestSearchArgs::takeHandedIn()).release(); });
    registry.add(QStringLiteral("frm_teno_CompanySearch"), Mode::Modal,
                 [] { return companyPickDialog().release(); });
    registry.add(QStringLiteral("frm_teno_CompanyGuestMasterSearch"), Mode::Modal,
                 [] { return companyProfileSearchDialog().release(); });
}
