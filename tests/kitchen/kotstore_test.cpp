/*
 * Drives KotStore through save, load and remove on a test database and reads the tables back to
 * see what was written. A save touches the ticket, its lines, the raw materials consumed, the log
 * and a ledger voucher, and the tests check that these change together or not at all. Refusals
 * come back as a result with a text and title, while a database failure is thrown. Saving a loaded
 * ticket depends on it still matching the stored one, so tests that save the same ticket
 * repeatedly must load it again after each successful save. Expected amounts are worked out from
 * the lines by total(), which has to run after lines or discount change.
 */
#include "kitchenfixture.h"

#include "shell/daywindowright.h"
#include "support/todaysclerk.h"

namespace {

class KotStoreTest : public KitchenTest
{
protected:
    void SetUp() override
    {
        KitchenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The stay and guest the room-service tickets name are on file.
        db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME) VALUES (4, 'Ravi')"));
        db().exec(QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, GUEST_NUM, "
                                 "tag_reserv_chkin_walkin) VALUES (9, 4, 'x')"));
    }

    // Gives the ticket's ledger rows in the order they were inserted, each as side, debit, credit,
    // account and narration, such as "D 10.00 0.00 #1 By KOT entry No : ". The ticket id is bound
    // as text to match billdet2. A ticket without a book number leaves the narration ending in a
    // space.
    QStringList voucherLines(qint64 kotId)
    {
        QStringList out;
        for (const Row& r :
             db().select(QStringLiteral("SELECT cd, debit, credit, ordno, narration FROM GLEDGER "
                                        "WHERE billdet2 = ? ORDER BY GLID"),
                         {QString::number(kotId)}))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.text(QStringLiteral("cd")), r.money(QStringLiteral("debit")).toString00(),
                            r.money(QStringLiteral("credit")).toString00(), r.text(QStringLiteral("ordno")),
                            r.text(QStringLiteral("narration")));
        return out;
    }

    // A room-service ticket of stay 9 for guest 4, its totals taken from its lines.
    static KotTicket roomServiceTicket(std::vector<KotLine> lines, const char* book, double discountPercent)
    {
        // The discount must be set before total(), which works the ticket's figures from it.
        KotTicket t = ticket(std::move(lines), KotMode::RoomService);
        t.outletId = kRoomService;
        t.bookNo = QString::fromLatin1(book);
        t.stayId = 9;
        t.guestId = 4;
        t.discountPercent = discountPercent;
        total(t);
        return t;
    }

    // Counts one row per voucher; the debit and credit rows of a voucher are in GLEDGER.
    int vouchers() { return count(QStringLiteral("SELECT COUNT(*) FROM gledger_details")); }
    int tickets() { return count(QStringLiteral("SELECT COUNT(*) FROM KOT")); }
};

TEST_P(KotStoreTest, NumbersRunPerOutletAndDeletedTicketsKeepTheirs)
{
    const KotSaveResult first = save(ticket({line(1, "10", 1)}));
    ASSERT_TRUE(first.saved()) << first.text.toStdString();
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.number, 1);
    const KotSaveResult second = save(ticket({line(1, "10", 1)}));
    ASSERT_TRUE(KotStore::remove(db(), second.id, kRestaurant, {}).saved());

    KotTicket roomService = ticket({line(3, "10", 1)}, KotMode::CashBills);
    roomService.outletId = kRoomService;
    roomService.bookNo = QStringLiteral("7");
    const KotSaveResult other = save(roomService);
    EXPECT_EQ(other.id, 3);
    // Ids run across all outlets while numbers start again in each, so the third ticket stored is
    // number 1 of its outlet.
    EXPECT_EQ(other.number, 1);
    // The deleted ticket's number is not used again.
    EXPECT_EQ(save(ticket({line(1, "10", 1)})).number, 3);

    // The supplementary window numbers over every ticket and names no outlet.
    KotTicket supp = ticket({line(1, "10", 1)});
    supp.outletId.reset();
    const KotSaveResult s = save(supp, {.perOutlet = false, .consumes = false, .posts = false});
    // The four tickets so far carry the numbers 1, 2, 1 and 3. The next is one past the highest,
    // 4, and not one past the count, which would be 5.
    EXPECT_EQ(s.number, 4);
    EXPECT_TRUE(db().first(QStringLiteral("SELECT ChannelID FROM KOT WHERE KOT_id = ?"), {s.id})
                    ->isNull(QStringLiteral("ChannelID")));
}

