/*
 * Turns the box texts of one code table into typed column values on the way to the record store,
 * and stored rows back into texts on the way out. The descriptor's field order ties the two sides
 * together: text number i belongs to field number i in both directions. Single-row reads and
 * writes go through the record store, while the grid lists are read by the shared pick table code
 * from the same database. The descriptor and the database are held by reference, so both must
 * outlive the store.
 */
#include "codetablestore.h"

#include "common/picktable.h"
#include "common/values.h"

#include <algorithm>

CodeTableStore::CodeTableStore(const CodeTableDescriptor& descriptor, Database& db)
    : m_d(descriptor), m_db(db), m_store(descriptor, db)
{
}

FieldValues CodeTableStore::valuesOf(const QStringList& texts) const
{
    FieldValues values;
    // A list shorter than the fields gives empty texts for the rest, and surplus texts are
    // ignored.
    for (size_t i = 0; i < m_d.fields.size(); ++i)
        values[m_d.fields[i].column] = m_d.fields[i].fromText(texts.value(qsizetype(i)));
    return values;
}

std::optional<CodeRecord> CodeTableStore::textsOf(const std::optional<StoredRecord>& record) const
{
    // No row stays no row, so callers can tell a missing record from one with blank fields.
    if (!record)
        return std::nullopt;
    CodeRecord texts{record->key, {}};
    for (const Field& f : m_d.fields)
        texts.values << f.toText(record->values.value(f.column));
    return texts;
}

bool CodeTableStore::codeTaken(const QString& code, qint64 exceptKey)
{
    return m_store.codeTaken(code, exceptKey);
}

std::optional<CodeRecord> CodeTableStore::byKey(qint64 key)
{
    return textsOf(m_store.byKey(key));
}

std::optional<CodeRecord> CodeTableStore::byCode(const QString& code)
{
    return textsOf(m_store.byCode(code));
}

qint64 CodeTableStore::insert(const QStringList& values)
{
    return m_store.insert(valuesOf(values));
}

bool CodeTableStore::update(qint64 key, const QStringList& values)
{
    return m_store.update(key, valuesOf(values));
}

int CodeTableStore::removeByCode(const QString& code)
{
    return m_store.removeByCode(code);
}

int CodeTableStore::removeByKey(qint64 key)
{
    return m_store.removeByKey(key);
}

std::vector<CodeListRow> CodeTableStore::rows(const PickQuery& query)
{
    const PickTable table{.table = m_d.table,
                          .keyColumn = m_d.keyColumn,
                          .codeColumn = m_d.code().column,
                          .descriptionColumn = m_d.description().column,
                          .descriptionSearchByCode = m_d.descriptionSearchByCode};
    std::vector<CodeListRow> result;
    for (const PickTableRow& row : pickTableRows(m_db, table, query))
        result.push_back({row.key, row.code, row.description});
    return result;
}

std::vector<CodeListRow> CodeTableStore::list()
{
    return rows(PickQuery{});
}

std::vector<CodeListRow> CodeTableStore::listByKey()
{
    std::vector<CodeListRow> all = list();
    // Rows arrive in code order; keys 7, 2, 5 come out as 2, 5, 7.
    std::stable_sort(all.begin(), all.end(),
                     [](const CodeListRow& a, const CodeListRow& b) { return a.key < b.key; });
    return all;
}

std::vector<CodeListRow> CodeTableStore::search(const QString& code, const QString& description)
{
    return rows(PickQuery{{code, description}, std::nullopt});
}
