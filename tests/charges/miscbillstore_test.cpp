/*
 * Saves, reloads, re-saves and deletes misc bills and checks the rows and ledger vouchers this
 * leaves behind. Most tests start from laundryBill, pass it to save with the posting set-up read
 * in SetUp, and read the voucher back from GLEDGER. A re-save has to start from a freshly loaded
 * bill, since the row's version tells whether another desk has saved in between. Failure cases run
 * inside an outer transaction that is rolled back, so that one case does not disturb the next.
 * Refusals are told apart by outcome and by the exact notice text.
 */
#include "chargesfixture.h"

#include "charges/miscamounts.h"
#include "charges/miscbillstore.h"
#include "charges/miscnumbers.h"
#include "common/schema.h"

#include "ledger/postingsetup.h"
#include "shell/daywindowright.h"
#include "support/todaysclerk.h"

namespace {

// One ledger line cut down to its side (D or C), its amount and its account. All three are text,
// so expected vouchers can be written as literals and compared as whole vectors.
struct VoucherLine
{
    QString cd;
    QString amount;
    QString account;
    bool operator==(const VoucherLine&) const = default;
};

// Sits in the same namespace as VoucherLine, which is where googletest looks for it when a
// comparison of vouchers fails.
void PrintTo(const VoucherLine& l, std::ostream* os)
{
    *os << l.cd.toStdString() << ' ' << l.amount.toStdString() << ' ' << l.account.toStdString();
}

class MiscBillStoreTest : public ChargesTest
{
protected:
    void SetUp() override
    {
        ChargesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The key 1 is the POSSunddet_id that the fixture gives the desk's login. The set-up is
        // read once per test; a test that needs a broken one alters a copy.
        m_setup = LoadPostingSetup(db(), QStringLiteral("1"));
    }

    // A laundry bill of one 100.00 line with 10% off.
    static MiscBill laundryBill(MiscBillMode mode = MiscBillMode::Cash)
    {
        MiscBill b;
        b.outletId = 2;
        b.date = QDate(2025, 3, 10);
        b.time = QTime(9, 0, 0);
        b.mode = mode;
        b.bookNo = QStringLiteral("245");
        b.discountPercent = 10;
        // 40 x 2.5 makes the line amount of 100.
        b.lines = {
            {1, 1, QStringLiteral("Shirt wash"), money("40"), 2.5, money("100"), QStringLiteral("blue")}};
        // The sums come from the function under test elsewhere in this file: total 100.00,
        // discount 10.00, net 90.00, the three amounts the voucher tests expect.
        const MiscTotals t = miscTotals(b.lines, b.discountPercent);
        b.total = t.total;
        b.discount = t.discount;
        b.net = t.net;
        return b;
    }

    // Uses the test's main connection and the unaltered set-up. Tests with a second desk, a
    // changed set-up or save options call the store themselves.
    MiscSaveResult save(const MiscBill& bill) { return MiscBillStore(db()).save(bill, m_setup); }

    // Reads a bill's voucher in the order it was posted. The outlet is part of the key along with
    // the bill id, and the amount is taken from the debit or credit column according to the side.
    std::vector<VoucherLine> voucher(qint64 outlet, qint64 billId)
    {
        std::vector<VoucherLine> out;
        for (const Row& r : db().select(QStringLiteral("SELECT cd, debit, credit, ordno FROM GLEDGER WHERE "
                                                       "billdet1 = ? AND billdet2 = ? ORDER BY GLID"),
                                        {QString::number(outlet), QString::number(billId)}))
            out.push_back(
                {r.text(QStringLiteral("cd")),
                 (r.text(QStringLiteral("cd")) == QStringLiteral("D") ? r.money(QStringLiteral("debit"))
                                                                      : r.money(QStringLiteral("credit")))
                     .toString00(),
                 r.text(QStringLiteral("ordno"))});
        return out;
    }

