#include "codetablestore.h"

#include "common/likepattern.h"
#include "common/values.h"

namespace {

QString id(const QString& column)
{
    return Dialect::identifier(column);
}

QString listColumns(const CodeTableDescriptor& d)
{
    return QStringList{id(d.keyColumn), id(d.code().column), id(d.description().column)}.join(
        QStringLiteral(", "));
}

} // namespace

CodeTableStore::CodeTableStore(const CodeTableDescriptor& descriptor, Database& db)
    : m_d(descriptor), m_db(db), m_store(descriptor, db)
{
}

FieldValues CodeTableStore::valuesOf(const QStringList& texts) const
{
    FieldValues values;
    for (size_t i = 0; i < m_d.fields.size(); ++i)
        values[m_d.fields[i].column] = m_d.fields[i].fromText(texts.value(qsizetype(i)));
    return values;
}

std::optional<CodeRecord> CodeTableStore::textsOf(const std::optional<StoredRecord>& record) const
{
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

std::vector<CodeListRow> CodeTableStore::rows(const QString& sql, const SqlParams& params)
{
    std::vector<CodeListRow> result;
    for (const Row& row : m_db.select(sql, params))
        result.push_back(
            {row.integer(m_d.keyColumn), row.text(m_d.code().column), row.text(m_d.description().column)});
    return result;
}

std::vector<CodeListRow> CodeTableStore::list()
{
    return rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3, %4")
                    .arg(listColumns(m_d), id(m_d.table), id(m_d.code().column), id(m_d.keyColumn)),
                {});
}

std::vector<CodeListRow> CodeTableStore::search(const QString& code, const QString& description)
{
    const QString c = asciiTrim(code);
    const QString d = asciiTrim(description);
    const QString codeColumn = id(m_d.code().column);
    const QString descColumn = id(m_d.description().column);
    QString where;
    QString order = codeColumn;
    SqlParams params;
    if (d.isEmpty()) {
        where = codeColumn + QStringLiteral(" = ?");
        params = {c};
    } else if (c.isEmpty()) {
        where = descColumn + QStringLiteral(" LIKE ?") + kLikeEscape;
        params = {likePrefixPattern(d)};
        if (!m_d.descriptionSearchByCode)
            order = descColumn;
    } else {
        where = codeColumn + QStringLiteral(" = ? AND ") + descColumn + QStringLiteral(" = ?");
        params = {c, d};
    }
    return rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5")
                    .arg(listColumns(m_d), id(m_d.table), where, order, id(m_d.keyColumn)),
                params);
}
