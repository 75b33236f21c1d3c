#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The first period of a print dialog or a stock report, by the periodic menu item that opened it.
struct ReportPeriod
{
    QDate from;
    QDate to;
};

// "0" or empty: today; "1": this month; "2": twelve months from the first of this month. Any other
// value has no period, so the pickers keep what they show.
std::optional<ReportPeriod> DefaultReportPeriod(const QString& period, const QDateTime& now);
