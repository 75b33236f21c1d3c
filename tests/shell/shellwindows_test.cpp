/*
 * Drives the start-up box, the login, the password change and the main window through their real
 * widgets. Control passes along callbacks: the start-up box opens the login, and the login hands
 * the typed user id on to whoever opens or updates the main window. Message boxes and modal
 * dialogs go to a scripted UI, and an exit handler counts exits so the test process keeps running.
 * Session globals, the menus and the exit handler are shared state, so the fixture sets them up
 * and puts them back around each database test. Waiting times are tested by moving a frozen clock,
 * not by sleeping.
 */
#include "accounttestbase.h"
#include "cataloguesnapshot.h"

#include "common/apptitle.h"
#include "common/clock.h"
#include "common/entryidioms.h"
#include "common/schema.h"
#include "common/session.h"
#include "shell/aboutwindow.h"
#include "shell/changepasswordwindow.h"
#include "shell/loginbackoff.h"
#include "shell/loginservice.h"
#include "shell/loginwindow.h"
#include "shell/mainformhotel.h"
#include "shell/mainmenus.h"
#include "shell/passwordhash.h"
#include "shell/programexit.h"
#include "shell/standardmainmenus.h"
#include "shell/windowregistry.h"
#include "support/clerk.h"
#include "support/scriptedui.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

