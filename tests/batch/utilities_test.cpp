#include "repostfixture.h"

#include "benchbills.h"

#include "batch/autovoucherwindow.h"
#include "batch/ledgeraudit.h"
#include "batch/otherutilitieswindow.h"
#include "batch/utilitystore.h"
#include "billing/roombillstore.h"
#include "cashier/advanceentrystore.h"
#include "cashier/pettyexpensestore.h"
#include "cashier/receiptvoucherstore.h"
#include "common/rowversion.h"
#include "common/schema.h"
#include "kitchen/recipestore.h"
#include "kitchen/storeentrystore.h"
#include "stays/roomshift.h"
#include "support/clerk.h"
#include "support/otherdesk.h"
#include "support/scriptedui.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <future>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

class UtilitiesTest : public RepostTest
{
protected:
    qint64 addBill(std::vector<double> rents, bool deleted = false)
    {
        const qint64 bill = ++m_key;
        db().exec(
            QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, Bill_No, activate_delete) VALUES (?, ?, ?)"),
            {bill, bill, deleted});
        for (double rent : rents)
            db().exec(
                QStringLiteral("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, roomrent_amt) "
                               "VALUES (?, ?, ?)"),
                {++m_key, bill, Money::fromDouble(rent)});
        return bill;
    }

    qint64 stayOf(qint64 bill, double rate)
    {
        const qint64 stay = addStay({.rate = rate});
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = ? WHERE reservation_ID = ?"),
            {bill > 0 ? SqlValue(bill) : SqlNull, stay});
        return stay;
    }

    qint64 version(qint64 stay) { return StayStore::load(db(), stay)->version; }

    QString rate(qint64 stay)
    {
        return db()
            .first(
                QStringLiteral(
                    "SELECT reservation_rateROOM FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                {stay})
            ->money(QStringLiteral("reservation_rateROOM"))
            .toString00();
    }

    static PettyExpenseBill pettyBill(double amount)
    {
        PettyExpenseBill bill{.date = march(5), .time = QTime(9, 0), .vendorId = 1};
        bill.lines = {{.sno = 1,
                       .headId = 1,
                       .price = Money::fromDouble(amount),
                       .quantity = 1,
                       .amount = Money::fromDouble(amount)}};
        return bill;
    }

    ScriptedUi m_ui;
};

// A guest in 101 at 1,500 with an extra bed at 200 moves to 102 at 3,000 and leaves; the bill charges
// 1,700 and 3,000 a night, one of 101's nights on the house (no rent). The stays' rates have drifted
// since. The update gives each segment what its own nights charged, moves the stays' and the bill's
// versions on together and says how many it changed; run again it changes nothing.
TEST_P(UtilitiesTest, RateUpdateGivesEachSegmentWhatItsOwnNightsCharged)
{
    qint64 guest = 0;
    const qint64 first = addGuestStay({.room = 1,
                                       .plannedIn = at(1),
                                       .plannedOut = at(5),
                                       .realIn = at(1, 14),
                                       .rate = 1500,
                                       .beds = 1,
                                       .bedRate = 200},
                                      guest);
    const RoomShiftResult shift = SaveRoomShift(db(), {.stayId = first,
                                                       .kind = StayKind::WalkIn,
                                                       .from = march(3),
                                                       .to = march(5),
                                                       .moment = at(3, 15),
                                                       .roomId = 2,
                                                       .rate = QStringLiteral("3000"),
                                                       .extraBedRate = QStringLiteral("0"),
                                                       .extraBeds = QStringLiteral("0"),
                                                       .loadedVersion = version(first)});
    ASSERT_FALSE(shift.refusal) << shift.refusal->text.toStdString();
    const qint64 second = shift.segmentId;
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ?, %1 WHERE "
                             "reservation_ID = ?")
                  .arg(RowVersion::bump()),
              {at(5, 10), second});
    const qint64 bill = saveBill(second, guest).billId;
    ASSERT_GT(bill, 0);
    ASSERT_GT(count("hotelbilldetail", QStringLiteral("roomrent_amt = ?"), {Money::fromDouble(1700)}), 1);
    ASSERT_GT(count("hotelbilldetail", QStringLiteral("roomrent_amt = ?"), {Money::fromDouble(3000)}), 0);
    db().exec(QStringLiteral("UPDATE hotelbilldetail SET roomrent_amt = 0 WHERE Hotelbilldet_id = (SELECT "
                             "MIN(Hotelbilldet_id) FROM hotelbilldetail WHERE roomrent_amt = ?)"),
              {Money::fromDouble(1700)});
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = 999"));
    const qint64 unbilled = stayOf(0, 500);
    const std::vector<std::pair<qint64, qint64>> versions{{first, version(first)}, {second, version(second)}};
    // The night taken off by hand leaves the bill's own figures apart from its lines; the update adds
    // no disagreement to that.
    const QStringList audited = AuditLedger(db());

    OtherUtilitiesWindow window;
    window.findChild<QPushButton*>(QStringLiteral("CmdResrvRateUpdate"))->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED: the room rate of 2 stay(s) changed"));
    for (const auto& [stay, expected] : std::vector<std::pair<qint64, const char*>>{
             {first, "1500.00"}, {second, "3000.00"}, {unbilled, "500.00"}})
        EXPECT_EQ(rate(stay), QString::fromLatin1(expected)) << stay;
    for (const auto& [stay, was] : versions)
        EXPECT_EQ(version(stay), was + 1) << stay;
    EXPECT_EQ(AuditLedger(db()), audited);

    window.findChild<QPushButton*>(QStringLiteral("CmdResrvRateUpdate"))->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED: the room rate of 0 stay(s) changed"));
    for (const auto& [stay, was] : versions)
        EXPECT_EQ(version(stay), was + 1) << stay;
}

// A segment of a guest's stay at a rate that includes luxury tax; each after the first begins with a
// room change at 15:00 of its day.
struct RatedSegment
{
    int from = 1;
    qint64 room = 1;
    double rate = 0;
    int beds = 0;
    double bedRate = 0;
    std::optional<double> drifted; // the rate the stay holds when the update runs, when not its own
};

struct RateRoundTrip
{
    const char* name;
    int lastDay; // the guest leaves at 10:00 the day after
    std::vector<RatedSegment> segments;
    const char* lines; // the saved bill: "day room rent/luxury tax"
    std::vector<const char*> rates;
    const char* rebuilt; // the bill built again once the two periods' rates changed places
};

// Days 1 and 2 at 10 % luxury tax, from day 3 at 12.5 % on a base of 1,000 or more; every room has a
// tariff below its rent, so a taxed day pays on its rent.
class RateRoundTripTest : public UtilitiesTest
{
protected:
    void SetUp() override
    {
        UtilitiesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (qint64 room = 3; room <= 13; ++room)
            db().exec(
                QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
                {room, QString::number(100 + room)});
        for (qint64 room = 1; room <= 13; ++room)
            addTariff(room, march(1), march(30), 500, 500);
        addPeriod(march(1), march(2), 10, 0);
        addPeriod(march(3), march(30), 12.5, 1000);
    }

