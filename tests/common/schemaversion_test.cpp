#include "common/clock.h"
#include "common/database.h"
#include "common/databasestart.h"
#include "common/schema.h"
#include "common/schemafailure.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <variant>

namespace {

const QString kWhat1 = QStringLiteral("seed the Rack rate");
const QString kWhat2 = QStringLiteral("index the rates by name");
const QString kWhat3 = QStringLiteral("seed the Corporate rate");

TableDef rates()
{
    return TableDef(QStringLiteral("sample_rates"))
        .integer(QStringLiteral("rate_id"))
        .text(QStringLiteral("name"), 20)
        .primaryKey({QStringLiteral("rate_id")});
}

// A program's catalogue that knows the steps up to `version`, each seeding or indexing the rates.
SchemaCatalogue programOfVersion(int version)
{
    SchemaCatalogue c;
    TableDef table = rates();
    if (version >= 2)
        table.index({QStringLiteral("name")}).builtInStep(2);
    c.add(table);
    const auto seed = [](int id, const char* name) {
        return [id, name](Database& db) {
            if (!db.first(QStringLiteral("SELECT rate_id FROM sample_rates WHERE rate_id = ?"), {id}))
                db.exec(QStringLiteral("INSERT INTO sample_rates (rate_id, name) VALUES (?, ?)"), {id, name});
        };
    };
    c.step(1, kWhat1, seed(1, "Rack"));
    if (version >= 2)
        c.step(2, kWhat2, {});
    if (version >= 3)
        c.step(3, kWhat3, seed(3, "Corporate"));
    return c;
}

// A hotel's database of its own (an SQLite file, or a schema on the test server), apart from the
// test's: the workstations below open it as the program does.
class SchemaVersionTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_hotel = settings();
        if (isPostgres()) {
            m_hotel.schema = settings().schema + QStringLiteral("_hotel");
            db().exec(QStringLiteral("CREATE SCHEMA %1").arg(m_hotel.schema));
        } else {
            ASSERT_TRUE(m_dir.isValid());
            m_hotel.file = m_dir.filePath(QStringLiteral("hotel.sqlite"));
        }
    }
    void TearDown() override
    {
        if (isPostgres() && !m_hotel.schema.isEmpty())
            db().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_hotel.schema));
        DbTest::TearDown();
    }

    std::unique_ptr<Database> workstation() const
    {
        auto opened = std::make_unique<Database>(m_hotel);
        QString error;
        EXPECT_TRUE(opened->open(&error)) << error.toStdString();
        return opened;
    }

    // The hotel's database as a program of the version left it.
    void makeWithProgram(int version)
    {
        auto desk = workstation();
        SchemaInstaller::install(*desk, programOfVersion(version));
    }

    // Everything a start could have written: the rows of both tables and, on SQLite, the file itself.
    QString written() const
    {
        auto desk = workstation();
        QString seen;
        for (const char* query : {"SELECT rate_id, name FROM sample_rates ORDER BY rate_id",
                                  "SELECT version, what, upgraded_at FROM schema_version ORDER BY version"})
            for (const Row& row : desk->select(QString::fromLatin1(query))) {
                for (int i = 0; i < row.count(); ++i)
                    seen += row.value(i).toString() + u'|';
                seen += u'\n';
            }
        desk.reset();
        if (!isPostgres()) {
            QFile file(m_hotel.file);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            seen += QString::fromLatin1(
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        return seen;
    }

    QTemporaryDir m_dir;
    ConnectionSettings m_hotel;
    ScriptedUi m_ui;
};

// A workstation not yet upgraded, started on a database a newer program brought up to date: refused at
// start with both versions named, before it reads or writes anything; the database stays as it was.
TEST_P(SchemaVersionTest, AnOlderProgramRefusesANewerDatabaseAndWritesNothing)
{
    makeWithProgram(3);
    const QString before = written();
    for (int older : {1, 2}) {
        SCOPED_TRACE(older);
        m_ui.clear();
        auto desk = workstation();
        EXPECT_FALSE(prepareDatabaseAtStart(*desk, programOfVersion(older)));
        EXPECT_EQ(
            m_ui.texts(),
            QStringList{QStringLiteral("This database was upgraded by a newer version of Hotel Front Office "
                                       "(version 3); this program knows version %1. Start the newer "
                                       "version.")
                            .arg(older)});
        desk.reset();
        EXPECT_EQ(written(), before);
    }
    // The program it was upgraded by starts on it as usual, and says nothing.
    m_ui.clear();
    auto desk = workstation();
    EXPECT_TRUE(prepareDatabaseAtStart(*desk, programOfVersion(3)));
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
}

// The workstation that upgrades says from which version to which, and each step it ran is kept with
// its moment; one made by a program that kept a single row of its version keeps that row. A new
// database and an up-to-date one say nothing.
TEST_P(SchemaVersionTest, TheWorkstationThatUpgradesSaysSoAndEachStepKeepsItsMoment)
{
    const QDateTime made(QDate(2026, 3, 1), QTime(9, 0));
    const QDateTime upgraded(QDate(2026, 3, 9), QTime(7, 45, 12));
    Clock::freeze(made);
    {
        auto desk = workstation();
        EXPECT_TRUE(prepareDatabaseAtStart(*desk, programOfVersion(1)));
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        // As an earlier program kept it: one row, its version alone.
        desk->exec(QStringLiteral("DROP TABLE schema_version"));
        desk->exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER)"));
        desk->exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (1)"));
    }
    Clock::freeze(upgraded);
    auto desk = workstation();
    EXPECT_TRUE(prepareDatabaseAtStart(*desk, programOfVersion(3)));
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages()[0].text,
              QStringLiteral("This workstation brought the database up to date for this "
                             "version of Hotel Front Office: from version 1 to version 3."));
    EXPECT_EQ(m_ui.messages()[0].title, QStringLiteral("Database Upgrade"));

    QStringList steps;
    for (const Row& row : desk->select(
             QStringLiteral("SELECT version, what, upgraded_at FROM schema_version ORDER BY version")))
        steps << QStringLiteral("%1 %2 %3")
                     .arg(row.integer(QStringLiteral("version")))
                     .arg(row.text(QStringLiteral("what")),
                          row.dateTime(QStringLiteral("upgraded_at")).toString(Qt::ISODate));
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("1  "), QStringLiteral("2 %1 2026-03-09T07:45:12").arg(kWhat2),
                           QStringLiteral("3 %1 2026-03-09T07:45:12").arg(kWhat3)}));
    EXPECT_EQ(desk->scalar(QStringLiteral("SELECT COUNT(*) FROM sample_rates")).toInt(), 2);

    m_ui.clear();
    EXPECT_TRUE(prepareDatabaseAtStart(*workstation(), programOfVersion(3)));
    EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
}

