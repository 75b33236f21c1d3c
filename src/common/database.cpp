#include "database.h"
#include "keptstatements.h"
#include "lockorder.h"
#include "ownfiles.h"
#include "schema.h"
#include "sqlitelocks.h"
#include "sqlitewrite.h"

#include "values.h"
#include "writtencolumns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

#include <sqlite3.h>
#include <sys/stat.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <clocale>
#include <cstdlib>
#include <ctime>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

// A desk's few hundred statements; past that the least recently used one is released.
constexpr std::size_t kKeptStatements = 400;
// Past so many values a write on SQLite is prepared by SQLite itself: the driver's naming of them costs a
// millisecond at about this many, and grows with their square.
constexpr std::size_t kNativeValues = 256;
constexpr std::size_t kKeptNativeWrites = 64;
// How often a connection that saves brings the planner's statistics up to date, as SQLite advises for a
// connection open for long.
constexpr qint64 kStatisticsUpkeepMs = 3600 * 1000;

// The C library reads the time-zone file again at every local-time conversion while TZ is not set,
// and every date read from the database makes one: the same file is named once for the process.
void readLocalZoneOnce()
{
    static const bool named = [] {
        if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
            return false;
        qputenv("TZ", ":/etc/localtime");
        tzset();
        return true;
    }();
    Q_UNUSED(named);
}

// A grid or a long list reads and frees megabytes on each refresh. The C library would hand the
// freed memory back to the system each time and take it again, a page fault a page, which cost the
// status grids as much as their statements: it is kept for the next refresh instead.
void keepFreedMemoryOnce()
{
#ifdef __GLIBC__
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(kept);
#endif
}

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("fo_connection_%1").arg(++counter);
}

// The server's message without its DETAIL and CONTEXT lines, which quote the values of the row
// (a password hash among them); the statement names the table and columns.
QString withoutRowValues(const QString& text)
{
    QStringList kept;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1StringView("DETAIL:")) && !line.startsWith(QLatin1StringView("CONTEXT:")))
            kept << line;
    return kept.join(u' ');
}

std::optional<std::pair<quint64, quint64>> fileIdentity(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::make_pair(quint64(info.st_dev), quint64(info.st_ino));
}

// Past blanks and comments.
void skipBlanks(const QString& sql, qsizetype& at)
{
    for (;;) {
        while (at < sql.size() && sql[at].isSpace())
            ++at;
        if (QStringView(sql).mid(at, 2) == u"--") {
            while (at < sql.size() && sql[at] != u'\n')
                ++at;
        } else if (QStringView(sql).mid(at, 2) == u"/*") {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else {
            return;
        }
    }
}

// The first word of a statement, upper-cased, and where the next one starts.
QString word(const QString& sql, qsizetype& at)
{
    skipBlanks(sql, at);
    const qsizetype start = at;
    while (at < sql.size() && !sql[at].isSpace() && sql[at] != u'(' && sql[at] != u')' && sql[at] != u',')
        ++at;
    return sql.mid(start, at - start).toUpper();
}

// Past the parenthesised group that opens at `at`, quoted texts and comments read as such; false when
// it never closes.
bool skipGroup(const QString& sql, qsizetype& at)
{
    int depth = 0;
    while (at < sql.size()) {
        const QChar c = sql[at];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const qsizetype end = sql.indexOf(c == u'[' ? u']' : c, at + 1);
            if (end < 0)
                return false;
            at = end + 1; // a doubled quote reads as two texts in a row, to the same end
            continue;
        }
        if (const QStringView two = QStringView(sql).mid(at, 2); two == u"--" || two == u"/*") {
            skipBlanks(sql, at);
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0) {
            ++at;
            return true;
        }
        ++at;
    }
    return false;
}

// After "WITH": whether every named table and the statement itself are queries. Anything this does not
// read as such (an INSERT, UPDATE or DELETE after the tables, a form it does not know) may write.
bool plainQueryAfterWith(const QString& sql, qsizetype at)
{
    if (qsizetype next = at; word(sql, next) == u"RECURSIVE")
        at = next;
    for (;;) {
        if (word(sql, at).isEmpty())
            return false;
        skipBlanks(sql, at);
        if (at < sql.size() && sql[at] == u'(' && !skipGroup(sql, at)) // the column names
            return false;
        if (word(sql, at) != u"AS")
            return false;
        qsizetype next = at;
        const QString hint = word(sql, next);
        if (hint == u"NOT" && word(sql, next) == u"MATERIALIZED")
            at = next;
        else if (hint == u"MATERIALIZED")
            at = next;
        skipBlanks(sql, at);
        if (at >= sql.size() || sql[at] != u'(')
            return false;
        qsizetype body = at + 1;
        if (const QString first = word(sql, body); first != u"SELECT" && first != u"VALUES")
            return false;
        if (!skipGroup(sql, at))
            return false;
        skipBlanks(sql, at);
        if (at < sql.size() && sql[at] == u',') {
            ++at;
            continue;
        }
        return word(sql, at) == u"SELECT";
    }
}

// Whether a query locks rows it reads (FOR UPDATE, FOR NO KEY UPDATE, FOR SHARE, FOR KEY SHARE), in
// itself or in a query it holds: the server asks a right to write the rows for that, not the right to
// read them. Quoted texts and comments are passed over.
bool locksRows(const QString& sql)
{
    qsizetype at = 0;
    while (at < sql.size()) {
        const QChar c = sql[at];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, at + 1);
            if (end < 0)
                return false;
            at = end + 1;
        } else if (c.isSpace() || QStringView(sql).mid(at, 2) == u"--" ||
                   QStringView(sql).mid(at, 2) == u"/*") {
            skipBlanks(sql, at);
        } else if (!c.isLetter()) {
            ++at;
        } else if (word(sql, at) == u"FOR") {
            qsizetype next = at;
            QString lock = word(sql, next);
            if (lock == u"NO") // NO KEY UPDATE
                lock = word(sql, next);
            if (lock == u"KEY") // KEY SHARE, NO KEY UPDATE
                lock = word(sql, next);
            if (lock == u"UPDATE" || lock == u"SHARE")
                return true;
        }
    }
    return false;
}

// Anything but a query may write, and so may a query that locks its rows; a WITH is a query only when
// it ends in a SELECT.
bool readMayWrite(const QString& sql)
{
    qsizetype at = 0;
    const QString first = word(sql, at);
    if (first == u"WITH")
        return !plainQueryAfterWith(sql, at) || locksRows(sql);
    if (first == u"SELECT")
        return locksRows(sql);
    return first != u"PRAGMA";
}

// Read once per text: every statement run asks, and reading a long one word by word cost a save more
// than its own rows. The texts a program runs are few; past a bound the cache starts again.
bool mayWrite(const QString& sql)
{
    thread_local QHash<QString, bool> known;
    if (const auto it = known.constFind(sql); it != known.constEnd())
        return *it;
    if (known.size() >= 4096)
        known.clear();
    const bool writes = readMayWrite(sql);
    known.insert(sql, writes);
    return writes;
}

// The table an INSERT, UPDATE or DELETE writes, without quotes; empty for other statements.
QString writtenTable(const QString& sql)
{
    qsizetype at = 0;
    const QString first = word(sql, at);
    if (first == u"INSERT" || first == u"DELETE") {
        const QString into = word(sql, at);
        if (into != u"INTO" && into != u"FROM")
            return {};
    } else if (first != u"UPDATE")
        return {};
    QString table = word(sql, at);
    table.remove(u'"');
    return table;
}

QString describe(const QSqlError& error)
{
    QString text = withoutRowValues(error.databaseText());
    if (!error.driverText().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" / ")) + error.driverText();
    return text;
}

} // namespace

