#include "accounttestbase.h"

#include "common/clock.h"
#include "common/schema.h"
#include "common/session.h"
#include "shell/loginbackoff.h"
#include "shell/loginservice.h"
#include "shell/passwordhash.h"

#include <algorithm>

namespace {

class LoginServiceTest : public AccountTestBase
{
protected:
    LoginService service() { return LoginService(db()); }

    // What the next turn of the manager's id is reckoned from: its failures and the turns held.
    int counted()
    {
        const SqlParams id{QStringLiteral("MANAGER")};
        return db().scalar(QStringLiteral("SELECT failures FROM login_failures WHERE loginID = ?"), id)
                   .toInt() +
               db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_turns WHERE loginID = ?"), id).toInt();
    }

    void addUsers()
    {
        addUser(1, QStringLiteral("MANAGER"), QStringLiteral("Secret1"), QStringLiteral("User"));
        addUser(2, QStringLiteral("O'BRIEN"), QStringLiteral("it's"), QStringLiteral("user"));
        addUser(3, QStringLiteral("NORIGHTS"), QStringLiteral("x"), QStringLiteral("User"), false);
        addUser(4, QStringLiteral("BOSS"), QStringLiteral("pw"), QStringLiteral("Admin"), false);
    }
};

struct LoginCase
{
    const char* typedId;
    const char* typedPassword;
    qint64 logId; // 0: refused
    bool warnNoRights;
};

} // namespace

TEST_P(LoginServiceTest, LogsInByLoginIdAndPasswordHash)
{
    addUsers();
    const LoginCase cases[] = {
        {"MANAGER", "Secret1", 1, false},
        {"  manager ", " SECRET1 ", 1, false}, // padded and capitalised
        {"Manager", "Secret2", 0, false},      // wrong password
        {"o'brien", "IT'S", 2, false},         // apostrophes are ordinary characters
        {"o'brien' OR '1'='1", "x", 0, false},
        {"nobody", "Secret1", 0, false}, // unknown user
        {"norights", "x", 3, true},      // warned, then let in
        {"boss", "pw", 4, false},        // "Admin" in any letter case needs no rights row
    };
    for (const LoginCase& c : cases) {
        gLoginId = 99;
        gLoginName = QStringLiteral("previous");
        gUserLevel = QStringLiteral("prev");
        const QString typed = QString::fromUtf8(c.typedId);
        const auto outcome = service().logIn(typed, QString::fromUtf8(c.typedPassword));
        SCOPED_TRACE(c.typedId);
        EXPECT_EQ(outcome.loggedIn, c.logId != 0);
        EXPECT_EQ(outcome.warnNoRights, c.warnNoRights);
        if (c.logId == 0) {
            // A failed login changes nothing.
            EXPECT_EQ(gLoginId, 99);
            EXPECT_EQ(gLoginName, QStringLiteral("previous"));
            EXPECT_EQ(gUserLevel, QStringLiteral("prev"));
        } else {
            EXPECT_EQ(gLoginId, c.logId);
            EXPECT_EQ(gLoginName, typed); // exactly as typed
            EXPECT_NE(gUserLevel, QStringLiteral("prev"));
        }
    }
}

TEST_P(LoginServiceTest, PasswordsAreStoredAsArgon2idHashes)
{
    addUsers();
    const QString stored =
        db().scalar(QStringLiteral("SELECT password FROM login WHERE log_id = ?"), {1}).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("secret1"), Qt::CaseInsensitive));
}

