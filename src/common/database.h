#pragma once

#include "dialect.h"
#include "money.h"
#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTime>
#include <QVariant>

#include <QHash>
#include <QSet>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// A database failure: carries the statement and the driver's text for the developer;
// windows show the system's own short message.
class DbError : public std::runtime_error
{
public:
    enum class Cause
    {
        Statement,      // the database refused a statement; the driver's text says why
        ConnectionLost, // the server could not be reached (again)
        Refused,        // a rule of the program; driverText holds its words for the user
        ReadOnly,       // the program's user may only read the database; driverText names what and why
        ReadCut,        // a read ended before its last row: the driver lost or could not fetch the rest
        DiskFull,       // the disk holding the database had no room for what was written
    };

    DbError(const QString& what, const QString& statement, const QString& driverText,
            Cause cause = Cause::Statement);
    // A refusal of the program's own, in words the user reads.
    static DbError refusal(const QString& words);

    QString statement() const { return m_statement; }
    QString driverText() const { return m_driverText; }
    Cause cause() const { return m_cause; }
    // What the user reads: words only, never the statement, its values or the driver's dump.
    QString userText() const;

private:
    QString m_statement;
    QString m_driverText;
    Cause m_cause = Cause::Statement;
};

// Whether the database refused for want of room on the disk that holds it, as SQLite and the server say it
// at a statement or when a connection starts.
bool isDiskFull(ConnectionSettings::Driver driver, const QSqlError& error);

// What a failed statement is told as: a full disk (whether or not the server stopped with it), else a
// lost connection (asked only then), else the statement's own failure (Statement).
DbError::Cause FailureCause(ConnectionSettings::Driver driver, const QSqlError& error,
                            const std::function<bool()>& connectionLost);

// What the user reads when a save would store an amount past 99,999,999,999.99 either way.
QString amountOutOfRangeText(Money amount);
QString amountOutOfRangeText(const QString& amount);

// A writing statement that may put a bound value in a money or real column in a shape the layer cannot
// read (such a value goes unjudged) is a programming fault: logged, and refused as well when strict
// (the tests run strict, so that every write they run is one the layer reads).
void setUnreadWritesRefused(bool refused);

// One bound value. Dates, times, money and flags are turned into the stored form by the dialect.
class SqlValue
{
public:
    SqlValue() = default; // Null
    SqlValue(const QVariant& v) : m_value(v) {}
    SqlValue(const QString& v) : m_value(v) {}
    SqlValue(const char* v) : m_value(QString::fromUtf8(v)) {}
    SqlValue(int v) : m_value(qint64(v)) {}
    SqlValue(long v) : m_value(qint64(v)) {}
    SqlValue(long long v) : m_value(qint64(v)) {}
    SqlValue(unsigned v) : m_value(qint64(v)) {}
    SqlValue(double v) : m_value(v) {}
    SqlValue(bool v) : m_value(v) {}
    SqlValue(const QDate& v) : m_value(v) {}
    SqlValue(const QDateTime& v) : m_value(v) {}
    SqlValue(const QTime& v) : m_value(v) {}
    SqlValue(const Money& v) : m_value(QVariant::fromValue(v)) {}
    template <typename T> SqlValue(const std::optional<T>& v) : SqlValue(v ? SqlValue(*v) : SqlValue()) {}

    const QVariant& variant() const { return m_value; }

private:
    QVariant m_value;
};

inline const SqlValue SqlNull{};
using SqlParams = std::vector<SqlValue>;

// "?, ?, ?" for a list of keys, their values added to params; an empty list is the one key 0, which no
// row has. The list is filled up to one of a few lengths with its last key (a power of two,
// past 256 a multiple of it), so that the statements over lists of any length come in a few texts,
// which a connection keeps.
QString keyMarks(const QList<qint64>& keys, SqlParams& params);