    PostingSetup m_setup;
};

TEST(MiscAmounts, LineTaxDiscountAndTypedDiscount)
{
    // 33.333 x 3 is 99.999, and 10% of that rounds to 10.00; together 109.9989 rounds to 110.00.
    // Rounding the rate to 33.33 first would give 109.99, so rounding has to wait until the end.
    const MiscLineAmount line = miscLineAmount(money("33.333"), 3, 10);
    EXPECT_EQ(line.tax.toString00(), QStringLiteral("10.00"));
    EXPECT_EQ(line.amount.toString00(), QStringLiteral("110.00"));

    // The second line has its last flag set and is left out of the sums: 100 + 20.05 = 120.05. Of
    // that 12.5% is 15.00625, rounded to 15.01, which leaves 105.04.
    const std::vector<MiscBillLine> lines = {{1, 1, {}, {}, 1, money("100")},
                                             {2, 2, {}, {}, 1, money("55.55"), {}, true},
                                             {3, 1, {}, {}, 1, money("20.05")}};
    const MiscTotals t = miscTotals(lines, 12.5);
    EXPECT_EQ(t.total.toString00(), QStringLiteral("120.05"));
    EXPECT_EQ(t.discount.toString00(), QStringLiteral("15.01"));
    EXPECT_EQ(t.net.toString00(), QStringLiteral("105.04"));
    // Here the discount is a typed amount and not a percentage, so it is simply taken off: 120.05
    // - 20 = 100.05.
    EXPECT_EQ(miscNetAfter(t.total, money("20")).toString00(), QStringLiteral("100.05"));
    EXPECT_EQ(miscDiscounted(money("100"), 12.5).toString00(), QStringLiteral("87.50"));
}

TEST_P(MiscBillStoreTest, NumbersRunOverEveryOutletAndDeletedBills)
{
    {
        Transaction tx(db());
        EXPECT_EQ(NextMiscExpId(db()), 1);
        EXPECT_EQ(NextMiscExpNo(db()), 1);
        EXPECT_EQ(NextMiscExpLogId(db()), 1);
    }
    // Bill 8 is both deleted and of another outlet. If numbering passed over either kind, the bill
    // saved below would get 8 again and not 9.
    for (int i = 1; i <= 8; ++i)
        db().exec(
            QStringLiteral("INSERT INTO Misc_exp (Misc_exp_ID, Misc_exp_No, ChannelId, activate_delete) "
                           "VALUES (?, ?, ?, ?)"),
            {i, i, i == 8 ? 4 : 2, i == 8});
    const MiscSaveResult r = save(laundryBill());
    ASSERT_EQ(r.outcome, MiscSaveResult::Outcome::Saved) << r.notice.text.toStdString();
    EXPECT_EQ(r.billId, 9);
    EXPECT_EQ(r.number, 9);
}

// Every document number drawn as the largest so far is read from an index of its own, so a save
// costs the same with years of documents; an older database gets those indexes in its upgrade.
TEST_P(MiscBillStoreTest, AnOlderDatabaseGetsTheNumberIndexesInItsUpgrade)
{
    // Index names are collected from the catalogue by the schema step that brings them, here 37
    // and 38. The expected list follows catalogue order, so another index in one of these steps,
    // or moved tables, changes it.
    QStringList added;
    for (const TableDef& table : SchemaCatalogue::global().tables())
        for (const IndexDef& index : table.indexes())
            if (index.step == 37 || index.step == 38)
                added << SchemaInstaller::indexName(table, index);
    EXPECT_EQ(added,
              (QStringList{QStringLiteral("ix_advance_entry_adv_id"), QStringLiteral("ix_pe_exp_pe_exp_no"),
                           QStringLiteral("ix_kot_kot_no"), QStringLiteral("ix_misc_exp_misc_exp_no")}));
    for (const QString& name : added) {
        ASSERT_TRUE(indexNames().contains(name)) << name.toStdString();
        // Dropping the indexes and setting the version back to 36 imitates a database from before
        // both steps.
        db().exec(QStringLiteral("DROP INDEX ") + name);
    }
    // Ids 1 to 3 carry numbers 10, 20 and 30, so the 31 expected at the end can only come from the
    // largest number, not from the id or the count of rows.
    for (int i = 1; i <= 3; ++i)
        db().exec(
            QStringLiteral("INSERT INTO Misc_exp (Misc_exp_ID, Misc_exp_No, ChannelId, activate_delete) "
                           "VALUES (?, ?, ?, 0)"),
            {i, 10 * i, 2});
    // Version 36 makes steps 37 and 38 due again. Without it the installer would have no sign that
    // the database is behind.
    db().exec(QStringLiteral("UPDATE schema_version SET version = 36"));
    ASSERT_FALSE(SchemaInstaller::isCurrent(db()));

    SchemaInstaller::install(db());
    for (const QString& name : added)
        EXPECT_TRUE(indexNames().contains(name)) << name.toStdString();
    EXPECT_TRUE(SchemaInstaller::isCurrent(db()));
    Transaction tx(db());
    EXPECT_EQ(NextMiscExpNo(db()), 31);
}

TEST_P(MiscBillStoreTest, VoucherByMode)
{
    // Outlet 8 is not one of the seeded outlets, so it also needs its own ledger key in the next
    // statement; a bill of an outlet without one is rolled back.
    db().exec(QStringLiteral("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) VALUES "
                             "(8, 'GYM', 'Gym', 0)"));
    db().exec(
        QStringLiteral("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno) VALUES ('8', 'MISCSALES')"));
    const qint64 stay = addStay(QDateTime(QDate(2025, 3, 9), QTime(12, 0)));
    struct Case
    {
        const char* name;
        qint64 outlet;
        MiscBillMode mode;
        bool complimentary;
        // The account debited with the net sum; null where no voucher may be written.
        const char* debit;
    };
    // The same bill goes through each mode. Complimentary is tested both as a mode and as a tick
    // on a cash bill, since either one alone must keep the bill out of the ledger.
    const Case cases[] = {
        {"cash", 2, MiscBillMode::Cash, false, "#1"},
        {"card", 2, MiscBillMode::CreditCard, false, "#2"},
        {"ledger account", 2, MiscBillMode::GeneralLedger, false, "#3"},
        {"room service, fixed outlet", 3, MiscBillMode::RoomService, false, "GUESTLEDGER"},
        {"room service, other outlet", 8, MiscBillMode::RoomService, false, "GUESTLEDGER"},
        {"complimentary mode", 2, MiscBillMode::Complimentary, false, nullptr},
        {"complimentary tick", 2, MiscBillMode::Cash, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiscBill b = laundryBill(c.mode);
        b.outletId = c.outlet;
        // The bills of earlier cases stay in the database, and 245 on a second one would be a
        // taken book number. An empty number passes the check.
        b.bookNo.clear();
        b.complimentary = c.complimentary;
        // Account, card, stay and guest are filled in for every mode, so the cases also show that
        // a mode uses just its own: cash debits #1 although the account says #3.
        b.account = QStringLiteral("#3");
        b.cardLast = QStringLiteral("4111 1111 1111 1234");
        b.stayId = stay;
        b.guestId = 6;
        const MiscSaveResult r = save(b);
        ASSERT_EQ(r.outcome, MiscSaveResult::Outcome::Saved) << r.notice.text.toStdString();
        const auto lines = voucher(c.outlet, r.billId);
        if (!c.debit) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        const QString debit = QString::fromLatin1(c.debit);
        // The 100.00 of sales are credited in full, and the debits add up to the same: 90.00 net
        // from the payer and 10.00 discount.
        EXPECT_EQ(lines, (std::vector<VoucherLine>{
                             {QStringLiteral("D"), QStringLiteral("90.00"), debit},
                             {QStringLiteral("D"), QStringLiteral("10.00"), QStringLiteral("MISCDISC")},
                             {QStringLiteral("C"), QStringLiteral("100.00"), QStringLiteral("MISCSALES")}}));
    }
    const auto card = db().first(QStringLiteral("SELECT OrdNo, CCNO, reservation_ID FROM Misc_exp WHERE "
                                                "mod_of_bill = 4"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text(QStringLiteral("OrdNo")), QStringLiteral("CCC03"));
    // The whole card number was handed in, but just its last four digits are stored.
    EXPECT_EQ(card->text(QStringLiteral("CCNO")), QStringLiteral("1234"));
    // The bill was given a stay, yet a card bill must not keep it; otherwise a bill already paid
    // would hang on the guest's stay.
    EXPECT_TRUE(card->isNull(QStringLiteral("reservation_ID")));
    // The two are the room service cases, one of outlet 3 and one of outlet 8.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM Misc_exp WHERE mod_of_bill = 1 AND reservation_ID = ? AND GUEST_NUM = 6",
              {stay}),
        2);
}

TEST_P(MiscBillStoreTest, ResaveKeepsSerialNumberAndAddStampAndLogsEachSave)
{
    const MiscSaveResult first = save(laundryBill());
    ASSERT_EQ(first.outcome, MiscSaveResult::Outcome::Saved);
    const auto before = db().first(QStringLiteral("SELECT VCSNO, VoucherNo, time_Add FROM gledger_details"));
    ASSERT_TRUE(before);

    // The clock moves on from 09:30, so a re-save that wrongly renewed the add stamp would show up
    // as a different time.
    Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(11, 0, 0)));
    for (int i = 0; i < 2; ++i) {
        // The bill is loaded anew in each round because the save before it has moved the row's
        // version on; saving the old copy again would be refused.
        auto loaded = MiscBillStore(db()).load(first.billId);
        ASSERT_TRUE(loaded);
        // One more line per round, so the bill goes from one line to two and then three.
        loaded->lines.push_back({2, 2, {}, money("250"), 1, money("275")});
        const MiscSaveResult again = save(*loaded);
        ASSERT_EQ(again.outcome, MiscSaveResult::Outcome::Saved) << again.notice.text.toStdString();
        EXPECT_EQ(again.number, first.number);
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(12, 0, 0)));
    }
    const auto after =
        db().first(QStringLiteral("SELECT VCSNO, VoucherNo, time_Add, time_mod FROM gledger_details"));
    EXPECT_EQ(after->text(QStringLiteral("VCSNO")), before->text(QStringLiteral("VCSNO")));
    EXPECT_EQ(after->text(QStringLiteral("VoucherNo")), before->text(QStringLiteral("VoucherNo")));
    EXPECT_EQ(after->dateTime(QStringLiteral("time_Add")), before->dateTime(QStringLiteral("time_Add")));
    // The re-saves replace the voucher under its old serial and number, so there is still one and
    // not three.
    EXPECT_EQ(count("SELECT COUNT(*) FROM gledger_details"), 1);
    const auto bill = db().first(QStringLiteral("SELECT date_of_add, date_of_mod, id1 FROM Misc_exp"));
    EXPECT_EQ(bill->dateTime(QStringLiteral("date_of_add")), QDateTime(QDate(2025, 3, 10), QTime(9, 30, 0)));
    EXPECT_EQ(bill->integer(QStringLiteral("id1")), 3);
    // Three saves, each with its own copy of the lines: 1, 1 + 1 and 1 + 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp_log WHERE Misc_exp_No = ?", {first.number}), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp_details_log"), 6);
    // The live table holds the last state only, three lines, while the log above keeps the lines
    // of each save.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp_details"), 3);

    // Made complimentary, it loses its voucher.
    auto loaded = MiscBillStore(db()).load(first.billId);
    loaded->complimentary = true;
    ASSERT_EQ(save(*loaded).outcome, MiscSaveResult::Outcome::Saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM gledger_details"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLEDGER"), 0);
}

