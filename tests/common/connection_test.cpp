#include "common/connection.h"
#include "common/guardedcall.h"
#include "common/schema.h"
#include "common/schemafailure.h"
#include "common/settings.h"
#include "common/sqlitecheckpoints.h"
#include "support/dbtest.h"
#include "support/loggedmessages.h"
#include "support/privateserver.h"
#include "support/scriptedui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {

const QString kUnreachable = QStringLiteral("The database server cannot be reached; nothing was saved.");

// A clerk's connection under a login role of its own, so the test can shut the server's door on
// that role alone (as a stopped server does) without disturbing the tests beside it.
class ReconnectTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        SchemaCatalogue::global().add(TableDef(QStringLiteral("sample_rooms")).integer(QStringLiteral("n")));
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (!isPostgres() || IsSkipped() || HasFatalFailure())
            return;
        m_role = QStringLiteral("fo_clerk_%1").arg(QCoreApplication::applicationPid());
        db().exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(m_role));
        db().exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(m_role));
        db().exec(QStringLiteral("GRANT ALL ON SCHEMA %1 TO %2").arg(settings().schema, m_role));
        db().exec(
            QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA %1 TO %2").arg(settings().schema, m_role));
        db().exec(QStringLiteral("INSERT INTO sample_rooms (n) VALUES (101)"));
        ConnectionSettings clerk = settings();
        clerk.user = m_role;
        m_clerk = std::make_unique<Database>(clerk);
        QString error;
        ASSERT_TRUE(m_clerk->open(&error)) << error.toStdString();
        m_log.emplace();
    }

    void TearDown() override
    {
        if (!m_role.isEmpty()) {
            m_log.reset();
            m_clerk.reset();
            serverStarted(true);
            stopConnections();
            db().exec(QStringLiteral("DROP OWNED BY %1").arg(m_role));
            db().exec(QStringLiteral("DROP ROLE %1").arg(m_role));
        }
        DbTest::TearDown();
    }

    // The server refuses (or takes again) the clerk's connections, and drops the open one.
    void serverStarted(bool started)
    {
        db().exec(QStringLiteral("ALTER ROLE %1 %2").arg(m_role, started ? u"LOGIN" : u"NOLOGIN"));
        if (!started)
            stopConnections();
    }
    void stopConnections()
    {
        const QString sessions = QStringLiteral("FROM pg_stat_activity WHERE usename = ?");
        db().exec(QStringLiteral("SELECT pg_terminate_backend(pid) ") + sessions, {m_role});
        for (int i = 0;
             i < 100 && db().scalar(QStringLiteral("SELECT COUNT(*) ") + sessions, {m_role}).toInt(); ++i)
            QThread::msleep(20);
    }
    int rooms() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_rooms")).toInt(); }
    QVariant clerkRooms() { return m_clerk->scalar(QStringLiteral("SELECT COUNT(*) FROM sample_rooms")); }

    ScriptedUi m_ui;
    QString m_role;
    std::unique_ptr<Database> m_clerk;
    std::optional<LoggedMessages> m_log;
};

const QString kDiskFull = QStringLiteral("The disk holding the database is full; nothing was saved.");

// A workstation on a database whose disk has no room left: SQLite's file held to the pages it has, or a
// server of the test's own whose files stop where a full disk stops them, so that the server finds its
// disk full itself.
class FullDiskTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        SchemaCatalogue::global().add(TableDef(QStringLiteral("sample_rooms")).integer(QStringLiteral("n")));
        SchemaCatalogue::global().add(TableDef(QStringLiteral("sample_notes"))
                                          .integer(QStringLiteral("n"))
                                          .text(QStringLiteral("note")));
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!isPostgres()) {
            const qint64 pages = db().scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
            db().scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
            m_desk = &db();
            return;
        }
        m_server = std::make_unique<PrivateServer>();
        // Room for the server's log segments of 16 MB, not for the notes.
        m_server->limitFilesTo(24 * 1024 * 1024 + 4096);
        ASSERT_TRUE(m_server->make()) << m_server->error().toStdString();
        m_own = std::make_unique<Database>(m_server->settings());
        QString error;
        ASSERT_TRUE(m_own->open(&error)) << error.toStdString();
        SchemaInstaller::install(*m_own);
        m_desk = m_own.get();
    }

    void TearDown() override
    {
        m_own.reset();
        m_server.reset();
        DbTest::TearDown();
    }

    int count(const char* sql) { return m_desk->scalar(QString::fromLatin1(sql)).toInt(); }

    std::unique_ptr<PrivateServer> m_server;
    std::unique_ptr<Database> m_own;
    Database* m_desk = nullptr;
};

} // namespace

