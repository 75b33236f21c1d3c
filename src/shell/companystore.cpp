/*
 * Reads and writes the rows of company_details, with the column list taken from companyFields().
 * insert and update build their SQL from columnNames and their parameters from storedValues; both
 * walk writtenFields, so names and values line up by position. Company codes are text with a
 * number inside, and codeNumber is used wherever they are ranked.
 */
#include "companystore.h"

#include "companyfields.h"

#include "common/database.h"
#include "common/values.h"

#include <QDate>

namespace {

const QString kAll = QStringLiteral("SELECT * FROM company_details ORDER BY comp_id");
const QString kByCode = QStringLiteral("SELECT * FROM company_details WHERE comp_id = ?");
const QString kByName =
    QStringLiteral("SELECT comp_id FROM company_details WHERE comp_name = ? ORDER BY comp_id");
const QString kCodes = QStringLiteral("SELECT comp_id FROM company_details ORDER BY comp_id");

// The columns a save writes: every field but the code.
std::vector<const Field*> writtenFields()
{
    // Points into the static field list of companyFields(), so the pointers outlive this call.
    std::vector<const Field*> fields;
    for (const Field& field : companyFields())
        if (field.kind != Field::Kind::Key)
            fields.push_back(&field);
    return fields;
}

QStringList columnNames()
{
    QStringList names;
    for (const Field* field : writtenFields())
        names << field->column;
    return names;
}

SqlParams storedValues(const CompanyValues& values)
{
    // Works on a copy, so the caller's values keep a date that is not stored.
    CompanyValues kept = values;
    // A date belongs to its number: no number, no date.
    for (const auto& [date, number] : companyRegistrationDates())
        if (asciiTrim(values.value(number).toString()).isEmpty())
            kept[date] = QDate();
    SqlParams params;
    for (const Field* field : writtenFields())
        params.push_back(field->stored(kept.value(field->column)));
    return params;
}

} // namespace

qint64 CompanyStore::codeNumber(const QString& code)
{
    // Skips the five characters of "comp_" and reads the number after them: "comp_10" gives 10.
    return toWholeHalfEven(leadingNumber(code.mid(5)));
}

QString CompanyStore::nextCode(const std::vector<QString>& codes)
{
    // Starting at 0 makes the first code "comp_1" when there are none. "comp_2" and "comp_10" give
    // "comp_11".
    qint64 largest = 0;
    for (const QString& code : codes)
        largest = std::max(largest, codeNumber(code));
    return QStringLiteral("comp_") + QString::number(largest + 1);
}

std::optional<Row> CompanyStore::first()
{
    // Codes are compared by their numbers: comp_2 comes before comp_10.
    std::optional<Row> lowest;
    // The query sorts codes as text, which puts comp_10 before comp_2, so the lowest number is
    // searched for here.
    for (const Row& row : m_db.select(kAll)) {
        const QString code = row.text(QStringLiteral("comp_id"));
        if (!lowest || codeNumber(code) < codeNumber(lowest->text(QStringLiteral("comp_id"))))
            lowest = row;
    }
    return lowest;
}

std::optional<Row> CompanyStore::byCode(const QString& code)
{
    return m_db.first(kByCode, {asciiTrim(code)});
}

bool CompanyStore::nameTaken(const QString& name)
{
    return m_db.first(kByName, {asciiTrim(name)}).has_value();
}

QString CompanyStore::insert(const CompanyValues& values)
{
    Transaction tx(m_db);
    // Locked before the codes are read, so that no other station can draw the same code between
    // the reading and the INSERT.
    m_db.lockTable(QStringLiteral("company_details"));
    std::vector<QString> codes;
    for (const Row& row : m_db.select(kCodes))
        codes.push_back(row.text(QStringLiteral("comp_id")));
    const QString code = nextCode(codes);

    const QStringList columns = columnNames();
    // The first two parameters belong to comp_id and data_add; the field values follow in column
    // order.
    SqlParams params{code, QStringLiteral("data_") + code};
    const SqlParams rest = storedValues(values);
    params.insert(params.end(), rest.begin(), rest.end());
    // For two columns a and b the text becomes "(comp_id, data_add, a, b) VALUES (?, ?, ?, ?)".
    m_db.exec(QStringLiteral("INSERT INTO company_details (comp_id, data_add, %1) VALUES (?, ?%2)")
                  .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size())),
              params);
    tx.commit();
    return code;
}

void CompanyStore::update(const QString& code, const CompanyValues& values)
{
    SqlParams params = storedValues(values);
    // The code goes last, to match the placeholder in the WHERE clause.
    params.push_back(asciiTrim(code));
    // Joining a and b with " = ?, " gives "SET a = ?, b = ? WHERE comp_id = ?".
    m_db.exec(QStringLiteral("UPDATE company_details SET %1 = ? WHERE comp_id = ?")
                  .arg(columnNames().join(QStringLiteral(" = ?, "))),
              params);
}