    // The segments in order, the last checked out.
    std::vector<qint64> guestStay(const RateRoundTrip& c, qint64& guest)
    {
        const RatedSegment& first = c.segments.front();
        std::vector<qint64> ids{addGuestStay({.room = first.room,
                                              .plannedIn = at(first.from),
                                              .plannedOut = at(c.lastDay + 1),
                                              .realIn = at(first.from, 14),
                                              .rate = first.rate,
                                              .beds = first.beds,
                                              .bedRate = first.bedRate,
                                              .rateIncludesTax = true},
                                             guest)};
        for (std::size_t i = 1; i < c.segments.size(); ++i) {
            const RatedSegment& g = c.segments[i];
            const RoomShiftResult shift = SaveRoomShift(db(), {.stayId = ids.back(),
                                                               .kind = StayKind::WalkIn,
                                                               .from = march(g.from),
                                                               .to = march(c.lastDay + 1),
                                                               .moment = at(g.from, 15),
                                                               .roomId = g.room,
                                                               .rate = QString::number(g.rate, 'f', 2),
                                                               .extraBedRate = QString::number(g.bedRate),
                                                               .extraBeds = QString::number(g.beds),
                                                               .loadedVersion = version(ids.back())});
            EXPECT_FALSE(shift.refusal) << shift.refusal->text.toStdString();
            ids.push_back(shift.segmentId);
        }
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ?, %1 "
                                 "WHERE reservation_ID = ?")
                      .arg(RowVersion::bump()),
                  {at(c.lastDay + 1, 10), ids.back()});
        return ids;
    }

    static QString linesOf(const QList<BillDayLine>& lines)
    {
        QStringList out;
        for (const BillDayLine& l : lines)
            out << QStringLiteral("%1 %2 %3/%4")
                       .arg(l.day.day())
                       .arg(l.roomNo, l.charged.rent.toString00(), l.charged.luxuryTax.toString00());
        return out.join(QStringLiteral(" | "));
    }

    QString savedLines(qint64 bill) { return linesOf(SavedBillLines(db(), {bill}, true)); }

    // The table's stays billed, left at other rates, updated, and billed again; with periodsChange the
    // periods' rates change places once the bills are saved.
    void roundTrip(bool periodsChange);
};

// A rate that includes luxury tax is charged net of it, with its extra beds, at the rate of each day;
// a rate update after stays were left at other rates (the net rent, as a faulty update wrote it) gives
// each segment back a rate that builds the same rent, changing only those that needed it, at the rates
// the bill was taxed at, whatever the periods say by then. The bill deleted and built again charges
// the guest's rate with its tax in it, at the periods' rates of the day, and the update has nothing
// more to do.
void RateRoundTripTest::roundTrip(bool periodsChange)
{
    const std::vector<RateRoundTrip> cases{
        {"10 %",
         2,
         {{.room = 1, .rate = 1100, .drifted = 1000}},
         "1 101 1000.00/100.00 | 2 101 1000.00/100.00",
         {"1100.00"},
         "1 101 977.78/122.22 | 2 101 977.78/122.22"},
        {"10 %, its own rate",
         2,
         {{.room = 13, .rate = 1100}},
         "1 113 1000.00/100.00 | 2 113 1000.00/100.00",
         {"1100.00"},
         "1 113 977.78/122.22 | 2 113 977.78/122.22"},
        {"10 % with an extra bed",
         2,
         {{.room = 2, .rate = 1100, .beds = 1, .bedRate = 220, .drifted = 980}},
         "1 102 1200.00/120.00 | 2 102 1200.00/120.00",
         {"1100.00"},
         "1 102 1173.33/146.67 | 2 102 1173.33/146.67"},
        {"12.5 % with two beds, over the limit",
         4,
         {{.from = 3, .room = 3, .rate = 1234.56, .beds = 2, .bedRate = 99.99, .drifted = 1075.17}},
         "3 103 1275.15/159.39 | 4 103 1275.15/159.39",
         {"1234.56"},
         "3 103 1304.13/130.41 | 4 103 1304.13/130.41"},
        {"12.5 % under the limit",
         4,
         {{.from = 3, .room = 4, .rate = 900, .drifted = 800}},
         "3 104 800.00/0.00 | 4 104 800.00/0.00",
         {"900.00"},
         "3 104 818.18/0.00 | 4 104 818.18/0.00"},
        // 1,000.06 and 1,000.07 both come to 909.15: a stay at either keeps it, a drifted one is given
        // what the guest was charged, 909.15 with its 90.92 of tax.
        {"two rates give the rent",
         2,
         {{.room = 5, .rate = 1000.07, .drifted = 909.15}},
         "1 105 909.15/90.92 | 2 105 909.15/90.92",
         {"1000.07"},
         "1 105 888.95/111.12 | 2 105 888.95/111.12"},
        {"its own rate gives the rent",
         2,
         {{.room = 6, .rate = 1000.07}},
         "1 106 909.15/90.92 | 2 106 909.15/90.92",
         {"1000.07"},
         "1 106 888.95/111.12 | 2 106 888.95/111.12"},
        // The lowest rent is on the days of the higher rate.
        {"one stay across both rates",
         4,
         {{.room = 7, .rate = 1100, .drifted = 977.78}},
         "1 107 1000.00/100.00 | 2 107 1000.00/100.00 | 3 107 977.78/0.00 | 4 107 977.78/0.00",
         {"1100.00"},
         "1 107 977.78/122.22 | 2 107 977.78/122.22 | 3 107 1000.00/100.00 | 4 107 1000.00/100.00"},
        {"a chain of two",
         4,
         {{.room = 8, .rate = 1100, .beds = 1, .bedRate = 220, .drifted = 980},
          {.from = 3, .room = 9, .rate = 2250}},
         "1 108 1200.00/120.00 | 2 108 1200.00/120.00 | 3 109 2000.00/250.00 | 4 109 2000.00/250.00",
         {"1100.00", "2250.00"},
         "1 108 1173.33/146.67 | 2 108 1173.33/146.67 | 3 109 2045.45/204.55 | 4 109 2045.45/204.55"},
        // The room on the house charges no rent: its rate stays as it is.
        {"a chain of three with a day of no rent",
         4,
         {{.room = 10, .rate = 1100, .drifted = 1000},
          {.from = 2, .room = 11, .rate = 0},
          {.from = 3, .room = 12, .rate = 1100, .beds = 1, .bedRate = 100, .drifted = 966.67}},
         "1 110 1000.00/100.00 | 2 111 0.00/50.00 | 3 112 1066.67/133.33 | 4 112 1066.67/133.33",
         {"1100.00", "0.00", "1100.00"},
         "1 110 977.78/122.22 | 2 111 0.00/62.50 | 3 112 1090.91/109.09 | 4 112 1090.91/109.09"},
    };
    struct Made
    {
        std::vector<qint64> stays;
        qint64 guest = 0;
        qint64 bill = 0;
        QString lines;
        std::vector<qint64> versions; // after the drift
    };
    std::vector<Made> made(cases.size());
    int drifted = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        Made& m = made[k];
        m.stays = guestStay(cases[k], m.guest);
        m.bill = saveBill(m.stays.back(), m.guest).billId;
        ASSERT_GT(m.bill, 0);
        m.lines = savedLines(m.bill);
        EXPECT_EQ(m.lines, QString::fromLatin1(cases[k].lines));
        for (std::size_t i = 0; i < m.stays.size(); ++i) {
            if (const auto rate = cases[k].segments[i].drifted) {
                db().exec(
                    QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = ? WHERE "
                                   "reservation_ID = ?"),
                    {Money::fromDouble(*rate), m.stays[i]});
                ++drifted;
            }
            m.versions.push_back(version(m.stays[i]));
        }
    }
    ASSERT_TRUE(AuditLedger(db()).isEmpty());
    if (periodsChange) {
        // The periods' rates change places after the bills: 12.5 % on days 1 and 2, 10 % from day 3.
        db().exec(QStringLiteral("DELETE FROM std_sett_fr_HB"));
        addPeriod(march(1), march(2), 12.5, 0);
        addPeriod(march(3), march(30), 10, 1000);
    }

    EXPECT_EQ(UtilityStore::updateStayRates(db()), drifted);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const Made& m = made[k];
        for (std::size_t i = 0; i < m.stays.size(); ++i) {
            EXPECT_EQ(rate(m.stays[i]), QString::fromLatin1(cases[k].rates[i])) << i;
            EXPECT_EQ(version(m.stays[i]), m.versions[i] + (cases[k].segments[i].drifted ? 1 : 0)) << i;
        }
        // The bill and its stays still agree: the bill window could save it again.
        RoomBillStore store(db());
        const auto loaded = store.load(m.bill);
        ASSERT_TRUE(std::holds_alternative<RoomBillDocument>(loaded));
        EXPECT_FALSE(store.changedSince(std::get<RoomBillDocument>(loaded)));
    }
    EXPECT_EQ(UtilityStore::updateStayRates(db()), 0);

    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        Made& m = made[k];
        ASSERT_FALSE(RoomBillStore(db()).remove(m.bill));
        const QString expected = periodsChange ? QString::fromLatin1(cases[k].rebuilt) : m.lines;
        EXPECT_EQ(linesOf(built(m.stays.back(), at(5, 12)).lines), expected);
        const qint64 again = saveBill(m.stays.back(), m.guest).billId;
        ASSERT_GT(again, 0);
        EXPECT_EQ(savedLines(again), expected);
    }
    EXPECT_EQ(UtilityStore::updateStayRates(db()), 0);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

