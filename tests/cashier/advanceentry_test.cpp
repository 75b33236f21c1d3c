/*
 * Follows one advance entry through AdvanceEntryStore: a first save that draws its key and number,
 * a load, a changed save, a refused stale save and a removal. The results are checked both through
 * the store and by counting rows in the entry table and its log, so the numbering and the log's
 * contents are pinned down together.
 */
#include "cashier/advanceentrystore.h"
#include "cashier/cashier.h"
#include "masters/guests.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "ledger/paymodecode.h"
#include "support/dbtest.h"

namespace {

class AdvanceEntryTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerGuestsSchema();
        registerCashierSchema();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // GoogleTest carries on with this function after the base SetUp skips or fails, so it must
        // return before touching the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 3;
        // The guest the entries name is on file.
        db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME) VALUES (6, 'Asha')"));
        Clock::freeze(QDateTime(QDate(2024, 5, 3), QTime(9, 30, 0)));
    }

    // The spaces around the receiver and the full card number are deliberate: the store is
    // expected to trim the one and keep only the last four digits of the other.
    static AdvanceEntry cardAdvance()
    {
        return {.date = QDate(2024, 5, 3),
                .time = QTime(9, 0),
                .guestNum = 6,
                .stayId = 42,
                .amount = Money::fromString(QStringLiteral("250")),
                .receivedBy = QStringLiteral(" Asha "),
                .payModeCode = int(PayModeCode::CreditCard),
                .instrumentNo = QStringLiteral("4111 1111 1111 1234"),
                .issuingAuthority = QStringLiteral("Visa")};
    }

    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }
};

} // namespace

TEST_P(AdvanceEntryTest, FirstSaveDrawsBothNumbersAndAReSaveLogsTheEntryId)
{
    db().exec(
        QStringLiteral("INSERT INTO Advance_entry (ADV_entry_id, ADV_id, activate_delete) VALUES (4, 9, 1)"));
    AdvanceSaveResult first = AdvanceEntryStore(db()).save(cardAdvance());
    ASSERT_FALSE(first.refusal);
    EXPECT_EQ(first.id, 5); // the deleted entry counts
    // Key and number run separately, each one past the highest on file: 4 gives 5 and 9 gives 10.
    EXPECT_EQ(first.number, 10);
    auto loaded = AdvanceEntryStore(db()).load(first.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->instrumentNo, QStringLiteral("1234"));
    EXPECT_EQ(loaded->receivedBy, QStringLiteral("Asha"));

    Clock::freeze(QDateTime(QDate(2024, 5, 4), QTime(9, 30, 0)));
    loaded->amount = Money::fromString(QStringLiteral("300"));
    ASSERT_FALSE(AdvanceEntryStore(db()).save(*loaded).refusal);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry WHERE ADV_id = 10 AND Amount = 300"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry_log WHERE ADV_entry_id = 5 AND ADV_id = 10"), 1);
    // The first save logs the number 10 in ADV_id, while a changed save logs the entry's key, 5,
    // in that column.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry_log WHERE ADV_entry_id = 5 AND ADV_id = 5"), 1);

    // Another desk's change since loading refuses the save; a deleted entry is kept and marked.
    const AdvanceSaveResult stale = AdvanceEntryStore(db()).save(*loaded);
    EXPECT_EQ(stale.refusal.value_or(QString()),
              QStringLiteral("Cant Modify Record, Someone has changes record"));
    EXPECT_TRUE(AdvanceEntryStore(db()).remove(first.id));
    EXPECT_TRUE(AdvanceEntryStore(db()).load(first.id)->deleted);
    // Removing an entry already marked deleted reports false.
    EXPECT_FALSE(AdvanceEntryStore(db()).remove(first.id));
    // Two saves went through; neither the refused one nor the removal added to the log.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry_log"), 2);
}

FO_DB_TEST_SUITE(AdvanceEntryTest);
