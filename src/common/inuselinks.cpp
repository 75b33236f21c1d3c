/*
 * Answers whether other tables still refer to a form's record, and by what name to call the row
 * that does. InUseLinks is the shared registry of links and of naming functions per table, and
 * must be filled before it is asked. InUse takes the links to its form's table, works out the
 * value each one compares with, and queries for a holder. Deleting needs the holder's name, while
 * locking a field only needs to know that one exists.
 */
#include "inuselinks.h"

#include "common/recordform.h"
#include "common/schema.h"
#include "common/values.h"

namespace {

// The column a table's rows are told apart by: its primary key, else its identity; empty when none.
QString keyOf(const QString& table)
{
    // A table the catalogue does not know has no key, and callers then do without one.
    const TableDef* def = SchemaCatalogue::global().find(table);
    if (!def)
        return {};
    // Of a primary key over several columns only the first is used.
    if (!def->primaryKeyColumns().isEmpty())
        return def->primaryKeyColumns().first();
    for (const ColumnDef& column : def->columns())
        if (column.type == ColumnType::Identity)
            return column.name;
    return {};
}

} // namespace

InUseLinks& InUseLinks::global()
{
    static InUseLinks links;
    return links;
}

void InUseLinks::add(InUseLink link)
{
    // A link equal in these five values is dropped and the first registration stays. Effect and
    // locked column are among them, so one reference can both block a delete and lock several
    // fields. The deleted mark and the master column are not compared.
    for (const InUseLink& l : m_links) {
        if (l.table.compare(link.table, Qt::CaseInsensitive) == 0 &&
            l.column.compare(link.column, Qt::CaseInsensitive) == 0 &&
            l.masterTable.compare(link.masterTable, Qt::CaseInsensitive) == 0 && l.effect == link.effect &&
            l.lockedColumn.compare(link.lockedColumn, Qt::CaseInsensitive) == 0)
            return;
    }
    m_links.push_back(std::move(link));
}

std::vector<InUseLink> InUseLinks::of(const QString& masterTable) const
{
    // Copies in registration order, which also decides which holder deleteHolder reports first.
    std::vector<InUseLink> result;
    for (const InUseLink& l : m_links)
        if (l.masterTable.compare(masterTable, Qt::CaseInsensitive) == 0)
            result.push_back(l);
    return result;
}

void InUseLinks::name(const QString& table, InUseName name)
{
    // Lower-cased keys make the lookup ignore letter case. Naming a table again replaces its
    // earlier name.
    m_names[table.toLower()] = std::move(name);
}

bool InUseLinks::names(const QString& table) const
{
    return m_names.contains(table.toLower());
}

QString InUseLinks::nameOf(Database& db, const QString& table, const Row& row) const
{
    // The registry passes itself along so that a naming function can ask for the name of a row in
    // another table, as document does.
    if (const auto it = m_names.find(table.toLower()); it != m_names.end())
        return it->second(db, row, *this);
    const QString key = keyOf(table);
    return key.isEmpty() ? QStringLiteral("a record of %1").arg(table)
                         : QStringLiteral("%1 %2").arg(table, row.text(key));
}

std::optional<QString> InUseLinks::nameOf(Database& db, const QString& table, const QString& column,
                                          const SqlValue& value) const
{
    // Table and column names cannot be bound as parameters, so they go through the dialect's
    // quoting; the value is bound. No matching row gives no name, which the caller can tell from
    // an empty one.
    const auto row = db.first(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                  .arg(Dialect::identifier(table), Dialect::identifier(column)),
                              {value});
    if (!row)
        return std::nullopt;
    return nameOf(db, table, *row);
}