namespace {

// Sets the text in one step, without key events or a change of focus; tests that depend on those
// use Clerk instead. A failed ASSERT leaves just this helper, so the calling test carries on with
// the box unfilled.
void type(QWidget& window, const char* box, const QString& text)
{
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->setText(text);
}

// The named box must exist in the window, because the result of the lookup is dereferenced
// directly.
QString boxText(QWidget& window, const char* box)
{
    return window.findChild<QLineEdit*>(QString::fromLatin1(box))->text();
}

// Goes through QPushButton::click, which does nothing on a disabled button, so a test that expects
// an effect also shows that the button was enabled.
void click(QWidget& window, const char* button)
{
    auto* b = window.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// The first-administrator dialog, filled in for the account "chief" with the password "start".
int createChiefAdministrator(QDialog& dialog)
{
    type(dialog, "txtLoginId", QStringLiteral("chief"));
    type(dialog, "txtPassword", QStringLiteral("start"));
    type(dialog, "txtAgain", QStringLiteral("start"));
    click(dialog, "cmdCreate");
    return dialog.result();
}

// Writes down the menu calls in order. The rights entry carries gUserLevel as it stands at the
// moment of the call, for example "rights Admin", so a level set too late would show up in the
// list.
struct RecordingMenus : MainMenus
{
    QStringList calls;
    void install(MainFormHotel&) override { calls << QStringLiteral("install"); }
    void applyLoginRights(MainFormHotel&) override { calls << QStringLiteral("rights ") + gUserLevel; }
    void switchAllOff(MainFormHotel&) override { calls << QStringLiteral("off"); }
};

// Adds to the account fixture a scripted UI and a count of program exits. Tests read m_exits to
// tell whether a step would have ended the program.
class ShellWindowsTest : public AccountTestBase
{
protected:
    void SetUp() override
    {
        resetSessionValues();
        AccountTestBase::SetUp();
        // A skip or a fatal failure inside the base SetUp merely returns from that function, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lambda holds this fixture's address, so TearDown must take the handler away before
        // the fixture is destroyed.
        ProgramExit::setHandler([this] { ++m_exits; });
    }
    void TearDown() override
    {
        // Handler and menus are set through static functions and would otherwise carry over into
        // the next test, the handler with a pointer to a fixture that is gone.
        ProgramExit::setHandler(nullptr);
        MainFormHotel::setMenus(nullptr);
        AccountTestBase::TearDown();
        resetSessionValues();
    }

    ScriptedUi m_ui;
    int m_exits = 0;
};

} // namespace

TEST(StartUpWindow, OkBeforeTheTimerShowsTheLoginOnceOnly)
{
    int logins = 0;
    AboutWindow about(AboutWindow::Kind::StartUp, [&] { ++logins; });
    EXPECT_EQ(about.objectName(), QStringLiteral("St_Aboutus"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Hotel Front Office"));
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape); // no Esc handling at start-up
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(about.isVisible());

    QTest::keyClick(about.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::Key_Return);
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(gComputerName.isEmpty());
    // Ticks are called by hand in place of the timer. Even twice the full count after OK must not
    // hand over a second time, so the box has to remember that it already did.
    for (int i = 0; i < 2 * AboutWindow::kTicks; ++i)
        about.tick();
    EXPECT_EQ(logins, 1);
}

TEST(StartUpWindow, TimerHandsOverOnTheTenthTick)
{
    int logins = 0;
    AboutWindow about(AboutWindow::Kind::StartUp, [&] { ++logins; });
    // Runs kTicks - 1 times, one short of the limit, so the single tick after the loop is the one
    // that must hand over.
    for (int i = 1; i < AboutWindow::kTicks; ++i)
        about.tick();
    EXPECT_EQ(logins, 0);
    about.tick();
    EXPECT_EQ(logins, 1);
}

TEST_P(ShellWindowsTest, LoginWindowRefusesWarnsAndHandsOver)
{
    // The last argument leaves the account without any permission, which is what brings up the
    // second message further down.
    addUser(1, QStringLiteral("NORIGHTS"), QStringLiteral("pw"), QStringLiteral("User"), false);
    QStringList handedOver;
    LoginWindow login([&](const QString& typed) { handedOver << typed; });
    EXPECT_EQ(login.windowTitle(), QStringLiteral("User Verification"));

    type(login, "Text1", QStringLiteral("norights"));
    type(login, "Text2", QStringLiteral("wrong"));
    click(login, "pwdButton");
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages()[0].text, QStringLiteral(" Invalid Username password"));
    EXPECT_EQ(m_ui.messages()[0].title, programTitle());
    EXPECT_EQ(m_ui.messages()[0].icon, UiService::Icon::Critical);
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_EQ(boxText(login, "Text1"), QStringLiteral("norights")); // kept for another try

    // The account is stored as NORIGHTS with the password "pw". The leading space and the
    // different case in both boxes must still match, while the callback receives the user id
    // exactly as typed, space included.
    type(login, "Text1", QStringLiteral(" NoRights"));
    type(login, "Text2", QStringLiteral("PW"));
    click(login, "pwdButton");
    EXPECT_EQ(m_ui.lastText(),
              QStringLiteral(
                  "This user dont have any permission on any module please assign the permission first"));
    // Missing permissions bring a message but do not refuse the login: the callback runs and the
    // dialog is accepted all the same.
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Error"));
    EXPECT_EQ(handedOver, QStringList{QStringLiteral(" NoRights")});
    EXPECT_EQ(login.result(), QDialog::Accepted);
}

namespace {

QString waitText(const QString& seconds)
{
    return QStringLiteral("Too many failed logins for this user ID. Your password is checked in %1.")
        .arg(seconds);
}

} // namespace

// Another desk's failed logins make the owner's attempt wait: the window counts the wait down as the
// clock moves, and Cancel gives the attempt up without checking the password or letting anyone in,
// back on the form for the next try. A wait given up is no failure: however often the owner cancels,
// the count and his wait stay as they were, and his right password lets him in when it ends.
TEST_P(ShellWindowsTest, AWaitingLoginCountsDownAndCancelGivesItUpUncounted)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("Secret1"), QStringLiteral("User"));
    // The waits are reckoned from this clock, so with it frozen the seconds shown are exact and do
    // not depend on how fast the test runs.
    Clock::freeze(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    auto other = openSecondConnection();
    for (int i = 0; i < 12; ++i) // the next attempt waits the longest wait
        EXPECT_FALSE(LoginService(*other).logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    // Reads the failure count and the number of held turns together: (12, 1) means twelve failures
    // on record and one attempt waiting for its turn.
    const auto counted = [&] {
        return std::pair{db().scalar(QStringLiteral("SELECT failures FROM login_failures")).toInt(),
                         db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_turns")).toInt()};
    };
    ASSERT_EQ(counted(), std::pair(12, 0));
    QStringList handedOver;
    LoginWindow login([&](const QString& typed) { handedOver << typed; });
    Clerk clerk(login);
    // A running total, so the value before the attempt is kept; an unchanged total later proves
    // that no password was checked during the wait or after a cancel.
    const int checked = PasswordHash::verifications();

    // The first Enter moves from the user id to the password, the second on to OK, and the third
    // presses it.
    clerk.type(QStringLiteral("manager")).enter().type(QStringLiteral("Secret1")).enter().enter();
    auto& wait = clerk.get<QLabel>("atmlbl");
    EXPECT_EQ(wait.text(), waitText(QStringLiteral("30 seconds")));
    EXPECT_EQ(clerk.focusedName(), QStringLiteral("cmdCancel"));
    EXPECT_FALSE(clerk.get<QLineEdit>("Text2").isEnabled());
    EXPECT_EQ(counted(), std::pair(12, 1)); // held while it waits
    // Twelve of the thirty seconds pass, leaving 18. The label changes from the event loop, not
    // inside freeze, so the check has to poll.
    Clock::freeze(Clock::now().addSecs(12));
    QTRY_COMPARE(wait.text(), waitText(QStringLiteral("18 seconds")));

    // Two rounds, because a cancel that cost something would show in the second: a counted failure
    // would make the pair (13, 0), and a fresh wait would show more than 18 seconds.
    for (int cancel = 0; cancel < 2; ++cancel) {
        SCOPED_TRACE(cancel);
        clerk.click("cmdCancel");
        EXPECT_TRUE(login.isVisible());
        EXPECT_TRUE(wait.text().isEmpty());
        EXPECT_FALSE(clerk.get<QPushButton>("cmdCancel").isVisible());
        for (const char* box : {"Text1", "Text2", "pwdButton"})
            EXPECT_TRUE(clerk.get<QWidget>(box).isEnabled()) << box;
        EXPECT_EQ(clerk.focusedName(), QStringLiteral("Text1"));
        // The held turn is gone again while the twelve failures stay, which sets a given-up wait
        // apart from both a failure and a success.
        EXPECT_EQ(counted(), std::pair(12, 0));
        EXPECT_EQ(PasswordHash::verifications(), checked);

        // Tried again at once: the wait as it was before the cancel, not one wait more.
        clerk.enter().enter().enter();
        EXPECT_EQ(wait.text(), waitText(QStringLiteral("18 seconds")));
    }
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_EQ(gLoginId, 0);
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();

    // The remaining 18 seconds complete the original 30. The waiting attempt must then finish by
    // itself, without another press of OK.
    Clock::freeze(Clock::now().addSecs(18));
    QTRY_COMPARE(handedOver, QStringList{QStringLiteral("manager")});
    // One check more than at the start, although OK was pressed three times: the two cancelled
    // attempts never reached the password.
    EXPECT_EQ(PasswordHash::verifications(), checked + 1);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(gLoginId, 1);
    // The successful login wipes the failure count as well as its own turn.
    EXPECT_EQ(counted(), std::pair(0, 0));
    EXPECT_EQ(m_exits, 0);
}

// After Log Out the next login must wait; its Cancel leaves the program running on the login form,
// where the same user logs in once the turn has passed.
TEST_P(ShellWindowsTest, ALoginWaitGivenUpAfterLogOutKeepsTheProgramForALaterLogin)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("Secret1"), QStringLiteral("User"));
    MainFormHotel::setMenus(std::make_shared<RecordingMenus>());
    MainFormHotel window;
    // Sets the session by hand as if the user had logged in, since logOut needs someone to log
    // out.
    gLoginId = 1;
    gLoginName = QStringLiteral("manager");
    gUserLevel = QStringLiteral("User");
    Clock::freeze(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    auto other = openSecondConnection();
    // Ten failures from the second connection are enough to make the next login for this user
    // wait.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(LoginService(*other).logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);

    // Registered before logOut because the script runs inside it, while the modal login is open.
    // Its first half gives up a wait, and its second half logs in on the same form.
    Clerk::onModal(m_ui, "St_password", [](Clerk& login) {
        login.type(QStringLiteral("manager")).enter().type(QStringLiteral("Secret1")).enter().enter();
        // An ASSERT, because if the attempt were not waiting there would be no Cancel to press and
        // the steps after it would mean nothing.
        ASSERT_EQ(login.focusedName(), QStringLiteral("cmdCancel"));
        login.click("cmdCancel");
        EXPECT_EQ(login.focusedName(), QStringLiteral("Text1"));
        // Sixty seconds outlast the wait, so the second attempt is checked at once and the script
        // can end without polling.
        Clock::freeze(Clock::now().addSecs(60));
        login.retype(QStringLiteral("Manager")).enter().retype(QStringLiteral("Secret1")).enter().enter();
    });
    window.logOut(); // Yes is preselected
    EXPECT_EQ(m_exits, 0);
    EXPECT_EQ(gLoginId, 1);
    // The capital M comes from the second attempt; the session held "manager" before, so this
    // shows that the name was set anew.
    EXPECT_EQ(gLoginName, QStringLiteral("Manager"));
}

// However many attempts other desks have counted for the login, the owner's is checked no later than
// the longest turn after his OK; attempts counted while he waits do not put it off.
TEST_P(ShellWindowsTest, OtherDesksGuessingHoldTheOwnerNoLongerThanTheLongestTurn)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("Secret1"), QStringLiteral("User"));
    const QDateTime start(QDate(2026, 1, 5), QTime(9, 0));
    Clock::freeze(start);
    auto other = openSecondConnection();
    LoginService guessing(*other);
    // beginAttempt takes a turn without going on to check a password, which leaves forty attempts
    // pending for this login.
    for (int i = 0; i < 40; ++i) // typed at once on many desks, each waiting its turn
        guessing.beginAttempt(QStringLiteral("manager"));
    QStringList handedOver;
    LoginWindow login([&](const QString& typed) { handedOver << typed; });
    Clerk clerk(login);

    clerk.type(QStringLiteral("manager")).enter().type(QStringLiteral("Secret1")).enter().enter();
    auto& wait = clerk.get<QLabel>("atmlbl");
    EXPECT_EQ(wait.text(),
              waitText(QString::number(LoginBackOff::kLongestTurn) + QStringLiteral(" seconds")));
    // Moves to 100 seconds before the owner's turn and adds twenty more attempts. If they went
    // ahead of him or lengthened his wait, the label would show something other than 100.
    Clock::freeze(start.addSecs(LoginBackOff::kLongestTurn - 100));
    for (int i = 0; i < 20; ++i)
        guessing.beginAttempt(QStringLiteral("Manager"));
    QTRY_COMPARE(wait.text(), waitText(QStringLiteral("100 seconds")));

    // Reaches the limit to the second, counted from the owner's OK at the frozen start time. The
    // login must finish here, so a wait even slightly longer would fail.
    Clock::freeze(start.addSecs(LoginBackOff::kLongestTurn));
    QTRY_COMPARE(handedOver, QStringList{QStringLiteral("manager")});
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(gLoginId, 1);
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
}