// The workstation that upgrades says so at once, before the first step runs, and shows how far a
// step's long work has come as it goes; its progress goes before it says what it did. A new database
// is made with no progress shown.
TEST_P(SchemaVersionTest, TheWorkstationThatUpgradesSaysSoAtOnceAndShowsAStepsProgress)
{
    // Of the upgrade: a start may also have waited for another test's upgrade on the same server.
    const auto upgradeShown = [this] { return m_ui.progressShown(kUpgradeNoticeTitle); };
    {
        auto desk = workstation();
        EXPECT_TRUE(prepareDatabaseAtStart(*desk, programOfVersion(1)));
        EXPECT_TRUE(upgradeShown().empty());
        EXPECT_EQ(m_ui.progressEnded(), 1);
    }
    m_ui.clear();
    const QString upgrading = QStringLiteral(
        "This workstation is bringing the database up to date for this version of Hotel Front Office: from "
        "version 1 to version 3. It starts once it is done.");
    std::vector<UiService::Progress> shownAtStep;
    const SchemaCatalogue plain = programOfVersion(3);
    SchemaCatalogue three;
    three.add(rates().index({QStringLiteral("name")}).builtInStep(2));
    for (const SchemaStep& step : plain.steps())
        three.step(step.version, step.what, [&, apply = step.apply, version = step.version](Database& db) {
            if (apply)
                apply(db);
            if (version != 3)
                return;
            shownAtStep = upgradeShown();
            SchemaInstaller::stepProgress(QStringLiteral("Seeding the rates"), 1, 2);
            SchemaInstaller::stepProgress(QStringLiteral("Seeding the rates"), 2, 2);
        });
    auto desk = workstation();
    EXPECT_TRUE(prepareDatabaseAtStart(*desk, three));
    ASSERT_EQ(shownAtStep.size(), 1u);
    EXPECT_EQ(shownAtStep[0].title, QStringLiteral("Database Upgrade"));
    EXPECT_EQ(shownAtStep[0].text, upgrading);
    QStringList shown;
    for (const UiService::Progress& p : upgradeShown())
        shown << QStringLiteral("%1 %2/%3").arg(p.text).arg(p.done).arg(p.total);
    EXPECT_EQ(shown, (QStringList{upgrading + QStringLiteral(" 0/0"),
                                  upgrading + QStringLiteral("\n\nSeeding the rates: 1 of 2 1/2"),
                                  upgrading + QStringLiteral("\n\nSeeding the rates: 2 of 2 2/2")}));
    EXPECT_EQ(m_ui.progressEnded(), 1);
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("This workstation brought the database up to date for "
                                         "this version of Hotel Front Office: from version 1 to "
                                         "version 3.")});
}

