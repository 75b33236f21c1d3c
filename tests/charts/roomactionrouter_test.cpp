#include "reportsfixture.h"

#include "charts/charthandover.h"
#include "charts/roomactionrouter.h"

#include "common/handover.h"
#include "shell/windowcatalogue.h"

#include <QDialog>

namespace {

// What a stand-in window read of the hand-over values when it opened.
struct Opened
{
    QString window;
    QString room;
    QString date;
    // Zero means the action was on a free room, -1 that a new entry was started.
    qint64 stayId = 0;
    QString tag;
    QString kots;
    QString miscs;
};

// A window that a test expects to open must be listed here, or its opening would go unrecorded.
const char* const kWindows[] = {
    "frm_vuk_reserv",  "frm_vuk_walkin", "frm_vuk_notINuse", "frm_vuk_Conference",
    "frm_vuk_Banquet", "frm_vuk_Lawn",   "frm_vuk_Hall",     "frm_vuk_status_MISCKOTdetailedDisp"};

class RouterTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* name : kWindows)
            m_standIns.add(QString::fromLatin1(name), [this](const QString& window) {
                // The values are copied now because the router empties the globals once the window
                // has closed. Their order follows the members of Opened.
                m_opened.push_back({window, gChartRoomNumber, gChartDate, gChartStayId, gChartStayTag,
                                    gBillKotIds, gBillMiscIds});
            });
    }

    // With stay id 0 the tag stays empty and the kind is ignored, so free-room cases may pass any
    // kind.
    static RoomActionTarget target(qint64 stayId, StayKind kind, int venueKind = 0)
    {
        RoomActionTarget t{
            .roomNumber = QStringLiteral("105"), .date = QStringLiteral("10/Mar/2025"), .roomId = 5};
        t.record.stayId = stayId;
        t.record.stayTag = stayId > 0 ? stayTag(kind) : QString();
        t.record.roomVenueKind = venueKind;
        return t;
    }

    void expectHandOverEmpty()
    {
        EXPECT_TRUE(gChartRoomNumber.isEmpty());
        EXPECT_TRUE(gChartDate.isEmpty());
        // The empty stay id is -1, not 0, since 0 is itself a valid hand-over for a free room.
        EXPECT_EQ(gChartStayId, -1);
        EXPECT_TRUE(gChartStayTag.isEmpty());
        EXPECT_TRUE(gBillKotIds.isEmpty());
        EXPECT_TRUE(gBillMiscIds.isEmpty());
    }

    // Restores the catalogue when the fixture is destroyed, which also drops the lambdas that
    // capture it.
    StandInWindows m_standIns;
    std::vector<Opened> m_opened;
};

