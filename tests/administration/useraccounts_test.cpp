/*
 * Tests user accounts from three sides: through the account window, through AccountService
 * directly, and over two database connections that stand for two desks. The window tests fill
 * boxes and click buttons, then compare the recorded messages with the rows in the login table.
 * Searching runs inside a modal dialog, so its choice has to be prepared before the click that
 * opens it. Most rules are checked twice, once by the message and once by the stored data, because
 * a refusal must also leave the table as it was. The logged-in user is shared global state, and
 * tests set it again whenever a step depends on who is acting.
 */
#include "shell/userwindowsfixture.h"

#include "administration/administration.h"

#include "administration/logincreationwindow.h"
#include "shell/accountservice.h"
#include "shell/loginsearchdialog.h"
#include "shell/loginservice.h"
#include "shell/securitywindow.h"
#include "shell/usersaddlpropwindow.h"
#include "shell/windowregistry.h"

#include <QListWidget>
#include <QTableWidget>

namespace {

class UserAccountsTest : public UserWindowsTest
{
protected:
    // The login search picks the account with this login id.
    void pickOnSearch(const QString& loginId)
    {
        // Only registers the handler, which runs later when the window opens the search, so this
        // call must come before the click on cmdSearch. The login id is captured by value because
        // the parameter is gone by then.
        m_ui.onModal(QStringLiteral("frm_teno_LoginSearch"), [loginId](QDialog& dialog) {
            auto* search = qobject_cast<LoginSearchDialog*>(&dialog);
            PickGrid* grid = search->grid();
            // Column 1 holds the login id. The matching line is made current first, since
            // selectLine works on the current line.
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 1)->text() == loginId) {
                    grid->setCurrentCell(r, 1);
                    return search->selectLine() ? int(QDialog::Accepted) : int(QDialog::Rejected);
                }
            // An id that is not in the list ends the dialog like a cancelled search, so the window
            // loads nothing.
            return int(QDialog::Rejected);
        });
    }

    // Replaces the contents of all four boxes but leaves the level options alone and does not
    // save, so a test can set a level or clear the messages before it clicks.
    void fill(LoginCreationWindow& w, const char* id, const char* name, const char* password,
              const char* again)
    {
        type(w, QStringLiteral("txtLoginId"), QString::fromLatin1(id));
        type(w, QStringLiteral("txtLoginName"), QString::fromLatin1(name));
        type(w, QStringLiteral("txtPassword"), QString::fromLatin1(password));
        type(w, QStringLiteral("txtConfirmPassword"), QString::fromLatin1(again));
    }

    // Looks the id up in its stored form, which is upper case, so callers pass CLERK even where
    // clerk was typed.
    Row account(const char* loginId)
    {
        return stored(QStringLiteral("SELECT * FROM login WHERE loginID = ?"),
                      {QString::fromLatin1(loginId)});
    }
};

} // namespace

TEST_P(UserAccountsTest, TwoDesksGivingOneLoginIdAtOnceLeaveOneAccountAndARefusal)
{
    addUser(1, QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("Admin"));
    addUser(2, QStringLiteral("MAID"), QStringLiteral("pw"), QStringLiteral("User"));
    auto other = openSecondConnection();
    AccountService mine(db());
    AccountService theirs(*other);
    const AccountEntry cook{QStringLiteral("cook"), QStringLiteral("Cook"), QStringLiteral("pw"),
                            QStringLiteral("pw"), false};
    // Trimmed and in upper case, "Cook " is the same login id as "cook", so the two entries
    // collide although the typed texts differ.
    const AccountEntry cookAgain{QStringLiteral("Cook "), QStringLiteral("Other"), QString(), QString(),
                                 false};
    // Both windows pass their check before either saves.
    EXPECT_EQ(mine.check(cook, 0), AccountService::Check::Ok);
    EXPECT_EQ(theirs.check(cookAgain, 0), AccountService::Check::Ok);
    // The second argument is the account being edited, with 0 for a new one. Here the second desk
    // wants to rename MAID to the id that the first desk is about to take.
    EXPECT_EQ(theirs.check(cookAgain, 2), AccountService::Check::Ok);
    mine.create(cook);
    // Runs both ways of saving against the taken id: 0 creates a new account and 2 updates MAID.
    for (const qint64 logId : {qint64(0), qint64(2)}) {
        try {
            if (logId == 0)
                theirs.create(cookAgain);
            else
                theirs.update(logId, cookAgain);
            // Reached only if the save did not throw, which would mean two accounts had been
            // allowed to claim one id.
            ADD_FAILURE() << "the second desk saved";
        } catch (const DbError& e) {
            // Refused by the check under the lock, not by the unique index.
            EXPECT_EQ(e.cause(), DbError::Cause::Refused) << e.what();
            EXPECT_EQ(e.userText(), QStringLiteral("Login ID already exists."));
        }
        // The refusal has to end its own transaction. One left open would still hold its lock when
        // the loop tries the second way of saving.
        EXPECT_FALSE(other->inTransaction());
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) AS n FROM login WHERE loginID = 'COOK'"))
                  .integer(QStringLiteral("n")),
              1);
    // MAID still has its old name, so nothing of the refused update, which also carried the name
    // Other, was written.
    EXPECT_EQ(account("MAID").text(QStringLiteral("name")), QStringLiteral("MAID"));
}

