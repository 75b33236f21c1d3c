#pragma once

#include "accountservice.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

// frm_teno_LoginCreation: keeps the user accounts of table login. Opens for administrators only.
class LoginCreationWindow : public QDialog
{
    Q_OBJECT

public:
    explicit LoginCreationWindow(QWidget* parent = nullptr);

    // The log_id of the account on show; 0 for a new account.
    qint64 loadedLogId() const { return m_loadedLogId; }

    void ClearFields();
    void save();
    void search();
    void refresh();
    void deleteAccount();

private:
    AccountEntry entry() const;
    void SaveRecords();
    void load(qint64 logId);

    QLineEdit* m_loginId = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QRadioButton* m_userLevel = nullptr;
    QRadioButton* m_adminLevel = nullptr;
    qint64 m_loadedLogId = 0;
};
