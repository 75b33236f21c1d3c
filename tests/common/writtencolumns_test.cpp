#include "common/writtencolumns.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

QStringList read(const char* sql)
{
    QStringList out;
    for (const WrittenColumn& w : writtenColumns(QString::fromLatin1(sql)))
        out << QStringLiteral("%1:%2.%3").arg(w.placeholder).arg(w.table, w.column);
    return out;
}

} // namespace

// The column each placeholder of a write fills, whatever the statement's shape; a placeholder of a
// condition, a quoted text or a comment fills none.
TEST(WrittenColumns, EachPlaceholderIsReadToTheColumnItFills)
{
    const struct
    {
        const char* sql;
        QStringList columns;
    } cases[] = {
        {"INSERT INTO KOT (KOT_id, Amount) VALUES (?, ?)", {"0:KOT.KOT_id", "1:KOT.Amount"}},
        {"insert into \"order\" (ORDID, \"ORDNO\") values (?, COALESCE(?, 0))",
         {"0:order.ORDID", "1:order.ORDNO"}},
        {"INSERT INTO t (a, b) VALUES (?, 'x?'), (?, ?)", {"0:t.a", "1:t.a", "2:t.b"}},
        {"INSERT INTO t (a, b) SELECT ?, b FROM u WHERE c = ?", {"0:t.a"}},
        {"INSERT INTO t (a, b) VALUES (?, ?) RETURNING id", {"0:t.a", "1:t.b"}},
        {"UPDATE ROOM_TARRIF SET Room_tarrif_amt_1_adult_wd = ?, x = x + ? WHERE id = ? AND y = ?",
         {"0:ROOM_TARRIF.Room_tarrif_amt_1_adult_wd", "1:ROOM_TARRIF.x"}},
        {"UPDATE t SET a = (SELECT MAX(b) FROM u WHERE c = ?), d = ? -- e = ?\n WHERE f = ?",
         {"0:t.a", "1:t.d"}},
        {"UPDATE t AS s SET s.a = ? /* b = ? */ WHERE s.id = ?", {"0:t.a"}},
        {"DELETE FROM t WHERE a = ?", {}},
        {"SELECT a FROM t WHERE a = ?", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.sql), c.columns) << c.sql;
}
