/*
 * Checks how money received against bills is split into net, discount, tax and total, once by
 * payment mode and once by room type. SetUp stores one bill with a line for each of two room
 * types; tests add vouchers to it or to bills of their own and read the reports. A voucher counts
 * on the day of its bill, and takes discount and tax in proportion to its share of the bill's line
 * total.
 */
#include "misfixture.h"

#include "mis/consolidatedbills.h"

namespace {

TEST(ConsolidatedModes, TrimmedCaseBlindUnknownToOthers)
{
    // Rows run from 0 to 10, the last for everything unknown. The whole text must match: "Cash"
    // gives 0, but "Cash Payment", though it is the caption of row 0, gives 10, as does a blank.
    EXPECT_EQ(ConsolidatedBills::modeRow(QStringLiteral("Cash")), 0);
    EXPECT_EQ(ConsolidatedBills::modeRow(QStringLiteral(" cheque")), 3);
    EXPECT_EQ(ConsolidatedBills::modeRow(QStringLiteral("GIFT VOUCHERS ")), 9);
    EXPECT_EQ(ConsolidatedBills::modeRow(QStringLiteral("Cash Payment")), 10);
    EXPECT_EQ(ConsolidatedBills::modeRow(QString()), 10);
    EXPECT_EQ(ConsolidatedBills::modeLabels().size(), 11);
}

// A bill of 11000.00 on 10 March: a Deluxe room's line of 6000.00 with 600.00 tax and a Suite's
// of 5000.00 with 400.00, less a discount of 500.00.
class ConsolidatedTest : public MisTest
{
protected:
    void SetUp() override
    {
        MisTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoomType();
        db().exec(QStringLiteral(
            "INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES (2, 'STE', 'Suite')"));
        db().exec(QStringLiteral(
            "INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES (3, 'ECO', 'Economy')"));
        addRoom(1, 0, false);
        addRoom(2, 0, false);
        // Puts the bill's two lines on different types. Type 3 has no room, which gives the
        // breakdown a row without money.
        db().exec(QStringLiteral("UPDATE room_number SET RM_TYPE_ID = 2 WHERE room_number_ID = 2"));
        bill = addBill(at(10, 12), "0", false, "500");
        addBillLine(bill, 1, QDate(2025, 3, 9), "5000", "6000", "600");
        addBillLine(bill, 2, QDate(2025, 3, 9), "4000", "5000", "400");
    }

    // Days of March 2025, both ends included.
    std::vector<MisLine> modes(int from = 10, int to = 10)
    {
        return ConsolidatedBills::modeTotals(db(), QDate(2025, 3, from), QDate(2025, 3, to));
    }

    std::vector<MisLine> types(int mode)
    {
        return ConsolidatedBills::roomTypeBreakdown(db(), QDate(2025, 3, 10), QDate(2025, 3, 10), mode);
    }

    // Net, discount, tax and total, without the caption in front or the type id that ends a
    // breakdown row.
    static QStringList figures(const MisLine& line) { return line.cells.mid(1, 4); }