// SQLite says SQLITE_FULL, "database or disk is full"; the server disk_full, or names a file it could not
// write, "No space left on device" (with no code where a connection could not start).
bool isDiskFull(ConnectionSettings::Driver driver, const QSqlError& error)
{
    const auto says = [&](const char* words) {
        return error.databaseText().contains(QLatin1StringView(words), Qt::CaseInsensitive) ||
               error.driverText().contains(QLatin1StringView(words), Qt::CaseInsensitive);
    };
    if (driver == ConnectionSettings::Driver::Sqlite)
        return (error.nativeErrorCode().toInt() & 0xff) == SQLITE_FULL || says("database or disk is full");
    return error.nativeErrorCode() == QLatin1StringView("53100") || says("No space left on device");
}

DbError::Cause FailureCause(ConnectionSettings::Driver driver, const QSqlError& error,
                            const std::function<bool()>& connectionLost)
{
    // A server that stops for want of room is gone as well: the full disk is what the user can mend.
    if (isDiskFull(driver, error))
        return DbError::Cause::DiskFull;
    if (connectionLost())
        return DbError::Cause::ConnectionLost;
    return DbError::Cause::Statement;
}

namespace {

// SQLite's refusals for want of a right on the database's files name the file and the right: a write
// refused (the database, its log or its shared index may only be read) as the user's message, a file
// that could not be opened beside the driver's words.
void throwForFileRights(const QString& file, const QSqlError& error, const QString& sql,
                        const QString& driverText)
{
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if (code == SQLITE_READONLY) {
        const QString right = sqliteMissingRight(file, true);
        throw DbError(
            QStringLiteral("database not writable"), sql,
            QStringLiteral("The database cannot be written: %1.").arg(right.isEmpty() ? driverText : right),
            DbError::Cause::ReadOnly);
    }
    if (code == SQLITE_CANTOPEN)
        if (const QString right = sqliteMissingRight(file, false); !right.isEmpty())
            throw DbError(QStringLiteral("database statement failed"), sql,
                          driverText + QStringLiteral(": ") + right);
}

// The server's refusals of a write for want of a right: the user may only read the table, or the
// connection's transactions may only read (a standby, a read-only default).
void throwForServerRights(const QString& user, const QSqlError& error, const QString& sql)
{
    const QString state = error.nativeErrorCode();
    QString why = withoutRowValues(error.databaseText());
    // The server's own words, without the driver's "ERROR:" and its code.
    if (why.startsWith(QLatin1StringView("ERROR:")))
        why = why.mid(6).trimmed();
    if (const QString code = QStringLiteral(" (%1)").arg(state); why.endsWith(code))
        why.chop(code.size());
    if (state == QLatin1StringView("42501") && mayWrite(sql))
        throw DbError(QStringLiteral("database not writable"), sql,
                      QStringLiteral("The database cannot be written: the database user \"%1\" has no right "
                                     "to write it (%2).")
                          .arg(user, why),
                      DbError::Cause::ReadOnly);
    if (state == QLatin1StringView("25006"))
        throw DbError(QStringLiteral("database not writable"), sql,
                      QStringLiteral("The database cannot be written: the server lets this connection only "
                                     "read (%1).")
                          .arg(why),
                      DbError::Cause::ReadOnly);
}

} // namespace

namespace {

// Tells the connection's timer, if it has one, how long the statement took, whichever way it ends.
class TimedStatement
{
public:
    TimedStatement(const Database::StatementTimer& timer, const QString& sql) : m_timer(timer), m_sql(sql)
    {
        if (m_timer)
            m_clock.start();
    }
    ~TimedStatement()
    {
        if (m_timer)
            m_timer(m_sql, m_clock.nsecsElapsed());
    }
    TimedStatement(const TimedStatement&) = delete;
    TimedStatement& operator=(const TimedStatement&) = delete;

private:
    const Database::StatementTimer& m_timer;
    const QString& m_sql;
    QElapsedTimer m_clock;
};

} // namespace

// The prepared statements a connection keeps, by text, with when each was last used.
struct Database::KeptStatements
{
    struct Entry
    {
        QSqlQuery query;
        quint64 used = 0;
        std::shared_ptr<const ResultColumns> columns; // once a run returned rows
    };
    std::unordered_map<QString, Entry> byText;
    quint64 clock = 0;
    std::size_t limit = kKeptStatements;

    Entry* find(const QString& sql)
    {
        const auto found = byText.find(sql);
        if (found == byText.end())
            return nullptr;
        found->second.used = ++clock;
        return &found->second;
    }

