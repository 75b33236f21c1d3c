/*
 * Follows one permission from the moment it is granted until it takes effect, using the real
 * windows for every step. An administrator creates an account, then gives it one right and a day
 * limit, and the new user's login decides which menu actions and days are open. The steps share
 * the test database and the global login values, so their order is fixed: the permissions window
 * needs the saved account, and the last login needs both saves.
 */
#include "shell/userwindowsfixture.h"

#include "administration/logincreationwindow.h"
#include "shell/daywindowright.h"
#include "shell/loginservice.h"
#include "shell/mainformhotel.h"
#include "shell/securitywindow.h"
#include "shell/standardmainmenus.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>

namespace {

class UserJourneyTest : public UserWindowsTest
{
protected:
    void TearDown() override
    {
        // The menus are set on the class, not on a window, so they would outlast this test if they
        // were not dropped here.
        MainFormHotel::setMenus(nullptr);
        UserWindowsTest::TearDown();
    }
};

} // namespace

TEST_P(UserJourneyTest, AdministratorGrantsAUserOneWindowAndADayLimitAndTheUserSeesExactlyThat)
{
    addUser(1, QStringLiteral("CHIEF"), QStringLiteral("boss"), QStringLiteral("admin"), false);
    ASSERT_TRUE(LoginService(db()).logIn(QStringLiteral("chief"), QStringLiteral("boss")).loggedIn);

    // The account.
    {
        LoginCreationWindow accounts;
        type(accounts, QStringLiteral("txtLoginId"), QStringLiteral("desk"));
        type(accounts, QStringLiteral("txtLoginName"), QStringLiteral("Front Desk"));
        type(accounts, QStringLiteral("txtPassword"), QStringLiteral("pw"));
        type(accounts, QStringLiteral("txtConfirmPassword"), QStringLiteral("pw"));
        click(accounts, QStringLiteral("cmdSave"));
    }

    // One right and the KOT day limit (today only).
    {
        SecurityWindow permissions;
        // The account typed as "desk" is listed in capitals, and findText is case sensitive by
        // default: "desk" would give -1 and select nobody.
        permissions.userList()->setCurrentIndex(permissions.userList()->findText(QStringLiteral("DESK")));
        permissions.chooseUser();
        QListWidget* windows = permissions.windowList();
        windows->setCurrentItem(
            windows->findItems(QStringLiteral("Guest Master"), Qt::MatchExactly).value(0));
        // The right is picked by its position, so reordering the rights list would tick another
        // one.
        permissions.rightsList()->item(2)->setCheckState(Qt::Checked); // View
        click(permissions, QStringLiteral("cmdSave"));
        // The handler must be in place before cmdAddlRights is clicked, because that click opens
        // the dialog it answers.
        m_ui.onModal(QStringLiteral("frm_vuk_usersAddl_prop"), [](QDialog& days) {
            click(days, QStringLiteral("chkAllowKOT"));
            click(days, QStringLiteral("optLimitedDaysKOT"));
            tick(days, QStringLiteral("chkPreviousKOT"), true);
            click(days, QStringLiteral("cmdSave"));
            return days.result();
        });
        click(permissions, QStringLiteral("cmdAddlRights"));
    }

    // The user logs in and sees exactly the granted item.
    clearLoginValues();
    const auto outcome = LoginService(db()).logIn(QStringLiteral("Desk"), QStringLiteral("PW"));
    ASSERT_TRUE(outcome.loggedIn);
    EXPECT_FALSE(outcome.warnNoRights);
    MainFormHotel::setMenus(std::make_shared<StandardMainMenus>());
    MainFormHotel window;
    window.acceptLogin(gLoginName);
    auto enabled = [&](const char* name) {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
        // Without this check a misspelt name among the refused actions would pass as a disabled
        // one.
        EXPECT_NE(action, nullptr) << name;
        return action && action->isEnabled();
    };
    EXPECT_TRUE(enabled("mnuGuestMaster"));
    for (const char* refused : {"mnuRoomType", "mnuCompDet", "mnuUserPermission", "mnuLoginCreation"})
        EXPECT_FALSE(enabled(refused)) << refused;
    const QDate today = Clock::now().date();
    EXPECT_TRUE(DayWindowRight::checkOrRefuse(DayArea::Kot, today));
    // Yesterday is the nearest day outside the limit, so this pins its edge.
    EXPECT_FALSE(DayWindowRight::checkOrRefuse(DayArea::Kot, today.addDays(-1)));
}

FO_DB_TEST_SUITE(UserJourneyTest);
