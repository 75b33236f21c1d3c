/*
 * Turns the differences between SQLite and PostgreSQL into statements, type names and converted
 * values, chosen by the kind set at construction; any kind but Sqlite gets the server's form. An
 * empty string or list means there is nothing to run, so a caller must test for it. The lock
 * methods rest on beginStatement: SQLite's transaction takes the write lock at once, and they
 * answer empty there. Values go out through toBindValue and come back through readWallClock and
 * readDateTime, which share a wall-clock form without a time zone.
 */
#include "dialect.h"

#include "lockorder.h"
#include "money.h"
#include "sqlitecasefold.h"
#include "sqlitecheckpoints.h"
#include "sqlitehandle.h"
#include "values.h"
#include "writtencolumns.h"

#include <QSet>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <optional>

namespace {
// Zero-padded with the largest unit first, so that dates kept as text in SQLite sort in time
// order. Parts below a second are dropped on writing.
const char* const kStampFormat = "yyyy-MM-dd HH:mm:ss";
// How long an SQLite connection waits for another desk's lock before it gives up.
constexpr int kSqliteBusyMs = 15000;
// The index entries an analysis reads of each index, as SQLite advises for its upkeep.
constexpr int kSqliteAnalysisRows = 1000;
// A log that grew long while a reader held it gives the disk back once it starts over; the limit
// stays above the log's usual length (at 4 KB pages), which would only be written again.
constexpr qint64 kSqliteLogLimitBytes = qint64(2) * kSqliteCheckpointPages * 4096;
} // namespace

QString Dialect::name() const
{
    return m_kind == Kind::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
}

QString Dialect::qtDriverName() const
{
    return m_kind == Kind::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

PlaceholderNumbering Dialect::placeholderNumbering() const
{
    return m_kind == Kind::Sqlite ? PlaceholderNumbering::Sqlite : PlaceholderNumbering::Server;
}

// The units differ: SQLite's 15000 is milliseconds of waiting for a lock, the server's 10 is
// seconds for making the connection, not for a statement.
QString Dialect::connectOptions() const
{
    return m_kind == Kind::Sqlite ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyMs)
                                  : QStringLiteral("connect_timeout=10");
}

QStringList Dialect::sessionSetup(const ConnectionSettings& settings) const
{
    // Apart from the WAL mode, which stays in the file, these settings end with the connection and
    // must be made on each new one. A negative cache size counts KiB: 65536 of them are the 64 MB.
    if (m_kind == Kind::Sqlite)
        // A page cache of 64 MB instead of 2: a grid's rows are scattered over years of stays, and with
        // the small cache every refresh read its pages from the file again.
        // An analysis reads a sample of each index, not all of it: it holds the write lock a few
        // milliseconds however large the file.
        return {QStringLiteral("PRAGMA journal_mode=WAL"),
                QStringLiteral("PRAGMA busy_timeout=%1").arg(kSqliteBusyMs),
                QStringLiteral("PRAGMA journal_size_limit=%1").arg(kSqliteLogLimitBytes),
                QStringLiteral("PRAGMA foreign_keys=ON"),
                QStringLiteral("PRAGMA cache_size=-65536"),
                QStringLiteral("PRAGMA analysis_limit=%1").arg(kSqliteAnalysisRows)};
    // No compiling of a statement's plan: it pays off for long reports only, and a plan costed without
    // the table's statistics (a busy server may not have taken them yet) was compiled on every save,
    // a quarter of a second each time.
    QStringList setup{QStringLiteral("SET jit = off")};
    if (!settings.schema.isEmpty()) {
        QString schema = settings.schema;
        // A quote inside a quoted name is written twice, so my"hotel becomes "my""hotel" and does
        // not end the name early.
        schema.replace(u'"', QStringLiteral("\"\""));
        setup << QStringLiteral("SET search_path TO \"%1\", public").arg(schema);
    }
    return setup;
}

QString Dialect::schemaExistsQuery() const
{
    return m_kind == Kind::Sqlite ? QString()
                                  : QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname = ?");
}

