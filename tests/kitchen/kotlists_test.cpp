/*
 * Checks the rows that the KOT pick lists return: tickets by date or by number, food items and
 * customers. Tickets are stored through the same save as in normal use, then the tests compare
 * whole columns, so both the filter and the sort order are covered. Searches take typed text, and
 * the tests also feed in characters that mean something in SQL.
 */
#include "kitchenfixture.h"

#include "kitchen/kotlists.h"

namespace {

class KotListsTest : public KitchenTest
{
protected:
    // Static, so that the captureless lambda in the food test can call it. A row without the asked
    // cell gives an empty string.
    static QStringList column(const std::vector<PickRow>& rows, int cell)
    {
        QStringList out;
        for (const PickRow& r : rows)
            out << r.cells.value(cell);
        return out;
    }
};

TEST_P(KotListsTest, TheDatedSearchListsLiveTicketsInBookOrder)
{
    db().exec(
        QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (1, '104')"));
    db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME) VALUES (6, 'Asha')"));
    const qint64 stay = db().insertReturningKey(
        QStringLiteral(
            "INSERT INTO RESERVATION_CHECKIN_WALKIN (room_number_ID, reservation_PI_title, "
            "reservation_PI_frstname, reservation_PI_lastname, tag_reserv_chkin_walkin) VALUES (1, "
            "'Ms', 'Asha', 'Rao', 'x')"),
        {}, QStringLiteral("reservation_ID"));
    // Every ticket gets the same stay, guest and account, so the rows differ by book number, date
    // and mode alone.
    const auto add = [&](const char* book, QDate date, KotMode mode) {
        KotTicket t = ticket({line(1, "10", 1)}, mode);
        t.bookNo = QString::fromLatin1(book);
        t.date = date;
        t.stayId = stay;
        t.guestId = 6;
        t.glAccount = QStringLiteral("#1");
        return save(t).id;
    };
    const QDate from(2025, 3, 11);
    const QDate to(2025, 3, 19);
    add("10", from, KotMode::CashBills);
    add("9", to, KotMode::RoomService);
    add("", from, KotMode::CashBills);
    // The fourth ticket saved, so its number is 4. The dated search must drop it as deleted, while
    // the search by number further down still finds it.
    KotStore::remove(db(), add("1", from, KotMode::RoomService), kRestaurant, {});
    // One day past the range. The tickets dated exactly on its two ends are listed, so both bounds
    // are inclusive.
    add("2", to.addDays(1), KotMode::CashBills);
    add("3", from, KotMode::GlAccounts);
    // Makes a null book number, which must be listed like the empty one instead of being dropped.
    db().exec(QStringLiteral("UPDATE KOT SET KOTBOOKno = NULL WHERE KOTBOOKno = '3'"));

    const auto rows = KotLists::ticketsByDate(db(), kRestaurant, from, to);
    // Blank numbers come first, then 9 before 10: the order is numeric, where a text sort would
    // put 10 ahead of 9.
    EXPECT_EQ(column(rows, 0),
              (QStringList{QString(), QString(), QStringLiteral("9"), QStringLiteral("10")}));
    EXPECT_EQ(column(rows, 1), (QStringList{QStringLiteral("G/L Accounts"), QStringLiteral("Cash Bills"),
                                            QStringLiteral("104"), QStringLiteral("Cash Bills")}));
    EXPECT_EQ(rows[0].cells.value(2), QStringLiteral("Cash"));
    // The name comes from the stay, with title and surname; the guest record inserted above holds
    // just the first name.
    EXPECT_EQ(rows[2].cells.value(2), QStringLiteral("Ms Asha Rao"));
    EXPECT_TRUE(KotLists::ticketsByDate(db(), kRoomService, from, to).empty());

    // By number: every outlet, deleted ones too, but only tickets with a stay's room.
    EXPECT_EQ(KotLists::ticketsByNumber(db(), QStringLiteral("4")).size(), 1u);
    // The quote is treated as part of the searched text, so it finds nothing and raises no SQL
    // error.
    EXPECT_TRUE(KotLists::ticketsByNumber(db(), QStringLiteral("4'")).empty());
}

TEST_P(KotListsTest, FoodAndCustomerSearches)
{
    const auto names = [](const std::vector<PickRow>& rows) { return column(rows, 1); };
    EXPECT_EQ(names(KotLists::foodRows(db(), {})),
              (QStringList{QStringLiteral("Club sandwich"), QStringLiteral("Soup"), QStringLiteral("Tea")}));
    EXPECT_EQ(names(KotLists::foodRows(db(), {{QStringLiteral("tea"), QString()}, {}})),
              QStringList{QStringLiteral("Tea")});
    // The name is matched from its start: S finds Soup but not Club sandwich, which has an s
    // further in.
    EXPECT_EQ(names(KotLists::foodRows(db(), {{QString(), QStringLiteral("S")}, {}})),
              QStringList{QStringLiteral("Soup")});
    // The typed % matches only itself.
    EXPECT_TRUE(KotLists::foodRows(db(), {{QString(), QStringLiteral("%")}, {}}).empty());

    db().exec(
        QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, GUEST_CODE, G_FNAME, G_LNAME) VALUES (6, 'G2', "
                       "'Asha', 'Rao'), (7, 'G1', 'Ravi', 'Menon')"));
    const auto guests = KotLists::customerRows(db(), {});
    // Ravi, guest 7, precedes Asha, guest 6, so the list follows neither guest number nor first
    // name.
    EXPECT_EQ(column(guests, 1), (QStringList{QStringLiteral("Ravi Menon"), QStringLiteral("Asha Rao")}));
    EXPECT_EQ(KotLists::customerRows(db(), {{QStringLiteral("G2"), QStringLiteral("Asha")}, {}}).front().key,
              6);
}

FO_DB_TEST_SUITE(KotListsTest);

} // namespace
