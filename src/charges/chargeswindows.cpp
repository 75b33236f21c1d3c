/*
 * Enters the misc bill windows, the bill search, the call import and the call posting command in
 * the window catalogue, each under the name it is opened by. Nothing is built at registration:
 * each entry carries a function that creates its window when asked. The two bill entries share one
 * class and differ in the Kind they pass.
 */
#include "charges.h"

#include "callposting.h"
#include "codes/handoffs.h"
#include "miscbillpicker.h"
#include "miscbillwindow.h"
#include "telephoneimportwindow.h"

#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"
#include "shell/windowcatalogue.h"

void registerChargesWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    catalogue.add(
        {.name = QStringLiteral("frm_teno_MisExp"),
         .caption = QStringLiteral("Miscellaneous Bill"),
         .create = [](const WindowArgs&) { return new MiscBillWindow(MiscBillWindow::Kind::Current); },
         .rightsLabel = QStringLiteral("Misc Entry")});
    // The older window: no menu opens it, but it may be opened by name.
    catalogue.add(
        {.name = QStringLiteral("frm_teno_MisExpSupp"),
         .caption = QStringLiteral("Miscellaneous Bill"),
         .create = [](const WindowArgs&) { return new MiscBillWindow(MiscBillWindow::Kind::Older); }});
    catalogue.add({.name = QStringLiteral("frm_teno_MiscSearch1"),
                   .caption = QStringLiteral("Misc. Search"),
                   .create = [](const WindowArgs&) {
                       // The outlet is read from the hand-off variable when the picker opens, not
                       // at registration, so whoever opens it has to set that variable first.
                       // Without an outlet id above 0 the picker shows its general caption.
                       return new MiscBillPicker(qint64(leadingNumber(gMiscSearchChannelId)));
                   }});
    catalogue.add({.name = QStringLiteral("frm_nolva_telephone_data_imp"),
                   .caption = QStringLiteral("Import Telephone Data"),
                   .create = [](const WindowArgs&) { return new TelephoneImportWindow; },
                   .rightsLabel = QStringLiteral("Telephone Data Import")});
    // A command rather than a window: whoever may import the call file may post the calls.
    catalogue.add({.name = QStringLiteral("frm_nolva_telephone_post"),
                   .caption = QStringLiteral("Post Telephone Calls"),
                   .create = [](const WindowArgs&) -> QWidget* {
                       // The command checks its own rights key, as it has no rightsLabel. It
                       // returns null in both cases because there is no window to show; the
                       // lambda's written return type is needed for that null to count as a
                       // QWidget pointer.
                       if (!CurrentUser::mayOpen(kCallPostingRightsKey))
                           ui().notice(QStringLiteral("User don't have permission of posting calls"));
                       else
                           postTelephoneCallsFromMenu();
                       return nullptr;
                   }});
}