QString Dialect::textTypeHomeQuery() const
{
    if (m_kind == Kind::Sqlite)
        return {};
    // Gives at most one row, as a server database holds an extension once. current_schemas(false)
    // leaves out schemas searched implicitly, such as pg_catalog. An extension in public never
    // counts as lying in a hotel's schema, even where public is the working one.
    return QStringLiteral(
        "SELECT n.nspname, n.nspname = ANY (current_schemas(false)) AS on_path, "
        "n.nspname <> 'public' AND (n.nspname = current_schema() OR EXISTS (SELECT 1 FROM pg_class c "
        "WHERE c.relnamespace = n.oid AND c.relname = ?)) AS hotel "
        "FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace WHERE e.extname = 'citext'");
}

QString Dialect::searchPathAppendQuery() const
{
    if (m_kind == Kind::Sqlite)
        return {};
    // SET takes no bound value, so set_config does the work, with quote_ident quoting the name
    // where needed. The final false makes the path last for the session, not just the transaction.
    // At the end of the path the added schema cannot hide a table of an earlier one.
    return QStringLiteral(
        "SELECT set_config('search_path', current_setting('search_path') || ', ' || quote_ident(?), false)");
}

QString Dialect::textTypeInstallStatement() const
{
    // IF NOT EXISTS goes by the extension's name alone: one that lies in another schema stays
    // there until textTypeMoveStatement is run.
    return m_kind == Kind::Sqlite ? QString()
                                  : QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
}

QString Dialect::textTypeMoveStatement() const
{
    return m_kind == Kind::Sqlite ? QString() : QStringLiteral("ALTER EXTENSION citext SET SCHEMA public");
}

QString Dialect::textTypeUseQuery(const QString& schema) const
{
    if (m_kind == Kind::Sqlite)
        return {};
    // A cast of NULL needs no table, so the answer depends only on the type and its schema. An
    // identifier cannot be bound, hence the quoting by hand.
    return QStringLiteral("SELECT CAST(NULL AS \"%1\".citext)")
        .arg(QString(schema).replace(u'"', QStringLiteral("\"\"")));
}

QString Dialect::quietNoticesStatement() const
{
    return m_kind == Kind::Sqlite ? QString() : QStringLiteral("SET LOCAL client_min_messages TO warning");
}

// On SQLite the checkpoints are installed only after the collation is registered, and either
// failure gives false. On the server the policy is set on a copy because db is const; copies of a
// QSqlDatabase share one connection, so it holds for the caller's as well.
bool Dialect::prepareConnection(const QSqlDatabase& db) const
{
    if (m_kind == Kind::Sqlite)
        return registerSqliteCaseFold(db) && installSqliteCheckpoints(db, kSqliteBusyMs);
    // Exact numbers (money) are read as their decimal text, never through a double.
    QSqlDatabase(db).setNumericalPrecisionPolicy(QSql::HighPrecision);
    return true;
}

int Dialect::boundValueLimit(const QSqlDatabase& db) const
{
    if (m_kind != Kind::Sqlite)
        return 65535; // a count of bound values is 16 bits on the server's wire
    // The -1 asks for the limit without changing it.
    sqlite3* handle = sqliteHandleOf(db);
    // 999 is the least any SQLite build has taken.
    return handle ? sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1) : 999;
}

std::optional<std::pair<QString, QString>> Dialect::prefixSeekRange(const QString& prefix) const
{
    if (m_kind != Kind::Sqlite)
        return std::nullopt;
    return caseFoldPrefixRange(prefix);
}

// The types must fit what toBindValue sends: Flag is an integer because a bool is bound as 1 or 0,
// and Money is REAL on SQLite, where it goes as a double, but NUMERIC on the server, where it goes
// as decimal text.
QString Dialect::columnType(ColumnType type) const
{
    const bool lite = m_kind == Kind::Sqlite;
    switch (type) {
    case ColumnType::Text:
        return lite ? QStringLiteral("TEXT COLLATE %1").arg(QLatin1StringView(kSqliteCaseFoldCollation))
                    : QStringLiteral("citext");
    case ColumnType::Integer:
    case ColumnType::Flag:
        return lite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    case ColumnType::Real:
        return lite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
    case ColumnType::Money:
        return lite ? QStringLiteral("REAL") : QStringLiteral("NUMERIC(19,4)");
    case ColumnType::DateTime:
        return lite ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP(0)");
    case ColumnType::Identity:
        return identityColumn();
    }
    return {};
}