// "WITH name AS MATERIALIZED (SELECT * FROM table WHERE keyColumn IN (keys)) ": the rows of the keys (the
// marks of a list, or a query of them), which the statement after it reads as `name`, their values bound
// before its own. Its
// other conditions then sift those rows only: beside the list, a condition on another indexed column
// (the live rows, a date) can lead either planner to that column's index, through every live row of the
// table, wherever its statistics are missing or say little.
QString keyedRows(const QString& name, const QString& table, const QString& keyColumn, const QString& keys);

// A name written as a literal, made a QString once for the literal: a screen of rows asks for its
// columns by name many thousand times. Literals only: the text is found again by its address.
const QString& literalName(const char* literal);

// The columns of a result, found by name without regard to letter case; shared by its rows.
class ResultColumns;

// One result row; columns are found by name without regard to letter case. A column asked for by a
// name the result does not have, or of a row that holds no values (a statement not on a row), is a
// DbError, as every other misuse of a result is.
class Row
{
public:
    Row() = default;
    explicit Row(const QSqlRecord& record);
    Row(std::shared_ptr<const ResultColumns> columns, std::vector<QVariant> values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {
    }

    bool has(const QString& column) const;
    // The result's columns, also where the row holds no values.
    int count() const;
    QString columnName(int index) const;

    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    bool isNull(const QString& column) const;

    QString text(const QString& column) const;   // Null gives empty text
    qint64 integer(const QString& column) const; // Null gives 0; text is read as its leading number
    double real(const QString& column) const;
    Money money(const QString& column) const;
    QDateTime dateTime(const QString& column) const; // Null gives an invalid value
    QDate date(const QString& column) const;
    QTime time(const QString& column) const;
    bool flag(const QString& column) const; // non-zero, or the text "True"

private:
    int indexOf(const QString& column) const;
    const QVariant& at(const QString& column) const;
    std::shared_ptr<const ResultColumns> m_columns;
    std::vector<QVariant> m_values;
};

// What a look-up of one row found: the row, or none. A row that was not found is never read: its
// columns are refused as a DbError, where a bare optional would read memory that holds no row.
class FoundRow : public std::optional<Row>
{
public:
    FoundRow() = default;
    explicit FoundRow(const QString& statement) : m_statement(statement) {}
    FoundRow(Row row) : std::optional<Row>(std::move(row)) {}

    const Row* operator->() const { return &found(); }
    Row* operator->() { return &found(); }
    const Row& operator*() const& { return found(); }
    Row& operator*() & { return found(); }
    Row&& operator*() && { return std::move(found()); }
    const Row& value() const& { return found(); }
    Row& value() & { return found(); }
    Row&& value() && { return std::move(found()); }

private:
    // Throws where no row was found.
    void mustHaveFound() const;
    const Row& found() const
    {
        mustHaveFound();
        return std::optional<Row>::operator*();
    }
    Row& found()
    {
        mustHaveFound();
        return std::optional<Row>::operator*();
    }
    QString m_statement; // that found none
};

class Database;
class SqliteWrite;

// A prepared statement that can be run many times with new values. Its rows are read one by one as
// they come; any other statement run on the connection meanwhile has the rest read into memory first,
// so a read in a loop may run others between its rows.
class Statement
{
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void run(const SqlParams& params = {});
    // False past the last row; a read the driver cut short throws instead.
    bool next();
    Row row() const;
    int rowsAffected() const;

private:
    friend class Database;
    void prepareOnConnection();
    bool prepare();
    // Reads the rows still to come into memory, before another statement runs on the connection.
    void readRest();

