#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// St_password, "User Verification": checks the user id and password and hands the logged-in user
// over. While no account exists it offers to create the first administrator.
class LoginWindow : public QDialog
{
    Q_OBJECT

public:
    // `loggedIn` runs after a successful login with the user id as typed, before the window closes.
    explicit LoginWindow(std::function<void(const QString&)> loggedIn, QWidget* parent = nullptr);

    // The first login of a run: not modal; success loads and shows the main window, closing the
    // window without a login ends the program.
    static LoginWindow* showAtStartUp();

    // OK (pwdButton).
    void validate();
    // Shows the first-administrator dialog when no account exists; true when one was created.
    bool offerFirstAdministrator();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_loggedIn;
    QLineEdit* m_userId = nullptr;
    QLineEdit* m_password = nullptr;
    bool m_offered = false;
};
