/*
 * Runs kotSaveRefusal against a real test database and checks which refusal comes back for a
 * ticket, with its text, title and the field it points at. The fixture stores one checked-in stay,
 * and each test bends a ticket that would otherwise pass. The cases pin down the order of the
 * checks as well as their results, since a ticket with two faults must report the earlier one. Two
 * further tests cover the clerk's day window and the shorter set of checks used when numbering is
 * not per outlet.
 */
#include "kitchenfixture.h"

#include "kitchen/kotchecks.h"

namespace {

class KotChecksTest : public KitchenTest
{
protected:
    void SetUp() override
    {
        KitchenTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that call alone, so without this
        // test the inserts below would still run against a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // An ordinary level is needed here: with ADMIN the day window does not refuse a ticket, as
        // the window test shows at its end.
        gUserLevel = QStringLiteral("desk");
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (1, '104')"));
        // The real check-in is 14 March at 14:00, so a ticket dated the 13th falls before the
        // stay.
        m_stay = db().insertReturningKey(
            QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (room_number_ID, GUEST_NUM, "
                           "reservation_realCHECKIN, tag_reserv_chkin_walkin) VALUES (1, 6, ?, ?)"),
            {QDateTime(QDate(2025, 3, 14), QTime(14, 0)), QString(QChar(161))},
            QStringLiteral("reservation_ID"));
    }

    // The line count is passed apart from the ticket's own lines, so a case can claim zero lines
    // without emptying the ticket.
    std::optional<KotRefusal> check(const KotTicket& t, int lines = 1, bool perOutlet = true)
    {
        return kotSaveRefusal(db(), t, {perOutlet, gLoginId, gUserLevel, lines});
    }

    KotTicket roomService() const
    {
        KotTicket t = ticket({line(1, "10", 1)}, KotMode::RoomService);
        t.outletId = kRoomService;
        t.bookNo = QStringLiteral("12");
        t.stayId = m_stay;
        t.guestId = 6;
        t.roomNumber = QStringLiteral("104");
        return t;
    }