// Desk A saves twice within one second and desk B loaded between the two saves: B's save is refused
// and A's second change stays.
TEST_P(MiscBillStoreTest, TwoSavesWithinOneSecondStillRefuseTheDeskThatLoadedBetweenThem)
{
    const MiscSaveResult first = save(laundryBill());
    ASSERT_EQ(first.outcome, MiscSaveResult::Outcome::Saved);
    // Desk B has a connection of its own to the same database, as a second desk would.
    auto other = openSecondConnection();
    // Loads the bill as that desk sees it now and changes its time to 10 past the given minutes,
    // so the stored time later tells whose save won.
    const auto edited = [&](int minute, Database& desk) {
        auto b = MiscBillStore(desk).load(first.billId);
        b->time = QTime(10, minute);
        return *b;
    };
    ASSERT_EQ(save(edited(1, db())).outcome, MiscSaveResult::Outcome::Saved);
    const MiscBill theirs = edited(9, *other); // between A's two saves
    ASSERT_EQ(save(edited(2, db())).outcome, MiscSaveResult::Outcome::Saved);
    // This copy carries the version from after A's first save. A's second save has moved it on, so
    // the store must refuse.
    const MiscSaveResult refused = MiscBillStore(*other).save(theirs, m_setup);
    EXPECT_EQ(refused.outcome, MiscSaveResult::Outcome::Refused);
    EXPECT_EQ(refused.notice.text, QStringLiteral("Cant Modify Record, Someone has changes record"));
    // 10:02 is A's second save; 10:09 would mean that B had overwritten it.
    EXPECT_EQ(db().first(QStringLiteral("SELECT Ktime FROM Misc_exp"))->time(QStringLiteral("Ktime")),
              QTime(10, 2));
    // The clock never moved, so all saves bear the same time. A check on the time of change could
    // not tell them apart; the row's version does.
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2025, 3, 10), QTime(9, 30, 0)));
}

