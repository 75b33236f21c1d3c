/*
 * Works the login, account, password and first administrator windows by sending keys to whichever
 * widget has the focus, so the tests fail if the focus order, the default buttons or the handling
 * of Enter changes. A window has to be shown and active before the first key, because focus is
 * looked up for the whole application. Results are read from the focused widget, the recorded
 * messages, the login globals and the stored rows. The last two tests look at single controls and
 * labels and need no active window.
 */
#include "shell/userwindowsfixture.h"

#include "administration/logincreationwindow.h"
#include "shell/aboutwindow.h"
#include "shell/changepasswordwindow.h"
#include "shell/firstadmindialog.h"
#include "shell/loginwindow.h"
#include "shell/usersaddlpropwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// A clerk at the keyboard: keys go to whatever has the focus, as on a real desk.
class DeskTest : public UserWindowsTest
{
protected:
    // Waits until the window is really active, since no widget has the focus before that and the
    // first key would have no target. The assertion leaves only this helper; the calling test goes
    // on after a failure.
    static void activate(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Null when no widget of the application has the focus, which is why the loops below test it
    // before they press a key.
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), key, modifiers);
    }
    // Types into the box with the focus, then Enter.
    static void enter(const QString& text)
    {
        // Stops before typing when the focus is on something other than a line edit, such as a
        // button, so a wrong tab order is reported at the step where it happens.
        ASSERT_NE(qobject_cast<QLineEdit*>(focused()), nullptr) << focused()->objectName().toStdString();
        QTest::keyClicks(focused(), text);
        press(Qt::Key_Return);
    }
};

} // namespace

TEST_P(DeskTest, AClerkLogsInWithTheKeyboardAlone)
{
    addUser(1, QStringLiteral("CLERK"), QStringLiteral("pw"), QStringLiteral("Admin"));
    QString loggedIn;
    // The callback receives the login id as typed, so clerk is expected back although the account
    // is stored as CLERK.
    LoginWindow w([&](const QString& typed) { loggedIn = typed; });
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("pwdButton"))->isDefault());
    activate(w);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("Text1"));
    enter(QStringLiteral("clerk"));
    enter(QStringLiteral("pw"));
    EXPECT_EQ(focused()->objectName(), QStringLiteral("pwdButton")); // Enter in a box moves on
    press(Qt::Key_Return);                                           // and presses a button
    EXPECT_EQ(loggedIn, QStringLiteral("clerk"));
    EXPECT_EQ(gLoginId, 1);
}

TEST_P(DeskTest, AMasterIsSavedAndSearchedWithTheKeyboardAlone)
{
    addUser(1, QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("Admin"));
    logInAs(1, "Admin");
    LoginCreationWindow w;
    QPushButton* save = control<QPushButton>(w, QStringLiteral("cmdSave"));
    EXPECT_TRUE(save->isDefault());
    activate(w);
    EXPECT_EQ(focused()->objectName(), QStringLiteral("txtLoginId"));
    enter(QStringLiteral("cook"));
    enter(QStringLiteral("Cook"));
    enter(QStringLiteral("pw"));
    enter(QStringLiteral("pw"));
    // Enter walks through the level options until a push button has the focus. Stopping at any
    // button, and not just at Save, lets a wrong order fail in the next assertion instead of
    // pressing that other button.
    while (focused() && focused() != save && !qobject_cast<QPushButton*>(focused()))
        press(Qt::Key_Return); // past the level
    ASSERT_EQ(focused(), save);
    press(Qt::Key_Return);
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    EXPECT_EQ(
        stored(QStringLiteral("SELECT name FROM login WHERE loginID = 'COOK'")).text(QStringLiteral("name")),
        QStringLiteral("COOK"));
    // A successful save puts the focus back on the first box, ready for the next account.
    EXPECT_EQ(focused()->objectName(), QStringLiteral("txtLoginId"));

    // The search is two buttons after Save.
    while (focused() && focused() != save)
        press(Qt::Key_Return);
    // Tab is used from here because Enter on Save would press it.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused()->objectName(), QStringLiteral("cmdSearch"));
    press(Qt::Key_Return);
    EXPECT_EQ(m_ui.modalsShown(), std::vector<QString>{QStringLiteral("frm_teno_LoginSearch")});
    // Esc asks before closing.
    m_ui.answerNext(UiService::Answer::No);
    // The answer No was queued beforehand, because the question is asked while this key press is
    // being handled. The window must therefore still be visible afterwards.
    press(Qt::Key_Escape);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Would you like to close the form"));
    EXPECT_EQ(m_ui.messages().back().icon, UiService::Icon::Question);
    EXPECT_TRUE(w.isVisible());
}