// OK without a user id names no one: it asks for one and leaves no trace of an attempt.
TEST_P(ShellWindowsTest, ALoginWithoutAUserIdAsksForOneAndCountsNothing)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("Secret1"), QStringLiteral("User"));
    QStringList handedOver;
    LoginWindow login([&](const QString& typed) { handedOver << typed; });
    Clerk clerk(login);
    // Tries an empty user id and one of blanks alone; both must count as no user id.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        // Drops the message of the previous round, so that the size check below counts this round
        // alone.
        m_ui.clear();
        clerk.tabTo("Text1").retype(typed).enter().retype(QStringLiteral("Secret1")).enter().enter();
        ASSERT_EQ(m_ui.messages().size(), 1u);
        EXPECT_EQ(m_ui.messages()[0].text, QStringLiteral(" Enter username "));
        EXPECT_EQ(m_ui.messages()[0].icon, UiService::Icon::Critical);
        EXPECT_EQ(clerk.focusedName(), QStringLiteral("Text1"));
        EXPECT_EQ(clerk.get<QLineEdit>("Text2").text(), QStringLiteral("Secret1")); // kept
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_failures")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_turns")).toInt(), 0);
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_EQ(gLoginId, 0);
}

namespace {

// A click as a screen delivers it: each press and release goes to the window under the pointer at
// that moment, and two clicks in quick succession make a double click.
void clickOnScreen(QPoint at, int clicks = 1)
{
    for (int i = 0; i < clicks; ++i)
        for (const bool press : {true, false}) {
            // Looked up anew for each press and release, because an earlier one may have closed
            // the window under the pointer and opened another there. Keeping the first window
            // would send the later events to the wrong place.
            QWindow* window = QGuiApplication::topLevelAt(at);
            ASSERT_NE(window, nullptr);
            const QPoint local = window->mapFromGlobal(at);
            if (press)
                QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, local);
            else
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, local);
        }
    // Lets whatever the clicks queued run before the caller looks at the result.
    QCoreApplication::processEvents();
}

} // namespace

