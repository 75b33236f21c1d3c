#include "companyrecord.h"

#include "companyfields.h"
#include "settingsloader.h"

#include "common/database.h"

namespace {

constexpr int kDefaultCompanyType = 2;  // "General Inventory"
constexpr int kDefaultTaxStructure = 0; // "Bill Wise"

} // namespace

CompanyValues CompanyRecord::defaults(const QDate& today)
{
    CompanyValues values;
    const auto [yearStart, yearEnd] = SettingsLoader::financialYear(today);
    for (const CompanyField& field : companyFields()) {
        const QString column = QString::fromLatin1(field.column);
        switch (field.kind) {
        case CompanyField::Kind::Text:
        case CompanyField::Kind::PrintName:
            values[column] = QString();
            break;
        case CompanyField::Kind::YearStart:
            values[column] = yearStart;
            break;
        case CompanyField::Kind::YearEnd:
            values[column] = yearEnd;
            break;
        case CompanyField::Kind::RegistrationDate:
            values[column] = QDate();
            break;
        case CompanyField::Kind::Flag:
            values[column] = false;
            break;
        case CompanyField::Kind::CompanyType:
            values[column] = kDefaultCompanyType;
            break;
        case CompanyField::Kind::TaxStructure:
            values[column] = kDefaultTaxStructure;
            break;
        }
    }
    return values;
}

CompanyValues CompanyRecord::fromRow(const Row& row, const QDate& today)
{
    CompanyValues values;
    for (const CompanyField& field : companyFields()) {
        const QString column = QString::fromLatin1(field.column);
        const bool isNull = row.isNull(column);
        switch (field.kind) {
        case CompanyField::Kind::Text:
        case CompanyField::Kind::PrintName:
            values[column] = row.text(column);
            break;
        case CompanyField::Kind::YearStart:
            values[column] = isNull ? QDate(today.year(), 4, 1) : row.date(column);
            break;
        case CompanyField::Kind::YearEnd:
            values[column] = isNull ? QDate(today.year() + 1, 3, 31) : row.date(column);
            break;
        case CompanyField::Kind::RegistrationDate:
            values[column] = isNull ? QDate() : row.date(column);
            break;
        case CompanyField::Kind::Flag:
            values[column] = row.flag(column);
            break;
        case CompanyField::Kind::CompanyType:
            values[column] = isNull ? kDefaultCompanyType : int(row.integer(column));
            break;
        case CompanyField::Kind::TaxStructure:
            values[column] = isNull ? kDefaultTaxStructure : int(row.integer(column));
            break;
        }
    }
    return values;
}

bool CompanyRecord::isWholeFinancialYear(const CompanyValues& values)
{
    const QDate start = values.value(QStringLiteral("ys_date")).toDate();
    const QDate end = values.value(QStringLiteral("ye_Date")).toDate();
    return start.isValid() && end == start.addYears(1).addDays(-1);
}