TEST_P(RateRoundTripTest, TheUpdatedRateBuildsTheBillsRentAgain)
{
    roundTrip(false);
}

// The bill keeps the rate each day was taxed at: a period's rate changed since the bill moves no stay's
// rate or version, and a stay left at a net rent gets back the rate it was billed at.
TEST_P(RateRoundTripTest, APeriodsRateChangedAfterTheBillLeavesTheBilledRate)
{
    roundTrip(true);
}

// Bills saved before each day line kept its luxury rate: every line's rate is Null and the bill's one
// rate is its own date's, not the nights'. Nights 1 and 2 were taxed at 12.5 %, 3 and 4 at 10 %, and
// day 5, the bills' date, has no period. Each night is worked at the rate its own tax shows over its own
// rent, the line being all there is to read: a stay whose rate builds its bill keeps it and its version,
// and so does one whose rate gives its rent at a lower rate than the tax shows (taxed on a tariff above
// its rent, which the line does not keep); a drifted one is given what the guest was charged to the
// cent, the rent with its tax put back (for a night taxed on a tariff above its rent, more than its rate
// was, the tariff being no part of the line), and a stay whose nights show no rate is left as it is.
// Built again, each bill whose tax was on its rent charges what it charged.
TEST_P(RateRoundTripTest, LinesThatKeptNoRateAreWorkedAtTheirOwnTax)
{
    db().exec(QStringLiteral("DELETE FROM std_sett_fr_HB"));
    addPeriod(march(1), march(2), 12.5, 0);
    addPeriod(march(3), march(4), 10, 0);
    for (qint64 room = 14; room <= 17; ++room)
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
            {room, QString::number(100 + room)});
    // 14 and 16 have none: their rent was never taxed.
    addTariff(15, march(1), march(30), 2000, 2000);
    addTariff(17, march(1), march(30), 2000, 2000);

    struct Case
    {
        const char* name;
        int lastDay;
        RatedSegment stay;
        double billRate; // the bill's one rate, as its date's period gave it
        const char* lines;
        const char* rate; // once updated
    };
    const std::vector<Case> cases{
        {"12.5 % then 10 %, billed on a 10 % day",
         4,
         {.room = 1, .rate = 1100},
         10,
         "1 101 977.78/122.22 | 2 101 977.78/122.22 | 3 101 1000.00/100.00 | 4 101 1000.00/100.00",
         "1100.00"},
        {"12.5 % then 10 % with an extra bed",
         4,
         {.room = 2, .rate = 1650, .beds = 1, .bedRate = 200},
         10,
         "1 102 1644.44/205.56 | 2 102 1644.44/205.56 | 3 102 1681.82/168.18 | 4 102 1681.82/168.18",
         "1650.00"},
        {"no period on the bill's date",
         4,
         {.from = 3, .room = 3, .rate = 1100},
         0,
         "3 103 1000.00/100.00 | 4 103 1000.00/100.00",
         "1100.00"},
        {"drifted across both rates",
         4,
         {.room = 4, .rate = 1100, .drifted = 977.78},
         10,
         "1 104 977.78/122.22 | 2 104 977.78/122.22 | 3 104 1000.00/100.00 | 4 104 1000.00/100.00",
         "1100.00"},
        // 1,226.99 builds the same rent; the guest was charged 1,227.00.
        {"drifted, charged 1,227.00",
         4,
         {.from = 3, .room = 5, .rate = 1227, .drifted = 1115.45},
         0,
         "3 105 1115.45/111.55 | 4 105 1115.45/111.55",
         "1227.00"},
        {"taxed on a tariff above the rent",
         4,
         {.from = 3, .room = 15, .rate = 1100},
         0,
         "3 115 1000.00/200.00 | 4 115 1000.00/200.00",
         "1100.00"},
        {"taxed on a tariff above the rent, drifted",
         4,
         {.from = 3, .room = 17, .rate = 1100, .drifted = 1000},
         0,
         "3 117 1000.00/200.00 | 4 117 1000.00/200.00",
         "1200.00"},
        {"no tax to read",
         4,
         {.from = 3, .room = 14, .rate = 1100},
         0,
         "3 114 1000.00/0.00 | 4 114 1000.00/0.00",
         "1100.00"},
        {"no tax to read, drifted",
         4,
         {.from = 3, .room = 16, .rate = 1100, .drifted = 1050},
         10,
         "3 116 1000.00/0.00 | 4 116 1000.00/0.00",
         "1050.00"},
    };
    struct Made
    {
        qint64 stay = 0;
        qint64 guest = 0;
        qint64 bill = 0;
        qint64 version = 0; // after the drift
        Money total;
    };
    std::vector<Made> made(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const Case& c = cases[k];
        Made& m = made[k];
        m.stay = guestStay({c.name, c.lastDay, {c.stay}, "", {}, ""}, m.guest).back();
        m.bill = saveBill(m.stay, m.guest).billId;
        ASSERT_GT(m.bill, 0);
        EXPECT_EQ(savedLines(m.bill), QString::fromLatin1(c.lines));
        db().exec(QStringLiteral("UPDATE hotelbilldetail SET luxurytaxrate = NULL WHERE hotelBill_ID = ?"),
                  {m.bill});
        db().exec(QStringLiteral("UPDATE HotelBILL SET luxurytaxrate = ? WHERE hotelBill_ID = ?"),
                  {c.billRate, m.bill});
        if (c.stay.drifted)
            db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = ? WHERE "
                                     "reservation_ID = ?"),
                      {Money::fromDouble(*c.stay.drifted), m.stay});
        m.version = version(m.stay);
        m.total =
            db().first(QStringLiteral("SELECT grandtotalamt FROM HotelBILL WHERE hotelBill_ID = ?"), {m.bill})
                ->money(QStringLiteral("grandtotalamt"));
    }
    ASSERT_TRUE(AuditLedger(db()).isEmpty());

    EXPECT_EQ(UtilityStore::updateStayRates(db()), 3);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const Case& c = cases[k];
        const Made& m = made[k];
        // Only a drifted stay whose nights show their rate is given one.
        const bool moved = c.stay.drifted && c.stay.room != 16;
        EXPECT_EQ(rate(m.stay), QString::fromLatin1(c.rate));
        EXPECT_EQ(version(m.stay), m.version + (moved ? 1 : 0));
        RoomBillStore store(db());
        const auto loaded = store.load(m.bill);
        ASSERT_TRUE(std::holds_alternative<RoomBillDocument>(loaded));
        EXPECT_FALSE(store.changedSince(std::get<RoomBillDocument>(loaded)));
    }
    EXPECT_EQ(UtilityStore::updateStayRates(db()), 0);

    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const Made& m = made[k];
        // The stay left drifted would charge its drifted rate, the one given rent and tax the rate its
        // tax shows.
        if (cases[k].stay.drifted && cases[k].stay.room >= 16)
            continue;
        ASSERT_FALSE(RoomBillStore(db()).remove(m.bill));
        const qint64 again = saveBill(m.stay, m.guest).billId;
        ASSERT_GT(again, 0);
        EXPECT_EQ(savedLines(again), QString::fromLatin1(cases[k].lines));
        EXPECT_EQ(
            db().first(QStringLiteral("SELECT grandtotalamt FROM HotelBILL WHERE hotelBill_ID = ?"), {again})
                ->money(QStringLiteral("grandtotalamt")),
            m.total);
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// Bills whose lines kept no luxury rate, nights 1 and 2 taxed at 10 %, 3 to 9 at 12.5 % and 10 to 20 at
// 10 % again; after the bills the rooms' tariffs are edited, some twice, the periods of nights 10 to 20 are
// split so that 10 to 14 become 8 %, the period of nights 3 to 9 is deleted, and periods are added for
// other seasons, at 8 % and 10 %. Today's tariffs and periods give the stored tax at another rate here and
// there (1,250 at 8 % gives the 100.00 taxed at 10 % on 1,000; 1,222.20 at 10 % the 122.22 taxed at
// 12.5 %), but a line is read by its own rent and tax alone, so no stay billed right is moved nor given a
// new version, one taxed on a tariff above its rent included; with the tariffs and periods put back, each
// bill deleted and built again charges what it charged.
TEST_P(RateRoundTripTest, ATariffEditedAfterTheBillMovesNoStay)
{
    struct Case
    {
        const char* name;
        int lastDay;
        std::vector<RatedSegment> segments;
        double tariff;              // of each of its rooms, when billed
        std::vector<double> edited; // after the bill, one edit after the other
        const char* lines;
    };
    const std::vector<Case> cases{
        {"raised above the rent",
         2,
         {{.room = 1, .rate = 1100}},
         900,
         {1234},
         "1 101 1000.00/100.00 | 2 101 1000.00/100.00"},
        {"raised, over the rent",
         2,
         {{.room = 2, .rate = 1100}},
         1500,
         {2000},
         "1 102 1000.00/150.00 | 2 102 1000.00/150.00"},
        {"lowered below the rent",
         2,
         {{.room = 3, .rate = 1100}},
         1500,
         {900},
         "1 103 1000.00/150.00 | 2 103 1000.00/150.00"},
        {"a moved guest's chain",
         2,
         {{.room = 4, .rate = 1100}, {.from = 2, .room = 5, .rate = 1100}},
         900,
         {1234},
         "1 104 1000.00/100.00 | 2 105 1000.00/100.00"},
        {"raised to what reads as next season's 8 %",
         2,
         {{.room = 6, .rate = 1100}},
         900,
         {1250},
         "1 106 1000.00/100.00 | 2 106 1000.00/100.00"},
        {"12.5 %, edited twice to what reads as 10 %",
         4,
         {{.from = 3, .room = 7, .rate = 1100}},
         900,
         {1100, 1222.20},
         "3 107 977.78/122.22 | 4 107 977.78/122.22"},
        {"a chain of three",
         4,
         {{.room = 8, .rate = 1100},
          {.from = 2, .room = 9, .rate = 1100},
          {.from = 3, .room = 10, .rate = 1100}},
         900,
         {1000, 1250},
         "1 108 1000.00/100.00 | 2 109 1000.00/100.00 | 3 110 977.78/122.22 | 4 110 977.78/122.22"},
        {"five nights of a period split to 8 %, raised to 1,250",
         14,
         {{.from = 10, .room = 11, .rate = 1100}},
         900,
         {1250},
         "10 111 1000.00/100.00 | 11 111 1000.00/100.00 | 12 111 1000.00/100.00 | 13 111 1000.00/100.00 | "
         "14 111 1000.00/100.00"},
    };
    const auto setPeriods = [&] {
        db().exec(QStringLiteral("DELETE FROM std_sett_fr_HB"));
        addPeriod(march(1), march(2), 10, 0);
        addPeriod(march(3), march(9), 12.5, 0);
        addPeriod(march(10), march(20), 10, 0);
    };
    setPeriods();
    const auto setTariff = [&](const Case& c, double amount) {
        for (const RatedSegment& g : c.segments)
            db().exec(QStringLiteral("UPDATE ROOM_TARRIF SET Room_tarrif_amt_1_adult_we = ?, "
                                     "Room_tarrif_amt_2_adult_we = ? WHERE room_number_ID = ?"),
                      {amount, amount, g.room});
    };
    struct Made
    {
        std::vector<qint64> stays;
        std::vector<QString> rates;
        std::vector<qint64> versions;
        qint64 guest = 0;
        qint64 bill = 0;
        Money total;
    };
    std::vector<Made> made(cases.size());
    const auto total = [&](qint64 bill) {
        return db()
            .first(QStringLiteral("SELECT grandtotalamt FROM HotelBILL WHERE hotelBill_ID = ?"), {bill})
            ->money(QStringLiteral("grandtotalamt"));
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const Case& c = cases[k];
        Made& m = made[k];
        setTariff(c, c.tariff);
        m.stays = guestStay({c.name, c.lastDay, c.segments, "", {}, ""}, m.guest);
        m.bill = saveBill(m.stays.back(), m.guest).billId;
        ASSERT_GT(m.bill, 0);
        EXPECT_EQ(savedLines(m.bill), QString::fromLatin1(c.lines));
        m.total = total(m.bill);
        db().exec(QStringLiteral("UPDATE hotelbilldetail SET luxurytaxrate = NULL WHERE hotelBill_ID = ?"),
                  {m.bill});
        for (const qint64 stay : m.stays) {
            m.rates.push_back(rate(stay));
            m.versions.push_back(version(stay));
        }
    }
    db().exec(QStringLiteral("DELETE FROM std_sett_fr_HB WHERE period_from >= ?"),
              {QDateTime(march(3), QTime())});
    addPeriod(march(10), march(14), 8, 0);
    addPeriod(march(15), march(20), 10, 0);
    addPeriod(QDate(2025, 4, 1), QDate(2025, 9, 30), 8, 0);
    addPeriod(QDate(2025, 10, 1), QDate(2026, 2, 28), 10, 0);
    for (const Case& c : cases)
        for (const double amount : c.edited)
            setTariff(c, amount);

    EXPECT_EQ(UtilityStore::updateStayRates(db()), 0);
    setPeriods();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        Made& m = made[k];
        for (std::size_t i = 0; i < m.stays.size(); ++i) {
            EXPECT_EQ(rate(m.stays[i]), m.rates[i]) << i;
            EXPECT_EQ(version(m.stays[i]), m.versions[i]) << i;
        }
        setTariff(cases[k], cases[k].tariff);
        ASSERT_FALSE(RoomBillStore(db()).remove(m.bill));
        const qint64 again = saveBill(m.stays.back(), m.guest).billId;
        ASSERT_GT(again, 0);
        EXPECT_EQ(savedLines(again), QString::fromLatin1(cases[k].lines));
        EXPECT_EQ(total(again), m.total);
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

TEST_P(UtilitiesTest, WithoutTheAddRightTheRateUpdateIsRefusedWhenItRuns)
{
    gUserLevel = QStringLiteral("desk");
    db().exec(
        QStringLiteral(
            "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_view) VALUES (1, ?, "
            "'chartform', 0, 1)"),
        {kDesk});
    const qint64 stay = stayOf(addBill({1000}), 1500);
    OtherUtilitiesWindow window;
    EXPECT_TRUE(m_ui.saw(QStringLiteral("User don't have permission of adding new records")));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("CmdResrvRateUpdate"));
    EXPECT_FALSE(button->isEnabled());
    window.updateRates();
    EXPECT_EQ(rate(stay), QStringLiteral("1500.00"));
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command4"))->isEnabled());
}