    // Lets the least recently used statements go to leave room for one more. Called before the new one
    // runs: a server's driver releases a statement with a statement of its own, which would take the rows
    // of one run just before it.
    void makeRoom()
    {
        while (!byText.empty() && byText.size() >= limit) {
            const auto oldest =
                std::min_element(byText.begin(), byText.end(),
                                 [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            byText.erase(oldest);
        }
    }

    Entry& keep(const QString& sql, const QSqlQuery& query)
    {
        return byText.insert_or_assign(sql, Entry{query, ++clock, {}}).first->second;
    }
};

namespace {

// Whether a statement without values changes tables or indexes: a server refuses to run a kept
// statement whose result columns changed under it.
bool changesSchema(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"CREATE ", "ALTER ", "DROP "})
        if (text.startsWith(QLatin1StringView(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

DbError::DbError(const QString& what, const QString& statement, const QString& driverText, Cause cause)
    : std::runtime_error(
          (what + QStringLiteral(": ") + driverText + QStringLiteral(" [") + statement + QStringLiteral("]"))
              .toStdString()),
      m_statement(statement), m_driverText(driverText), m_cause(cause)
{
}

DbError DbError::refusal(const QString& words)
{
    return DbError(QStringLiteral("refused"), QString(), words, Cause::Refused);
}

QString DbError::userText() const
{
    switch (m_cause) {
    case Cause::ConnectionLost:
        return QStringLiteral("The database server cannot be reached; nothing was saved.");
    case Cause::Refused:
    case Cause::ReadOnly:
        return m_driverText;
    case Cause::ReadCut:
        return QStringLiteral("The database stopped sending what was asked for part-way; nothing was saved.");
    case Cause::DiskFull:
        return QStringLiteral("The disk holding the database is full; nothing was saved.");
    case Cause::Statement:
        break;
    }
    auto has = [&](const char* text) {
        return m_driverText.contains(QLatin1StringView(text), Qt::CaseInsensitive);
    };
    if (has("locked") || has("deadlock") || has("could not obtain lock") || has("timeout") ||
        has("could not serialize"))
        return QStringLiteral("Another workstation is working on the same records; try again in a moment.");
    if (has("duplicate key") || has("UNIQUE constraint"))
        return QStringLiteral("A record with the same code or key is already stored.");
    if (has("too long"))
        return QStringLiteral("A text is longer than the database keeps.");
    return QStringLiteral("The database refused the action; the details are in the program's log.");
}

QString keyMarks(const QList<qint64>& keys, SqlParams& params)
{
    QList<qint64> listed = keys;
    if (listed.isEmpty())
        listed << 0;
    constexpr qsizetype kStep = 256;
    qsizetype length = 1;
    while (length < listed.size() && length < kStep)
        length *= 2;
    if (length < listed.size())
        length = (listed.size() + kStep - 1) / kStep * kStep;
    const qint64 last = listed.last();
    while (listed.size() < length)
        listed << last;
    for (qint64 key : listed)
        params.push_back(key);
    QStringList marks(length, QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

QString keyedRows(const QString& name, const QString& table, const QString& keyColumn, const QString& keys)
{
    return QStringLiteral("WITH %1 AS MATERIALIZED (SELECT * FROM %2 WHERE %3 IN (%4)) ")
        .arg(name, table, keyColumn, keys);
}

// ---- Row ----

const QString& literalName(const char* literal)
{
    thread_local std::unordered_map<const char*, QString> made;
    const auto [found, fresh] = made.try_emplace(literal);
    if (fresh)
        found->second = QString::fromLatin1(literal);
    return found->second;
}

namespace {

// Letter case folded for the names of columns (ASCII by shift, the rest by Unicode).
char16_t foldedChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    return c.toCaseFolded().unicode();
}

struct FoldedHash
{
    std::size_t operator()(const QString& name) const
    {
        std::size_t h = 1469598103934665603ull;
        for (const QChar c : name)
            h = (h ^ foldedChar(c)) * 1099511628211ull;
        return h;
    }
};

struct FoldedEqual
{
    // By the same folding as the hash: a general case-insensitive compare costs more than the look-up.
    bool operator()(const QString& a, const QString& b) const
    {
        if (a.size() != b.size())
            return false;
        const QChar* x = a.constData();
        const QChar* y = b.constData();
        for (qsizetype i = 0; i < a.size(); ++i)
            if (x[i] != y[i] && foldedChar(x[i]) != foldedChar(y[i]))
                return false;
        return true;
    }
};

// A column found by its name's text object in one result.
struct NameHit
{
    quint64 serial = 0; // of the result's columns: addresses of freed ones come back
    QString name;
    int index = -1;
};

} // namespace

// Read once per result: a row then finds a column by one hash look-up instead of comparing the name
// with each column's in turn, and holds its values alone.
class ResultColumns
{
public:
    // Indexed by name for results read many times; a single row's few look-ups compare in turn.
    ResultColumns(const QSqlRecord& record, bool indexed) : m_header(record), m_serial(++s_made)
    {
        m_header.clearValues();
        m_types.reserve(std::size_t(record.count()));
        for (int i = 0; i < record.count(); ++i)
            m_types.push_back(record.field(i).metaType().id());
        if (!indexed)
            return;
        for (int i = record.count() - 1; i >= 0; --i) // the first of equal names wins, as indexOf's
            m_byName.insert_or_assign(record.fieldName(i), i);
    }

    static std::shared_ptr<const ResultColumns> of(const QSqlQuery& query, bool indexed)
    {
        return std::make_shared<const ResultColumns>(query.record(), indexed);
    }

    // -1 when the result has no such column.
    int find(const QString& name) const
    {
        if (m_byName.empty())
            return m_header.indexOf(name); // a single row's few look-ups
        // A name asked for by the same text object as before is found without hashing: a screen of
        // rows asks for each column by its one literal thousands of times. The slot holds a reference
        // to the text, so its address cannot be taken by another text while it is there.
        NameHit& hit = t_hits[(quintptr(name.constData()) >> 4 ^ m_serial) % t_hits.size()];
        if (hit.serial == m_serial && hit.name.constData() == name.constData() &&
            hit.name.size() == name.size())
            return hit.index;
        const auto found = m_byName.find(name);
        const int index =
            found != m_byName.end() ? found->second : m_header.indexOf(name); // or table-qualified
        hit = {m_serial, name, index};
        return index;
    }

    int count() const { return m_header.count(); }
    QString name(int index) const { return m_header.fieldName(index); }
    // Read once: a field of the header is a copy of its name and value each time it is asked for.
    int typeId(int index) const { return m_types[std::size_t(index)]; }

private:
    static inline std::atomic<quint64> s_made{0};
    static inline thread_local std::array<NameHit, 64> t_hits;

    QSqlRecord m_header;
    std::unordered_map<QString, int, FoldedHash, FoldedEqual> m_byName;
    std::vector<int> m_types;
    quint64 m_serial = 0;
};

namespace {

std::vector<QVariant> valuesOf(const QSqlQuery& query, int count)
{
    std::vector<QVariant> values;
    values.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        values.push_back(query.value(i));
    return values;
}

} // namespace

Row::Row(const QSqlRecord& record) : m_columns(std::make_shared<const ResultColumns>(record, false))
{
    m_values.reserve(size_t(record.count()));
    for (int i = 0; i < record.count(); ++i)
        m_values.push_back(record.value(i));
}

int Row::indexOf(const QString& column) const
{
    const int i = m_columns ? m_columns->find(column) : -1;
    if (i < 0)
        throw DbError(QStringLiteral("no such column in result"), column, QString());
    if (std::size_t(i) >= m_values.size())
        throw DbError(QStringLiteral("no row to read"), column,
                      QStringLiteral("A column was read of a row that holds no values."));
    return i;
}

int Row::count() const
{
    return m_columns ? m_columns->count() : 0;
}

void FoundRow::mustHaveFound() const
{
    if (!has_value())
        throw DbError(QStringLiteral("no row found"), m_statement,
                      QStringLiteral("A row that was not found was read."));
}

bool Row::has(const QString& column) const
{
    return m_columns && m_columns->find(column) >= 0;
}

QString Row::columnName(int index) const
{
    return m_columns ? m_columns->name(index) : QString();
}

QVariant Row::value(const QString& column) const
{
    return at(column);
}

const QVariant& Row::at(const QString& column) const
{
    return m_values[size_t(indexOf(column))];
}

QVariant Row::value(int index) const
{
    return index >= 0 && std::size_t(index) < m_values.size() ? m_values[size_t(index)] : QVariant();
}

bool Row::isNull(const QString& column) const
{
    const QVariant& v = at(column);
    return v.isNull() || !v.isValid();
}

QString Row::text(const QString& column) const
{
    const int index = indexOf(column);
    const QVariant& v = m_values[size_t(index)];
    if (v.isNull() || !v.isValid())
        return QStringLiteral("");
    // Exact numbers arrive as their decimal text; shown as any other number.
    if (v.metaType().id() == QMetaType::QString && m_columns->typeId(index) == QMetaType::Double)
        return numberText(v.toString().toDouble());
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return Dialect::readDateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double:
        return numberText(v.toDouble());
    default:
        return v.toString();
    }
}

qint64 Row::integer(const QString& column) const
{
    const QVariant& v = at(column);
    if (v.isNull() || !v.isValid())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return toWholeHalfEven(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return toWholeHalfEven(leadingNumber(v.toString()));
    }
}

double Row::real(const QString& column) const
{
    const QVariant& v = at(column);
    if (v.isNull() || !v.isValid())
        return 0.0;
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return v.toDouble();
    default:
        return leadingNumber(v.toString());
    }
}

Money Row::money(const QString& column) const
{
    try {
        return Money::fromVariant(at(column));
    } catch (const MoneyRangeError&) {
        throw DbError(QStringLiteral("stored amount out of range"), column, value(column).toString());
    }
}

QDateTime Row::dateTime(const QString& column) const
{
    return Dialect::readDateTime(at(column));
}

QDate Row::date(const QString& column) const
{
    return Dialect::readWallClock(at(column)).date;
}

QTime Row::time(const QString& column) const
{
    return Dialect::readWallClock(at(column)).time;
}

bool Row::flag(const QString& column) const
{
    const QVariant& v = at(column);
    if (v.isNull() || !v.isValid())
        return false;
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = asciiTrim(v.toString());
        if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        return leadingNumber(t) != 0.0;
    }
    return integer(column) != 0;
}

// ---- Statement ----

Statement::Statement(Database& db, const QString& sql) : m_db(db), m_sql(sql)
{
    prepareOnConnection();
}

Statement::~Statement()
{
    // Its own rows go with it; another's are read before its release is sent.
    if (m_db.m_reading == this)
        m_db.m_reading = nullptr;
    else
        m_db.settleRead();
}

void Statement::prepareOnConnection()
{
    if (!m_db.isOpen())
        m_db.reopenOrFail(m_sql);
    if (prepare())
        return;
    if (!m_db.recovered(m_query, m_sql))
        m_db.fail(m_query, m_sql);
    if (!prepare())
        m_db.fail(m_query, m_sql);
}

bool Statement::prepare()
{
    m_db.settleRead();
    m_query = QSqlQuery(m_db.handle());
    m_query.setForwardOnly(true);
    m_preparedOn = m_db.m_connectionSerial;
    return m_query.prepare(m_sql);
}

void Statement::run(const SqlParams& params)
{
    if (m_db.m_reading == this)
        m_db.m_reading = nullptr;
    m_query.finish();
    m_columns.reset();
    m_readAhead = false;
    m_current.reset();
    m_ahead.clear();
    m_cut.reset();
    m_db.settleRead();
    // The connection it was prepared on is gone: the new one has never seen it.
    if (m_preparedOn != m_db.m_connectionSerial)
        prepareOnConnection();
    if (m_db.m_held)
        m_db.m_held->beforeStatement(m_sql);
    m_db.beforeStatement(m_sql);
    ++m_db.m_statements;
    if (m_db.m_watcher)
        m_db.m_watcher(m_sql, params);
    m_db.bindAll(m_query, m_sql, params);
    if (!m_query.exec()) {
        if (!m_db.recovered(m_query, m_sql))
            m_db.fail(m_query, m_sql);
        // Prepared again on the new connection, and run once more.
        if (!prepare())
            m_db.fail(m_query, m_sql);
        m_db.bindAll(m_query, m_sql, params);
        if (!m_query.exec())
            m_db.fail(m_query, m_sql);
    }
    if (m_query.isSelect())
        m_db.m_reading = this;
}

bool Statement::next()
{
    if (m_readAhead) {
        m_current.reset();
        if (m_ahead.empty()) {
            if (m_cut)
                m_db.readCut(*m_cut, m_sql);
            return false;
        }
        m_current = std::move(m_ahead.front());
        m_ahead.pop_front();
    } else if (!m_db.nextRow(m_query, m_sql)) {
        if (m_db.m_reading == this)
            m_db.m_reading = nullptr;
        return false;
    }
    ++m_db.m_rows;
    return true;
}

void Statement::readRest()
{
    // The columns are named while the result is there.
    if (!m_columns)
        m_columns = ResultColumns::of(m_query, true);
    if (m_query.isValid())
        m_current = valuesOf(m_query, m_columns->count());
    while (m_query.next())
        m_ahead.push_back(valuesOf(m_query, m_columns->count()));
    if (m_query.lastError().isValid())
        m_cut = m_query.lastError();
    m_query.finish();
    m_readAhead = true;
}

Row Statement::row() const
{
    if (!m_columns)
        const_cast<Statement*>(this)->m_columns = ResultColumns::of(m_query, true);
    // Off a row (not run, or past the last), the columns are named but none can be read.
    if (m_readAhead)
        return m_current ? Row(m_columns, *m_current) : Row(m_columns, {});
    if (!m_query.isValid())
        return Row(m_columns, {});
    return Row(m_columns, valuesOf(m_query, m_columns->count()));
}

int Statement::rowsAffected() const
{
    return m_query.numRowsAffected();
}

// ---- Database ----

Database::Database(ConnectionSettings settings)
    : m_settings(std::move(settings)), m_dialect(m_settings.driver), m_connectionName(nextConnectionName()),
      m_kept(std::make_unique<KeptStatements>())
{
    readLocalZoneOnce();
    keepFreedMemoryOnce();
}

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && handle().isOpen();
}

bool Database::pingOutsideTransaction()
{
    QSqlQuery q(handle());
    return q.exec(QStringLiteral("SELECT 1")) && q.next();
}

bool Database::open(QString* error, DbError::Cause* cause)
{
    if (cause)
        *cause = DbError::Cause::Statement;
    // A database reached whose disk is full is said to be so, as a save on it is.
    const auto diskFull = [&](const QString& driverText) {
        const DbError full(QStringLiteral("database disk full"), QString(), driverText,
                           DbError::Cause::DiskFull);
        if (error)
            *error = full.userText();
        if (cause)
            *cause = full.cause();
    };
    settleRead();
    if (isOpen()) {
        if (m_depth > 0 || pingOutsideTransaction())
            return true;
        close(); // broken: open it again below
    }
    if (!m_settings.unknownDriver.isEmpty()) {
        if (error)
            *error = QStringLiteral("The driver is not known; nothing was opened.");
        return false;
    }
    if (!QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::addDatabase(m_dialect.qtDriverName(), m_connectionName);
    QSqlDatabase db = handle();
    if (!db.isValid()) {
        if (error)
            *error = QStringLiteral("database driver %1 is not available").arg(m_dialect.qtDriverName());
        return false;
    }
    if (m_settings.driver == ConnectionSettings::Driver::Sqlite) {
        useSqliteOwnLocks();
        OwnFiles::makeFolder(QFileInfo(m_settings.file).absolutePath());
        db.setDatabaseName(m_settings.file);
    } else {
        db.setHostName(m_settings.host);
        db.setPort(m_settings.port);
        db.setDatabaseName(m_settings.database);
        db.setUserName(m_settings.user);
        db.setPassword(m_settings.password);
    }
    db.setConnectOptions(m_dialect.connectOptions());
    if (!db.open()) {
        if (isDiskFull(m_settings.driver, db.lastError())) {
            diskFull(describe(db.lastError()));
            return false;
        }
        if (error) {
            *error = describe(db.lastError());
            const QString right = m_settings.driver == ConnectionSettings::Driver::Sqlite
                                      ? sqliteMissingRight(m_settings.file, false)
                                      : QString();
            if (!right.isEmpty())
                *error += QStringLiteral(": ") + right;
        }
        return false;
    }
    m_depth = 0;
    m_lockedAt.clear();
    ++m_mark;
    if (!m_dialect.prepareConnection(db)) {
        if (error)
            *error =
                QStringLiteral("the text collation or the log copying could not be set up on the connection");
        db.close();
        return false;
    }
    // The set-up statements fail as they are: a connection lost meanwhile is not opened again here.
    const bool reopening = std::exchange(m_reopening, true);
    const auto restore = qScopeGuard([&] { m_reopening = reopening; });
    try {
        for (const QString& sql : m_dialect.sessionSetup(m_settings))
            execRaw(sql);
        // A schema that does not exist would silently put every table elsewhere.
        const QString schemaQuery = m_dialect.schemaExistsQuery();
        if (!m_settings.schema.isEmpty() && !schemaQuery.isEmpty() &&
            !first(schemaQuery, {m_settings.schema})) {
            if (error)
                *error =
                    QStringLiteral("The schema \"%1\" named in the settings does not exist in the database "
                                   "(its name must match in letter case too): create it, or correct the "
                                   "settings.")
                        .arg(m_settings.schema);
            db.close();
            return false;
        }
        // An extension installed outside the path (in a schema of its own) is reached from here.
        SchemaInstaller::reachTextType(*this);
    } catch (const DbError& e) {
        if (e.cause() == DbError::Cause::DiskFull)
            diskFull(e.driverText());
        else if (error)
            *error = e.driverText();
        db.close();
        return false;
    }
    if (m_settings.driver == ConnectionSettings::Driver::Sqlite)
        m_fileIdentity = fileIdentity(m_settings.file);
    m_sinceUpkeep.start();
    return true;
}

void keepPrepared(Database& db, bool on)
{
    if (!on) {
        db.settleRead();
        db.m_kept.reset();
        db.m_nativeWrites.clear();
    } else if (!db.m_kept)
        db.m_kept = std::make_unique<Database::KeptStatements>();
}

bool keepsPrepared(const Database& db)
{
    return db.m_kept != nullptr;
}

void keepAtMost(Database& db, int statements)
{
    if (db.m_kept)
        db.m_kept->limit = std::size_t(std::max(1, statements));
}

void Database::close()
{
    // A statement read row by row keeps what the connection sent of it.
    settleRead();
    keepStatistics();
    // What SQLite prepared itself goes before its connection, which closes only once they are done.
    m_nativeWrites.clear();
    // The driver goes before the statements prepared through it: they are then forgotten without a
    // release sent to a server that is gone, or to the next connection, which never knew them.
    QSqlDatabase::removeDatabase(m_connectionName);
    if (m_kept)
        m_kept->byText.clear();
    m_failed.clear();
    ++m_connectionSerial;
    m_depth = 0;
    m_lockedAt.clear();
    ++m_mark;
}

void Database::keepStatistics()
{
    // Nothing is sent while a read's rows are still coming, nor into a file put in the opened one's place.
    if (!isOpen() || m_depth > 0 || m_reading ||
        (m_fileIdentity && fileIdentity(m_settings.file) != m_fileIdentity))
        return;
    m_sinceUpkeep.start();
    runUpkeep(m_dialect.statisticsUpkeep());
}

void Database::renewStatistics()
{
    if (isOpen() && m_depth == 0 && !m_reading)
        runUpkeep({m_dialect.statisticsRenewalStatement()});
}

void Database::runUpkeep(const QStringList& statements)
{
    for (const QString& sql : statements) {
        if (sql.isEmpty())
            continue;
        const TimedStatement timed(m_timer, sql);
        ++m_controls;
        QSqlQuery query(handle());
        query.exec(sql); // a lock another desk holds, a file that may only be read: the next time
    }
}

void Database::settleRead()
{
    if (Statement* reading = std::exchange(m_reading, nullptr))
        reading->readRest();
}

void Database::readCut(const QSqlError& error, const QString& sql)
{
    throw DbError(QStringLiteral("database read cut short"), sql, describe(error), DbError::Cause::ReadCut);
}

bool Database::nextRow(QSqlQuery& query, const QString& sql)
{
    if (query.next())
        return true;
    // The end of the rows leaves no error; a driver that lost or could not fetch the rest says so.
    if (query.lastError().isValid())
        readCut(query.lastError(), sql);
    return false;
}

void Database::fail(const QSqlQuery& query, const QString& sql)
{
    // Inside a transaction the server refuses everything, the release of the failed prepared
    // statement included, until the transaction ends: keep the query until then (or until a lost
    // connection is let go).
    if (m_depth > 0)
        m_failed.push_back(query); // shares the result; the caller's copy stays usable
    fail(query.lastError(), sql);
}

void Database::fail(const QSqlError& error, const QString& sql)
{
    const QString driverText = describe(error);
    if (driverText.contains(QLatin1StringView("deadlock"), Qt::CaseInsensitive))
        ++m_deadlocks;
    const DbError::Cause cause =
        FailureCause(m_settings.driver, error, [this] { return !m_reopening && connectionLost(); });
    if (cause == DbError::Cause::DiskFull)
        throw DbError(QStringLiteral("database disk full"), sql, driverText, DbError::Cause::DiskFull);
    if (cause == DbError::Cause::ConnectionLost)
        throw DbError(QStringLiteral("database connection lost"), sql, driverText,
                      DbError::Cause::ConnectionLost);
    if (m_settings.driver == ConnectionSettings::Driver::Sqlite)
        throwForFileRights(m_settings.file, error, sql, driverText);
    else
        throwForServerRights(m_settings.user, error, sql);
    throw DbError(QStringLiteral("database statement failed"), sql, driverText);
}

void Database::checkSameFile()
{
    if (!m_fileIdentity)
        return;
    if (fileIdentity(m_settings.file) == m_fileIdentity)
        return;
    throw DbError(
        QStringLiteral("database file replaced"), m_settings.file,
        QStringLiteral("The database file %1 was deleted or replaced while the program was "
                       "running, so nothing can be saved into it. Close the program and start it again.")
            .arg(m_settings.file),
        DbError::Cause::Refused);
}

namespace {

// Held tables are kept by their lower-case names, so one look-up per level answers.
bool heldIn(const std::vector<QSet<QString>>& levels, const QString& table)
{
    const QString name = table.toLower();
    for (const QSet<QString>& level : levels)
        if (level.contains(name))
            return true;
    return false;
}

} // namespace

void Database::beforeStatement(const QString& sql)
{
    if (m_depth == 0) {
        // Outside a transaction nothing else checks that the file is still the one opened.
        if (m_fileIdentity && mayWrite(sql))
            checkSameFile();
        return;
    }
    if (const QString table = writtenTable(sql); !table.isEmpty()) {
        noteLock(table);
        // A write blocks as the table's lock does (see lockorder.h): where that lock is a key, which
        // a write alone would not wait for, a writer that has not taken it takes it first.
        if (LockOrder::rank(table) >= 0)
            sendLock(table);
    }
}

bool Database::holdsOrderLock() const
{
    for (const QSet<QString>& level : m_lockedAt)
        for (const QString& table : level)
            if (LockOrder::rank(table) >= 0)
                return true;
    return false;
}

void Database::sendLock(const QString& table)
{
    if (heldIn(m_lockedAt, table))
        return;
    const QStringList statements = m_dialect.lockTablesStatements({table}, holdsOrderLock());
    for (const QString& sql : statements)
        execRaw(sql);
    if (!statements.isEmpty())
        m_lockedAt.back().insert(table.toLower());
}

void Database::noteLock(const QString& table)
{
    const int rank = LockOrder::rank(table);
    if (m_depth == 0 || rank < 0 || !m_lockOrderChecked)
        return;
    const QString name = LockOrder::tables().at(rank);
    if (m_heldTables.contains(name))
        return;
    if (rank < m_heldRank) {
        const QString held = LockOrder::tables().at(m_heldRank);
        qCritical("lock order: %s taken after %s", qPrintable(name), qPrintable(held));
        if (LockOrder::isStrict())
            throw DbError(QStringLiteral("lock order broken"), name,
                          QStringLiteral("%1 taken after %2").arg(name, held));
    }
    m_heldTables.insert(name);
    m_heldRank = std::max(m_heldRank, rank);
}

namespace {

// A text as both databases read it into a number column: a plain decimal number (a sign, digits with
// one point, an exponent), blanks around it aside; one past a double's range reads as infinity, which is
// what SQLite stores for it. None for any other text: SQLite would keep it as text in the column
// ("12,50", "", "Infinity", "0x10", digits or a minus sign of another script).
std::optional<double> numberInText(const QString& text)
{
    const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from].unicode()))
        ++from;
    while (to > from && blank(text[to - 1].unicode()))
        --to;
    const auto digit = [&](qsizetype i) { return i < to && text[i] >= u'0' && text[i] <= u'9'; };
    qsizetype at = from;
    if (at < to && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    qsizetype digits = 0;
    for (; digit(at); ++at)
        ++digits;
    if (at < to && text[at] == u'.')
        for (++at; digit(at); ++at)
            ++digits;
    if (digits == 0)
        return std::nullopt;
    if (at < to && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        if (at < to && (text[at] == u'+' || text[at] == u'-'))
            ++at;
        if (!digit(at))
            return std::nullopt;
        while (digit(at))
            ++at;
    }
    if (at != to)
        return std::nullopt;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray ascii = QStringView(text).mid(from, to - from).toLatin1();
    return strtod_l(ascii.constData(), nullptr, cLocale);
}

// A value bound as a number or a text of one, as the database would read it into a number column; none
// for a value that is no number there.
std::optional<double> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool: // bound as 1 or 0
        return value.toDouble();
    case QMetaType::QString:
        return numberInText(value.toString());
    default:
        return std::nullopt;
    }
}

