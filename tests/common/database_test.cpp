#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/keptstatements.h"
#include "common/likepattern.h"
#include "common/lockorder.h"
#include "common/nextid.h"
#include "common/schema.h"
#include "common/schemafailure.h"
#include "common/session.h"
#include "common/sqlitecasefold.h"
#include "common/sqlitehandle.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

namespace {

void registerSampleTables()
{
    SchemaCatalogue& c = SchemaCatalogue::global();
    c.add(TableDef(QStringLiteral("sample_codes"))
              .identity(QStringLiteral("code_id"))
              .text(QStringLiteral("code"), 50)
              .text(QStringLiteral("descr"), 255)
              .money(QStringLiteral("amount"))
              .dateTime(QStringLiteral("stamp"))
              .flag(QStringLiteral("active"))
              .defaultsTo(1)
              .unique({QStringLiteral("code")}));
    c.add(TableDef(QStringLiteral("sample_keys"))
              .integer(QStringLiteral("k"))
              .text(QStringLiteral("note"))
              .primaryKey({QStringLiteral("k")}));
    c.add(TableDef(QStringLiteral("sample_totals"))
              .integer(QStringLiteral("k"))
              .money(QStringLiteral("total"))
              .text(QStringLiteral("note"))
              .real(QStringLiteral("rate"))
              .primaryKey({QStringLiteral("k")}));
    // A reserved word as table name and a column named like a type.
    c.add(TableDef(QStringLiteral("ORDER")).integer(QStringLiteral("id")).dateTime(QStringLiteral("Date")));
}

class DatabaseTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        registerSampleTables();
    }

    // A row in sample_keys, then another file put at the database's path while the connection is open.
    void replaceTheFile()
    {
        const QString path = settings().file;
        db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (1)"));
        ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".copy")));
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".copy"), path));
    }
};

// A database of the test's own on the server the tests share, without citext; dropped with everything
// in it when the object goes.
class OwnDatabase
{
public:
    OwnDatabase(Database& server, const ConnectionSettings& settings, const char* prefix)
        : m_server(server), m_settings(settings)
    {
        static std::atomic<int> made{0};
        m_settings.schema.clear();
        m_settings.database = QStringLiteral("%1_%2_%3_%4")
                                  .arg(QLatin1StringView(prefix))
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QDateTime::currentMSecsSinceEpoch() % 1000000)
                                  .arg(++made);
        m_server.exec(QStringLiteral("CREATE DATABASE %1").arg(m_settings.database));
        exec(QStringLiteral("DROP EXTENSION IF EXISTS citext")); // were it in the server's template
    }
    ~OwnDatabase()
    {
        try {
            m_server.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_settings.database));
        } catch (const DbError&) {
        }
    }
    OwnDatabase(const OwnDatabase&) = delete;
    OwnDatabase& operator=(const OwnDatabase&) = delete;

    // Its superuser's connection, in the schema named.
    ConnectionSettings settings(const QString& schema = {}) const
    {
        ConnectionSettings s = m_settings;
        s.schema = schema;
        return s;
    }
    // Run as its superuser, outside every hotel's schema.
    QVariant scalar(const QString& sql) const
    {
        Database owner(m_settings);
        QString error;
        if (!owner.open(&error))
            throw std::runtime_error(error.toStdString());
        return owner.scalar(sql);
    }
    void exec(const QString& sql) const { scalar(sql); }
    QString citextSchema() const
    {
        return scalar(QStringLiteral("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = "
                                     "e.extnamespace WHERE e.extname = 'citext'"))
            .toString();
    }

private:
    Database& m_server;
    ConnectionSettings m_settings;
};

// What the process writes to its standard error while the object lives: the server's notices reach it
// from the client library itself, past Qt's messages.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        if (!m_file.open())
            throw std::runtime_error("no file for the standard error");
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

// A hotel's desk: opened on its schema and started (its tables made or brought up to date).
std::unique_ptr<Database> startDesk(const ConnectionSettings& settings)
{
    auto desk = std::make_unique<Database>(settings);
    QString error;
    if (!desk->open(&error))
        throw std::runtime_error(error.toStdString());
    SchemaInstaller::install(*desk);
    return desk;
}

// A code saved in the hotel and found again in other letter case.
bool savesAndFinds(Database& desk, const QString& code)
{
    desk.exec(QStringLiteral("INSERT INTO sample_codes (code) VALUES (?)"), {code});
    return desk.first(QStringLiteral("SELECT code FROM sample_codes WHERE code = ?"), {code.toLower()})
        .has_value();
}

} // namespace

TEST_P(DatabaseTest, TextComparesWithoutRegardToLetterCase)
{
    db().exec(QStringLiteral("INSERT INTO sample_codes (code, descr) VALUES (?, ?)"),
              {QStringLiteral("HOTEL BILL"), QStringLiteral("Room")});
    EXPECT_TRUE(db().first(QStringLiteral("SELECT code FROM sample_codes WHERE code = ?"),
                           {QStringLiteral("hotel bill")}));
    EXPECT_TRUE(db().first(QStringLiteral("SELECT code FROM sample_codes WHERE descr LIKE ?"),
                           {QStringLiteral("ro%")}));
    // Unique without regard to letter case.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO sample_codes (code) VALUES (?)"),
                           {QStringLiteral("Hotel Bill")}),
                 DbError);
    // Stored text keeps its letter case.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT code FROM sample_codes")).toString(),
              QStringLiteral("HOTEL BILL"));
}

TEST_P(DatabaseTest, OneNameFindsItsColumnInEveryResultItIsAskedOf)
{
    db().exec(QStringLiteral("INSERT INTO sample_codes (code, descr) VALUES (?, ?)"),
              {QStringLiteral("A1"), QStringLiteral("first")});
    // The same text objects ask results whose columns stand in other places, and a fresh text
    // with the same letters in other case asks after them.
    const QString& code = literalName("code");
    const QString& descr = literalName("descr");
    for (int round = 0; round < 3; ++round) {
        const auto one = db().select(QStringLiteral("SELECT code, descr FROM sample_codes"));
        const auto two = db().select(QStringLiteral("SELECT descr, code FROM sample_codes"));
        const auto three = db().select(QStringLiteral("SELECT descr FROM sample_codes"));
        for (const auto* rows : {&one, &two}) {
            ASSERT_EQ(rows->size(), 1u);
            EXPECT_EQ(rows->front().text(code), QStringLiteral("A1"));
            EXPECT_EQ(rows->front().text(descr), QStringLiteral("first"));
            EXPECT_EQ(rows->front().text(QStringLiteral("DESCR")), QStringLiteral("first"));
        }
        EXPECT_FALSE(three.front().has(code));
        EXPECT_THROW(three.front().text(code), DbError);
    }
}

TEST_P(DatabaseTest, LetterCaseIsFoldedByUnicodeRules)
{
    for (const char* name : {"JOSÉ", "ΑΘΗΝΑ", "МОСКВА", "O'NEIL_%"})
        db().exec(QStringLiteral("INSERT INTO sample_codes (code) VALUES (?)"), {QString::fromUtf8(name)});
    struct Case
    {
        const char* typed;
        const char* sql;
        int found;
    };
    const Case cases[] = {
        {"josé", "code = ?", 1},
        {"JOSé", "code = ?", 1},
        {"jose", "code = ?", 0},
        {"αθηνα", "code = ?", 1},
        {"москва", "code = ?", 1},
        {"jos%", "code LIKE ?", 1},
        {"josé%", "code LIKE ?", 1},
        {"мос%", "code LIKE ?", 1},
        {"_θην_", "code LIKE ?", 1},
        {"o'neil\\_\\%", "code LIKE ? ESCAPE '\\'", 1},
        {"o'neil\\%%", "code LIKE ? ESCAPE '\\'", 0},
    };
    for (const Case& c : cases) {
        const auto rows =
            db().select(QStringLiteral("SELECT code FROM sample_codes WHERE ") + QLatin1StringView(c.sql),
                        {QString::fromUtf8(c.typed)});
        EXPECT_EQ(int(rows.size()), c.found) << c.typed;
    }
    // Unique without regard to letter case in any script.
    EXPECT_THROW(
        db().exec(QStringLiteral("INSERT INTO sample_codes (code) VALUES (?)"), {QStringLiteral("JOSé")}),
        DbError);
    // Sorted as the folded text sorts.
    db().exec(QStringLiteral("INSERT INTO sample_codes (code) VALUES (?)"), {QStringLiteral("éclair")});
    const auto sorted = db().select(
        QStringLiteral("SELECT code FROM sample_codes WHERE code > ? ORDER BY code"), {QStringLiteral("É")});
    ASSERT_FALSE(sorted.empty());
    EXPECT_EQ(sorted.front().text(QStringLiteral("code")), QStringLiteral("éclair"));
}

// SQLite keeps its file in UTF-8 and compares through either form of the collation, so both must
// give one order, or an index built through one is searched wrongly through the other.
TEST(SqliteCollation, FileTextSortsAsTheFoldedTextSorts)
{
    const char16_t* words[] = {u"",           u"a",        u"A",     u"_",      u"[",
                               u"jos",        u"JOS",      u"Jos@",  u"josé",   u"JOSÉ",
                               u"josÿ",       u"jose",     u"kilo",  u"KILO",   u"\u212Aelvin",
                               u"kelvin",     u"\u017Fun", u"sun",   u"Straße", u"STRASSE",
                               u"\U0001F600", u"\uFFFD",   u"ΑΘΗΝΑ", u"αθηνα",  u"z"};
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const char16_t* left : words) {
        for (const char16_t* right : words) {
            const QString l = QString::fromUtf16(left);
            const QString r = QString::fromUtf16(right);
            EXPECT_EQ(sign(compareCaseFoldedUtf8(l.toUtf8(), r.toUtf8())),
                      sign(QStringView(l).compare(QStringView(r), Qt::CaseInsensitive)))
                << l.toStdString() << " / " << r.toStdString();
        }
    }
}

