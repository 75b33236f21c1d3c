#include "codetablestore.h"

#include "common/clock.h"
#include "common/likepattern.h"
#include "common/money.h"
#include "common/nextid.h"
#include "common/session.h"
#include "common/values.h"

namespace {

QString boxText(const Row& row, const CodeField& field)
{
    if (row.isNull(field.column))
        return QString();
    switch (field.kind) {
    case CodeField::Kind::Number:
        return numberText(row.real(field.column));
    case CodeField::Kind::Amount:
        return numberText(row.money(field.column).toDouble());
    case CodeField::Kind::Text:
        break;
    }
    return row.text(field.column);
}

} // namespace

CodeTableStore::CodeTableStore(const CodeTableDescriptor& descriptor, Database& db)
    : m_d(descriptor), m_db(db)
{
}

QString CodeTableStore::id(const QString& column) const
{
    return Dialect::identifier(column);
}

QString CodeTableStore::columnList() const
{
    QStringList columns{id(m_d.keyColumn)};
    for (const CodeField& f : m_d.fields)
        columns << id(f.column);
    return columns.join(QStringLiteral(", "));
}

SqlValue CodeTableStore::stored(const CodeField& field, const QString& text) const
{
    switch (field.kind) {
    case CodeField::Kind::Number:
        return leadingNumber(text);
    case CodeField::Kind::Amount:
        return Money::fromString(asciiTrim(text));
    case CodeField::Kind::Text:
        break;
    }
    return asciiTrim(text);
}

bool CodeTableStore::codeTaken(const QString& code, qint64 exceptKey)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(id(m_d.keyColumn), id(m_d.table), id(m_d.code().column));
    SqlParams params{asciiTrim(code)};
    if (exceptKey > 0) {
        sql += QStringLiteral(" AND %1 <> ?").arg(id(m_d.keyColumn));
        params.push_back(exceptKey);
    }
    return m_db.first(sql, params).has_value();
}

std::optional<CodeRecord> CodeTableStore::one(const QString& whereColumn, const SqlValue& value)
{
    const auto row = m_db.first(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                    .arg(columnList(), id(m_d.table), id(whereColumn), id(m_d.keyColumn)),
                                {value});
    if (!row)
        return std::nullopt;
    CodeRecord record{row->integer(m_d.keyColumn), {}};
    for (const CodeField& f : m_d.fields)
        record.values << boxText(*row, f);
    return record;
}

std::optional<CodeRecord> CodeTableStore::byKey(qint64 key)
{
    return one(m_d.keyColumn, key);
}

std::optional<CodeRecord> CodeTableStore::byCode(const QString& code)
{
    return one(m_d.code().column, asciiTrim(code));
}

qint64 CodeTableStore::insert(const QStringList& values)
{
    QStringList columns;
    SqlParams params;
    for (size_t i = 0; i < m_d.fields.size(); ++i) {
        columns << id(m_d.fields[i].column);
        params.push_back(stored(m_d.fields[i], values.value(qsizetype(i))));
    }
    if (m_d.audit) {
        columns << QStringLiteral("id") << QStringLiteral("date_of_add");
        params.push_back(gLoginId);
        params.push_back(Clock::now());
    }

    Transaction transaction(m_db);
    qint64 key = 0;
    if (m_d.keySource == CodeTableDescriptor::KeySource::LargestPlusOne) {
        key = NextTableId(m_db, m_d.table, m_d.keyColumn);
        columns.prepend(id(m_d.keyColumn));
        params.insert(params.begin(), key);
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(id(m_d.table), columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (m_d.keySource == CodeTableDescriptor::KeySource::Database)
        key = m_db.insertReturningKey(sql, params, id(m_d.keyColumn));
    else
        m_db.exec(sql, params);
    transaction.commit();
    return key;
}

bool CodeTableStore::update(qint64 key, const QStringList& values)
{
    QStringList assignments;
    SqlParams params;
    for (size_t i = 0; i < m_d.fields.size(); ++i) {
        assignments << id(m_d.fields[i].column) + QStringLiteral(" = ?");
        params.push_back(stored(m_d.fields[i], values.value(qsizetype(i))));
    }
    if (m_d.audit) {
        assignments << QStringLiteral("id1 = ?") << QStringLiteral("date_of_mod = ?");
        params.push_back(gLoginId);
        params.push_back(Clock::now());
    }
    params.push_back(key);
    Transaction transaction(m_db);
    const int changed =
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(id(m_d.table), assignments.join(QStringLiteral(", ")), id(m_d.keyColumn)),
                  params);
    transaction.commit();
    return changed > 0;
}

int CodeTableStore::removeByCode(const QString& code)
{
    return m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(id(m_d.table), id(m_d.code().column)),
                     {asciiTrim(code)});
}

int CodeTableStore::removeByKey(qint64 key)
{
    return m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(id(m_d.table), id(m_d.keyColumn)),
                     {key});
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
                    .arg(columnList(), id(m_d.table), id(m_d.code().column), id(m_d.keyColumn)),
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
                    .arg(columnList(), id(m_d.table), where, order, id(m_d.keyColumn)),
                params);
}
