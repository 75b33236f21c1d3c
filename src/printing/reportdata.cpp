/*
 * Keeps report tables under names compared without regard to case: adding a name already held
 * replaces that table in its place, and looking up an unknown name gives null.
 */
#include "reportdata.h"

void ReportData::add(ReportTable table)
{
    for (ReportTable& existing : m_tables)
        if (existing.name().compare(table.name(), Qt::CaseInsensitive) == 0) {
            existing = std::move(table);
            return;
        }
    m_tables.push_back(std::move(table));
}

const ReportTable* ReportData::table(const QString& name) const
{
    for (const ReportTable& table : m_tables)
        if (table.name().compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}
