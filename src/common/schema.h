#pragma once

#include "database.h"
#include "dialect.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    QVariant defaultValue; // a constant; invalid for none
    int length = 0;        // the longest text an entry box takes; 0 when unlimited
};

struct IndexDef
{
    QStringList columns; // or expressions, each in parentheses
    bool unique = false;
    QString name;  // empty: made from the table and the columns
    QString where; // a partial index holds only the rows this condition selects
    int step = 0;  // the upgrade step that builds it on databases made before it; 0: the installer
};

// One table of the catalogue, declared once for both dialects:
//   TableDef("login").identity("log_id").text("loginID", 50).unique({"loginID"});
class TableDef
{
public:
    explicit TableDef(QString name) : m_name(std::move(name)) {}

    TableDef& identity(const QString& column);
    TableDef& text(const QString& column, int length = 0);
    TableDef& integer(const QString& column);
    TableDef& real(const QString& column);
    TableDef& money(const QString& column);
    TableDef& dateTime(const QString& column);
    TableDef& flag(const QString& column);
    TableDef& defaultsTo(const QVariant& value); // for the last column declared
    // The version column that saves check and move on (rowversion.h); 0 on existing rows.
    TableDef& versioned();
    TableDef& primaryKey(const QStringList& columns);
    TableDef& unique(const QStringList& columns);
    TableDef& index(const QStringList& columns);
    // An index under its own name whose keys may be expressions, each in parentheses, holding only
    // the rows the condition selects when one is given. A query reaches it by spelling the same
    // expressions (and the same condition) on the table's columns.
    TableDef& index(const QString& name, const QStringList& keys, const QString& where = {});
    // For the last index declared: databases made before it get it in that numbered step, which the
    // catalogue must register (its function may be empty); new tables get it when they are made.
    TableDef& builtInStep(int step);
    // Rows written once when the table is created (set-up rows that no window writes).
    TableDef& seed(std::function<void(Database&)> fn);

    const QString& name() const { return m_name; }
    const std::vector<ColumnDef>& columns() const { return m_columns; }
    const QStringList& primaryKeyColumns() const { return m_primaryKey; }
    const std::vector<IndexDef>& indexes() const { return m_indexes; }
    const std::function<void(Database&)>& seedFunction() const { return m_seed; }
    const ColumnDef* column(const QString& name) const;

private:
    TableDef& add(const QString& column, ColumnType type, int length = 0);

    QString m_name;
    std::vector<ColumnDef> m_columns;
    // Every statement's first run looks its columns up: by name, case aside.
    QHash<QString, std::size_t> m_columnAt;
    QStringList m_primaryKey;
    std::vector<IndexDef> m_indexes;
    std::function<void(Database&)> m_seed;
};

// A numbered upgrade step: work on stored data that declaring a table, column or index cannot
// do, such as a seed row for a table that already exists, filling a new column, or rebuilding a
// table. A step runs once on every database whose recorded version is below its number, new
// databases included, after the declared tables, columns and indexes are in place; so it must
// hold on a fresh database as well as on an old one (insert a seed row only where it is missing).
// A step also builds the indexes declared with its number (TableDef::builtInStep), before it runs.
struct SchemaStep
{
    int version = 0;
    QString what;
    std::function<void(Database&)> apply;
};

// Every table of the system. Each area adds its own tables through its register function, which
// first registers the areas it builds on; adding a table twice keeps the first declaration.
//
// Every change to the catalogue is a numbered step, so that the version tells databases apart (and
// the catalogue test, which keeps the catalogue of the newest step, fails on a change without one).
// Register it under the next free number in the area that owns the table:
//   - a new table, column or index: declare it on the table, and register the step with an empty
//     function; the installer adds what is missing. An index on a table that may already hold many
//     rows is declared with its step (.builtInStep(n)), so an upgrade builds it once, in its turn.
//   - anything else (seed rows into an existing table, filling a column, a rebuild) is the step's work:
//       catalogue.step(3, "seed the Advance posting key", [](Database& db) { ... });
//   - a change to how documents post: a step that posts the documents it touches again, through the
//     re-posting batch (its area registers such steps), so the ledger keeps agreeing with them.
class SchemaCatalogue
{
public:
    static SchemaCatalogue& global();

