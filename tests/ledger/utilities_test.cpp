/*
 * Checks the small text and list helpers against literal inputs, with no database. The text
 * helpers turn typed text into pieces of SQL, while the list helpers look up combo entries and
 * move a grid's current row. The grid checks form a chain, as each search leaves the current row
 * that the next one may keep.
 */
#include "ledgerfixture.h"

#include "ledger/listhelpers.h"
#include "ledger/sqltext.h"

#include "common/database.h"

#include <QComboBox>
#include <QTableWidget>

TEST(SqlTextHelpers, LiteralsNullsAndEscapes)
{
    // The helper also rewrites its argument: blanks trimmed, letters lowered, quotes doubled. Only
    // the returned copy gains the outer quotes, and blank text becomes a bare Null in both.
    QString text = QStringLiteral("  O'Neil");
    EXPECT_EQ(SqlLiteralOrNull(text), QStringLiteral("'o''neil'"));
    EXPECT_EQ(text, QStringLiteral("o''neil"));
    text = QStringLiteral("   ");
    EXPECT_EQ(SqlLiteralOrNull(text), QStringLiteral("Null"));
    EXPECT_EQ(text, QStringLiteral("Null"));

    text = QStringLiteral("  O'Neil");
    EXPECT_EQ(SqlTextOrNull(text), QStringLiteral("o''neil"));
    text = QString();
    EXPECT_EQ(SqlTextOrNull(text), QStringLiteral("Null"));

    const QString lines = QStringLiteral("ab\r\nc'd");
    EXPECT_EQ(EscapeQuotesAndBreaks(lines), QStringLiteral("ab c''d"));
    EXPECT_EQ(lines, QStringLiteral("ab\r\nc'd"));
    // A lone line feed and a trailing blank survive; only the pair \r\n became one space above.
    EXPECT_EQ(EscapeQuotesAndBreaks(QStringLiteral("a\nb ")), QStringLiteral("a\nb "));
}

TEST(ListHelpers, CombosCompareWithoutLetterCase)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Bank"), QStringLiteral("Cash")});
    combo.setEditText(QStringLiteral("cash"));
    EXPECT_TRUE(ComboHasOwnText(combo));
    combo.setEditText(QStringLiteral("cas"));
    EXPECT_FALSE(ComboHasOwnText(combo));
    EXPECT_TRUE(ComboHasText(combo, QStringLiteral("BANK")));
    EXPECT_FALSE(ComboHasText(QComboBox(), QString()));
}

TEST(ListHelpers, TypeAheadPrefersTheLongestMatchingPrefix)
{
    QTableWidget grid(10, 2);
    for (int r = 0; r < 10; ++r)
        grid.setItem(r, 1, new QTableWidgetItem(QStringLiteral("m%1").arg(r)));
    grid.item(2, 1)->setText(QStringLiteral("abc"));
    grid.item(6, 1)->setText(QStringLiteral("ABZ"));
    grid.setCurrentCell(4, 0);

    SelectGridRowByPrefix(QStringLiteral("abz"), grid, 1, 0);
    EXPECT_EQ(grid.currentRow(), 6);
    SelectGridRowByPrefix(QStringLiteral("ab"), grid, 1, 0);
    EXPECT_EQ(grid.currentRow(), 2);
    // The last argument is the row where the search starts: from 3 it passes over "abc" in row 2
    // and finds "ABZ" in row 6. Without a match the current row stays, and an empty prefix settles
    // on the start row itself.
    SelectGridRowByPrefix(QStringLiteral("ab"), grid, 1, 3);
    EXPECT_EQ(grid.currentRow(), 6);
    SelectGridRowByPrefix(QStringLiteral("xq"), grid, 1, 0);
    EXPECT_EQ(grid.currentRow(), 6);
    SelectGridRowByPrefix(QString(), grid, 1, 1);
    EXPECT_EQ(grid.currentRow(), 1);
}