// Notes are saved until the disk takes no more: a save that finds it full is refused as the disk's.
// A save then that writes where there is room and then where there is none is refused whole, in the
// program's words, and leaves nothing.
TEST_P(FullDiskTest, ASaveOnAFullDiskSaysSoAndLeavesNothing)
{
    const QString note(1500, u'x');
    std::optional<DbError> full;
    // A thousand to a save, then, where a save of a thousand found no room, one at a time.
    for (int saved = 0, each = 1000; !full && saved < 100000;) {
        try {
            Transaction tx(*m_desk);
            Statement add(*m_desk, QStringLiteral("INSERT INTO sample_notes (n, note) VALUES (?, ?)"));
            for (int i = 0; i < each; ++i)
                add.run({saved + i, note});
            tx.commit();
            saved += each;
        } catch (const DbError& e) {
            if (each == 1)
                full = e;
            each = 1;
        }
    }
    ASSERT_TRUE(full) << "the disk never filled";
    EXPECT_EQ(full->cause(), DbError::Cause::DiskFull) << full->what();
    EXPECT_EQ(full->userText(), kDiskFull);

    ScriptedUi ui;
    EXPECT_FALSE(guardedCall([&] {
        Transaction tx(*m_desk);
        m_desk->exec(QStringLiteral("INSERT INTO sample_rooms (n) VALUES (101)"));
        m_desk->exec(QStringLiteral("INSERT INTO sample_notes (n, note) VALUES (?, ?)"), {-1, note});
        tx.commit();
    }));
    EXPECT_EQ(ui.texts(), QStringList{kDiskFull});
    EXPECT_FALSE(m_desk->inTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM sample_rooms"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sample_notes WHERE n = -1"), 0);
}

FO_DB_TEST_SUITE(FullDiskTest);

// Each database's words for a full disk, at a statement and where a connection could not start for it
// (the server then gives no code). A start so refused says the database was reached, not that it was not
// found; so does a start whose upgrade found the disk full.
TEST(FullDiskWordsTest, EachDatabasesFullDiskIsNamedAndAStartSaysTheDatabaseWasReached)
{
    using Driver = ConnectionSettings::Driver;
    const struct
    {
        Driver driver;
        QSqlError error;
        bool full;
    } cases[] = {
        {Driver::Sqlite,
         QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("database or disk is full"),
                   QSqlError::StatementError, QStringLiteral("13")),
         true},
        {Driver::Sqlite,
         QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("database is locked"),
                   QSqlError::StatementError, QStringLiteral("5")),
         false},
        {Driver::Postgresql,
         QSqlError(
             QStringLiteral("QPSQL: Unable to create query"),
             QStringLiteral("ERROR:  could not extend file \"base/5/16384\": wrote only 4096 of 8192 bytes "
                            "at block 3072\nHINT:  Check free disk space.\n(53100)"),
             QSqlError::StatementError, QStringLiteral("53100")),
         true},
        {Driver::Postgresql,
         QSqlError(
             QStringLiteral("QPSQL: Unable to connect"),
             QStringLiteral("connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: FATAL:  could "
                            "not write to file \"pg_wal/xlogtemp.77\": No space left on device"),
             QSqlError::ConnectionError, QString()),
         true},
        {Driver::Postgresql,
         QSqlError(
             QStringLiteral("QPSQL: Unable to connect"),
             QStringLiteral("connection to server at \"db.hotel\", port 5433 failed: Connection refused"),
             QSqlError::ConnectionError, QString()),
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDiskFull(c.driver, c.error), c.full) << c.error.databaseText().toStdString();
        // A server stopped by its full disk is gone as well: the disk is named, not the lost server.
        for (const bool lost : {false, true})
            EXPECT_EQ(FailureCause(c.driver, c.error, [lost] { return lost; }),
                      c.full ? DbError::Cause::DiskFull
                      : lost ? DbError::Cause::ConnectionLost
                             : DbError::Cause::Statement)
                << c.error.databaseText().toStdString() << lost;
    }

    ConnectionSettings server;
    server.driver = Driver::Postgresql;
    server.host = QStringLiteral("db.hotel");
    const QString start = startUpFailure(server, kDiskFull, true);
    EXPECT_TRUE(start.startsWith(QStringLiteral("THE DATABASE COULD NOT BE OPENED\n")))
        << start.toStdString();
    EXPECT_TRUE(start.endsWith(QStringLiteral(": ") + kDiskFull)) << start.toStdString();
    const DbError upgrade(QStringLiteral("database disk full"), QStringLiteral("CREATE ..."),
                          QStringLiteral("ERROR:  could not extend file"), DbError::Cause::DiskFull);
    EXPECT_EQ(schemaFailureMessage(upgrade, server),
              QStringLiteral("The database could not be prepared for the program, so it ends now.\n\n") +
                  kDiskFull);
}