TEST_P(DatabaseTest, PrefixConditionFindsWhatItsLikeFindsAndSeeksTheIndex)
{
    const char16_t* names[] = {u"JOSÉ",        u"joshua", u"Jos@", u"JOT",      u"jos",      u"josÿ",
                               u"\u212Aelvin", u"kilo",   u"@at",  u"[bracket", u"O'NEIL_%", u"ΑΘΗΝΑ"};
    for (const char16_t* name : names)
        db().exec(QStringLiteral("INSERT INTO sample_codes (code) VALUES (?)"), {QString::fromUtf16(name)});
    const auto codes = [&](const QString& where, const SqlParams& params) {
        QStringList found;
        for (const Row& row : db().select(QStringLiteral("SELECT code FROM sample_codes WHERE ") + where +
                                              QStringLiteral(" ORDER BY code_id"),
                                          params))
            found << row.text(QStringLiteral("code"));
        return found;
    };
    const char16_t* prefixes[] = {u"jos",    u"JOSŸ", u"",   u"o'neil_", u"k",
                                  u"\u212A", u"@",    u"αθ", u"jot",     u"z"};
    for (const char16_t* p : prefixes) {
        const QString prefix = QString::fromUtf16(p);
        SqlParams params;
        const QString condition = likePrefixCondition(db().dialect(), QStringLiteral("code"), prefix, params);
        EXPECT_EQ(codes(condition, params),
                  codes(QStringLiteral("code LIKE ?") + kLikeEscape, {likePrefixPattern(prefix)}))
            << prefix.toStdString();
    }
    if (isPostgres())
        return;
    // The folding compares the Kelvin sign as a "k", above the range's "@".."A" bound.
    EXPECT_EQ(codes(QStringLiteral("code LIKE ?") + kLikeEscape, {QStringLiteral("k%")}).size(), 2);
    SqlParams params;
    const QString condition =
        likePrefixCondition(db().dialect(), QStringLiteral("code"), QStringLiteral("jo"), params);
    QString plan;
    for (const Row& row :
         db().select(QStringLiteral("EXPLAIN QUERY PLAN SELECT code_id FROM sample_codes WHERE ") + condition,
                     params))
        plan += row.text(QStringLiteral("detail"));
    EXPECT_TRUE(plan.contains(QStringLiteral("INDEX"))) << plan.toStdString();
}

TEST_P(DatabaseTest, ABoxTakesNoMoreThanItsColumnDeclares)
{
    const int unlimited = QLineEdit().maxLength();
    const struct
    {
        const char* table;
        const char* column;
        int length;
    } cases[] = {{"sample_codes", "code", 50},           {"SAMPLE_CODES", "DESCR", 255},
                 {"sample_codes", "amount", unlimited},  {"sample_keys", "note", unlimited},
                 {"sample_codes", "missing", unlimited}, {"missing", "code", unlimited}};
    for (const auto& c : cases) {
        QLineEdit box;
        EntryIdioms::limitToColumn(&box, QString::fromLatin1(c.table), QString::fromLatin1(c.column));
        EXPECT_EQ(box.maxLength(), c.length) << c.table << "." << c.column;
    }
}

TEST_P(DatabaseTest, AmountsComeBackExactly)
{
    for (const QString& text :
         {QStringLiteral("99999999999.99"), QStringLiteral("-0.0001"), QStringLiteral("12345678901.2345")}) {
        db().exec(QStringLiteral("DELETE FROM sample_codes"));
        db().exec(QStringLiteral("INSERT INTO sample_codes (code, amount) VALUES (?, ?)"),
                  {QStringLiteral("A"), Money::fromString(text)});
        const auto row = db().first(QStringLiteral("SELECT amount FROM sample_codes"));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->money(QStringLiteral("amount")).toText(), text);
        EXPECT_EQ(row->text(QStringLiteral("amount")), text);
    }
    // A larger amount another program stored is read to its last place: the server keeps every digit of
    // the money range, SQLite's REAL every digit up to hundreds of billions.
    const QString top =
        isPostgres() ? QStringLiteral("922337203685477.5807") : QStringLiteral("123456789012.3456");
    writeAsAnotherProgram(QStringLiteral("UPDATE sample_codes SET amount = ?"), {top});
    EXPECT_EQ(db().first(QStringLiteral("SELECT amount FROM sample_codes"))
                  ->money(QStringLiteral("amount"))
                  .toText(),
              top);
}

TEST_P(DatabaseTest, ValuesRoundTripThroughTheirColumns)
{
    const QDateTime stamp(QDate(2024, 3, 31), QTime(23, 59, 58));
    const Money amount = Money::fromString(QStringLiteral("12345678.1234"));
    const qint64 key = db().insertReturningKey(
        QStringLiteral("INSERT INTO sample_codes (code, amount, stamp) VALUES (?, ?, ?)"),
        {QStringLiteral("A'b"), amount, stamp}, QStringLiteral("code_id"));
    EXPECT_GT(key, 0);
    const auto row = db().first(QStringLiteral("SELECT * FROM sample_codes WHERE code_id = ?"), {key});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->dateTime(QStringLiteral("STAMP")), stamp); // names found in any letter case
    EXPECT_EQ(row->money(QStringLiteral("amount")), amount);
    EXPECT_EQ(row->text(QStringLiteral("code")), QStringLiteral("A'b"));
    EXPECT_TRUE(row->flag(QStringLiteral("active"))); // the column's default
    EXPECT_EQ(row->text(QStringLiteral("descr")), QString());
    EXPECT_TRUE(row->isNull(QStringLiteral("descr")));

    // Range bounds are bound, never computed in SQL.
    EXPECT_EQ(db().select(QStringLiteral("SELECT code_id FROM sample_codes WHERE stamp >= ? AND stamp < ?"),
                          {QDate(2024, 3, 31), QDate(2024, 4, 1)})
                  .size(),
              1u);
    // A time alone lands on 1900-01-01.
    db().exec(QStringLiteral("UPDATE sample_codes SET stamp = ?"), {QTime(7, 30)});
    EXPECT_EQ(db().first(QStringLiteral("SELECT stamp FROM sample_codes"))->dateTime(QStringLiteral("stamp")),
              QDateTime(QDate(1900, 1, 1), QTime(7, 30)));
    // Null binds.
    db().exec(QStringLiteral("UPDATE sample_codes SET stamp = ?, amount = ?"), {SqlNull, SqlNull});
    EXPECT_FALSE(db().first(QStringLiteral("SELECT stamp FROM sample_codes"))
                     ->dateTime(QStringLiteral("stamp"))
                     .isValid());
}

// Stored texts read field by field give what parsing them by their formats gave, to the second.
TEST(StoredDateTexts, ReadAsParsingByTheirFormatsDid)
{
    const auto parsed = [](const QString& text) {
        for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                   "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
            const QDateTime dt = QDateTime::fromString(text.trimmed(), QLatin1StringView(format));
            if (dt.isValid())
                return QDateTime(dt.date(), dt.time());
        }
        return QDateTime();
    };
    for (const char* text :
         {"2024-03-31 23:59:58", "2024-02-29 00:00:00", "1900-01-01 07:30:00", "2024-03-31T08:05:09",
          "2024-03-31 08:05:09.250", "2024-03-31 08:05", "2024-03-31", " 2024-03-31 08:05:09 ",
          "2023-02-29 10:00:00", "2024-13-01", "2024-03-31 24:00:00", "2024-03-31 08:61:00", "2024-3-31",
          "2024-03-31X08:05:09", "2024-03-31 08:05:0x", "", "not a date"}) {
        const QString t = QString::fromLatin1(text);
        const QDateTime expected = parsed(t);
        EXPECT_EQ(Dialect::readDateTime(t), expected) << text;
        EXPECT_EQ(Dialect::readDateTime(t).isValid(), expected.isValid()) << text;
        const Dialect::WallClock wall = Dialect::readWallClock(t);
        EXPECT_EQ(wall.date, expected.date()) << text;
        EXPECT_EQ(wall.time, expected.time()) << text;
    }
    EXPECT_FALSE(Dialect::readWallClock(QVariant()).date.isValid());
    EXPECT_EQ(Dialect::readWallClock(QDate(2024, 3, 31)).time, QTime(0, 0));
}

