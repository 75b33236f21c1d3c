/*
 * Guards records against overwriting by comparing the version a desk loaded with the one stored,
 * and keeps a floor for each table so that a reused key does not bring an old version back. Claims
 * check and raise the version in one UPDATE and judge success by the number of rows it changed,
 * while the holding check only reads and compares. Before records are deleted, their highest
 * version plus one goes into the floor table, and inserts take their first version from there.
 * Nothing here opens a transaction, so undoing a partial claim rests with the caller.
 */
#include "rowversion.h"

#include "database.h"
#include "nextid.h"
#include "schema.h"

#include <QStringList>

#include <algorithm>
#include <map>

QString RowVersion::column()
{
    return QStringLiteral("row_version");
}

qint64 RowVersion::of(const Row& row)
{
    return row.integer(column());
}

QString RowVersion::bump()
{
    return QStringLiteral("row_version = row_version + 1");
}

bool RowVersion::claim(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                       qint64 loaded)
{
    // The version test and the raise share one statement, so two desks that both loaded version 4
    // cannot both succeed: the first leaves 5, and the second then matches no row and gets false.
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND row_version = ?")
                       .arg(Dialect::identifier(table), bump(), Dialect::identifier(keyColumn)),
                   {key, loaded}) == 1;
}

namespace {

// Records a statement takes at most: well within both dialects' limits on bound values and on the
// depth of a condition.
constexpr std::size_t kPerStatement = 100;

} // namespace

bool RowVersion::claimAll(Database& db, const QString& table, const QString& keyColumn,
                          const std::vector<std::pair<qint64, qint64>>& keyAndLoaded)
{
    // One statement for the lot, each record through the key's index; a key listed twice is claimed
    // once, so the count falls short as the second claim would have failed.
    const QString test = QStringLiteral("(%1 = ? AND %2 = ?)").arg(Dialect::identifier(keyColumn), column());
    // 250 records go out as batches of 100, 100 and 50. An empty list runs no statement and counts
    // as claimed.
    for (std::size_t from = 0; from < keyAndLoaded.size(); from += kPerStatement) {
        const std::size_t to = std::min(keyAndLoaded.size(), from + kPerStatement);
        QStringList tests;
        SqlParams params;
        for (std::size_t i = from; i < to; ++i) {
            tests << test;
            params.push_back(keyAndLoaded[i].first);
            params.push_back(keyAndLoaded[i].second);
        }
        // A shortfall in a later batch leaves the earlier batches already raised, which is why
        // false obliges the caller to roll back.
        if (db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(Dialect::identifier(table), bump(), tests.join(QStringLiteral(" OR "))),
                    params) != qint64(to - from))
            return false;
    }
    return true;
}

bool RowVersion::holdAll(Database& db, const QString& table, const QString& keyColumn,
                         const std::vector<std::pair<qint64, qint64>>& keyAndLoaded)
{
    bool held = true;
    for (std::size_t from = 0; held && from < keyAndLoaded.size(); from += kPerStatement) {
        const std::size_t to = std::min(keyAndLoaded.size(), from + kPerStatement);
        QList<qint64> listed;
        for (std::size_t i = from; i < to; ++i)
            listed << keyAndLoaded[i].first;
        SqlParams keys;
        const QString marks = keyMarks(listed, keys);
        std::map<qint64, qint64> stored;
        for (const Row& row :
             db.select(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                           .arg(Dialect::identifier(keyColumn), column(), Dialect::identifier(table), marks),
                       keys))
            stored[row.integer(keyColumn)] = of(row);
        // A key missing from the map is a deleted record and fails like a changed one. Unlike in
        // claimAll, a pair listed twice passes, since each entry is looked up by itself.
        for (std::size_t i = from; held && i < to; ++i) {
            const auto it = stored.find(keyAndLoaded[i].first);
            held = it != stored.end() && it->second == keyAndLoaded[i].second;
        }
    }
    return held;
}

namespace {

// The statements below spell this table name out, so a change here must be made in them too.
const QString kFloors = QStringLiteral("row_version_floor");

} // namespace

TableDef RowVersion::floorTable()
{
    return TableDef(kFloors)
        .text(QStringLiteral("table_name"), 128)
        .integer(QStringLiteral("next_version"))
        .primaryKey({QStringLiteral("table_name")});
}

namespace {

const QString kInitialRead =
    QStringLiteral("SELECT next_version FROM row_version_floor WHERE table_name = ?");

} // namespace

qint64 RowVersion::initial(Database& db, const QString& table)
{
    const auto row = db.first(kInitialRead, {table});
    // Without a floor row the first version is 0, the same as the column default that versioned()
    // declares.
    return row ? row->integer(QStringLiteral("next_version")) : 0;
}

int RowVersion::initialRead(KeyDraw& draw, const QString& table)
{
    return draw.read(kInitialRead, {table});
}

qint64 RowVersion::initialOf(const KeyDraw& draw, int at)
{
    return draw.value(at).toLongLong(); // Null: no record of the table was ever retired
}

void RowVersion::retire(Database& db, const QString& table, const QString& where, const SqlParams& params)
{
    // The condition becomes part of the SQL text and its values are bound from params. The rows
    // must still be there, as MAX over none gives null and leaves the floor alone.
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2%3")
                                       .arg(column(), Dialect::identifier(table),
                                            where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                                   params);
    if (top.isNull() || !top.isValid())
        return;
    // Versions 3 and 7 give a floor of 8. If the floor is already 8 or more it stays, so it never
    // falls.
    const qint64 next = top.toLongLong() + 1;
    if (next <= initial(db, table))
        return;
    // No row changed means the table has no floor yet, so its first one is inserted.
    if (db.exec(QStringLiteral("UPDATE row_version_floor SET next_version = ? WHERE table_name = ?"),
                {next, table}) == 0)
        db.exec(QStringLiteral("INSERT INTO row_version_floor (table_name, next_version) VALUES (?, ?)"),
                {table, next});
}
