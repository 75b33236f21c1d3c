/*
 * Seeds a test database with stays, their charges, tax periods and tariffs, then builds bills from
 * those rows for the billing tests. Setup runs the base fixture first and then adds the rooms and
 * outlets. A test then adds a stay, and passes the returned key to the charge, limit and outlet
 * helpers, which refer to it. The builder reads only what is in the tables by then, so rows have
 * to be added before a bill is built. The built bill can be taken as it is or turned into a full
 * document with guest, advances, discount and sums.
 */
#pragma once

#include "billing/billbuilder.h"
#include "billing/billing.h"
#include "billing/billtotals.h"
#include "billing/roombilldocument.h"
#include "billing/roombillstore.h"
#include "billing/stayopening.h"

#include "common/database.h"
#include "common/schema.h"
#include "common/session.h"
#include "shell/shellschema.h"
#include "stays/staykind.h"
#include "support/dbtest.h"

#include <QDate>
#include <QDateTime>

#include <ostream>

// GoogleTest finds this overload by argument lookup, so it has to stay in the global namespace
// where QString lives. With it a failed comparison shows the quoted text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline QDateTime at(int day, int hour = 0, int minute = 0, int second = 0)
{
    // The day is an offset from 1 March and is not held to the month: day 0 gives 28 February and
    // day 32 gives 1 April.
    return QDateTime(QDate(2025, 3, 1).addDays(day - 1), QTime(hour, minute, second));
}

inline QDate march(int day)
{
    // Counts days as at() does, so march(5) equals at(5, 12).date().
    return QDate(2025, 3, 1).addDays(day - 1);
}

// Each line as "day room rent", e.g. "1 101 1000.00"; a line without a stay shows "-".
inline QString shape(const BuiltBill& bill)
{
    QStringList out;
    for (const BillDayLine& l : bill.lines)
        out << QStringLiteral("%1 %2 %3")
                   .arg(l.day.day())
                   .arg(l.stayId > 0 ? l.roomNo : QStringLiteral("-"))
                   .arg(l.charged.rent.toString00());
    // Only the day of the month is written, so a line of 1 April reads like one of 1 March. A bill
    // without lines gives an empty text.
    return out.join(QStringLiteral(" | "));
}

// Tests name just the fields that differ from these defaults. Designated initializers must follow
// the order of declaration, so moving a field here breaks callers that name it together with
// others.
struct StaySpec
{
    // This is the key of the room, not its number: 2 stands for room 102.
    qint64 room = 1;
    QDateTime plannedIn{};
    QDateTime plannedOut{};
    // With realIn set and realOut left alone, the stay is stored as arrived and not yet checked
    // out.
    QDateTime realIn{};
    QDateTime realOut{};
    double rate = 1000;
    int beds = 0;
    double bedRate = 0;
    int males = 1;
    int females = 0;
    double servicePercent = 0;
    bool rateIncludesTax = false;
    bool chargeFromPlanned = false;
    StayKind kind = StayKind::WalkIn;
    bool deleted = false;
};

// Serves both addKot() and addMisc(). The stay has to be set by the caller, since the default 0 is
// no stay that addStay() returned.
struct ChargeSpec
{
    qint64 stay = 0;
    qint64 outlet = 5;
    QDateTime at{};
    double amount = 0;
    double discount = 0;
    bool complimentary = false;
    bool separate = false;
    // Read by addKot() alone; a misc bill ignores it.
    double complimentaryLines = 0; // ticket lines flagged as complimentary items
};