TEST_P(DatabaseTest, RolledBackTransactionLeavesNothingAndSavepointsNest)
{
    {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (1)"));
        // No commit: the guard rolls back.
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_keys")).toInt(), 0);

    try {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (1)"));
        db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (1)")); // duplicate key: throws
        tx.commit();
    } catch (const DbError& e) {
        EXPECT_FALSE(e.statement().isEmpty());
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_keys")).toInt(), 0);

    {
        Transaction outer(db());
        db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (1)"));
        {
            Transaction inner(db());
            db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (2)"));
        } // inner undone only
        outer.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(k) FROM sample_keys")).toInt(), 1);
}

TEST_P(DatabaseTest, InstallerIsIdempotentAndAddsMissingColumns)
{
    SchemaInstaller::install(db());
    db().exec(QStringLiteral("INSERT INTO \"order\" (id, Date) VALUES (?, ?)"), {1, QDate(2024, 1, 1)});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM MASTER_SETTINGS")).toInt(), 1); // seeded once

    SchemaCatalogue wider;
    wider.add(TableDef(QStringLiteral("sample_keys"))
                  .integer(QStringLiteral("k"))
                  .text(QStringLiteral("note"))
                  .money(QStringLiteral("extra"))
                  .defaultsTo(0)
                  .primaryKey({QStringLiteral("k")}));
    db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (5)"));
    SchemaInstaller::install(db(), wider);
    EXPECT_EQ(db().first(QStringLiteral("SELECT extra FROM sample_keys"))->money(QStringLiteral("extra")),
              Money());
}

TEST_P(DatabaseTest, DatabaseOfAnEarlierVersionUpgrades)
{
    const auto rates = [] {
        return TableDef(QStringLiteral("sample_rates"))
            .integer(QStringLiteral("rate_id"))
            .text(QStringLiteral("name"), 20)
            .primaryKey({QStringLiteral("rate_id")})
            .seed([](Database& d) {
                d.exec(QStringLiteral("INSERT INTO sample_rates (rate_id, name) VALUES (?, ?)"), {1, "Rack"});
            });
    };
    const auto nothing = [](Database&) {};
    SchemaCatalogue older;
    older.add(rates());
    older.step(1, QStringLiteral("first"), nothing);
    SchemaInstaller::install(db(), older);
    EXPECT_EQ(SchemaInstaller::storedVersion(db()), 1);
    db().exec(QStringLiteral("INSERT INTO sample_rates (rate_id, name) VALUES (?, ?)"), {2, "Walk In"});

    // The next version adds a column with an index, and a seed row that older databases lack.
    SchemaCatalogue newer;
    newer.add(rates().money(QStringLiteral("amount")).defaultsTo(0).index({QStringLiteral("name")}));
    newer.step(1, QStringLiteral("first"), nothing);
    newer.step(2, QStringLiteral("seed the Corporate rate"), [](Database& d) {
        if (!d.first(QStringLiteral("SELECT rate_id FROM sample_rates WHERE rate_id = ?"), {3}))
            d.exec(QStringLiteral("INSERT INTO sample_rates (rate_id, name) VALUES (?, ?)"),
                   {3, "Corporate"});
    });
    EXPECT_THROW(newer.step(2, QStringLiteral("another"), nothing), std::logic_error);
    EXPECT_FALSE(SchemaInstaller::isCurrent(db(), newer));

    const auto names = [this] {
        QStringList list;
        for (const Row& r :
             db().select(QStringLiteral("SELECT name, amount FROM sample_rates ORDER BY rate_id")))
            list << r.text(QStringLiteral("name")) + u'=' +
                        r.money(QStringLiteral("amount")).toDecimalString();
        return list.join(u',');
    };
    const QString upgraded = QStringLiteral("Rack=0.0000,Walk In=0.0000,Corporate=0.0000");
    SchemaInstaller::install(db(), newer);
    EXPECT_TRUE(SchemaInstaller::isCurrent(db(), newer));
    EXPECT_EQ(SchemaInstaller::storedVersion(db()), 2);
    EXPECT_EQ(names(), upgraded);
    SchemaInstaller::install(db(), newer); // idempotent
    EXPECT_EQ(names(), upgraded);

    // A database made before versions were recorded runs every step, once.
    db().exec(QStringLiteral("DROP TABLE schema_version"));
    EXPECT_EQ(SchemaInstaller::storedVersion(db()), 0);
    SchemaInstaller::install(db(), newer);
    EXPECT_EQ(names(), upgraded);
    // An older program is refused by the upgraded database, which keeps its number.
    EXPECT_THROW(SchemaInstaller::install(db(), older), NewerDatabaseError);
    EXPECT_EQ(SchemaInstaller::storedVersion(db()), 2);
}

// An upgrade keeps the server's notices ("already exists, skipping", one for each index) off the screen.
TEST_P(DatabaseTest, AnUpgradePrintsNoServerNotices)
{
    db().exec(QStringLiteral("ALTER TABLE sample_codes DROP COLUMN descr"));
    StandardErrorCapture printed;
    SchemaInstaller::install(db());
    const QString text = printed.text();
    EXPECT_TRUE(SchemaInstaller::isCurrent(db()));
    EXPECT_FALSE(text.contains(QStringLiteral("NOTICE"))) << text.toStdString();
}

TEST_P(DatabaseTest, ReopeningAnOpenConnectionKeepsItsTransaction)
{
    Transaction tx(db());
    db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (9)"));
    EXPECT_EQ(OpenDatabaseConnection(ConnectionSourceName()), &db());
    EXPECT_TRUE(db().inTransaction());
    tx.commit();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_keys")).toInt(), 1);
}

TEST_P(DatabaseTest, NextTableIdDrawsLargestPlusOneInsideTheTransaction)
{
    {
        Transaction tx(db());
        EXPECT_EQ(NextTableId(db(), QStringLiteral("sample_keys"), QStringLiteral("k")), 1);
        db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (41)"));
        EXPECT_EQ(NextTableId(db(), QStringLiteral("SAMPLE_KEYS"), QStringLiteral("K")), 42);
        tx.commit();
    }
    EXPECT_THROW(NextTableId(db(), QStringLiteral("sample_keys"), QStringLiteral("k")), DbError);
    Transaction tx(db());
    EXPECT_THROW(NextTableId(db(), QStringLiteral("sample_keys; drop table x"), QStringLiteral("k")),
                 std::invalid_argument);
}

TEST_P(DatabaseTest, AKeyDrawReadsEveryKeyAndCheckInOneStatementUnderLocksTakenAtOnce)
{
    Transaction tx(db());
    db().insertRows(QStringLiteral("INSERT INTO sample_keys (k, note)"), {{7, "a"}, {12, "b"}});
    KeyDraw draw;
    const int all = draw.next(QStringLiteral("sample_keys"), QStringLiteral("k"));
    const int ofA =
        draw.next(QStringLiteral("sample_keys"), QStringLiteral("k"), QStringLiteral("note = ?"), {"A"});
    const int none =
        draw.next(QStringLiteral("sample_keys"), QStringLiteral("k"), QStringLiteral("note = ?"), {"z"});
    const int codes = draw.next(QStringLiteral("sample_codes"), QStringLiteral("code_id"));
    const int note = draw.read(QStringLiteral("SELECT note FROM sample_keys WHERE k = ?"), {12});
    const qint64 statements = db().statementCount();
    const qint64 controls = db().controlStatementCount();
    draw.run(db());
    EXPECT_EQ(db().statementCount() - statements, 1);
    // Both tables' keys in one statement on the server, and, locked alone, the tables in another;
    // the file's write lock on SQLite.
    EXPECT_EQ(db().controlStatementCount() - controls, isPostgres() ? 2 : 0);
    EXPECT_EQ(draw.key(all), 13);
    EXPECT_EQ(draw.key(ofA), 8);
    EXPECT_EQ(draw.key(none), 1);
    EXPECT_EQ(draw.key(codes), 1);
    EXPECT_EQ(draw.value(note).toString(), QStringLiteral("b"));
    EXPECT_THROW(KeyDraw().next(QStringLiteral("sample_keys; drop table x"), QStringLiteral("k")),
                 std::invalid_argument);
    tx.commit();
    KeyDraw outside;
    outside.next(QStringLiteral("sample_keys"), QStringLiteral("k"));
    EXPECT_THROW(outside.run(db()), DbError);
}

TEST_P(DatabaseTest, NextTableIdKeepsCountingPastSixteenBits)
{
    Transaction tx(db());
    db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (32760)"));
    Statement insert(db(), QStringLiteral("INSERT INTO sample_keys (k) VALUES (?)"));
    qint64 last = 0;
    for (int i = 0; i < 40000; ++i) {
        last = NextTableId(db(), QStringLiteral("sample_keys"), QStringLiteral("k"));
        insert.run({last});
    }
    tx.commit();
    EXPECT_EQ(last, 32760 + 40000);
}

TEST_P(DatabaseTest, TwoConnectionsNeverDrawTheSameKey)
{
    // A table locked itself, and one of the lock order, which the server holds by a key.
    for (const QString& table : {QStringLiteral("sample_keys"), QStringLiteral("ORDER")}) {
        SCOPED_TRACE(table.toStdString());
        const QString column = table == u"ORDER" ? QStringLiteral("id") : QStringLiteral("k");
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                   .arg(Dialect::identifier(table), Dialect::identifier(column));
        auto second = openSecondConnection();
        std::atomic<bool> failed{false};
        auto worker = [&](Database& conn) {
            try {
                for (int i = 0; i < 100; ++i) {
                    Transaction tx(conn);
                    conn.exec(insert, {NextTableId(conn, table, column)});
                    tx.commit();
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                failed = true;
            }
        };
        // Qt connections belong to the thread that opened them: each thread opens its own.
        ConnectionSettings s = settings();
        std::thread other([&] {
            Database conn(s);
            if (!conn.open()) {
                failed = true;
                return;
            }
            worker(conn);
        });
        worker(*second);
        other.join();
        EXPECT_FALSE(failed);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2")
                                  .arg(Dialect::identifier(column), Dialect::identifier(table)))
                      .toInt(),
                  200);
    }
}

// The server's vacuum and analysis of a table of the lock order, and of a table locked under it,
// go on while a save holds its locks, and a desk that writes the table of the order without taking
// the lock still waits for the save.
TEST_P(DatabaseTest, ALockOfTheOrderLeavesTheServersUpkeepFreeAndHoldsOffWritersThatTakeNone)
{
    auto upkeep = openSecondConnection();
    Transaction save(db());
    db().lockTables({QStringLiteral("ORDER"), QStringLiteral("sample_keys")});
    db().exec(QStringLiteral("INSERT INTO \"order\" (id) VALUES (1)"));
    if (isPostgres()) {
        upkeep->exec(QStringLiteral("SET lock_timeout = 2000"));
        EXPECT_NO_THROW(upkeep->exec(QStringLiteral("VACUUM (ANALYZE) \"order\"")));
        EXPECT_NO_THROW(upkeep->exec(QStringLiteral("VACUUM (ANALYZE) sample_keys")));
    }
    ConnectionSettings s = settings();
    auto writer = std::async(std::launch::async, [s] {
        Database desk(s);
        if (!desk.open())
            return QStringLiteral("no connection");
        Transaction tx(desk);
        desk.exec(QStringLiteral("INSERT INTO \"order\" (id) VALUES (2)"));
        const QString seen = desk.scalar(QStringLiteral("SELECT COUNT(*) FROM \"order\"")).toString();
        tx.commit();
        return seen;
    });
    EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    save.commit();
    ASSERT_EQ(writer.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(writer.get(), QStringLiteral("2")); // it read after the save's row was in
}

TEST(LockOrderKeys, EachTableHasItsOwnKeyThatNeverChanges)
{
    QSet<qint32> keys;
    for (const QString& table : LockOrder::tables()) {
        EXPECT_GE(LockOrder::key(table), 0) << table.toStdString();
        EXPECT_EQ(LockOrder::key(table.toUpper()), LockOrder::key(table));
        keys.insert(LockOrder::key(table));
    }
    EXPECT_EQ(keys.size(), LockOrder::tables().size());
    // Desks of two versions of the program meet on the same key.
    EXPECT_EQ(LockOrder::key(QStringLiteral("GLEDGER")), 780443679);
    // A table outside the order has its own key too, apart from theirs.
    EXPECT_FALSE(keys.contains(LockOrder::key(QStringLiteral("sample_keys"))));
}

// No amount past what a box takes (99,999,999,999.99 either way) is stored, on either database: the
// write is refused with a message before anything is written. A read is not refused for it, but SQLite
// cannot compare an amount it cannot keep exactly, and says so.
TEST_P(DatabaseTest, AnAmountPastTheEntryRangeIsNeverStored)
{
    const struct
    {
        const char* amount;
        bool refused;
    } cases[] = {
        {"99999999999.99", false},   {"-99999999999.99", false},     {"99999999999.9901", true},
        {"-100000000000", true},     {"549755813887.9999", true},    {"900719925474.0993", true},
        {"50000000000000.01", true}, {"922337203685477.5807", true},
    };
    int code = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Money amount = Money::fromString(QString::fromLatin1(c.amount));
        const QString key = QString::number(++code);
        bool refused = false;
        try {
            db().exec(QStringLiteral("INSERT INTO sample_codes (code, amount) VALUES (?, ?)"), {key, amount});
        } catch (const DbError& e) {
            refused = true;
            EXPECT_EQ(e.cause(), DbError::Cause::Refused);
            EXPECT_EQ(e.userText(),
                      QStringLiteral("An amount is out of range (%1): no amount may be more than "
                                     "99,999,999,999.99 either way; nothing was saved.")
                          .arg(amount.toString00()));
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(
            db().first(QStringLiteral("SELECT amount FROM sample_codes WHERE code = ?"), {key}).has_value(),
            !refused);
    }
    // An update is refused the same way, and leaves the stored amount.
    EXPECT_THROW(db().exec(QStringLiteral("UPDATE sample_codes SET amount = ? WHERE code = '1'"),
                           {Money::fromString(QStringLiteral("100000000000"))}),
                 DbError);
    EXPECT_EQ(db().first(QStringLiteral("SELECT amount FROM sample_codes WHERE code = '1'"))
                  ->money(QStringLiteral("amount"))
                  .toString00(),
              QStringLiteral("99999999999.99"));
    const Money inexact = Money::fromString(QStringLiteral("900719925474.0993"));
    bool readRefused = false;
    try {
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_codes WHERE amount = ?"), {inexact});
    } catch (const DbError& e) {
        readRefused = e.userText().contains(QStringLiteral("keep exactly"));
    }
    EXPECT_EQ(readRefused, !isPostgres());
}

// A value is judged as an amount only where the statement plainly stores it in a money column: a card
// number or a phone number that only picks the row or the branch is not. A write that may put a value in
// a money column in a shape the layer does not read is refused whatever the value while the layer runs
// strict (as the tests do), and otherwise goes through with only what can be judged judged.
TEST_P(DatabaseTest, AWriteIsJudgedWhereItsAmountIsSureAndRefusedWhereItIsNotRead)
{
    db().exec(QStringLiteral("INSERT INTO sample_totals (k, total, note) VALUES (1, 5, 'x')"));
    const QString card = QStringLiteral("4111111111111111");
    const QString phone = QStringLiteral("00441234567890");
    const QString schema = isPostgres() ? settings().schema : QStringLiteral("main");
    enum Where
    {
        Both,
        SqliteOnly, // the server cannot type the placeholder and refuses the statement itself
        PostgresOnly,
    };
    const struct
    {
        const char* sql;
        QVariantList values;
        const char* outcome;
        Where where = Both;
    } cases[] = {
        {"INSERT INTO sample_totals (k, total) VALUES (2, ?)", {card}, "out of range"},
        {"UPDATE sample_totals SET total = CASE WHEN note = ? THEN ? ELSE total END WHERE k = 1",
         {QStringLiteral("x"), card},
         "out of range"},
        {"UPDATE sample_totals SET (note, total) = (?, ?) WHERE k = 1",
         {QStringLiteral("y"), card},
         "out of range"},
        {"INSERT INTO sample_totals (k) VALUES (1) ON CONFLICT (k) DO UPDATE SET total = ?",
         {card},
         "out of range"},
        {"INSERT INTO %1.sample_totals (k, total) VALUES (2, ?)", {card}, "out of range"},
        {"INSERT INTO sample_totals (k, total) SELECT 2, ? FROM sample_keys", {card}, "out of range"},
        {"UPDATE ONLY sample_totals SET total = ? WHERE k = 1", {card}, "out of range", PostgresOnly},
        {"UPDATE sample_totals SET total = CASE WHEN note = ? THEN 7 ELSE total END WHERE k = 1",
         {card},
         "runs"},
        {"UPDATE sample_totals SET total = (SELECT COUNT(*) FROM sample_keys WHERE note = ?) WHERE k = 1",
         {phone},
         "runs"},
        {"UPDATE sample_totals SET note = ?, total = ? WHERE k = ?", {card, 7, 1}, "runs"},
        {"UPDATE sample_totals SET total = total + ? WHERE k = 1", {1}, "not read"},
        {"UPDATE sample_totals SET total = total * ? WHERE k = 1", {1}, "not read"},
        {"INSERT INTO sample_totals (k) VALUES (1) ON CONFLICT (k) DO UPDATE SET total = sample_totals.total "
         "- ?",
         {1},
         "not read"},
        {"UPDATE sample_totals SET total = ?::integer WHERE k = 1", {1}, "not read"},
        {"INSERT INTO sample_totals (k, total) SELECT 2, ? UNION ALL SELECT 3, ?",
         {1, 1},
         "not read",
         SqliteOnly},
        {"INSERT INTO sample_totals VALUES (2, ?, 'z', 1)", {1}, "not read"},
        // named and numbered placeholders, as both databases number them
        {"UPDATE sample_totals SET note = :note, total = :total WHERE k = ?",
         {QStringLiteral("y"), card, 1},
         "out of range"},
        {"UPDATE sample_totals SET total = $1 WHERE k = $2", {card, 1}, "out of range"},
        // numbered out of order: the server takes "$n" by its number, SQLite by its first place, and the
        // driver layer renames "?n" for SQLite, which then takes them in order
        {"UPDATE sample_totals SET note = $2, total = $1 WHERE k = 1",
         {card, QStringLiteral("y")},
         "out of range",
         PostgresOnly},
        {"UPDATE sample_totals SET note = $2, total = $1 WHERE k = 1",
         {card, QStringLiteral("y")},
         "not a number",
         SqliteOnly},
        {"UPDATE sample_totals SET note = ?2, total = ?1 WHERE k = 1",
         {QStringLiteral("y"), card},
         "out of range",
         SqliteOnly},
        // casts of a placeholder, names quoted as SQLite quotes them, writes after and inside WITH
        {"UPDATE sample_totals SET total = ?::numeric WHERE k = 1", {card}, "out of range"},
        {"UPDATE sample_totals SET total = CAST(? AS NUMERIC), rate = -?::float8 WHERE k = 1",
         {5, QStringLiteral("abc")},
         "not a number"},
        {"INSERT INTO [sample_totals] ([k], `total`) VALUES (2, ?)", {card}, "out of range", SqliteOnly},
        {"WITH s AS (SELECT 1) UPDATE sample_totals SET total = ? WHERE k = 1", {card}, "out of range"},
        {"WITH s AS (SELECT 2 AS k) INSERT INTO sample_totals (k, total) SELECT k, ? FROM s RETURNING k",
         {card},
         "out of range"},
        {"WITH m AS (UPDATE sample_totals SET total = ? WHERE k = 1 RETURNING k) SELECT k FROM m",
         {card},
         "out of range",
         PostgresOnly},
        {"WITH m AS (UPDATE sample_totals SET note = ? WHERE k = 1 RETURNING note) "
         "INSERT INTO sample_totals (k, total) SELECT 2, CAST(note AS NUMERIC) FROM m",
         {QStringLiteral("7")},
         "not read",
         PostgresOnly},
        // the driver counts a placeholder in a comment too, so the values bound are one too many
        {"UPDATE sample_totals SET /* ? */ total = ? WHERE k = 1", {1, card}, "not read", SqliteOnly},
        // a text in dollar quotes (the server's alone) that looks like a comment
        {"UPDATE sample_totals SET note = $$--$$, total = ? WHERE k = 1",
         {card},
         "out of range",
         PostgresOnly},
        // what a text, bytes or a double read as in a number column
        {"INSERT INTO sample_totals (k, total) VALUES (2, ?)", {QStringLiteral("1e400")}, "out of range"},
        {"INSERT INTO sample_totals (k, rate) VALUES (2, ?)", {QStringLiteral(" -Infinity")}, "not a number"},
        {"INSERT INTO sample_totals (k, rate) VALUES (2, ?)", {QStringLiteral("0x1p40 ")}, "not a number"},
        {"INSERT INTO sample_totals (k, total) VALUES (2, ?)", {QStringLiteral("NaN")}, "not a number"},
        {"INSERT INTO sample_totals (k, rate) VALUES (2, ?)", {std::nan("")}, "not a number"},
        {"INSERT INTO sample_totals (k, total) VALUES (2, ?)", {QByteArray("5")}, "not a number"},
        {"UPDATE sample_totals SET note = ?, rate = ? WHERE k = 1",
         {QStringLiteral("1e400"), QStringLiteral(" 2.5e-3 ")},
         "runs"},
        // a shape not read is let through where no amount can be in reach
        {"WITH s AS (SELECT 1) UPDATE sample_keys SET k = k + ? WHERE k = 0", {1}, "runs"},
    };
    const auto outcome = [&](const QString& sql, const QVariantList& values) {
        SqlParams params;
        for (const QVariant& v : values)
            params.push_back(SqlValue(v));
        try {
            db().exec(sql, params);
        } catch (const DbError& e) {
            if (e.userText().startsWith(QStringLiteral("An amount is out of range (")))
                return QStringLiteral("out of range");
            if (e.userText() == QStringLiteral("An amount is not a number; nothing was saved."))
                return QStringLiteral("not a number");
            if (e.driverText().contains(QStringLiteral("cannot read")))
                return QStringLiteral("not read");
            return QStringLiteral("failed: ") + e.driverText();
        }
        return QStringLiteral("runs");
    };
    for (const auto& c : cases) {
        if (c.where == (isPostgres() ? SqliteOnly : PostgresOnly))
            continue;
        const QString sql = QString::fromLatin1(c.sql).replace(QStringLiteral("%1"), schema);
        EXPECT_EQ(outcome(sql, c.values).toStdString(), c.outcome) << c.sql;
    }
    EXPECT_FALSE(db().first(QStringLiteral("SELECT k FROM sample_totals WHERE k <> 1")));

    // Not strict, as the program runs: an addend is still judged; the rest goes through.
    setUnreadWritesRefused(false);
    const auto strictAgain = qScopeGuard([] { setUnreadWritesRefused(true); });
    EXPECT_EQ(outcome(QStringLiteral("UPDATE sample_totals SET total = total + ? WHERE k = 1"), {card}),
              QStringLiteral("out of range"));
    EXPECT_EQ(outcome(QStringLiteral("UPDATE sample_totals SET total = total * ? WHERE k = 1"), {2}),
              QStringLiteral("runs"));
    // A shape the reader now reads is judged whether strict or not.
    EXPECT_EQ(outcome(QStringLiteral("WITH s AS (SELECT 1) UPDATE sample_totals SET total = ?::numeric WHERE "
                                     "k = 1"),
                      {card}),
              QStringLiteral("out of range"));
}

// Only a number is stored in a money or real column: a text that is no plain number (SQLite would keep
// it as text there) is refused on both databases, strict or not, in every shape the layer reads, and
// nothing is stored. A lawful write through a cast is saved.
TEST_P(DatabaseTest, AnAmountThatIsNoNumberIsNeverStored)
{
    db().exec(QStringLiteral("INSERT INTO sample_totals (k, total, rate) VALUES (1, 5, 2)"));
    const QVariant hostile[] = {
        QStringLiteral("abc"),          QStringLiteral(""),
        QStringLiteral("  "),           QStringLiteral("12,50"),
        QStringLiteral("1.5.2"),        QStringLiteral("1e14abc"),
        QStringLiteral("\u22121e14"),   QStringLiteral("\uff11\uff10\uff10"),
        QStringLiteral("\u0661\u0662"), QStringLiteral("0x10"),
        QStringLiteral("Infinity"),     QStringLiteral("1_000"),
        QStringLiteral("\u00a07"),      QStringLiteral("1e"),
        QVariant(QDate(2026, 1, 5)),
    };
    const char* shapes[] = {
        "INSERT INTO sample_totals (k, %1) VALUES (2, ?)",
        "UPDATE sample_totals SET %1 = ? WHERE k = 1",
        "UPDATE sample_totals SET note = 'x', %1 = ?::numeric WHERE k = 1",
        "INSERT INTO sample_totals (k, %1) VALUES (2, CAST(? AS REAL)) ON CONFLICT (k) DO NOTHING",
        "INSERT INTO sample_totals (k) VALUES (1) ON CONFLICT (k) DO UPDATE SET %1 = :v",
    };
    for (const bool strict : {true, false}) {
        setUnreadWritesRefused(strict);
        const auto strictAgain = qScopeGuard([] { setUnreadWritesRefused(true); });
        for (const char* column : {"total", "rate"})
            for (const char* shape : shapes)
                for (const QVariant& value : hostile) {
                    const QString sql = QString::fromLatin1(shape).arg(QLatin1StringView(column));
                    QString said = QStringLiteral("stored");
                    try {
                        db().exec(sql, {SqlValue(value)});
                    } catch (const DbError& e) {
                        said = e.userText();
                    }
                    EXPECT_EQ(said, QStringLiteral("An amount is not a number; nothing was saved."))
                        << sql.toStdString() << " with " << value.toString().toStdString()
                        << (strict ? " strict" : "");
                }
    }
    const auto stored = [&] {
        QStringList rows;
        for (const Row& row : db().select(QStringLiteral("SELECT k, total, rate, note FROM sample_totals")))
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(row.integer(QStringLiteral("k")))
                        .arg(row.money(QStringLiteral("total")).toString00())
                        .arg(row.real(QStringLiteral("rate")))
                        .arg(row.text(QStringLiteral("note")));
        return rows.join(u'|').toStdString();
    };
    EXPECT_EQ(stored(), "1 5.00 2 ");

    // Strict as the tests run: plain numbers through a cast are saved, blanks and signs as both read them.
    db().exec(
        QStringLiteral("UPDATE sample_totals SET total = ?::numeric, rate = CAST(? AS NUMERIC) WHERE k = 1"),
        {QStringLiteral(" 12.5 "), QStringLiteral("+.5e1")});
    db().exec(QStringLiteral("INSERT INTO sample_totals (k, total, rate) VALUES (?, ?::numeric, ?::numeric)"),
              {2, Money::fromString(QStringLiteral("-99999999999.99")), true});
    EXPECT_EQ(stored(), "1 12.50 5 |2 -99999999999.99 1 ");
}

// A row that was not found, or a statement that stands on no row, is read as the misuse it is: the data
// layer's error, never memory that holds no row.
TEST_P(DatabaseTest, ARowNotFoundIsTheDataLayersErrorWhenRead)
{
    db().exec(QStringLiteral("INSERT INTO sample_codes (code, amount) VALUES ('a', 1)"));
    const QString sql = QStringLiteral("SELECT code, amount FROM sample_codes WHERE code = ?");
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(db().first(sql, {QStringLiteral("a")})->text(QStringLiteral("code")), QStringLiteral("a"));
        EXPECT_THROW(db().first(sql, {QStringLiteral("b")})->text(QStringLiteral("code")), DbError);
        const auto none = db().first(sql, {QStringLiteral("b")});
        EXPECT_FALSE(none.has_value());
        EXPECT_THROW((*none).money(QStringLiteral("amount")), DbError);
        EXPECT_THROW(none.value().isNull(QStringLiteral("code")), DbError);
    }
    EXPECT_THROW(db().first(sql, {QStringLiteral("a")})->text(QStringLiteral("nosuch")), DbError);
    EXPECT_THROW(Row().integer(QStringLiteral("code")), DbError);
    EXPECT_THROW(Row(QSqlRecord()).text(QStringLiteral("code")), DbError);

    // Off a row, a statement still names its columns, but none can be read.
    Statement statement(db(), sql);
    statement.run({QStringLiteral("b")});
    EXPECT_FALSE(statement.next());
    EXPECT_EQ(statement.row().count(), 2);
    EXPECT_EQ(statement.row().columnName(1), QStringLiteral("amount"));
    EXPECT_THROW(statement.row().text(QStringLiteral("code")), DbError);
    statement.run({QStringLiteral("a")});
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(statement.row().money(QStringLiteral("amount")).toString00(), QStringLiteral("1.00"));
    EXPECT_FALSE(statement.next());
    EXPECT_THROW(statement.row().text(QStringLiteral("code")), DbError);
}

TEST_P(DatabaseTest, ASaveIntoADeletedOrReplacedFileIsRefused)
{
    if (isPostgres())
        return; // a server keeps its own files
    const QString path = settings().file;
    // Replaced: another file now stands at the path.
    ASSERT_NO_FATAL_FAILURE(replaceTheFile());
    try {
        Transaction tx(db());
        ADD_FAILURE() << "the save began";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.driverText().contains(QStringLiteral("deleted or replaced"))) << e.what();
    }
    EXPECT_FALSE(db().inTransaction());
    // A write outside a transaction is refused too; a read is not.
    EXPECT_THROW(db().exec(QStringLiteral("UPDATE sample_keys SET k = 2")), DbError);
    EXPECT_NO_THROW(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_keys")));
    // Deleted.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_THROW(Transaction{db()}, DbError);
    EXPECT_THROW(db().exec(QStringLiteral("DELETE FROM sample_keys")), DbError);
}

// Once the file is replaced, a statement beginning with WITH is let through only as a query: its
// named tables and its statement all SELECTs.
TEST_P(DatabaseTest, AWithStatementIsReadOnlyWhenItEndsInASelect)
{
    if (isPostgres())
        return; // a server keeps its own files
    ASSERT_NO_FATAL_FAILURE(replaceTheFile());
    const struct
    {
        const char* sql;
        bool read;
    } cases[] = {
        {"WITH s AS (SELECT k FROM sample_keys) SELECT COUNT(*) FROM s", true},
        {"with recursive n(i) as (select 1 union all select i + 1 from n where i < 3) select max(i) from n",
         true},
        {"WITH a(v) AS (VALUES (')')), b AS (SELECT '(' AS w /* ) */) SELECT v, w FROM a, b", true},
        {"WITH s AS (SELECT 1) UPDATE sample_keys SET k = 3", false},
        {"WITH s AS (SELECT 1), t AS (SELECT 2) DELETE FROM sample_keys", false},
        {"WITH s(v) AS (VALUES (7)) INSERT INTO sample_keys (k) SELECT v FROM s", false},
        {"WITH s AS (SELECT ')' AS p) -- SELECT\n REPLACE INTO sample_keys (k) VALUES (4)", false},
        {"WITH s AS NOT MATERIALIZED (SELECT 1) UPDATE sample_keys SET k = 5", false},
        {"WITH s AS (SELECT 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        if (c.read) {
            EXPECT_NO_THROW(db().select(QString::fromLatin1(c.sql)));
            continue;
        }
        try {
            db().select(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "let through";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.driverText().contains(QStringLiteral("deleted or replaced"))) << e.what();
        }
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MIN(k) FROM sample_keys")).toInt(), 1);
}

TEST_P(DatabaseTest, AFailedStatementIsReleasedOnTheServer)
{
    if (!isPostgres())
        return; // nothing is kept on a server
    const QString count = QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements");
    const qint64 before = db().scalar(count).toLongLong();
    {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO sample_keys (k, note) VALUES (?, ?)"),
                  {1, QStringLiteral("a")});
        EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO sample_keys (k, note) VALUES (?, ?)"),
                               {1, QStringLiteral("secret")}),
                     DbError);
    }
    EXPECT_EQ(db().scalar(count).toLongLong(), before);
}

