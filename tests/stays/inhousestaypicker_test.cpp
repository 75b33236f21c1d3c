/*
 * Runs the guest-stay pickers against a test database: which stays a listing returns, what the
 * room and first-name searches match, and what a selected row hands back through global variables.
 * Stays are built with addGuestStay, then either InHouseStayStore is called directly and its keys
 * are compared, or a picker window is opened by name and its grid is driven. The listings come
 * from inHouseStayPickers, so the store tests use the settings of the pickers themselves. The date
 * and time of the ticket are put in the gKotPick globals before the window is built, and the
 * outcome is read from the gKot and gAdv globals after selectRow.
 */
#include "staysfixture.h"

#include "stays/inhousestaypicker.h"

#include "cashier/receipthandover.h"

#include "masters/guests.h"
#include "masters/masters.h"

#include "common/values.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

namespace {

class InHouseStayPickerTest : public StaysTest
{
protected:
    void registerTables() override
    {
        // The real masters, as the other window tests of this program declare them.
        registerGuestsSchema();
        registerMastersSchema();
        StaysTest::registerTables();
    }

    void SetUp() override
    {
        StaysTest::SetUp();
        // In GoogleTest a skip or fatal failure leaves only the function it occurs in, so the base
        // set-up returns here as usual. Without this check the inserts below would run on a
        // fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Room ids 1 to 4 appear in the lists as numbers 101 to 104, so a stay with .room = 3 is
        // expected to show "103".
        for (qint64 room = 1; room <= 4; ++room)
            addRoom(room, QString());
        addGuest(1, QStringLiteral("Asha"), QStringLiteral("Rao"));
        addGuest(2, QStringLiteral("Ben"), QStringLiteral("Ode"));
        // The percent sign is part of the name: a search that passed it on as a LIKE wildcard
        // would also find Asha.
        addGuest(3, QStringLiteral("A%x"), QString());
    }

    void addGuest(qint64 id, const QString& first, const QString& last)
    {
        db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME, G_LNAME) VALUES (?, ?, ?)"),
                  {id, first, last});
    }

    // Adds the stay first and then writes its guest number in a second statement. The number is
    // not checked against Mast_guest here, which lets a test pass 99 for a stay whose guest has no
    // profile.
    qint64 addGuestStay(qint64 guest, const StayRow& row)
    {
        const qint64 id = addStay(row);
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ? WHERE reservation_ID = ?"),
            {guest, id});
        return id;
    }

    // Works on a copy of the first picker's listing and replaces just the moment, so its other
    // settings stay those the window uses.
    std::vector<qint64> listedAt(const QDateTime& moment)
    {
        InHouseStayListing listing = inHouseStayPickers().front().listing;
        listing.moment = moment;
        return keys(InHouseStayStore::list(db(), listing));
    }

    // Keeps the order of the rows, so comparing the result with a vector checks the sorting as
    // well as the contents.
    static std::vector<qint64> keys(const std::vector<PickRow>& rows)
    {
        std::vector<qint64> k;
        for (const PickRow& r : rows)
            k.push_back(r.key);
        return k;
    }
};

