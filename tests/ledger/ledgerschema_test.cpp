/*
 * Checks the ledger tables from the installer's side: that a new database holds the rows needed to
 * number receipts and payments, and that an older one gets its new indexes by upgrade. Both tests
 * run SchemaInstaller::install() on a database that already has its tables, then draw a number
 * inside a transaction to show that the result can be used.
 */
#include "ledgerfixture.h"

#include "ledger/vouchernumbering.h"

#include "common/database.h"
#include "common/schema.h"

namespace {
// Adds nothing to the base; it gives these tests a suite name of their own.
class LedgerSchemaTest : public LedgerTest
{
};
} // namespace

TEST_P(LedgerSchemaTest, ANewDatabaseCanPostReceiptsAndPayments)
{
    SchemaInstaller::install(db()); // a second start adds nothing twice
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Voucher_Type")).toInt(), 3);
    const auto setting =
        db().first(QStringLiteral("SELECT receipt_voucher, payment_voucher FROM sett_voucher "
                                  "WHERE sett_voucher = 1"));
    ASSERT_TRUE(setting);
    // The inner join gives a row only if the account named in the setting also exists in the chart
    // of accounts.
    const auto advance =
        db().first(QStringLiteral("SELECT s.ordno, o.PARNAM FROM STDSETTINGFORLEDGER s INNER JOIN "
                                  "\"order\" o ON o.ORDNO = s.ordno WHERE s.typeofentry = 'advance'"));
    ASSERT_TRUE(advance);
    EXPECT_EQ(advance->text(QStringLiteral("PARNAM")), QStringLiteral("Advance from Guests"));

    Transaction tx(db());
    // Nothing is posted between the two draws and the ledger is empty, so each type answers 1 with
    // code 0.
    for (const char* column : {"receipt_voucher", "payment_voucher"}) {
        const NumberingResult r = NextVoucherNumber(
            db(), {.typeKey = QString::number(setting->integer(QString::fromLatin1(column))),
                   .date = QDate(2024, 5, 1)});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.number, QStringLiteral("1"));
    }
    tx.commit();
}

// A ledger made before the vouchers were indexed by date and by number with their kind and book has
// the indexes of the date alone and the number alone; its upgrade builds the new ones over the vouchers
// already there and drops the old.
TEST_P(LedgerSchemaTest, AnOlderLedgerGetsItsSeriesIndexesInItsUpgrade)
{
    const QStringList added{QStringLiteral("ix_gledger_details_pdate_voucher_book"),
                            QStringLiteral("ix_gledger_details_voucherno_num_voucher_book")};
    const QStringList dropped{QStringLiteral("ix_gledger_details_pdate"),
                              QStringLiteral("ix_gledger_details_voucherno_num")};
    // Confirms that a new database has each index before dropping it. Otherwise a misspelt name
    // would go unnoticed until after the upgrade.
    for (const QString& name : added) {
        ASSERT_TRUE(indexNames().contains(name)) << name.toStdString();
        db().exec(QStringLiteral("DROP INDEX ") + name);
    }
    db().exec(QStringLiteral("CREATE INDEX ix_gledger_details_pdate ON gledger_details (pdate)"));
    db().exec(
        QStringLiteral("CREATE INDEX ix_gledger_details_voucherno_num ON gledger_details (VoucherNo_num)"));
    // Both vouchers exist before the upgrade, so the new indexes are built over rows and not over
    // an empty table.
    post(1, QStringLiteral("1"), may(1));
    post(2, QStringLiteral("2"), may(9));
    // Setting the version back makes install() run the upgrade; the assertion below confirms that
    // the database now counts as out of date.
    db().exec(QStringLiteral("UPDATE schema_version SET version = 34"));
    ASSERT_FALSE(SchemaInstaller::isCurrent(db()));

    SchemaInstaller::install(db());
    for (const QString& name : added)
        EXPECT_TRUE(indexNames().contains(name)) << name.toStdString();
    for (const QString& name : dropped)
        EXPECT_FALSE(indexNames().contains(name)) << name.toStdString();
    EXPECT_TRUE(SchemaInstaller::isCurrent(db()));
    Transaction tx(db());
    // 5 May lies between the vouchers of 1 and 9 May. The new one takes number 2, and the voucher
    // of 9 May moves up to 3.
    const NumberingResult r = NextVoucherNumber(db(), {.typeKey = QStringLiteral("1"), .date = may(5)});
    EXPECT_EQ(r.number, QStringLiteral("2"));
    // Read while the transaction is open: the headers show 1 and 3, with 2 left free for the
    // voucher still to be written.
    EXPECT_EQ(headerNumbers(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
}

FO_DB_TEST_SUITE(LedgerSchemaTest);