TEST_P(DatabaseTest, KeptStatementsRunAgainWithNewValuesAndSurviveAFailure)
{
    const QString insert = QStringLiteral("INSERT INTO sample_keys (k, note) VALUES (?, ?)");
    const QString note = QStringLiteral("SELECT note FROM sample_keys WHERE k = ?");
    {
        const KeepPrepared kept(db());
        Transaction tx(db());
        for (int k = 1; k <= 3; ++k)
            db().exec(insert, {k, QStringLiteral("n%1").arg(k)});
        try {
            Transaction one(db());
            db().exec(insert, {2, QStringLiteral("again")}); // duplicate key
            one.commit();
            ADD_FAILURE() << "a duplicate key was accepted";
        } catch (const DbError&) {
        }
        db().exec(insert, {4, QStringLiteral("n4")}); // the failed statement prepares afresh
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(db().scalar(note, {k}).toString(), QStringLiteral("n%1").arg(k));
        EXPECT_FALSE(db().first(note, {9}).has_value());
        tx.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(k) FROM sample_keys")).toInt(), 10);
    // Kept for the connection's life, released on the server once the connection stops keeping.
    EXPECT_TRUE(keepsPrepared(db()));
    keepPrepared(db(), false);
    if (isPostgres()) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")).toLongLong(), 0);
    }
}