TEST_P(UserAccountsTest, UserWindowsOpenForAdministratorsInAnyLetterCaseOnly)
{
    // Windows are opened by name through the registry, so they must be registered before the first
    // open.
    registerAdministrationWindows();
    const char* windows[] = {"frm_teno_LoginCreation", "frm_teno_Security", "frm_vuk_usersAddl_prop"};
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        // Clearing also empties the list of modals shown. Without it the second name would find
        // the window opened in the round before and the check for no modals would fail.
        m_ui.clear();
        logInAs(1, "User");
        WindowRegistry::instance().open(QString::fromLatin1(name));
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("You are not Authorised to view this link")});
        EXPECT_TRUE(m_ui.modalsShown().empty());

        m_ui.clear();
        logInAs(1, "aDMIN");
        WindowRegistry::instance().open(QString::fromLatin1(name));
        EXPECT_EQ(m_ui.modalsShown(), std::vector<QString>{QString::fromLatin1(name)});
    }
}

TEST_P(UserAccountsTest, CreatesChecksUpdatesAndDeletesAccountsWithHashedPasswords)
{
    logInAs(99, "admin"); // an administrator whose account is not among those deleted
    LoginCreationWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Login Creation"));
    // A new account starts at the user level, so administrator rights have to be chosen on
    // purpose.
    EXPECT_TRUE(ticked(w, QStringLiteral("optUserLevel")));

    // Refusals, in the window's order.
    fill(w, " ", "Name", "", "");
    // An id of one space counts as blank even though a name is given.
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Login id and Login Name can not be blank"));
    fill(w, "clerk", "Name", "abc", "abd");
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User password and Confirm Password is not matching"));

    // A new account: id and name trimmed in upper case, the password as a hash that logs in.
    m_ui.clear();
    // The two passwords differ in letter case and by a trailing space and are still accepted as
    // matching, unlike abc and abd above.
    fill(w, " clerk ", " Ravi Kumar ", "Secret", "SECRET ");
    click(w, QStringLiteral("cmdSave"));
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("txtLoginId"))->text(), QString());
    Row row = account("CLERK");
    EXPECT_EQ(row.text(QStringLiteral("loginID")), QStringLiteral("CLERK"));
    EXPECT_EQ(row.text(QStringLiteral("name")), QStringLiteral("RAVI KUMAR"));
    EXPECT_EQ(row.text(QStringLiteral("level")), QStringLiteral("User"));
    EXPECT_EQ(row.integer(QStringLiteral("POSSunddet_id")), 1);
    const QString hash = row.text(QStringLiteral("password"));
    // The comparison ignores letter case, so it would also catch a password stored in upper or
    // lower case.
    EXPECT_FALSE(hash.contains(QStringLiteral("Secret"), Qt::CaseInsensitive));
    // Logs in with other letter cases for both the id and the password. This also makes CLERK the
    // current user, so the administrator has to be logged in again below.
    EXPECT_TRUE(LoginService(db()).logIn(QStringLiteral("Clerk"), QStringLiteral("secret")).loggedIn);
    EXPECT_EQ(gLoginId, row.integer(QStringLiteral("log_id")));
    logInAs(99, "admin"); // an administrator whose account is not among those deleted

    // The same login id in another letter case.
    fill(w, "Clerk", "Other", "", "");
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Login ID already exists."));

    // Search loads the account without its password; empty boxes keep the stored hash.
    pickOnSearch(QStringLiteral("CLERK"));
    click(w, QStringLiteral("cmdSearch"));
    // With an account loaded, the next save updates this row instead of creating a new one.
    EXPECT_EQ(w.loadedLogId(), row.integer(QStringLiteral("log_id")));
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("txtLoginName"))->text(), QStringLiteral("RAVI KUMAR"));
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("txtPassword"))->text(), QString());
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("txtConfirmPassword"))->text(), QString());
    // A shorter limit on the second box would cut a long password there, and the two could then
    // not match.
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("txtConfirmPassword"))->maxLength(),
              control<QLineEdit>(w, QStringLiteral("txtPassword"))->maxLength());
    // The picked id is handed over in a global and must be emptied once the window has taken it,
    // so that it does not linger after this search.
    EXPECT_TRUE(gPickedLoginId.isEmpty());
    type(w, QStringLiteral("txtLoginName"), QStringLiteral("ravi k"));
    tick(w, QStringLiteral("optAdminLevel"), true);
    m_ui.clear();
    click(w, QStringLiteral("cmdSave")); // Yes to the update question
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("Record already exist, Would you like to update the record")});
    row = account("CLERK");
    EXPECT_EQ(row.text(QStringLiteral("name")), QStringLiteral("RAVI K"));
    EXPECT_EQ(row.text(QStringLiteral("level")), QStringLiteral("admin")); // as every rights check reads it
    // Both password boxes were empty, so the update changed the name and level and kept the hash.
    // Hashing the empty text would have locked the user out of the old password.
    EXPECT_EQ(row.text(QStringLiteral("password")), hash);

    // Deleted with its rights left behind: its log_id is never given again. (Another administrator
    // exists, so this one may go.)
    addUser(50, QStringLiteral("OWNER"), QStringLiteral("pw"), QStringLiteral("Admin"), false);
    // Taken from the row read before the delete, since the account can no longer be looked up
    // afterwards.
    const qint64 deleted = row.integer(QStringLiteral("log_id"));
    db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_view) "
                             "VALUES (1, ?, 'frm_teno_GuestMaster', 1)"),
              {deleted});
    pickOnSearch(QStringLiteral("CLERK"));
    click(w, QStringLiteral("cmdSearch"));
    click(w, QStringLiteral("cmdDelete"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Would you like to delete this record"));
    EXPECT_FALSE(db().first(QStringLiteral("SELECT log_id FROM login WHERE log_id = ?"), {deleted}));
    fill(w, "cook", "Cook", "pw", "pw");
    click(w, QStringLiteral("cmdSave"));
    // OWNER holds number 50, so a new account numbered above the largest gets at least 51, and the
    // deleted number is not filled in again.
    EXPECT_GT(account("COOK").integer(QStringLiteral("log_id")), 50);
}

FO_DB_TEST_SUITE(UserAccountsTest);

// An account that was given no rights leaves nothing behind but its number, and that is still never
// given again: what the deleted clerk stamped never names the next one.
TEST_P(UserAccountsTest, ADeletedAccountsNumberIsNeverGivenAgain)
{
    addUser(2, QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("Admin"));
    // The clerk has the highest number on purpose. Once 8 is deleted, the largest in login is 2,
    // and counting on from there would give 3.
    addUser(8, QStringLiteral("CLERK"), QStringLiteral("pw"), QStringLiteral("User"), false);
    logInAs(2, "Admin");
    AccountService service(db());
    service.remove(8);
    const auto entry = [](const char* id) {
        return AccountEntry{QString::fromLatin1(id), QString::fromLatin1(id), QStringLiteral("pw"),
                            QStringLiteral("pw"), false};
    };
    // 9 follows the deleted 8, so the numbers of deleted accounts are counted along with those
    // still in login.
    EXPECT_EQ(service.create(entry("cook")), 9);
    service.remove(9);
    // The same again for an account made and removed within the test: 9 is gone, yet the next
    // number is 10.
    EXPECT_EQ(service.create(entry("baker")), 10);
    // One row for each deleted account, 8 and 9. These rows keep the numbers from being used again
    // when no rights rows are left to show them.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_deleted")).toInt(), 2);
}

TEST_P(UserAccountsTest, TheAccountInUseAndTheLastAdministratorStay)
{
    addUser(1, QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("Admin"));
    // The level is stored in capitals here, so the guard has to count administrators without
    // regard to letter case.
    addUser(2, QStringLiteral("DEPUTY"), QStringLiteral("pw"), QStringLiteral("ADMIN"));
    logInAs(1, "Admin");
    LoginCreationWindow w;
    const auto levelOf = [this](const char* id) { return account(id).text(QStringLiteral("level")); };

    // One's own account: refused before the question.
    pickOnSearch(QStringLiteral("BOSS"));
    click(w, QStringLiteral("cmdSearch"));
    m_ui.clear();
    click(w, QStringLiteral("cmdDelete"));
    // The list holds just the refusal, which shows that the delete question was not asked first.
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("The account you are logged in with cannot be deleted.")});
    EXPECT_EQ(m_ui.messages()[0].icon, UiService::Icon::Critical);
    EXPECT_EQ(account("BOSS").integer(QStringLiteral("log_id")), 1);

    // With another administrator there, one's own level may go down.
    tick(w, QStringLiteral("optUserLevel"), true);
    // The refused delete left BOSS loaded, so this saves the lower level to that account without
    // another search. It is allowed because DEPUTY is still an administrator.
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(levelOf("BOSS"), QStringLiteral("User"));

    // Now the deputy is the last administrator: neither deleted nor made a user.
    const QString last = AccountService::guardNotice(AccountService::Guard::LastAdministrator);
    pickOnSearch(QStringLiteral("DEPUTY"));
    // BOSS is stored as a user from here on, which leaves DEPUTY as the one administrator in the
    // table.
    click(w, QStringLiteral("cmdSearch"));
    m_ui.clear();
    click(w, QStringLiteral("cmdDelete"));
    // The login was set with the administrator level and is not renewed after the change to BOSS,
    // so the click gets past the level check and meets the guard for the last administrator.
    EXPECT_EQ(m_ui.texts(), QStringList{last});
    tick(w, QStringLiteral("optUserLevel"), true);
    m_ui.clear();
    click(w, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.texts(), QStringList{last});
    EXPECT_EQ(levelOf("DEPUTY"), QStringLiteral("ADMIN"));
    // Reading the number back shows that the row is still there and is the same account, not one
    // created anew.
    EXPECT_TRUE(account("DEPUTY").integer(QStringLiteral("log_id")) == 2);

    // The service refuses the same way when the window's check is passed by (another desk's change).
    AccountService service(db());
    EXPECT_THROW(service.remove(2), DbError);
    // The last value, false, asks for the user level, so this update would take away the only
    // administrator. It has to be refused just as the delete is.
    EXPECT_THROW(service.update(2, {QStringLiteral("DEPUTY"), QStringLiteral("D"), {}, {}, false}), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(levelOf("DEPUTY"), QStringLiteral("ADMIN"));
    // A user account goes as before.
    logInAs(2, "Admin");
    // BOSS is now neither the account in use nor an administrator, so neither guard applies and
    // the delete goes through.
    service.remove(1);
    EXPECT_FALSE(db().first(QStringLiteral("SELECT log_id FROM login WHERE log_id = 1")));
}