QString Dialect::identityColumn() const
{
    return m_kind == Kind::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                  : QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

bool Dialect::isReserved(const QString& name)
{
    // Entries must be lower-case, since the name is lowered before the lookup. Both databases use
    // the one set, so a name is quoted alike on either. Adding a word changes what identifier and
    // storedTableName return for it.
    static const QSet<QString> reserved = {
        QStringLiteral("all"),
        QStringLiteral("analyse"),
        QStringLiteral("analyze"),
        QStringLiteral("and"),
        QStringLiteral("any"),
        QStringLiteral("array"),
        QStringLiteral("as"),
        QStringLiteral("asc"),
        QStringLiteral("asymmetric"),
        QStringLiteral("authorization"),
        QStringLiteral("binary"),
        QStringLiteral("both"),
        QStringLiteral("case"),
        QStringLiteral("cast"),
        QStringLiteral("check"),
        QStringLiteral("collate"),
        QStringLiteral("collation"),
        QStringLiteral("column"),
        QStringLiteral("concurrently"),
        QStringLiteral("constraint"),
        QStringLiteral("create"),
        QStringLiteral("cross"),
        QStringLiteral("current_catalog"),
        QStringLiteral("current_date"),
        QStringLiteral("current_role"),
        QStringLiteral("current_schema"),
        QStringLiteral("current_time"),
        QStringLiteral("current_timestamp"),
        QStringLiteral("current_user"),
        QStringLiteral("default"),
        QStringLiteral("deferrable"),
        QStringLiteral("desc"),
        QStringLiteral("distinct"),
        QStringLiteral("do"),
        QStringLiteral("else"),
        QStringLiteral("end"),
        QStringLiteral("except"),
        QStringLiteral("false"),
        QStringLiteral("fetch"),
        QStringLiteral("for"),
        QStringLiteral("foreign"),
        QStringLiteral("freeze"),
        QStringLiteral("from"),
        QStringLiteral("full"),
        QStringLiteral("grant"),
        QStringLiteral("group"),
        QStringLiteral("having"),
        QStringLiteral("ilike"),
        QStringLiteral("in"),
        QStringLiteral("initially"),
        QStringLiteral("inner"),
        QStringLiteral("intersect"),
        QStringLiteral("into"),
        QStringLiteral("is"),
        QStringLiteral("isnull"),
        QStringLiteral("join"),
        QStringLiteral("lateral"),
        QStringLiteral("leading"),
        QStringLiteral("left"),
        QStringLiteral("like"),
        QStringLiteral("limit"),
        QStringLiteral("localtime"),
        QStringLiteral("localtimestamp"),
        QStringLiteral("natural"),
        QStringLiteral("not"),
        QStringLiteral("notnull"),
        QStringLiteral("null"),
        QStringLiteral("offset"),
        QStringLiteral("on"),
        QStringLiteral("only"),
        QStringLiteral("or"),
        QStringLiteral("order"),
        QStringLiteral("outer"),
        QStringLiteral("overlaps"),
        QStringLiteral("placing"),
        QStringLiteral("primary"),
        QStringLiteral("references"),
        QStringLiteral("returning"),
        QStringLiteral("right"),
        QStringLiteral("select"),
        QStringLiteral("session_user"),
        QStringLiteral("similar"),
        QStringLiteral("some"),
        QStringLiteral("symmetric"),
        QStringLiteral("table"),
        QStringLiteral("tablesample"),
        QStringLiteral("then"),
        QStringLiteral("to"),
        QStringLiteral("trailing"),
        QStringLiteral("true"),
        QStringLiteral("union"),
        QStringLiteral("unique"),
        QStringLiteral("user"),
        QStringLiteral("using"),
        QStringLiteral("variadic"),
        QStringLiteral("verbose"),
        QStringLiteral("when"),
        QStringLiteral("where"),
        QStringLiteral("window"),
        QStringLiteral("with"),
    };
    return reserved.contains(name.toLower());
}

QString Dialect::identifier(const QString& name)
{
    return isReserved(name) ? u'"' + name.toLower() + u'"' : name;
}

QString Dialect::beginStatement() const
{
    // IMMEDIATE takes the write lock here, where the busy timeout applies. With a plain BEGIN, a
    // transaction that had read first could be refused at its first write, without a wait, if
    // another desk had written in between.
    return m_kind == Kind::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QStringList Dialect::lockTablesStatements(const QStringList& tables, bool underDocument) const
{
    if (m_kind == Kind::Sqlite || tables.isEmpty())
        return {};
    // Keys are held server-wide: the pair names the working schema as well as the table, so desks of
    // another schema never wait on these (nor deadlock with them). Pairs are apart from the schema
    // upgrade's single key. A table locked alone takes its key as well, so that it meets a drawer
    // under a document's key too.
    QStringList keys;
    QStringList locked;
    // For one table outside the lock order and no document, the result is two statements: the
    // SELECT with its key, then LOCK TABLE. With underDocument true, or a rank of 0 or more, only
    // the SELECT remains.
    for (const QString& table : tables) {
        keys << QStringLiteral("pg_advisory_xact_lock(hashtext(current_schema()), %1)")
                    .arg(LockOrder::key(table));
        if (LockOrder::rank(table) < 0 && !underDocument)
            locked << table;
    }
    // The keys are taken from left to right, so the caller's order of tables is the locking order.
    // Two desks naming the same tables in different orders could each wait for the other. The keys
    // are held until the transaction ends.
    QStringList statements{QStringLiteral("SELECT ") + keys.join(QStringLiteral(", "))};
    if (!locked.isEmpty())
        statements << tableLockStatement(locked);
    return statements;
}

QString Dialect::keepRowClause() const
{
    return m_kind == Kind::Sqlite ? QString() : QStringLiteral(" FOR KEY SHARE");
}

QString Dialect::tableLockStatement(const QStringList& tables) const
{
    if (m_kind == Kind::Sqlite || tables.isEmpty())
        return {};
    QStringList names;
    for (const QString& table : tables)
        names << identifier(table);
    // This mode shuts out inserts, updates, deletes and a second holder of the same lock, while
    // plain reads go on.
    return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(names.join(QStringLiteral(", ")));
}

bool Dialect::isLockStatement(const QString& sql)
{
    // The prefixes repeat the text built by tableLockStatement and lockTablesStatements, spacing
    // included, and must change with them. The schema upgrade's locks do not match, as they pass a
    // number where these have hashtext.
    return sql.startsWith(QLatin1StringView("LOCK TABLE ")) ||
           sql.startsWith(QLatin1StringView("SELECT pg_advisory_xact_lock(hashtext(current_schema()),"));
}

QString Dialect::serverTimeQuery() const
{
    // The wall clock: the server's LOCALTIMESTAMP stands still at the start of the transaction.
    return m_kind == Kind::Sqlite ? QStringLiteral("SELECT datetime('now', 'localtime')")
                                  : QStringLiteral("SELECT CAST(clock_timestamp() AS TIMESTAMP(0))");
}

QString Dialect::tableListQuery() const
{
    return m_kind == Kind::Sqlite
               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
               : QStringLiteral("SELECT table_name FROM information_schema.tables "
                                "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'");
}

QString Dialect::columnListQuery() const
{
    return m_kind == Kind::Sqlite
               ? QStringLiteral("SELECT name FROM pragma_table_info(?)")
               : QStringLiteral("SELECT column_name FROM information_schema.columns "
                                "WHERE table_schema = current_schema() AND table_name = ?");
}

QString Dialect::boundedTextColumnQuery() const
{
    // The length is NULL for citext and plain text, so a row comes back only for a type such as
    // VARCHAR(50), with 50 in it.
    return m_kind == Kind::Sqlite
               ? QString()
               : QStringLiteral(
                     "SELECT character_maximum_length FROM information_schema.columns "
                     "WHERE table_schema = current_schema() AND table_name = ? AND column_name = ? "
                     "AND character_maximum_length IS NOT NULL");
}

QString Dialect::unboundTextColumnStatement(const QString& table, const QString& column) const
{
    return m_kind == Kind::Sqlite
               ? QString()
               : QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                     .arg(identifier(table), identifier(column), columnType(ColumnType::Text));
}

QString Dialect::allColumnsQuery() const
{
    return m_kind == Kind::Sqlite
               ? QStringLiteral(
                     "SELECT m.name AS table_name, p.name AS column_name "
                     "FROM sqlite_master m JOIN pragma_table_info(m.name) p WHERE m.type = 'table'")
               : QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                "WHERE table_schema = current_schema()");
}

QString Dialect::indexListQuery() const
{
    return m_kind == Kind::Sqlite
               ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
               : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()");
}

QString Dialect::renewStatisticsStatement(const QString& table) const
{
    return QStringLiteral("ANALYZE ") + identifier(table);
}

QStringList Dialect::statisticsUpkeep() const
{
    // With a timeout of 0 the optimize gives up at once when the lock is taken. The last statement
    // must run even after a failure: otherwise the connection would keep 0, and its next save
    // would fail at a lock instead of waiting up to 15 seconds.
    if (m_kind != Kind::Sqlite)
        return {};
    // The analysis writes: a workstation that is saving keeps the lock, and the next upkeep tries again.
    return {QStringLiteral("PRAGMA busy_timeout=0"), QStringLiteral("PRAGMA optimize"),
            QStringLiteral("PRAGMA busy_timeout=%1").arg(kSqliteBusyMs)};
}

QString Dialect::statisticsRenewalStatement() const
{
    return m_kind == Kind::Sqlite ? QStringLiteral("ANALYZE") : QString();
}

QString Dialect::schemaLockStatement() const
{
    // BEGIN IMMEDIATE already holds SQLite's one write lock; on the server a lock of its own, held
    // until the upgrade's transaction ends.
    if (m_kind == Kind::Sqlite)
        return {};
    // The same number must stand in all four schema lock methods, or they would no longer meet. It
    // names no schema, so upgrades of different schemas in one server database also wait for each
    // other.
    return QStringLiteral("SELECT pg_advisory_xact_lock(7304811)");
}

QString Dialect::schemaTryLockStatement() const
{
    if (m_kind == Kind::Sqlite)
        return {};
    return QStringLiteral("SELECT pg_try_advisory_xact_lock(7304811)");
}

QString Dialect::schemaSharedLockStatement() const
{
    if (m_kind == Kind::Sqlite)
        return {};
    // Shared holders do not hinder each other, but an upgrade waits until each of them has ended
    // its transaction.
    return QStringLiteral("SELECT pg_advisory_xact_lock_shared(7304811)");
}

QString Dialect::schemaTrySharedLockStatement() const
{
    if (m_kind == Kind::Sqlite)
        return {};
    return QStringLiteral("SELECT pg_try_advisory_xact_lock_shared(7304811)");
}

bool Dialect::isLockWait(const QString& driverText) const
{
    return m_kind == Kind::Sqlite && (driverText.contains(QLatin1StringView("locked"), Qt::CaseInsensitive) ||
                                      driverText.contains(QLatin1StringView("busy"), Qt::CaseInsensitive));
}

// Guest stays Guest on SQLite and becomes guest on the server; Order becomes order on both,
// matching the quoted lower-case spelling that identifier gives it.
QString Dialect::storedTableName(const QString& table) const
{
    // Unquoted names fold to lower case on the server; reserved ones are created lower-case.
    return m_kind == Kind::Sqlite && !isReserved(table) ? table : table.toLower();
}

QVariant Dialect::toBindValue(const QVariant& value) const
{
    // A missing value becomes a Null that still carries a type, string. Invalid dates and times
    // below end the same way.
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        // The value's own date and time are written without its zone: 14:00 in UTC is stored as
        // 14:00.
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(QLatin1StringView(kStampFormat)))
                            : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0)).toString(QLatin1StringView(kStampFormat)))
                           : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        // A time alone needs some day to fit the stamp: 14:30 is written as 1900-01-01 14:30:00.
        return t.isValid()
                   ? QVariant(QDateTime(QDate(1900, 1, 1), t).toString(QLatin1StringView(kStampFormat)))
                   : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::Bool:
        return QVariant(qint64(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
        return QVariant(value.toLongLong());
    default:
        break;
    }
    // Money's type id is given at run time, so it cannot be a case of the switch. Decimal text
    // keeps the amount exact on the server; whether SQLite's double does is what holdsExactly
    // tests.
    if (value.metaType() == QMetaType::fromType<Money>()) {
        const Money m = value.value<Money>();
        if (m_kind == Kind::Sqlite)
            return QVariant(m.toDouble());
        return QVariant(m.toDecimalString());
    }
    return value;
}