bool pastEntryRange(double number)
{
    static const double largest = double(Money::MaxEntryUnits) / double(Money::Scale);
    return !std::isfinite(number) || std::fabs(number) > largest;
}

std::atomic<bool> gUnreadWritesRefused{false};

bool holdsAmounts(const ColumnDef* column)
{
    return column && (column->type == ColumnType::Money || column->type == ColumnType::Real);
}

// Whether a value the reader could not place may land in a money or real column. A table the reader
// could not name may be any; a table the catalogue does not know has none it knows of.
bool mayFillAmount(const WrittenColumn& written)
{
    if (written.table.isEmpty())
        return true;
    const TableDef* table = SchemaCatalogue::global().find(written.table);
    if (!table)
        return false;
    if (!written.column.isEmpty())
        return holdsAmounts(table->column(written.column));
    const auto& columns = table->columns();
    return std::any_of(columns.begin(), columns.end(), [](const ColumnDef& c) { return holdsAmounts(&c); });
}

} // namespace

void setUnreadWritesRefused(bool refused)
{
    gUnreadWritesRefused = refused;
}

const Database::AmountReading& Database::amountReading(const QString& sql) const
{
    if (const auto found = m_amountReadings.constFind(sql); found != m_amountReadings.cend())
        return *found;
    AmountReading reading;
    // Each place weighed once, whatever number of placeholders reach it: a set of rows names its columns
    // row after row, and the catalogue is looked through by name.
    struct Weighed
    {
        bool amount = false;  // an amount's own column
        bool mayFill = false; // a value could land in one
    };
    QHash<QString, Weighed> weighed;
    for (const WrittenColumn& written :
         writtenColumns(sql, m_dialect.placeholderNumbering(), &reading.valuesTaken)) {
        const QString place = written.table + u'.' + written.column;
        auto at = weighed.constFind(place);
        if (at == weighed.cend()) {
            const TableDef* table = SchemaCatalogue::global().find(written.table);
            at = weighed.insert(
                place, {table && holdsAmounts(table->column(written.column)), mayFillAmount(written)});
        }
        // An addend is an amount whatever the sum comes to; the sum itself is not seen.
        if (written.reach != WrittenColumn::Reach::Unread && at->amount)
            reading.judged.insert(written.placeholder);
        if (!at->mayFill)
            continue;
        if (!reading.reached.contains(place))
            reading.reached << place;
        if (written.reach != WrittenColumn::Reach::Value && !reading.unread.contains(place))
            reading.unread << place;
    }
    if (!reading.unread.isEmpty())
        qCritical("amounts not read: %s may store a value in %s unjudged", qPrintable(sql),
                  qPrintable(reading.unread.join(QStringLiteral(", "))));
    return *m_amountReadings.insert(sql, reading);
}

