/*
 * Gives each database test a store of its own: a temporary SQLite file, or a fresh schema on the
 * PostgreSQL server that environment variables name. SetUp fills m_settings, opens a connection
 * from it, makes that the program's global one and installs the registered tables; db() and the
 * helpers built on it work through that global connection. TearDown resets the shared state and
 * drops the schema before it lets the connection go.
 */
#include "dbtest.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/schema.h"
#include "common/session.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {
// A variable set to nothing counts as unset: both give the fallback.
QString env(const char* name, const QString& fallback = QString())
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}
} // namespace

std::string dialectName(const ::testing::TestParamInfo<Dialect::Kind>& info)
{
    return info.param == Dialect::Kind::Sqlite ? "Sqlite" : "Postgres";
}

void DbTest::registerTables()
{
    registerCommonSchema();
}

void DbTest::SetUp()
{
    static std::atomic<int> counter{0};
    // The desk works as the administrator, whom no rights row limits; a test of rights says otherwise.
    gUserLevel = QStringLiteral("admin");
    m_settings = ConnectionSettings();
    m_settings.driver = GetParam();
    if (GetParam() == Dialect::Kind::Sqlite) {
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        m_settings.file = m_dir->filePath(QStringLiteral("test.sqlite"));
    } else {
        if (env("FO_TEST_PG_HOST").isEmpty()) {
            if (env("FO_TEST_SQLITE_ONLY") == u"1")
                GTEST_SKIP() << "PostgreSQL left out on request (FO_TEST_SQLITE_ONLY=1)";
            FAIL() << "No PostgreSQL server for the tests: set FO_TEST_PG_HOST (the test script does).";
        }
        m_settings.host = env("FO_TEST_PG_HOST");
        m_settings.port = env("FO_TEST_PG_PORT", QStringLiteral("5432")).toInt();
        m_settings.database = env("FO_TEST_PG_DB", QStringLiteral("postgres"));
        m_settings.user = env("FO_TEST_PG_USER", QStringLiteral("postgres"));
        m_settings.password = env("FO_TEST_PG_PASSWORD");
        // The process id keeps test programs running side by side apart, the counter the tests
        // within one: process 4711 makes t_4711_1, then t_4711_2.
        m_schema = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        m_settings.schema = m_schema;
    }
    QString error;
    if (!m_schema.isEmpty()) {
        ConnectionSettings server = m_settings;
        // The schema does not exist yet, so the connection that creates it names none.
        server.schema.clear();
        Database setup(server);
        ASSERT_TRUE(setup.open(&error)) << error.toStdString();
        // A schema of this name can only be left by an earlier run whose process had our id and died
        // before dropping it.
        setup.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema));
        setup.exec(QStringLiteral("CREATE SCHEMA %1").arg(m_schema));
    }
    auto db = std::make_unique<Database>(m_settings);
    ASSERT_TRUE(db->open(&error)) << error.toStdString();
    setConnection(std::move(db));
    // A suite's override runs here; it must come before the install, which is handed only the
    // connection.
    registerTables();
    SchemaInstaller::install(gConnection());
}

void DbTest::TearDown()
{
    Clock::unfreeze();
    Clock::setDatabase(nullptr);
    clearLoginValues();
    gServerName.clear();
    // GoogleTest calls TearDown even after SetUp skipped or failed, so there may be no schema, or
    // no open connection to drop it through.
    if (!m_schema.isEmpty() && connectionIfOpen()) {
        try {
            Database& d = gConnection();
            d.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
        } catch (const DbError&) {
        }
    }
    // The connection goes before the directory, so that it no longer holds the SQLite file when
    // the folder is removed.
    setConnection(nullptr);
    m_dir.reset();
}

Database& DbTest::db()
{
    return gConnection();
}

std::unique_ptr<Database> DbTest::openSecondConnection() const
{
    auto second = std::make_unique<Database>(m_settings);
    QString error;
    // A failed open marks the test as failed but does not stop it; the caller still gets an
    // object, not null.
    if (!second->open(&error))
        ADD_FAILURE() << "second connection: " << error.toStdString();
    return second;
}

void DbTest::writeAsAnotherProgram(const QString& sql, const QVariantList& values)
{
    // Qt's own query on the raw handle binds the values in list order. A failed ASSERT leaves only
    // this method; the calling test goes on.
    QSqlQuery query(db().handle());
    ASSERT_TRUE(query.prepare(sql)) << sql.toStdString();
    for (const QVariant& value : values)
        query.addBindValue(value);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

QStringList DbTest::indexNames()
{
    QStringList names;
    for (const Row& row : db().select(db().dialect().indexListQuery()))
        names << row.value(0).toString().toLower();
    return names;
}

QString rowText(const Row& row, const TableDef& table)
{
    QStringList values;
    for (const ColumnDef& c : table.columns()) {
        // Nulls are caught before the typed reads, so a null amount does not look like zero: text
        // A, a null and the integer 3 give A|null|3.
        if (row.isNull(c.name)) {
            values << QStringLiteral("null");
            continue;
        }
        switch (c.type) {
        case ColumnType::Text:
            values << row.text(c.name);
            break;
        case ColumnType::Money:
            values << row.money(c.name).toDecimalString();
            break;
        case ColumnType::Real:
            // Fifteen significant digits drop a double's rounding noise: 0.1 + 0.2 reads 0.3.
            values << QString::number(row.real(c.name), 'g', 15);
            break;
        case ColumnType::DateTime:
            values << row.dateTime(c.name).toString(Qt::ISODate);
            break;
        default:
            values << QString::number(row.integer(c.name));
        }
    }
    return values.join(u'|');
}
