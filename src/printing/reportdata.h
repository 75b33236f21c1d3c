#pragma once

#include "reporttable.h"

#include <vector>

// The tables one print hands to its layout, by name without regard to letter case (a bill hands its
// header, day lines and receipts at once).
class ReportData
{
public:
    ReportData() = default;
    ReportData(ReportTable table) { add(std::move(table)); }

    // Replaces a table of the same name.
    void add(ReportTable table);
    const ReportTable* table(const QString& name) const;
    // The first table added; nullptr when there is none.
    const ReportTable* first() const { return m_tables.empty() ? nullptr : &m_tables.front(); }
    bool isEmpty() const { return m_tables.empty(); }

private:
    std::vector<ReportTable> m_tables;
};