    qint64 m_stay = 0;
};

TEST_P(KotChecksTest, TheFirstFailingCheckRefuses)
{
    // A taken book number on the room-service outlet, and the same on a deleted ticket elsewhere.
    KotTicket taken = roomService();
    // Book number 12 is now held by a live ticket of the room-service outlet; number 30 below
    // belongs to a deleted restaurant ticket and must stay usable.
    taken.mode = KotMode::CashBills;
    ASSERT_TRUE(save(taken).saved());
    KotTicket deleted = ticket({line(1, "10", 1)});
    deleted.bookNo = QStringLiteral("30");
    KotStore::remove(db(), save(deleted).id, kRestaurant, {});

    struct Case
    {
        const char* name;
        std::function<void(KotTicket&)> change;
        const char* text; // empty: passes
        KotField field;
        // Overridden by the last case alone, where 0 stands for a ticket without lines.
        int lines = 1;
    };
    // Every case starts from a ticket that passes and applies its change, so the expected text
    // names the first check that the change trips.
    const Case cases[] = {
        {"a room-service ticket of an in-house guest", [](KotTicket&) {}, "", KotField::None},
        {"billed, whatever else is wrong",
         [](KotTicket& t) {
             // The book number 1.5 would be refused too; getting the bill message shows that the
             // billed check comes first.
             t.billed = true;
             t.bookNo = QStringLiteral("1.5");
         },
         "Cannot modify Entry, Bill Created", KotField::None},
        {"before the real check-in", [](KotTicket& t) { t.date = QDate(2025, 3, 13); },
         "Date and time is not proper with guest check in/out date", KotField::Date},
        {"room service without a guest comes to the stay test first",
         [](KotTicket& t) {
             // With the stay gone as well as the guest, the date check refuses first. The later
             // case that clears the guest alone gets past it and reaches the blank-guest check.
             t.stayId.reset();
             t.guestId.reset();
         },
         "Date and time is not proper with guest check in/out date", KotField::Date},
        {"outlet 5 needs a book number", [](KotTicket& t) { t.bookNo.clear(); }, "KOT Book No IS NOT NUMERIC",
         KotField::BookNo},
        {"a decimal point", [](KotTicket& t) { t.bookNo = QStringLiteral("12.5"); },
         "KOT Book No IS NOT NUMERIC", KotField::BookNo},
        {"a signed number is numeric", [](KotTicket& t) { t.bookNo = QStringLiteral("-13"); }, "",
         KotField::None},
        {"letters", [](KotTicket& t) { t.bookNo = QStringLiteral("12A"); }, "KOT Book No IS NOT NUMERIC",
         KotField::BookNo},
        {"taken by a live ticket of the outlet", [](KotTicket& t) { t.bookNo = QStringLiteral("12"); },
         "KOT Book No already Exist", KotField::BookNo},
        {"a stay without its guest", [](KotTicket& t) { t.guestId.reset(); }, "Guest should not be blank",
         KotField::GuestSearch},
        {"a guest without the room", [](KotTicket& t) { t.roomNumber.clear(); },
         "Room number should not be blank", KotField::GuestSearch},
        {"a card ticket without its number",
         [](KotTicket& t) {
             // Number 30 passes the book check because its other holder is deleted, so the missing
             // card number is what refuses.
             t.mode = KotMode::CreditCard;
             t.bookNo = QStringLiteral("30");
         },
         "Credit card number should not be blank", KotField::CardNumber},
        {"an empty G/L account passes",
         [](KotTicket& t) {
             t.mode = KotMode::GlAccounts;
             t.bookNo = QStringLiteral("40");
         },
         "", KotField::None},
        {"no lines", [](KotTicket&) {}, "Please enter detail records", KotField::ItemSearch, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KotTicket t = roomService();
        // 13 is free, so a case that leaves the book number alone cannot be refused for it.
        t.bookNo = QStringLiteral("13");
        c.change(t);
        const auto refusal = check(t, c.lines);
        if (QByteArray(c.text).isEmpty()) {
            EXPECT_FALSE(refusal) << (refusal ? refusal->text.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, QString::fromLatin1(c.text));
        EXPECT_EQ(refusal->field, c.field);
    }

    // A ticket keeps its own book number.
    KotTicket again = roomService();
    // The ticket saved first in this test has id 1 and holds book number 12; under that id the
    // number is the ticket's own and not a duplicate.
    again.id = 1;
    EXPECT_FALSE(check(again));
}

TEST_P(KotChecksTest, TheDayWindowBoundsTheTicketDate)
{
    // Two days back and four days ahead of 15 March, so dates from the 13th to the 19th pass, both
    // ends included. The 12th and the 20th are the nearest refused days.
    db().exec(QStringLiteral(
        "INSERT INTO login_perm_Hotel_extra (log_id, AllowKOTmod_day, KOTmod_all_days, "
        "KOTmod_dayprev, KOTno_of_daysL, KOTmod_daylater, KOTno_of_days) VALUES (3, 1, 0, 1, 2, "
        "1, 4)"));
    const std::pair<int, bool> days[] = {{-2, true}, {-3, false}, {4, true}, {5, false}};
    for (const auto& [offset, passes] : days) {
        SCOPED_TRACE(offset);
        KotTicket t = ticket({line(1, "10", 1)});
        t.date = QDate(2025, 3, 15).addDays(offset);
        const auto refusal = check(t);
        EXPECT_EQ(!refusal, passes);
        if (refusal)
            EXPECT_EQ(refusal->title, QStringLiteral("Permission not granted"));
    }
    // The window row is still in place, yet a ticket more than a year old passes at this level.
    gUserLevel = QStringLiteral("ADMIN");
    KotTicket old = ticket({line(1, "10", 1)});
    old.date = QDate(2024, 1, 1);
    EXPECT_FALSE(check(old));
}

TEST_P(KotChecksTest, TheSupplementaryWindowChecksOnlyGuestRoomAndLines)
{
    KotTicket t = ticket({line(1, "10", 1)});
    t.outletId.reset();
    // The old date, the missing outlet and the non-numeric book number are all left in place to
    // the end; the final check passes with them, so none of them counts here.
    t.date = QDate(2020, 1, 1);
    t.bookNo = QStringLiteral("x.5");
    EXPECT_EQ(check(t, 1, false)->text, QStringLiteral("Guest should not be blank"));
    t.guestId = 6;
    EXPECT_EQ(check(t, 1, false)->text, QStringLiteral("Room number should not be blank"));
    t.roomNumber = QStringLiteral("104");
    EXPECT_EQ(check(t, 0, false)->text, QStringLiteral("Please enter detail records"));
    EXPECT_FALSE(check(t, 1, false));
}

FO_DB_TEST_SUITE(KotChecksTest);

} // namespace