void Database::bindAll(QSqlQuery& query, const QString& sql, const SqlParams& params) const
{
    const std::vector<QVariant> values = boundValues(sql, params);
    for (int i = 0; i < int(values.size()); ++i)
        query.bindValue(i, values[std::size_t(i)]);
}

std::vector<QVariant> Database::boundValues(const QString& sql, const SqlParams& params) const
{
    std::vector<QVariant> values;
    values.reserve(params.size());
    const bool writes = mayWrite(sql);
    static const AmountReading none;
    const AmountReading& amounts = writes ? amountReading(sql) : none;
    const QStringList* unread = &amounts.unread;
    if (amounts.valuesTaken >= 0 && amounts.valuesTaken != int(params.size()) && !amounts.reached.isEmpty()) {
        // The driver counts placeholders where the reader saw none, or the other way round: which
        // value lands where is not read.
        unread = &amounts.reached;
        qCritical("amounts not read: %s takes %d values, %d bound", qPrintable(sql), amounts.valuesTaken,
                  int(params.size()));
    }
    if (!unread->isEmpty() && gUnreadWritesRefused)
        throw DbError(QStringLiteral("amounts not read"), sql,
                      QStringLiteral("The statement may store a value in %1 in a shape the database layer "
                                     "cannot read, so its amounts would go unchecked.")
                          .arg(unread->join(QStringLiteral(", "))));
    for (int i = 0; i < int(params.size()); ++i) {
        const QVariant& value = params[size_t(i)].variant();
        if (value.metaType() != QMetaType::fromType<Money>() && !value.isNull() &&
            amounts.judged.contains(i)) {
            // An amount, a rate or a quantity column takes only a number, and nothing past what a box
            // takes, whatever type the store binds it as: SQLite would keep anything else as it is.
            const auto number = numberOf(value);
            if (!number || std::isnan(*number))
                throw DbError(QStringLiteral("amount not a number"), sql,
                              QStringLiteral("An amount is not a number; nothing was saved."),
                              DbError::Cause::Refused);
            if (pastEntryRange(*number))
                throw DbError(QStringLiteral("amount out of range"), sql,
                              amountOutOfRangeText(QString::number(*number, 'f', 2)),
                              DbError::Cause::Refused);
        }
        if (value.metaType() == QMetaType::fromType<Money>()) {
            const Money amount = value.value<Money>();
            // What a box may hold is what any document may store, on either database: an amount that
            // arithmetic took past it is refused here, whichever store writes it.
            if (!amount.fitsEntry() && writes)
                throw DbError(QStringLiteral("amount out of range"), sql, amountOutOfRangeText(amount),
                              DbError::Cause::Refused);
            if (!m_dialect.holdsExactly(amount))
                throw DbError(QStringLiteral("amount not kept exactly"), sql,
                              QStringLiteral("An amount is larger than the database can keep exactly (%1); "
                                             "nothing was saved.")
                                  .arg(amount.toString00()),
                              DbError::Cause::Refused);
        }
        values.push_back(m_dialect.toBindValue(value));
    }
    return values;
}