// The login opens where the start-up box stood, its OK under the pointer on the box's OK: the click
// that closes the box, a double click, or a click begun as the box's time ran out, must not press it.
TEST_P(ShellWindowsTest, TheClickThatClosesTheStartUpBoxLeavesTheLoginAlone)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("Secret1"), QStringLiteral("User"));
    // A generous interval, so a loaded machine still delivers the stray clicks inside it.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(1500);
    // The interval belongs to the whole application. The guard restores it even when an ASSERT
    // leaves the test early, so later tests see the usual value.
    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
    struct Case
    {
        const char* what;
        bool timerRunsOut;
        int clicks;
    };
    for (const Case& c : {Case{"a click", false, 1}, Case{"a double click", false, 2},
                          Case{"a click as the time runs out", true, 1}}) {
        SCOPED_TRACE(c.what);
        m_ui.clear();
        // Becomes null if the login is deleted, so the ASSERT further down catches both a login
        // that was not opened and one that has already gone.
        QPointer<LoginWindow> login;
        auto* about =
            new AboutWindow(AboutWindow::Kind::StartUp, [&] { login = LoginWindow::showAtStartUp(); });
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        auto* aboutOk = about->findChild<QPushButton*>(QStringLiteral("Command1"));
        // Taken in screen coordinates while the box is still open, since the same point is needed
        // after the box has closed.
        const QPoint pointer = aboutOk->mapToGlobal(aboutOk->rect().center());
        // Here the box hands over before the mouse moves into play, so both the press and the
        // release land on the login rather than on the box.
        if (c.timerRunsOut)
            for (int i = 0; i < AboutWindow::kTicks; ++i)
                about->tick();
        clickOnScreen(pointer, c.clicks);

        ASSERT_TRUE(login);
        EXPECT_TRUE(login->isVisible());
        auto* ok = login->findChild<QPushButton*>(QStringLiteral("pwdButton"));
        // Guards the test itself: if the login's OK were somewhere else, the stray clicks would
        // miss it and the expectations would pass without proving anything.
        ASSERT_TRUE(QRect(ok->mapToGlobal(QPoint()), ok->size()).contains(pointer))
            << "the login's OK opens under the pointer";
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        // A pressed OK would have brought a message; this also rules out an attempt begun quietly.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_turns")).toInt(), 0);

        // A click of the clerk's own, once the hand has had time to move, reaches the OK.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        clickOnScreen(pointer);
        // With the user id box empty, this message is the visible sign that OK was pressed, so the
        // ignoring of clicks must have ended.
        EXPECT_EQ(m_ui.lastText(), QStringLiteral(" Enter username "));
        // Removes this round's login, so the next start-up box opens a new one and no old window
        // lies under the pointer.
        delete login.data();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_failures")).toInt(), 0);
    EXPECT_EQ(m_exits, 0);
}