    Database& m_db;
    QString m_sql;
    QSqlQuery m_query;
    qint64 m_preparedOn = 0;                        // the connection's serial when it was prepared
    std::shared_ptr<const ResultColumns> m_columns; // of the current result
    // Once the rest was read ahead: the row it was on, the rows to come, and why the driver stopped
    // short of the last, if it did.
    bool m_readAhead = false;
    std::optional<std::vector<QVariant>> m_current;
    std::deque<std::vector<QVariant>> m_ahead;
    std::optional<QSqlError> m_cut;
};

// Writes a caller holds back to send together. The connection hands it each statement before the
// statement runs, so that one touching the held tables finds them sent, and each transaction level's
// start and end, so that what a rolled-back level held goes with it. Levels are numbered from 1, the
// transaction itself.
class HeldWrites
{
public:
    virtual ~HeldWrites() = default;
    virtual void beforeStatement(const QString& sql) = 0;
    virtual void levelBegun(int level) = 0;
    // The transaction is about to commit: everything held is sent now.
    virtual void beforeCommit() = 0;
    virtual void levelEnded(int level, bool kept) = 0;
};

class Database
{
public:
    explicit Database(ConnectionSettings settings);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a closed connection and re-opens a broken one; an open, working connection is left as
    // it is, so an open transaction survives. Returns false with the reason on failure, and its cause
    // (DiskFull where the database was reached but its disk is full, else Statement).
    bool open(QString* error = nullptr, DbError::Cause* cause = nullptr);
    bool isOpen() const;
    void close();

    const Dialect& dialect() const { return m_dialect; }
    const ConnectionSettings& settings() const { return m_settings; }
    QSqlDatabase handle() const;

    int exec(const QString& sql, const SqlParams& params = {});
    std::vector<Row> select(const QString& sql, const SqlParams& params = {});
    FoundRow first(const QString& sql, const SqlParams& params = {});
    QVariant scalar(const QString& sql, const SqlParams& params = {});
    // Runs an INSERT and returns the key the database gave the new row.
    qint64 insertReturningKey(const QString& insertSql, const SqlParams& params, const QString& keyColumn);
    // Inserts rows of the same columns ("INSERT INTO t (a, b)" is the head) in few statements: as many
    // of the most rows the bound values allow as the rows fill, the rest in statements of a few fixed
    // sizes (see rowsPerStatement), so that the texts repeat and stay kept. With returning ("a, b"), the
    // inserted rows' columns it names, in no set order.
    std::vector<Row> insertRows(const QString& insertHead, const std::vector<SqlParams>& rows,
                                const QString& returning = {});
    // The rows of each statement that sends a set of rows, at most `most` a statement: as many of the
    // most as the set fills, then the rest by its digits in base 16 (d x 16^k rows a statement), so
    // that a rest of fewer than 256 rows takes at most two statements.
    static std::vector<std::size_t> rowsPerStatement(std::size_t rows, std::size_t most);
    // The most values a statement binds (a set of rows or of keys), under the driver's limit.
    int valuesPerStatement();

    // Serialises largest-plus-one draws on the table until the current transaction ends. Tables of
    // the lock order are taken in that order (see lockorder.h); on the server they are held by keys
    // that only other lockers wait for, so the server's own upkeep of the table goes on beside them.
    // So is another table once a table of the order is held (a document's lines, logs and side
    // tables); one locked alone (a master, a setting) is locked itself as well.
    void lockTable(const QString& table);
    // Locks every table named: those of the lock order in that order, whatever order they are named
    // in, then the others, all in one round trip each for the keyed and the locked tables. A save that will
    // write several tables of the order takes them here first.
    void lockTables(const QStringList& tables);
    // The same, and on the server every table of the lock order is also locked itself, so that a
    // writer that takes no lock waits as well (what empties tables must hold off every writer).
    void lockTablesAgainstEveryWriter(const QStringList& tables);
    // Whether this connection's locks are held to the lock order (the schema installer, which one
    // workstation at a time runs, changes tables in whatever order it declares them).
    void checkLockOrder(bool on) { m_lockOrderChecked = on; }
    // Told of each table lock once it is held: lets tests hold a save between two of its locks.
    void setLockObserver(std::function<void(const QString& table)> observer)
    {
        m_lockObserver = std::move(observer);
    }