TEST_P(MiscBillStoreTest, PostingRefusalsWriteNothing)
{
    struct Case
    {
        const char* name;
        // Breaks one thing the posting needs, either in the database or in the case's own copy of
        // the set-up.
        std::function<void(Database&, PostingSetup&)> arrange;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"no outlet key",
         [](Database& d, PostingSetup&) {
             // The 2 is the outlet of laundryBill; its row names the sales account to credit.
             d.exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = '2'"));
         },
         "Sorry, Can't save Record", ""},
        {"no discount key",
         [](Database& d, PostingSetup&) {
             // This key matters because the bill has a discount, which is posted as a line of its
             // own.
             d.exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'DISCMISC'"));
         },
         "Sorry, Can't save Record", ""},
        {"no voucher type", [](Database&, PostingSetup& s) { s.row.remove(QStringLiteral("v_id")); },
         "Can't Enter voucher in ledger", "Voucher Type Not found"},
        {"number refused",
         [](Database& d, PostingSetup&) {
             d.exec(QStringLiteral("UPDATE Voucher_Type SET v_met_num = 'Manual' WHERE v_id = 3"));
         },
         "Can't Enter voucher in ledger", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outer transaction holds what the case breaks. The save runs inside it and has to
        // undo its own writes without ending it.
        Transaction arrange(db());
        PostingSetup setup = m_setup;
        c.arrange(db(), setup);
        const MiscSaveResult r = MiscBillStore(db()).save(laundryBill(), setup);
        // A failed posting gives RolledBack, unlike the checks on the stored bill in the next
        // tests, which give Refused.
        EXPECT_EQ(r.outcome, MiscSaveResult::Outcome::RolledBack);
        EXPECT_EQ(r.notice.text, QString::fromLatin1(c.text));
        EXPECT_EQ(r.notice.title, QString::fromLatin1(c.title));
        // Counted before the outer rollback, so the zeros are the work of the save itself: bill,
        // lines, log and ledger stand or fall together.
        for (const char* table : {"Misc_exp", "Misc_exp_details", "Misc_exp_log", "GLEDGER"})
            EXPECT_EQ(
                count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)).toLatin1()),
                0)
                << table;
        // Puts the deleted keys and the voucher type back, so the next case fails for its own
        // reason alone.
        arrange.rollback();
    }
}