TEST_P(ReconnectTest, AReadRunsAgainOnceTheServerIsBackAndASaveCutOffLeavesNothing)
{
    if (!isPostgres())
        return; // a file has no server to lose
    // Restarted behind the clerk's back: the read reopens and runs again, unseen.
    serverStarted(false);
    serverStarted(true);
    EXPECT_EQ(guardedCall([&] { return clerkRooms(); })->toInt(), 1);
    EXPECT_TRUE(m_ui.messages().empty());

    // Still stopped: the clerk reads words, never the statement.
    serverStarted(false);
    EXPECT_FALSE(guardedCall([&] { return clerkRooms(); }));
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_TRUE(m_ui.lastText().endsWith(kUnreachable)) << m_ui.lastText().toStdString();
    EXPECT_FALSE(m_ui.lastText().contains(QStringLiteral("SELECT"), Qt::CaseInsensitive));
    EXPECT_FALSE(m_ui.lastText().contains(m_role));
    // Back again: no logging out needed.
    serverStarted(true);
    EXPECT_EQ(clerkRooms().toInt(), 1);

    // Cut off inside a save: refused whole, nothing half-saved, and never run again on its own.
    const QString insert = QStringLiteral("INSERT INTO sample_rooms (n) VALUES (?)");
    m_ui.clear();
    EXPECT_FALSE(guardedCall([&] {
        Transaction tx(*m_clerk);
        m_clerk->exec(insert, {102});
        serverStarted(false);
        serverStarted(true);
        m_clerk->exec(insert, {103});
        tx.commit();
    }));
    EXPECT_TRUE(m_ui.lastText().endsWith(kUnreachable)) << m_ui.lastText().toStdString();
    EXPECT_FALSE(m_ui.lastText().contains(QStringLiteral("INSERT"), Qt::CaseInsensitive));
    EXPECT_FALSE(m_clerk->inTransaction());
    EXPECT_EQ(rooms(), 1);
    // A commit that finds the connection gone says so too.
    try {
        Transaction tx(*m_clerk); // begins on a new connection
        m_clerk->exec(insert, {104});
        serverStarted(false);
        serverStarted(true);
        tx.commit();
        ADD_FAILURE() << "committed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.userText(), kUnreachable);
    }
    EXPECT_EQ(rooms(), 1);
    Statement add(*m_clerk, insert);
    serverStarted(false);
    serverStarted(true);
    add.run({105}); // prepared before the restart, run on the new connection
    EXPECT_EQ(rooms(), 2);
    // Opened again by a read meanwhile: prepared anew before it is sent to the new connection.
    serverStarted(false);
    serverStarted(true);
    EXPECT_EQ(clerkRooms().toInt(), 2);
    add.run({106});
    EXPECT_EQ(rooms(), 3);
    // What was prepared on a lost connection is forgotten without a word to it or to the new one.
    EXPECT_FALSE(LoggedMessages::text().contains(QStringLiteral("Unable to free statement")))
        << LoggedMessages::text().toStdString();
}

FO_DB_TEST_SUITE(ReconnectTest);