TEST_P(ShellWindowsTest, EmptyLoginTableOffersTheFirstAdministrator)
{
    // Registered first because the dialog opens from within the click on OK. With no account in
    // the table, OK offers to create one instead of checking the empty boxes.
    m_ui.onModal(QStringLiteral("FirstAdminDialog"), createChiefAdministrator);
    bool loggedIn = false;
    LoginWindow login([&](const QString&) { loggedIn = true; });
    click(login, "pwdButton");
    EXPECT_EQ(m_ui.modalsShown().size(), 1u);
    // The new login id is carried into the user id box, leaving just the password to type.
    EXPECT_EQ(boxText(login, "Text1"), QStringLiteral("chief"));

    type(login, "Text2", QStringLiteral("start"));
    click(login, "pwdButton");
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(gUserLevel, QStringLiteral("admin"));
    EXPECT_FALSE(login.offerFirstAdministrator()); // never again once an account exists
    EXPECT_EQ(m_ui.modalsShown().size(), 1u);
}

TEST_P(ShellWindowsTest, FirstStartRunsFromAboutToTheMainWindow)
{
    m_ui.onModal(QStringLiteral("FirstAdminDialog"), createChiefAdministrator);
    QPointer<LoginWindow> login;
    AboutWindow about(AboutWindow::Kind::StartUp, [&] { login = LoginWindow::showAtStartUp(); });
    about.show();
    click(about, "Command1");
    ASSERT_TRUE(login);
    // The offer comes from the event loop after the login is shown, so it is polled for. The cast
    // matches the type of size(), as QTRY_COMPARE wants both sides alike.
    QTRY_COMPARE(m_ui.modalsShown().size(), size_t(1)); // offered as soon as the login shows

    type(*login, "Text2", QStringLiteral("start"));
    click(*login, "pwdButton");
    // The login's hand-over creates the main window, so the test first meets it through
    // instance().
    MainFormHotel* main = MainFormHotel::instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(gLoginName, QStringLiteral("chief"));
    // The login is deleted a little later from the event loop, not during the click, so its
    // pointer is watched until it turns null.
    QTRY_VERIFY(!login); // the login window is gone
    EXPECT_EQ(m_exits, 0);
    // Deleted by hand, as the test does not own it through a local variable and later tests should
    // not find it still there.
    delete main;
}