// Bills of stays left at another rate than their bills charged: the rate update has each to do.
class RateUpdateRunTest : public UtilitiesTest
{
protected:
    struct Billed
    {
        qint64 stay = 0;
        qint64 bill = 0;
        qint64 version = 0; // the stay's, once left at the other rate
    };

    // Stays of two nights at 1,000 in room 1, each billed, then left at 900 as an older update left them.
    std::vector<Billed> driftedBills(int count)
    {
        std::vector<Billed> out;
        for (int i = 0; i < count; ++i) {
            Billed b;
            qint64 guest = 0;
            b.stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10), .rate = 1000}, guest);
            b.bill = saveBill(b.stay, guest).billId;
            EXPECT_GT(b.bill, 0);
            db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = 900 WHERE "
                                     "reservation_ID = ?"),
                      {b.stay});
            b.version = version(b.stay);
            out.push_back(b);
        }
        return out;
    }

    static bool isBillLinesRead(const QString& sql)
    {
        return sql.contains(QStringLiteral("FROM hotelbilldetail"));
    }
    static bool isClaimWrite(const QString& sql)
    {
        return sql.startsWith(QStringLiteral("UPDATE HotelBILL SET stay_versions"));
    }
};

// The clerk presses the update: the window shows the bills done of all as it works through them, and
// ends with the number of stays it changed.
TEST_P(RateUpdateRunTest, TheWindowShowsHowFarTheUpdateHasGot)
{
    const std::vector<Billed> bills = driftedBills(3);
    OtherUtilitiesWindow window;
    Clerk clerk(window);
    const QLabel& progress = clerk.get<QLabel>("lblRateProgress");
    QStringList shown; // as each bill is written
    db().watchStatements([&](const QString& sql, const SqlParams&) {
        if (isClaimWrite(sql))
            shown << progress.text();
    });
    clerk.click("CmdResrvRateUpdate");
    db().watchStatements({});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Bills done: 0 of 3"), QStringLiteral("Bills done: 1 of 3"),
                                  QStringLiteral("Bills done: 2 of 3")}));
    EXPECT_EQ(progress.text(), QStringLiteral("Bills done: 3 of 3"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED: the room rate of 3 stay(s) changed"));
    for (const Billed& b : bills) {
        EXPECT_EQ(rate(b.stay), QStringLiteral("1000.00"));
        EXPECT_EQ(version(b.stay), b.version + 1);
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// While the update works through the bills, other desks save: a stay in the house and a bill of a stay
// that left, once the first bill is done; and a delete of the third bill once the update has worked it
// out without a lock, before its write. Each is saved before the update ends, and the update keeps what
// they saved: the deleted bill's stay, no longer billed, is left as that desk left it.
TEST_P(RateUpdateRunTest, DesksSaveWhileTheUpdateWorksThroughTheBills)
{
    const std::vector<Billed> bills = driftedBills(4);
    qint64 guest = 0;
    const qint64 inHouse = addGuestStay({.room = 2, .realIn = at(4, 14), .rate = 1500}, guest);
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_nationality = 'Indian', "
                             "reservation_age = 30, grno = ? WHERE reservation_ID = ?"),
              {QString::number(inHouse), inHouse});
    StayEntry moved = loadedEntry(db(), inHouse, walkInWindowDescriptor());
    moved.values[QStringLiteral("reservation_rateROOM")] = QVariant::fromValue(Money::fromDouble(1600));
    const qint64 left =
        addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(3, 10), .rate = 1200}, guest);
    RoomBillDocument leftBill = billDocument(left, guest);
    const qint64 gone = bills[2].bill;

    OtherDesk stayDesk(settings(), [&](Database& desk) { return savedOrWhy(SaveStay(desk, moved)); });
    OtherDesk billDesk(settings(), [&](Database& desk) {
        const BillSaveResult r = RoomBillStore(desk).save(leftBill, {m_setup, march(5)});
        return std::holds_alternative<SavedBill>(r) ? QString() : std::get<BillStoreRefusal>(r).notice.text;
    });
    OtherDesk deleteDesk(settings(), [&](Database& desk) {
        const auto refusal = RoomBillStore(desk).remove(gone);
        return refusal ? refusal->notice.text : QString();
    });
    db().watchStatements([&](const QString& sql, const SqlParams& params) {
        if (!db().inTransaction() && isBillLinesRead(sql) && params.size() == 1 &&
            params.front().variant().toLongLong() == gone)
            deleteDesk.runNow();
    });
    bool savedBeforeTheEnd = false;
    const int changed = UtilityStore::updateStayRates(db(), [&](int done, int all) {
        if (done == 1) {
            stayDesk.runNow();
            billDesk.runNow();
        }
        if (done == all)
            savedBeforeTheEnd = stayDesk.finished() && billDesk.finished() && deleteDesk.finished();
    });
    db().watchStatements({});

    EXPECT_TRUE(savedBeforeTheEnd);
    EXPECT_EQ(stayDesk.outcome(), QString());
    EXPECT_EQ(billDesk.outcome(), QString());
    EXPECT_EQ(deleteDesk.outcome(), QString());
    EXPECT_EQ(changed, 3);
    for (const Billed& b : bills) {
        const bool unbilled = b.bill == gone;
        EXPECT_EQ(rate(b.stay), unbilled ? QStringLiteral("900.00") : QStringLiteral("1000.00")) << b.stay;
        EXPECT_EQ(version(b.stay), b.version + (unbilled ? 0 : 1)) << b.stay;
    }
    EXPECT_EQ(rate(inHouse), QStringLiteral("1600.00"));
    EXPECT_EQ(count("HotelBILL", QStringLiteral("activate_delete = 0 AND reservation_ID = ?"), {left}), 1);
    EXPECT_EQ(rate(left), QStringLiteral("1200.00"));
    EXPECT_EQ(UtilityStore::updateStayRates(db()), 0);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A run cut off in the middle of a bill's write leaves that bill untouched and those before it done;
