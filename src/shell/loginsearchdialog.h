#pragma once

#include "common/pickdialog.h"

// frm_teno_LoginSearch: lists the accounts and hands the chosen one's log_id back in gPickedLoginId.
class LoginSearchDialog : public PickDialog
{
    Q_OBJECT

public:
    explicit LoginSearchDialog(QWidget* parent = nullptr);

    bool selectLine() { return selectRow(); }

protected:
    void handOver(const PickResult& picked) override;
};