// A connection that keeps a few statements runs many more: every read returns all its rows, whether its
// statement is new, kept, or pushes a kept one out, and whatever runs on the connection between the rows
// of a statement read row by row (new and kept reads, a statement made and let go half-read, a save).
TEST_P(DatabaseTest, EveryReadReturnsAllItsRowsWhateverTheConnectionKeeps)
{
    constexpr int kRows = 60;
    std::vector<SqlParams> rows;
    for (int k = 1; k <= kRows; ++k)
        rows.push_back({k, QStringLiteral("n%1").arg(k)});
    db().insertRows(QStringLiteral("INSERT INTO sample_keys (k, note)"), rows);
    keepAtMost(db(), 4);
    const auto read = [&](int i) {
        return QStringLiteral("SELECT k, note FROM sample_keys WHERE k > ? AND k < %1 ORDER BY k")
            .arg(1000 + i);
    };
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(db().select(read(i), {0}).size(), std::size_t(kRows))
                << "round " << round << ", read " << i;

    Statement all(db(), QStringLiteral("SELECT k FROM sample_keys WHERE k > ? ORDER BY k"));
    all.run({0});
    int k = 0;
    while (all.next()) {
        EXPECT_EQ(all.row().integer(QStringLiteral("k")), ++k);
        EXPECT_EQ(db().select(read(k % 9), {k}).size(), std::size_t(kRows - k));
        Statement half(db(), read(100 + k));
        half.run({0});
        EXPECT_TRUE(half.next());
        if (k % 10 == 0) {
            Transaction tx(db());
            db().exec(QStringLiteral("UPDATE sample_keys SET note = ? WHERE k = ?"),
                      {QStringLiteral("m"), k});
            tx.commit();
        }
        EXPECT_EQ(all.row().integer(QStringLiteral("k")), k);
    }
    EXPECT_EQ(k, kRows);
    EXPECT_EQ(all.row().count(), 1); // past the last row, the columns are still named
}