TEST_P(InHouseStayPickerTest, ListsStaysCheckedInAtOrBeforeTheTicketsMoment)
{
    const qint64 lateYesterday = addGuestStay(1, {.kind = StayKind::WalkIn, .room = 2, .realIn = at(14, 23)});
    const qint64 today = addGuestStay(2, {.kind = StayKind::Reservation, .room = 1, .realIn = at(15, 14)});
    addGuestStay(1, {.room = 3, .realIn = at(16, 9)});                       // arrives after the ticket
    // A stored real check-out removes the stay whatever the moment asked for. This guest was in
    // the room on the 13th at 12:00, yet the case for that moment expects an empty list.
    addGuestStay(1, {.room = 3, .realIn = at(10, 9), .realOut = at(15, 8)}); // gone
    addGuestStay(1, {.room = 4, .realIn = at(10, 9), .deleted = true});
    addGuestStay(1, {.room = 4});                       // never checked in
    addGuestStay(99, {.room = 4, .realIn = at(10, 9)}); // no guest profile

    struct Case
    {
        QDateTime moment;
        std::vector<qint64> listed;
    };
    // Today's guest came in at 14:00, so 13:59:59 leaves the stay out and 14:00 exactly takes it
    // in: the limit is inclusive. From then on room 101 stands before room 102, although 102 was
    // occupied first.
    const Case cases[] = {
        {at(15, 1), {lateYesterday}},         {at(15, 13, 59, 59), {lateYesterday}},
        {at(15, 14), {today, lateYesterday}}, // by room number
        {at(15, 15), {today, lateYesterday}}, {at(13, 12), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listedAt(c.moment), c.listed) << displayStamp(c.moment).toStdString();
}

TEST_P(InHouseStayPickerTest, AfterARoomChangeOnlyTheOpenSegmentIsListed)
{
    // The first segment ends at the minute the second begins, and the moment asked for, the 13th,
    // lies after both. Only the second has no real check-out.
    const qint64 first = addGuestStay(1, {.room = 1, .realIn = at(10, 12), .realOut = at(12, 10)});
    const qint64 second = addGuestStay(1, {.room = 3, .realIn = at(12, 10)});
    link(first, second);
    const auto rows =
        InHouseStayStore::list(db(), {.rule = InHouseStayListing::Rule::InHouseAt, .moment = at(13, 10)});
    // Must stop the test on a mismatch, as rows[0] is read next and would not exist in an empty
    // list.
    ASSERT_EQ(keys(rows), (std::vector<qint64>{second}));
    EXPECT_EQ(rows[0].cells,
              (QStringList{QStringLiteral("103"), QStringLiteral("Asha"), QStringLiteral("Rao"),
                           QStringLiteral("12/Mar/2025"), QString(), QStringLiteral("1")}));
}

TEST_P(InHouseStayPickerTest, SearchesFindEveryStayOfTheRoomOrFirstName)
{
    const qint64 deleted = addGuestStay(2, {.room = 1, .realIn = at(1, 9), .deleted = true});
    const qint64 past = addGuestStay(2, {.room = 1, .realIn = at(2, 9), .realOut = at(3, 9)});
    const qint64 other = addGuestStay(1, {.room = 2, .realIn = at(2, 9)});
    const qint64 literal = addGuestStay(3, {.room = 2});

    // Blanks around the room number are ignored, and neither a deletion nor a check-out hides a
    // stay from a search.
    EXPECT_EQ(keys(InHouseStayStore::search(db(), QStringLiteral(" 101 "), QString())),
              (std::vector<qint64>{deleted, past}));
    // A room has to match in full, so "10" does not find 101 or 102. The first name below matches
    // on its beginning: "A" finds both Asha and A%x.
    EXPECT_TRUE(InHouseStayStore::search(db(), QStringLiteral("10"), QString()).empty());
    EXPECT_EQ(keys(InHouseStayStore::search(db(), QString(), QStringLiteral("A"))),
              (std::vector<qint64>{literal, other}));
    // What the user types matches only itself.
    EXPECT_EQ(keys(InHouseStayStore::search(db(), QString(), QStringLiteral("A%"))),
              (std::vector<qint64>{literal}));
    // With both texts empty the search has no condition and returns all four stays, the deleted
    // one included.
    EXPECT_EQ(InHouseStayStore::search(db(), QString(), QString()).size(), 4u);
    const auto found = InHouseStayStore::search(db(), QStringLiteral("102"), QString());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].cells.value(3).isEmpty()); // check-in blank on a search
}