TEST_P(DeskTest, PasswordsOfTwentyCharactersAreKeptWholeByEveryPasswordBox)
{
    // Each password is exactly twenty characters long and they differ from the first character on,
    // so a login with the wrong one cannot pass by a shared beginning.
    const QString first = QStringLiteral("abcdefghij0123456789");
    const QString second = QStringLiteral("Twenty characters!!!");
    const QString third = QStringLiteral("zyxwvutsrq9876543210");
    // Opens a new login window for each attempt and is true only when the callback ran with the id
    // that was typed. A refused login leaves loggedIn empty and gives false.
    const auto logIn = [&](const QString& id, const QString& password) {
        QString loggedIn;
        LoginWindow w([&](const QString& typed) { loggedIn = typed; });
        activate(w);
        enter(id);
        enter(password);
        press(Qt::Key_Return);
        return loggedIn == id;
    };
    {
        FirstAdminDialog dialog;
        activate(dialog);
        enter(QStringLiteral("boss"));
        enter(first);
        enter(first);
        press(Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << m_ui.lastText().toStdString();
    }
    EXPECT_TRUE(logIn(QStringLiteral("boss"), first));
    {
        // Saving an account needs an administrator's level, so this step relies on the login as
        // boss just before it.
        LoginCreationWindow w;
        activate(w);
        enter(QStringLiteral("cook"));
        enter(QStringLiteral("Cook"));
        enter(second);
        enter(second);
        QPushButton* save = control<QPushButton>(w, QStringLiteral("cmdSave"));
        while (focused() && focused() != save && !qobject_cast<QPushButton*>(focused()))
            press(Qt::Key_Return);
        press(Qt::Key_Return);
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    }
    EXPECT_TRUE(logIn(QStringLiteral("cook"), second));
    // If the password were cut to ten characters both when stored and when checked, the full one
    // would still log in. Trying its first half shows that the rest counts.
    EXPECT_FALSE(logIn(QStringLiteral("cook"), second.left(10)));
    {
        ChangePasswordWindow w;
        activate(w);
        // Typing nothing and pressing Enter keeps the id already in the box, that of cook, who was
        // the last to log in.
        enter(QString()); // the login id stays
        enter(second);
        enter(third);
        enter(third);
        press(Qt::Key_Return);
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Changed Successfully"));
    }
    EXPECT_TRUE(logIn(QStringLiteral("cook"), third));
}

TEST_P(DeskTest, DialogsHaveTheirDefaultButtonAndTheDayCountsTakeFourDigits)
{
    FirstAdminDialog first;
    EXPECT_TRUE(control<QPushButton>(first, QStringLiteral("cmdCreate"))->isDefault());

    // The window takes no arguments, so the user is set in these globals before it is built.
    gRightsUserId = 1;
    gRightsUserName = QStringLiteral("clerk");
    UsersAddlPropWindow days;
    EXPECT_TRUE(control<QPushButton>(days, QStringLiteral("cmdSave"))->isDefault());
    auto* count = control<QLineEdit>(days, QStringLiteral("txtPreviousDaysKOT"));
    // The minus sign is not accepted and the box is full after four digits, so 5 and 6 are dropped
    // and 1234 remains.
    QTest::keyClicks(count, QStringLiteral("-123456"));
    EXPECT_EQ(count->text(), QStringLiteral("1234"));
    auto* billCount = control<QLineEdit>(days, QStringLiteral("txtLaterDaysHotelBill"));
    QTest::keyClicks(billCount, QStringLiteral("x99999"));
    EXPECT_EQ(billCount->text(), QStringLiteral("9999"));
}

TEST_P(DeskTest, TheAboutBoxShowsNoPathOfTheMachineItWasBuiltOn)
{
    for (const auto kind : {AboutWindow::Kind::StartUp, AboutWindow::Kind::Menu}) {
        AboutWindow about(kind, [] {});
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            QString shown = label->text();
            // Closing tags hold a slash themselves, so markup is removed first: <b>Help</b>
            // becomes Help. A slash that is left belongs to the text a user sees.
            shown.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            EXPECT_FALSE(shown.contains(u'/')) << shown.toStdString();
        }
    }
}

FO_DB_TEST_SUITE(DeskTest);
