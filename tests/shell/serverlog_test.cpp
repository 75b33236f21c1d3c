#include "common/database.h"
#include "common/schema.h"
#include "common/session.h"
#include "shell/accountservice.h"
#include "shell/accountstore.h"
#include "shell/loginservice.h"
#include "shell/olduserstore.h"
#include "shell/passwordhash.h"
#include "shell/shellschema.h"
#include "support/privateserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Roles of the server that may read every table but not write a password: one that may only read,
// one that may take the accounts' locks (the delete right) but neither add nor change a row, and one
// that may add rows and change every column of an account but its password.
const char* const kRoles[] = {
    "CREATE ROLE fo_reader LOGIN",
    "GRANT SELECT ON ALL TABLES IN SCHEMA public TO fo_reader",
    "CREATE ROLE fo_locker LOGIN",
    "GRANT SELECT, DELETE ON ALL TABLES IN SCHEMA public TO fo_locker",
    "CREATE ROLE fo_columns LOGIN",
    "GRANT SELECT, INSERT, DELETE ON ALL TABLES IN SCHEMA public TO fo_columns",
    "GRANT UPDATE (loginID, name, level, POSSunddet_id) ON login TO fo_columns",
};

void expectRefusedForItsRight(const char* what, const std::function<void()>& write)
{
    try {
        write();
        ADD_FAILURE() << what << ": written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.cause(), DbError::Cause::ReadOnly) << what << ": " << e.driverText().toStdString();
    }
}

} // namespace

// The server logs a statement it refuses with the values bound into it. On roles that may not write
// the passwords: the first administrator, a new account, a changed password, an account saved with a
// new password and a user of the older list are each refused for the right, the first login of an
// account that keeps its password as text lets the user in and leaves the text, and the server's
// log, read after, holds the refusals and no hash.
TEST(ServerLogTest, NoPasswordHashReachesTheServersLogWhereItsWriteIsRefused)
{
    registerShellSchema();
    PrivateServer server;
    ASSERT_TRUE(server.make()) << server.error().toStdString();
    Database owner(server.settings());
    QString error;
    ASSERT_TRUE(owner.open(&error)) << error.toStdString();
    SchemaInstaller::install(owner);
    for (const char* sql : kRoles)
        owner.exec(QString::fromLatin1(sql));
    std::vector<std::unique_ptr<Database>> desks;
    const auto desk = [&](const char* role) -> Database& {
        ConnectionSettings s = server.settings();
        s.user = QString::fromLatin1(role);
        desks.push_back(std::make_unique<Database>(s));
        EXPECT_TRUE(desks.back()->open(&error)) << role << ": " << error.toStdString();
        return *desks.back();
    };

    Database& locker = desk("fo_locker");
    expectRefusedForItsRight("the first administrator", [&] {
        LoginService(locker).createFirstAdministrator(QStringLiteral("boss"), QStringLiteral("Secret1"),
                                                      QStringLiteral("Secret1"));
    });
    ASSERT_TRUE(AccountStore(owner).isEmpty());

    const QString kAccount =
        QStringLiteral("INSERT INTO login (log_id, loginID, name, password, level) VALUES (?, ?, ?, ?, ?)");
    owner.exec(kAccount, {1, QStringLiteral("MANAGER"), QStringLiteral("MANAGER"),
                          PasswordHash::make(QStringLiteral("Secret1")), QStringLiteral("User")});
    owner.exec(kAccount, {2, QStringLiteral("OLDHAND"), QStringLiteral("OLDHAND"), QStringLiteral("plain"),
                          QStringLiteral("User")});

    for (const char* role : {"fo_reader", "fo_columns"}) {
        EXPECT_TRUE(
            LoginService(desk(role)).logIn(QStringLiteral("oldhand"), QStringLiteral("plain")).loggedIn)
            << role;
    }
    EXPECT_EQ(AccountStore(owner).byLogId(2)->passwordHash, QStringLiteral("plain"));

    const AccountEntry clerk{QStringLiteral("clerk"), QStringLiteral("clerk"), QStringLiteral("Secret2"),
                             QStringLiteral("Secret2")};
    // The account window's actions are the administrator's.
    gUserLevel = QStringLiteral("admin");
    expectRefusedForItsRight("a new account", [&] { AccountService(locker).create(clerk); });
    expectRefusedForItsRight("a user of the older list", [&] {
        OldUserStore(locker).insert(QStringLiteral("clerk"), QStringLiteral("Secret2"),
                                    QStringLiteral("Full"));
    });
    ASSERT_TRUE(LoginService(locker).logIn(QStringLiteral("manager"), QStringLiteral("Secret1")).loggedIn);
    expectRefusedForItsRight("a changed password", [&] {
        LoginService(locker).changePassword({}, QStringLiteral("Secret1"), QStringLiteral("Secret3"),
                                            QStringLiteral("Secret3"));
    });
    Database& columns = desk("fo_columns");
    expectRefusedForItsRight("a changed login id and password", [&] {
        LoginService(columns).changePassword(QStringLiteral("chief"), QStringLiteral("Secret1"),
                                             QStringLiteral("Secret3"), QStringLiteral("Secret3"));
    });
    gUserLevel = QStringLiteral("admin");
    expectRefusedForItsRight("an account saved with a new password", [&] {
        AccountService(columns).update(1, {QStringLiteral("manager"), QStringLiteral("manager"),
                                           QStringLiteral("Secret4"), QStringLiteral("Secret4")});
    });

    EXPECT_TRUE(LoginService(owner).logIn(QStringLiteral("manager"), QStringLiteral("Secret1")).loggedIn);
    EXPECT_EQ(AccountStore(owner).list().size(), 2u);
    desks.clear();
    const QString log = server.log();
    EXPECT_GE(log.count(QStringLiteral("permission denied")), 8) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("argon2"), Qt::CaseInsensitive)) << log.toStdString();
}

