#pragma once

#include "common/handover.h"

#include <QString>

class QLabel;
class QLineEdit;

// What the ledger-account picker frm_teno_Account hands back: the picked account's code (ORDNO),
// name (PARNAM) and key (ORDID); all empty when nothing was picked.
inline QString gPickedAccountCode;
inline QString gPickedAccountName;
inline QString gPickedAccountId;

inline void clearPickedAccount()
{
    gPickedAccountCode.clear();
    gPickedAccountName.clear();
    gPickedAccountId.clear();
}
inline const bool kPickedAccountClears = HandOver::onClear(clearPickedAccount);

// The Search button beside a G/L account box: empties the three values, shows the picker modally and
// then writes the code into the account box and the name into its caption, so closing the picker
// without a pick empties both.
void PickLedgerAccount(QLineEdit& accountBox, QLabel& caption);