TEST_P(LoginServiceTest, FirstAdministratorOnlyIntoAnEmptyTable)
{
    using R = LoginService::FirstAdmin;
    EXPECT_TRUE(service().noAccountYet());
    EXPECT_EQ(
        service().createFirstAdministrator(QStringLiteral("  "), QStringLiteral("a"), QStringLiteral("a")),
        R::MissingLoginId);
    EXPECT_EQ(
        service().createFirstAdministrator(QStringLiteral("chief"), QStringLiteral(""), QStringLiteral("")),
        R::MissingPassword);
    EXPECT_EQ(service().createFirstAdministrator(QStringLiteral("chief"), QStringLiteral("one"),
                                                 QStringLiteral("two")),
              R::Mismatch);
    EXPECT_TRUE(service().noAccountYet());

    EXPECT_EQ(service().createFirstAdministrator(QStringLiteral(" chief "), QStringLiteral("Start1"),
                                                 QStringLiteral("START1")),
              R::Created);
    EXPECT_FALSE(service().noAccountYet());
    const auto row = db().first(QStringLiteral("SELECT log_id, loginID, level FROM login"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(QStringLiteral("log_id")), 1);
    EXPECT_EQ(row->text(QStringLiteral("loginID")), QStringLiteral("CHIEF"));
    EXPECT_EQ(row->text(QStringLiteral("level")), QStringLiteral("admin"));

    EXPECT_EQ(
        service().createFirstAdministrator(QStringLiteral("other"), QStringLiteral("b"), QStringLiteral("b")),
        R::AccountsExist);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login")).toLongLong(), 1);

    const auto outcome = service().logIn(QStringLiteral("Chief"), QStringLiteral("start1"));
    EXPECT_TRUE(outcome.loggedIn);
    EXPECT_FALSE(outcome.warnNoRights);
    EXPECT_EQ(gUserLevel, QStringLiteral("admin"));
}

TEST_P(LoginServiceTest, ChangeOfPassword)
{
    using C = LoginService::Change;
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("old"), QStringLiteral("User"));
    addUser(2, QStringLiteral("CLERK"), QStringLiteral("clerk"), QStringLiteral("User"));
    auto canLogIn = [&](const char* id, const char* password) {
        const qint64 keep = gLoginId;
        const bool ok = service().logIn(QString::fromUtf8(id), QString::fromUtf8(password)).loggedIn;
        gLoginId = keep;
        return ok;
    };

    EXPECT_EQ(
        service().changePassword({}, QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("new")),
        C::NotLoggedIn);
    gLoginId = 1;
    EXPECT_EQ(
        service().changePassword({}, QStringLiteral("bad"), QStringLiteral("new"), QStringLiteral("new")),
        C::WrongExisting);
    EXPECT_EQ(
        service().changePassword({}, QStringLiteral("OLD"), QStringLiteral("new"), QStringLiteral("neu")),
        C::Mismatch);
    // Another account has that login id, in any letter case and with blanks around it.
    EXPECT_EQ(service().changePassword(QStringLiteral(" clerk "), QStringLiteral("old"),
                                       QStringLiteral("new"), QStringLiteral("new")),
              C::LoginIdTaken);
    EXPECT_TRUE(canLogIn("manager", "old"));

    // An empty new-id box keeps the current id, which the user's own row may hold.
    EXPECT_EQ(
        service().changePassword({}, QStringLiteral("Old"), QStringLiteral("Fresh"), QStringLiteral("FRESH")),
        C::Changed);
    EXPECT_FALSE(canLogIn("manager", "old"));
    EXPECT_TRUE(canLogIn("manager", "fresh"));

    EXPECT_EQ(service().changePassword(QStringLiteral("Boss'man"), QStringLiteral("fresh"),
                                       QStringLiteral("x"), QStringLiteral("x")),
              C::Changed);
    EXPECT_FALSE(canLogIn("manager", "x"));
    EXPECT_TRUE(canLogIn("boss'man", "x"));
    EXPECT_TRUE(canLogIn("clerk", "clerk"));
}