TEST_P(ShellWindowsTest, AFailedFirstLoadOfTheMainWindowLeavesNothingBehind)
{
    addUser(1, QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("admin"));
    db().exec(QStringLiteral("DROP TABLE MASTER_SETTINGS")); // the main window's first read fails
    QPointer<LoginWindow> login = LoginWindow::showAtStartUp();
    // A second round on the same login shows that the first failure left the form usable and no
    // half-built main window registered.
    for (int attempt = 0; attempt < 2; ++attempt) {
        type(*login, "Text1", QStringLiteral("boss"));
        type(*login, "Text2", QStringLiteral("pw"));
        click(*login, "pwdButton");
        EXPECT_TRUE(m_ui.lastText().startsWith(QStringLiteral("The user accounts could not be read.")))
            << m_ui.lastText().toStdString();
        EXPECT_EQ(MainFormHotel::instance(), nullptr);
        ASSERT_TRUE(login);
    }
    delete login.data();
}

TEST_P(ShellWindowsTest, ChangePasswordWindowKeepsTheBoxesOnlyForATakenLoginId)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("old"), QStringLiteral("User"));
    addUser(2, QStringLiteral("CLERK"), QStringLiteral("clerk"), QStringLiteral("User"));
    // The window takes the account to change from the session, so this must be set before the
    // password is changed.
    gLoginId = 1;
    ChangePasswordWindow window;
    EXPECT_EQ(window.objectName(), QStringLiteral("st_ch_password"));
    auto fill = [&](const char* newId, const char* existing) {
        type(window, "text1", QString::fromLatin1(newId));
        type(window, "Text2", QString::fromLatin1(existing));
        type(window, "text3", QStringLiteral("new"));
        type(window, "text4", QStringLiteral("new"));
        click(window, "Command1");
    };

    // "clerk" collides with the stored CLERK despite the case. The boxes keep their text, so the
    // user can alter the id without typing everything again.
    fill("clerk", "old");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Login ID already exists."));
    EXPECT_EQ(boxText(window, "text1"), QStringLiteral("clerk"));

    // An empty new id is no error in itself; here the wrong existing password is refused, and the
    // boxes are emptied.
    fill("", "bad");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Wrong Existing password entered"));
    EXPECT_EQ(boxText(window, "text1"), QString());
    EXPECT_EQ(boxText(window, "Text2"), QString());

    // With the right existing password and still no new id, the change goes through, so a user can
    // change the password alone.
    fill("", "old");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Changed Successfully"));
    EXPECT_EQ(boxText(window, "text3"), QString());
}

TEST_P(ShellWindowsTest, MainWindowShowsUserClockAndCreateNewUserForFullOnly)
{
    Clock::freeze(QDateTime(QDate(2025, 3, 31), QTime(23, 59, 58)));
    auto menus = std::make_shared<RecordingMenus>();
    MainFormHotel::setMenus(menus);
    MainFormHotel window;
    auto* newUser = new QAction(QStringLiteral("Create New User"), &window);
    newUser->setObjectName(QStringLiteral("mnunwusr"));
    EXPECT_EQ(WindowRegistry::instance().mdiArea(), window.findChild<QMdiArea*>());
    // Without a server name the clock is the workstation's, said in words, never as empty brackets.
    const QString clock = window.statusPanel(2)->text();
    EXPECT_TRUE(clock.startsWith(QStringLiteral("Server Time (this workstation) : "))) << clock.toStdString();
    EXPECT_GT(clock.size(), QStringLiteral("Server Time (this workstation) : ").size());
    // No keyboard panels that would never change: the user, the last save and the clock.
    EXPECT_EQ(window.statusBar()->findChildren<QLabel*>().size(), 3);

    // Walks one user through a login and a return to the window. Panel 0 goes from "User id is" to
    // "User :" on activation, while panel 1 must keep the last save. The activation event is sent
    // directly, so no window manager is needed.
    auto logInAs = [&](const QString& typed, const QString& level) {
        gLoginName = typed;
        gUserLevel = level;
        window.acceptLogin(typed);
        EXPECT_EQ(window.statusPanel(0)->text(), QStringLiteral("User id is ") + typed);
        StatusHint::saved(nullptr, QStringLiteral("Reservation No."), QStringLiteral("12"));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
        EXPECT_EQ(window.statusPanel(0)->text(), QStringLiteral("User : ") + typed);
        // Coming back to the main window leaves what was saved on show.
        EXPECT_EQ(window.statusPanel(1)->text(), QStringLiteral("Reservation No. 12 saved"));
    };
    logInAs(QStringLiteral("Ravi"), QStringLiteral("fULL"));
    EXPECT_TRUE(newUser->isVisible());
    // The clock stands at 31 March 2025, the last day of the financial year, so the start must
    // still be 1 April 2024.
    EXPECT_EQ(gFinYearStart, QDate(2024, 4, 1));
    // Full is matched without regard to case, and it alone shows the item: switching to Admin on
    // the same window must hide it again.
    logInAs(QStringLiteral("Asha"), QStringLiteral("Admin"));
    EXPECT_FALSE(newUser->isVisible());
    // The menus are installed once for the window, while the rights are applied anew at each of
    // the two logins.
    EXPECT_EQ(menus->calls, (QStringList{QStringLiteral("install"), QStringLiteral("rights fULL"),
                                         QStringLiteral("rights Admin")}));
}

