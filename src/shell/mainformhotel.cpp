#include "mainformhotel.h"

#include "loginservice.h"
#include "loginwindow.h"
#include "mainmenus.h"
#include "minutetasks.h"
#include "programexit.h"
#include "settingsloader.h"
#include "windowregistry.h"

#include "common/apptitle.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/databasestart.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/uiservice.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>

namespace {

MainFormHotel* g_instance = nullptr;

std::shared_ptr<MainMenus>& menus()
{
    static std::shared_ptr<MainMenus> m;
    return m;
}

} // namespace

MainFormHotel::MainFormHotel(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    try {
        build();
    } catch (...) {
        // A failed first load leaves no main window behind: the next login builds it afresh.
        StatusHint::setSink({});
        StatusHint::setSavedSink({});
        if (WindowRegistry::instance().mdiArea() == m_area)
            WindowRegistry::instance().setMdiArea(nullptr);
        g_instance = nullptr;
        throw;
    }
}

void MainFormHotel::build()
{
    setObjectName(QStringLiteral("MainFormHotel"));
    setWindowTitle(programTitle());
    resize(1024, 700);

    m_area = new QMdiArea(this);
    // A window larger than the work area (a small screen, a tall window) is scrolled to, never cut
    // off: every control of it stays in reach of the mouse.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    WindowRegistry::instance().setMdiArea(m_area);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The user, the last save and the clock. Panels for the Caps Lock, Num Lock and Insert states are
    // left out: the window system does not tell a program those states, and a panel that never
    // changes misleads.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(i == 1 ? QStringLiteral("PanelSaved")
                                          : QStringLiteral("Panel%1").arg(i ? 2 : 1));
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    // The first panel is also the hint panel of every window; the second says what was last saved.
    StatusHint::setSink([this](const QString& text) { m_panels[0]->setText(text); });
    StatusHint::setSavedSink([this](const QString& text) { m_panels[1]->setText(text); });

    SettingsLoader::loadInstallationSettings(*OpenDatabaseConnection(ConnectionSourceName()));

    if (menus())
        menus()->install(*this);

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainFormHotel::showServerTime);
    m_clock->start();
    showServerTime();
}

MainFormHotel::~MainFormHotel()
{
    StatusHint::setSink({});
    StatusHint::setSavedSink({});
    if (WindowRegistry::instance().mdiArea() == m_area)
        WindowRegistry::instance().setMdiArea(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

MainFormHotel* MainFormHotel::instance()
{
    return g_instance;
}

MainFormHotel& MainFormHotel::loadOnce()
{
    if (!g_instance)
        new MainFormHotel;
    return *g_instance;
}

void MainFormHotel::setMenus(std::shared_ptr<MainMenus> m)
{
    menus() = std::move(m);
}

void MainFormHotel::acceptLogin(const QString& typedLoginId)
{
    SettingsLoader::loadCompanyLines(gConnection(), Clock::now().date());
    if (menus())
        menus()->applyLoginRights(*this);
    m_panels[0]->setText(QStringLiteral("User id is ") + typedLoginId);
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        show();
    // What an upgrade left undone is said to every administrator at each login until it is done; a
    // failure to read it keeps no one out.
    if (LoginService::isAdministrator(gUserLevel))
        quietGuardedCall([] {
            for (const SchemaWorkLeft& left : SchemaInstaller::workLeft(gConnection()))
                ui().notice(left.what, kUpgradeNoticeTitle);
        });
}

QLabel* MainFormHotel::statusPanel(int index) const
{
    return index >= 0 && index < 3 ? m_panels[index] : nullptr;
}

void MainFormHotel::showServerTime()
{
    // Without a server name the time is the workstation's, and the panel says so.
    const QString source = gServerName.isEmpty() ? QStringLiteral("this workstation") : gServerName;
    const QDateTime now = GetServerDateTime(gServerName);
    m_panels[2]->setText(
        QStringLiteral("Server Time (") + source + QStringLiteral(") : ") +
        QLocale::system().toString(now.isValid() ? now : QDateTime::currentDateTime(), QLocale::ShortFormat));
    MinuteTasks::tick(now);
}

bool MainFormHotel::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QMainWindow::event(event);
}

void MainFormHotel::activated()
{
    m_panels[0]->setText(QStringLiteral("User : ") + gLoginName);
    // On a refusal the previous company lines stay; a box here would activate the window again.
    quietGuardedCall([] { SettingsLoader::loadFirmLines(gConnection(), Clock::now().date()); });
    if (auto* newUser = findChild<QAction*>(QStringLiteral("mnunwusr")))
        newUser->setVisible(LoginService::mayCreateNewUser(gUserLevel));
}

bool MainFormHotel::askExit()
{
    const UiService::Message question{QStringLiteral("Do you want to exit?"),
                                      QStringLiteral("Close ") + programTitle(), UiService::Icon::Question,
                                      UiService::Buttons::YesNo, UiService::Answer::No};
    return ui().ask(question) == UiService::Answer::Yes;
}

void MainFormHotel::exitCommand()
{
    if (!askExit())
        return;
    m_exitConfirmed = true;
    ProgramExit::now();
}

void MainFormHotel::closeEvent(QCloseEvent* event)
{
    if (!m_exitConfirmed && !askExit()) {
        event->ignore();
        return;
    }
    m_exitConfirmed = true;
    event->accept();
    ProgramExit::now();
}

bool MainFormHotel::showLoginModally()
{
    LoginWindow login([this](const QString& typed) { acceptLogin(typed); }, this);
    return ui().showModal(login) == QDialog::Accepted;
}

void MainFormHotel::logIn()
{
    showLoginModally();
}

void MainFormHotel::logOut()
{
    if (!ui().question(QStringLiteral("Are you sure want to Log Out"), QStringLiteral("Confirmation Box"),
                       UiService::Answer::Yes))
        return;
    // Nothing of the previous user stays usable: windows, values and menus go before the next login.
    WindowRegistry::instance().closeAll();
    if (!m_area->subWindowList().isEmpty()) {
        // A window refused to close (its own question was answered No): the user stays logged in.
        ui().notice(QStringLiteral("A window is still open. Close it, then log out again."),
                    QStringLiteral("Log Out"));
        return;
    }
    clearLoginValues();
    if (menus())
        menus()->switchAllOff(*this);
    m_panels[0]->clear();
    m_panels[1]->clear();
    if (!showLoginModally()) {
        m_exitConfirmed = true;
        ProgramExit::now();
    }
}