    // Statements sent to the server so far on this connection: lets tests and benchmarks count them.
    qint64 statementCount() const { return m_statements; }
    // Result rows fetched so far on this connection, through any of the calls above.
    qint64 rowCount() const { return m_rows; }
    // Called with each statement and its values as it is sent (benchmarks replay them raw); empty
    // to stop.
    using StatementWatcher = std::function<void(const QString& sql, const SqlParams& params)>;
    void watchStatements(StatementWatcher watcher) { m_watcher = std::move(watcher); }
    // Told of every statement and level while set (null to stop); see HeldWrites.
    void holdWrites(HeldWrites* held) { m_held = held; }
    // Called with each statement, transaction control and table lock once it has run, and the time it
    // took (benchmarks split a save's time by it); empty to stop. It runs before a read's rows are read:
    // a statement it ran would cut them short.
    using StatementTimer = std::function<void(const QString& sql, qint64 nanoseconds)>;
    void timeStatements(StatementTimer timer) { m_timer = std::move(timer); }
    // Statements the server refused as a deadlock, for the same counts.
    qint64 deadlockCount() const { return m_deadlocks; }
    // Transaction control and table locks sent so far, which the statement count leaves out.
    qint64 controlStatementCount() const { return m_controls; }

    // Brings the planner's statistics up to date as the database advises, where the program keeps them
    // (SQLite: of the tables this connection read that have none, or have grown far since), outside a
    // transaction only, and never waiting for another workstation's lock: a failure leaves them to the
    // next time. The connection does so itself as it closes, and after a commit once an hour.
    void keepStatistics();
    // Every table's statistics renewed after bulk work (an upgrade's), where the program keeps them.
    void renewStatistics();

    bool inTransaction() const { return m_depth > 0; }
    int transactionDepth() const { return m_depth; }
    // Moves on whenever what the connection wrote may be undone or seen by others: a transaction
    // begun or ended, a savepoint rolled back. What a caller worked out from its own writes holds
    // only while the mark stays the same.
    qint64 transactionMark() const { return m_mark; }

    QStringList tableNames();
    QStringList columnNames(const QString& table);

private:
    friend class Transaction;
    friend class Statement;
    friend void keepPrepared(Database& db, bool on);
    friend bool keepsPrepared(const Database& db);
    friend void keepAtMost(Database& db, int statements);
    struct KeptStatements;

