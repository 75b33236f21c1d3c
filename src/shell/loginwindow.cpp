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

namespace {

const QString kInvalid = QStringLiteral(" Invalid Username password");
const QString kNoRights =
    QStringLiteral("This user dont have any permission on any module please assign the permission first");
const QString kDatabaseFailed = QStringLiteral("The user accounts could not be read. Please try again.");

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
    auto* atm = new QLabel(this);
    atm->setObjectName(QStringLiteral("atmlbl"));

    m_userId = entryBox(this, QStringLiteral("Text1"), false);
    m_password = entryBox(this, QStringLiteral("Text2"), true);
    auto* userLabel = new QLabel(QStringLiteral("User ID"), this);
    userLabel->setObjectName(QStringLiteral("enuid"));
    auto* passwordLabel = new QLabel(QStringLiteral("Password"), this);
    passwordLabel->setObjectName(QStringLiteral("enpwd"));

    QPushButton* ok = commandButton(this, QStringLiteral("pwdButton"), QStringLiteral("&OK"));
    ok->setToolTip(QStringLiteral("Click Here For Validation"));
    ok->setDefault(true);
    QPushButton* exit = commandButton(this, QStringLiteral("Command1"), QStringLiteral("&Exit"));
    connect(ok, &QPushButton::clicked, this, &LoginWindow::validate);
    connect(exit, &QPushButton::clicked, [] { ProgramExit::now(); });

    auto* form = new QFormLayout;
    form->addRow(userLabel, m_userId);
    form->addRow(passwordLabel, m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(atm);
    layout->addLayout(buttons);

    setTabOrder(m_userId, m_password);
    setTabOrder(m_password, ok);
    setTabOrder(ok, exit);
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
    const QString typed = m_userId->text();
    LoginService service(gConnection());
    const auto outcome = guardedCall(kDatabaseFailed, [&]() -> std::optional<LoginService::LoginOutcome> {
        if (service.noAccountYet())
            return std::nullopt;
        return service.logIn(typed, m_password->text());
    });
    if (!outcome)
        return;
    if (!*outcome) {
        guardedCall(kDatabaseFailed, [&] { offerFirstAdministrator(); });
        return;
    }
    if (!(*outcome)->loggedIn) {
        criticalBox(kInvalid);
        return;
    }
    if ((*outcome)->warnNoRights)
        ui().notice(kNoRights);
    if (m_loggedIn && !guardedCall(kDatabaseFailed, [&] { m_loggedIn(typed); }))
        return;
    accept();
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
