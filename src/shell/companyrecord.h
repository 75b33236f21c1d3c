#pragma once

#include "companystore.h"

#include <QDate>

class Row;

// The rules of the company window's values, without the window.
class CompanyRecord
{
public:
    // A blank entry: no texts, no registration dates, the financial year that holds today,
    // company type 2, tax structure 0, every flag clear.
    static CompanyValues defaults(const QDate& today);
    // A stored row as the window shows it: Null texts empty, a Null year start 1 April of this
    // calendar year and a Null year end 31 March of the next, Null list positions their defaults.
    static CompanyValues fromRow(const Row& row, const QDate& today);
    // The year must run twelve whole months: the end is the day before the start one year later.
    static bool isWholeFinancialYear(const CompanyValues& values);
};
