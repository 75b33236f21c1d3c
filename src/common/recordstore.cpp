/*
 * Turns a RecordForm description into a table definition and into the SQL that loads, saves and
 * deletes its records. Names from the description go through id() and values travel as bound
 * parameters, so a statement's columns are collected in step with its values. insert() and
 * update() take their fields from the same description that tableOf() and columnList() use, which
 * keeps the schema, the reads and the writes in agreement. The single-record lookups by key and by
 * code meet in one(), while choices() fills code lists from a separate source description.
 */
#include "recordstore.h"

#include "common/clock.h"
#include "common/inuselinks.h"
#include "common/nextid.h"
#include "common/recordform.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"

namespace {

QString id(const QString& column)
{
    return Dialect::identifier(column);
}

// Largest plus one over the table's keys and, where asked, the keys its referring rows hold.
qint64 nextKey(Database& db, const RecordForm& form)
{
    qint64 key = NextTableId(db, form.table, form.keyColumn);
    if (!form.keyAboveUses)
        return key;
    // Links that refer to another column of the table, or whose own column the schema catalogue
    // lacks, are passed over. If the table gives 8 and a referring column still holds 11, that
    // column gives 12 and 12 is used.
    for (const InUseLink& link : InUseLinks::global().of(form.table))
        if (link.masterColumn.compare(form.keyColumn, Qt::CaseInsensitive) == 0 &&
            SchemaCatalogue::global().hasColumn(link.table, link.column))
            key = std::max(key, NextTableId(db, link.table, link.column));
    return key;
}

QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

} // namespace

std::vector<FormButton> standardButtons()
{
    using A = FormButton::Action;
    return {{A::Save, QStringLiteral("cmdAdd"), QStringLiteral("&Save")},
            {A::Refresh, QStringLiteral("cmdRefresh"), QStringLiteral("&Referesh")},
            {A::Search, QStringLiteral("cmdSearch"), QStringLiteral("Searc&h")},
            {A::Delete, QStringLiteral("cmdDelete"), QStringLiteral("&Delete")},
            {A::Exit, QStringLiteral("cmdExit"), QStringLiteral("&Exit")}};
}

