#pragma once

#include "common/field.h"

#include <QString>

#include <optional>
#include <vector>

class Database;
class Row;

// The values of the hotel's own record by column name (companyFields()): texts as QString, dates as
// QDate (invalid for no date), flags as bool, list positions as int.
using CompanyValues = FieldValues;

// The SQL over company_details.
class CompanyStore
{
public:
    explicit CompanyStore(Database& db) : m_db(db) {}

    // The row with the lowest code: the hotel's record for every reader.
    std::optional<Row> first();
    std::optional<Row> byCode(const QString& code);
    // Does a company carry this name, letter case ignored?
    bool nameTaken(const QString& name);
    // Draws the next code and adds the company under it, in one transaction; returns the code.
    QString insert(const CompanyValues& values);
    // Rewrites every column but the code, data_add and Stk_val_meth.
    void update(const QString& code, const CompanyValues& values);

    // "comp_" and one above the largest number after the first five characters of the codes.
    static QString nextCode(const std::vector<QString>& codes);
    // The number a code carries after "comp_".
    static qint64 codeNumber(const QString& code);

private:
    Database& m_db;
};
