/*
 * Checks the stay helpers by inserting rows through the StaysTest fixture, calling a helper and
 * comparing ids, dates or messages with hand-worked values. It covers chains of linked stays,
 * charges by hotel day, stay numbers, overdue check-outs and lookup lists. Where time or an answer
 * matters, Clock::freeze sets the moment and ScriptedUi is given its answer before the prompt,
 * then shows what was asked. The last test compares StayImage values in memory and touches no
 * database. Moments built with at() fall in March 2025.
 */
#include "staysfixture.h"

#include "stays/chargelists.h"
#include "stays/lookuplists.h"
#include "stays/overduestays.h"
#include "stays/staychain.h"
#include "stays/staychanges.h"
#include "stays/staynumbers.h"

#include "common/clock.h"
#include "common/values.h"
#include "support/scriptedui.h"

#include <functional>
#include <map>

namespace {

class StayHelpersTest : public StaysTest
{
protected:
    // Writes one charge to KOT or Misc_exp, which hold the same facts under differently named
    // columns. The caller picks the id, and the two tables can use the same numbers. The moment is
    // split over Kdate and Ktime, so a filter by hotel day has to weigh both columns.
    void addCharge(const QString& table, qint64 id, qint64 stayId, const QDateTime& moment,
                   bool complimentary = false, bool separate = false, bool deleted = false, qint64 outlet = 5)
    {
        // Any name other than exactly "KOT" gets the Misc_exp column names. SQL cannot bind table
        // or column names as parameters, so these go into the text while the values are bound.
        const bool kot = table == u"KOT";
        db().exec(QStringLiteral("INSERT INTO %1 (%2, reservation_ID, %3, Kdate, Ktime, %4, seperate_bill, "
                                 "activate_delete) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(table, kot ? QStringLiteral("KOT_id") : QStringLiteral("Misc_exp_ID"),
                           kot ? QStringLiteral("ChannelID") : QStringLiteral("ChannelId"),
                           kot ? QStringLiteral("complementary_item") : QStringLiteral("complement_item")),
                  {id, stayId, outlet, moment.date(), moment.time(), complimentary, separate, deleted});
    }
};

} // namespace

TEST_P(StayHelpersTest, TheStayTablesAreCurrentOnceInstalled)
{
    // Long index names must come back as declared, or every start would run the DDL again.
    EXPECT_TRUE(SchemaInstaller::isCurrent(db()));
    const Row row = stay(addStay({.room = 1}));
    EXPECT_EQ(row.integer(QStringLiteral("activate_delete")), 0);
    // An unset bill number or link must read as NULL, not as 0.
    EXPECT_TRUE(row.isNull(QStringLiteral("hotelbillno")));
    EXPECT_TRUE(row.isNull(QStringLiteral("change_room_reser_id")));
    EXPECT_TRUE(row.isNull(QStringLiteral("change_room_reser_id_PAR")));
}

TEST_P(StayHelpersTest, ChainsOfOneAndThreeSegmentsAndACircle)
{
    const qint64 a = addStay({.room = 1});
    const qint64 b = addStay({.room = 2, .deleted = true}); // deleted segments are walked like live ones
    const qint64 c = addStay({.room = 3});
    link(a, b);
    link(b, c);
    // Starting at either end or in the middle must give the same ends, so the walk has to follow
    // links both ways.
    for (qint64 from : {a, b, c}) {
        EXPECT_EQ(FindChainFirst(db(), from), a);
        EXPECT_EQ(FindChainLast(db(), from), c);
    }
    // Order and repeats are part of the expected result: each id appears twice, with the middle
    // segment b first and last.
    EXPECT_EQ(CollectChainIds(db(), a), (QList<qint64>{b, a, c, a, c, b}));
    const StayChain chain = ChainOfStay(db(), c);
    EXPECT_EQ(chain.first, a);
    EXPECT_EQ(chain.last, c);
    EXPECT_EQ(chain.idList(), QStringLiteral("%1, %2, %3, %2, %3, %1").arg(b).arg(a).arg(c));

    // A stay without links is its own first and last and is listed twice, while an id that was
    // never added is listed once and raises no error.
    const qint64 single = addStay({.room = 4});
    const StayChain alone = ChainOfStay(db(), single);
    EXPECT_EQ(alone.first, single);
    EXPECT_EQ(alone.last, single);
    EXPECT_EQ(alone.idList(), QStringLiteral("%1, %1").arg(single));
    EXPECT_EQ(ChainOfStay(db(), 999999).idList(), QStringLiteral("999999"));

    // Two stays that point at each other have no first or last segment. A walk that only waited
    // for a missing link would never end, so all three functions must throw.
    const qint64 x = addStay({.room = 5});
    const qint64 y = addStay({.room = 6});
    link(x, y);
    link(y, x);
    EXPECT_THROW(FindChainFirst(db(), x), DbError);
    EXPECT_THROW(FindChainLast(db(), x), DbError);
    EXPECT_THROW(CollectChainIds(db(), x), DbError);
}

