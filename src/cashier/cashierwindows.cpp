#include "cashier.h"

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
    WindowCatalogue::instance().add(
        {.name = guestVoucherWindow().name,
         .mode = WindowOpenMode::Modal,
         .create = [](const WindowArgs&) { return new VoucherWindow(guestVoucherWindow()); },
         .rightsLabel = QStringLiteral("Advance Receipt/Payment Voucher")});
    WindowCatalogue::instance().add(
        {.name = vendorVoucherWindow().name, .mode = WindowOpenMode::Modal, .create = [](const WindowArgs&) {
             return new VoucherWindow(vendorVoucherWindow());
         }});
    WindowCatalogue::instance().add(
        {.name = QStringLiteral("frm_teno_PayRecptSearch"),
         .caption = QStringLiteral("Payment/receipt Search"),
         .mode = WindowOpenMode::Modal,
         .create = [](const WindowArgs&) { return makeVoucherSearch(nullptr).release(); }});
}
