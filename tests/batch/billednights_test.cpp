#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "billing/billing.h"
#include "billing/billwindow.h"
#include "billing/consolidatedbill.h"
#include "billing/groupbillpicker.h"
#include "billing/inhousebill.h"
#include "charges/callposting.h"
#include "charts/occupancysnapshot.h"
#include "common/hotelday.h"
#include "common/session.h"
#include "registers/registerrows.h"
#include "registers/registerstore.h"
#include "registers/roomstatusreport.h"
#include "stays/roomshift.h"
#include "support/clerk.h"
#include "support/scriptedui.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QSet>
#include <QTableWidget>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// Which nights a bill charges, from the window's preview to the stored bill, for stays that begin and
// end at any hour; the ledger kept in agreement by every save.
class BilledNightsTest : public RepostTest
{
protected:
    void SetUp() override
    {
        RepostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (3, '103')"));
    }

    // What the bill window shows on opening the stay: the in-house bill to its picker, else the room bill.
    BillBuild preview(qint64 stay, const std::optional<QDateTime>& picker)
    {
        const StayBillOpening opening =
            OpenStayBill(db(), stay, Clock::now(), GraceSettings::current(), {.checkOutPicker = picker});
        if (!opening.build) {
            ADD_FAILURE() << "no bill for stay " << stay;
            return BillRefusal{};
        }
        return *opening.build;
    }

    BuiltBill built(qint64 stay, const std::optional<QDateTime>& picker)
    {
        const BillBuild b = preview(stay, picker);
        if (const auto* refusal = std::get_if<BillRefusal>(&b)) {
            ADD_FAILURE() << "refused: " << refusal->message.toStdString();
            return {};
        }
        return std::get<BuiltBill>(b);
    }

    RoomBillDocument document(const BuiltBill& bill, qint64 guest, const std::optional<QDateTime>& picker)
    {
        RoomBillDocument d;
        d.billDate = Clock::now();
        TakeBuiltBill(d, bill);
        d.builtStays = BilledStayImages(db(), bill.chainIds);
        if (picker)
            d.checkOut = picker;
        d.guestNo = guest;
        recompute(d);
        return d;
    }

    BillSaveResult store(RoomBillDocument d, bool inHouse)
    {
        const BillWindowKind& kind = inHouse ? inHouseBillWindowKind() : roomBillWindowKind();
        return RoomBillStore(db(), kind.store).save(d, {m_setup, Clock::now().date()});
    }

    // The preview saved as its window saves it; the saved bill's id.
    qint64 save(const BuiltBill& bill, qint64 guest, const std::optional<QDateTime>& picker)
    {
        const BillSaveResult r = store(document(bill, guest, picker), picker.has_value());
        if (const auto* refusal = std::get_if<BillStoreRefusal>(&r)) {
            ADD_FAILURE() << "refused: " << refusal->notice.text.toStdString();
            return 0;
        }
        return std::get<SavedBill>(r).billId;
    }

    // Each line as "day room rent".
    static QString lines(const QList<BillDayLine>& days)
    {
        QStringList out;
        for (const BillDayLine& l : days)
            out << QStringLiteral("%1 %2 %3")
                       .arg(l.day.toString(Qt::ISODate), l.roomNo.isEmpty() ? QStringLiteral("-") : l.roomNo,
                            l.charged.rent.toString00());
        return out.join(QStringLiteral(" | "));
    }

    // The stay moved to 102 (or that room) at 1,500 at that moment, "Reserve From" its day; the new
    // segment, or 0.
    qint64 moveTo102(qint64 stay, StayKind kind, const QDateTime& moment, qint64 room = 2)
    {
        Clock::freeze(moment);
        const auto segment = RoomShiftStore::segment(db(), stay);
        if (!segment) {
            ADD_FAILURE() << "no segment " << stay;
            return 0;
        }
        const RoomShiftResult moved = SaveRoomShift(db(), {.stayId = stay,
                                                           .kind = kind,
                                                           .from = moment.date(),
                                                           .to = segment->plannedCheckOut,
                                                           .moment = moment,
                                                           .roomId = room,
                                                           .roomShown = QString::number(100 + room),
                                                           .rate = QStringLiteral("1500"),
                                                           .extraBedRate = QStringLiteral("0"),
                                                           .extraBeds = QStringLiteral("0"),
                                                           .loadedVersion = segment->version});
        if (moved.refusal) {
            ADD_FAILURE() << moved.refusal->text.toStdString();
            return 0;
        }
        return moved.segmentId;
    }

    qint64 count(const QString& sql, const SqlParams& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }
};

