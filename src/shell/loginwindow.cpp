#include "loginwindow.h"

#include "common/formwidgets.h"
#include "firstadmindialog.h"
#include "loginservice.h"
#include "mainformhotel.h"
#include "programexit.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/openingsize.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kInvalid = QStringLiteral(" Invalid Username password");
const QString kNoUserId = QStringLiteral(" Enter username ");
const QString kNoRights =
    QStringLiteral("This user dont have any permission on any module please assign the permission first");
const QString kDatabaseFailed = QStringLiteral("The user accounts could not be read. Please try again.");

QString waitText(int seconds)
{
    return QStringLiteral("Too many failed logins for this user ID. Your password is checked in %1 %2.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

} // namespace

LoginWindow::LoginWindow(std::function<void(const QString&)> loggedIn, QWidget* parent)
    : QDialog(parent), m_loggedIn(std::move(loggedIn))
{
    OpenDatabaseConnection(ConnectionSourceName());
    setObjectName(QStringLiteral("St_password"));
    setWindowTitle(QStringLiteral("User Verification"));

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    QAction* fileExit = file->addAction(QStringLiteral("&Exit"));
    fileExit->setObjectName(QStringLiteral("mnufileExit"));
    connect(fileExit, &QAction::triggered, [] { ProgramExit::now(); });

    auto* heading = new QLabel(QStringLiteral("Enter Your User ID & Password"), this);
    heading->setObjectName(QStringLiteral("pwdlbl"));
    m_wait = new QLabel(this);
    m_wait->setObjectName(QStringLiteral("atmlbl"));
    m_wait->setWordWrap(true);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &LoginWindow::tick);

    m_userId = entryBox(this, QStringLiteral("Text1"), false);
    m_password = entryBox(this, QStringLiteral("Text2"), true);
    auto* userLabel = new QLabel(QStringLiteral("User ID"), this);
    userLabel->setObjectName(QStringLiteral("enuid"));
    auto* passwordLabel = new QLabel(QStringLiteral("Password"), this);
    passwordLabel->setObjectName(QStringLiteral("enpwd"));

    m_ok = commandButton(this, QStringLiteral("pwdButton"), QStringLiteral("&OK"));
    m_ok->setToolTip(QStringLiteral("Click Here For Validation"));
    m_ok->setDefault(true);
    m_cancel = commandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    m_cancel->hide();
    QPushButton* exit = commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Exit"));
    connect(m_ok, &QPushButton::clicked, this, &LoginWindow::validate);
    connect(m_cancel, &QPushButton::clicked, this, &LoginWindow::giveUpWait);
    connect(exit, &QPushButton::clicked, [] { ProgramExit::now(); });

    auto* form = new QFormLayout;
    form->addRow(userLabel, m_userId);
    form->addRow(passwordLabel, m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(m_wait);
    layout->addLayout(buttons);

    setTabOrder(m_userId, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, exit);
    m_userId->installEventFilter(this);
    m_password->installEventFilter(this);
    EntryIdioms::enterAsTab(this);
    fitOpeningSize(this);
}

LoginWindow* LoginWindow::showAtStartUp()
{
    auto* window =
        new LoginWindow([](const QString& typed) { MainFormHotel::loadOnce().acceptLogin(typed); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::rejected, [] { ProgramExit::now(); });
    window->show();
    return window;
}

void LoginWindow::validate()
{
    if (m_attempt)
        return;
    const QString typed = m_userId->text();
    LoginService service(gConnection());
    const auto noAccountYet = guardedCall(kDatabaseFailed, [&] { return service.noAccountYet(); });
    if (!noAccountYet)
        return;
    if (*noAccountYet) {
        guardedCall(kDatabaseFailed, [&] { offerFirstAdministrator(); });
        return;
    }
    // No one is named, so nothing is tried: no turn is taken and nothing counted.
    if (asciiTrim(typed).isEmpty()) {
        criticalBox(kNoUserId);
        m_userId->setFocus();
        return;
    }
    const auto attempt = guardedCall(kDatabaseFailed, [&] { return service.beginAttempt(typed); });
    if (!attempt)
        return;
    if (LoginService::secondsToTurn(*attempt) == 0) {
        check(*attempt, m_password->text());
        return;
    }
    m_attempt = *attempt;
    m_waitingPassword = m_password->text();
    showWait(true);
    m_timer->start();
}

void LoginWindow::tick()
{
    if (!m_attempt)
        return;
    const int left = LoginService::secondsToTurn(*m_attempt);
    if (left > 0) {
        m_wait->setText(waitText(left));
        return;
    }
    const LoginService::Attempt attempt = *m_attempt;
    const QString password = std::exchange(m_waitingPassword, QString());
    m_attempt.reset();
    showWait(false);
    check(attempt, password);
}

void LoginWindow::showWait(bool waiting)
{
    if (waiting)
        m_wait->setText(waitText(LoginService::secondsToTurn(*m_attempt)));
    else {
        m_timer->stop();
        m_wait->clear();
    }
    // What was typed is checked at the turn: nothing of it changes meanwhile.
    m_userId->setEnabled(!waiting);
    m_password->setEnabled(!waiting);
    m_ok->setEnabled(!waiting);
    m_cancel->setVisible(waiting);
    (waiting ? static_cast<QWidget*>(m_cancel) : m_ok)->setFocus();
}

void LoginWindow::check(const LoginService::Attempt& attempt, const QString& password)
{
    LoginService service(gConnection());
    const auto outcome =
        guardedCall(kDatabaseFailed, [&] { return service.finishAttempt(attempt, password); });
    if (!outcome)
        return;
    if (!outcome->loggedIn) {
        criticalBox(kInvalid);
        return;
    }
    if (outcome->warnNoRights)
        ui().notice(kNoRights);
    if (m_loggedIn && !guardedCall(kDatabaseFailed, [&] { m_loggedIn(attempt.typedLoginId); }))
        return;
    accept();
}

// The waiting attempt's password is never checked, so it counts for nothing; the form is free for
// another login.
void LoginWindow::giveUpWait()
{
    if (!m_attempt)
        return;
    const LoginService::Attempt attempt = *std::exchange(m_attempt, std::nullopt);
    m_waitingPassword.clear();
    showWait(false);
    m_userId->setFocus();
    guardedCall(kDatabaseFailed, [&] { LoginService(gConnection()).giveUp(attempt); });
}

// Closing the window gives up an attempt that waits.
void LoginWindow::done(int result)
{
    giveUpWait();
    QDialog::done(result);
}

bool LoginWindow::offerFirstAdministrator()
{
    m_offered = true;
    if (!LoginService(gConnection()).noAccountYet())
        return false;
    FirstAdminDialog dialog(this);
    if (ui().showModal(dialog) != QDialog::Accepted)
        return false;
    m_userId->setText(dialog.loginId());
    m_password->clear();
    m_password->setFocus();
    return true;
}

void LoginWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_offered)
        QTimer::singleShot(0, this, [this] {
            if (!m_offered)
                guardedCall(kDatabaseFailed, [this] { offerFirstAdministrator(); });
        });
}

// Esc does nothing here: at start-up it would end the program unasked.
void LoginWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The whole text of the user id and password boxes is selected when they get the focus.
bool LoginWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}
