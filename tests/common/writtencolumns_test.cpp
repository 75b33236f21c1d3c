#include "common/writtencolumns.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Each placeholder read as "position:table.column" with how it reaches the column: = its value,
// + an addend, ? not read.
QStringList read(const char* sql)
{
    QStringList out;
    for (const WrittenColumn& w : writtenColumns(QString::fromLatin1(sql))) {
        const char* reach = w.reach == WrittenColumn::Reach::Value    ? "="
                            : w.reach == WrittenColumn::Reach::Addend ? "+"
                                                                      : "?";
        out << QStringLiteral("%1%2%3.%4").arg(w.placeholder).arg(QLatin1String(reach), w.table, w.column);
    }
    return out;
}

} // namespace

// A placeholder is the column's value only where it stands as the value; one that decides which rows
// or which branch is not listed; one in any other shape is listed as not read, never as a value.
TEST(WrittenColumns, EachPlaceholderIsReadOnlyAsFarAsItsPlaceIsSure)
{
    const struct
    {
        const char* sql;
        QStringList columns;
    } cases[] = {
        {"INSERT INTO KOT (KOT_id, Amount) VALUES (?, ?)", {"0=KOT.KOT_id", "1=KOT.Amount"}},
        {"INSERT INTO t (a, b) VALUES (?, 'x?'), ((?), ?) RETURNING ?", {"0=t.a", "1=t.a", "2=t.b"}},
        {"insert into \"s\".\"order\" (ORDID, \"o\".\"ORDNO\") values (?, COALESCE(?, 0))",
         {"0=order.ORDID", "1?order.ORDNO"}},
        {"INSERT INTO t (a, b) SELECT ? AS a, b FROM u WHERE c = ?", {"0=t.a"}},
        {"INSERT INTO t (a, b) SELECT ?, b FROM (SELECT ? AS b) s", {"0=t.a", "1?t."}},
        {"INSERT INTO t (a) SELECT ? UNION ALL SELECT ?", {"0?t.", "1?t."}},
        {"INSERT INTO t VALUES (?)", {"0?t."}},
        {"INSERT INTO t (a, b) VALUES (?, ?) ON CONFLICT (a) WHERE b > ? DO UPDATE SET b = t.b + ? WHERE t.a "
         "= ?",
         {"0=t.a", "1=t.b", "3+t.b"}},
        {"UPDATE T SET a = -?, x = x + ?, y = -? * 2 WHERE id = ? AND y = ?", {"0=T.a", "1+T.x", "2?T.y"}},
        {"UPDATE t SET a = CASE WHEN card = ? THEN ? WHEN c IN (SELECT ? FROM u) THEN a ELSE ? END",
         {"1=t.a", "3=t.a"}},
        {"UPDATE t SET a = CASE ? WHEN 1 THEN 2 * ? END + ?", {"1?t.a", "2?t.a"}},
        {"UPDATE t SET a = (SELECT MAX(b) + ? FROM u WHERE c = ?), d = ? -- e = ?\n WHERE f = ?",
         {"0?t.a", "2=t.d"}},
        {"UPDATE ONLY s.t AS x SET x.a = ? /* b = ? */ FROM u WHERE x.id = ?", {"0=t.a"}},
        {"UPDATE t SET (a, b) = (?, ?), (c, d) = (SELECT ?, e FROM u WHERE f = ?)",
         {"0=t.a", "1=t.b", "2?t.c", "2?t.d"}},
        {"UPDATE t SET a = u.b FROM (SELECT ? AS b) u", {"0?t."}},
        {"WITH s AS (SELECT ? AS v) INSERT INTO t (a) SELECT v FROM s", {"0?t."}},
        {"WITH s AS (SELECT ? FROM u FOR UPDATE) SELECT * FROM s", {}},
        // ":name" counts as "?" does; "$n" by its number where both databases agree on it; a kind that
        // only SQLite reads, or kinds mixed, leave which value goes where unsure
        {"INSERT INTO t (a, b) VALUES (:k, ?) ON CONFLICT (a) DO UPDATE SET b = t.b + :b::numeric",
         {"0=t.a", "1=t.b", "2?t.b"}},
        {"UPDATE t SET a = $1, b = -$1 WHERE c = $2 AND d = $1", {"0=t.a", "0=t.b"}},
        {"UPDATE t SET a = $2, b = $1", {"1?t.a", "0?t.b"}},
        {"INSERT INTO t (a, b) VALUES ($1, ?)", {"0?t.a", "0?t.b"}},
        {"INSERT INTO t (a, b) VALUES (@a, $b)", {"0?t.a", "1?t.b"}},
        // dollar quotes hold text, whatever is in them; a quote or a mark in them may be counted by the
        // driver, which makes every placeholder unsure
        {"UPDATE t SET a = $$--'$$ || $q$ $$ /* $q$, b = ? WHERE c = $t$?$t$", {"0?t.b"}},
        {"UPDATE t SET a = $q$--$q$, b = ?", {"0=t.b"}},
        {"DELETE FROM t WHERE a = ?", {}},
        {"SELECT a FROM t WHERE a = ?", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.sql), c.columns) << c.sql;
}
