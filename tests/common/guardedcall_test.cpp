/*
 * Runs database calls that are refused and checks what reaches the log, what reaches the user and
 * what the caller gets back. The fixture adds a table with a unique column, and storing one hash
 * twice provokes the refusal. Messages and log lines add up over the whole test, so the expected
 * counts depend on the order of the calls.
 */
#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/schema.h"
#include "support/dbtest.h"
#include "support/loggedmessages.h"
#include "support/scriptedui.h"

#include <optional>

namespace {

class GuardedCallTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        SchemaCatalogue::global().add(TableDef(QStringLiteral("sample_secrets"))
                                          .text(QStringLiteral("hash"))
                                          .unique({QStringLiteral("hash")}));
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here too.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created after the base set-up and reset before the base tear-down.
        m_log.emplace();
    }
    void TearDown() override
    {
        m_log.reset();
        DbTest::TearDown();
    }
    static QStringList& logged() { return LoggedMessages::lines(); }

    ScriptedUi m_ui;
    std::optional<LoggedMessages> m_log;
};

// The unique key refuses the second insert at the latest, so a call fails whether or not the hash
// is already stored.
void storeTheSameHashTwice()
{
    const QString insert = QStringLiteral("INSERT INTO sample_secrets (hash) VALUES (?)");
    gConnection().exec(insert, {"argon2-secret-hash"});
    gConnection().exec(insert, {"argon2-secret-hash"});
}

} // namespace

TEST_P(GuardedCallTest, ARefusalIsLoggedWithItsCallerAndShownWithoutTheValues)
{
    EXPECT_FALSE(
        guardedCall(QStringLiteral("The password could not be changed."), [] { storeTheSameHashTwice(); }));
    // Asserted, since first() below needs a non-empty list.
    ASSERT_EQ(logged().size(), 1);
    const QString line = logged().first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("fo.database "))) << line.toStdString();
    // GoogleTest compiles a test's body into a member function of this name.
    EXPECT_TRUE(line.contains(QStringLiteral("TestBody"))) << line.toStdString(); // the calling function
    EXPECT_TRUE(line.contains(QStringLiteral("guardedcall_test.cpp"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("INSERT INTO sample_secrets (hash) VALUES (?)")));
    EXPECT_FALSE(line.contains(QStringLiteral("argon2-secret-hash"))) << line.toStdString();
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_TRUE(m_ui.lastText().startsWith(QStringLiteral("The password could not be changed.\n")));
    EXPECT_FALSE(m_ui.lastText().contains(QStringLiteral("argon2-secret-hash")));

    // A value-returning call gives nothing on a refusal; a quiet one only logs.
    EXPECT_FALSE(
        guardedCall([] { return gConnection().scalar(QStringLiteral("SELECT nothing FROM nowhere")); }));
    EXPECT_EQ(m_ui.messages().size(), 2u);
    EXPECT_FALSE(quietGuardedCall([] { storeTheSameHashTwice(); }));
    EXPECT_EQ(m_ui.messages().size(), 2u);
    // Three refusals give three lines, though only two of them showed a message.
    EXPECT_EQ(logged().size(), 3);
    EXPECT_EQ(guardedCall([] { return 7; }), 7);
}

FO_DB_TEST_SUITE(GuardedCallTest);
