#pragma once

#include "reportdata.h"
#include "reportfilter.h"

#include <functional>

// The stores that fetch a report's rows for a typed filter, registered by the area that owns the
// data under the report's name (letter case ignored).
class ReportSources
{
public:
    using Source = std::function<ReportData(const ReportFilter&)>;

    static void add(const QString& reportName, Source source);
    static void remove(const QString& reportName);
    // nullptr when no area registered the report.
    static const Source* find(const QString& reportName);
};