TEST_P(MiscBillStoreTest, ResaveRefusals)
{
    const MiscSaveResult saved = save(laundryBill());
    ASSERT_EQ(saved.outcome, MiscSaveResult::Outcome::Saved);
    // Loaded once, before any change. Each case alters the stored row behind this copy, as another
    // desk would, and then saves the copy.
    const MiscBill loaded = *MiscBillStore(db()).load(saved.billId);
    struct Case
    {
        const char* name;
        const char* change;
        const char* notice;
        qint64 outlet;
    };
    // In the last case the stored row is left alone, so its statement does nothing; the difference
    // is outlet 3 on the bill itself. A deleted bill and one of another outlet share a notice.
    const Case cases[] = {
        {"billed", "UPDATE Misc_exp SET hotelbillno = 5", "Cannot modify Entry, Bill Created", 2},
        {"changed elsewhere", "UPDATE Misc_exp SET row_version = row_version + 1",
         "Cant Modify Record, Someone has changes record", 2},
        {"deleted", "UPDATE Misc_exp SET activate_delete = 1",
         "Cannot modify Entry, Misc bill deleted or of another outlet", 2},
        {"another outlet", "SELECT 1", "Cannot modify Entry, Misc bill deleted or of another outlet", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rolling back after the case restores the row, so that a billed or deleted bill does not
        // carry over into the next one.
        Transaction arrange(db());
        db().exec(QString::fromLatin1(c.change));
        MiscBill b = loaded;
        b.outletId = c.outlet;
        const MiscSaveResult r = save(b);
        EXPECT_EQ(r.outcome, MiscSaveResult::Outcome::Refused);
        EXPECT_EQ(r.notice.text, QString::fromLatin1(c.notice));
        arrange.rollback();
    }
}

TEST_P(MiscBillStoreTest, BookNumberChecks)
{
    MiscBill other = laundryBill();
    // The bill is put in another outlet, though the check takes no outlet: book numbers are shared
    // by them all.
    other.outletId = 3;
    other.bookNo = QStringLiteral("77");
    ASSERT_EQ(save(other).outcome, MiscSaveResult::Outcome::Saved);
    MiscBillStore store(db());
    // The second argument is the id of the bill being edited, 0 for a new one. Digits alone count
    // as numeric, so a decimal point is refused like a letter, while a blank entry is fine.
    EXPECT_EQ(store.checkBookNo(QStringLiteral("12.5"), 0), MiscBookNoCheck::NotNumeric);
    EXPECT_EQ(store.checkBookNo(QStringLiteral("1a"), 0), MiscBookNoCheck::NotNumeric);
    EXPECT_EQ(store.checkBookNo(QStringLiteral(" "), 0), MiscBookNoCheck::Ok);
    EXPECT_EQ(store.checkBookNo(QStringLiteral("77"), 0), MiscBookNoCheck::Taken);
    // Bill 1 is the one that holds 77, and a bill may keep its own number when it is saved again.
    EXPECT_EQ(store.checkBookNo(QStringLiteral("77"), 1), MiscBookNoCheck::Ok);
    // Deleting a bill frees its book number, whereas its bill number stays used.
    db().exec(QStringLiteral("UPDATE Misc_exp SET activate_delete = 1"));
    EXPECT_EQ(store.checkBookNo(QStringLiteral("77"), 0), MiscBookNoCheck::Ok);
}

TEST_P(MiscBillStoreTest, LoadReadsOlderRowsAsCash)
{
    const qint64 stay = addStay(QDateTime(QDate(2025, 3, 9), QTime(12, 0)));
    MiscBill b = laundryBill(MiscBillMode::RoomService);
    b.stayId = stay;
    b.guestId = 6;
    const MiscSaveResult r = save(b);
    auto loaded = MiscBillStore(db()).load(r.billId);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->roomNo, QStringLiteral("104"));
    // The guest has a first and a last name, and the joined text keeps two spaces between them.
    EXPECT_EQ(loaded->guestName, QStringLiteral("Asha  Rao"));
    ASSERT_EQ(loaded->lines.size(), 1u);
    EXPECT_EQ(loaded->lines[0].itemName, QStringLiteral("Shirt wash"));
    EXPECT_EQ(loaded->lines[0].quantity, 2.5);
    // The bill was saved as room service, so the Cash read back can only come from the empty mode.
    db().exec(QStringLiteral("UPDATE Misc_exp SET mod_of_bill = NULL"));
    EXPECT_EQ(MiscBillStore(db()).load(r.billId)->mode, MiscBillMode::Cash);
}