TEST_P(KotStoreTest, LinesConsumptionAndLogAsSaved)
{
    KotTicket t = ticket({line(1, "25", 2.5, "5"), line(2, "8", 1), line(1, "20", 1)});
    // The removed line sits between the two kept ones, so that the stored serial numbers show
    // whether its place is closed up.
    t.lines[1].removed = true;
    t.lines[2].complimentary = true;
    t.discountPercent = 10;
    total(t);
    const KotSaveResult r = save(t);
    ASSERT_TRUE(r.saved()) << r.text.toStdString();

    const auto lines = db().select(QStringLiteral("SELECT sno, comp_itm, Amount, AmountDisc, PriceDisc FROM "
                                                  "KOT_details WHERE KOT_ID = ? ORDER BY sno"),
                                   {r.id});
    // The removed line is not stored, but the one after it keeps serial 3.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].real(QStringLiteral("sno")), 1);
    EXPECT_EQ(lines[1].real(QStringLiteral("sno")), 3);
    EXPECT_FALSE(lines[0].flag(QStringLiteral("comp_itm")));
    EXPECT_TRUE(lines[1].flag(QStringLiteral("comp_itm")));
    // 25 × 2.5 is 62.5, plus service of 5 gives 67.5. Ten per cent off leaves 60.75 for the amount
    // and 22.5 for the price.
    EXPECT_EQ(lines[0].money(QStringLiteral("Amount")), money("67.5"));
    EXPECT_EQ(lines[0].money(QStringLiteral("AmountDisc")), money("60.75"));
    EXPECT_EQ(lines[0].money(QStringLiteral("PriceDisc")), money("22.5"));

    // Quantity 2.5 of an item that takes 0.2 and 0.01 a unit, in the recipe's order; the
    // complimentary line consumes too.
    const auto used = db().select(QStringLiteral("SELECT Raw_material_ID, CONSQuantity, totalCONSQuantity, "
                                                 "sub_amount FROM KOTConsumption_detail WHERE KOT_ID = ? "
                                                 "ORDER BY KOT_ID_det, serialrecord"),
                                  {r.id});
    // Both kept lines are of item 1, whose recipe has two materials: two lines by two materials
    // make four rows.
    ASSERT_EQ(used.size(), 4u);
    EXPECT_EQ(used[0].integer(QStringLiteral("Raw_material_ID")), 70);
    EXPECT_EQ(used[1].integer(QStringLiteral("Raw_material_ID")), 71);
    EXPECT_DOUBLE_EQ(used[1].real(QStringLiteral("CONSQuantity")), 0.2);
    // 0.2 a unit times the quantity of 2.5.
    EXPECT_DOUBLE_EQ(used[1].real(QStringLiteral("totalCONSQuantity")), 0.5);
    EXPECT_DOUBLE_EQ(used[1].real(QStringLiteral("sub_amount")), 3.75);

    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT_log WHERE Kot_no = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT_details_log")), 2);

    const auto loaded = KotStore::load(db(), r.id);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->lines.size(), 2u);
    EXPECT_EQ(loaded->lines[0].foodName, QStringLiteral("Tea"));
    EXPECT_TRUE(loaded->lines[1].complimentary);
    EXPECT_EQ(loaded->number, 1);
    EXPECT_EQ(loaded->mode, KotMode::CashBills);
}