TEST_P(InHouseStayPickerTest, PickHandsBackTheStayAndACancelHandsBackNothing)
{
    const qint64 stay = addGuestStay(1, {.room = 2, .realIn = at(14, 23)});
    addGuestStay(2, {.room = 1, .realIn = at(14, 10)});
    gKotPickDate = QStringLiteral("15/Mar/2025");
    gKotPickTime = QStringLiteral("01:00:00");

    auto picker = inHouseStayPicker(QStringLiteral("frm_teno_ReservationSearchInKOT"));
    ASSERT_TRUE(picker);
    PickGrid* grid = picker->grid();
    // At 01:00 on the 15th both guests, who arrived on the 14th, are in house.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(grid->isColumnHidden(6));
    EXPECT_TRUE(grid->isColumnHidden(7));

    // Both boxes filled: the search does nothing.
    picker->findChild<QLineEdit*>(QStringLiteral("txtCode"))->setText(QStringLiteral("101"));
    picker->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->setText(QStringLiteral("Zed"));
    // Room 101 alone would leave one row and the name Zed none, so two rows afterwards show that
    // no search was run.
    picker->search();
    EXPECT_EQ(grid->rowCount(), 2);

    // Rows are sorted by room number: row 0 is Ben in 101 and row 1 is Asha in 102, the reverse of
    // the order in which they were added.
    grid->setCurrentCell(1, 1);
    ASSERT_TRUE(picker->selectRow());
    EXPECT_EQ(gKotGuestRoom, QStringLiteral("102"));
    EXPECT_EQ(gKotGuestName, QStringLiteral("Asha  Rao"));
    EXPECT_EQ(gKotGuestStayId, QString::number(stay));
    EXPECT_EQ(gKotGuestId, QStringLiteral("1"));

    // Empties what the first pick handed over. Otherwise the checks after reject would see the old
    // values and could not tell whether the cancel wrote anything.
    clearKotStayHandOver();
    gKotPickDate = QStringLiteral("15/Mar/2025");
    gKotPickTime = QStringLiteral("01:00:00");
    auto again = inHouseStayPicker(QStringLiteral("frm_teno_ReservationSearchInKOT"));
    again->reject();
    EXPECT_TRUE(gKotGuestStayId.isEmpty());
    EXPECT_TRUE(gKotGuestName.isEmpty());
}

TEST_P(InHouseStayPickerTest, VoucherPickerListsStaysNotCheckedOutOrThoseOfThePeriod)
{
    const qint64 booked = addGuestStay(1, {.room = 3, .checkIn = at(20, 12), .checkOut = at(22, 12)});
    const qint64 inHouse = addGuestStay(2, {.kind = StayKind::WalkIn, .room = 1, .realIn = at(9, 9)});
    const qint64 leftOnFrom = addGuestStay(1, {.room = 2, .realIn = at(8, 9), .realOut = at(10, 18)});
    addGuestStay(1, {.room = 2, .realIn = at(8, 9), .realOut = at(9, 18)}); // left before the period
    const qint64 inOnT = addGuestStay(1, {.room = 4, .realIn = at(14, 9)}); // after T's midnight
    addGuestStay(1, {.room = 4, .deleted = true});
    addGuestStay(1, {}); // no room

    InHouseStayListing listing = inHouseStayPickers().back().listing;
    // Without a period the stays with no real check-out are listed, whether the guest has arrived
    // or is still expected. The deleted stay and the one without a room are left out.
    EXPECT_EQ(keys(InHouseStayStore::list(db(), listing)), (std::vector<qint64>{inHouse, booked, inOnT}));
    listing.periodFrom = march(10);
    listing.periodTo = march(14);
    // For the 10th to the 14th, a guest who left on the 10th at 18:00 still counts and one who
    // left on the 9th does not. The end is the midnight that begins the 14th, so an arrival at
    // 09:00 that day falls outside. The booking drops out because its guest never checked in.
    EXPECT_EQ(keys(InHouseStayStore::list(db(), listing)), (std::vector<qint64>{inHouse, leftOnFrom}));

    gAdvGuestStayId = 0;
    auto picker = inHouseStayPicker(QStringLiteral("frm_teno_ReservationSearchInADV"));
    ASSERT_TRUE(picker);
    // The window is never shown, so isVisible would be false for every box. isVisibleTo asks
    // whether the box would appear if the picker were shown.
    EXPECT_FALSE(picker->findChild<QLineEdit*>(QStringLiteral("txtCode"))->isVisibleTo(picker.get()));
    auto* from = picker->findChild<QDateEdit*>(QStringLiteral("DTPfrm"));
    ASSERT_TRUE(from);
    EXPECT_FALSE(from->isEnabled());
    picker->findChild<QAction*>(QStringLiteral("mnuDispAll"))->trigger();
    EXPECT_TRUE(from->isEnabled());
    ASSERT_EQ(picker->grid()->rowCount(), 3);
    // Row 1 is the booking of room 103, between the stays in 101 and 104.
    picker->grid()->setCurrentCell(1, 1);
    ASSERT_TRUE(picker->selectRow());
    EXPECT_EQ(gAdvGuestStayId, booked);
    EXPECT_EQ(gAdvGuestRoom, QStringLiteral("103"));
    EXPECT_EQ(gAdvGuestId, QStringLiteral("1"));
}

} // namespace

FO_DB_TEST_SUITE(InHouseStayPickerTest);