TEST_P(MiscBillStoreTest, DeleteRemovesTheVoucherAndRefusesBilledBills)
{
    const MiscSaveResult r = save(laundryBill());
    MiscBillStore store(db());
    // A bill with a hotelbillno is locked against deletion. The number is cleared again below, so
    // that the next refusal is due to the wrong outlet alone.
    db().exec(QStringLiteral("UPDATE Misc_exp SET hotelbillno = 9"));
    EXPECT_EQ(store.remove(r.billId, 2, QStringLiteral("frm_teno_MisExp")).text, kBillLockedDeleteNotice);
    db().exec(QStringLiteral("UPDATE Misc_exp SET hotelbillno = NULL"));
    EXPECT_EQ(store.remove(r.billId, 3, QStringLiteral("frm_teno_MisExp")).text, kGoneDeleteNotice);
    // An empty notice means that the bill was deleted.
    EXPECT_TRUE(store.remove(r.billId, 2, QStringLiteral("frm_teno_MisExp")).empty());
    // Deleting marks the bill and keeps its row, so its number is not given out again; the voucher
    // rows are really removed.
    EXPECT_EQ(count("SELECT activate_delete FROM Misc_exp"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLEDGER"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM gledger_details"), 0);
}

// A clerk whose misc day window admits today only, whatever the window checked before: a bill of the 5th
// is refused when given today's date and when deleted; one of today is refused a move to the 4th, and is
// saved and deleted on its own day.
TEST_P(MiscBillStoreTest, TheDayWindowJudgesTheStoredDayAndTheNewAtSaveAndAtDelete)
{
    // Both bills are saved while the desk is still admin and without the day window, as the clerk
    // could not enter one for the 5th.
    MiscBill older = laundryBill();
    older.date = QDate(2025, 3, 5);
    const qint64 olderId = save(older).billId;
    MiscBill todays = laundryBill();
    todays.bookNo = QStringLiteral("246");
    const qint64 todaysId = save(todays).billId;
    // Stops here if a save failed, since the loads below dereference their result without a check.
    ASSERT_GT(olderId, 0);
    ASSERT_GT(todaysId, 0);
    BecomeTodaysClerk(db(), 9, {QStringLiteral("frm_teno_MisExp")}, {QStringLiteral("MISC")});

    MiscBillStore store(db());
    // The store judges the day only when asked: through this option at a save, through the last
    // argument at a delete.
    const MiscSaveOptions judged{.dayWindow = true};
    // The new date, the 10th, lies within the window, so the refusal must come from the stored
    // day. Otherwise redating would be a way to change an old bill.
    MiscBill redated = *store.load(olderId);
    redated.date = QDate(2025, 3, 10);
    const MiscSaveResult refused = store.save(redated, m_setup, judged);
    EXPECT_EQ(refused.outcome, MiscSaveResult::Outcome::Refused);
    EXPECT_EQ(refused.notice.text, kDayWindowRefusal);
    EXPECT_EQ(refused.notice.title, kDayWindowRefusalTitle);
    const MiscNotice deleteRefused = store.remove(olderId, 2, QStringLiteral("frm_teno_MisExp"), true);
    EXPECT_EQ(deleteRefused.text, kDayWindowRefusal);
    // Reads the row after both refusals: neither the date nor the delete mark may have changed.
    const Row kept = *db().first(
        QStringLiteral("SELECT Kdate, activate_delete FROM Misc_exp WHERE Misc_exp_ID = ?"), {olderId});
    EXPECT_EQ(kept.date(QStringLiteral("Kdate")), QDate(2025, 3, 5));
    EXPECT_FALSE(kept.flag(QStringLiteral("activate_delete")));

    // The other direction: the stored day is admitted, but the new one, the 4th, is not.
    MiscBill todaysLoaded = *store.load(todaysId);
    todaysLoaded.date = QDate(2025, 3, 4);
    EXPECT_EQ(store.save(todaysLoaded, m_setup, judged).notice.text, kDayWindowRefusal) << "moved out of it";
    // The same loaded copy is used again and saved, which also shows that a refused save leaves
    // the row's version as it was.
    todaysLoaded.date = QDate(2025, 3, 10);
    EXPECT_EQ(store.save(todaysLoaded, m_setup, judged).outcome, MiscSaveResult::Outcome::Saved);
    // With the bill still on the 10th, the same judged delete that failed for the older bill goes
    // through.
    EXPECT_TRUE(store.remove(todaysId, 2, QStringLiteral("frm_teno_MisExp"), true).empty());
}

FO_DB_TEST_SUITE(MiscBillStoreTest);

} // namespace