// Sets of rows and lists of keys of any size go in statements of a few texts, which the connection keeps,
// and every row arrives once; a set of fewer than 256 rows takes at most two statements beyond the full
// ones, as many as the most a statement takes.
TEST_P(DatabaseTest, SetsOfAnySizeGoInAFewStatementTexts)
{
    for (const auto& [rows, most, counts] :
         std::vector<std::tuple<std::size_t, std::size_t, std::vector<std::size_t>>>{
             {0, 195, {}},
             {1, 195, {1}},
             {15, 195, {15}},
             {16, 195, {16}},
             {171, 195, {160, 11}},
             {366, 195, {195, 160, 11}},
             {4096, 4096, {4096}},
             {5000, 4096, {4096, 768, 128, 8}},
         })
        EXPECT_EQ(Database::rowsPerStatement(rows, most), counts)
            << rows << " rows, " << most << " a statement";

    QSet<QString> texts;
    qint64 statements = 0;
    db().watchStatements([&](const QString& sql, const SqlParams&) {
        texts.insert(sql);
        ++statements;
    });
    qint64 k = 0;
    qint64 sets = 0;
    Transaction tx(db());
    for (std::size_t size = 1; size <= 300; size += 7, ++sets) {
        std::vector<SqlParams> rows;
        for (std::size_t i = 0; i < size; ++i)
            rows.push_back({++k, QStringLiteral("n%1").arg(k)});
        db().insertRows(QStringLiteral("INSERT INTO sample_keys (k, note)"), rows);
    }
    tx.commit();
    EXPECT_LE(statements, 2 * sets);
    EXPECT_LE(texts.size(), 31); // 1 to 15 rows, 16 to 240 by 16, 256
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_keys")).toLongLong(), k);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT note) FROM sample_keys")).toLongLong(), k);

    // Lists of keys, each key once, filled up with the last; an empty list matches no row.
    texts.clear();
    for (qint64 n = 0; n <= 300; n += 3) {
        QList<qint64> keys;
        for (qint64 i = 1; i <= n; ++i)
            keys << i << i; // each twice
        SqlParams params;
        const QString marks = keyMarks(keys, params);
        EXPECT_EQ(qsizetype(params.size()), marks.count(u'?'));
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT COUNT(*) FROM sample_keys WHERE k IN (%1)").arg(marks), params)
                .toLongLong(),
            n);
    }
    db().watchStatements({});
    EXPECT_LE(texts.size(), 11);
}