QString amountOutOfRangeText(Money amount)
{
    return amountOutOfRangeText(amount.toString00());
}

QString amountOutOfRangeText(const QString& amount)
{
    return QStringLiteral("An amount is out of range (%1): no amount may be more than 99,999,999,999.99 "
                          "either way; nothing was saved.")
        .arg(amount);
}

bool Database::runOnce(QSqlQuery& query, const QString& sql, const SqlParams& params)
{
    query = QSqlQuery(handle());
    query.setForwardOnly(true);
    if (params.empty()) // nothing to bind: run as it stands (DDL cannot be prepared on every server)
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    bindAll(query, sql, params);
    return query.exec();
}

void Database::beforeSending(const QString& sql)
{
    settleRead();
    if (!isOpen())
        reopenOrFail(sql);
    if (m_held)
        m_held->beforeStatement(sql);
    beforeStatement(sql);
}

QSqlQuery Database::prepared(const QString& sql, const SqlParams& params,
                             std::shared_ptr<const ResultColumns>** slot)
{
    beforeSending(sql);
    const TimedStatement timed(m_timer, sql);
    QSqlQuery query;
    ++m_statements;
    if (m_watcher)
        m_watcher(sql, params);
    if (slot)
        *slot = nullptr;
    KeptStatements* kept = params.empty() ? nullptr : m_kept.get();
    if (params.empty() && m_kept && changesSchema(sql))
        m_kept->byText.clear();
    if (kept) {
        if (KeptStatements::Entry* found = kept->find(sql)) {
            query = found->query;
            bindAll(query, sql, params);
            if (query.exec()) {
                if (slot)
                    *slot = &found->columns;
                return query;
            }
            // Not kept once it failed: the next run prepares it afresh.
            kept->byText.erase(sql);
            if (!recovered(query, sql))
                fail(query, sql);
            if (!runOnce(query, sql, params))
                fail(query, sql);
            return query;
        }
    }
    if (kept)
        kept->makeRoom();
    if (runOnce(query, sql, params)) {
        if (kept) {
            KeptStatements::Entry& entry = kept->keep(sql, query);
            if (slot)
                *slot = &entry.columns;
        }
        return query;
    }
    if (!recovered(query, sql))
        fail(query, sql);
    if (!runOnce(query, sql, params))
        fail(query, sql);
    return query;
}

