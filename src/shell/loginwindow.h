#pragma once

#include "loginservice.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// St_password, "User Verification": checks the user id and password and hands the logged-in user
// over. While no account exists it offers to create the first administrator. When failed logins
// make an attempt wait for its turn, the window counts the seconds down and checks the password
// then; Cancel gives the attempt up, uncounted, and returns to the form, so that another login can
// be tried. OK without a user id tries nothing.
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

    // Cancel during a wait.
    void giveUpWait();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check(const LoginService::Attempt& attempt, const QString& password);
    // Timer1: the wait counted down, and the password checked when the turn has come.
    void tick();
    void showWait(bool waiting);

    std::function<void(const QString&)> m_loggedIn;
    QLineEdit* m_userId = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_wait = nullptr;
    QTimer* m_timer = nullptr;
    bool m_offered = false;
    std::optional<LoginService::Attempt> m_attempt;
    QString m_waitingPassword;
};