TEST_P(KotStoreTest, ResaveKeepsIdsNumbersAndVoucherAndReplacesLines)
{
    const KotSaveResult first = save(ticket({line(1, "10", 1), line(2, "5", 2)}));
    ASSERT_TRUE(first.saved());
    ASSERT_FALSE(first.voucherNumber.isEmpty());
    // Kept to show that the resave rewrites the existing voucher under its own serial instead of
    // drawing a new one.
    const QString serial = db().scalar(QStringLiteral("SELECT VCSNO FROM gledger_details")).toString();

    // An hour passes between the two saves; ids, numbers and voucher must come through unchanged
    // all the same.
    Clock::freeze(QDateTime(QDate(2025, 3, 15), QTime(13, 0, 0)));
    auto loaded = KotStore::load(db(), first.id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->voucherNumber, first.voucherNumber);
    // Drops the second line, worth 10, so the ticket falls from 20 to 10 and total() must run
    // before the save.
    loaded->lines.pop_back();
    total(*loaded);
    const KotSaveResult again = save(*loaded);
    ASSERT_TRUE(again.saved()) << again.text.toStdString();
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.number, first.number);
    EXPECT_EQ(again.voucherNumber, first.voucherNumber);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VCSNO FROM gledger_details")).toString(), serial);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT_details")), 1);
    // Two rows are the materials of the one line left. Rows from the first save would raise the
    // count if they were not cleared.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOTConsumption_detail")), 2);
    // A resave logs 0 in Kot_no where a first save logs 1, although the ticket's own number stays
    // 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT_log WHERE Kot_no = 0")), 1);
    EXPECT_EQ(voucherLines(first.id),
              (QStringList{QStringLiteral("D 10.00 0.00 #1 By KOT entry No : "),
                           QStringLiteral("C 0.00 10.00 KOTSALES By KOT Entry No : ")}));

    // The copy loaded before this save is stale now.
    loaded->lines.clear();
    // Had this save gone through, the emptied ticket would have left no lines, so the single line
    // counted below shows that nothing was written.
    const KotSaveResult stale = save(*loaded);
    EXPECT_FALSE(stale.saved());
    EXPECT_EQ(stale.text, QStringLiteral("Cant Modify Record, Someone has changes record"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT_details")), 1);
}

// Desk A saves twice within one second and desk B loaded between the two saves: B's save is refused
// and A's second change stays.
TEST_P(KotStoreTest, TwoSavesWithinOneSecondStillRefuseTheDeskThatLoadedBetweenThem)
{
    const KotSaveResult first = save(ticket({line(1, "10", 1)}));
    ASSERT_TRUE(first.saved());
    auto other = openSecondConnection();
    // Loads through the given desk's connection and returns a copy, which therefore carries the
    // ticket's state at that moment.
    const auto edited = [&](const char* remarks, Database& desk) {
        auto t = KotStore::load(desk, first.id);
        t->remarks = QString::fromLatin1(remarks);
        return *t;
    };
    ASSERT_TRUE(save(edited("first", db())).saved());
    const KotTicket theirs = edited("lost", *other); // between A's two saves
    ASSERT_TRUE(save(edited("second", db())).saved());
    // Calls the store directly because this save has to go over the second connection.
    const KotSaveResult refused = KotStore::save(*other, theirs, context());
    EXPECT_FALSE(refused.saved());
    EXPECT_EQ(refused.text, QStringLiteral("Cant Modify Record, Someone has changes record"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RemarksDesc FROM KOT")).toString(),
              QStringLiteral("second"));
    // The clock has stood still throughout, so the refusal cannot have come from a difference in
    // time.
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2025, 3, 15), QTime(12, 0, 0)));
}

TEST_P(KotStoreTest, AFullVoucherBalancesInItsLineOrder)
{
    KotTicket t = roomServiceTicket({line(1, "33.33", 3, "9.999", "4.5")}, "12", 12.5);
    const KotSaveResult r = save(t);
    ASSERT_TRUE(r.saved()) << r.text.toStdString();
    // The line is 99.99 plus 9.999 service, 109.989 in all. The discount of 12.5 % is 13.75 after
    // rounding, and with VAT of 4.50 the net is 100.739, posted as 100.74. Debits of 100.74 and
    // 13.75 equal credits of 99.99, 10.00 and 4.50: both sides come to 114.49.
    EXPECT_EQ(voucherLines(r.id), (QStringList{QStringLiteral("D 100.74 0.00 KOTGUESTS By KOT entry No : 12"),
                                               QStringLiteral("D 13.75 0.00 KOTDISC By KOT Entry No : 12"),
                                               QStringLiteral("C 0.00 99.99 KOTSALES By KOT Entry No : 12"),
                                               QStringLiteral("C 0.00 10.00 KOTSERVICE By KOT Entry No : 12"),
                                               QStringLiteral("C 0.00 4.50 KOTVAT By KOT Entry No : 12")}));
    // Refused where the book number is taken by another live ticket of the outlet.
    t.lines = {line(3, "1", 1)};
    total(t);
    // The ticket was not given the id of the first save, so this counts as a second ticket asking
    // for number 12.
    EXPECT_EQ(save(t).text, QStringLiteral("KOT Book No already Exist"));
}