// A guest arriving at each hour is billed, in house to the in-house bill's picker or after checking
// out, at each moment from that morning to the next evening: every night from the arrival's first
// hotel day (the day before only for an arrival before 06:00) to the hotel day of the bill's end, one
// night at the least, never one before the stay began; the saved bill as its preview.
TEST_P(BilledNightsTest, EachNightIsOneTheStayHeldWhateverTheHourOfArrivalAndBill)
{
    const QTime arrivals[] = {QTime(5, 59),  QTime(6, 0),  QTime(10, 1),
                              QTime(11, 59), QTime(12, 0), QTime(18, 0)};
    // From the arrival's day: the same morning, the same afternoon, the next morning, the next evening.
    const std::pair<int, QTime> moments[] = {
        {0, QTime(11, 59, 30)}, {0, QTime(19, 30)}, {1, QTime(10, 0)}, {1, QTime(20, 0)}};
    int offset = 0;
    for (const bool inHouse : {true, false})
        for (const QTime& arrival : arrivals)
            for (const auto& [after, time] : moments) {
                const QDate day = march(2 + offset);
                const QDateTime in(day, arrival);
                const QDateTime end(day.addDays(after), time);
                if (end <= in)
                    continue;
                SCOPED_TRACE(QStringLiteral("%1: in %2, billed %3")
                                 .arg(inHouse ? "in house" : "after check-out", in.toString(Qt::ISODate),
                                      end.toString(Qt::ISODate))
                                 .toStdString());
                offset += 3;
                qint64 guest = 0;
                const qint64 stay = addGuestStay({.plannedIn = QDateTime(day, QTime()),
                                                  .plannedOut = QDateTime(day.addDays(2), QTime()),
                                                  .realIn = in,
                                                  .realOut = inHouse ? QDateTime() : end,
                                                  .rate = 1000},
                                                 guest);
                Clock::freeze(end);
                const std::optional<QDateTime> picker = inHouse ? std::optional(end) : std::nullopt;

                const QDate first = arrival < QTime(6, 0) ? day.addDays(-1) : day;
                const QDate last = std::max(first, HotelDay::of(end));
                QStringList expected;
                for (QDate d = first; d <= last; d = d.addDays(1))
                    expected << QStringLiteral("%1 101 1000.00").arg(d.toString(Qt::ISODate));

                const BuiltBill bill = built(stay, picker);
                EXPECT_EQ(lines(bill.lines), expected.join(QStringLiteral(" | ")));
                const qint64 saved = save(bill, guest, picker);
                EXPECT_EQ(lines(SavedBillLines(db(), {saved})), expected.join(QStringLiteral(" | ")));
            }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A guest leaves 103 at 10:00 and another comes in at 10:09: the morning's bills of both and the new
// guest's bill after a stay to the next morning never charge one night twice.
TEST_P(BilledNightsTest, TwoGuestsOfOneRoomOnOneMorningShareNoNight)
{
    qint64 leaving = 0, arriving = 0;
    const qint64 before =
        addGuestStay({.room = 3, .realIn = at(15, 14), .realOut = at(17, 10), .rate = 1800}, leaving);
    const qint64 after = addGuestStay({.room = 3, .realIn = at(17, 10, 9), .rate = 2200}, arriving);

    Clock::freeze(at(17, 10, 5));
    const BuiltBill left = built(before, std::nullopt);
    EXPECT_EQ(lines(left.lines), "2025-03-15 103 1800.00 | 2025-03-16 103 1800.00");
    save(left, leaving, std::nullopt);

    Clock::freeze(at(17, 10, 9));
    const BuiltBill morning = built(after, at(17, 10, 9));
    EXPECT_EQ(lines(morning.lines), "2025-03-17 103 2200.00");
    // Left unsaved: the guest stays on and checks out the next morning.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                             "reservation_ID = ?"),
              {at(18, 9), after});
    Clock::freeze(at(18, 9, 30));
    const BuiltBill out = built(after, std::nullopt);
    EXPECT_EQ(lines(out.lines), "2025-03-17 103 2200.00");
    save(out, arriving, std::nullopt);

    // Every saved night of room 103 once.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE room_number_ID = 3")), 3);
    for (const Row& row :
         db().select(QStringLiteral("SELECT date_ofdet, COUNT(*) AS n FROM hotelbilldetail WHERE "
                                    "room_number_ID = 3 GROUP BY date_ofdet")))
        EXPECT_EQ(row.integer(QStringLiteral("n")), 1);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A guest moved from 101 to 102 at 09:00 on the 3rd ("Reserve From" the 3rd): the in-house bill's
// picker before the move is refused on opening and on saving with the check-out window's message,
// leaving the stay in house and no bill; a picker after the move saves.
TEST_P(BilledNightsTest, InHouseBillsPickerBeforeTheLastSegmentsCheckInIsRefused)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.plannedIn = at(1), .plannedOut = at(6), .realIn = at(1, 14)}, guest);
    const qint64 last = moveTo102(stay, StayKind::WalkIn, at(3, 9));
    ASSERT_GT(last, 0);
    Clock::freeze(at(3, 20));

    const QString period = QStringLiteral("Period is not proper, select proper period");
    const BillBuild opened = preview(stay, at(3, 8));
    ASSERT_TRUE(std::holds_alternative<BillRefusal>(opened));
    EXPECT_EQ(std::get<BillRefusal>(opened).message, period);

    // Built to a proper picker, then set back before the move as the window hands it over.
    for (const QDateTime& picker : {at(3, 8), at(3, 8, 59, 59)}) {
        RoomBillDocument d = document(built(stay, at(3, 20)), guest, at(3, 20));
        d.checkOut = picker;
        const BillSaveResult r = store(d, true);
        ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(r));
        EXPECT_EQ(std::get<BillStoreRefusal>(r).notice.text, period);
        EXPECT_TRUE(db().first(QStringLiteral("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                              "reservation_ID = ? AND reservation_realCHECKOUT IS NULL"),
                               {last}));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gledger_details")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM commandfile")), 0);
    }

    const BuiltBill evening = built(stay, at(3, 20));
    EXPECT_EQ(lines(evening.lines),
              "2025-03-01 101 1000.00 | 2025-03-02 101 1000.00 | 2025-03-03 102 1500.00");
    EXPECT_GT(save(evening, guest, at(3, 20)), 0);
    EXPECT_EQ(
        db().first(QStringLiteral("SELECT reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                  "reservation_ID = ?"),
                   {last})
            ->dateTime(QStringLiteral("reservation_realCHECKOUT")),
        at(3, 20));
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A reservation planned for five nights from day P. The guest comes in at 05:59, 06:00, 09:00, 12:00 or
// 15:00, on the planned day, the day before, or one or two days late, and leaves that morning at 10:02,
// at noon the next day or two days on at 11:00; charged from the planned day or not; with no bill
// settings (an arrival from 06:00 to noon is billed from its own day) or with the hotel's own grace times
// (arrivals from 08:00, departures up to 14:00) and rent by grace. The in-house bill to the check-out, of
// a room as New Group Billing hands it, and the room bill after the same check-out charge the same
// nights, each 1,000.00: from the arrival's own night, with the flag from the planned first night where
// that is earlier (a morning arrival's night folded into its own day only where no planned night covers
// it), through the hotel day of the check-out (the night before for a departure in grace), one at the
// least. So a guest in at 05:59 and out that morning pays one night, the night before; a flagged guest
// a day late pays the planned night whatever the grace settings, and no second night for a morning's
// stay. Each bill is saved as shown and shown alike with the group's bills as one; Form 2 and the guest
// register list each stay on its bill's first night and on no other day, Form 2 with the nights its bill
// charged.
TEST_P(BilledNightsTest, EveryBillChargesTheNightsOfOneRuleAndTheRegistersStateThem)
{
    struct Settings
    {
        const char* name;
        const char* arrivalGrace;
        const char* departureGrace;
        int rentByGrace;
        QTime nightStart;     // the first moment of a morning billed from its own day
        QTime departureUntil; // a departure from noon to this is not billed that day
    };
    const Settings settings[] = {
        {"no bill settings", "", "", 0, QTime(6, 0), QTime()},
        {"the hotel's grace, rent by grace", "08:00:00", "14:00:00", 1, QTime(8, 0), QTime(14, 0)}};
    const int arrivalDays[] = {-1, 0, 1, 2};
    const QTime arrivals[] = {QTime(5, 59), QTime(6, 0), QTime(9, 0), QTime(12, 0), QTime(15, 0)};
    const std::pair<int, QTime> departures[] = {{0, QTime(10, 2)}, {1, QTime(12, 0)}, {2, QTime(11, 0)}};

    db().exec(QStringLiteral("INSERT INTO group_code (group_code_id, group_code, group_code_desc) VALUES (1, "
                             "'G1', 'Tour')"));
    db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
    // The stay's "NOD" where the register lists it on those days.
    const auto listed = [&](qint64 stay, const QDate& from, const QDate& to, bool form2) {
        for (const StayRegisterRow& r :
             StayRegister::read(db(), {.lastSegmentsOnly = form2, .days = std::pair{from, to}}))
            if (r.stayId == stay)
                return std::optional<QString>(form2Rows({r}).front().text(11));
        return std::optional<QString>();
    };
    int offset = 0;
    for (const Settings& s : settings) {
        gArrivalGraceTime = QString::fromLatin1(s.arrivalGrace);
        gDepartureGraceTime = QString::fromLatin1(s.departureGrace);
        gArrivalGraceOn = s.rentByGrace;
        for (const bool flag : {true, false})
            for (const int day : arrivalDays)
                for (const QTime& arrival : arrivals)
                    for (const auto& [after, time] : departures) {
                        const QDate planned = march(2 + offset);
                        const QDateTime in(planned.addDays(day), arrival);
                        const QDateTime out(in.date().addDays(after), time);
                        if (out <= in)
                            continue;
                        SCOPED_TRACE(QStringLiteral("%1, %2: planned %3, in %4, out %5")
                                         .arg(QString::fromLatin1(s.name),
                                              flag ? QStringLiteral("charged from the planned day")
                                                   : QStringLiteral("from the arrival"),
                                              planned.toString(Qt::ISODate), in.toString(Qt::ISODate),
                                              out.toString(Qt::ISODate))
                                         .toStdString());
                        offset += 8;
                        const QDate own = in.time() < s.nightStart ? in.date().addDays(-1) : in.date();
                        const QDate first = flag ? std::min(planned, own) : own;
                        const bool departureInGrace = s.departureUntil.isValid() &&
                                                      out.time() >= HotelDay::noon() &&
                                                      out.time() <= s.departureUntil;
                        const QDate last =
                            std::max(first, departureInGrace ? out.date().addDays(-1) : HotelDay::of(out));
                        const auto expected = [&](const char* room) {
                            QStringList nights;
                            for (QDate d = first; d <= last; d = d.addDays(1))
                                nights << QStringLiteral("%1 %2 1000.00")
                                              .arg(d.toString(Qt::ISODate), QString::fromLatin1(room));
                            return nights.join(QStringLiteral(" | "));
                        };

                        StaySpec spec{.plannedIn = QDateTime(planned, QTime()),
                                      .plannedOut = QDateTime(planned.addDays(5), QTime()),
                                      .realIn = in,
                                      .chargeFromPlanned = flag,
                                      .kind = StayKind::Reservation};
                        qint64 inHouseGuest = 0, leavingGuest = 0;
                        const qint64 inHouse = addGuestStay(spec, inHouseGuest);
                        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = 1 "
                                                 "WHERE reservation_ID = ?"),
                                  {inHouse});
                        spec.room = 2;
                        spec.realOut = out;
                        const qint64 leaving = addGuestStay(spec, leavingGuest);
                        Clock::freeze(out);

                        const std::vector<InHouseRoomEntry> group = InHouseRoomList(db(), {1});
                        ASSERT_EQ(group.size(), 1u);
                        ASSERT_EQ(group.front().stayId, inHouse);
                        const BuiltBill inHouseBill = built(inHouse, out);
                        EXPECT_EQ(lines(inHouseBill.lines), expected("101"));
                        const qint64 inHouseSaved = save(inHouseBill, inHouseGuest, out);
                        EXPECT_EQ(lines(SavedBillLines(db(), {inHouseSaved})), expected("101"));
                        const BuiltBill roomBill = built(leaving, std::nullopt);
                        EXPECT_EQ(lines(roomBill.lines), expected("102"));
                        EXPECT_EQ(lines(SavedBillLines(db(), {save(roomBill, leavingGuest, std::nullopt)})),
                                  expected("102"));
                        EXPECT_EQ(lines(LoadConsolidatedBill(db(), {inHouse}).doc.lines), expected("101 / "));

                        const QString nights = QString::number(first.daysTo(last) + 1);
                        for (const qint64 stay : {inHouse, leaving})
                            for (const bool form2 : {true, false}) {
                                EXPECT_EQ(listed(stay, first, first, form2), nights);
                                EXPECT_FALSE(listed(stay, planned.addDays(-3), first.addDays(-1), form2));
                                EXPECT_FALSE(listed(stay, first.addDays(1), planned.addDays(6), form2));
                            }
                    }
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// Two guests move from 101 to 102 on the morning of their third day ("Reserve From" that day) and leave
// two days later: one came in at 14:00 on the first day, the other was planned for it, charged from it,
// and came in a day late. Each bill dates its first night on the first day: Form 2 lists the last
// segment there and the guest register both, with the nights the bill charged, and neither lists the
// guest on the day of the arrival or of the move.
TEST_P(BilledNightsTest, TheRegistersListAMovedGuestOnItsBillsFirstNight)
{
    struct Case
    {
        const char* name;
        int arrival; // the day of the 14:00 check-in, from the first
        bool flag;
    };
    const Case cases[] = {{"in on the first day", 0, false},
                          {"a day late, charged from the planned day", 1, true}};
    int offset = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDate first = march(1 + offset);
        offset += 10;
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.plannedIn = QDateTime(first, QTime()),
                                          .plannedOut = QDateTime(first.addDays(6), QTime()),
                                          .realIn = QDateTime(first.addDays(c.arrival), QTime(14, 0)),
                                          .chargeFromPlanned = c.flag,
                                          .kind = c.flag ? StayKind::Reservation : StayKind::WalkIn},
                                         guest);
        const QDateTime move(first.addDays(2), QTime(9, 0));
        const qint64 last = moveTo102(stay, c.flag ? StayKind::Reservation : StayKind::WalkIn, move);
        ASSERT_GT(last, 0);
        const QDateTime out(first.addDays(4), QTime(10, 0));
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                                 "reservation_ID = ?"),
                  {out, last});
        Clock::freeze(out);
        const BuiltBill bill = built(last, std::nullopt);
        EXPECT_EQ(bill.lines.size(), 4);
        EXPECT_EQ(bill.lines.front().day, first);
        ASSERT_GT(save(bill, guest, std::nullopt), 0);

        const auto register_ = [&](bool form2, const QDate& day) {
            QStringList rows;
            for (const StatusRow& r :
                 form2 ? form2Rows(StayRegister::read(
                             db(), {.lastSegmentsOnly = true, .days = std::pair{day, day}}))
                       : guestRegisterRows(StayRegister::read(db(), {.days = std::pair{day, day}})))
                rows << (form2 ? r.text(4) + QStringLiteral(" NOD ") + r.text(11) : r.text(4));
            return rows.join(QStringLiteral(" | "));
        };
        EXPECT_EQ(register_(true, first), "102 NOD 4");
        EXPECT_EQ(register_(false, first), "101 | 102");
        for (const QDate& day : {first.addDays(c.arrival == 0 ? 1 : c.arrival), move.date()}) {
            EXPECT_EQ(register_(true, day), QString()) << day.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(register_(false, day), QString()) << day.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A guest planned for day P comes in early (the day before), on the day or late (a day after), at 05:30,
// 09:00 or 15:00, charged from the planned day or not, and moves from 101 to 102 (a second guest alike
// from 103 to 104) with "Reserve From" the arrival's day, the planned day or the next day, at the rate
// typed or as offered; both leave three days after the arrival at 10:00. The in-house bill to that
// check-out and the room bill after it charge the nights the stay unmoved would be charged, each in the
// room that held it by "Reserve From" and at that room's rent; Form 2 and the guest register list the
// stay on its bill's first night with those nights. A "Reserve From" before the planned day is refused,
// and so is one before the move's day once a night before it is charged (a flagged guest a day late,
// moved that evening from the planned day; a guest in at 05:30, billed the night before, moved that
// morning from the planned day).
TEST_P(BilledNightsTest, AMoveOnTheFirstDaysKeepsEveryChargedNightInTheRoomAndAtTheRentThatHeldIt)
{
    db().exec(
        QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (4, '104')"));
    const QTime arrivals[] = {QTime(5, 30), QTime(9, 0), QTime(15, 0)};
    const auto listedOn = [&](const QDate& day, bool form2) {
        QStringList rows;
        const std::vector<StayRegisterRow> read =
            StayRegister::read(db(), {.lastSegmentsOnly = form2, .days = std::pair{day, day}});
        for (const StatusRow& r : form2 ? form2Rows(read) : guestRegisterRows(read))
            rows << (form2 ? r.text(4) + QStringLiteral(" NOD ") + r.text(11) : r.text(4));
        rows.sort();
        return rows.join(QStringLiteral(" | "));
    };
    int offset = 0;
    for (const bool flag : {true, false})
        for (const int arrivalDay : {-1, 0, 1})
            for (const QTime& arrival : arrivals)
                for (const int fromDay : {0, 1, 2}) // the arrival's day, the planned day, the next day
                    for (const bool typed : {true, false}) {
                        const QDate planned = march(2 + offset);
                        offset += 8;
                        const QDateTime in(planned.addDays(arrivalDay), arrival);
                        const QDate from = fromDay == 0   ? in.date()
                                           : fromDay == 1 ? planned
                                                          : in.date().addDays(1);
                        if (fromDay == 1 && arrivalDay == 0)
                            continue; // the planned day is the arrival's
                        const QDateTime moment =
                            from > in.date() ? QDateTime(from, QTime(10, 0)) : in.addSecs(2 * 3600);
                        const QDateTime out(in.date().addDays(3), QTime(10, 0));
                        const char* rate = typed ? "1500" : "1000.00";
                        SCOPED_TRACE(QStringLiteral("%1: planned %2, in %3, from %4, moved %5, rate %6")
                                         .arg(flag ? QStringLiteral("charged from the planned day")
                                                   : QStringLiteral("from the arrival"),
                                              planned.toString(Qt::ISODate), in.toString(Qt::ISODate),
                                              from.toString(Qt::ISODate), moment.toString(Qt::ISODate),
                                              QString::fromLatin1(rate))
                                         .toStdString());
                        const StayKind kind = flag ? StayKind::Reservation : StayKind::WalkIn;
                        qint64 stayingGuest = 0, leavingGuest = 0;
                        const StaySpec spec{.plannedIn = QDateTime(planned, QTime()),
                                            .plannedOut = QDateTime(planned.addDays(5), QTime()),
                                            .realIn = in,
                                            .chargeFromPlanned = flag,
                                            .kind = kind};
                        const qint64 staying = addGuestStay(spec, stayingGuest);
                        StaySpec second = spec;
                        second.room = 3;
                        const qint64 leaving = addGuestStay(second, leavingGuest);

                        const auto move = [&](qint64 stay, qint64 room) {
                            Clock::freeze(moment);
                            const auto segment = RoomShiftStore::segment(db(), stay);
                            return SaveRoomShift(db(), {.stayId = stay,
                                                        .kind = kind,
                                                        .from = from,
                                                        .to = segment->plannedCheckOut,
                                                        .moment = moment,
                                                        .roomId = room,
                                                        .roomShown = QString::number(100 + room),
                                                        .rate = QString::fromLatin1(rate),
                                                        .extraBedRate = QStringLiteral("0.00"),
                                                        .extraBeds = QStringLiteral("0"),
                                                        .loadedVersion = segment->version});
                        };
                        // The nights of the stay unmoved; each before "Reserve From" in the old room.
                        const QDate own = in.time() < QTime(6, 0) ? in.date().addDays(-1) : in.date();
                        const QDate first = flag ? std::min(planned, own) : own;
                        const QDate last = std::max(first, HotelDay::of(out));
                        // A night begun before the move's day keeps its room.
                        const QDate allowed = moment.date();
                        const RoomShiftResult movedStaying = move(staying, 2);
                        if (from < planned || (first < allowed && from < allowed)) {
                            ASSERT_TRUE(movedStaying.refusal);
                            EXPECT_EQ(
                                movedStaying.refusal->text,
                                from < planned
                                    ? QStringLiteral("Period is not proper, select proper period")
                                    : QStringLiteral("Period is not proper, Reserve From should not be "
                                                     "before ") +
                                          QLocale::c().toString(allowed, QStringLiteral("dd/MMM/yyyy")));
                            db().exec(
                                QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = "
                                               "1 WHERE reservation_ID IN (?, ?)"),
                                {staying, leaving});
                            continue;
                        }
                        ASSERT_FALSE(movedStaying.refusal) << movedStaying.refusal->text.toStdString();
                        const RoomShiftResult movedLeaving = move(leaving, 4);
                        ASSERT_FALSE(movedLeaving.refusal) << movedLeaving.refusal->text.toStdString();

                        const auto expected = [&](const char* before, const char* after) {
                            QStringList nights;
                            for (QDate d = first; d <= last; d = d.addDays(1))
                                nights << QStringLiteral("%1 %2 %3")
                                              .arg(d.toString(Qt::ISODate),
                                                   QString::fromLatin1(d < from ? before : after),
                                                   d < from ? QStringLiteral("1000.00")
                                                            : (typed ? QStringLiteral("1500.00")
                                                                     : QStringLiteral("1000.00")));
                            return nights.join(QStringLiteral(" | "));
                        };
                        EXPECT_EQ(movedStaying.split, from > first);

                        Clock::freeze(out);
                        const BuiltBill inHouseBill = built(staying, out);
                        EXPECT_EQ(lines(inHouseBill.lines), expected("101", "102"));
                        EXPECT_EQ(lines(SavedBillLines(db(), {save(inHouseBill, stayingGuest, out)})),
                                  expected("101", "102"));
                        db().exec(
                            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT "
                                           "= ? WHERE reservation_ID = ?"),
                            {out, movedLeaving.segmentId});
                        const BuiltBill roomBill = built(movedLeaving.segmentId, std::nullopt);
                        EXPECT_EQ(lines(roomBill.lines), expected("103", "104"));
                        EXPECT_EQ(lines(SavedBillLines(db(), {save(roomBill, leavingGuest, std::nullopt)})),
                                  expected("103", "104"));

                        const QString nod = QStringLiteral(" NOD ") + QString::number(first.daysTo(last) + 1);
                        const bool split = from > first;
                        EXPECT_EQ(listedOn(first, true),
                                  QStringLiteral("102") + nod + QStringLiteral(" | 104") + nod);
                        EXPECT_EQ(listedOn(first, false), split ? QStringLiteral("101 | 102 | 103 | 104")
                                                                : QStringLiteral("102 | 104"));
                        for (QDate d = planned.addDays(-3); d <= planned.addDays(6); d = d.addDays(1))
                            if (d != first) {
                                EXPECT_EQ(listedOn(d, true), QString())
                                    << d.toString(Qt::ISODate).toStdString();
                                EXPECT_EQ(listedOn(d, false), QString())
                                    << d.toString(Qt::ISODate).toStdString();
                            }
                    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// Guests come in on the 10th at 05:59, 06:30, 08:30 and 14:00 and leave on the 12th at 10:00, 13:30 and
// 15:00, one more in at 06:30 moved to another room at 15:00 on the 11th and out at 15:00 on the 12th,
// each billed after its check-out under one of the hotel's settings: none, the 08:00/14:00 grace, its
// departure grace moved to 13:00, or an arrival grace of 09:00 alone. Read under each setting, Form 2
// and the guest register list every stay on the first night its bill stored and on no other day, a
// moved guest's segments both on their chain's, and Form 2's "NOD" is the nights the bill stored. So
// the walk-in in at 06:30 and out at 15:00 two days on, billed three nights without settings (3,000),
// stays listed on the 10th with 3 nights beside its 3,000 once the hotel sets the 08:00/14:00 grace.
TEST_P(BilledNightsTest, TheRegistersStateTheNightsTheBillStoredWhateverTheSettingsAreNow)
{
    struct Settings
    {
        const char* name;
        const char* arrivalGrace;
        const char* departureGrace;
        int rentByGrace;
    };
    const Settings settings[] = {{"no bill settings", "", "", 0},
                                 {"the 08:00/14:00 grace", "08:00:00", "14:00:00", 1},
                                 {"departures in grace to 13:00", "08:00:00", "13:00:00", 1},
                                 {"an arrival grace of 09:00 alone", "09:00:00", "", 0}};
    const auto use = [](const Settings& s) {
        gArrivalGraceTime = QString::fromLatin1(s.arrivalGrace);
        gDepartureGraceTime = QString::fromLatin1(s.departureGrace);
        gArrivalGraceOn = s.rentByGrace;
    };
    const QTime arrivals[] = {QTime(5, 59), QTime(6, 30), QTime(8, 30), QTime(14, 0)};
    const QTime departures[] = {QTime(10, 0), QTime(13, 30), QTime(15, 0)};
    struct Billed
    {
        QString name;
        std::vector<qint64> segments; // the chain's, first to last
        QDate first;                  // of the nights the saved bill charges a room on
        qint64 nights = 0;
        Money rent;
    };
    std::vector<Billed> billed;
    qint64 room = 10;
    const auto addRoom = [&] {
        ++room;
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
            {room, QString::number(100 + room)});
        return room;
    };
    for (const Settings& s : settings) {
        use(s);
        const auto bill = [&](const QString& name, const std::vector<qint64>& segments, qint64 guest) {
            const qint64 saved = save(built(segments.back(), std::nullopt), guest, std::nullopt);
            ASSERT_GT(saved, 0) << name.toStdString();
            Billed b{name, segments};
            QSet<QDate> days;
            for (const BillDayLine& l : SavedBillLines(db(), {saved}, true)) {
                b.first = b.first.isValid() ? std::min(b.first, l.day) : l.day;
                days.insert(l.day);
                b.rent += l.charged.rent;
            }
            b.nights = days.size();
            billed.push_back(b);
        };
        for (const QTime& arrival : arrivals)
            for (const QTime& departure : departures) {
                qint64 guest = 0;
                const QDateTime in = at(10, arrival.hour(), arrival.minute());
                const QDateTime out = at(12, departure.hour(), departure.minute());
                const qint64 stay = addGuestStay(
                    {.room = addRoom(), .plannedIn = at(10), .realIn = in, .realOut = out}, guest);
                Clock::freeze(out);
                bill(QStringLiteral("%1: in %2, out %3")
                         .arg(QString::fromLatin1(s.name), in.toString(Qt::ISODate),
                              out.toString(Qt::ISODate)),
                     {stay}, guest);
            }
        qint64 guest = 0;
        const qint64 first =
            addGuestStay({.room = addRoom(), .plannedIn = at(10), .realIn = at(10, 6, 30)}, guest);
        const qint64 last = moveTo102(first, StayKind::WalkIn, at(11, 15), addRoom());
        ASSERT_GT(last, 0);
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                                 "reservation_ID = ?"),
                  {at(12, 15), last});
        Clock::freeze(at(12, 15));
        bill(QStringLiteral("%1: moved").arg(QString::fromLatin1(s.name)), {first, last}, guest);
    }
    // The walk-in billed without settings.
    const auto walkIn = std::find_if(billed.begin(), billed.end(), [](const Billed& b) {
        return b.name == QStringLiteral("no bill settings: in 2025-03-10T06:30:00, out 2025-03-12T15:00:00");
    });
    ASSERT_NE(walkIn, billed.end());
    EXPECT_EQ(walkIn->first, march(10));
    EXPECT_EQ(walkIn->nights, 3);
    EXPECT_EQ(walkIn->rent, Money::fromDouble(3000));

    for (const Settings& now : settings) {
        use(now);
        // Each segment's day and "NOD" wherever a register lists it from the 8th to the 14th.
        std::map<qint64, std::vector<std::pair<QString, QString>>> form2, guests;
        for (QDate day = march(8); day <= march(14); day = day.addDays(1)) {
            const std::vector<StayRegisterRow> lastSegments =
                StayRegister::read(db(), {.lastSegmentsOnly = true, .days = std::pair{day, day}});
            const std::vector<StatusRow> rows = form2Rows(lastSegments);
            for (const StatusRow& r : rows)
                form2[r.text(23).toLongLong()].emplace_back(day.toString(Qt::ISODate), r.text(11));
            for (const StatusRow& r :
                 guestRegisterRows(StayRegister::read(db(), {.days = std::pair{day, day}})))
                guests[r.text(16).toLongLong()].emplace_back(day.toString(Qt::ISODate), QString());
        }
        for (const Billed& b : billed) {
            SCOPED_TRACE(QStringLiteral("billed under %1, read under %2")
                             .arg(b.name, QString::fromLatin1(now.name))
                             .toStdString());
            const QString first = b.first.toString(Qt::ISODate);
            EXPECT_EQ(form2[b.segments.back()],
                      (std::vector<std::pair<QString, QString>>{{first, QString::number(b.nights)}}));
            for (const qint64 segment : b.segments)
                EXPECT_EQ(guests[segment], (std::vector<std::pair<QString, QString>>{{first, QString()}}))
                    << segment;
        }
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A walk-in in 101 at 3,000 from 14:00 on the first day, due to leave on the fourth, moves to 102 at
// 4,500 through the room change's save on the first day at 17:00, the second at noon or the last
// night's day at 20:00, "Reserve From" each day from the arrival to the day after the move; 102 is free,
// held by a guest in house since the day before at 2,000, or by that guest who left an hour before the
// move. A "Reserve From" before the move's day is refused once a night is charged, and one after it
// always, naming that day; a room whose night another guest held is refused, that guest in house or
// gone, but a guest who left on the day holds none of its night, whatever the bill charges for the late
// departure. Each bill then charges every night in the room and at the rent of the stay that held it: no
// room-night held by two stays, no spent night moved. Form 2 and the guest register list each guest on its
// first night; the occupancy chart and the room status, at the move's minute and after midnight, show
// each guest where the guest is; each call made half an hour before or after the move, posted as it
// comes, is charged to the guest then in the room.
TEST_P(BilledNightsTest, AMoveOnAnyDayKeepsTheNightsSpentAndNoRoomNightIsCarriedTwice)
{
    db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
    for (qint64 room : {1, 2})
        db().exec(QStringLiteral("UPDATE room_number SET room_number_dataextn = ? WHERE room_number_ID = ?"),
                  {QString::number(200 + room), room});
    const CallPlace home{QStringLiteral("PUNE"), QStringLiteral("INDIA")};
    enum class Other
    {
        None,
        InHouse,
        Left
    };
    struct Move
    {
        int day; // from the arrival's, 0 to 2
        QTime time;
    };
    const Move moves[] = {{0, QTime(17, 0)}, {1, QTime(12, 0)}, {2, QTime(20, 0)}};
    const char* const otherNames[] = {"102 free", "102 held by a guest in house", "102 held by a guest gone"};
    qint64 callId = 0;
    int offset = 0;
    qint64 lateDepartureNightsShared = 0;
    for (const Move& m : moves)
        for (int fromDay = 0; fromDay <= m.day + 1; ++fromDay)
            for (const Other other : {Other::None, Other::InHouse, Other::Left}) {
                const QDate d1 = march(2 + offset);
                offset += 10;
                const QDate moveDay = d1.addDays(m.day);
                const QDateTime moment(moveDay, m.time);
                const QDate from = d1.addDays(fromDay);
                SCOPED_TRACE(QStringLiteral("moved %1, from %2, %3")
                                 .arg(moment.toString(Qt::ISODate), from.toString(Qt::ISODate),
                                      QString::fromLatin1(otherNames[int(other)]))
                                 .toStdString());
                const QDate d4 = d1.addDays(3);
                Clock::freeze(QDateTime(d1.addDays(-1), QTime(14, 0)));
                qint64 guestA = 0, guestB = 0, stayB = 0;
                if (other != Other::None)
                    stayB =
                        addGuestStay({.room = 2,
                                      .plannedIn = QDateTime(d1.addDays(-1), QTime()),
                                      .plannedOut = QDateTime(d1.addDays(5), QTime()),
                                      .realIn = QDateTime(d1.addDays(-1), QTime(14, 0)),
                                      .realOut = other == Other::Left ? moment.addSecs(-3600) : QDateTime(),
                                      .rate = 2000},
                                     guestB);
                const qint64 stayA = addGuestStay({.plannedIn = QDateTime(d1, QTime()),
                                                   .plannedOut = QDateTime(d4, QTime()),
                                                   .realIn = QDateTime(d1, QTime(14, 0)),
                                                   .rate = 3000},
                                                  guestA);

                // The calls of the half hour before, posted before the move.
                const auto call = [&](const char* extension, const QDateTime& when) {
                    const qint64 id = ++callId;
                    db().exec(
                        QStringLiteral("INSERT INTO PHONEdet (PHdetID, EXT2, PHNO, PHDATE, PHTIME, PHDUR, "
                                       "PHAMT, PHDATETIME) VALUES (?, ?, '2345678', ?, ?, 61, 0, ?)"),
                        {id, QString::fromLatin1(extension), when.date(), when.time(), when});
                    return id;
                };
                const qint64 before101 = call("201", moment.addSecs(-1800));
                const qint64 before102 = call("202", moment.addSecs(-1800));
                Clock::freeze(moment.addSecs(-1700));
                PostPhoneCalls(db(), home);

                Clock::freeze(moment);
                const auto segment = RoomShiftStore::segment(db(), stayA);
                ASSERT_TRUE(segment);
                const RoomShiftResult r = SaveRoomShift(db(), {.stayId = stayA,
                                                               .kind = StayKind::WalkIn,
                                                               .from = from,
                                                               .to = std::max(d4, from),
                                                               .moment = moment,
                                                               .roomId = 2,
                                                               .roomShown = QStringLiteral("102"),
                                                               .rate = QStringLiteral("4500"),
                                                               .extraBedRate = QStringLiteral("0"),
                                                               .extraBeds = QStringLiteral("0"),
                                                               .loadedVersion = segment->version,
                                                               .loaded = segment->image});
                // What the save must answer: a spent night keeps its room, no night after the move is
                // charged in the room left; a room-night is one stay's. The room is held by the guest in
                // it: a guest gone holds none of the night of the day of leaving, whatever its bill
                // charges for a late departure.
                const QDate lastNightOfB =
                    other == Other::Left ? moment.addSecs(-3600).date().addDays(-1) : QDate();
                QString refusal;
                if (d1 < moveDay && from < moveDay)
                    refusal = QStringLiteral("Period is not proper, Reserve From should not be before ") +
                              QLocale::c().toString(moveDay, QStringLiteral("dd/MMM/yyyy"));
                else if (from > moveDay)
                    refusal = QStringLiteral("Period is not proper, Reserve From should not be after ") +
                              QLocale::c().toString(moveDay, QStringLiteral("dd/MMM/yyyy"));
                else if (other == Other::InHouse)
                    refusal = QStringLiteral("Room is already Occupied/not Billed, cant Checkin new Guest");
                else if (other == Other::Left && from <= lastNightOfB)
                    refusal = QStringLiteral("This Room is already booked in this period/Date.");
                EXPECT_EQ(r.refusal ? r.refusal->text : QString(), refusal);
                const bool moved = refusal.isEmpty();
                const bool split = moved && from > d1;
                EXPECT_EQ(r.split, split);
                const qint64 lastA = moved ? r.segmentId : stayA;
                const QSet<qint64> chainA{stayA, lastA};
                const auto who = [&](qint64 stay) {
                    return chainA.contains(stay)        ? QStringLiteral("a")
                           : stay == stayB && stayB > 0 ? QStringLiteral("b")
                                                        : QStringLiteral("-");
                };

                // Each room's state and guest on the chart, and its rows of the room status.
                // Built when it shows, as at the desk.
                const auto chart = [&](const QDateTime& when) {
                    QStringList out;
                    const QDateTime clock = Clock::now();
                    Clock::freeze(when);
                    const OccupancySnapshot snap = OccupancySnapshot::build(db(), when, {});
                    Clock::freeze(clock);
                    for (int i = 0; i < snap.rooms(); ++i)
                        if (snap.records[size_t(i)].roomId <= 2) {
                            const OccupancyState state = snap.states[size_t(i)];
                            out << snap.records[size_t(i)].roomNumber + u' ' + occupancyDesignCaption(state) +
                                       (state == OccupancyState::Free
                                            ? QString()
                                            : u' ' + who(snap.records[size_t(i)].stayId));
                        }
                    return out.join(QStringLiteral(", "));
                };
                const auto status = [&](const QDate& day) {
                    QStringList out;
                    for (const RoomStatusStay& st : RoomStatusReport::read(db(), day, day, {1, 2}))
                        if (roomStatusCovers(st, day, day))
                            out << st.room + u':' + roomStatusText(st).value_or(QString()) + u' ' +
                                       who(st.stayId);
                    return out.join(QStringLiteral(", "));
                };
                const QDateTime midnight(moveDay.addDays(1), QTime(0, 30));
                const QString b102 =
                    other == Other::InHouse ? QStringLiteral("102 CHECK-IN b") : QStringLiteral("102 FREE");
                // From the move's minute the guest is in 102, whatever "Reserve From" bills.
                EXPECT_EQ(chart(moment), !moved ? QStringLiteral("101 CHECK-IN a, ") + b102
                                                : QStringLiteral("101 FREE, 102 CHECK-IN a"));
                EXPECT_EQ(chart(midnight), !moved ? QStringLiteral("101 CHECK-IN a, ") + b102
                                                  : QStringLiteral("101 FREE, 102 CHECK-IN a"));
                const QString statusOfB = other == Other::None      ? QString()
                                          : other == Other::InHouse ? QStringLiteral("102:check in b")
                                                                    : QStringLiteral("102:check out b");
                const auto statusOn = [&](bool dayOfMove) {
                    QStringList rows;
                    if (!moved)
                        rows << QStringLiteral("101:check in a");
                    else if (split && dayOfMove)
                        rows << QStringLiteral("101:SHIFTED a");
                    if (!statusOfB.isEmpty())
                        rows << statusOfB;
                    if (moved)
                        rows << QStringLiteral("102:check in a");
                    return rows.join(QStringLiteral(", "));
                };
                EXPECT_EQ(status(moveDay), statusOn(true));
                EXPECT_EQ(status(moveDay.addDays(1)), statusOn(false));

                // The calls of the half hour after, posted after it.
                const qint64 after101 = call("201", moment.addSecs(1800));
                const qint64 after102 = call("202", moment.addSecs(1800));
                Clock::freeze(moment.addSecs(1900));
                PostPhoneCalls(db(), home);
                const auto chargedTo = [&](qint64 id) {
                    const QVariant stay = db().scalar(
                        QStringLiteral("SELECT m.reservation_ID FROM PHONEdet p INNER JOIN Misc_exp m ON "
                                       "m.Misc_exp_ID = p.Misc_exp_ID WHERE p.PHdetID = ?"),
                        {id});
                    return stay.isNull() ? QStringLiteral("-") : who(stay.toLongLong());
                };
                EXPECT_EQ(QStringList({chargedTo(before101), chargedTo(before102), chargedTo(after101),
                                       chargedTo(after102)})
                              .join(u' '),
                          QStringList({QStringLiteral("a"),
                                       other == Other::InHouse ? QStringLiteral("b") : QStringLiteral("-"),
                                       moved ? QStringLiteral("-") : QStringLiteral("a"),
                                       moved                     ? QStringLiteral("a")
                                       : other == Other::InHouse ? QStringLiteral("b")
                                                                 : QStringLiteral("-")})
                              .join(u' '));

                // Both leave on the fourth and are billed.
                const QDateTime outA(d4, QTime(10, 0));
                db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? "
                                         "WHERE reservation_ID = ?"),
                          {outA, lastA});
                if (other == Other::InHouse)
                    db().exec(
                        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = "
                                       "? WHERE reservation_ID = ?"),
                        {QDateTime(d4, QTime(11, 0)), stayB});
                Clock::freeze(QDateTime(d4, QTime(11, 30)));
                QStringList nightsA;
                for (QDate d = d1; d < d4; d = d.addDays(1))
                    nightsA << QStringLiteral("%1 %2").arg(
                        d.toString(Qt::ISODate),
                        moved && d >= from ? QStringLiteral("102 4500.00") : QStringLiteral("101 3000.00"));
                const qint64 billA = save(built(lastA, std::nullopt), guestA, std::nullopt);
                EXPECT_EQ(lines(SavedBillLines(db(), {billA})), nightsA.join(QStringLiteral(" | ")));
                qint64 nightsOfB = 0;
                if (stayB > 0) {
                    // Charged through the hotel day of leaving: a late departure is money.
                    const QDate lastB =
                        other == Other::Left ? HotelDay::of(moment.addSecs(-3600)) : d4.addDays(-1);
                    if (moved && other == Other::Left && from <= lastB)
                        ++lateDepartureNightsShared;
                    QStringList nights;
                    for (QDate d = d1.addDays(-1); d <= lastB; d = d.addDays(1))
                        nights << QStringLiteral("%1 102 2000.00").arg(d.toString(Qt::ISODate));
                    nightsOfB = nights.size();
                    const qint64 billB = save(built(stayB, std::nullopt), guestB, std::nullopt);
                    EXPECT_EQ(lines(SavedBillLines(db(), {billB})), nights.join(QStringLiteral(" | ")));
                }

                // Each guest listed on its first night alone: Form 2 its last segment with its nights.
                for (QDate day = d1.addDays(-1); day <= d4; day = day.addDays(1)) {
                    QStringList form2, guests;
                    for (const StatusRow& row : form2Rows(StayRegister::read(
                             db(), {.lastSegmentsOnly = true, .days = std::pair{day, day}})))
                        form2 << row.text(4) + QStringLiteral(" NOD ") + row.text(11);
                    for (const StatusRow& row :
                         guestRegisterRows(StayRegister::read(db(), {.days = std::pair{day, day}})))
                        guests << row.text(4);
                    guests.sort();
                    QString expectedForm2, expectedGuests;
                    if (day == d1) {
                        expectedForm2 = (moved ? QStringLiteral("102") : QStringLiteral("101")) +
                                        QStringLiteral(" NOD 3");
                        expectedGuests = split   ? QStringLiteral("101 | 102")
                                         : moved ? QStringLiteral("102")
                                                 : QStringLiteral("101");
                    } else if (day == d1.addDays(-1) && stayB > 0) {
                        expectedForm2 = QStringLiteral("102 NOD %1").arg(nightsOfB);
                        expectedGuests = QStringLiteral("102");
                    }
                    EXPECT_EQ(form2.join(QStringLiteral(" | ")), expectedForm2)
                        << day.toString(Qt::ISODate).toStdString();
                    EXPECT_EQ(guests.join(QStringLiteral(" | ")), expectedGuests)
                        << day.toString(Qt::ISODate).toStdString();
                }
            }
    // No room-night on two live bills but a late departure's charge beside the night of the guest who
    // came that day.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM (SELECT d.room_number_ID, d.date_ofdet FROM "
                             "hotelbilldetail d INNER JOIN HotelBILL b ON b.hotelBill_ID = d.hotelBill_ID "
                             "WHERE b.activate_delete = 0 GROUP BY d.room_number_ID, d.date_ofdet HAVING "
                             "COUNT(*) > 1) t")),
        lateDepartureNightsShared);
    EXPECT_GT(lateDepartureNightsShared, 0);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// Guests in 101 and 102 since 14:00 on the 1st. The clerk calculates a room's in-house bill, moves its
