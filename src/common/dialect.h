#pragma once

#include "settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

class Money;
class QSqlDatabase;
enum class PlaceholderNumbering : int;

enum class ColumnType
{
    Text,
    Integer,
    Real,
    Money,
    DateTime,
    Flag,
    Identity
};

// Everything that differs between the embedded SQLite database and a PostgreSQL server.
// Nothing outside this class asks which one it runs on.
class Dialect
{
public:
    using Kind = ConnectionSettings::Driver;

    explicit Dialect(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    QString name() const;
    QString qtDriverName() const;
    QString connectOptions() const;
    // Which bound value each placeholder of a statement takes through the driver.
    PlaceholderNumbering placeholderNumbering() const;

    // Statements run once on a new connection, and once on a database before its schema is made.
    QStringList sessionSetup(const ConnectionSettings& settings) const;
    // Finds the working schema by its exact name (bound); empty where there are no schemas.
    QString schemaExistsQuery() const;
    // Where the extension that gives text columns their type (citext) lies: one row (nspname; on_path,
    // whether the connection's search path reaches it; hotel, whether a hotel's tables are there too:
    // the working schema, or one holding the table bound), none while it is not installed; empty where
    // text needs no extension.
    QString textTypeHomeQuery() const;
    // Puts the schema bound at the end of the connection's search path.
    QString searchPathAppendQuery() const;
    // The extension made, or moved out of a hotel's schema, where every hotel's search path finds it,
    // apart from any hotel: a hotel installed or dropped never takes it along.
    QString textTypeInstallStatement() const;
    QString textTypeMoveStatement() const;
    // Uses the type from the schema named, as the tables will: the server refuses it where the
    // program's user may not use that schema.
    QString textTypeUseQuery(const QString& schema) const;
    // Keeps the server's notices of a schema upgrade ("already exists, skipping") off the screen, until
    // the transaction ends; empty where there are none.
    QString quietNoticesStatement() const;
    // Registers what the connection needs before its first statement (SQLite's text collation);
    // false when that could not be done.
    bool prepareConnection(const QSqlDatabase& db) const;
    // The most values one statement may bind on the open connection: the SQLite library's own limit
    // as built, the server's protocol limit.
    int boundValueLimit(const QSqlDatabase& db) const;

    // Bounds of a range on a text column that holds every text beginning with the prefix, where
    // the dialect's LIKE can use no index and such a range can (SQLite's LIKE folds letter case in
    // a function); nothing elsewhere. An empty upper bound: none.
    std::optional<std::pair<QString, QString>> prefixSeekRange(const QString& prefix) const;

    QString columnType(ColumnType type) const;
    QString identityColumn() const;
    // An identifier as DDL and queries spell it; reserved words are quoted in one lower-case spelling.
    static QString identifier(const QString& name);
    static bool isReserved(const QString& name);

    QString beginStatement() const;
    // Serialises largest-plus-one draws on tables for the rest of the current transaction, taken in
    // the order named; none where the transaction's own write lock already does so. On the server a
    // table of the lock order is held by a key of its own rather than by a lock on the table, which
    // would shut out the server's vacuum and analysis while desks save. So is another table under a
    // document's key (its lines, logs and side tables: see lockorder.h); one locked alone is locked
    // itself as well, after its key.
    QStringList lockTablesStatements(const QStringList& tables, bool underDocument) const;
    // Locks the tables themselves against every writer, one that takes no key as well, in the order
    // named; empty where the transaction's own write lock already does so.
    QString tableLockStatement(const QStringList& tables) const;
    // Whether a statement is one of the two above (benchmarks time the wait for a save's locks).
    static bool isLockStatement(const QString& sql);
    // Added to a read of a row by its key: the row found cannot be deleted (nor its key changed) by
    // another connection until this transaction ends; empty where the transaction's own write lock
    // already holds every other writer off.
    QString keepRowClause() const;
    QString serverTimeQuery() const;
    // The tables of the working schema, and the columns of one (bound: the table name as stored).
    QString tableListQuery() const;
    QString columnListQuery() const;
    // Every (table_name, column_name) of the working schema, and the names of its indexes.
    QString allColumnsQuery() const;
    QString indexListQuery() const;
    // Finds a text column (bound: the table as stored, then the column lower-case) that holds texts of a
    // bounded length only: a row when it does; empty where a declared length bounds nothing.
    QString boundedTextColumnQuery() const;
    // Makes a column a text column of any length, as the catalogue declares text.
    QString unboundTextColumnStatement(const QString& table, const QString& column) const;
    // Renews the planner's statistics of a table that a long run has grown.
    QString renewStatisticsStatement(const QString& table) const;
    // Brings the planner's statistics up to date as the database advises, run in order outside a
    // transaction, each whether or not the one before it failed: on SQLite, of the tables the connection
    // read whose statistics are missing or far out of date, without waiting for another workstation's
    // write lock; empty where the server keeps them itself.
    QStringList statisticsUpkeep() const;
    // Every table's statistics renewed after bulk work (an upgrade's); empty where the server keeps them.
    QString statisticsRenewalStatement() const;
    // Taken at the start of a schema upgrade so that one workstation at a time upgrades; empty
    // where the transaction's own write lock already does so.
    QString schemaLockStatement() const;
    // The same lock taken only when it is free at once (a true or false answer); empty where the
    // transaction's begin waits for the lock instead.
    QString schemaTryLockStatement() const;
    // The same lock shared, for a start that only reads the version: it waits for an upgrade, never
    // for another start. Empty where readers never wait for the write lock.
    QString schemaSharedLockStatement() const;
    QString schemaTrySharedLockStatement() const;
    // Whether a failure means another connection holds the database's write lock.
    bool isLockWait(const QString& driverText) const;
    // Whether a writer that waits for a lock tries again now and then (SQLite's busy wait, its sleeps
    // growing to a tenth of a second) rather than being handed the lock when it is let go (the server's
    // queue): a run of short transactions one after another must then leave it room between them.
    bool waitingWritersPoll() const { return m_kind == Kind::Sqlite; }
    QString storedTableName(const QString& table) const;

    // Values as they are bound and read.
    QVariant toBindValue(const QVariant& value) const;
    // Whether an amount is stored and read back unchanged. SQLite keeps a binary double: up to
    // 900,719,925,474.0992 and only where the double reads back as the same four places.
    bool holdsExactly(const Money& amount) const;
    static QDateTime readDateTime(const QVariant& value);
    // The stored day and time of day as they were written, read without a time-zone conversion;
    // both invalid for Null or a text that holds no date.
    struct WallClock
    {
        QDate date;
        QTime time;
    };
    static WallClock readWallClock(const QVariant& value);

private:
    Kind m_kind;
};