// A room-service ticket's complimentary line takes its share of the net (its amount less its share of
// the discount, with its VAT) to the complimentary account, so the debtor holds what the guest's bill
// charges; a cash ticket still debits its whole net to the till.
TEST_P(KotStoreTest, AComplimentaryLinesShareGoesToItsAccountNotToTheDebtor)
{
    KotLine free = line(2, "100", 1, "0", "5");
    free.complimentary = true;
    KotTicket t = roomServiceTicket({line(1, "200", 1, "0", "10"), free}, "14", 10);
    const KotSaveResult r = save(t);
    ASSERT_TRUE(r.saved()) << r.text.toStdString();
    // The free line's share is 100 less 10 discount plus 5 VAT, so 95; the guest owes 200 less 20
    // plus 10, so 190. With the 30 discount the debits make 315, matching 300 sales and 15 VAT.
    // There is no service, and no zero row is posted for it.
    EXPECT_EQ(voucherLines(r.id), (QStringList{QStringLiteral("D 190.00 0.00 KOTGUESTS By KOT entry No : 14"),
                                               QStringLiteral("D 95.00 0.00 KOTCOMP By KOT Entry No : 14"),
                                               QStringLiteral("D 30.00 0.00 KOTDISC By KOT Entry No : 14"),
                                               QStringLiteral("C 0.00 300.00 KOTSALES By KOT Entry No : 14"),
                                               QStringLiteral("C 0.00 15.00 KOTVAT By KOT Entry No : 14")}));

    t.mode = KotMode::CashBills;
    t.stayId.reset();
    t.guestId.reset();
    // 14 is held by the ticket just saved in this outlet, so the cash ticket needs a number of its
    // own.
    t.bookNo = QStringLiteral("15");
    const KotSaveResult cash = save(t);
    ASSERT_TRUE(cash.saved()) << cash.text.toStdString();
    EXPECT_EQ(voucherLines(cash.id).value(0), QStringLiteral("D 285.00 0.00 #1 By KOT entry No : 15"));
    // Till, discount, sales and VAT. The whole net of 285 is on the till row, so there is no row
    // for the complimentary account.
    EXPECT_EQ(voucherLines(cash.id).size(), 4);
}

