#pragma once

#include <QDialog>

class QLineEdit;

// Offered by the login while no user account exists: creates the first administrator (level "admin").
class FirstAdminDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FirstAdminDialog(QWidget* parent = nullptr);

    // "&Create": accepts the dialog once the account is written.
    void create();
    QString loginId() const;

private:
    QLineEdit* m_loginId = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_again = nullptr;
};