// A read the driver cuts short fails as a statement does, never as a short list: on the server, rows
// dropped by a statement sent on the connection past the program; on SQLite, an interrupted read.
// A set of rows of thousands of values goes to the database as the program wrote it, "?" by "?" (on SQLite
// the driver's own naming of every placeholder took a second to prepare such a statement), and stores each
// value as a statement of a few values does: Null and empty texts, letters beyond ASCII, amounts, moments,
// flags. A refusal among them is told as any other statement's, and the set is not stored.
TEST_P(DatabaseTest, ASetOfThousandsOfValuesGoesAsWrittenAndStoresEachValueAsAShortStatementDoes)
{
    const auto values = [](int i, const QString& code) {
        const SqlValue texts[] = {SqlNull, QString(""), QStringLiteral("José %1").arg(i)};
        return SqlParams{code, texts[i % 3], Money::fromUnits(i % 2 ? -12345678 : 10001 * i),
                         QDateTime(QDate(2025, 3, 1).addDays(i), QTime(i % 24, 30)), i % 2 == 0};
    };
    const QString head = QStringLiteral("INSERT INTO sample_codes (code, descr, amount, stamp, active)");
    constexpr int kRows = 400;
    QStringList prepared; // as SQLite was given them
    sqlite3* handle = sqliteHandleOf(db().handle());
    const auto traced = [](unsigned, void* into, void* statement, void*) {
        static_cast<QStringList*>(into)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    };
    if (handle)
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traced, &prepared);
    QStringList sent;
    db().watchStatements([&](const QString& sql, const SqlParams& params) {
        if (params.size() > 1000)
            sent << sql;
    });
    {
        Transaction tx(db());
        std::vector<SqlParams> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back(values(i, QStringLiteral("S%1").arg(i)));
        db().insertRows(head, rows);
        for (int i = 0; i < kRows; ++i)
            db().insertRows(head, {values(i, QStringLiteral("T%1").arg(i))});
        tx.commit();
    }
    db().watchStatements({});
    if (handle)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    ASSERT_EQ(sent.size(), 1);
    if (handle)
        EXPECT_TRUE(prepared.contains(sent.front())) << "SQLite was given another text";

    const TableDef& table = *SchemaCatalogue::global().find(QStringLiteral("sample_codes"));
    const auto stored = [&](const char* prefix) {
        QStringList out;
        for (const Row& row : db().select(
                 QStringLiteral("SELECT * FROM sample_codes WHERE code LIKE ? ORDER BY code_id"), {prefix}))
            out << rowText(row, table).section(u'|', 2); // past the key and the code
        return out;
    };
    const QStringList set = stored("S%");
    ASSERT_EQ(set.size(), kRows);
    EXPECT_EQ(set, stored("T%"));

    // A code stored twice: refused as a short statement is, and nothing of the set is kept.
    std::vector<SqlParams> again;
    for (int i = 0; i < kRows; ++i)
        again.push_back(values(i, QStringLiteral("U%1").arg(i == kRows - 1 ? 0 : i)));
    again.push_back(values(0, QStringLiteral("S0")));
    try {
        Transaction tx(db());
        db().insertRows(head, again);
        tx.commit();
        ADD_FAILURE() << "a code stored twice";
    } catch (const DbError& e) {
        EXPECT_EQ(e.userText(), QStringLiteral("A record with the same code or key is already stored."));
    }
    EXPECT_EQ(stored("U%").size(), 0);
}

TEST_P(DatabaseTest, AReadTheDriverCutsShortFails)
{
    std::vector<SqlParams> rows;
    for (int k = 1; k <= 60; ++k)
        rows.push_back({k});
    db().insertRows(QStringLiteral("INSERT INTO sample_keys (k)"), rows);
    const auto cut = [&] {
        if (sqlite3* handle = sqliteHandleOf(db().handle()))
            sqlite3_interrupt(handle);
        else
            QSqlQuery(db().handle()).exec(QStringLiteral("SELECT 1"));
    };
    const auto cutShort = [](const std::function<void()>& read) {
        try {
            read();
            ADD_FAILURE() << "read to its end";
        } catch (const DbError& e) {
            EXPECT_EQ(e.cause(), DbError::Cause::ReadCut) << e.what();
            EXPECT_FALSE(e.userText().isEmpty());
        }
    };
    const QString all = QStringLiteral("SELECT k FROM sample_keys WHERE k > ? ORDER BY k");
    // Cut as the statement has run, before the rows are read; inside a save, which rolls back.
    db().timeStatements([&](const QString& sql, qint64) {
        if (sql == all)
            cut();
    });
    cutShort([&] {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (?)"), {61});
        db().select(all, {0});
        tx.commit();
    });
    db().timeStatements({});
    EXPECT_EQ(db().select(all, {0}).size(), 60u);

    Statement statement(db(), all);
    statement.run({0});
    ASSERT_TRUE(statement.next());
    cut();
    cutShort([&] {
        while (statement.next()) {
        }
    });
    statement.run({0});
    int read = 0;
    while (statement.next())
        ++read;
    EXPECT_EQ(read, 60);
}

TEST_P(DatabaseTest, AKeptStatementReadsTheTableAsASchemaChangeLeftIt)
{
    const QString all = QStringLiteral("SELECT * FROM sample_keys WHERE k = ?");
    db().exec(QStringLiteral("INSERT INTO sample_keys (k, note) VALUES (?, ?)"), {1, QStringLiteral("a")});
    ASSERT_EQ(db().first(all, {1})->count(), 2);
    db().exec(QStringLiteral("ALTER TABLE sample_keys ADD COLUMN extra BIGINT"));
    const auto row = db().first(all, {1});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->count(), 3);
    EXPECT_EQ(row->text(QStringLiteral("note")), QStringLiteral("a"));
}

TEST_P(DatabaseTest, ASchemaNameThatDoesNotExistIsRefused)
{
    if (!isPostgres())
        return; // SQLite has no schemas
    for (const QString& name : {settings().schema + QStringLiteral("_none"), settings().schema.toUpper()}) {
        ConnectionSettings wrong = settings();
        wrong.schema = name;
        Database other(wrong);
        QString error;
        EXPECT_FALSE(other.open(&error)) << name.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
    }
}

TEST_P(DatabaseTest, StartingBesideAnOpenSaveNeitherWaitsNorDeadlocks)
{
    Transaction save(db());
    db().lockTable(QStringLiteral("sample_codes"));
    db().exec(QStringLiteral("INSERT INTO sample_codes (code) VALUES (?)"), {QStringLiteral("HELD")});
    auto starting = std::async(std::launch::async, [this] {
        auto workstation = openSecondConnection();
        SchemaInstaller::install(*workstation); // up to date: only reads
        return SchemaInstaller::isCurrent(*workstation);
    });
    ASSERT_EQ(starting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(starting.get());
    save.commit();
}

// SQLite's statistics are kept as SQLite advises: its upkeep counts the tables the connection read, never
// inside a transaction nor waiting for another desk's write lock, and so does a connection as it closes; an
// upgrade counts every table, a new database none. The server keeps its own: nothing is sent there.
TEST_P(DatabaseTest, TheStatisticsAreKeptAsTheDatabaseAdvisesWithoutHoldingADesk)
{
    if (isPostgres()) {
        const qint64 sent = db().controlStatementCount() + db().statementCount();
        db().keepStatistics();
        db().renewStatistics();
        EXPECT_EQ(db().controlStatementCount() + db().statementCount(), sent);
        return;
    }
    const auto counted = [this] {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'"))
                       .toInt() > 0 &&
               db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'sample_codes'"))
                       .toInt() > 0;
    };
    const auto forget = [this] { db().exec(QStringLiteral("DELETE FROM sqlite_stat1")); };
    // A read whose plan weighs what an index holds: a unique key's is known without counting.
    const auto readByIndex = [](Database& on) {
        EXPECT_TRUE(on.first(QStringLiteral("SELECT code_id FROM sample_codes WHERE descr = ?"), {"D3"}));
    };
    db().exec(QStringLiteral("CREATE INDEX ix_sample_codes_descr ON sample_codes (descr)"));
    EXPECT_FALSE(counted()) << "a new database";
    {
        Transaction tx(db());
        for (int i = 0; i < 50; ++i)
            db().exec(QStringLiteral("INSERT INTO sample_codes (code, descr) VALUES (?, ?)"),
                      {QStringLiteral("C%1").arg(i), QStringLiteral("D%1").arg(i % 5)});
        tx.commit();
    }
    readByIndex(db());
    {
        Transaction tx(db());
        db().keepStatistics();
        tx.commit();
    }
    EXPECT_FALSE(counted()) << "inside a transaction";
    {
        const auto other = openSecondConnection();
        Transaction saving(*other);
        other->exec(QStringLiteral("INSERT INTO sample_keys (k) VALUES (1)"));
        QElapsedTimer waited;
        waited.start();
        db().keepStatistics();
        EXPECT_LT(waited.elapsed(), 2000) << "waited for the other desk's lock";
        saving.commit();
    }
    EXPECT_FALSE(counted()) << "while another desk held the write lock";
    db().keepStatistics();
    EXPECT_TRUE(counted()) << "the upkeep";

    forget();
    readByIndex(*openSecondConnection()); // closed at once
    EXPECT_TRUE(counted()) << "a connection's close";

    // An upgrade, on a connection that read nothing.
    SchemaCatalogue older;
    older.step(1, QStringLiteral("first"), [](Database&) {});
    SchemaInstaller::install(db(), older);
    forget();
    SchemaCatalogue newer;
    newer.step(1, QStringLiteral("first"), [](Database&) {});
    newer.step(2, QStringLiteral("second"), [](Database&) {});
    SchemaInstaller::install(*openSecondConnection(), newer);
    EXPECT_TRUE(counted()) << "an upgrade";
}

TEST_P(DatabaseTest, TwoFirstStartsAtOnceInstallOnce)
{
    if (!isPostgres())
        return; // a new SQLite file has one writer by nature
    const QString fresh = settings().schema + QStringLiteral("_fresh");
    db().exec(QStringLiteral("CREATE SCHEMA %1").arg(fresh));
    ConnectionSettings s = settings();
    s.schema = fresh;
    std::atomic<int> failures{0};
    auto start = [&] {
        try {
            Database workstation(s);
            if (!workstation.open())
                throw std::runtime_error("not opened");
            SchemaInstaller::install(workstation);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++failures;
        }
    };
    std::thread first(start), second(start);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    Database check(s);
    ASSERT_TRUE(check.open());
    EXPECT_TRUE(SchemaInstaller::isCurrent(check));
    EXPECT_EQ(check.scalar(QStringLiteral("SELECT COUNT(*) FROM schema_version")).toLongLong(), 1);
    check.close();
    db().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(fresh));
}