// check-out picker to another day and saves: the bill is worked out again to the picker and shown, and
// nothing is stored; saved again, it is stored as shown, its nights ending on the hotel day of the
// check-out it writes, as the room bill builds it for that check-out. 101 through the menu's window with
// the picker moved earlier, 102 through New Group Billing with the picker moved later.
TEST_P(BilledNightsTest, AMovedCheckOutPickerWorksTheBillOutAgainBeforeAnythingIsStored)
{
    registerBillingWindows();
    db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
    db().exec(QStringLiteral("INSERT INTO group_code (group_code_id, group_code, group_code_desc) VALUES (1, "
                             "'G1', 'Tour')"));
    qint64 guest = 0;
    const qint64 early = addGuestStay({.room = 1, .realIn = at(1, 14)}, guest);
    const qint64 late = addGuestStay({.room = 2, .realIn = at(1, 14)}, guest);
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = 1 WHERE reservation_ID = ?"),
        {late});

    struct Case
    {
        const char* name;
        qint64 stay;
        const char* room;
        QDateTime calculated; // the moment of Calculate, where the picker starts
        const char* typed;    // typed over the picker from its first field, the morning kept
        QDateTime picker;
        int nightsCalculated;
        int nightsStored;
    };
    const Case cases[] = {
        {"earlier", early, "101", at(5, 9), "02/Mar/2025 10:00:00", at(2, 10), 4, 1},
        {"later, through New Group Billing", late, "102", at(2, 10), "05/Mar/2025 11:00:00", at(5, 11), 1, 4},
    };
    ScriptedUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::freeze(c.calculated);
        const auto work = [&](Clerk& clerk) {
            auto& days = clerk.get<QTableWidget>("b_flexgrid1");
            auto& picker = clerk.get<QDateTimeEdit>("DTP_chkout");
            clerk.chooseByMouse("CMBrOOMLIST", QString::fromLatin1(c.room));
            clerk.click("Cmdcalculate");
            ASSERT_EQ(days.rowCount(), c.nightsCalculated + 1); // and the blank row
            clerk.tabTo("DTP_chkout").type(QString::fromLatin1(c.typed));
            ASSERT_EQ(picker.dateTime(), c.picker);

            ui.clear();
            clerk.click("Cmd_save");
            EXPECT_EQ(ui.texts(),
                      QStringList{QStringLiteral("The bill was worked out again for the check-out "
                                                 "of %1; look at it and save again")
                                      .arg(QString::fromLatin1(c.typed) + QStringLiteral(" AM"))});
            EXPECT_EQ(
                count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL WHERE reservation_ID = ?"), {c.stay}),
                0);
            EXPECT_EQ(
                count(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID "
                                     "= ? AND reservation_realCHECKOUT IS NULL"),
                      {c.stay}),
                1);
            EXPECT_EQ(days.rowCount(), c.nightsStored + 1);
            EXPECT_EQ(picker.dateTime(), c.picker);

            ui.clear();
            ui.answerNext(UiService::Answer::Yes); // on credit
            ui.answerNext(UiService::Answer::No);  // no print
            clerk.click("Cmd_save");
            EXPECT_EQ(ui.texts(),
                      (QStringList{QStringLiteral("Amount Recd is less than the due amount, DO YOU WANT "
                                                  "TO CONTINUE"),
                                   QStringLiteral("Do you want to print this Bill")}));
            clerk.click("CmdExit");
        };
        if (c.stay == early) {
            BillWindow window(inHouseBillWindowKind());
            Clerk clerk(window);
            work(clerk);
        } else {
            Clerk::onModal(ui, "mobela_frm_bill_DF", work);
            GroupBillPicker groups(newGroupBillingKind());
            Clerk clerk(groups);
            auto& list = clerk.get<QListWidget>("lstNonChkOutGroups");
            clerk.clickCell(list, Clerk::rowOf(list, QStringLiteral("G1 -- Tour")));
            clerk.click("Cmd_generate");
        }

        const auto bill = db().first(
            QStringLiteral("SELECT hotelBill_ID, checkouttime_date FROM HotelBILL WHERE reservation_ID = ?"),
            {c.stay});
        ASSERT_TRUE(bill.has_value());
        EXPECT_EQ(bill->dateTime(QStringLiteral("checkouttime_date")), c.picker);
        EXPECT_EQ(db().first(QStringLiteral("SELECT reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN "
                                            "WHERE reservation_ID = ?"),
                             {c.stay})
                      ->dateTime(QStringLiteral("reservation_realCHECKOUT")),
                  c.picker);
        const QList<BillDayLine> stored =
            SavedBillLines(db(), {bill->integer(QStringLiteral("hotelBill_ID"))});
        ASSERT_EQ(stored.size(), c.nightsStored);
        EXPECT_EQ(stored.last().day, HotelDay::of(c.picker));
        // The room bill of the stay as it now stands, checked out at the picker, charges the same nights.
        const BillBuild roomBill = BillBuilder(db(), {}).build(c.stay, Clock::now());
        ASSERT_TRUE(std::holds_alternative<BuiltBill>(roomBill));
        EXPECT_EQ(lines(stored), lines(std::get<BuiltBill>(roomBill).lines));
    }
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

FO_DB_TEST_SUITE(BilledNightsTest);

} // namespace