// What an upgrade left undone is said to an administrator at each login through the login window, to
// no other user, and no longer once it is done.
TEST_P(ShellWindowsTest, WorkAnUpgradeLeftIsSaidToAnAdministratorAtLogin)
{
    addUser(1, QStringLiteral("CHIEF"), QStringLiteral("pw"), QStringLiteral("admin"));
    addUser(2, QStringLiteral("DESK"), QStringLiteral("pw"), QStringLiteral("User"));
    const QString left = QStringLiteral("The upgrade to version 9 left the vouchers of 40 tickets.");
    db().exec(QStringLiteral("INSERT INTO schema_version (version, what, work_left) VALUES (9, 'post', ?)"),
              {left});
    MainFormHotel::setMenus(std::make_shared<RecordingMenus>());
    MainFormHotel window;
    // Opens a new login for each call but hands over to the one main window, as repeated logins
    // would. It returns just the upgrade messages that this login produced.
    const auto logIn = [&](const char* user) {
        m_ui.clear();
        LoginWindow login([&](const QString& typed) { window.acceptLogin(typed); });
        Clerk clerk(login);
        clerk.type(QString::fromLatin1(user)).enter().type(QStringLiteral("pw")).enter().enter();
        EXPECT_EQ(login.result(), QDialog::Accepted) << user << ": " << m_ui.texts().join(u'|').toStdString();
        QStringList said; // of the upgrade: a user without rights is also told of those
        for (const UiService::Message& m : m_ui.messages())
            if (m.title == QStringLiteral("Database Upgrade"))
                said << m.text;
        return said;
    };
    EXPECT_EQ(logIn("chief"), QStringList{left});
    EXPECT_EQ(logIn("desk"), QStringList());
    // Telling the administrator does not use the notice up; it comes back until clearWorkLeft
    // removes it for version 9.
    EXPECT_EQ(logIn("chief"), QStringList{left});
    SchemaInstaller::clearWorkLeft(db(), 9);
    EXPECT_EQ(logIn("chief"), QStringList());
}

TEST_P(ShellWindowsTest, LogOutClearsTheSessionAndWindowsAndAnAbandonedLoginEndsTheProgram)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("pw"), QStringLiteral("User"));
    auto menus = std::make_shared<RecordingMenus>();
    MainFormHotel::setMenus(menus);
    CatalogueSnapshot keep;
    MainFormHotel window;
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_test_open"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new QWidget; }});
    gLoginId = 1;
    gLoginName = QStringLiteral("manager");
    gUserLevel = QStringLiteral("User");
    // Gives the log out a child window to close, so the empty sub-window list below means
    // something.
    WindowRegistry::instance().open(QStringLiteral("frm_test_open"));

    // Answering No must leave the session untouched; the answer serves one question, and the next
    // log out falls back on the preselected one.
    m_ui.answerNext(UiService::Answer::No);
    window.logOut();
    EXPECT_EQ(gLoginId, 1);
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Confirmation Box"));

    window.logOut(); // Yes is preselected; the login window is then closed without a login
    EXPECT_EQ(gLoginId, 0);
    EXPECT_TRUE(gLoginName.isEmpty());
    EXPECT_TRUE(gUserLevel.isEmpty());
    EXPECT_TRUE(window.findChild<QMdiArea*>()->subWindowList().isEmpty());
    EXPECT_TRUE(menus->calls.contains(QStringLiteral("off")));
    EXPECT_EQ(m_ui.modalsShown().back(), QStringLiteral("St_password"));
    // An abandoned login asks the program to end. The handler merely counts that, so the same main
    // window can be used for the next log out.
    EXPECT_EQ(m_exits, 1);

    // Log Out again, this time logging in as the next user.
    m_ui.onModal(QStringLiteral("St_password"), [](QDialog& login) {
        type(login, "Text1", QStringLiteral("Manager"));
        type(login, "Text2", QStringLiteral("pw"));
        click(login, "pwdButton");
        return login.result();
    });
    window.logOut();
    EXPECT_EQ(gLoginId, 1);
    EXPECT_EQ(window.statusPanel(0)->text(), QStringLiteral("User id is Manager"));
    // Still 1 from the earlier round: a log out that ends in a new login must not ask for an exit.
    EXPECT_EQ(m_exits, 1);
}