// A stay decides by its own kind, with waiting stays going to the reservation window. A free room
// decides by its venue kind: 0 opens the walk-in window, 1 to 4 the four venue windows, and 5
// nothing.
TEST_P(RouterTest, StaysOpenByKindAndFreeRoomsByVenueKind)
{
    struct Case
    {
        qint64 stayId;
        StayKind kind;
        int venueKind;
        bool venuesOpenVenues;
        const char* window; // nullptr: nothing opens
    } cases[] = {
        {9, StayKind::Reservation, 0, true, "frm_vuk_reserv"},
        {9, StayKind::WalkIn, 0, true, "frm_vuk_walkin"},
        {9, StayKind::NotInUse, 0, true, "frm_vuk_notINuse"},
        {9, StayKind::Conference, 0, true, "frm_vuk_Conference"},
        {9, StayKind::Banquet, 0, true, "frm_vuk_Banquet"},
        {9, StayKind::Lawn, 0, true, "frm_vuk_Lawn"},
        {9, StayKind::Hall, 0, true, "frm_vuk_Hall"},
        {9, StayKind::Hall, 0, false, "frm_vuk_reserv"},
        {9, StayKind::Waiting, 0, true, "frm_vuk_reserv"},
        {0, StayKind::Reservation, 0, true, "frm_vuk_walkin"},
        {0, StayKind::Reservation, 1, true, "frm_vuk_Conference"},
        {0, StayKind::Reservation, 2, true, "frm_vuk_Banquet"},
        {0, StayKind::Reservation, 3, true, "frm_vuk_Lawn"},
        {0, StayKind::Reservation, 4, true, "frm_vuk_Hall"},
        {0, StayKind::Reservation, 5, true, nullptr},
    };
    for (const Case& c : cases) {
        m_opened.clear();
        // With venueStaysOpenVenues off, a Hall stay opens the reservation window instead of the
        // hall's.
        RoomActionRouter router({.venueStaysOpenVenues = c.venuesOpenVenues});
        const auto outcome = router.roomAction(db(), target(c.stayId, c.kind, c.venueKind), false, false);
        if (!c.window) {
            EXPECT_EQ(outcome, RoomActionRouter::Outcome::Nothing);
            EXPECT_TRUE(m_opened.empty());
            continue;
        }
        // This must be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(m_opened.size(), 1u) << c.window;
        const Opened& o = m_opened.front();
        EXPECT_EQ(o.window, QString::fromLatin1(c.window));
        EXPECT_EQ(o.room, "105");
        EXPECT_EQ(o.date, "10/Mar/2025");
        // For a free room the hand-over carries 0, not the empty value -1.
        EXPECT_EQ(o.stayId, c.stayId);
        EXPECT_EQ(o.tag, c.stayId > 0 ? stayTag(c.kind) : QString());
        expectHandOverEmpty();
    }
    // No valid day or no room id: nothing.
    RoomActionRouter router;
    RoomActionTarget t = target(9, StayKind::Reservation);
    t.date.clear();
    EXPECT_EQ(router.roomAction(db(), t, false, false), RoomActionRouter::Outcome::Nothing);
    // The target is built afresh so that the missing room id is the only thing wrong with it.
    t = target(9, StayKind::Reservation);
    t.roomId = 0;
    EXPECT_EQ(router.roomAction(db(), t, false, false), RoomActionRouter::Outcome::Nothing);
}

