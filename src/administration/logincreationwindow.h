#pragma once

#include "shell/accountservice.h"
#include "windowkits/masterwindow.h"

#include <functional>

class QLineEdit;
class QRadioButton;

// frm_teno_LoginCreation: keeps the user accounts of table login. Opens for administrators only.
// Its storage is the account service, which hashes the password.
class LoginCreationWindow : public MasterWindow
{
    Q_OBJECT

public:
    explicit LoginCreationWindow(QWidget* parent = nullptr);

    // The log_id of the account on show; 0 for a new account.
    qint64 loadedLogId() const { return heldKey(); }

protected:
    bool validate() override;
    void afterLoad(const StoredRecord& record) override;
    void afterClear() override;
    std::optional<StoredRecord> loadRecord(qint64 logId) override;
    bool writeRecord(qint64 logId, const FieldValues& values) override;
    void removeRecord(qint64 logId, const QString& loginId) override;
    bool validateDelete(qint64 logId) override;

private:
    AccountEntry entered() const;
    // Runs a guard check; a refusal shows its notice.
    bool guarded(const std::function<AccountService::Guard(AccountService&)>& check);

    QLineEdit* m_confirmation = nullptr;
    QRadioButton* m_userLevel = nullptr;
    QRadioButton* m_adminLevel = nullptr;
};