TEST_P(ShellWindowsTest, LogOutThatAWorkingWindowRefusesSaysSoAndKeepsTheUser)
{
    // A window whose own closing question was answered No.
    struct Refusing : QWidget
    {
        // Ignoring the close event makes QWidget::close return false and leaves the window open.
        void closeEvent(QCloseEvent* event) override { event->ignore(); }
    };
    CatalogueSnapshot keep;
    MainFormHotel window;
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_test_refusing"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new Refusing; }});
    gLoginId = 1;
    WindowRegistry::instance().open(QStringLiteral("frm_test_refusing"));

    window.logOut();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("A window is still open. Close it, then log out again."));
    // The open windows must therefore be dealt with before the session is cleared; in the other
    // order the refusal would leave a running program without a user.
    EXPECT_EQ(gLoginId, 1);
    EXPECT_TRUE(m_ui.modalsShown().empty()); // no login window
}

TEST_P(ShellWindowsTest, ExitAsksWithNoPreselected)
{
    MainFormHotel window;
    window.show();
    window.exitCommand();
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages()[0].text, QStringLiteral("Do you want to exit?"));
    EXPECT_EQ(m_ui.messages()[0].title, QStringLiteral("Close Hotel Front Office"));
    EXPECT_EQ(m_ui.messages()[0].defaultAnswer, UiService::Answer::No);
    // The scripted UI takes the preselected answer when none is queued, so this exit ends in No.
    EXPECT_EQ(m_exits, 0);

    // Closing the window asks the same question as the exit command, and the refusal is reported
    // through the return value of close().
    EXPECT_FALSE(window.close()); // No keeps the window
    EXPECT_TRUE(window.isVisible());
    m_ui.answerNext(UiService::Answer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(m_exits, 1);
}

TEST_P(ShellWindowsTest, LoggedInUserSeesExactlyTheGrantedItemsUntilLogOut)
{
    addUser(1, QStringLiteral("CLERK"), QStringLiteral("pw"), QStringLiteral("User"), false);
    // Grants the viewing of one form to an account created without rights, so whatever else is
    // enabled must follow from this single row.
    db().exec(
        QStringLiteral(
            "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_view) VALUES (1, 1, ?, 1)"),
        {QStringLiteral("frm_teno_GuestMaster")});
    MainFormHotel::setMenus(std::make_shared<StandardMainMenus>());
    MainFormHotel window;
    // EXPECT does not stop the test, so the pointer is tested again before use; a misspelt name is
    // reported and reads as disabled.
    auto enabled = [&](const char* name) {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action && action->isEnabled();
    };
    gLoginId = 1;
    gLoginName = QStringLiteral("clerk");
    gUserLevel = QStringLiteral("User");
    window.acceptLogin(gLoginName);
    EXPECT_TRUE(enabled("mnuGuestMaster"));
    // No row names this one, yet it must come on together with the granted item, or that item
    // could be out of reach.
    EXPECT_TRUE(enabled("mnuGuest"));
    EXPECT_FALSE(enabled("mnuRoomType"));
    EXPECT_FALSE(enabled("mnuCompDet"));
    EXPECT_FALSE(enabled("mnuUserPermission"));

    window.logOut(); // Yes, then the login window is left without a login
    // The item was enabled a moment ago, so this shows that logging out takes the rights away from
    // the menus and not just from the session.
    EXPECT_FALSE(enabled("mnuGuestMaster"));
}

FO_DB_TEST_SUITE(ShellWindowsTest);