// An older version's database keeps a password as text in a column of 20 characters. Before the
// upgrade the first login lets the user in and keeps the text, for the hash is never sent to a column
// too narrow for it; the upgrade widens the column, and the next login stores the hash. The server's
// log, read after, holds the refused filler and no hash.
TEST(ServerLogTest, NoPasswordHashReachesTheServersLogOnAnOlderVersionsNarrowColumn)
{
    registerShellSchema();
    PrivateServer server;
    ASSERT_TRUE(server.make()) << server.error().toStdString();
    Database db(server.settings());
    QString error;
    ASSERT_TRUE(db.open(&error)) << error.toStdString();
    SchemaInstaller::install(db);
    // As the older version left it: a narrow column and a version before its widening.
    db.exec(QStringLiteral("ALTER TABLE login ALTER COLUMN password TYPE varchar(20)"));
    db.exec(QStringLiteral("DELETE FROM schema_version WHERE version >= ?"), {54});
    db.exec(
        QStringLiteral("INSERT INTO login (log_id, loginID, name, password, level) VALUES (?, ?, ?, ?, ?)"),
        {1, QStringLiteral("OLDHAND"), QStringLiteral("OLDHAND"), QStringLiteral("plain"),
         QStringLiteral("User")});
    const auto stored = [&] { return AccountStore(db).byLogId(1)->passwordHash; };

    EXPECT_TRUE(LoginService(db).logIn(QStringLiteral("oldhand"), QStringLiteral("plain")).loggedIn);
    EXPECT_EQ(stored(), QStringLiteral("plain"));
    EXPECT_TRUE(SchemaInstaller::install(db).changed);
    EXPECT_TRUE(LoginService(db).logIn(QStringLiteral("oldhand"), QStringLiteral("plain")).loggedIn);
    EXPECT_TRUE(PasswordHash::isHash(stored()));
    EXPECT_TRUE(LoginService(db).logIn(QStringLiteral("OLDHAND"), QStringLiteral("PLAIN")).loggedIn);

    const QString log = server.log();
    EXPECT_TRUE(log.contains(QStringLiteral("value too long"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("argon2"), Qt::CaseInsensitive)) << log.toStdString();
}