// The bill tables with rooms 1 (101) and 2 (102), outlets of both kinds and no rate period.
class BillingTest : public DbTest
{
protected:
    void registerTables() override { registerBillingSchema(); }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base setup only returns from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (qint64 room : {1, 2})
            db().exec(
                QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
                {room, QString::number(100 + room)});
        // Beside the fixed outlets: a misc outlet 8 and another kitchen 9.
        for (const auto& [id, kot] : {std::pair{8, false}, std::pair{9, true}})
            db().exec(
                QStringLiteral("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) "
                               "VALUES (?, ?, ?, ?)"),
                {id, QStringLiteral("O%1").arg(id), QStringLiteral("outlet %1").arg(id), kot});
    }

    qint64 addStay(const StaySpec& s)
    {
        // Values are bound by position, so a column added here needs its value at the same place.
        // Two columns hold something other than their names say: beds goes into reservation_ROOMS
        // and females into reservation_NIGHTS.
        return db().insertReturningKey(
            QStringLiteral(
                "INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, room_number_ID, "
                "reservation_CHECKIN, reservation_CHKOUT, reservation_realCHECKIN, "
                "reservation_realCHECKOUT, reservation_rateROOM, reservation_ROOMS, "
                "reservation_xtrabed_amt, reservation_ADULTS, reservation_NIGHTS, act_service_charges, "
                "LTXtraIncl, charge_frm_day_reserv, activate_delete) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {stayTag(s.kind), s.room, opt(s.plannedIn), opt(s.plannedOut), opt(s.realIn), opt(s.realOut),
             Money::fromDouble(s.rate), s.beds, Money::fromDouble(s.bedRate), s.males, s.females,
             s.servicePercent, s.rateIncludesTax ? 1 : 0, s.chargeFromPlanned, s.deleted},
            QStringLiteral("reservation_ID"));
    }

    // A guest on file and a stay of that guest; the guest number goes to guest.
    qint64 addGuestStay(const StaySpec& s, qint64& guest)
    {
        // The out parameter is overwritten by each call; passing the same variable for a second
        // stay loses the first guest's number.
        guest =
            db().insertReturningKey(QStringLiteral("INSERT INTO Mast_guest (G_FNAME, G_LNAME) VALUES (?, ?)"),
                                    {"Asha", "Rao"}, QStringLiteral("GUEST_NUM"));
        const qint64 stay = addStay(s);
        // addStay() writes no guest, so the number is set on the row afterwards.
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ? WHERE reservation_ID = ?"),
            {guest, stay});
        return stay;
    }

    // Links a as the segment before b.
    void chain(qint64 a, qint64 b)
    {
        // The link is stored on both rows, forward on a and back on b, so the chain can be
        // followed from either end. For three segments call chain(a, b) and then chain(b, c); the
        // middle row then holds both links.
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id = ? WHERE "
                                 "reservation_ID = ?"),
                  {b, a});
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id_PAR = ? WHERE "
                                 "reservation_ID = ?"),
                  {a, b});
    }

    // A ticket as its store writes it: the chargeable line and the complimentary one at their amounts,
    // the discount off the total, no VAT.
    qint64 addKot(const ChargeSpec& c)
    {
        const qint64 id = ++m_key;
        // With amount 150, complimentaryLines 30 and discount 20 the ticket stores Amount 180,
        // Disc_amt 20 and NetTotal 160.
        const Money total = Money::fromDouble(c.amount + c.complimentaryLines);
        const Money discount = Money::fromDouble(c.discount);
        db().exec(
            QStringLiteral("INSERT INTO KOT (KOT_id, reservation_ID, ChannelID, Kdate, Ktime, Kdatetime, "
                           "Amount, Disc_amt, NetTotal, complementary_item, seperate_bill) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, c.stay, c.outlet, c.at.date(), c.at.time(), c.at, total, discount, total - discount,
             c.complimentary, c.separate});
        const QString line =
            QStringLiteral("INSERT INTO KOT_details (KOT_ID, Amount, comp_itm) VALUES (?, ?, ?)");
        db().exec(line, {id, Money::fromDouble(c.amount), false});
        // The chargeable line is written even at zero, while the complimentary one is written only
        // when it has an amount.
        if (c.complimentaryLines != 0)
            db().exec(line, {id, Money::fromDouble(c.complimentaryLines), true});
        return id;
    }

    // A misc bill of one line, its discount off its total.
    qint64 addMisc(const ChargeSpec& c)
    {
        const qint64 id = ++m_key;
        const Money total = Money::fromDouble(c.amount);
        const Money discount = Money::fromDouble(c.discount);
        db().exec(
            QStringLiteral("INSERT INTO Misc_exp (Misc_exp_ID, reservation_ID, ChannelId, Kdate, Ktime, "
                           "Kdatetime, Amount, Disc_amt, NetTotal, complement_item, seperate_bill) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, c.stay, c.outlet, c.at.date(), c.at.time(), c.at, total, discount, total - discount,
             c.complimentary, c.separate});
        // The line carries the amount before discount: 100 less 10 stores a line of 100 under a
        // NetTotal of 90.
        db().exec(QStringLiteral("INSERT INTO Misc_exp_details (Misc_exp_ID, Amount) VALUES (?, ?)"),
                  {id, total});
        return id;
    }

    void addFreeLimit(qint64 stay, qint64 outlet, double amount)
    {
        db().exec(QStringLiteral("INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, reservation_ID, "
                                 "ChannelId, FreeAmt) VALUES (?, ?, ?, ?)"),
                  {++m_key, stay, outlet, Money::fromDouble(amount)});
    }

    void addSeparateOutlet(qint64 stay, qint64 outlet)
    {
        db().exec(
            QStringLiteral("INSERT INTO RESERVATION_OUTLETBILL (reserv_sep_id, reservation_ID, ChannelId) "
                           "VALUES (?, ?, ?)"),
            {++m_key, stay, outlet});
    }

    // The rate is a percentage. With a rate of 10, a limit of 100 and a twin tariff of 900, a row
    // for two guests is taxed 90.00.
    void addPeriod(const QDate& from, const QDate& to, double luxuryRate, double limit)
    {
        db().exec(QStringLiteral("INSERT INTO std_sett_fr_HB (period_from, period_to, Luxurytax, LTLimit) "
                                 "VALUES (?, ?, ?, ?)"),
                  {from, to, luxuryRate, Money::fromDouble(limit)});
    }

    void addTariff(qint64 room, const QDate& from, const QDate& to, double single, double twin)
    {
        // Only the prices for one and two adults are filled in; the other columns keep their
        // defaults.
        db().exec(
            QStringLiteral("INSERT INTO ROOM_TARRIF (room_number_ID, frm_date, to_date, "
                           "Room_tarrif_amt_1_adult_we, Room_tarrif_amt_2_adult_we) VALUES (?, ?, ?, ?, ?)"),
            {room, from, to, single, twin});
    }

    BuiltBill built(qint64 stay, const QDateTime& now, const GraceSettings& grace = {},
                    BillDays days = BillDays::Hotel)
    {
        BillBuild result = BillBuilder(db(), grace).build(stay, now, {.days = days});
        // ASSERT and FAIL need a void function, so a refusal is recorded as a non-fatal failure
        // and an empty bill is returned. The test runs on, so check the number of lines before
        // indexing them.
        if (auto* refusal = std::get_if<BillRefusal>(&result)) {
            ADD_FAILURE() << "refused: " << refusal->message.toStdString();
            return {};
        }
        return std::get<BuiltBill>(result);
    }

    // The stay's bill on the 5th as the bill window hands it to the save, with its sums worked out.
    RoomBillDocument billDocument(qint64 stay, qint64 guest, BillDays days = BillDays::Hotel,
                                  double discount = 0, const GraceSettings& grace = {},
                                  const QDateTime& billedAt = at(5, 12))
    {
        const BuiltBill b = built(stay, billedAt, grace, days);
        RoomBillDocument d;
        d.billDate = billedAt;
        TakeBuiltBill(d, b);
        // Taken straight after the build, so a stay changed later in a test differs from what the
        // document holds.
        d.builtStays = BilledStayImages(db(), b.chainIds);
        d.guestNo = guest;
        d.guestName = QStringLiteral("Asha Rao");
        // Loaded for the whole chain, so an advance paid on an earlier segment counts too.
        const Advances adv = LoadAdvances(db(), b.chainIds);
        for (const AdvanceLine& line : adv.lines)
            d.advanceIds << line.voucherId;
        d.advance = adv.net;
        d.discount = Money::fromDouble(discount);
        // Has to come last, because the net is worked out from the discount and advance set above.
        recompute(d);
        return d;
    }

    // The order matters: the column sums come first because the three fields after them are copied
    // from there, and the total comes before the net that uses it. Run it again after changing the
    // lines, service charge, discount or advance of a document.
    static void recompute(RoomBillDocument& d)
    {
        d.totals = SumChargeColumns(d.lines);
        d.roomServices = d.totals.roomService;
        d.luxuryTax = d.totals.luxuryTax;
        d.salesTax = d.totals.salesTax;
        d.total = ShowTotalAmount(d.lines, d.serviceCharge);
        d.net = calculate_nettotal(d.total, d.discount, d.advance, Money());
    }

    // An unset date-time is invalid in Qt and has to reach the database as a null.
    static SqlValue opt(const QDateTime& v) { return v.isValid() ? SqlValue(v) : SqlNull; }

    // One counter numbers tickets, misc bills, free limits and separate outlets, so no two of
    // these rows share a key within a test. Stays and guests get their keys from the database
    // instead.
    qint64 m_key = 0;
};

// The bill tables with the shell's (logins, rights), for the bill windows.
class BillWindowFixture : public BillingTest
{
protected:
    // The base call has to stay: without it the bill tables would not be registered.
    void registerTables() override
    {
        registerShellSchema();
        BillingTest::registerTables();
    }
};