const Field* RecordForm::field(const QString& column) const
{
    for (const Field& f : fields)
        if (f.column.compare(column, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

TableDef RecordStore::tableOf(const RecordForm& form)
{
    TableDef t(form.table);
    if (form.keySource == RecordForm::KeySource::Database)
        t.identity(form.keyColumn);
    else
        t.integer(form.keyColumn).primaryKey({form.keyColumn});
    declareColumns(t, form.fields);
    if (form.audit) {
        t.integer(QStringLiteral("id"))
            .dateTime(QStringLiteral("date_of_add"))
            .integer(QStringLiteral("id1"))
            .dateTime(QStringLiteral("date_of_mod"));
    }
    // Text compares without letter case, so this also refuses "AB" beside "ab".
    if (form.uniqueCode)
        t.unique({form.code().column});
    else
        t.index({form.code().column});
    return t;
}

QString RecordStore::columnList() const
{
    QStringList columns{id(m_form.keyColumn)};
    // The key is already listed first, so a Key field over the same column is skipped to keep it
    // from being selected twice.
    for (const Field& f : m_form.fields)
        if (f.kind != Field::Kind::Key || f.column.compare(m_form.keyColumn, Qt::CaseInsensitive) != 0)
            columns << id(f.column);
    return columns.join(QStringLiteral(", "));
}

// An exceptKey above 0 leaves that record out, so saving record 7 under its own unchanged code is
// not a clash; 0 or less tests all rows.
bool RecordStore::codeTaken(const QString& code, qint64 exceptKey)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(id(m_form.keyColumn), id(m_form.table), id(m_form.code().column));
    SqlParams params{asciiTrim(code)};
    if (exceptKey > 0) {
        sql += QStringLiteral(" AND %1 <> ?").arg(id(m_form.keyColumn));
        params.push_back(exceptKey);
    }
    return m_db.first(sql, params).has_value();
}

std::optional<StoredRecord> RecordStore::one(const QString& whereColumn, const SqlValue& value)
{
    // Where codes may repeat, the ordering makes this the matching record with the lowest key.
    const auto row =
        m_db.first(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                       .arg(columnList(), id(m_form.table), id(whereColumn), id(m_form.keyColumn)),
                   {value});
    if (!row)
        return std::nullopt;
    return StoredRecord{row->integer(m_form.keyColumn), loadedValues(m_form.fields, *row)};
}

std::optional<StoredRecord> RecordStore::byKey(qint64 key)
{
    return one(m_form.keyColumn, key);
}

std::optional<StoredRecord> RecordStore::byCode(const QString& code)
{
    return one(m_form.code().column, m_form.code().stored(code));
}

std::vector<StoredRecord> RecordStore::allByCode(const QString& code)
{
    std::vector<StoredRecord> records;
    for (const Row& row :
         m_db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                         .arg(columnList(), id(m_form.table), id(m_form.code().column), id(m_form.keyColumn)),
                     {m_form.code().stored(code)}))
        records.push_back(StoredRecord{row.integer(m_form.keyColumn), loadedValues(m_form.fields, row)});
    return records;
}

qint64 RecordStore::insert(const FieldValues& values)
{
    QStringList columns;
    SqlParams params;
    // A field left out gets no column in the statement, so the database supplies its default or
    // null.
    for (const Field& f : m_form.fields) {
        if (f.leftOut(values.value(f.column)))
            continue;
        columns << id(f.column);
        params.push_back(f.stored(values.value(f.column)));
    }
    if (m_form.audit) {
        columns << QStringLiteral("id") << QStringLiteral("date_of_add");
        params.push_back(gLoginId);
        params.push_back(Clock::now());
    }

    // Opened before the key is worked out, so reading the largest key and inserting the row belong
    // to one transaction.
    Transaction transaction(m_db);
    qint64 key = 0;
    if (m_form.keySource == RecordForm::KeySource::LargestPlusOne) {
        key = nextKey(m_db, m_form);
        columns.prepend(id(m_form.keyColumn));
        params.insert(params.begin(), key);
    }
    // Built after the key column is added, so the marks match it: two fields, the two audit
    // columns and the key give five columns and five marks.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(id(m_form.table), columns.join(QStringLiteral(", ")), placeholders(columns.size()));
    // A database-made key is known only after the insert and comes back from it; otherwise the key
    // is already among the values.
    if (m_form.keySource == RecordForm::KeySource::Database)
        key = m_db.insertReturningKey(sql, params, id(m_form.keyColumn));
    else
        m_db.exec(sql, params);
    transaction.commit();
    return key;
}

bool RecordStore::update(qint64 key, const FieldValues& values)
{
    QStringList assignments;
    SqlParams params;
    // Fields left out are not assigned, so the row keeps what it holds in them.
    for (const Field& f : m_form.fields) {
        if (f.leftOut(values.value(f.column)))
            continue;
        assignments << id(f.column) + QStringLiteral(" = ?");
        params.push_back(f.stored(values.value(f.column)));
    }
    if (m_form.audit) {
        assignments << QStringLiteral("id1 = ?") << QStringLiteral("date_of_mod = ?");
        params.push_back(gLoginId);
        params.push_back(Clock::now());
    }
    // Last, because the WHERE mark follows all the SET marks.
    params.push_back(key);
    Transaction transaction(m_db);
    const int changed =
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(id(m_form.table), assignments.join(QStringLiteral(", ")), id(m_form.keyColumn)),
                  params);
    transaction.commit();
    // False when no row was changed, as when the record has been deleted meanwhile.
    return changed > 0;
}

int RecordStore::removeByCode(const QString& code)
{
    return m_db.exec(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(id(m_form.table), id(m_form.code().column)),
        {m_form.code().stored(code)});
}

int RecordStore::removeByKey(qint64 key)
{
    return m_db.exec(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(id(m_form.table), id(m_form.keyColumn)), {key});
}

std::vector<ListChoice> RecordStore::choices(Database& db, const CodeListSource& source)
{
    // A source with its own reader bypasses the column settings below altogether.
    if (source.read)
        return source.read(db);
    std::vector<ListChoice> result;
    QString columns = id(source.keyColumn) + QStringLiteral(", ") + id(source.textColumn);
    if (!source.secondTextColumn.isEmpty())
        columns += QStringLiteral(", ") + id(source.secondTextColumn);
    // The key follows the chosen column as a tie-breaker, so equal texts list in a steady order;
    // byKey sorts by the key alone.
    const QString order =
        source.byKey ? id(source.keyColumn)
                     : QStringLiteral("%1, %2").arg(source.orderColumn.isEmpty() ? id(source.textColumn)
                                                                                 : id(source.orderColumn),
                                                    id(source.keyColumn));
    for (const Row& row :
         db.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(columns, id(source.table), order))) {
        QString text = row.text(source.textColumn);
        if (!source.secondTextColumn.isEmpty())
            text += QLatin1Char(' ') + row.text(source.secondTextColumn);
        // The variant's type follows textKey, so a key such as 007 keeps its zeros as text where
        // an integer key would lose them.
        const QVariant key =
            source.textKey ? QVariant(row.text(source.keyColumn)) : QVariant(row.integer(source.keyColumn));
        result.push_back({key, text});
    }
    return result;
}