TEST(ConnectionSettingsTest, AnUnknownDriverIsRefusedAndOpensNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("frontoffice.sqlite"));
    qputenv("FO_SETTINGS_FILE", dir.filePath(QStringLiteral("none.ini")).toLocal8Bit());
    qputenv("FO_DB_FILE", file.toLocal8Bit());
    qputenv("FO_DB_DRIVER", "postgressql");
    ConnectionSettings s = ConnectionSettings::load(ConnectionSourceName());
    qunsetenv("FO_DB_DRIVER");
    qunsetenv("FO_DB_FILE");
    qunsetenv("FO_SETTINGS_FILE");
    EXPECT_EQ(s.unknownDriver, QStringLiteral("postgressql"));
    Database db(s);
    QString reason;
    EXPECT_FALSE(db.open(&reason));
    EXPECT_FALSE(QFile::exists(file)) << "fell back to the local file";
    const QString text = startUpFailure(s, reason);
    EXPECT_TRUE(text.startsWith(QStringLiteral("DATABASE NOT FOUND. VERIFY NETWORK CONNECTION\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"postgressql\""))) << text.toStdString();

    // What was tried, on the next line: the file, or the server, port and database; no password.
    ConnectionSettings local;
    local.file = QStringLiteral("/proc/no-such-place/fo.sqlite");
    EXPECT_TRUE(startUpFailure(local, QStringLiteral("unable to open"))
                    .endsWith(QStringLiteral("\nSQLite file /proc/no-such-place/fo.sqlite: unable to open")));
    ConnectionSettings server;
    server.driver = ConnectionSettings::Driver::Postgresql;
    server.host = QStringLiteral("db.hotel");
    server.port = 5433;
    server.database = QStringLiteral("front");
    server.password = QStringLiteral("s3cret");
    const QString remote = startUpFailure(server, QStringLiteral("Connection refused"));
    EXPECT_TRUE(remote.contains(QStringLiteral("db.hotel")) && remote.contains(QStringLiteral("5433")) &&
                remote.contains(QStringLiteral("front")) &&
                remote.contains(QStringLiteral("Connection refused")))
        << remote.toStdString();
    EXPECT_FALSE(remote.contains(QStringLiteral("s3cret")));
}

// Once the log holds a thousand pages, the commit that takes it across a multiple of a hundred copies
// it, whichever desk's it is; the others do not.
TEST(SqliteCheckpointTest, TheCommitThatTakesALongLogAcrossAHundredPagesCopiesIt)
{
    struct Case
    {
        int pages, written;
        bool due;
    };
    // The last: more written than the log now holds, so the log started over during the commit.
    const Case cases[] = {
        {999, 10, false}, {1000, 1, true},   {1005, 10, true}, {1010, 10, false}, {1099, 50, false},
        {1100, 1, true},  {1999, 990, true}, {2004, 10, true}, {12, 12, false},   {1200, 5000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqliteCheckpointDue(c.pages, c.written), c.due) << c.pages << " after " << c.written;
}

// A file of its own, with saves of two pages at least into it.
class SqliteLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.file = m_dir.filePath(QStringLiteral("log.sqlite"));
        m_db = std::make_unique<Database>(m_settings);
        ASSERT_TRUE(m_db->open());
        m_db->exec(QStringLiteral("CREATE TABLE pages (n INTEGER, body TEXT)"));
    }

    void save()
    {
        Transaction tx(*m_db);
        m_db->exec(QStringLiteral("INSERT INTO pages (n, body) VALUES (?, ?)"),
                   {m_saved++, QString(5000, QChar(u'x'))});
        tx.commit();
    }

    // The pages the log holds now: asking copies it, but never starts it over.
    qint64 logLength()
    {
        const auto log = m_db->first(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
        return log ? log->integer(QStringLiteral("log")) : -1;
    }

    void expectEverySaveKept()
    {
        EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM pages")).toInt(), m_saved);
    }

    QTemporaryDir m_dir;
    ConnectionSettings m_settings;
    std::unique_ptr<Database> m_db;
    int m_saved = 0;
};

// Saves one after another on the file keep its log to about a thousand pages: copied, it starts over.
TEST_F(SqliteLogTest, TheLogIsCopiedAndStartsOverAsSavesGo)
{
    for (int n = 0; n < 1500; ++n)
        save();
    EXPECT_LT(logLength(), kSqliteCheckpointPages + 50);
    expectEverySaveKept();
}

