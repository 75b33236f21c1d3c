/*
 * Checks the private database that holds a report's working rows: how its next keys are found, how
 * a table is read back for printing, and that clearing or opening another store starts afresh. The
 * database shared by the suite is there to show that it stays untouched.
 */
#include "support/dbtest.h"

#include "printing/scratchstore.h"

namespace {

class ScratchStoreTest : public DbTest
{
};

} // namespace

TEST_P(ScratchStoreTest, KeysRunOnFromTheLargestAndEachPrintStartsEmpty)
{
    // Taken before the first store is opened, so that the comparison at the end would reveal a
    // table added by it.
    const QStringList sharedTables = db().tableNames();
    ScratchStore scratch;
    EXPECT_EQ(scratch.NextTempId(), 1);
    EXPECT_EQ(scratch.NextTemp1Id(), 1);

    scratch.database().exec(QStringLiteral("INSERT INTO temp (tid, d1) VALUES (?, ?)"),
                            {1, QDate(2025, 3, 1)});
    scratch.database().exec(QStringLiteral("INSERT INTO temp1 (t1id, tid, f1, d2) VALUES (?, ?, ?, ?)"),
                            {41, 1, QStringLiteral("Reserved"), QDateTime(QDate(2025, 3, 2), QTime(12, 0))});
    // Each table counts for itself: the largest key 41 gives 42 here, while temp holds only 1 and
    // gives 2.
    EXPECT_EQ(scratch.NextTemp1Id(), 42);
    EXPECT_EQ(scratch.NextTempId(), 2);

    const ReportTable temp1 = scratch.table(QStringLiteral("TEMP1"));
    ASSERT_EQ(temp1.rowCount(), 1);
    EXPECT_EQ(temp1.value(0, QStringLiteral("f1")).toString(), QStringLiteral("Reserved"));
    EXPECT_EQ(temp1.value(0, QStringLiteral("d2")).toDateTime(), QDateTime(QDate(2025, 3, 2), QTime(12, 0)));
    // The insert gave d1 no value in this table, and it has to come back as null, not as some
    // default date.
    EXPECT_TRUE(temp1.value(0, QStringLiteral("d1")).isNull());

    scratch.clear();
    // Keys follow the rows present, so they start again at 1 and do not continue from 42.
    EXPECT_EQ(scratch.NextTemp1Id(), 1);
    EXPECT_EQ(scratch.table(QStringLiteral("temp")).rowCount(), 0);

    // A second store is a database of its own, and the shared connection gains nothing.
    ScratchStore other;
    EXPECT_EQ(other.NextTempId(), 1);
    EXPECT_EQ(db().tableNames(), sharedTables);
}

FO_DB_TEST_SUITE(ScratchStoreTest);