// the next run finishes the rest, each stay changed once.
// Many stays billed as a hotel's history holds them, a third with the tax in their rate, each left 100
// below its rate: each is given what its guest was charged a night, the rent with its tax as the bill
// shows them (less the extra beds), to the cent. Where two rates build the same rent that is the one
// the guest paid, not the lower.
TEST_P(RateUpdateRunTest, DriftedStaysAreGivenWhatTheirGuestsWereCharged)
{
    addBilledStays(db(), 600, 100, 2, march(1)); // in the two rooms there are
    std::map<qint64, Money> charged;             // by bill
    for (const Row& line : db().select(QStringLiteral("SELECT hotelBill_ID, roomrent_amt, luxurytax FROM "
                                                      "hotelbilldetail")))
        charged[line.integer(QStringLiteral("hotelBill_ID"))] =
            line.money(QStringLiteral("roomrent_amt")) + line.money(QStringLiteral("luxurytax"));
    ASSERT_EQ(charged.size(), 600u);
    EXPECT_EQ(UtilityStore::updateStayRates(db()), 600);
    QStringList beside;
    for (const Row& stay : db().select(QStringLiteral(
             "SELECT reservation_ID, hotelbillno, reservation_rateROOM, LTXtraIncl, reservation_xtrabed_amt, "
             "reservation_ROOMS FROM RESERVATION_CHECKIN_WALKIN WHERE hotelbillno > 0"))) {
        const Money beds = stay.money(QStringLiteral("reservation_xtrabed_amt"))
                               .times(stay.real(QStringLiteral("reservation_ROOMS")));
        const qint64 bill = stay.integer(QStringLiteral("hotelbillno"));
        // A rate without the tax in it is the rent alone.
        const Money expected = (stay.flag(QStringLiteral("LTXtraIncl"))
                                    ? charged.at(bill)
                                    : db().first(QStringLiteral("SELECT roomrent_amt FROM hotelbilldetail "
                                                                "WHERE hotelBill_ID = ?"),
                                                 {bill})
                                          ->money(QStringLiteral("roomrent_amt"))) -
                               beds;
        const Money rate = stay.money(QStringLiteral("reservation_rateROOM"));
        if (rate != expected)
            beside << QStringLiteral("%1: %2 for %3").arg(bill).arg(rate.toString00(), expected.toString00());
    }
    EXPECT_EQ(beside, QStringList());
}

