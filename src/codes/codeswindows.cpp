/*
 * Fills the window catalogue with a name, caption, opening mode and factory for every code,
 * outlet, item and store master and its search dialog. Nothing is built at registration: each
 * factory creates its window when it is called, and reads globals such as the outlet filter at
 * that moment. The code tables are added in a loop over their descriptors, the others one by one
 * or through a table of rows.
 */
#include "channelmasterwindow.h"
#include "codemasterwindow.h"
#include "codes.h"
#include "codesearchdialog.h"
#include "codetables.h"
#include "employeemasterwindow.h"
#include "itemmasterwindow.h"
#include "outletforms.h"
#include "storeforms.h"
#include "wastewindow.h"

#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"

void registerCodesWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    for (const CodeTableDescriptor& d : codeTables()) {
        // The factories run after the loop has ended, so they copy a pointer to the element. It
        // stays valid because the list is a static constant that is not resized.
        const CodeTableDescriptor* member = &d;
        catalogue.add({.name = d.window,
                       .caption = d.caption,
                       .mode = WindowOpenMode::Modal,
                       .create = [member](const WindowArgs&) { return new CodeMasterWindow(*member); },
                       .rightsLabel = d.rightsLabel});
        // The search dialog works from the same descriptor as its master but carries no rights
        // label of its own.
        catalogue.add({.name = d.searchWindow,
                       .caption = d.searchCaption,
                       .mode = WindowOpenMode::Modal,
                       .create = [member](const WindowArgs&) { return new CodeSearchDialog(*member); }});
    }
    catalogue.add({.name = QStringLiteral("frm_teno_ChannelMaster"),
                   .caption = QStringLiteral("Channel Master"),
                   .create = [](const WindowArgs&) { return new ChannelMasterWindow; }});
    // The outlet picker lists the kind its caller asked for, or every outlet.
    catalogue.add({.name = QStringLiteral("frm_teno_ChannelMasterSearch"),
                   .caption = QStringLiteral("Channel Master Search"),
                   .create = [](const WindowArgs&) {
                       // Read at opening time, so the caller must set both globals first. With
                       // gChannelFilterOn at -1 and gChannelKotMis at 1 the picker gets kind 1;
                       // with any other flag value it gets an empty optional and lists every
                       // outlet.
                       const auto kind = gChannelFilterOn == -1 ? std::optional<qint64>(gChannelKotMis)
                                                                : std::optional<qint64>();
                       // Ownership passes to whoever called the factory, as a raw pointer like the
                       // one a plain new gives.
                       return makeChannelPicker(kind).release();
                   }});
    // The item masters work for the working outlet their caller picked.
    catalogue.add(
        {.name = QStringLiteral("frm_teno_MenuMaster"),
         .caption = QStringLiteral("Menu Master"),
         .create = [](const WindowArgs&) { return new ItemMasterWindow(ItemMasterWindow::Kind::Menu); },
         .rightsLabel = QStringLiteral("Menu Master")});
    catalogue.add(
        {.name = QStringLiteral("frm_teno_MiscHeadMaster"),
         .caption = QStringLiteral("Misc Head Master"),
         .create = [](const WindowArgs&) { return new ItemMasterWindow(ItemMasterWindow::Kind::Misc); },
         .rightsLabel = QStringLiteral("Misc Header Master")});
    catalogue.add({.name = QStringLiteral("frm_teno_MenuSearch"),
                   .caption = QStringLiteral("Menu Search"),
                   .create = [](const WindowArgs&) { return makeMenuSearch().release(); }});
    catalogue.add({.name = QStringLiteral("frm_teno_MiscSearch"),
                   .caption = QStringLiteral("Misc. Search"),
                   .create = [](const WindowArgs&) { return makeMiscSearch().release(); }});

    // The back-office masters and their pickers.
    using Make = CataloguedWindow::Factory;
    // Wraps a form in a factory for the general master window. The form is held by reference, so
    // it must live as long as the catalogue entry.
    const auto master = [](const RecordForm& form) -> Make {
        return [&form](const WindowArgs&) { return new MasterWindow(form); };
    };
    // The function pointer is copied into the factory; each call makes a parentless dialog and
    // releases it to the caller.
    const auto dialog = [](std::unique_ptr<QDialog> (*make)(QWidget*)) -> Make {
        return [make](const WindowArgs&) { return make(nullptr).release(); };
    };
    // Values are positional: name, caption, mode, factory, rights label. Employee and waste have
    // window classes of their own, so they bypass the master helper.
    const CataloguedWindow rows[] = {
        {"frm_teno_OutletMaster", "Outlet Master", WindowOpenMode::Modal, master(outletMasterForm()), ""},
        {"frm_teno_OutLetMasterSearch", "Outlet Master Search", WindowOpenMode::Modal,
         dialog(makeOutletSearch), ""},
        {"frm_teno_VendorMaster", "Vendor Master", WindowOpenMode::Modal, master(vendorMasterForm()),
         "Vendor Master"},
        {"frm_teno_VendorSearch", "Vendor Search", WindowOpenMode::Modal, dialog(makeVendorSearch), ""},
        {"frm_teno_EmployeeMaster", "Employee Master", WindowOpenMode::Modal,
         [](const WindowArgs&) { return new EmployeeMasterWindow; }, "Employee Master"},
        {"frm_teno_EmployeeSearch", "Employee Search", WindowOpenMode::Modal, dialog(makeEmployeeSearch), ""},
        {"frm_teno_RawMaterialKitchenMaster", "Raw Material Kitchen Master", WindowOpenMode::Modal,
         master(rawMaterialForm()), "Raw Material Kitchen Master"},
        {"frm_teno_RawMaterialKitchenSearch", "Raw Material Kitchen Search", WindowOpenMode::Modal,
         dialog(makeRawMaterialSearch), ""},
        {"frm_teno_WasteMaster", "Waste Master", WindowOpenMode::Modal,
         [](const WindowArgs&) { return new WasteMasterWindow; }, ""},
        {"frm_teno_WasteMasterSearch", "Waste Master Search", WindowOpenMode::Modal, dialog(makeWasteSearch),
         ""},
    };
    for (const CataloguedWindow& row : rows)
        catalogue.add(row);
}