// A user who logs in over the user windows an administrator left open saves and deletes nothing in them:
// the administrator's level is asked where each save and delete runs.
TEST_P(UserAccountsTest, UserWindowsLeftOpenKeepNothingForAUserWhoLoggedInOverThem)
{
    addUser(1, QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("admin"));
    addUser(2, QStringLiteral("CLERK"), QStringLiteral("pw"), QStringLiteral("User"), false);
    logInAs(1, "admin");
    // All three windows are built while the administrator is logged in. A level check made only on
    // opening would therefore have been passed already.
    LoginCreationWindow accounts;
    SecurityWindow rights;
    gRightsUserId = 2;
    gRightsUserName = QStringLiteral("CLERK");
    UsersAddlPropWindow days;
    // Changes the current user while the windows stay open, which is the situation under test.
    logInAs(2, "User");
    const QStringList refused{QStringLiteral("You are not Authorised to view this link")};

    fill(accounts, "cook", "Cook", "pw", "pw");
    click(accounts, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.texts(), refused);
    // The search still works for the user and loads BOSS, so that Delete has an account to act on
    // and the refusal cannot come from an empty window.
    pickOnSearch(QStringLiteral("BOSS"));
    click(accounts, QStringLiteral("cmdSearch"));
    m_ui.clear();
    click(accounts, QStringLiteral("cmdDelete"));
    EXPECT_EQ(m_ui.texts(), refused);
    // Still the two accounts added at the start: cook was not created and BOSS was not deleted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login")).toInt(), 2);

    const auto rows = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_hotel")).toInt();
    };
    // The count is taken just before the attempt and compared afterwards, so the test does not
    // depend on how many rights rows the fixture put in.
    const int rowsBefore = rows();
    // Choosing a window and ticking one of its rights gives the save a real change to write, so an
    // unchanged table can be put down to the refusal.
    rights.windowList()->setCurrentRow(0);
    rights.rightsList()->item(2)->setCheckState(Qt::Checked);
    m_ui.clear();
    click(rights, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.texts(), refused);
    EXPECT_EQ(rows(), rowsBefore);

    // Changes a setting first for the same reason: the table must stay empty because the save was
    // refused, not because there was nothing to store.
    click(days, QStringLiteral("chkAllowKOT"));
    m_ui.clear();
    click(days, QStringLiteral("cmdSave"));
    EXPECT_EQ(m_ui.texts(), refused);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_Hotel_extra")).toInt(), 0);
}
