/*
 * Passes the pick through shared globals, emptied beforehand because the picker writes them only
 * for a row with a key, so an earlier pick cannot reappear.
 */
#include "accountpick.h"

#include "accountpickerdialog.h"

#include "common/uiservice.h"

#include <QLabel>
#include <QLineEdit>

void PickLedgerAccount(QLineEdit& accountBox, QLabel& caption)
{
    gPickedAccountCode.clear();
    gPickedAccountName.clear();
    gPickedAccountId.clear();
    {
        AccountPickerDialog picker(accountBox.window());
        ui().showModal(picker);
    }
    accountBox.setText(gPickedAccountCode);
    caption.setText(gPickedAccountName);
}