    // A kept statement also keeps its result's columns: slot, where given, is pointed at them (null
    // when the statement is not kept).
    QSqlQuery prepared(const QString& sql, const SqlParams& params,
                       std::shared_ptr<const ResultColumns>** slot = nullptr);
    // Before anything is sent on the connection: the statement whose rows are still coming reads the
    // rest now, as the server's driver would drop them once another statement runs.
    void settleRead();
    // A read that stopped before its last row with the driver's error: a failed statement.
    [[noreturn]] void readCut(const QSqlError& error, const QString& sql);
    // The next row of a query, or false past its last; a read the driver cut short throws.
    bool nextRow(QSqlQuery& query, const QString& sql);
    bool runOnce(QSqlQuery& query, const QString& sql, const SqlParams& params);
    // Transaction control is never run again on a new connection: only what asks for it retries.
    void execRaw(const QString& sql, bool retries = false);
    // Statements of the statistics' upkeep, each whether or not the one before failed.
    void runUpkeep(const QStringList& statements);
    // After a failed statement: false when the connection is there (the statement itself failed);
    // true when it was lost and opened again outside a transaction, so the statement may run once
    // more. A connection lost inside a transaction, or that cannot be opened again, throws.
    bool recovered(const QSqlQuery& failed, const QString& sql);
    bool connectionLost();
    void reopenOrFail(const QString& sql);
    bool reopen(QString* reason);
    void bindAll(QSqlQuery& query, const QString& sql, const SqlParams& params) const;
    // The values as the statement stores them, each judged as bindAll judges it.
    std::vector<QVariant> boundValues(const QString& sql, const SqlParams& params) const;
    // A write of many values that SQLite prepares itself (see sqlitewrite.h); its rows changed.
    int execNatively(const QString& sql, const SqlParams& params);
    // What a writing statement's text shows of the amounts it stores: the placeholders to judge as a
    // money or real column's value, and the columns of that kind a value may reach in a shape not read
    // (unread) or in any shape (reached).
    struct AmountReading
    {
        QSet<int> judged;
        QStringList unread; // "table.column", "table." for any of its columns, "." for any table
        QStringList reached;
        int valuesTaken = -1; // as the reader counts them; -1 where it cannot
    };
    const AmountReading& amountReading(const QString& sql) const;
    [[noreturn]] void fail(const QSqlQuery& query, const QString& sql);
    [[noreturn]] void fail(const QSqlError& error, const QString& sql);
    void checkSameFile();
    // Before a statement runs: a write outside a transaction checks the file first; inside one, a
    // write to a table of the lock order counts as taking its lock.
    void beforeStatement(const QString& sql);
    // Before a statement is sent: the rows still coming read, the connection opened again where it went,
    // the held writes told and the statement checked (beforeStatement).
    void beforeSending(const QString& sql);
    void noteLock(const QString& table);
    // Sends the table's lock unless this transaction holds it already (none on SQLite).
    void sendLock(const QString& table);
    // Whether this transaction holds a lock of a table of the lock order (a document's).
    bool holdsOrderLock() const;
    void beginLevel();
    void commitLevel();
    void rollbackLevel();
    bool pingOutsideTransaction();

    ConnectionSettings m_settings;
    Dialect m_dialect;
    QString m_connectionName;
    int m_depth = 0;
    qint64 m_statements = 0;
    qint64 m_rows = 0;
    StatementWatcher m_watcher;
    StatementTimer m_timer;
    HeldWrites* m_held = nullptr;
    // The statements with values, kept prepared by text for the connection's life (none when off).
    std::unique_ptr<KeptStatements> m_kept;
    // The writes SQLite prepared itself, by text, for the connection's life (none kept when off).
    std::unordered_map<QString, std::unique_ptr<SqliteWrite>> m_nativeWrites;
    // The statement read row by row whose rows may still be coming.
    Statement* m_reading = nullptr;
    qint64 m_deadlocks = 0;
    bool m_reopening = false;
    // Moves on whenever the connection is let go: what was prepared before belongs to no connection.
    qint64 m_connectionSerial = 0;
    // The SQLite file the connection opened (device and inode), to notice it deleted or replaced.
    std::optional<std::pair<quint64, quint64>> m_fileIdentity;
    // Failed statements of an aborted transaction: the server can release them only after it ends.
    std::vector<QSqlQuery> m_failed;
    // The lock-order tables the current transaction holds, and the latest place among them.
    QSet<QString> m_heldTables;
    int m_heldRank = -1;
    // The tables locked at each open level: a lock is sent once per transaction, and a savepoint
    // rolled back gives up the locks taken under it. Names in lower case.
    std::vector<QSet<QString>> m_lockedAt;
    qint64 m_controls = 0;
    qint64 m_mark = 0;
    QElapsedTimer m_sinceUpkeep; // of the statistics
    int m_valuesLimit = 0;
    qint64 m_valuesLimitOf = -1; // the connection serial it was read on
    bool m_lockOrderChecked = true;
    mutable QHash<QString, AmountReading> m_amountReadings;
    std::function<void(const QString&)> m_lockObserver;
};

// One transaction per business action: rolls back unless commit() is reached. Nested inside
// another transaction it becomes a savepoint, so a service can be called inside a caller's save.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Database& m_db;
    bool m_done = false;
};
