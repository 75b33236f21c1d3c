#include "inuselinks.h"

#include "common/recordform.h"

InUseLinks& InUseLinks::global()
{
    static InUseLinks links;
    return links;
}

void InUseLinks::add(InUseLink link)
{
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
    std::vector<InUseLink> result;
    for (const InUseLink& l : m_links)
        if (l.masterTable.compare(masterTable, Qt::CaseInsensitive) == 0)
            result.push_back(l);
    return result;
}

SqlValue InUse::valueOf(const InUseLink& link, qint64 key, const FieldValues& values) const
{
    if (link.masterColumn.compare(m_form.keyColumn, Qt::CaseInsensitive) == 0)
        return key;
    const Field* field = m_form.field(link.masterColumn);
    return field ? field->stored(values.value(field->column)) : SqlNull;
}

bool InUse::refers(const InUseLink& link, const SqlValue& value)
{
    if (!value.variant().isValid() || value.variant().isNull())
        return false;
    const QString table = Dialect::identifier(link.table);
    QString sql =
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, Dialect::identifier(link.column));
    SqlParams params{value};
    if (!link.deletedColumn.isEmpty()) {
        const QString deleted = Dialect::identifier(link.deletedColumn);
        sql += QStringLiteral(" AND (%1 IS NULL OR %1 <> ?)").arg(deleted);
        params.push_back(SqlValue(link.deletedValue));
    }
    return m_db.first(sql + QStringLiteral(" LIMIT 1"), params).has_value();
}

bool InUse::blocksDelete(qint64 key, const FieldValues& values)
{
    for (const InUseLink& link : m_links.of(m_form.table))
        if (link.effect == InUseLink::Effect::BlocksDelete && refers(link, valueOf(link, key, values)))
            return true;
    return false;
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