namespace InUseNames {

QString shown(const Row& row, const QString& column)
{
    return asciiTrim(row.text(column));
}

QString day(const Row& row, const QString& column)
{
    const QDate date = row.date(column);
    return date.isValid() ? displayDate(date) : QString();
}

QString lookup(Database& db, const QString& table, const QString& keyColumn, const QVariant& value,
               const QString& column)
{
    const auto row = db.first(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(Dialect::identifier(column), Dialect::identifier(table), Dialect::identifier(keyColumn)),
        {SqlValue(value)});
    return row ? shown(*row, column) : QString();
}

InUseName columns(const QString& what, const QStringList& columns)
{
    // The lists are captured by value because the function is kept and called long after this one
    // returns.
    return [what, columns](Database&, const Row& row, const InUseLinks&) {
        QStringList texts;
        for (const QString& column : columns)
            if (const QString text = shown(row, column); !text.isEmpty())
                texts << text;
        // "Room" with the texts "101", "Deluxe" and "2" gives "Room 101 (Deluxe, 2)". Blank
        // columns were skipped above, so without "101" it becomes "Room Deluxe (2)".
        QString name = what;
        if (!texts.isEmpty())
            name += QLatin1Char(' ') + texts.takeFirst();
        if (!texts.isEmpty())
            name += QStringLiteral(" (%1)").arg(texts.join(QStringLiteral(", ")));
        return name;
    };
}

InUseName numbered(const QString& what, const QString& numberColumn, const QString& dayColumn)
{
    return [=](Database&, const Row& row, const InUseLinks&) {
        QString name = what + QLatin1Char(' ') + shown(row, numberColumn);
        // A missing or invalid date leaves out the " of " part as well.
        if (const QString date = day(row, dayColumn); !date.isEmpty())
            name += QStringLiteral(" of ") + date;
        return name;
    };
}

InUseName document(const QString& column, const QString& documentTable, const QString& documentKey)
{
    // Names a line by the document it belongs to, through that table's own naming function. Such a
    // chain has to end in a table named another way, or the calls would never return.
    return [=](Database& db, const Row& row, const InUseLinks& links) {
        return links.nameOf(db, documentTable, documentKey, row.value(column))
            .value_or(QStringLiteral("a line of a %1 that is gone").arg(documentTable));
    };
}

} // namespace InUseNames

QString EntryExistNotice(const QString& holder)
{
    return kEntryExistNotice + QStringLiteral("\nIn use by: ") + holder;
}

SqlValue InUse::valueOf(const InUseLink& link, qint64 key, const FieldValues& values) const
{
    // A link to the form's key takes the key as given; any other takes the field's value in its
    // stored form. A master column the form has no field for gives null, which firstHolder treats
    // as unused.
    if (link.masterColumn.compare(m_form.keyColumn, Qt::CaseInsensitive) == 0)
        return key;
    const Field* field = m_form.field(link.masterColumn);
    return field ? field->stored(values.value(field->column)) : SqlNull;
}

// whole: the row read whole, the first by its key, for its name.
std::optional<Row> InUse::firstHolder(const InUseLink& link, const SqlValue& value, bool whole)
{
    // A null value refers to nothing, so no query is run.
    if (!value.variant().isValid() || value.variant().isNull())
        return std::nullopt;
    const QString table = Dialect::identifier(link.table);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(whole ? QStringLiteral("*") : QStringLiteral("1"), table, Dialect::identifier(link.column));
    SqlParams params{value};
    if (!link.deletedColumn.isEmpty()) {
        const QString deleted = Dialect::identifier(link.deletedColumn);
        // In SQL, NULL <> value is not true, so without the IS NULL test rows that never had a
        // deleted mark would be missed. The mark is bound second, matching the order of the
        // placeholders.
        sql += QStringLiteral(" AND (%1 IS NULL OR %1 <> ?)").arg(deleted);
        params.push_back(SqlValue(link.deletedValue));
    }
    // Ordering makes the named row the same one each time. The bare existence check skips it, as
    // any row will do.
    if (const QString key = keyOf(link.table); whole && !key.isEmpty())
        sql += QStringLiteral(" ORDER BY %1").arg(Dialect::identifier(key));
    return m_db.first(sql + QStringLiteral(" LIMIT 1"), params);
}

bool InUse::refers(const InUseLink& link, const SqlValue& value)
{
    return firstHolder(link, value, false).has_value();
}

std::optional<QString> InUse::holder(const InUseLink& link, const SqlValue& value)
{
    const auto row = firstHolder(link, value, true);
    if (!row)
        return std::nullopt;
    return m_links.nameOf(m_db, link.table, *row);
}

std::optional<QString> InUse::deleteHolder(qint64 key, const FieldValues& values)
{
    // Stops at the first blocking link with a holder, so the links after it are not queried.
    for (const InUseLink& link : m_links.of(m_form.table))
        if (link.effect == InUseLink::Effect::BlocksDelete)
            if (auto name = holder(link, valueOf(link, key, values)))
                return name;
    return std::nullopt;
}

QStringList InUse::lockedColumns(qint64 key, const FieldValues& values)
{
    QStringList locked;
    for (const InUseLink& link : m_links.of(m_form.table))
        if (link.effect == InUseLink::Effect::LocksField && !locked.contains(link.lockedColumn) &&
            refers(link, valueOf(link, key, values)))
            locked << link.lockedColumn;
    return locked;
}