TEST_P(KotStoreTest, AComplimentaryTicketLosesItsVoucherAndGetsANewOneBack)
{
    KotTicket t = ticket({line(1, "10", 1)});
    const KotSaveResult first = save(t);
    ASSERT_EQ(vouchers(), 1);
    auto loaded = KotStore::load(db(), first.id);
    // This mode posts nothing: saving must take away the voucher head, its ledger rows and the
    // account on the ticket.
    loaded->mode = KotMode::OtherComplimentary;
    ASSERT_TRUE(save(*loaded).saved());
    EXPECT_EQ(vouchers(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GLEDGER")), 0);
    EXPECT_TRUE(db().first(QStringLiteral("SELECT OrdNo FROM KOT"))->isNull(QStringLiteral("OrdNo")));

    // The save above changed the stored ticket, so the older copy would be refused as stale.
    loaded = KotStore::load(db(), first.id);
    loaded->mode = KotMode::CreditCard;
    loaded->cardNumber = QStringLiteral(" 4111111111111234 ");
    const KotSaveResult back = save(*loaded);
    ASSERT_TRUE(back.saved()) << back.text.toStdString();
    EXPECT_EQ(vouchers(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GLEDGER")), 2);
    const Row row = *db().first(QStringLiteral("SELECT OrdNo, CCNO FROM KOT"));
    EXPECT_EQ(row.text(QStringLiteral("OrdNo")), QStringLiteral("CCC03"));
    // The blanks around the typed number are dropped and just the last four digits are stored,
    // behind a fixed XXXX.
    EXPECT_EQ(row.text(QStringLiteral("CCNO")), QStringLiteral("XXXX1234"));
}

TEST_P(KotStoreTest, RefusedPostingsWriteNothing)
{
    struct Case
    {
        const char* name;
        const char* breakIt;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"sales key missing", "DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'KOT'",
         "Sorry, Can't save Record", ""},
        {"no voucher type", "UPDATE pointofSales_Sund_Details SET v_id = NULL",
         "Can't Enter voucher in ledger", "Voucher Type Not found"},
        {"number refused", "UPDATE Voucher_Type SET v_met_num = 'Manual'", "Can't Enter voucher in ledger",
         "Error"},
    };
    for (const Case& c : cases) {
        // Holds the broken setting and the save attempt together, so that the rollback at the end
        // restores the settings for the next case.
        Transaction setup(db());
        db().exec(QString::fromLatin1(c.breakIt));
        const KotSaveResult r = save(ticket({line(1, "10", 1)}));
        EXPECT_FALSE(r.saved()) << c.name;
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(r.title, QString::fromLatin1(c.title)) << c.name;
        // Counted before the rollback, so an empty table is the work of the refused save itself
        // and not of the outer transaction.
        EXPECT_EQ(tickets(), 0) << c.name;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT_log")), 0) << c.name;
        setup.rollback();
    }
}

// A clerk whose KOT day window admits today only, whatever the window checked before: a ticket of the
// 10th is refused when given today's date and when deleted; one of today is refused a move to the 14th
// and is saved and deleted on its own day. The supplementary window has no day window.
TEST_P(KotStoreTest, TheDayWindowJudgesTheStoredDayAndTheNewAtSaveAndAtDelete)
{
    KotTicket older = ticket({line(1, "10", 1)});
    older.date = QDate(2025, 3, 10);
    // Saved before the clerk changes below, because a ticket of the 10th would be refused
    // afterwards.
    const qint64 olderId = save(older).id;
    const qint64 todaysId = save(ticket({line(1, "10", 1)})).id;
    ASSERT_GT(olderId, 0);
    ASSERT_GT(todaysId, 0);
    BecomeTodaysClerk(db(), 9, {QStringLiteral("frm_teno_KOT")}, {QStringLiteral("KOT")});

    KotTicket redated = *KotStore::load(db(), olderId);
    // The new date is inside the window, so the refusal can come only from the stored day, the
    // 10th.
    redated.date = QDate(2025, 3, 15);
    const KotSaveResult refused = save(redated);
    EXPECT_FALSE(refused.saved());
    EXPECT_EQ(refused.text, kDayWindowRefusal);
    EXPECT_EQ(refused.title, kDayWindowRefusalTitle);
    EXPECT_EQ(KotStore::remove(db(), olderId, kRestaurant, {}).text, kDayWindowRefusal);
    const Row kept =
        *db().first(QStringLiteral("SELECT Kdate, activate_delete FROM KOT WHERE KOT_id = ?"), {olderId});
    EXPECT_EQ(kept.date(QStringLiteral("Kdate")), QDate(2025, 3, 10));
    EXPECT_FALSE(kept.flag(QStringLiteral("activate_delete")));

    KotTicket todays = *KotStore::load(db(), todaysId);
    todays.date = QDate(2025, 3, 14);
    EXPECT_EQ(save(todays).text, kDayWindowRefusal) << "moved out of it";
    // The same copy can be used again: the refused save changed nothing in the database, so it is
    // not stale.
    todays.date = QDate(2025, 3, 15);
    EXPECT_TRUE(save(todays).saved());
    EXPECT_TRUE(KotStore::remove(db(), todaysId, kRestaurant, {}).saved());

    KotTicket supp = ticket({line(1, "10", 1)});
    supp.outletId.reset();
    supp.date = QDate(2025, 3, 10);
    EXPECT_TRUE(
        save(supp, {.perOutlet = false, .consumes = false, .posts = false, .dayWindow = false}).saved());
}

TEST_P(KotStoreTest, DeleteIsAllOrNothingAndRefusesBilledOrForeignTickets)
{
    const KotSaveResult r = save(ticket({line(1, "10", 1)}));
    EXPECT_EQ(KotStore::remove(db(), r.id, kRoomService, {}).text,
              QStringLiteral("Cannot delete Entry, KOT deleted or of another outlet"));

    // A failure after the flag leaves the ticket live with its voucher.
    db().exec(QStringLiteral("DROP TABLE KOTConsumption_detail"));
    // With the table gone, the delete fails partway with an exception and not a refusal, and
    // everything it had done by then must be undone.
    EXPECT_THROW(KotStore::remove(db(), r.id, kRestaurant, {}), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT WHERE activate_delete = 0")), 1);
    EXPECT_EQ(vouchers(), 1);
    // One column is enough here: the delete below needs no more, and the saves that follow are
    // refused before they write consumption rows.
    db().exec(QStringLiteral("CREATE TABLE KOTConsumption_detail (KOT_ID INTEGER)"));

    db().exec(QStringLiteral("UPDATE KOT SET hotelbillno = 3"));
    EXPECT_EQ(KotStore::remove(db(), r.id, kRestaurant, {}).text,
              QStringLiteral("Cannot delete Entry, Bill Created"));
    auto loaded = KotStore::load(db(), r.id);
    EXPECT_EQ(save(*loaded).text, QStringLiteral("Cannot modify Entry, Bill Created"));
    db().exec(QStringLiteral("UPDATE KOT SET hotelbillno = NULL"));

    ASSERT_TRUE(KotStore::remove(db(), r.id, kRestaurant, {}).saved());
    EXPECT_EQ(vouchers(), 0);
    // This copy was loaded while the ticket was billed. The text now speaks of deletion, so the
    // check goes by the stored ticket as it stands and not by the copy.
    EXPECT_EQ(save(*loaded).text, QStringLiteral("Cannot modify Entry, KOT deleted or of another outlet"));
}

} // namespace

// TEST_P only defines the tests; they need an instantiation of the suite to supply their parameter
// and run.
FO_DB_TEST_SUITE(KotStoreTest);