bool Dialect::holdsExactly(const Money& amount) const
{
    if (m_kind != Kind::Sqlite)
        return true; // NUMERIC(19,4) holds every amount the money type does
    // A unit is a ten-thousandth, so 2^53 = 9,007,199,254,740,992 units make 900,719,925,474.0992.
    // Each sign has its own comparison because negating the smallest qint64 would overflow.
    constexpr qint64 exactUnits = qint64(1) << 53;
    if (amount.units() > exactUnits || amount.units() < -exactUnits)
        return false;
    try {
        // The range alone does not settle it: a double holds most decimal fractions, 0.1 among
        // them, only nearly, so the conversion there and back is tried.
        return Money::fromDouble(amount.toDouble()) == amount;
    } catch (const MoneyRangeError&) {
        return false;
    }
}

namespace {

// The stored forms "yyyy-MM-dd HH:mm:ss" (also with a T, with milliseconds or without seconds) and
// "yyyy-MM-dd", read field by field: a screen of stays reads thousands of them.
std::optional<Dialect::WallClock> readStoredText(QStringView text)
{
    // The length picks the form: 10 is a day, 16 ends at the minutes, 19 at the seconds, 23 at the
    // milliseconds. It is tested first so that the fixed positions lie inside the text. Returning
    // nullopt means another form, which the caller tries more slowly; an empty WallClock means
    // that the form fits but the day or time does not exist.
    const qsizetype n = text.size();
    if ((n != 10 && n != 16 && n != 19 && n != 23) || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const QDate date(DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2));
    if (n == 10)
        return Dialect::WallClock{date, date.isValid() ? QTime(0, 0) : QTime()};
    if ((text[10] != u' ' && (text[10] != u'T' || n != 19)) || text[13] != u':')
        return std::nullopt;
    int second = 0;
    int milli = 0;
    if (n >= 19) {
        if (text[16] != u':')
            return std::nullopt;
        second = DigitsAt(text, 17, 2);
        if (n == 23) {
            if (text[19] != u'.')
                return std::nullopt;
            milli = DigitsAt(text, 20, 3);
        }
    }
    const int hour = DigitsAt(text, 11, 2);
    const int minute = DigitsAt(text, 14, 2);
    if (hour < 0 || minute < 0 || second < 0 || milli < 0)
        return std::nullopt;
    const QTime time(hour, minute, second, milli);
    // 2024-02-30 10:00:00 has the right form but no such day: it ends here as an empty reading,
    // and the slower formats are not tried.
    if (!date.isValid() || !time.isValid())
        return Dialect::WallClock{};
    return Dialect::WallClock{date, time};
}

} // namespace