// A reader that holds the log stops its copies. Once it lets go, a later commit copies the rest and
// the log starts over, long before it reaches the next thousand pages.
TEST_F(SqliteLogTest, ALogAReaderHeldIsCopiedAndStartsOverSoonAfterItLetsGo)
{
    Database other(m_settings);
    ASSERT_TRUE(other.open());
    QSqlQuery reader(other.handle());
    ASSERT_TRUE(reader.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(reader.exec(QStringLiteral("SELECT COUNT(*) FROM pages")) && reader.next());

    // The log's pages, while it grows from the start of its file: header, then a header a page.
    const auto logPages = [&] {
        return (QFileInfo(m_settings.file + QStringLiteral("-wal")).size() - 32) / (4096 + 24);
    };
    while (logPages() < kSqliteCheckpointPages + 3 * kSqliteCheckpointRetryPages)
        save();
    reader.finish();
    ASSERT_TRUE(reader.exec(QStringLiteral("COMMIT")));

    const qint64 held = logPages();
    for (int i = 0; i < kSqliteCheckpointRetryPages; ++i)
        save();
    EXPECT_LT(logLength(), held / 2) << "the log did not start over";
    EXPECT_LT(logPages(), held + 2 * kSqliteCheckpointRetryPages) << "the log's file went on growing";
    expectEverySaveKept();
}

// The settings may hold the database's password: under the usual umask and a strict one the file is
// its user's alone, in a folder the program makes for it alone, and a file of older bits is closed
// when written. A link (to a file of the user's, or to nothing yet) or a folder at its name is refused
// and left as it is: the link's target keeps its text and nothing is made through it.
TEST(ConnectionSettingsTest, TheSettingsFileIsItsUsersAloneAndNeverWrittenThroughALink)
{
    const QByteArray before = qgetenv("FO_SETTINGS_FILE");
    const auto modeOf = [](const QString& path) {
        struct stat info = {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
    };
    for (const mode_t umask : {mode_t(022), mode_t(077)}) {
        SCOPED_TRACE("umask " + QString::number(umask, 8).toStdString());
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("config/HotelFrontOffice"));
        const QString file = folder + QStringLiteral("/frontoffice.ini");
        qputenv("FO_SETTINGS_FILE", QFile::encodeName(file));
        const mode_t previous = ::umask(umask);
        EXPECT_EQ(AppSettings::setValue(QStringLiteral("con_open/password"), QStringLiteral("s3cret")),
                  QString());
        ::umask(previous);
        EXPECT_EQ(modeOf(file), mode_t(0600));
        EXPECT_EQ(modeOf(folder), mode_t(0700));
        EXPECT_EQ(AppSettings::value(QStringLiteral("con_open/password"), nullptr).toString(),
                  QStringLiteral("s3cret"));

        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        ::umask(umask);
        EXPECT_EQ(AppSettings::setValue(QStringLiteral("con_open/user"), QStringLiteral("desk")), QString());
        ::umask(previous);
        EXPECT_EQ(modeOf(file), mode_t(0600));
        EXPECT_EQ(AppSettings::value(QStringLiteral("con_open/password"), nullptr).toString(),
                  QStringLiteral("s3cret"));
        EXPECT_EQ(AppSettings::value(QStringLiteral("con_open/user"), nullptr).toString(),
                  QStringLiteral("desk"));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("frontoffice.ini"));
    const QString victim = dir.filePath(QStringLiteral("guests.txt"));
    const QString absent = dir.filePath(QStringLiteral("made-through-the-link.ini"));
    qputenv("FO_SETTINGS_FILE", QFile::encodeName(file));
    const struct
    {
        const char* what;
        std::function<void()> put;
        const char* reason;
    } cases[] = {
        {"a link to a user's file", [&] { QFile::link(victim, file); }, "a link stands in its place"},
        {"a link to nothing yet", [&] { QFile::link(absent, file); }, "a link stands in its place"},
        {"a folder", [&] { QDir().mkpath(file); }, "something other than a file stands in its place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        QDir(file).removeRecursively();
        {
            QFile text(victim);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("Room 102 Asha Rao\n");
        }
        c.put();
        EXPECT_EQ(AppSettings::setValue(QStringLiteral("con_open/password"), QStringLiteral("s3cret")),
                  QString::fromLatin1(c.reason));
        QFile text(victim);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_EQ(text.readAll(), QByteArray("Room 102 Asha Rao\n"));
        EXPECT_FALSE(QFileInfo::exists(absent));
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  2)
            << "a draft was left behind";
    }
    qputenv("FO_SETTINGS_FILE", before);
}
