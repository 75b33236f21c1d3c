/*
 * Adds the cashier's windows to the one shared WindowCatalogue, pairing a form name with an open
 * mode and a lambda that builds the window. The building sits inside the lambdas, so registering
 * creates none of these dialogs. The names are keys that other code uses: the petty expense window
 * opens its two searches by the strings given here, so a renaming has to be made in both places.
 */
#include "cashier.h"

#include "advancewindow.h"
#include "cashierpicks.h"
#include "pettyexpensewindow.h"
#include "receiptdialog.h"
#include "voucherpicker.h"
#include "voucherwindow.h"

#include "shell/windowcatalogue.h"

void registerCashierWindows()
{
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_payment_bill"),
                                     .caption = QStringLiteral("Payments"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new ReceiptDialog; }});
    // The key is read from the same description that the lambda hands to the window, so the two
    // cannot drift apart.
    WindowCatalogue::instance().add(
        {.name = guestVoucherWindow().name,
         .mode = WindowOpenMode::Modal,
         .create = [](const WindowArgs&) { return new VoucherWindow(guestVoucherWindow()); },
         .rightsLabel = QStringLiteral("Advance Receipt/Payment Voucher")});
    WindowCatalogue::instance().add(
        {.name = vendorVoucherWindow().name, .mode = WindowOpenMode::Modal, .create = [](const WindowArgs&) {
             return new VoucherWindow(vendorVoucherWindow());
         }});
    // The maker returns an owning pointer; release() gives that ownership up, so whoever calls
    // create must own the dialog from then on.
    WindowCatalogue::instance().add(
        {.name = QStringLiteral("frm_teno_PayRecptSearch"),
         .caption = QStringLiteral("Payment/receipt Search"),
         .mode = WindowOpenMode::Modal,
         .create = [](const WindowArgs&) { return makeVoucherSearch(nullptr).release(); }});
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_ADVANCE"),
                                     .caption = QStringLiteral("Advance Recd"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new AdvanceWindow; }});
    WindowCatalogue::instance().add(
        {.name = QStringLiteral("frm_teno_ADVSearch"),
         .caption = QStringLiteral("Advance Search"),
         .mode = WindowOpenMode::Modal,
         .create = [](const WindowArgs&) { return makeAdvanceSearch().release(); }});
    // PettyExpenseWindow asks for its rights under this same name.
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_pettyExp"),
                                     .caption = QStringLiteral("Petty expenses Bill"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new PettyExpenseWindow; }});
    WindowCatalogue::instance().add(
        {.name = QStringLiteral("frm_teno_PESearch"),
         .caption = QStringLiteral("Petty Expense Head Search"),
         .mode = WindowOpenMode::Modal,
         .create = [](const WindowArgs&) { return makePettyHeadSearch().release(); }});
    // Differs from the head search above only by the final 1; this one finds saved bills.
    WindowCatalogue::instance().add(
        {.name = QStringLiteral("frm_teno_PESearch1"),
         .caption = QStringLiteral("Petty Expenses Search"),
         .mode = WindowOpenMode::Modal,
         .create = [](const WindowArgs&) { return makePettyBillSearch().release(); }});
}