// Three workstations on one server database of version 1: the first upgrades to 3 and says so; a
// second of version 3 started meanwhile waits and goes on without upgrading; a third of version 2
// waits and is then refused. Each step runs once.
TEST_P(SchemaVersionTest, WorkstationsStartedDuringAnUpgradeWaitThenGoOnOrAreRefused)
{
    if (!isPostgres())
        return; // SQLite's readers never wait for its writer, nor a start on one file for another's
    makeWithProgram(1);
    std::atomic<int> told{0};
    std::promise<void> stepping;
    // Version 3, its last step held open.
    const SchemaCatalogue three = programOfVersion(3);
    SchemaCatalogue upgrading;
    upgrading.add(rates().index({QStringLiteral("name")}).builtInStep(2));
    for (const SchemaStep& step : three.steps())
        upgrading.step(step.version, step.what,
                       [&, apply = step.apply, version = step.version](Database& db) {
                           if (apply)
                               apply(db);
                           if (version != 3)
                               return;
                           // The others start now, while this one holds the upgrade; it ends once both wait.
                           stepping.set_value();
                           for (int i = 0; i < 400 && told < 2; ++i)
                               std::this_thread::sleep_for(std::chrono::milliseconds(50));
                       });
    const auto start = [&](const SchemaCatalogue* catalogue, bool counts) {
        return std::async(std::launch::async,
                          [&, catalogue, counts]() -> std::variant<SchemaUpgrade, QString> {
                              Database desk(m_hotel);
                              if (!desk.open())
                                  return QStringLiteral("not opened");
                              try {
                                  return SchemaInstaller::install(desk, *catalogue, [&] {
                                      if (counts)
                                          ++told;
                                  });
                              } catch (const NewerDatabaseError& e) {
                                  return schemaFailureMessage(e, m_hotel);
                              }
                          });
    };
    auto upgrader = start(&upgrading, false);
    ASSERT_EQ(stepping.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const SchemaCatalogue same = programOfVersion(3);
    const SchemaCatalogue older = programOfVersion(2);
    auto waiter = start(&same, true);
    auto refused = start(&older, true);
    const auto done = [](auto& f) {
        return f.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    };
    ASSERT_TRUE(done(upgrader) && done(waiter) && done(refused));
    EXPECT_EQ(told, 2);

    const auto upgrade = upgrader.get();
    ASSERT_TRUE(std::holds_alternative<SchemaUpgrade>(upgrade));
    EXPECT_EQ(
        upgradeNotice(std::get<SchemaUpgrade>(upgrade)),
        QStringLiteral("This workstation brought the database up to date for this version of Hotel Front "
                       "Office: from version 1 to version 3."));
    const auto went = waiter.get();
    ASSERT_TRUE(std::holds_alternative<SchemaUpgrade>(went));
    EXPECT_EQ(std::get<SchemaUpgrade>(went).from, 3);
    EXPECT_FALSE(std::get<SchemaUpgrade>(went).changed);
    EXPECT_TRUE(upgradeNotice(std::get<SchemaUpgrade>(went)).isEmpty());
    const auto refusal = refused.get();
    ASSERT_TRUE(std::holds_alternative<QString>(refusal));
    EXPECT_EQ(
        std::get<QString>(refusal),
        QStringLiteral("This database was upgraded by a newer version of Hotel Front Office (version 3); "
                       "this program knows version 2. Start the newer version."));

    auto desk = workstation();
    EXPECT_EQ(desk->scalar(QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(), 3);
    EXPECT_EQ(desk->scalar(QStringLiteral("SELECT COUNT(*) FROM sample_rates")).toInt(), 2);
}

FO_DB_TEST_SUITE(SchemaVersionTest);

} // namespace
