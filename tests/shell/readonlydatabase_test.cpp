#include "accounttestbase.h"

#include "support/readerdesk.h"

#include <memory>

namespace {

// The accounts and a master of the hotel, in a database the program's user may only read.
class ReadOnlyDatabaseTest : public AccountTestBase
{
protected:
    void TearDown() override
    {
        m_reader.dropRole();
        AccountTestBase::TearDown();
    }

    // The desk of the program's user who may only read the database this test filled.
    std::unique_ptr<DeskProgram> readerDesk() { return m_reader.open(settings(), {.accounts = true}); }

    // What a save is refused with: the file and the right, or the database user and the right.
    QString refusedSave(const QString& table) const
    {
        return isPostgres() ? m_reader.refusal(settings()) + QStringLiteral("table %1).").arg(table)
                            : m_reader.refusal(settings());
    }

private:
    ReaderDesk m_reader;
};

} // namespace

// The login checks the password without writing anything: the right one lets the user in (also one an
// older database keeps as text, which stays text), a wrong one is refused and counted in the program,
// so that repeated failures make the next attempt wait as they would on a database that may be
// written. A master is read; a save is refused with what may not be written and why.
TEST_P(ReadOnlyDatabaseTest, TheLoginReadsAMasterIsReadAndASaveIsRefusedNamingTheRight)
{
    addUser(1, QStringLiteral("MANAGER"), QStringLiteral("Secret1"), QStringLiteral("User"));
    db().exec(
        QStringLiteral("INSERT INTO login (log_id, loginID, name, password, level) VALUES (?, ?, ?, ?, ?)"),
        {2, QStringLiteral("OLDHAND"), QStringLiteral("OLDHAND"), QStringLiteral("plain"),
         QStringLiteral("admin")});
    db().exec(QStringLiteral("INSERT INTO company_details (comp_id, comp_name) VALUES (?, ?)"),
              {QStringLiteral("comp_1"), QStringLiteral("Harbour View")});

    const std::unique_ptr<DeskProgram> desk = readerDesk();
    ASSERT_EQ(desk->ask(QStringLiteral("start")).toStdString(), "started");
    ASSERT_EQ(desk->ask(QStringLiteral("freeze 2026-03-02T09:00:00")).toStdString(), "frozen");
    EXPECT_EQ(desk->ask(QStringLiteral("login manager SECRET1")).toStdString(), "logged in");
    EXPECT_EQ(desk->ask(QStringLiteral("login oldhand plain")).toStdString(), "logged in");
    EXPECT_EQ(desk->ask(QStringLiteral("read SELECT comp_name FROM company_details WHERE comp_id = 'comp_1'"))
                  .toStdString(),
              "value Harbour View");
    EXPECT_EQ(desk->ask(QStringLiteral("save UPDATE company_details SET comp_name = 'Other' WHERE comp_id = "
                                       "'comp_1'"))
                  .toStdString(),
              refusedSave(QStringLiteral("company_details")).toStdString());

    for (int failure = 1; failure <= 5; ++failure)
        EXPECT_EQ(desk->ask(QStringLiteral("login manager wrong")).toStdString(), "refused login") << failure;
    EXPECT_EQ(desk->ask(QStringLiteral("login nobody Secret1")).toStdString(), "refused login");
    // After five failures the id's next attempt waits its turn, whatever password it brings.
    EXPECT_EQ(desk->ask(QStringLiteral("login manager Secret1")).toStdString(), "wait 1");
    ASSERT_EQ(desk->ask(QStringLiteral("freeze 2026-03-02T09:00:01")).toStdString(), "frozen");
    EXPECT_EQ(desk->ask(QStringLiteral("login manager Secret1")).toStdString(), "logged in");
    EXPECT_EQ(desk->ask(QStringLiteral("login manager wrong")).toStdString(), "refused login")
        << "the success cleared the count";
}

FO_DB_TEST_SUITE(ReadOnlyDatabaseTest);
