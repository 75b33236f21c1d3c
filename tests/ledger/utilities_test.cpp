#include "ledgerfixture.h"

#include "ledger/listhelpers.h"
#include "ledger/sqltext.h"
#include "ledger/transactlock.h"

#include "common/database.h"

#include <QComboBox>
#include <QTableWidget>

TEST(SqlTextHelpers, LiteralsNullsAndEscapes)
{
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
    SelectGridRowByPrefix(QStringLiteral("ab"), grid, 1, 3);
    EXPECT_EQ(grid.currentRow(), 6);
    SelectGridRowByPrefix(QStringLiteral("xq"), grid, 1, 0);
    EXPECT_EQ(grid.currentRow(), 6);
    SelectGridRowByPrefix(QString(), grid, 1, 1);
    EXPECT_EQ(grid.currentRow(), 1);
}

namespace {
class TransactLockTest : public LedgerTest
{
protected:
    std::optional<bool> flag()
    {
        const auto row = db().first(QStringLiteral("SELECT add_d FROM transact_m WHERE ID = 1"));
        return row ? std::optional<bool>(row->flag(QStringLiteral("add_d"))) : std::nullopt;
    }
};
} // namespace

TEST_P(TransactLockTest, SetsAndClearsTheOneRowFlag)
{
    Transaction tx(db());
    ReleaseTransactLock(db());
    EXPECT_FALSE(flag());

    EXPECT_TRUE(AcquireTransactLock(db())); // the row is created, flag set
    EXPECT_EQ(flag(), true);
    ReleaseTransactLock(db());
    EXPECT_EQ(flag(), false);
    EXPECT_FALSE(AcquireTransactLock(db())); // this call set it
    EXPECT_EQ(flag(), true);
    EXPECT_TRUE(AcquireTransactLock(db()));

    ReleaseTransactLock(db());
    EXPECT_TRUE(TakeTransactLock(db()));
    EXPECT_EQ(flag(), true);
    tx.commit();
}

TEST_P(TransactLockTest, AnErrorGivesNoAndLeavesTheCallersTransactionUsable)
{
    db().exec(QStringLiteral("DROP TABLE transact_m"));
    Transaction tx(db());
    EXPECT_FALSE(AcquireTransactLock(db()));
    EXPECT_FALSE(TakeTransactLock(db())); // bounded: gives up
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher_Type")).toInt(), 3);
    EXPECT_THROW(ReleaseTransactLock(db()), DbError);
}

FO_DB_TEST_SUITE(TransactLockTest);