Dialect::WallClock Dialect::readWallClock(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? WallClock{dt.date(), dt.time()} : WallClock{};
    }
    if (value.metaType().id() == QMetaType::QDate) {
        const QDate d = value.toDate();
        return d.isValid() ? WallClock{d, QTime(0, 0)} : WallClock{};
    }
    const QString text = value.toString();
    // This path builds no QDateTime, so an hour that the local clock skips in spring is still read
    // as written.
    if (const auto stored = readStoredText(text))
        return *stored;
    // Reached by texts of another length or layout: 2024-03-05 with a space on each side has 12
    // characters, is trimmed here and read by the last format as midnight.
    const QString trimmed = text.trimmed();
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                               "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(trimmed, QLatin1StringView(format));
        if (dt.isValid())
            return {dt.date(), dt.time()};
    }
    return {};
}

QDateTime Dialect::readDateTime(const QVariant& value)
{
    // A local value from the driver is already the stored wall clock.
    if (value.metaType().id() == QMetaType::QDateTime && !value.isNull()) {
        const QDateTime dt = value.toDateTime();
        if (dt.timeSpec() == Qt::LocalTime)
            return dt;
    }
    // A QDateTime in UTC or with an offset also comes here, and its clock reading is taken over as
    // local: 14:00 UTC gives 14:00 local, not a converted hour. Testing the day is enough, as
    // readWallClock gives a valid time with every valid day.
    const WallClock wall = readWallClock(value);
    return wall.date.isValid() ? QDateTime(wall.date, wall.time) : QDateTime();
}
