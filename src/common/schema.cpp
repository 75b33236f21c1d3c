#include "schema.h"

#include "database.h"

#include <QSet>

#include <stdexcept>

// ---- TableDef ----

TableDef& TableDef::add(const QString& column, ColumnType type, int length)
{
    for (const ColumnDef& c : m_columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            throw std::logic_error(("column declared twice: " + m_name + "." + column).toStdString());
    m_columns.push_back(ColumnDef{column, type, QVariant(), length});
    return *this;
}

TableDef& TableDef::identity(const QString& column) { return add(column, ColumnType::Identity); }
TableDef& TableDef::text(const QString& column, int length) { return add(column, ColumnType::Text, length); }
TableDef& TableDef::integer(const QString& column) { return add(column, ColumnType::Integer); }
TableDef& TableDef::real(const QString& column) { return add(column, ColumnType::Real); }
TableDef& TableDef::money(const QString& column) { return add(column, ColumnType::Money); }
TableDef& TableDef::dateTime(const QString& column) { return add(column, ColumnType::DateTime); }
TableDef& TableDef::flag(const QString& column) { return add(column, ColumnType::Flag); }

TableDef& TableDef::defaultsTo(const QVariant& value)
{
    m_columns.back().defaultValue = value;
    return *this;
}

TableDef& TableDef::primaryKey(const QStringList& columns)
{
    m_primaryKey = columns;
    return *this;
}

TableDef& TableDef::unique(const QStringList& columns)
{
    m_indexes.push_back(IndexDef{columns, true});
    return *this;
}

TableDef& TableDef::index(const QStringList& columns)
{
    m_indexes.push_back(IndexDef{columns, false});
    return *this;
}

TableDef& TableDef::seed(std::function<void(Database&)> fn)
{
    m_seed = std::move(fn);
    return *this;
}

const ColumnDef* TableDef::column(const QString& name) const
{
    for (const ColumnDef& c : m_columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// ---- SchemaCatalogue ----

SchemaCatalogue& SchemaCatalogue::global()
{
    static SchemaCatalogue catalogue;
    return catalogue;
}

void SchemaCatalogue::add(TableDef table)
{
    if (!find(table.name()))
        m_tables.push_back(std::move(table));
}

const TableDef* SchemaCatalogue::find(const QString& table) const
{
    for (const TableDef& t : m_tables)
        if (t.name().compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

bool SchemaCatalogue::hasColumn(const QString& table, const QString& column) const
{
    const TableDef* t = find(table);
    return t && t->column(column);
}

// ---- SchemaInstaller ----

namespace {

QString literal(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default: {
        QString text = value.toString();
        text.replace(u'\'', QStringLiteral("''"));
        return u'\'' + text + u'\'';
    }
    }
}

QString columnSql(const Dialect& dialect, const ColumnDef& column)
{
    QString sql = Dialect::identifier(column.name) + u' ' + dialect.columnType(column.type);
    if (column.defaultValue.isValid())
        sql += QStringLiteral(" DEFAULT ") + literal(column.defaultValue);
    return sql;
}

QString indexName(const TableDef& table, const IndexDef& index)
{
    QString name = (index.unique ? QStringLiteral("ux_") : QStringLiteral("ix_")) + table.name();
    for (const QString& c : index.columns)
        name += u'_' + c;
    return name.toLower();
}

QString columnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << Dialect::identifier(c);
    return quoted.join(QStringLiteral(", "));
}

QSet<QString> lowerSet(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toLower());
    return set;
}

} // namespace

QString SchemaInstaller::createTableSql(const Dialect& dialect, const TableDef& table)
{
    QStringList parts;
    for (const ColumnDef& c : table.columns())
        parts << columnSql(dialect, c);
    if (!table.primaryKeyColumns().isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(columnList(table.primaryKeyColumns()));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Dialect::identifier(table.name()), parts.join(QStringLiteral(", ")));
}

void SchemaInstaller::install(Database& db, const SchemaCatalogue& catalogue)
{
    for (const QString& sql : db.dialect().databaseSetup()) {
        try {
            db.exec(sql);
        } catch (const DbError&) {
            // Without the right to create it, the extension must already be there; the tables
            // below fail clearly if it is not.
        }
    }

    Transaction tx(db);
    const QSet<QString> existing = lowerSet(db.tableNames());
    for (const TableDef& table : catalogue.tables()) {
        if (!existing.contains(table.name().toLower())) {
            db.exec(createTableSql(db.dialect(), table));
            if (table.seedFunction())
                table.seedFunction()(db);
        } else {
            const QSet<QString> columns = lowerSet(db.columnNames(table.name()));
            for (const ColumnDef& c : table.columns())
                if (!columns.contains(c.name.toLower()) && c.type != ColumnType::Identity)
                    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(Dialect::identifier(table.name()), columnSql(db.dialect(), c)));
        }
        for (const IndexDef& index : table.indexes())
            db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), indexName(table, index),
                             Dialect::identifier(table.name()), columnList(index.columns)));
    }
    tx.commit();
}