TEST_P(RateUpdateRunTest, ARunCutOffPartWayIsFinishedByTheNextRun)
{
    const std::vector<Billed> bills = driftedBills(4);
    int writes = 0;
    db().watchStatements([&](const QString& sql, const SqlParams&) {
        if (isClaimWrite(sql) && ++writes == 3)
            throw std::runtime_error("cut off");
    });
    EXPECT_THROW(UtilityStore::updateStayRates(db()), std::runtime_error);
    db().watchStatements({});
    for (std::size_t i = 0; i < bills.size(); ++i) {
        EXPECT_EQ(rate(bills[i].stay), i < 2 ? QStringLiteral("1000.00") : QStringLiteral("900.00")) << i;
        EXPECT_EQ(version(bills[i].stay), bills[i].version + (i < 2 ? 1 : 0)) << i;
    }
    EXPECT_EQ(UtilityStore::updateStayRates(db()), 2);
    for (const Billed& b : bills) {
        EXPECT_EQ(rate(b.stay), QStringLiteral("1000.00"));
        EXPECT_EQ(version(b.stay), b.version + 1);
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

class WipeTest : public UtilitiesTest
{
protected:
    void SetUp() override
    {
        UtilitiesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.realIn = at(1, 14)}, guest);
        saveTicket(KotMode::RoomService, 80, stay, guest);
        saveMiscBill(45);
        m_categories = count("RoomCategory");
        m_logins = count("login");
    }

    // What the wipe must empty and what it must keep.
    QStringList state()
    {
        QStringList out;
        for (const char* table : {"KOT", "KOT_details", "Misc_exp", "Misc_exp_details", "gledger_details",
                                  "GLEDGER", "RESERVATION_CHECKIN_WALKIN", "Mast_guest", "room_number",
                                  "login", "RoomCategory", "STDSETTINGFORLEDGER"})
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(table)).arg(count(table));
        return out;
    }

    void press()
    {
        OtherUtilitiesWindow window;
        window.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    }

    qint64 m_categories = 0;
    qint64 m_logins = 0;
};

TEST_P(WipeTest, RefusedOrCancelledWipesNothing)
{
    const QStringList before = state();
    // Every right on the window, but not the administrator's level.
    gUserLevel = QStringLiteral("desk");
    db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                             "per_view, per_del, per_print) VALUES (1, ?, 'chartform', 1, 1, 1, 1, 1)"),
              {gLoginId});
    press();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("You are not Authorised to view this link")));
    EXPECT_EQ(m_ui.messages().size(), 1u); // no question
    gUserLevel = QStringLiteral("admin");
    m_ui.answerNext(UiService::Answer::No);
    press();
    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::No);
    press();
    EXPECT_EQ(state(), before);
    // Unanswered, the question says No.
    EXPECT_EQ(m_ui.messages().back().defaultAnswer, UiService::Answer::No);
}

TEST_P(WipeTest, ConfirmedWipeEmptiesDocumentsWithTheirLinesAndKeepsUsersAndSetUp)
{
    const qint64 keys = count("STDSETTINGFORLEDGER");
    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::Yes);
    press();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED"));
    EXPECT_EQ(state(),
              (QStringList{QStringLiteral("KOT 0"), QStringLiteral("KOT_details 0"),
                           QStringLiteral("Misc_exp 0"), QStringLiteral("Misc_exp_details 0"),
                           QStringLiteral("gledger_details 0"), QStringLiteral("GLEDGER 0"),
                           QStringLiteral("RESERVATION_CHECKIN_WALKIN 0"), QStringLiteral("Mast_guest 0"),
                           QStringLiteral("room_number 0"), QStringLiteral("login %1").arg(m_logins),
                           QStringLiteral("RoomCategory %1").arg(m_categories),
                           QStringLiteral("STDSETTINGFORLEDGER %1").arg(keys)}));
    // Tables only the wipe names are not in the catalogue: skipped.
    EXPECT_FALSE(UtilityStore::wipedTables().contains(QStringLiteral("Closing_stock"), Qt::CaseInsensitive));
}

