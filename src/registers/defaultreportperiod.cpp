/*
 * Turns a menu item's period code into a date range whose two ends both count.
 */
#include "defaultreportperiod.h"

#include "common/values.h"

std::optional<ReportPeriod> DefaultReportPeriod(const QString& period, const QDateTime& now)
{
    const QString value = asciiTrim(period);
    const QDate today = now.date();
    const QDate first(today.year(), today.month(), 1);
    if (value.isEmpty() || value == QLatin1String("0"))
        return ReportPeriod{today, today};
    if (value == QLatin1String("1"))
        return ReportPeriod{first, first.addMonths(1).addDays(-1)};
    // Going back a day from the first of a month copes with month lengths: on 15 February 2024,
    // "1" ends on 29 February and "2" on 31 January 2025.
    if (value == QLatin1String("2"))
        return ReportPeriod{first, first.addMonths(12).addDays(-1)};
    return std::nullopt;
}