TEST_P(LoginServiceTest, PasswordsKeptAsTextByAnOlderDatabaseLetTheirUsersInOnceAsHashes)
{
    db().exec(
        QStringLiteral("INSERT INTO login (log_id, loginID, name, password, level) VALUES (?, ?, ?, ?, ?)"),
        {1, QStringLiteral("MANAGER"), QStringLiteral("Manager"), QStringLiteral(" Secret1 "),
         QStringLiteral("admin")});
    auto stored = [&] {
        return db().scalar(QStringLiteral("SELECT password FROM login WHERE log_id = ?"), {1}).toString();
    };
    EXPECT_FALSE(service().logIn(QStringLiteral("manager"), QStringLiteral("secret2")).loggedIn);
    EXPECT_EQ(stored(), QStringLiteral(" Secret1 ")); // a refusal changes nothing
    EXPECT_TRUE(service().logIn(QStringLiteral("manager"), QStringLiteral("SECRET1")).loggedIn);
    EXPECT_TRUE(stored().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(service().logIn(QStringLiteral("MANAGER"), QStringLiteral("secret1")).loggedIn);
}

// An older version kept the login table with a password column of 20 characters and the passwords as
// text: the upgrade lets the column hold a hash before any login writes one, and the user logs in.
TEST_P(LoginServiceTest, AnOlderVersionsNarrowPasswordColumnIsWidenedBeforeALoginWritesAHash)
{
    db().exec(QStringLiteral("DROP TABLE login"));
    const QString text = db().dialect().columnType(ColumnType::Text);
    db().exec(QStringLiteral("CREATE TABLE login (log_id BIGINT PRIMARY KEY, loginID %1, name %1, "
                             "password varchar(20), level %1)")
                  .arg(text));
    db().exec(QStringLiteral("DELETE FROM schema_version WHERE version >= ?"), {54});
    db().exec(
        QStringLiteral("INSERT INTO login (log_id, loginID, name, password, level) VALUES (?, ?, ?, ?, ?)"),
        {1, QStringLiteral("OLDHAND"), QStringLiteral("Old hand"), QStringLiteral("plain"),
         QStringLiteral("admin")});
    // It counted failed logins under whatever was typed as the id.
    for (const char* typed : {"OLDHAND", "SECRET1 TYPED IN THE"})
        db().exec(
            QStringLiteral("INSERT INTO login_failures (loginID, failures, last_failed) VALUES (?, ?, ?)"),
            {QString::fromLatin1(typed), 1, QDateTime(QDate(2026, 1, 5), QTime(9, 0))});
    const QString bounded = db().dialect().boundedTextColumnQuery();
    const auto narrow = [&] {
        return !bounded.isEmpty() &&
               db().first(bounded, {QStringLiteral("login"), QStringLiteral("password")});
    };

    const SchemaUpgrade upgrade = SchemaInstaller::install(db());
    EXPECT_TRUE(upgrade.changed);
    EXPECT_FALSE(narrow());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT loginID FROM login_failures")).toString(),
              QStringLiteral("OLDHAND"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_failures")).toInt(), 1);
    EXPECT_TRUE(service().logIn(QStringLiteral("oldhand"), QStringLiteral("PLAIN")).loggedIn);
    const QString stored =
        db().scalar(QStringLiteral("SELECT password FROM login WHERE log_id = ?"), {1}).toString();
    EXPECT_TRUE(PasswordHash::isHash(stored)) << stored.toStdString();
    EXPECT_TRUE(service().logIn(QStringLiteral("OLDHAND"), QStringLiteral("plain")).loggedIn);
}

TEST_P(LoginServiceTest, AnUnknownLoginIdCostsTheVerificationAKnownOneDoes)
{
    addUsers();
    const int before = PasswordHash::verifications();
    EXPECT_FALSE(service().logIn(QStringLiteral("nobody"), QStringLiteral("Secret1")).loggedIn);
    EXPECT_EQ(PasswordHash::verifications(), before + 1);
    EXPECT_FALSE(service().logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    EXPECT_EQ(PasswordHash::verifications(), before + 2);
}

TEST_P(LoginServiceTest, LoginIdsOutsideAsciiLogInAsTyped)
{
    // The account windows store the id upper-cased by Unicode rules: "straße" becomes "STRASSE".
    ASSERT_EQ(service().createFirstAdministrator(QStringLiteral("straße"), QStringLiteral("pw"),
                                                 QStringLiteral("pw")),
              LoginService::FirstAdmin::Created);
    addUser(2, QStringLiteral("JOSÉ"), QStringLiteral("clé"), QStringLiteral("User"));
    addUser(3, QStringLiteral("ΑΝΝΑ"), QStringLiteral("x"), QStringLiteral("User"));
    for (const auto& [id, password] : {std::pair{"straße", "pw"},
                                       {"Straße", "PW"},
                                       {"josé", "CLÉ"},
                                       {"JOSé", "clé"},
                                       {"άννα", "x"},
                                       {"αννα", "x"}}) {
        SCOPED_TRACE(id);
        const bool accented = QString::fromUtf8(id) == QStringLiteral("άννα"); // a different letter
        EXPECT_EQ(service().logIn(QString::fromUtf8(id), QString::fromUtf8(password)).loggedIn, !accented);
    }
}

TEST_P(LoginServiceTest, RepeatedFailuresMakeEveryWorkstationWaitLongerUntilALoginSucceeds)
{
    addUsers();
    Clock::freeze(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    auto other = openSecondConnection();
    std::vector<qint64> waits;
    // One attempt at a desk; the frozen clock moves on by what the attempt waited.
    const auto attempt = [&](Database& desk, const char* id, const char* password) {
        const QDateTime before = Clock::now();
        const bool in =
            LoginService(desk).logIn(QString::fromLatin1(id), QString::fromLatin1(password)).loggedIn;
        waits.push_back(before.secsTo(Clock::now()));
        return in;
    };
    for (int i = 0; i < 12; ++i) // two workstations, one count; the id in any letter case
        EXPECT_FALSE(attempt(i % 2 ? *other : db(), i % 3 ? "manager" : "MANAGER", "wrong"));
    EXPECT_TRUE(attempt(db(), "manager", "Secret1"));
    EXPECT_EQ(waits, (std::vector<qint64>{0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 30, 30, 30}));
    // The success cleared the count.
    waits.clear();
    EXPECT_FALSE(attempt(*other, "manager", "wrong"));
    EXPECT_EQ(waits, std::vector<qint64>{0});

    // An unknown id waits as a known one does; a pause of the clerk's own counts towards the wait.
    waits.clear();
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(attempt(db(), "ghost", "wrong"));
    Clock::freeze(Clock::now().addSecs(3));
    EXPECT_FALSE(attempt(db(), "ghost", "wrong"));
    EXPECT_EQ(waits, (std::vector<qint64>{0, 0, 0, 0, 0, 1, 2, 1}));
    EXPECT_EQ(gLoginId, 1);
}

TEST_P(LoginServiceTest, AttemptsAtOnceFromTwoDesksWaitOneBehindTheOther)
{
    addUsers();
    Clock::freeze(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    auto other = openSecondConnection();
    for (int i = 0; i < 10; ++i) // the next attempt waits the longest wait
        EXPECT_FALSE(LoginService(db()).logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    const QDateTime start = Clock::now();
    EXPECT_EQ(counted(), 10);

    // Three attempts typed at the same moment on two desks, each holding its turn until its check:
    // each waits for the turn of the one before it, so the three are checked 30 s apart.
    LoginBackOff deskA(db());
    LoginBackOff deskB(*other);
    const auto wait = [](LoginBackOff& desk, const QString& typed) {
        return Clock::now().secsTo(desk.takeTurn(typed).at);
    };
    EXPECT_EQ(wait(deskA, QStringLiteral("manager")), 30);
    EXPECT_EQ(wait(deskB, QStringLiteral(" MANAGER")), 60);
    EXPECT_EQ(counted(), 12); // a desk that ends while it waits, without giving up, leaves its turn
    EXPECT_EQ(wait(deskA, QStringLiteral("Manager")), 90);
    EXPECT_EQ(counted(), 13);

    // Once they have had their turns, the owner's right password waits one wait and lets him in.
    Clock::freeze(start.addSecs(90));
    EXPECT_TRUE(LoginService(*other).logIn(QStringLiteral("manager"), QStringLiteral("Secret1")).loggedIn);
    EXPECT_EQ(Clock::now(), start.addSecs(120));
    EXPECT_EQ(counted(), 0);

    // A turn set far ahead (a desk whose clock ran fast) is not waited for beyond the longest turn.
    db().exec(QStringLiteral("INSERT INTO login_failures (loginID, failures, last_failed) VALUES (?, ?, ?)"),
              {QStringLiteral("BOSS"), 20, Clock::now().addDays(3)});
    EXPECT_EQ(wait(deskB, QStringLiteral("boss")), LoginBackOff::kLongestTurn);
}

// A desk killed or cut off while it waits leaves its turn held. Until its moment has passed by a minute
// the turn counts as the refusal it may still become; then it counts no more, at once, for every later
// attempt. A password checked that late and refused counts all the same.
TEST_P(LoginServiceTest, ATurnHeldPastItsMomentStopsCounting)
{
    addUsers();
    Clock::freeze(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    auto other = openSecondConnection();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(service().logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    const LoginBackOff::Turn lost = LoginBackOff(*other).takeTurn(QStringLiteral("manager"));

    // How long after the latest refusal the next attempt's turn comes (the attempt is given up).
    const auto nextWait = [&] {
        const QDateTime last =
            db().first(QStringLiteral("SELECT last_failed FROM login_failures WHERE loginID = ?"),
                       {QStringLiteral("MANAGER")})
                ->dateTime(QStringLiteral("last_failed"));
        const LoginService::Attempt next = service().beginAttempt(QStringLiteral("manager"));
        service().giveUp(next);
        return last.secsTo(next.turn.at);
    };

    // A minute after its moment the lost turn still counts: the wait after 7 refusals is that after 8.
    Clock::freeze(lost.at.addSecs(LoginBackOff::kTurnLapse));
    EXPECT_FALSE(service().logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    EXPECT_EQ(Clock::now(), lost.at.addSecs(LoginBackOff::kTurnLapse));
    EXPECT_EQ(nextWait(), LoginBackOff::waitAfter(8));
    // A second later it counts no more.
    Clock::freeze(Clock::now().addSecs(1));
    EXPECT_EQ(nextWait(), LoginBackOff::waitAfter(7));
    EXPECT_EQ(counted(), 7);

    // A desk whose check comes more than a minute after its turn: its turn lapsed meanwhile, but the
    // password refused counts as any other.
    const LoginService::Attempt late = LoginService(*other).beginAttempt(QStringLiteral("manager"));
    Clock::freeze(late.turn.at.addSecs(LoginBackOff::kTurnLapse + 5));
    service().giveUp(service().beginAttempt(QStringLiteral("manager")));
    EXPECT_EQ(counted(), 7);
    EXPECT_FALSE(LoginService(*other).finishAttempt(late, QStringLiteral("wrong")).loggedIn);
    EXPECT_EQ(counted(), 8);
}

// Waits given up count for nothing, yet guessing from many desks stays as slow as before: a desk that
// gives its wait up and tries again is checked no sooner, a gap it leaves is never taken by a later
// attempt, and a turn handed back after the count was cleared takes nothing off the new count.
TEST_P(LoginServiceTest, GuessesFromManyDesksStayThrottledWhenWaitsAreGivenUp)
{
    addUsers();
    Clock::freeze(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    auto other = openSecondConnection();
    for (int i = 0; i < 10; ++i) // the next attempt waits the longest wait
        EXPECT_FALSE(service().logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    const QDateTime start = Clock::now();
    const auto desk = [&](int i) { return LoginService(i % 2 ? *other : db()); };
    const auto after = [&](const LoginService::Attempt& a) { return start.secsTo(a.turn.at); };

    // Eight desks guess at once, each 30 s behind the one before.
    std::vector<LoginService::Attempt> guesses;
    for (int i = 0; i < 8; ++i)
        guesses.push_back(desk(i).beginAttempt(QStringLiteral("manager")));
    EXPECT_EQ(after(guesses[7]), 240);
    EXPECT_EQ(counted(), 18);
    // The last desk gives up and tries again, twice: the same turn each time, never an earlier one.
    for (int again = 0; again < 2; ++again) {
        desk(7).giveUp(guesses[7]);
        EXPECT_EQ(counted(), 17);
        guesses[7] = desk(7).beginAttempt(QStringLiteral("manager"));
        EXPECT_EQ(after(guesses[7]), 240);
    }
    // A desk in the middle gives up: the turns given stay, and its next try waits behind them all.
    desk(2).giveUp(guesses[2]);
    guesses[2] = desk(2).beginAttempt(QStringLiteral("manager"));
    EXPECT_EQ(after(guesses[2]), 270);

    // Each guess is checked at its own turn: never two within 30 s.
    std::sort(guesses.begin(), guesses.end(),
              [](const auto& a, const auto& b) { return a.turn.at < b.turn.at; });
    QDateTime previous = start;
    for (std::size_t i = 0; i < guesses.size(); ++i) {
        EXPECT_FALSE(desk(int(i)).finishAttempt(guesses[i], QStringLiteral("wrong")).loggedIn);
        EXPECT_GE(previous.secsTo(Clock::now()), 30);
        previous = Clock::now();
    }
    EXPECT_EQ(counted(), 18);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_turns")).toInt(), 0);

    // A turn held while the owner logs in, handed back once guesses have begun a new count.
    const auto held = desk(1).beginAttempt(QStringLiteral("manager"));
    Clock::freeze(held.turn.at.addSecs(30));
    EXPECT_TRUE(service().logIn(QStringLiteral("manager"), QStringLiteral("Secret1")).loggedIn);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(desk(0).logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    desk(1).giveUp(held);
    EXPECT_EQ(counted(), 6);
    EXPECT_EQ(Clock::now().secsTo(desk(0).beginAttempt(QStringLiteral("manager")).turn.at), 2);
}

// The database keeps the id of an account only: a password typed into the id box, or any id that names
// no account, leaves no trace in it, though its attempts wait all the same.
TEST_P(LoginServiceTest, TheCountsKeepOnlyTheIdsOfAccountsAsLongAsALoginIdAndForADay)
{
    addUsers();
    const QString cut = QString(20, u'X');
    addUser(5, cut, QStringLiteral("pw"), QStringLiteral("User"));
    Clock::freeze(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    const QString longId = QString(2000, u'x');
    // Ids that differ only past a login id's length are one count, kept at that length.
    for (const QString& typed : {longId, longId + u'y', QString(25, u'X') + u'z'})
        EXPECT_FALSE(LoginService(db()).logIn(typed, QStringLiteral("wrong")).loggedIn);
    std::vector<qint64> waits;
    for (int i = 0; i < 7; ++i) {
        const QDateTime before = Clock::now();
        EXPECT_FALSE(LoginService(db())
                         .logIn(QStringLiteral("secret1 typed in the box"), QStringLiteral("x"))
                         .loggedIn);
        waits.push_back(before.secsTo(Clock::now()));
    }
    EXPECT_EQ(waits, (std::vector<qint64>{0, 0, 0, 0, 0, 1, 2}));
    EXPECT_FALSE(LoginService(db()).logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    const auto counts = [&] {
        std::vector<std::pair<QString, int>> rows;
        for (const Row& row : db().select(QStringLiteral("SELECT loginID, failures FROM login_failures "
                                                         "ORDER BY loginID")))
            rows.emplace_back(row.text(QStringLiteral("loginID")),
                              int(row.integer(QStringLiteral("failures"))));
        return rows;
    };
    EXPECT_EQ(counts(), (std::vector<std::pair<QString, int>>{{QStringLiteral("MANAGER"), 1}, {cut, 3}}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_turns")).toInt(), 0);

    // A day later the count of an id typed since stays; the others go at the next attempt.
    Clock::freeze(Clock::now().addSecs(12 * 3600));
    EXPECT_FALSE(LoginService(db()).logIn(QStringLiteral("manager"), QStringLiteral("wrong")).loggedIn);
    Clock::freeze(Clock::now().addSecs(12 * 3600 + 1));
    EXPECT_FALSE(LoginService(db()).logIn(QStringLiteral("boss"), QStringLiteral("wrong")).loggedIn);
    EXPECT_EQ(counts(), (std::vector<std::pair<QString, int>>{{QStringLiteral("BOSS"), 1},
                                                              {QStringLiteral("MANAGER"), 2}}));
}

FO_DB_TEST_SUITE(LoginServiceTest);
