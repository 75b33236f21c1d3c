#include "accounttestbase.h"

#include "common/connection.h"
#include "support/deskprogram.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <memory>

namespace {

// The program's user of the read-only copy: where the tests run as root, whom the permission bits do
// not stop, a user and group of the test's own that the system does not know; the test's own
// otherwise.
struct Reader
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    Reader()
    {
        if (::geteuid() != 0)
            return;
        for (uid = 61100; ::getpwuid(uid);)
            ++uid;
        for (gid = 61100; ::getgrgid(gid);)
            ++gid;
    }
    DeskProgram::Options options() const
    {
        DeskProgram::Options o;
        o.accounts = true;
        if (::geteuid() == 0) {
            o.user = uid;
            o.group = gid;
        }
        return o;
    }
};

// The accounts and a master of the hotel, in a database the program's user may only read: on SQLite
// the file is the reader's own, mode 0444, in a folder of the reader's; on the server a role that may
// only select from the schema's tables.
class ReadOnlyDatabaseTest : public AccountTestBase
{
protected:
    void TearDown() override
    {
        if (!m_role.isEmpty() && connectionIfOpen()) {
            try {
                db().exec(QStringLiteral("DROP OWNED BY %1").arg(m_role));
                db().exec(QStringLiteral("DROP ROLE %1").arg(m_role));
            } catch (const DbError& e) {
                ADD_FAILURE() << e.what();
            }
        }
        AccountTestBase::TearDown();
    }

    // The desk of the program's user who may only read the database this test filled.
    std::unique_ptr<DeskProgram> readerDesk()
    {
        if (isPostgres()) {
            static std::atomic<int> counter{0};
            m_role = QStringLiteral("fo_reader_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
            ConnectionSettings reader = settings();
            reader.user = m_role;
            reader.password = QStringLiteral("reader-%1").arg(counter.load());
            db().exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_role));
            db().exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(m_role, reader.password));
            db().exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(reader.schema, m_role));
            db().exec(
                QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(reader.schema, m_role));
            return std::make_unique<DeskProgram>(reader, m_reader.options());
        }
        // The last connection to close folds the log into the file and removes it.
        const QString file = settings().file;
        setConnection(nullptr);
        const QString folder = QFileInfo(file).absolutePath();
        for (const auto& [path, mode] : {std::pair{folder, mode_t(0755)}, std::pair{file, mode_t(0444)}}) {
            const QByteArray name = QFile::encodeName(path);
            if (::geteuid() == 0)
                EXPECT_EQ(::chown(name.constData(), m_reader.uid, m_reader.gid), 0) << name.constData();
            EXPECT_EQ(::chmod(name.constData(), mode), 0) << name.constData();
        }
        return std::make_unique<DeskProgram>(file, m_reader.options());
    }

    // What a save is refused with: the file and the right, or the database user and the right.
    QString refusedSave(const QString& table) const
    {
        if (isPostgres())
            return QStringLiteral("refused The database cannot be written: the database user \"%1\" has no "
                                  "right to write it (permission denied for table %2).")
                .arg(m_role, table);
        const passwd* known = ::getpwuid(m_reader.uid);
        const QString user = known ? QStringLiteral("\"%1\"").arg(QString::fromLocal8Bit(known->pw_name))
                                   : QStringLiteral("(user id %1)").arg(m_reader.uid);
        return QStringLiteral("refused The database cannot be written: the program's user %1 has no right to "
                              "write the file %2.")
            .arg(user, settings().file);
    }

private:
    Reader m_reader;
    QString m_role;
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
