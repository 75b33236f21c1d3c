/*
 * Checks how open invoices are split into overdue and merely due. SetUp() freezes today at 30 June
 * 2024 and writes invoices that each test one rule: credit days, settlements, voucher type or
 * party. The single test then loads the figures with different filters and compares both the
 * returned values and the global ones, which each load overwrites for its own side.
 */
#include "ledgerfixture.h"

#include "ledger/outstanding.h"

#include "common/clock.h"
#include "common/database.h"

namespace {

class OutstandingTest : public LedgerTest
{
protected:
    // Ages are counted from the frozen day, so the invoice dates below give fixed ages: 31 May is
    // 30 days old, 30 May 31 days, and 1 May 60 days.
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        Clock::freeze(QDateTime(QDate(2024, 6, 30), QTime(18, 0)));
        addType({.id = 30, .name = QStringLiteral("Sales Invoice")});
        addType({.id = 31, .name = QStringLiteral("Other")});
        // Null and 0 credit days are different: null means no limit, so nothing becomes overdue.
        db().exec(
            QStringLiteral("INSERT INTO Customers (c_code, c_name, credit_days) VALUES ('C1', 'One', 30), "
                           "('C2', 'Two', NULL), ('C3', 'Three', 0)"));
        db().exec(
            QStringLiteral("INSERT INTO Suppliers (s_code, s_name, credit_days) VALUES ('S1', 'Farm', 10)"));
        invoice(1, "C1", QDate(2024, 5, 31), 100);          // exactly its credit days old: not overdue
        invoice(2, "C1", QDate(2024, 5, 30), 200, 50);      // a day older: overdue, 150 open
        invoice(3, "C1", QDate(2024, 5, 1), 100, 100);      // settled in full
        invoice(4, "C1", QDate(2024, 5, 1), 100, 100, 30);  // reopened by a Dr: 30 open, overdue
        invoice(5, "C2", QDate(2024, 1, 1), 80);            // Null credit days: never overdue
        invoice(6, "C1", QDate(2024, 7, 5), 10);            // dated after today
        invoice(7, "C1", QDate(2024, 5, 1), 500, 0, 0, 31); // another voucher type
        invoice(8, "C3", QDate(2024, 5, 1), 500);           // another party
        invoice(9, "C1", QDate(2024, 4, 1), 100, 120);      // settled beyond its total
        // This entry names invoice 1 but is not of the kind 'Against Invoice', so the invoice must
        // stay open at its full 100.
        db().exec(QStringLiteral("INSERT INTO Pay_rec_Adjust (type_adj, CD, inv_no, adjusted_amt) "
                                 "VALUES ('On Account', 'Cr', 1, 100)"));
        // Dated 19 June, the supplier's invoice is 11 days old against 10 credit days, so it is
        // overdue by one day.
        db().exec(
            QStringLiteral(
                "INSERT INTO Sales (inv_no, s_code, sdate, net_tot, v_id) VALUES (20, 'S1', ?, 75, 30)"),
            {QDate(2024, 6, 19)});
    }

    // The open amount is total - credit + debit: invoice 4 has 100 - 100 + 30 = 30. Amounts are
    // whole units, and a credit or debit of 0 writes no adjustment row.
    void invoice(qint64 no, const char* customer, const QDate& date, int total, int credit = 0, int debit = 0,
                 qint64 type = 30)
    {
        db().exec(
            QStringLiteral("INSERT INTO Sales (inv_no, c_code, sdate, net_tot, v_id) VALUES (?, ?, ?, ?, ?)"),
            {no, QString::fromLatin1(customer), date, Money::fromUnits(total * Money::Scale), type});
        // Written as 'cr' here and 'Cr' in SetUp(), so the side has to be matched whatever its
        // letter case.
        if (credit)
            db().exec(QStringLiteral("INSERT INTO Pay_rec_Adjust (type_adj, CD, inv_no, adjusted_amt) "
                                     "VALUES ('Against Invoice', 'cr', ?, ?)"),
                      {no, Money::fromUnits(credit * Money::Scale)});
        if (debit)
            db().exec(QStringLiteral("INSERT INTO Pay_rec_Adjust (type_adj, CD, inv_no, adjusted_amt) "
                                     "VALUES ('Against Invoice', 'Dr', ?, ?)"),
                      {no, Money::fromUnits(debit * Money::Scale)});
    }

    static Money units(int whole) { return Money::fromUnits(whole * Money::Scale); }
};

} // namespace

TEST_P(OutstandingTest, SplitsOpenInvoicesByTheirCreditPeriod)
{
    // "c2" in small letters must still find the customer C2; without it the due figures would lack
    // the 80 and the age of 181 days.
    const QStringList parties{QStringLiteral("C1"), QStringLiteral("c2")};
    const QStringList types{QStringLiteral("Sales Invoice")};

    OutstandingFigures f = LoadCustomerOutstanding(db(), parties, 0, true, types);
    // Overdue are invoices 2 and 4: 150 + 30 = 180, the older one 60 days old. The age counts from
    // the invoice date, not from the end of the credit period.
    EXPECT_EQ(f.overdueAmount, units(180));
    EXPECT_EQ(f.overdueCount, 2);
    EXPECT_EQ(f.overdueMaxDays, 60);
    // Due are invoices 1, 5 and 6: 100 + 80 + 10 = 190. Invoice 9, settled 20 beyond its total,
    // must not lower the sum, and the 181 days come from invoice 5.
    EXPECT_EQ(f.dueAmount, units(190));
    EXPECT_EQ(f.dueCount, 3);
    EXPECT_EQ(f.dueMaxDays, 181);
    EXPECT_EQ(gCustOverdueAmount, units(180));
    EXPECT_EQ(gCustDueMaxDays, 181);

    // With an invoice number given, true takes that invoice alone and false, in the next call,
    // takes all the others. With 0, as above, no invoice is singled out.
    f = LoadCustomerOutstanding(db(), parties, 2, true, types);
    EXPECT_EQ(f.overdueAmount, units(150));
    EXPECT_EQ(f.overdueCount, 1);
    EXPECT_EQ(f.dueCount, 0);
    EXPECT_EQ(gCustDueAmount, Money());

    f = LoadCustomerOutstanding(db(), parties, 2, false, types);
    // Without invoice 2 the overdue part falls from 180 to the 30 of invoice 4, while the due part
    // keeps its 190.
    EXPECT_EQ(f.overdueAmount, units(30));
    EXPECT_EQ(f.dueAmount, units(190));

    // A future invoice alone does not raise the largest age above 0.
    f = LoadCustomerOutstanding(db(), parties, 6, true, types);
    EXPECT_EQ(f.dueCount, 1);
    EXPECT_EQ(f.dueMaxDays, 0);

    // The supplier side writes its own values only.
    f = LoadSupplierOutstanding(db(), {QStringLiteral("S1")}, 0, false, types);
    EXPECT_EQ(f.overdueAmount, units(75));
    EXPECT_EQ(f.overdueMaxDays, 11);
    EXPECT_EQ(gSuppOverdueCount, 1);
    // Still the count from the load of invoice 6: loading the supplier left it alone.
    EXPECT_EQ(gCustDueCount, 1);

    // A party without invoices gives zeros, and the global values are set as well.
    f = LoadCustomerOutstanding(db(), {QStringLiteral("C9")}, 0, false, types);
    EXPECT_EQ(f.overdueCount + f.dueCount, 0);
    EXPECT_EQ(gCustOverdueAmount, Money());
}

FO_DB_TEST_SUITE(OutstandingTest);
