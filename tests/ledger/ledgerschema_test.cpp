#include "ledgerfixture.h"

#include "ledger/vouchernumbering.h"

#include "common/database.h"
#include "common/schema.h"

namespace {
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
    const auto advance =
        db().first(QStringLiteral("SELECT s.ordno, o.PARNAM FROM STDSETTINGFORLEDGER s INNER JOIN "
                                  "\"order\" o ON o.ORDNO = s.ordno WHERE s.typeofentry = 'advance'"));
    ASSERT_TRUE(advance);
    EXPECT_EQ(advance->text(QStringLiteral("PARNAM")), QStringLiteral("Advance from Guests"));

    Transaction tx(db());
    for (const char* column : {"receipt_voucher", "payment_voucher"}) {
        const NumberingResult r = NextVoucherNumber(
            db(), {.typeKey = QString::number(setting->integer(QString::fromLatin1(column))),
                   .date = QDate(2024, 5, 1)});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.number, QStringLiteral("1"));
    }
    tx.commit();
}

FO_DB_TEST_SUITE(LedgerSchemaTest);
