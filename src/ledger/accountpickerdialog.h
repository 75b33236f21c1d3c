#pragma once

#include "common/pickdialog.h"

// frm_teno_Account, "Account Search": picks one account out of the chart of accounts and hands its
// code, name and key back in gPickedAccountCode, gPickedAccountName and gPickedAccountId.
class AccountPickerDialog : public PickDialog
{
    Q_OBJECT

public:
    explicit AccountPickerDialog(QWidget* parent = nullptr);

protected:
    void handOver(const PickResult& picked) override;
};