    qint64 bill = 0;
};

TEST_P(ConsolidatedTest, OneCashLineSplitsIntoTaxDiscountAndBill)
{
    addVoucherOn(0, 161, QDate(2025, 3, 10), {{"Cash", "10500"}}, bill);
    const std::vector<MisLine> rows = modes();
    ASSERT_EQ(rows.size(), 13u);
    // 10500 is paid on lines of 11000: tax 1000 * 10500 / 11000 = 954.55, discount 500 * 10500 /
    // 11000 = 477.27, and net is the remainder, 9068.18.
    EXPECT_EQ(rows[0].cells, QStringList({"Cash Payment", "9068.18", "477.27", "954.55", "10500.00"}));
    EXPECT_EQ(rows[1].cells, QStringList({"Credit Card", "", "", "", ""}));
    EXPECT_EQ(rows[11].cells, QStringList(5, QString()));
    EXPECT_EQ(rows[12].cells, QStringList({"TOTAL : ", "9068.18", "477.27", "954.55", "10500.00"}));

    const std::vector<MisLine> breakdown = types(0);
    ASSERT_EQ(breakdown.size(), 5u);
    // Deluxe takes 6000 / 11000 of the payment (5727.27) and of the discount (260.33), but carries
    // its own tax: 600 * 10500 / 11000 = 572.73.
    EXPECT_EQ(breakdown[0].cells, QStringList({"Deluxe", "4894.21", "260.33", "572.73", "5727.27", "1"}));
    EXPECT_EQ(breakdown[1].cells, QStringList({"Economy", "", "", "", "", "3"}));
    EXPECT_EQ(breakdown[2].cells, QStringList({"Suite", "4173.97", "216.94", "381.82", "4772.73", "2"}));
    EXPECT_EQ(figures(breakdown[4]), QStringList({"9068.18", "477.27", "954.55", "10500.00"}));
    EXPECT_EQ(figures(types(1)[4]), QStringList({"0.00", "0.00", "0.00", "0.00"}));
}

TEST_P(ConsolidatedTest, TwoModesRefundsBlanksAndUnknownTexts)
{
    // The bill is of 10 March, so vouchers of the 9th and 11th count in that day's report. Cash
    // comes to 6000 less the 1100 of the 160 voucher, 4900; the 999 voucher, added with the last
    // flag set, is left out.
    addVoucherOn(0, 161, QDate(2025, 3, 9), {{"Cash", "6000"}, {" credit card", "4500"}}, bill);
    addVoucherOn(0, 161, QDate(2025, 3, 9), {{"Bitcoin", "110"}}, bill);
    addVoucherOn(0, 160, QDate(2025, 3, 11), {{"Cash", "1100"}}, bill);
    addVoucherOn(0, 161, QDate(2025, 3, 9), {{"Cash", "999"}}, bill, true);
    const std::vector<MisLine> rows = modes();
    EXPECT_EQ(figures(rows[0]), QStringList({"4231.82", "222.73", "445.45", "4900.00"}));
    EXPECT_EQ(figures(rows[1]), QStringList({"3886.36", "204.55", "409.09", "4500.00"}));
    EXPECT_EQ(figures(rows[10]), QStringList({"95.00", "5.00", "10.00", "110.00"}));
    // The total adds the rounded rows: discount 222.73 + 204.55 + 5.00 = 432.28, where splitting
    // 9510 in one go would give 432.27.
    EXPECT_EQ(figures(rows[12]), QStringList({"8213.18", "432.28", "864.54", "9510.00"}));

    // The breakdown of a mode adds up to its row, the blank-led text included.
    EXPECT_EQ(figures(types(1)[4]), QStringList({"3886.36", "204.55", "409.09", "4500.00"}));
    EXPECT_EQ(types(10)[4].cells[4], QStringLiteral("110.00"));
}

// A share of exactly half a cent goes up, as the money type rounds it.
TEST_P(ConsolidatedTest, SharesRoundHalvesAwayFromZero)
{
    const qint64 small = addBill(at(12, 12), "0");
    addBillLine(small, 1, QDate(2025, 3, 11), "100", "100", "14.5");
    // 1 paid on a line of 100 with 14.5 tax has a tax share of 0.145, shown as 0.15; net takes the
    // remaining 0.85.
    addVoucherOn(0, 161, QDate(2025, 3, 12), {{"Cash", "1"}}, small);
    EXPECT_EQ(figures(modes(12, 12)[0]), QStringList({"0.85", "0.00", "0.15", "1.00"}));
}

TEST_P(ConsolidatedTest, ABillWithoutLinesKeepsItsMoneyWhole)
{
    const qint64 bare = addBill(at(10, 13), "0", false, "50");
    addVoucherOn(0, 161, QDate(2025, 3, 10), {{"Cheque", "300"}}, bare);
    const qint64 other = addBill(at(11, 13), "0");
    addVoucherOn(0, 161, QDate(2025, 3, 10), {{"Cheque", "700"}}, other);
    // Without lines there is nothing to split by, so the 300 stays net and even the discount of 50
    // is not shown. There is no room type either, so the breakdown stays at zero.
    EXPECT_EQ(figures(modes()[3]), QStringList({"300.00", "0.00", "0.00", "300.00"}));
    EXPECT_EQ(figures(modes(10, 11)[3]), QStringList({"1000.00", "0.00", "0.00", "1000.00"}));
    EXPECT_EQ(figures(types(3)[4]), QStringList({"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(figures(modes(11, 11)[12])[3], QStringLiteral("700.00"));
}

TEST_P(ConsolidatedTest, StatementsDoNotGrowWithThePeriodOrTheBills)
{
    // Counts the statements both reports run over a period. First the period grows to 365 days,
    // then 200 bills are added to one day; a query per day or per bill would raise the count.
    const auto statements = [&](int days) {
        const qint64 before = db().statementCount();
        ConsolidatedBills::modeTotals(db(), QDate(2025, 3, 10), QDate(2025, 3, 10).addDays(days - 1));
        ConsolidatedBills::roomTypeBreakdown(db(), QDate(2025, 3, 10), QDate(2025, 3, 10).addDays(days - 1),
                                             0);
        return db().statementCount() - before;
    };
    addVoucherOn(0, 161, QDate(2025, 3, 10), {{"Cash", "100"}}, bill);
    const qint64 one = statements(1);
    EXPECT_EQ(statements(365), one);
    for (int i = 0; i < 200; ++i) {
        const qint64 b = addBill(at(10, 9), "0");
        addBillLine(b, 1 + i % 2, QDate(2025, 3, 10), "10", "10", "1");
        addVoucherOn(0, 161, QDate(2025, 3, 10), {{"Cash", "10"}}, b);
    }
    EXPECT_EQ(statements(1), one);
}

FO_DB_TEST_SUITE(ConsolidatedTest);

} // namespace
