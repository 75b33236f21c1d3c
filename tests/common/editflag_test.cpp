/*
 * Checks that with transact_m dropped, acquiring the lock returns 0 while releasing it throws.
 */
#include "common/editflag.h"
#include "support/dbtest.h"

class EditFlagTest : public DbTest
{
};

TEST_P(EditFlagTest, AnErrorGivesNoAndLeavesTheCallersTransactionUsable)
{
    db().exec(QStringLiteral("DROP TABLE transact_m"));
    Transaction tx(db());
    EXPECT_EQ(AcquireTransactLock(db()), 0);
    // PostgreSQL refuses every later statement in a transaction after an uncontained error, so
    // this read would fail there.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM MASTER_SETTINGS")).toInt(), 1);
    EXPECT_THROW(ReleaseTransactLock(db()), DbError);
}

FO_DB_TEST_SUITE(EditFlagTest);
