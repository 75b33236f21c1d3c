#pragma once

#include "dialect.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class Database;

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    QVariant defaultValue; // a constant; invalid for none
    int length = 0;        // the longest text an entry box takes; 0 when unlimited
};

struct IndexDef
{
    QStringList columns;
    bool unique = false;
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
    TableDef& primaryKey(const QStringList& columns);
    TableDef& unique(const QStringList& columns);
    TableDef& index(const QStringList& columns);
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
    QStringList m_primaryKey;
    std::vector<IndexDef> m_indexes;
    std::function<void(Database&)> m_seed;
};

// Every table of the system. Each area adds its own tables through its register function, which
// first registers the areas it builds on; adding a table twice keeps the first declaration.
class SchemaCatalogue
{
public:
    static SchemaCatalogue& global();

    void add(TableDef table);
    const TableDef* find(const QString& table) const;
    bool hasColumn(const QString& table, const QString& column) const;
    const std::vector<TableDef>& tables() const { return m_tables; }

private:
    std::vector<TableDef> m_tables;
};

// Creates missing tables, columns and indexes, idempotently, and seeds new tables.
class SchemaInstaller
{
public:
    static void install(Database& db, const SchemaCatalogue& catalogue = SchemaCatalogue::global());
    static QString createTableSql(const Dialect& dialect, const TableDef& table);
};

// The tables of the common layer.
void registerCommonSchema();
