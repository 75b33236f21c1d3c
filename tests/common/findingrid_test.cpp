/*
 * Checks a prefix search over a table widget and the rule that a hotel day starts at noon. The
 * search calls share one grid, and later calls meet the selection and colours that earlier ones
 * left, so their order matters. The day checks keep no state and probe both sides of noon.
 */
#include "common/findingrid.h"
#include "common/hotelday.h"

#include <gtest/gtest.h>

#include <QTableWidget>

namespace {

// A row the grid never painted shows white.
QColor rowColour(const QTableWidget& grid, int row)
{
    // An unpainted item has a NoBrush background whose colour reads as black, hence the test on
    // the style.
    const QBrush brush = grid.item(row, 1)->background();
    return brush.style() == Qt::NoBrush ? QColor(Qt::white) : brush.color();
}

} // namespace

TEST(FindInGrid, FindsPrefixesMovesOnAndWraps)
{
    QTableWidget grid(4, 2);
    const char* names[] = {"Abc", "a", "ABX", "zzz"};
    for (int r = 0; r < 4; ++r) {
        grid.setItem(r, 0, new QTableWidgetItem(QString::number(r)));
        grid.setItem(r, 1, new QTableWidgetItem(QString::fromLatin1(names[r])));
    }
    grid.item(3, 0)->setBackground(Qt::red); // a row painted by the register itself
    grid.item(3, 1)->setBackground(Qt::red);

    EXPECT_EQ(FindInGrid(QStringLiteral("ab"), &grid, 1, 0), 2); // not "a" alone
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(rowColour(grid, 2), QColor(Qt::yellow));
    EXPECT_EQ(rowColour(grid, 3), QColor(Qt::white));

    // The search starts below the given row: from 2 it tries row 3, "zzz", then goes on at row 0,
    // "Abc".
    EXPECT_EQ(FindInGrid(QStringLiteral("ab"), &grid, 1, 2), 0); // wraps to the top
    EXPECT_EQ(rowColour(grid, 2), QColor(Qt::white));
    EXPECT_EQ(rowColour(grid, 0), QColor(Qt::yellow));
    EXPECT_EQ(FindInGrid(QStringLiteral("ZZ"), &grid, 1, 0), 3);
    EXPECT_EQ(FindInGrid(QStringLiteral("q"), &grid, 1, 3), -1);
    // A miss leaves the selection on the last hit, row 3.
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(FindInGrid(QString(), &grid, 1, 3), -1);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(rowColour(grid, r), QColor(Qt::white)) << r;
}

TEST(HotelDay, RunsFromNoonToTheNextMorning)
{
    const QDate d(2025, 3, 10);
    // One second before noon on the 10th still belongs to the 9th.
    EXPECT_EQ(HotelDay::of(QDateTime(d, QTime(11, 59, 59))), d.addDays(-1));
    EXPECT_EQ(HotelDay::of(QDateTime(d, QTime(12, 0))), d);
    EXPECT_TRUE(HotelDay::within(QDateTime(d.addDays(1), QTime(11, 59, 59)), d, d));
    EXPECT_FALSE(HotelDay::within(QDateTime(d.addDays(1), QTime(12, 0)), d, d));
    EXPECT_FALSE(HotelDay::within(QDateTime(d, QTime(11, 59, 59)), d, d));
}
