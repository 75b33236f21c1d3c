/*
 * Reads a JSON dump of an older database into table definitions and typed rows, then rebuilds a
 * live database from them. Reading needs only the fixture and the catalogue, so a fixture that no
 * longer fits the catalogue throws before any table is dropped. The fixture says which tables and
 * columns existed and in what order; types, lengths, defaults and keys come from the catalogue
 * passed in. That column order ties the two halves together, since row values are matched to
 * columns by position alone.
 */
#include "olderdatabase.h"

#include "common/dialect.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

const QString kVersions = QStringLiteral("schema_version");

// Converts by the column's type, not by the JSON value's own. Identity, Flag and Integer share the
// default branch and pass through a double, so whole numbers are exact up to 2^53.
SqlValue valueOf(const QJsonValue& value, ColumnType type)
{
    if (value.isNull())
        return SqlNull;
    switch (type) {
    case ColumnType::Text:
        // A text column may hold a bare JSON number. Seventeen significant digits are enough to
        // read the same double back: 12.5 gives "12.5", 0.1 gives "0.10000000000000001".
        return value.isString() ? value.toString() : QString::number(value.toDouble(), 'g', 17);
    case ColumnType::Money:
        return Money::fromDouble(value.toDouble());
    case ColumnType::Real:
        return value.toDouble();
    case ColumnType::DateTime:
        // A string of any other shape gives an invalid QDateTime, not an exception.
        return QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return qint64(value.toDouble());
    }
}

// The installer's own table, which no catalogue declares: its version, then what each step did, when,
// and what it left.
ColumnType versionsColumn(const QString& column)
{
    if (column == QStringLiteral("version"))
        return ColumnType::Integer;
    return column == QStringLiteral("upgraded_at") ? ColumnType::DateTime : ColumnType::Text;
}

} // namespace

OlderDatabase ReadOlderDatabase(const QString& name, const SchemaCatalogue& catalogue)
{
    QFile file(QStringLiteral(FO_OLDER_DATABASES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("the older database's fixture cannot be read: " + name).toStdString());
    // Text that does not parse as a JSON object gives an empty one, and so version 0 with no
    // tables.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    OlderDatabase older{root.value(QStringLiteral("version")).toInt(), {}};
    for (const QJsonValue& t : root.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject object = t.toObject();
        const QString table = object.value(QStringLiteral("name")).toString();
        const TableDef* now = catalogue.find(table);
        // Past this check a null definition can only mean the installer's version table, which the
        // branches below rely on.
        if (!now && table != kVersions)
            throw std::runtime_error(("a table the catalogue lost: " + table).toStdString());
        OlderTable loaded{TableDef(now ? now->name() : table), {}};
        // Runs parallel to the table's columns, one entry for each, so that a row's value i can be
        // converted by type i.
        std::vector<ColumnType> types;
        for (const QJsonValue& c : object.value(QStringLiteral("columns")).toArray()) {
            const ColumnDef* column = now ? now->column(c.toString()) : nullptr;
            if (now && !column)
                throw std::runtime_error(
                    ("a column the catalogue lost: " + table + "." + c.toString()).toStdString());
            const QString columnName = column ? column->name : c.toString();
            const ColumnType type = column ? column->type : versionsColumn(columnName);
            types.push_back(type);
            // The default set after this switch names no column, so it has to follow directly on
            // the column just added.
            switch (type) {
            case ColumnType::Identity:
                loaded.table.identity(columnName);
                break;
            case ColumnType::Text:
                loaded.table.text(columnName, column ? column->length : 0);
                break;
            case ColumnType::Money:
                loaded.table.money(columnName);
                break;
            case ColumnType::Real:
                loaded.table.real(columnName);
                break;
            case ColumnType::DateTime:
                loaded.table.dateTime(columnName);
                break;
            case ColumnType::Flag:
                loaded.table.flag(columnName);
                break;
            case ColumnType::Integer:
                loaded.table.integer(columnName);
                break;
            }
            // Its default as the older installer made it: a row written since leaves the column out.
            if (column && column->defaultValue.isValid())
                loaded.table.defaultsTo(column->defaultValue);
        }
        if (now && !now->primaryKeyColumns().isEmpty())
            loaded.table.primaryKey(now->primaryKeyColumns());
        for (const QJsonValue& r : object.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray values = r.toArray();
            SqlParams row;
            // A row may hold no more values than the table has columns, as the index into the
            // types is not checked.
            for (qsizetype i = 0; i < values.size(); ++i)
                row.push_back(valueOf(values[i], types[std::size_t(i)]));
            loaded.rows.push_back(std::move(row));
        }
        older.tables.push_back(std::move(loaded));
    }
    return older;
}

void LoadOlderDatabase(Database& db, const OlderDatabase& older)
{
    // Loaded as the installer works, without the saves' lock order.
    db.checkLockOrder(false);
    Transaction tx(db);
    // Tables prefixed sqlite_ are SQLite's own and cannot be dropped.
    for (const QString& table : db.tableNames())
        if (!table.startsWith(QStringLiteral("sqlite_")))
            db.exec(QStringLiteral("DROP TABLE %1").arg(Dialect::identifier(table)));
    // Rows carry their old identity keys, and on PostgreSQL an explicit key does not advance the
    // sequence. Setting it to the highest key, say 57, makes the next insert draw 58; a table
    // without rows keeps its fresh sequence.
    for (const OlderTable& t : older.tables) {
        db.exec(SchemaInstaller::createTableSql(db.dialect(), t.table));
        QStringList columns;
        for (const ColumnDef& c : t.table.columns())
            columns << Dialect::identifier(c.name);
        // With no rows there is nothing to insert, and the table is just left created.
        if (!t.rows.empty())
            db.insertRows(QStringLiteral("INSERT INTO %1 (%2)")
                              .arg(Dialect::identifier(t.table.name()), columns.join(u',')),
                          t.rows);
        // The server draws the next key of an identity past the rows loaded.
        for (const ColumnDef& c : t.table.columns())
            if (c.type == ColumnType::Identity && db.dialect().kind() == Dialect::Kind::Postgresql &&
                !t.rows.empty())
                db.scalar(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), (SELECT "
                                         "MAX(%2) FROM %3))")
                              .arg(Dialect::identifier(t.table.name()), c.name.toLower(),
                                   Dialect::identifier(t.table.name())));
    }
    tx.commit();
    db.checkLockOrder(true);
}
