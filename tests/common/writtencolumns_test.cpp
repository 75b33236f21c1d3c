#include "common/writtencolumns.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>

namespace {

// Each placeholder read as "position:table.column" with how it reaches the column: = its value,
// + an addend, ? not read.
QStringList read(const char* sql, PlaceholderNumbering numbering = PlaceholderNumbering::Sqlite)
{
    QStringList out;
    for (const WrittenColumn& w : writtenColumns(QString::fromLatin1(sql), numbering)) {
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
        std::optional<QStringList> onServer = std::nullopt; // where the server's numbering differs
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
        // the driver layer renames a "?" in a comment too: SQLite then takes none there, the server a number
        {"UPDATE t SET a = (SELECT MAX(b) + ? FROM u WHERE c = ?), d = ? -- e = ?\n WHERE f = ?",
         {"0?t.a", "2=t.d"},
         QStringList{"0?t.a", "2?t.d"}},
        {"UPDATE ONLY s.t AS x SET x.a = ? /* b = ? */ FROM u WHERE x.id = ?",
         {"0=t.a"},
         QStringList{"0?t.a"}},
        {"UPDATE t SET (a, b) = (?, ?), (c, d) = (SELECT ?, e FROM u WHERE f = ?)",
         {"0=t.a", "1=t.b", "2?t.c", "2?t.d"}},
        {"UPDATE t SET a = u.b FROM (SELECT ? AS b) u", {"0?t."}},
        {"WITH s AS (SELECT ? AS v) INSERT INTO t (a) SELECT v FROM s", {"0?t."}},
        {"WITH s AS (SELECT ? FROM u FOR UPDATE) SELECT * FROM s", {}},
        // ":name" counts as "?" does; a name takes its first place's value on SQLite, "$n" the n-th
        // on the server; a kind the server does not read, or one the driver layer renames, is unsure
        {"INSERT INTO t (a, b) VALUES (:k, ?) ON CONFLICT (a) DO UPDATE SET b = t.b + :b::numeric",
         {"0=t.a", "1=t.b", "2+t.b"}},
        {"UPDATE t SET a = $1, b = -$1 WHERE c = $2 AND d = $1", {"0=t.a", "0=t.b"}},
        {"UPDATE t SET a = $2, b = $1", {"0=t.a", "1=t.b"}, QStringList{"1=t.a", "0=t.b"}},
        {"INSERT INTO t (a, b) VALUES ($1, ?)", {"0=t.a", "1=t.b"}, QStringList{"0=t.a", "0=t.b"}},
        {"INSERT INTO t (a, b, c) VALUES (@a, $b, @a)",
         {"0=t.a", "1=t.b", "0=t.c"},
         QStringList{"0?t.a", "1?t.b", "2?t.c"}},
        {"INSERT INTO t (a, b, c) VALUES (?2, ?, ?1)",
         {"0=t.a", "1=t.b", "2=t.c"},
         QStringList{"0?t.a", "1?t.b", "2?t.c"}},
        {"INSERT INTO t (a, b) VALUES (:a, :a)", {"0=t.a", "0=t.b"}, QStringList{"0=t.a", "1=t.b"}},
        // a cast that keeps a number's value stores what it casts (on SQLite "?::numeric" is one name)
        {"UPDATE t SET a = ?::numeric, b = -CAST(? AS DOUBLE PRECISION), c = (?)::numeric(19, 4)::text, "
         "d = d - ?::float8",
         {"0=t.a", "1=t.b", "2=t.c", "3+t.d"}},
        {"INSERT INTO t (a, b, c) VALUES (?::integer, CAST(? AS varchar(2)), ?::numeric[])",
         {"0?t.a", "1?t.b", "2?t.c"}},
        {"UPDATE t SET a = ?::numeric + 1, b = ?::numeric * 2", {"0+t.a", "1?t.b"}},
        // names quoted as SQLite quotes them; brackets are no quotes on the server
        {"INSERT INTO [s].`t` ([a], `b`) VALUES (?, ?)", {"0=t.a", "1=t.b"}, QStringList{"0?.", "1?."}},
        // a write inside WITH is read as a statement; what its RETURNING hands on, and what a query
        // selects, may reach the table another part writes
        {"WITH m AS (UPDATE t SET a = ?, b = ? WHERE k = ? RETURNING k, b) INSERT INTO u (x, y) SELECT k, ? "
         "FROM m",
         {"0=t.a", "1=t.b", "1?u.", "3=u.y"}},
        {"WITH m AS (UPDATE t SET a = ? WHERE k = ? RETURNING *), n AS (SELECT ? AS v WHERE 1 = ?) "
         "UPDATE u SET y = ? FROM n",
         {"0=t.a", "0?u.", "2?u.", "4=u.y"}},
        {"WITH RECURSIVE m (k) AS MATERIALIZED (DELETE FROM t WHERE a = ? RETURNING k) INSERT INTO u (x) "
         "SELECT k FROM m",
         {}},
        // comments and dollar quotes that the driver layer reads otherwise than the database
        {"UPDATE t SET a = ? /* it's */, b = ?", {"0?t.a", "1?t.b"}},
        {"UPDATE t SET a = ? -- note:plain\n, b = ?", {"0=t.a", "1=t.b"}, QStringList{"0?t.a", "1?t.b"}},
        // dollar quotes hold text, whatever is in them; a quote or a mark in them may be counted by the
        // driver, which makes every placeholder unsure; SQLite reads a name there
        {"UPDATE t SET a = $$--'$$ || $q$ $$ /* $q$, b = ? WHERE c = $t$?$t$", {"0?t.b"}},
        {"UPDATE t SET a = $q$--$q$, b = ?", {"0?t.b"}, QStringList{"0=t.b"}},
        {"DELETE FROM t WHERE a = ?", {}},
        {"SELECT a FROM t WHERE a = ?", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.sql, PlaceholderNumbering::Sqlite).join(u' ').toStdString(),
                  c.columns.join(u' ').toStdString())
            << c.sql;
        EXPECT_EQ(read(c.sql, PlaceholderNumbering::Server).join(u' ').toStdString(),
                  c.onServer.value_or(c.columns).join(u' ').toStdString())
            << c.sql << " on the server";
    }
}