// Every emptied table takes its lines, log copies and side rows with it, so the first petty bill saved
// afterwards holds its own lines only; the users' day windows stay, as the question says.
TEST_P(WipeTest, EmptiedDocumentsTakeTheirLinesLogsAndSideRowsAlong)
{
    ASSERT_EQ(PettyExpenseStore(db()).save(pettyBill(999)).id, 1);
    const qint64 stay = addStay({});
    addFreeLimit(stay, 5, 100);
    addSeparateOutlet(stay, 3);
    db().exec(QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (RESERVATION_TODOEVNTS_SERIAL_RECORDS, "
                             "reservation_ID) VALUES (1, ?)"),
              {stay});
    db().exec(QStringLiteral("INSERT INTO Advance_entry_log (ADV_entry_log_id, ADV_entry_id) VALUES (1, 1)"));
    db().exec(QStringLiteral("INSERT INTO login_perm_Hotel_extra (logextra_per_ID, log_id) VALUES (1, ?)"),
              {kDesk});

    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::Yes);
    press();
    ASSERT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED"));
    for (const char* table :
         {"PE_exp", "PE_exp_details", "PE_exp_log", "PE_exp_details_log", "Advance_entry",
          "Advance_entry_log", "ReservationFreeLimit", "RESERVATION_OUTLETBILL", "RESERVATION_TODO_EVENTS"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(count("login_perm_Hotel_extra"), 1);

    PettyExpenseStore store(db());
    const PettySaveResult fresh = store.save(pettyBill(5));
    ASSERT_EQ(fresh.id, 1);
    EXPECT_EQ(PettyExpenseTotal(store.load(fresh.id)->lines).toString00(), QStringLiteral("5.00"));
}

TEST_P(WipeTest, AFailingTableLeavesEverything)
{
    const QStringList before = state();
    db().exec(QStringLiteral("DROP TABLE Mast_guest_type"));
    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::Yes);
    press();
    EXPECT_NE(m_ui.lastText(), QStringLiteral("COMPLETED"));
    EXPECT_EQ(state(), before);
}

// A desk that wrote a voucher line, taking no lock of its own, is waited for: the wipe empties what it
// wrote instead of leaving it behind, as it would if it read the table while that desk was still saving.
TEST_P(WipeTest, TheWipeWaitsForADeskThatWroteWithoutALockAndEmptiesWhatItWrote)
{
    Transaction save(db());
    db().exec(QStringLiteral("INSERT INTO KOT (KOT_id, Kot_no) VALUES (?, ?)"), {900, 900});
    db().exec(QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo) VALUES (?, ?, ?)"),
              {900, 900, QStringLiteral("900")});
    const ConnectionSettings s = settings();
    auto wipe = std::async(std::launch::async, [s] {
        Database desk(s);
        if (!desk.open())
            return QStringLiteral("no connection");
        try {
            UtilityStore::wipeData(desk);
        } catch (const DbError& e) {
            return e.driverText();
        }
        return QString();
    });
    EXPECT_EQ(wipe.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    save.commit();
    ASSERT_EQ(wipe.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(wipe.get(), QString());
    EXPECT_EQ(count("KOT"), 0);
    EXPECT_EQ(count("GLEDGER"), 0);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A window loads a document; at another desk the data is wiped and a new document of the kind takes the
// same key. The window's save is refused and the new document stays as its desk saved it, whatever
// the kind: the new record's version is one the old record never held.
TEST_P(UtilitiesTest, AWindowOpenAcrossTheWipeNeverSavesOverTheDocumentThatTookItsKey)
{
    using Save = std::function<qint64(Database&, double)>;
    // Loads the document at the window's desk and gives its save, which tells whether it went through.
    using Open = std::function<std::function<bool()>(Database&, qint64)>;
    struct Case
    {
        const char* kind;
        const char* table;
        const char* key;
        const char* shown; // what tells the two documents apart
        Save save;
        Open open;
    };
    const Case cases[] = {
        {"ticket", "KOT", "KOT_id", "NetTotal",
         [&](Database& desk, double amount) {
             return KotStore::save(desk, ticketOf(KotMode::CashBills, amount), {{}, m_setup, march(5)}).id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto t = KotStore::load(desk, id);
             return [&desk, this, t]() mutable {
                 t->remarks = QStringLiteral("old window");
                 return KotStore::save(desk, *t, {{}, m_setup, march(5)}).saved();
             };
         }},
        {"misc bill", "Misc_exp", "Misc_exp_ID", "NetTotal",
         [&](Database& desk, double amount) {
             return MiscBillStore(desk).save(miscBillOf(amount), m_setup).billId;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto b = MiscBillStore(desk).load(id);
             return [&desk, this, b] {
                 return MiscBillStore(desk).save(*b, m_setup).outcome == MiscSaveResult::Outcome::Saved;
             };
         }},
        {"receipt", "receipt_payment", "recpt_pay_id", "total_amt",
         [&](Database& desk, double amount) {
             // A guest on file: the wipe empties the guests with the receipts.
             const qint64 guest =
                 desk.insertReturningKey(QStringLiteral("INSERT INTO Mast_guest (G_FNAME) VALUES ('Asha')"),
                                         {}, QStringLiteral("GUEST_NUM"));
             VoucherEntry e{.kind = QChar(161), .date = march(4), .time = QTime(10, 0), .guestNum = guest};
             e.lines = {storedLine(1, amount, 0)};
             return SaveVoucher(desk, e, m_setup, march(5)).id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             const VoucherEntry e = StoredVoucherEntry(*ReceiptVoucherStore(desk).load(id));
             return [&desk, this, e] { return SaveVoucher(desk, e, m_setup, march(5)).saved(); };
         }},
        {"room bill", "HotelBILL", "hotelBill_ID", "netpayable",
         [&](Database& desk, double amount) {
             qint64 guest = 0;
             const qint64 stay =
                 addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10), .rate = amount}, guest);
             RoomBillDocument d = billDocument(stay, guest);
             const BillSaveResult r = RoomBillStore(desk).save(d, {m_setup, march(5)});
             return std::holds_alternative<SavedBill>(r) ? std::get<SavedBill>(r).billId : qint64(0);
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto d = std::get<RoomBillDocument>(RoomBillStore(desk).load(id));
             return [&desk, this, d]() mutable {
                 return std::holds_alternative<SavedBill>(RoomBillStore(desk).save(d, {m_setup, march(5)}));
             };
         }},
        {"advance entry", "Advance_entry", "ADV_entry_id", "Amount",
         [&](Database& desk, double amount) {
             return AdvanceEntryStore(desk)
                 .save({.date = march(4), .time = QTime(9, 0), .amount = Money::fromDouble(amount)})
                 .id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto e = AdvanceEntryStore(desk).load(id);
             return [&desk, e] { return !AdvanceEntryStore(desk).save(*e).refusal; };
         }},
        {"petty bill", "PE_exp", "PE_exp_ID", "Amount",
         [&](Database& desk, double amount) { return PettyExpenseStore(desk).save(pettyBill(amount)).id; },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto b = PettyExpenseStore(desk).load(id);
             return [&desk, b] { return !PettyExpenseStore(desk).save(*b).refusal; };
         }},
        {"store receipt", "Store_Receipt", "Receipt_Voucher_iD", "TotalAmount",
         [&](Database& desk, double amount) {
             return StoreEntryStore::save(desk, {.kind = QChar(160),
                                                 .number = QStringLiteral("R%1").arg(amount),
                                                 .date = march(4),
                                                 .total = Money::fromDouble(amount)})
                 .id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto e = StoreEntryStore::load(desk, id);
             return [&desk, e] { return !StoreEntryStore::save(desk, *e).refusal; };
         }},
        {"recipe", "Receipe_BOM", "receipe_id", "Food_Id",
         [&](Database& desk, double amount) {
             EXPECT_FALSE(RecipeStore::save(desk, {.foodId = qint64(amount)}));
             return RecipeStore::load(desk, qint64(amount))->id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             const qint64 food = desk.scalar(QStringLiteral("SELECT Food_Id FROM Receipe_BOM WHERE "
                                                            "receipe_id = ?"),
                                             {id})
                                     .toLongLong();
             auto r = RecipeStore::load(desk, food);
             return [&desk, r] { return !RecipeStore::save(desk, *r); };
         }},
    };
    auto other = openSecondConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto shown = [&](qint64 id) {
            return db()
                .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(c.shown), QString::fromLatin1(c.table),
                                 QString::fromLatin1(c.key)),
                        {id})
                .toString();
        };
        const qint64 old = c.save(db(), 120);
        ASSERT_GT(old, 0);
        const std::function<bool()> oldWindowSaves = c.open(db(), old);

        UtilityStore::wipeData(*other);
        const qint64 fresh = c.save(*other, 55);
        ASSERT_EQ(fresh, old); // the key came back
        const QString saved = shown(fresh);

        EXPECT_FALSE(oldWindowSaves());
        EXPECT_EQ(shown(fresh), saved);
        EXPECT_EQ(AuditLedger(db()), QStringList());
    }
}