TEST_P(StayHelpersTest, ChargeListsAroundNoon)
{
    const qint64 stayId = addStay({.room = 1});
    const qint64 other = addStay({.room = 2});
    // Hotel day 10 March runs from noon on the 10th up to, but not including, noon on the 11th.
    // Ticket 1 is a second too early and ticket 2 is just in; ticket 3 is in by a second and
    // ticket 4 is just out. Tickets 5 to 8 lie within the day but are, in order, complimentary, on
    // a separate bill, deleted and another stay's.
    addCharge(QStringLiteral("KOT"), 1, stayId, at(10, 11, 59, 59));
    addCharge(QStringLiteral("KOT"), 2, stayId, at(10, 12));
    addCharge(QStringLiteral("KOT"), 3, stayId, at(11, 11, 59, 59));
    addCharge(QStringLiteral("KOT"), 4, stayId, at(11, 12));
    addCharge(QStringLiteral("KOT"), 5, stayId, at(10, 15), true);
    addCharge(QStringLiteral("KOT"), 6, stayId, at(10, 16), false, true);
    addCharge(QStringLiteral("KOT"), 7, stayId, at(10, 17), false, false, true);
    addCharge(QStringLiteral("KOT"), 8, other, at(10, 18));
    addCharge(QStringLiteral("KOT"), 9, stayId, at(20, 9));
    addCharge(QStringLiteral("Misc_exp"), 1, stayId, at(10, 12, 30), false, false, false, 2);
    addCharge(QStringLiteral("Misc_exp"), 2, stayId, at(11, 9), false, false, false, 3);
    // At 09:00 on the 12th this charge still belongs to hotel day 11, so only charges 1 and 2 fall
    // on the 10th.
    addCharge(QStringLiteral("Misc_exp"), 3, stayId, at(12, 9), false, false, false, 3);

    const ChargeFilter day{.firstDay = march(10), .lastDay = march(10)};
    struct Case
    {
        const char* what;
        ChargeFilter filter;
        QList<qint64> expected;
    };
    // The three flags after the days leave out complimentary charges, leave out separate bills and
    // ignore the dates. Starting on the 9th brings in ticket 1; ignoring dates adds 1, 4 and 9,
    // yet deleted ticket 7 stays out.
    const std::vector<Case> cases = {
        {"one hotel day", day, {2, 3, 5, 6}},
        {"no complimentary", {march(10), march(10), true, false, false}, {2, 3, 6}},
        {"no separate bill", {march(10), march(10), false, true, false}, {2, 3, 5}},
        {"two hotel days", {march(9), march(10), false, false, false}, {1, 2, 3, 5, 6}},
        {"all dates", {march(10), march(10), false, false, true}, {1, 2, 3, 4, 5, 6, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KotIdsForStays(db(), {stayId}, c.filter), c.expected) << c.what;
    EXPECT_EQ(KotIdsForStays(db(), {stayId, other}, day), (QList<qint64>{2, 3, 5, 6, 8}));
    // No stays means no charges, whereas the empty outlet list below means charges from every
    // outlet.
    EXPECT_EQ(KotIdsForStays(db(), {}, day), QList<qint64>{});

    EXPECT_EQ(MiscIdsForStays(db(), {}, {stayId}, day), (QList<qint64>{1, 2}));
    EXPECT_EQ(MiscIdsForStays(db(), {2}, {stayId}, day), (QList<qint64>{1}));
    EXPECT_EQ(MiscIdsForStays(db(), {3}, {stayId}, {.allDates = true}), (QList<qint64>{2, 3}));
}

TEST_P(StayHelpersTest, StayNumbersRunPerKindAndDeletedOnesCount)
{
    Transaction tx(db());
    EXPECT_EQ(NextStayNumber(db(), StayKind::Reservation), 1);

    addStay({.number = 4});
    addStay({.deleted = true, .number = 9});
    addStay({.kind = StayKind::WalkIn, .number = 20});
    // The next number is the highest of the same kind plus one. The deleted reservation 9 counts,
    // giving 10 rather than 5, so its number is not handed out again; a kind with no stays starts
    // at 1.
    EXPECT_EQ(NextStayNumber(db(), StayKind::Reservation), 10);
    EXPECT_EQ(NextStayNumber(db(), StayKind::WalkIn), 21);
    EXPECT_EQ(NextStayNumber(db(), StayKind::Hall), 1);
    tx.commit();
}

TEST_P(StayHelpersTest, OverdueStaysMoveToTheHotelDay)
{
    addRoom(1, QString());
    addRoom(2, QString());
    addRoom(3, QString(), 2); // the banquet hall
    // In house, planned to leave on the 9th, the 10th and the 11th; a venue and a waiting entry.
    const qint64 left9 = addStay({.room = 1, .checkIn = at(5), .checkOut = at(9), .realIn = at(5, 13)});
    const qint64 left10 = addStay(
        {.kind = StayKind::WalkIn, .room = 2, .checkIn = at(5), .checkOut = at(10), .realIn = at(5, 13)});
    const qint64 left11 = addStay({.room = 1, .checkIn = at(5), .checkOut = at(11), .realIn = at(5, 14)});
    const qint64 venue = addStay({.kind = StayKind::Banquet,
                                  .room = 3,
                                  .checkIn = at(5, 18),
                                  .checkOut = at(8, 23),
                                  .realIn = at(5, 18)});
    const qint64 waiting = addStay(
        {.kind = StayKind::Waiting, .room = 2, .checkIn = at(5), .checkOut = at(8), .realIn = at(5, 13)});
    // This guest has already checked out, so a planned date in the past no longer makes the stay
    // overdue.
    const qint64 gone =
        addStay({.room = 2, .checkIn = at(5), .checkOut = at(8), .realIn = at(5, 13), .realOut = at(8, 10)});

    struct Case
    {
        QDateTime now;
        QDate day;
        qint64 count;
        std::vector<qint64> moved;
    };
    // A stay is overdue when its planned day lies before the hotel day, not on it: with day 11,
    // left9 and left10 move but left11 does not. At exactly noon on the 11th the day is still the
    // 10th, unlike the charge filter, where noon already opens the new day.
    const std::vector<Case> cases = {
        {at(11, 10), march(10), 1, {left9}},
        {at(11, 12), march(10), 1, {left9}},
        {at(11, 15), march(11), 2, {left9, left10}},
    };
    // The dates are read before any case runs, so stays that must not move can be compared with
    // their original values.
    std::map<qint64, QDate> planned;
    for (qint64 id : {left9, left10, left11, venue, waiting, gone})
        planned[id] = stay(id).date(QStringLiteral("reservation_CHKOUT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(displayStamp(c.now).toStdString());
        Transaction tx(db());
        ScriptedUi ui;
        Clock::freeze(c.now);
        EXPECT_EQ(OverdueHotelDay(), c.day);
        ui.answerNext(UiService::Answer::Ok);
        const OverdueUpdate update = PromptOverdueStays(db());
        EXPECT_EQ(update.moved, int(c.moved.size()));
        EXPECT_EQ(update.left, 0);
        // This has to be an ASSERT, because the lines below index the first message.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text,
                  QStringLiteral("Total Under stayed Guest are %1\nDo You want to update "
                                 "All to the Current date")
                      .arg(c.count));
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Update to date") + displayDate(c.day));
        EXPECT_EQ(ui.messages()[0].buttons, UiService::Buttons::OkCancel);
        for (const auto& [id, before] : planned) {
            const Row row = stay(id);
            const bool moved = std::find(c.moved.begin(), c.moved.end(), id) != c.moved.end();
            EXPECT_EQ(row.date(QStringLiteral("reservation_CHKOUT")), moved ? c.day : before)
                << "stay " << id;
            // The stamp makes a window that loaded the stay earlier meet the optimistic check.
            EXPECT_EQ(row.dateTime(QStringLiteral("date_of_mod")), moved ? c.now : QDateTime())
                << "stay " << id;
            EXPECT_EQ(row.integer(QStringLiteral("id1")), moved ? 7 : 0) << "stay " << id;
        }
        // Rolling back restores the planned dates, so each case starts from the same stays and the
        // Cancel check below still finds left9 on the 9th.
        tx.rollback();
    }

    // Cancel moves nothing; with nothing overdue there is no question.
    ScriptedUi ui;
    Clock::freeze(at(11, 15));
    ui.answerNext(UiService::Answer::Cancel);
    EXPECT_FALSE(PromptOverdueStays(db()).done());
    EXPECT_EQ(stay(left9).date(QStringLiteral("reservation_CHKOUT")), march(9));
    // The cancelled question must be dropped first, or the final check for no messages would see
    // it. On the 6th even the earliest in-house guest, due out on the 9th, is not overdue.
    ui.clear();
    Clock::freeze(at(6, 15));
    EXPECT_FALSE(PromptOverdueStays(db()).done());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_P(StayHelpersTest, LookupListsAreReadInOrder)
{
    // Plans and titles are inserted out of order, so a list returned in insertion order fails: CP
    // has the higher id but must come first.
    db().exec(QStringLiteral(
        "INSERT INTO PlanMaster (Planid, PlanCode, PlanName, PlanDesc) VALUES (1, 'MAP', 'Half', '')"));
    db().exec(QStringLiteral(
        "INSERT INTO PlanMaster (Planid, PlanCode, PlanName, PlanDesc) VALUES (2, 'CP', 'Bed', '')"));
    for (const char* title : {"Mr", "Dr", "Ms"})
        db().exec(QStringLiteral("INSERT INTO MasterTitle (TitleName) VALUES (?)"),
                  {QString::fromLatin1(title)});
    const LookupLists lists = ReadLookupLists(db());
    ASSERT_EQ(lists.plans.size(), 2);
    EXPECT_EQ(lists.plans[0].code, QStringLiteral("CP"));
    EXPECT_EQ(lists.plans[0].id, 2);
    EXPECT_EQ(lists.titles, (QStringList{QStringLiteral("Dr"), QStringLiteral("Mr"), QStringLiteral("Ms")}));
    EXPECT_TRUE(lists.cities.isEmpty());
}

FO_DB_TEST_SUITE(StayHelpersTest);

// What another desk changed, in the words a refusal uses: moments with their times, a venue's planned
// times, a check-out taken back, a move to the next segment, and a stay without a room capitalised.
TEST(StayChangeLines, SayEachChangeOldToNew)
{
    StayImage before;
    before.roomNo = QStringLiteral("101");
    before.plannedIn = at(12);
    before.plannedOut = at(14);
    before.realIn = at(12, 14);
    before.realOut = at(14, 10);
    struct Case
    {
        const char* name;
        std::function<void(StayImage&)> change;
        const char* says;
    };
    // Each case alters a fresh copy of the same image and must yield exactly one line. A cleared
    // check-out has its own wording instead of an old and a new value, and a planned moment
    // without an hour prints as a date alone.
    const Case cases[] = {
        {"check-in moved", [](StayImage& s) { s.realIn = at(12, 15, 30); },
         "its check-in changed from 12/Mar/2025 02:00 PM to 12/Mar/2025 03:30 PM at another desk."},
        {"check-out taken back", [](StayImage& s) { s.realOut = QDateTime(); },
         "its check-out was taken back at another desk."},
        {"a venue's planned start", [](StayImage& s) { s.plannedIn = at(12, 9); },
         "its planned arrival changed from 12/Mar/2025 to 12/Mar/2025 09:00 AM at another desk."},
        {"moved on",
         [](StayImage& s) {
             s.next = 9;
             s.nextRoomNo = QStringLiteral("104");
         },
         "the guest was moved on to room 104 at another desk."},
        {"deleted, whatever else changed",
         [](StayImage& s) {
             // Deletion replaces the other lines: the rent changes too, but is not reported.
             s.live = false;
             s.rent = Money::fromDouble(1);
         },
         "the stay was deleted at another desk."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StayImage now = before;
        c.change(now);
        EXPECT_EQ(StayChangeLines(before, now, StayAspects::all()), QStringList{QString::fromLatin1(c.says)});
    }
    // Room and rent both differ here, but only the rent is asked for, so the room change must not
    // appear.
    StayImage moved = before;
    moved.roomNo = QStringLiteral("102");
    moved.rent = Money::fromDouble(2700);
    // Only the aspects asked for, in one order; a stay without a room has no prefix.
    EXPECT_EQ(RoomStayLines(QString(), StayChangeLines(before, moved, {.rent = true})),
              QStringList{QStringLiteral("Its rent changed from 0.00 to 2700.00 at another desk.")});
    EXPECT_EQ(StayChangeLines(before, before, StayAspects::all()), QStringList());
}