void Database::execRaw(const QString& sql, bool retries)
{
    settleRead();
    const TimedStatement timed(m_timer, sql);
    ++m_controls;
    if (retries && !isOpen())
        reopenOrFail(sql);
    QSqlQuery query(handle());
    if (query.exec(sql))
        return;
    if (!retries || !recovered(query, sql))
        fail(query, sql);
    query = QSqlQuery(handle());
    if (!query.exec(sql))
        fail(query, sql);
}

bool Database::reopen(QString* reason)
{
    m_reopening = true;
    const bool opened = open(reason);
    m_reopening = false;
    return opened;
}

bool Database::connectionLost()
{
    if (!isOpen())
        return true;
    if (m_settings.driver == ConnectionSettings::Driver::Sqlite)
        return false; // a file does not go away as a server does
    QSqlQuery ping(handle());
    if (ping.exec(QStringLiteral("SELECT 1")))
        return false;
    // Refused only because the transaction already failed: the server is there.
    return ping.lastError().nativeErrorCode() != QLatin1StringView("25P02");
}

void Database::reopenOrFail(const QString& sql)
{
    if (m_depth == 0) {
        close();
        QString reason;
        if (reopen(&reason))
            return;
        throw DbError(QStringLiteral("database connection lost"), sql, reason,
                      DbError::Cause::ConnectionLost);
    }
    throw DbError(QStringLiteral("database connection lost inside a transaction"), sql, QString(),
                  DbError::Cause::ConnectionLost);
}

bool Database::recovered(const QSqlQuery& failed, const QString& sql)
{
    // The set-up statements of a reopening fail as they are: one attempt, never a chain of them.
    if (m_reopening || !connectionLost())
        return false;
    const QString driverText = describe(failed.lastError());
    if (m_depth > 0) {
        // What the transaction wrote is gone with the connection: the caller's guard rolls back. The
        // query is kept until the connection is let go, which forgets it without a word to the server.
        m_failed.push_back(failed);
        throw DbError(QStringLiteral("database connection lost inside a transaction"), sql, driverText,
                      DbError::Cause::ConnectionLost);
    }
    // Outside a transaction nothing is half-done: open the connection again, once, and run it again.
    close();
    QString reason;
    if (!reopen(&reason))
        throw DbError(QStringLiteral("database connection lost"), sql,
                      driverText + QStringLiteral(" / ") + reason, DbError::Cause::ConnectionLost);
    return true;
}

int Database::exec(const QString& sql, const SqlParams& params)
{
    if (params.size() > kNativeValues && m_settings.driver == ConnectionSettings::Driver::Sqlite)
        return execNatively(sql, params);
    QSqlQuery query = prepared(sql, params);
    const int affected = query.numRowsAffected();
    query.finish();
    return affected;
}

int Database::execNatively(const QString& sql, const SqlParams& params)
{
    beforeSending(sql);
    const TimedStatement timed(m_timer, sql);
    ++m_statements;
    if (m_watcher)
        m_watcher(sql, params);
    const std::vector<QVariant> values = boundValues(sql, params);
    QSqlError error;
    std::unique_ptr<SqliteWrite> fresh;
    SqliteWrite* statement = nullptr;
    if (const auto found = m_nativeWrites.find(sql); found != m_nativeWrites.end())
        statement = found->second.get();
    else if ((fresh = SqliteWrite::prepare(handle(), sql, &error)))
        statement = fresh.get();
    if (!statement)
        fail(error, sql);
    if (!statement->run(values, &error)) {
        m_nativeWrites.erase(sql); // prepared afresh the next time
        fail(error, sql);
    }
    const int affected = statement->rowsAffected();
    // Their texts come in a few lengths (see rowsPerStatement): a connection keeps a few dozen at most.
    if (fresh && m_kept) {
        if (m_nativeWrites.size() >= kKeptNativeWrites)
            m_nativeWrites.clear();
        m_nativeWrites.emplace(sql, std::move(fresh));
    }
    return affected;
}

std::vector<Row> Database::select(const QString& sql, const SqlParams& params)
{
    std::shared_ptr<const ResultColumns>* slot = nullptr;
    QSqlQuery query = prepared(sql, params, &slot);
    std::vector<Row> rows;
    std::shared_ptr<const ResultColumns> columns = slot ? *slot : nullptr;
    while (nextRow(query, sql)) {
        if (!columns) {
            columns = ResultColumns::of(query, true);
            if (slot)
                *slot = columns;
        }
        rows.emplace_back(columns, valuesOf(query, columns->count()));
    }
    query.finish();
    m_rows += qint64(rows.size());
    return rows;
}

FoundRow Database::first(const QString& sql, const SqlParams& params)
{
    std::shared_ptr<const ResultColumns>* slot = nullptr;
    QSqlQuery query = prepared(sql, params, &slot);
    if (!nextRow(query, sql)) {
        query.finish();
        return FoundRow(sql);
    }
    // A kept statement's columns are indexed once for all its runs.
    std::shared_ptr<const ResultColumns> columns = slot ? *slot : nullptr;
    if (!columns) {
        columns = ResultColumns::of(query, slot != nullptr);
        if (slot)
            *slot = columns;
    }
    Row row(columns, valuesOf(query, columns->count()));
    query.finish();
    ++m_rows;
    return row;
}

QVariant Database::scalar(const QString& sql, const SqlParams& params)
{
    QSqlQuery query = prepared(sql, params);
    if (!nextRow(query, sql)) {
        query.finish();
        return {};
    }
    QVariant v = query.value(0);
    query.finish();
    ++m_rows;
    return v;
}

qint64 Database::insertReturningKey(const QString& insertSql, const SqlParams& params,
                                    const QString& keyColumn)
{
    const QString sql = insertSql + QStringLiteral(" RETURNING ") + keyColumn;
    QSqlQuery query = prepared(sql, params);
    if (!nextRow(query, sql))
        throw DbError(QStringLiteral("insert gave no key"), sql, QString());
    const qint64 key = query.value(0).toLongLong();
    query.finish();
    return key;
}

std::vector<std::size_t> Database::rowsPerStatement(std::size_t rows, std::size_t most)
{
    most = std::max<std::size_t>(1, most);
    std::vector<std::size_t> counts;
    for (; rows >= most; rows -= most)
        counts.push_back(most);
    std::size_t unit = 1;
    while (unit * 16 <= rows)
        unit *= 16;
    for (; rows > 0; unit /= 16)
        if (rows >= unit) {
            counts.push_back(rows / unit * unit);
            rows %= unit;
        }
    return counts;
}

