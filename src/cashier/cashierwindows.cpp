#include "cashier.h"

#include "receiptdialog.h"

#include "shell/windowcatalogue.h"

void registerCashierWindows()
{
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_payment_bill"),
                                     .caption = QStringLiteral("Payments"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new ReceiptDialog; }});
}