    void add(TableDef table);
    const TableDef* find(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    // The declared length of a text column; 0 when unlimited or not declared.
    int textLength(const QString& table, const QString& column) const;
    const std::vector<TableDef>& tables() const { return m_tables; }

    // Registers an upgrade step; numbers are unique across the system (registering the same step
    // again is ignored, another step under a taken number is a programming error).
    void step(int version, const QString& what, std::function<void(Database&)> apply);
    const std::vector<SchemaStep>& steps() const { return m_steps; } // by number
    // The version this catalogue makes: the highest step number, 0 without steps.
    int version() const;

private:
    std::vector<TableDef> m_tables;
    QHash<QString, std::size_t> m_tableAt; // by name, case aside
    std::vector<SchemaStep> m_steps;
};

// What a start did to the database.
struct SchemaUpgrade
{
    int from = 0;         // the version it found (0: none recorded)
    int to = 0;           // the version it left
    bool created = false; // a new database: none of the catalogue's tables was there
    bool changed = false; // the database was written (made or brought up to date)
};

// Work an upgrade step could not finish at start and left to an administrator, in words.
struct SchemaWorkLeft
{
    int version = 0;
    QString what;
};

// A database brought up to date by a newer program than this one: refused before anything is read or
// written, since this program would store and post by older rules.
class NewerDatabaseError : public DbError
{
public:
    NewerDatabaseError(int stored, int known);
};

// What a start is told while it brings the database up to date, each where given.
struct UpgradeWatch
{
    // Another workstation is upgrading: this one waits for it (called once).
    std::function<void()> waiting = {};
    // This workstation upgrades, from and to the versions given: called before the first change.
    std::function<void(int from, int to)> upgrading = {};
    // A step's long work, from the step (SchemaInstaller::stepProgress): what it does, how far it is.
    std::function<void(const QString& what, qint64 done, qint64 total)> working = {};
};

// Brings a database up to the catalogue: creates missing tables (seeding them), columns and
// indexes, runs the steps above the recorded version, and records each step run with its moment, all
// in one transaction that one workstation at a time runs. An up-to-date database is only read. A
// database whose version is above the catalogue's is refused (NewerDatabaseError); the version is read
// under the upgrade lock, so a start during another workstation's upgrade waits for it first.
class SchemaInstaller
{
public:
    // waiting, where given, is called (once) when another workstation is upgrading: this one then
    // waits for it (on SQLite for up to kUpgradeWaits busy timeouts) instead of failing at once.
    static SchemaUpgrade install(Database& db, const SchemaCatalogue& catalogue = SchemaCatalogue::global(),
                                 const std::function<void()>& waiting = {});
    static SchemaUpgrade install(Database& db, const SchemaCatalogue& catalogue, const UpgradeWatch& watch);
    static constexpr int kUpgradeWaits = 20;
    // Whether the database already holds everything the catalogue declares and its version.
    static bool isCurrent(Database& db, const SchemaCatalogue& catalogue = SchemaCatalogue::global());
    // The version recorded in the database; 0 for one made before versions were recorded.
    static int storedVersion(Database& db);
    static QString createTableSql(const Dialect& dialect, const TableDef& table);
    // The name an index is stored under, lower case.
    static QString indexName(const TableDef& table, const IndexDef& index);
    // Where it is not on the connection's search path already, the schema that holds the type of text
    // columns joins it; never a schema that holds another hotel.
    static void reachTextType(Database& db);

    // From a step's function, inside the upgrade: what the step leaves undone, told to an
    // administrator at each login until cleared.
    static void recordWorkLeft(Database& db, int version, const QString& what);
    // From a step's function, inside the upgrade: how far its long work has come, for the start to show.
    static void stepProgress(const QString& what, qint64 done, qint64 total);
    static std::vector<SchemaWorkLeft> workLeft(Database& db);
    static void clearWorkLeft(Database& db, int version);
};

// The tables of the common layer.
void registerCommonSchema();