TEST_P(UtilitiesTest, AutoVoucherRunsForAdministratorsOnlyAndReports)
{
    saveTicket(KotMode::CashBills, 120);
    m_ui.onModal(QStringLiteral("frmAUTOvoucherReport"), [](QDialog&) { return 0; });
    gUserLevel = QStringLiteral("desk");
    {
        AutoVoucherWindow window;
        window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("You are not Authorised to view this link"));
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 0);

    gUserLevel = QStringLiteral("admin");
    AutoVoucherWindow window;
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Completed"));
    EXPECT_EQ(m_ui.modalsShown().back(), QStringLiteral("frmAUTOvoucherReport"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral(" KOT ID 1"));
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 1);
}

// The run shows how far the whole run is after each document, through the clerk's click on its button,
// counting on from one kind of document to the next; Cancel there stops it after the document in hand,
// keeping what is done, and the run says it was cancelled and what it left, as its report does. Run
// again to its end it says "Completed"; the ledger agrees with its documents after each.
TEST_P(UtilitiesTest, AutoVoucherShowsItsProgressAndSaysWhatACancelLeft)
{
    for (double amount : {120, 80, 60})
        saveTicket(KotMode::CashBills, amount);
    saveMiscBill(45);
    qint64 guest = 0;
    addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10)}, guest);
    saveVoucher(VoucherPartyKind::Guest, QChar(161), 100, 0);
    saveVoucher(VoucherPartyKind::Vendor, QChar(160), 30, 0);
    QStringList reported;
    m_ui.onModal(QStringLiteral("frmAUTOvoucherReport"), [&](QDialog& report) {
        reported << report.findChild<QPlainTextEdit*>(QStringLiteral("txtReport"))->toPlainText();
        return 0;
    });
    gUserLevel = QStringLiteral("admin");
    AutoVoucherWindow window;
    Clerk clerk(window);
    const auto shown = [&] {
        QStringList out;
        for (const UiService::Progress& p : m_ui.progressShown()) {
            EXPECT_EQ(p.title, QStringLiteral("Create Auto Voucher"));
            EXPECT_TRUE(p.cancellable);
            EXPECT_TRUE(p.text.startsWith(QStringLiteral("Documents: %1 of %2\n").arg(p.done).arg(p.total)))
                << p.text.toStdString();
            out << QStringLiteral("%1 of %2").arg(p.done).arg(p.total);
        }
        return out;
    };

    // What an upgrade left to the run stays until a run completes.
    constexpr int kUpgradeStep = 42;
    SchemaInstaller::recordWorkLeft(db(), kUpgradeStep, QStringLiteral("left to the batch"));
    const auto noteKept = [&] { return SchemaInstaller::workLeft(db()).size() == 1u; };

    // Stopped after the fourth document, the misc bill.
    m_ui.onProgress([](const UiService::Progress& p) { return p.done < 4; });
    clerk.click("Command1");
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("1 of 6"), QStringLiteral("2 of 6"),
                                    QStringLiteral("3 of 6"), QStringLiteral("4 of 6")}));
    EXPECT_EQ(m_ui.progressEnded(), 1);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Cancelled after 4 of 6 documents: 2 left as they were "
                                              "(Receipt/Payment 2). Run it again to post them."));
    EXPECT_FALSE(m_ui.saw(QStringLiteral("Completed")));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].contains(QStringLiteral("Cancelled: 2 left as they were (Receipt/Payment 2)")))
        << reported[0].toStdString();
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 4);
    // A run stopped part-way leaves every voucher whole.
    EXPECT_EQ(AuditLedger(db()), QStringList());
    EXPECT_TRUE(noteKept());

    m_ui.clear();
    m_ui.onProgress({});
    clerk.click("Command1");
    EXPECT_EQ(shown(),
              (QStringList{QStringLiteral("1 of 6"), QStringLiteral("2 of 6"), QStringLiteral("3 of 6"),
                           QStringLiteral("4 of 6"), QStringLiteral("5 of 6"), QStringLiteral("6 of 6")}));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Completed"));
    ASSERT_EQ(reported.size(), 2);
    EXPECT_FALSE(reported[1].contains(QStringLiteral("Cancelled"))) << reported[1].toStdString();
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 6);
    EXPECT_EQ(AuditLedger(db()), QStringList());
    EXPECT_FALSE(noteKept());

    // Cancelled on its last document, the run left nothing: it completed, and so ends the upgrade's note.
    SchemaInstaller::recordWorkLeft(db(), kUpgradeStep, QStringLiteral("left to the batch"));
    m_ui.clear();
    m_ui.onProgress([](const UiService::Progress& p) { return p.done < p.total; });
    clerk.click("Command1");
    EXPECT_EQ(shown().size(), 6);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Completed"));
    ASSERT_EQ(reported.size(), 3);
    EXPECT_FALSE(reported[2].contains(QStringLiteral("Cancelled"))) << reported[2].toStdString();
    EXPECT_FALSE(noteKept());
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

FO_DB_TEST_SUITE(UtilitiesTest);
FO_DB_TEST_SUITE(WipeTest);
FO_DB_TEST_SUITE(RateRoundTripTest);
FO_DB_TEST_SUITE(RateUpdateRunTest);

} // namespace