TEST_P(RouterTest, EachRefusalSaysWhichForm)
{
    // The right is granted on a name no case uses, so the user is refused throughout.
    limitTo(QStringLiteral("unrelated"), true);
    struct Case
    {
        qint64 stayId;
        StayKind kind;
        int venueKind;
        const char* text;
    } cases[] = {
        {9, StayKind::Reservation, 0, "You are not authorised to see the Reservation form"},
        {9, StayKind::WalkIn, 0, "You are not authorised to see the walkin form"},
        {9, StayKind::NotInUse, 0, "You are not authorised to see the Not In Use form"},
        {9, StayKind::Banquet, 0, "You are not authorised to see the Banquet form"},
        {0, StayKind::Reservation, 1, "You are not authorised to see the Conference form"},
        {0, StayKind::Reservation, 3, "You are not authorised to see the Lawn form"},
        {0, StayKind::Reservation, 4, "You are not authorised to see the Hall form"},
    };
    RoomActionRouter router;
    for (const Case& c : cases) {
        // Messages pile up across cases; clearing them lets each case expect exactly one.
        m_ui.clear();
        EXPECT_EQ(router.roomAction(db(), target(c.stayId, c.kind, c.venueKind), false, false),
                  RoomActionRouter::Outcome::Refused);
        ASSERT_EQ(m_ui.messages().size(), 1u);
        EXPECT_EQ(m_ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(m_ui.messages()[0].title, "Information");
        expectHandOverEmpty();
    }
    EXPECT_TRUE(m_opened.empty());
    // The buttons that start a new entry pass the same check.
    EXPECT_EQ(router.openNew(QStringLiteral("frm_vuk_notINuse"), target(9, StayKind::Reservation)),
              RoomActionRouter::Outcome::Refused);
}

// The hotel day does not turn at midnight: for 10 March the bill of 09:00 that day is left out,
// while those of 13:00 and of 09:00 on the 11th are in. The counter gives the bills ids 1 to 6 in
// order, so the lists read "2, 3" and "4".
TEST_P(RouterTest, BillStatusListsTheStaysBillsOfTheHotelDay)
{
    const qint64 stay = 42;
    addCharge("KOT", "KOT_id", stay, at(10, 9)); // the hotel day before
    const qint64 noon = addCharge("KOT", "KOT_id", stay, at(10, 13));
    const qint64 morning = addCharge("KOT", "KOT_id", stay, at(11, 9));
    const qint64 misc = addCharge("Misc_exp", "Misc_exp_ID", stay, at(10, 20));
    const qint64 later = addCharge("Misc_exp", "Misc_exp_ID", stay, at(14, 20));
    // Another guest's bill within the same hours, to show that the list is filtered by stay.
    addCharge("KOT", "KOT_id", stay + 1, at(10, 13));

    RoomActionRouter router;
    // The first flag turns the room action into a request for bills in place of the entry window;
    // the day is taken from the target's date text.
    EXPECT_EQ(router.roomAction(db(), target(stay, StayKind::Reservation), true, false),
              RoomActionRouter::Outcome::Opened);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].window, "frm_vuk_status_MISCKOTdetailedDisp");
    EXPECT_EQ(m_opened[0].kots, QStringLiteral("%1, %2").arg(noon).arg(morning));
    EXPECT_EQ(m_opened[0].miscs, QString::number(misc));
    expectHandOverEmpty();

    m_opened.clear();
    // The last argument lifts the limit to one day: all three KOT ids come, hence two commas, and
    // the Misc_exp bill of the 14th joins the other.
    router.billStatus(db(), stay, QDate(2025, 3, 10), true);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].kots.count(QLatin1Char(',')), 2);
    EXPECT_EQ(m_opened[0].miscs, QStringLiteral("%1, %2").arg(misc).arg(later));

    // A policy that ignores "Display All Bills" keeps to the day.
    m_opened.clear();
    // The flag is still true here, yet the policy overrides it and the bill of the 14th is left
    // out.
    RoomActionRouter(RoomActionPolicy{.readsAllBills = false})
        .billStatus(db(), stay, QDate(2025, 3, 10), true);
    EXPECT_EQ(m_opened.at(0).miscs, QString::number(misc));

    // Without bills nothing opens and nothing is said, refused or not.
    m_opened.clear();
    limitTo(QStringLiteral("unrelated"), true);
    // The bills are looked up before the right is checked, so an empty day ends silently even for
    // a user who would be refused. The 10th has bills, and there the refusal is spoken.
    EXPECT_EQ(router.billStatus(db(), stay, QDate(2025, 3, 1), false), RoomActionRouter::Outcome::Nothing);
    EXPECT_TRUE(m_ui.messages().empty());
    EXPECT_EQ(router.billStatus(db(), stay, QDate(2025, 3, 10), false), RoomActionRouter::Outcome::Refused);
    EXPECT_EQ(m_ui.lastText(), "You are not authorised to see the Bills of this Customer");
    EXPECT_TRUE(m_opened.empty());
    expectHandOverEmpty();
}

TEST_P(RouterTest, OpenButtonsAlwaysStartANewEntry)
{
    // Neither this leftover nor the target's own stay 9 may reach the window; a new entry must be
    // handed -1.
    gChartStayId = 77; // what an earlier action might have left
    RoomActionRouter router;
    RoomActionTarget t = target(9, StayKind::Reservation);
    for (const char* window : {"frm_vuk_reserv", "frm_vuk_walkin", "frm_vuk_notINuse"})
        EXPECT_EQ(router.openNew(QString::fromLatin1(window), t), RoomActionRouter::Outcome::Opened);
    ASSERT_EQ(m_opened.size(), 3u);
    for (const Opened& o : m_opened) {
        // Only the stay is withheld: the room and the day still come from the target, to fill the
        // new entry.
        EXPECT_EQ(o.stayId, -1);
        EXPECT_EQ(o.room, "105");
        EXPECT_EQ(o.date, "10/Mar/2025");
    }
    EXPECT_EQ(m_opened[2].window, "frm_vuk_notINuse");
    expectHandOverEmpty();
}

FO_DB_TEST_SUITE(RouterTest);

} // namespace
