/*
 * Supplies the starting values of a blank company, fills the gaps of a stored one and tests its
 * financial year, all on plain values without touching the window or the database.
 */
#include "companyrecord.h"

#include "companyfields.h"
#include "settingsloader.h"

#include "common/database.h"

CompanyValues CompanyRecord::defaults(const QDate& today)
{
    CompanyValues values = clearedValues(companyFields());
    const auto [yearStart, yearEnd] = SettingsLoader::financialYear(today);
    values[QStringLiteral("ys_date")] = yearStart;
    values[QStringLiteral("ye_Date")] = yearEnd;
    return values;
}

CompanyValues CompanyRecord::fromRow(const Row& row, const QDate& today)
{
    CompanyValues values = loadedValues(companyFields(), row);
    if (row.isNull(QStringLiteral("ys_date")))
        values[QStringLiteral("ys_date")] = QDate(today.year(), 4, 1);
    if (row.isNull(QStringLiteral("ye_Date")))
        values[QStringLiteral("ye_Date")] = QDate(today.year() + 1, 3, 31);
    return values;
}

bool CompanyRecord::isWholeFinancialYear(const CompanyValues& values)
{
    const QDate start = values.value(QStringLiteral("ys_date")).toDate();
    const QDate end = values.value(QStringLiteral("ye_Date")).toDate();
    // A start of 1 April 2024 needs the end 31 March 2025. A missing or invalid start fails.
    return start.isValid() && end == start.addYears(1).addDays(-1);
}