TEST_P(DatabaseTest, AStartDuringAnotherUpgradeSaysItWaitsAndThenOpens)
{
    if (!isPostgres())
        return; // SQLite's begin waits out its busy timeout before it can say so
    const QString fresh = settings().schema + QStringLiteral("_waits");
    db().exec(QStringLiteral("CREATE SCHEMA %1").arg(fresh));
    ConnectionSettings s = settings();
    s.schema = fresh;
    // Another workstation is upgrading: it holds the upgrade lock.
    Database upgrading(s);
    ASSERT_TRUE(upgrading.open());
    auto held = std::make_unique<Transaction>(upgrading);
    upgrading.scalar(upgrading.dialect().schemaLockStatement());

    std::atomic<int> told{0};
    auto starting = std::async(std::launch::async, [&] {
        Database workstation(s);
        if (!workstation.open())
            return false;
        SchemaInstaller::install(workstation, SchemaCatalogue::global(), [&] { ++told; });
        return SchemaInstaller::isCurrent(workstation);
    });
    for (int i = 0; i < 200 && told == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(starting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    held->commit();
    held.reset();
    ASSERT_EQ(starting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(starting.get());
    upgrading.close();
    db().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(fresh));
}

// Each right that making or placing the case-blind text type needs, missing from the program's user:
// the start-up names the right and how it is given, and leaves no table behind.
TEST_P(DatabaseTest, AStartWithoutARightTheTextTypeNeedsNamesTheRight)
{
    if (!isPostgres())
        return; // SQLite's text needs no extension
    const QString role = QStringLiteral("fo_hotel_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch() % 1000000);
    db().exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
    const auto dropRole = qScopeGuard([&] { db().exec(QStringLiteral("DROP ROLE %1").arg(role)); });
    // Another hotel of the database, whose schema an earlier version put the extension in.
    const QStringList inAnotherHotel{QStringLiteral("CREATE SCHEMA hotel_a"),
                                     QStringLiteral("CREATE TABLE hotel_a.schema_version (version BIGINT)"),
                                     QStringLiteral("CREATE EXTENSION citext SCHEMA hotel_a")};
    const struct
    {
        const char* way;
        QStringList setUp;
        const char* named; // {role}, {database}
    } cases[] = {
        {"moved out of another hotel's schema, without the right to create in public", inAnotherHotel,
         "\"{role}\" has no right to create in the schema public, which the move needs: give it that right "
         "(GRANT CREATE ON SCHEMA public TO {role})"},
        {"moved out of another hotel's schema, as another role's",
         inAnotherHotel + QStringList{QStringLiteral("GRANT CREATE ON SCHEMA public TO {role}")},
         "\"{role}\" is not the extension's owner, which the move needs"},
        {"made, without the right to create extensions",
         {QStringLiteral("GRANT CREATE ON SCHEMA public TO {role}")},
         "has no right to create extensions, which is the right to create in the database: give it "
         "that right (GRANT CREATE ON DATABASE {database} TO {role})"},
        {"used from a schema of its own, without the right to use it",
         {QStringLiteral("CREATE SCHEMA extensions"),
          QStringLiteral("CREATE EXTENSION citext SCHEMA extensions")},
         "has no right to use the schema extensions, where the citext extension lies: give it that right "
         "(GRANT USAGE ON SCHEMA extensions TO {role})"},
    };
    for (const auto& c : cases) {
        QString message;
        QStringList tables;
        OwnDatabase server(db(), settings(), "fo_rights");
        server.exec(QStringLiteral("CREATE SCHEMA hotel_b"));
        server.exec(QStringLiteral("GRANT USAGE, CREATE ON SCHEMA hotel_b TO %1").arg(role));
        for (const QString& sql : c.setUp)
            server.exec(QString(sql).replace(QStringLiteral("{role}"), role));
        ConnectionSettings plain = server.settings(QStringLiteral("hotel_b"));
        plain.user = role;
        {
            Database workstation(plain);
            QString error;
            ASSERT_TRUE(workstation.open(&error)) << c.way << ": " << error.toStdString();
            try {
                SchemaInstaller::install(workstation);
            } catch (const DbError& e) {
                message = schemaFailureMessage(e, plain);
            }
            tables = workstation.tableNames();
        }
        const QString named = QString::fromUtf8(c.named)
                                  .replace(QStringLiteral("{role}"), role)
                                  .replace(QStringLiteral("{database}"), plain.database);
        EXPECT_TRUE(message.contains(named)) << c.way << ": " << message.toStdString();
        EXPECT_TRUE(tables.isEmpty()) << c.way << ": " << tables.join(u',').toStdString();
    }
}

// Hotels in schemas of one database find citext outside every hotel's schema, so that a hotel made or
// dropped never takes it along. Here an earlier version left it inside the first hotel's schema: the
// next hotel's first start moves it out, under the first hotel's open desk.
TEST_P(DatabaseTest, HotelsInSchemasOfOneDatabaseNeverNeedEachOther)
{
    if (!isPostgres())
        return; // SQLite has no schemas
    OwnDatabase server(db(), settings(), "fo_hotels");
    server.exec(QStringLiteral("CREATE SCHEMA hotel_a"));
    server.exec(QStringLiteral("CREATE SCHEMA hotel_b"));
    auto first = startDesk(server.settings(QStringLiteral("hotel_a")));
    EXPECT_EQ(server.citextSchema(), QStringLiteral("public"));
    EXPECT_TRUE(savesAndFinds(*first, QStringLiteral("HOTEL A")));
    server.exec(QStringLiteral("ALTER EXTENSION citext SET SCHEMA hotel_a"));

    auto second = startDesk(server.settings(QStringLiteral("hotel_b")));
    EXPECT_EQ(server.citextSchema(), QStringLiteral("public"));
    EXPECT_TRUE(savesAndFinds(*first, QStringLiteral("HOTEL A2")));
    EXPECT_TRUE(savesAndFinds(*second, QStringLiteral("HOTEL B")));
    first.reset();
    second.reset();

    server.exec(QStringLiteral("DROP SCHEMA hotel_a CASCADE"));
    auto again = startDesk(server.settings(QStringLiteral("hotel_b")));
    EXPECT_TRUE(SchemaInstaller::isCurrent(*again));
    EXPECT_TRUE(savesAndFinds(*again, QStringLiteral("HOTEL B2")));
}

// The first starts of new hotels in one database at the same moment, each on its own connection: every
// one starts (none meets another's half-made extension or catalogue).
TEST_P(DatabaseTest, NewHotelsStartingAtOnceAllStart)
{
    if (!isPostgres())
        return;
    OwnDatabase server(db(), settings(), "fo_starts");
    const QStringList hotels{QStringLiteral("hotel_a"), QStringLiteral("hotel_b"), QStringLiteral("hotel_c")};
    for (const QString& hotel : hotels)
        server.exec(QStringLiteral("CREATE SCHEMA %1").arg(hotel));
    std::vector<std::future<std::string>> starts;
    for (const QString& hotel : hotels)
        starts.push_back(std::async(std::launch::async, [&server, hotel]() -> std::string {
            try {
                auto desk = startDesk(server.settings(hotel));
                return savesAndFinds(*desk, hotel.toUpper()) ? "started" : "text compares by letter case";
            } catch (const std::exception& e) {
                return e.what();
            }
        }));
    for (auto& start : starts)
        EXPECT_EQ(start.get(), "started");
    EXPECT_EQ(server.citextSchema(), QStringLiteral("public"));
}

// An extension installed in a schema of its own is used there, at the first start and every later one.
TEST_P(DatabaseTest, CitextIsUsedWhereverItIsInstalled)
{
    if (!isPostgres())
        return;
    OwnDatabase server(db(), settings(), "fo_ext");
    server.exec(QStringLiteral("CREATE SCHEMA extensions"));
    server.exec(QStringLiteral("CREATE EXTENSION citext SCHEMA extensions"));
    server.exec(QStringLiteral("CREATE SCHEMA hotel"));
    for (const char* code : {"JOSÉ", "ÅSA"}) {
        auto desk = startDesk(server.settings(QStringLiteral("hotel")));
        EXPECT_TRUE(savesAndFinds(*desk, QString::fromUtf8(code))) << code;
    }
    EXPECT_EQ(server.citextSchema(), QStringLiteral("extensions"));
}

TEST(SchemaFailure, SaysWhatFailedAndWhatToDo)
{
    const struct
    {
        const char* driverText;
        const char* advice;
    } cases[] = {
        {"ERROR:  type \"citext\" does not exist", "run CREATE EXTENSION citext as a superuser"},
        {"ERROR:  must be owner of extension citext", "run ALTER EXTENSION citext SET SCHEMA public"},
        {"ERROR:  permission denied to create extension \"citext\"\nHINT:  Must be superuser to create this "
         "extension.",
         "on this server only a superuser may create it, not the program's user \"sa\""},
        {"ERROR:  could not create unique index \"login_u1\"", "differ only in letter case"},
        {"attempt to write a readonly database", "give the program's user the right to write"},
        {"database is locked", "start the program again"},
        {"something else", "ask the administrator"},
    };
    for (const auto& c : cases) {
        const QString text = schemaFailureMessage(
            DbError(QStringLiteral("x"), QStringLiteral("CREATE ..."), QString::fromUtf8(c.driverText)),
            ConnectionSettings());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.advice))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.driverText)));
    }
}

FO_DB_TEST_SUITE(DatabaseTest);

TEST(ConnectionDeathTest, UnreachableDatabaseEndsTheProgramAfterTheMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ConnectionSettings settings;
    settings.driver = ConnectionSettings::Driver::Sqlite;
    settings.file = QStringLiteral("/proc/no-such-place/frontoffice.sqlite");
    EXPECT_EXIT(
        {
            ScriptedUi ui;
            setConnection(std::make_unique<Database>(settings));
            OpenDatabaseConnection(ConnectionSourceName());
        },
        ::testing::ExitedWithCode(1), "DATABASE NOT FOUND. VERIFY NETWORK CONNECTION");
}
