#pragma once

#include <QDialog>

class QLineEdit;

// st_ch_password, "Change Password": the logged-in user changes their password and, optionally,
// their user id.
class ChangePasswordWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ChangePasswordWindow(QWidget* parent = nullptr);

    // "Change Password" (Command1).
    void change();

private:
    void clearBoxes();

    QLineEdit* m_newLoginId = nullptr;
    QLineEdit* m_existing = nullptr;
    QLineEdit* m_newPassword = nullptr;
    QLineEdit* m_again = nullptr;
};