std::vector<Row> Database::insertRows(const QString& insertHead, const std::vector<SqlParams>& rows,
                                      const QString& returning)
{
    std::vector<Row> inserted;
    if (rows.empty())
        return inserted;
    const std::size_t columns = std::max<std::size_t>(1, rows.front().size());
    const std::size_t most = std::size_t(valuesPerStatement()) / columns;
    QStringList marks(qsizetype(columns), QStringLiteral("?"));
    const QString one = QStringLiteral("(") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    std::size_t from = 0;
    for (const std::size_t count : rowsPerStatement(rows.size(), most)) {
        const std::size_t to = from + count;
        QStringList values;
        SqlParams params;
        params.reserve(count * columns);
        for (std::size_t i = from; i < to; ++i) {
            values << one;
            params.insert(params.end(), rows[i].begin(), rows[i].end());
        }
        from = to;
        const QString sql = insertHead + QStringLiteral(" VALUES ") + values.join(QStringLiteral(", "));
        if (returning.isEmpty()) {
            exec(sql, params);
        } else {
            for (Row& row : select(sql + QStringLiteral(" RETURNING ") + returning, params))
                inserted.push_back(std::move(row));
        }
    }
    return inserted;
}

int Database::valuesPerStatement()
{
    if (m_valuesLimitOf != m_connectionSerial || m_valuesLimit <= 0) {
        if (!isOpen())
            reopenOrFail(QStringLiteral("bound value limit"));
        // A statement of more values saves no round trip worth its text, which stays prepared.
        constexpr int kMost = 8192;
        m_valuesLimit = std::min(kMost, m_dialect.boundValueLimit(handle()));
        m_valuesLimitOf = m_connectionSerial;
    }
    return m_valuesLimit;
}

namespace {

// Tables of the lock order in that order, then the others as named.
QStringList inLockOrder(const QStringList& tables)
{
    QStringList ordered = tables;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        const auto place = [](const QString& t) {
            const int rank = LockOrder::rank(t);
            return rank < 0 ? std::numeric_limits<int>::max() : rank;
        };
        return place(a) < place(b);
    });
    return ordered;
}

} // namespace

void Database::lockTable(const QString& table)
{
    // Numbers drawn outside a save could be drawn twice: refused as a database error, which the
    // windows' guarded calls report.
    if (m_depth == 0)
        throw DbError(QStringLiteral("a table lock needs an open transaction"), table,
                      QStringLiteral("A number of %1 was drawn outside a save's transaction.").arg(table));
    noteLock(table);
    sendLock(table);
    if (m_lockObserver)
        m_lockObserver(table);
}

void Database::lockTables(const QStringList& tables)
{
    const QStringList ordered = inLockOrder(tables);
    if (m_depth == 0 || ordered.size() < 2) {
        for (const QString& table : ordered)
            lockTable(table);
        return;
    }
    // The ones not held yet go to the server together, which takes them in the order named.
    QStringList missing;
    for (const QString& table : ordered) {
        noteLock(table);
        if (!heldIn(m_lockedAt, table) && !missing.contains(table, Qt::CaseInsensitive))
            missing << table;
    }
    // The order's tables come first: the others named with them are under their keys.
    const bool underDocument = LockOrder::rank(ordered.first()) >= 0 || holdsOrderLock();
    const QStringList statements = m_dialect.lockTablesStatements(missing, underDocument);
    if (!statements.isEmpty()) {
        for (const QString& sql : statements)
            execRaw(sql);
        for (const QString& table : missing)
            m_lockedAt.back().insert(table.toLower());
    }
    if (m_lockObserver)
        for (const QString& table : ordered)
            m_lockObserver(table);
}

void Database::lockTablesAgainstEveryWriter(const QStringList& tables)
{
    // Each table locked itself right after its key: a writer that holds a key and goes on to later
    // ones is never waited for while it waits for one that this transaction took first.
    QStringList rest;
    for (const QString& table : inLockOrder(tables)) {
        if (LockOrder::rank(table) < 0) {
            rest << table;
            continue;
        }
        lockTable(table);
        if (const QString sql = m_dialect.tableLockStatement({table}); !sql.isEmpty())
            execRaw(sql);
    }
    // After the order's keys the others are held by keys as well: then locked themselves too.
    lockTables(rest);
    if (m_depth > 0 && holdsOrderLock())
        if (const QString sql = m_dialect.tableLockStatement(rest); !sql.isEmpty())
            execRaw(sql);
}

QStringList Database::tableNames()
{
    QStringList names;
    for (const Row& row : select(m_dialect.tableListQuery()))
        names << row.value(0).toString();
    return names;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList names;
    for (const Row& row : select(m_dialect.columnListQuery(), {m_dialect.storedTableName(table)}))
        names << row.value(0).toString();
    return names;
}

void Database::beginLevel()
{
    if (m_depth == 0) {
        m_heldTables.clear();
        m_heldRank = -1;
        m_lockedAt.clear();
        ++m_mark;
        execRaw(m_dialect.beginStatement(), true); // nothing begun yet: a lost connection is opened again
        // Checked once the write lock is held: a file that is no longer the one at its path would
        // take the save and lose it.
        try {
            checkSameFile();
        } catch (const DbError&) {
            execRaw(QStringLiteral("ROLLBACK"));
            throw;
        }
    } else
        execRaw(QStringLiteral("SAVEPOINT fo_sp_%1").arg(m_depth));
    ++m_depth;
    m_lockedAt.resize(std::size_t(m_depth));
    if (m_held)
        m_held->levelBegun(m_depth);
}

void Database::commitLevel()
{
    if (m_depth == 1 && m_held) {
        // What is held is part of the transaction: a failure to send it rolls the whole back.
        try {
            m_held->beforeCommit();
        } catch (...) {
            try {
                rollbackLevel();
            } catch (const DbError&) {
            }
            throw;
        }
    }
    --m_depth;
    try {
        if (m_depth == 0) {
            ++m_mark;
            execRaw(QStringLiteral("COMMIT"));
            m_failed.clear();
            m_lockedAt.clear();
        } else {
            execRaw(QStringLiteral("RELEASE SAVEPOINT fo_sp_%1").arg(m_depth));
            // A released savepoint's locks are the enclosing level's now.
            m_lockedAt[std::size_t(m_depth) - 1].unite(m_lockedAt[std::size_t(m_depth)]);
            m_lockedAt.resize(std::size_t(m_depth));
        }
        if (m_held)
            m_held->levelEnded(m_depth + 1, true);
    } catch (const DbError&) {
        // A failed commit must not leave the transaction open behind the caller's back.
        ++m_depth;
        try {
            rollbackLevel();
        } catch (const DbError&) {
        }
        throw;
    }
    // Once the commit let the locks go, so that the upkeep keeps no other desk waiting.
    if (m_depth == 0 && m_sinceUpkeep.hasExpired(kStatisticsUpkeepMs))
        keepStatistics();
}

void Database::rollbackLevel()
{
    --m_depth;
    ++m_mark;
    m_lockedAt.resize(std::size_t(m_depth));
    if (m_held)
        m_held->levelEnded(m_depth + 1, false);
    if (m_depth == 0) {
        execRaw(QStringLiteral("ROLLBACK"));
    } else {
        execRaw(QStringLiteral("ROLLBACK TO SAVEPOINT fo_sp_%1").arg(m_depth));
        execRaw(QStringLiteral("RELEASE SAVEPOINT fo_sp_%1").arg(m_depth));
    }
    m_failed.clear(); // the server takes statements again: their release goes through
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.beginLevel();
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollbackLevel();
        } catch (...) {
            // The connection is gone; nothing was committed.
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    m_db.commitLevel();
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    m_db.rollbackLevel();
}
