#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "billing/inhousebill.h"
#include "stays/roomshift.h"

#include <optional>
#include <vector>

namespace {

// A guest who moves from room 101 at 2,000 a night on to 102 at 3,000 and 103 at 2,500, beside the
// same guest unmoved in 104 at 2,000.
class MovedGuestBillTest : public RepostTest
{
protected:
    void SetUp() override
    {
        RepostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (qint64 room : {3, 4})
            db().exec(
                QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
                {room, QString::number(100 + room)});
    }

    struct Move
    {
        QDateTime moment;
        QDate from; // "Reserve From" of the change window
        qint64 room;
        const char* rate;
    };

    // The room change window's save, from the segment the guest is in; the new segment's id.
    qint64 move(qint64 stay, StayKind kind, const Move& m)
    {
        const auto segment = RoomShiftStore::segment(db(), stay);
        EXPECT_TRUE(segment.has_value());
        const RoomShiftResult r = SaveRoomShift(db(), {.stayId = stay,
                                                       .kind = kind,
                                                       .from = m.from,
                                                       .to = segment ? segment->plannedCheckOut : QDate(),
                                                       .moment = m.moment,
                                                       .roomId = m.room,
                                                       .roomShown = QString::number(100 + m.room),
                                                       .rate = QString::fromLatin1(m.rate),
                                                       .extraBedRate = QStringLiteral("0"),
                                                       .extraBeds = QStringLiteral("0"),
                                                       .loadedVersion = segment ? segment->version : -1});
        EXPECT_FALSE(r.refusal) << r.refusal->text.toStdString();
        EXPECT_TRUE(r.split);
        return r.segmentId;
    }

    // What the bill window shows on opening the stay.
    BuiltBill preview(qint64 stay, const std::optional<QDateTime>& picker)
    {
        const StayBillOpening opening =
            OpenStayBill(db(), stay, Clock::now(), {}, {.checkOutPicker = picker});
        if (!opening.build || !std::holds_alternative<BuiltBill>(*opening.build)) {
            ADD_FAILURE() << "no bill for stay " << stay;
            return {};
        }
        return std::get<BuiltBill>(*opening.build);
    }

    // The preview saved as its window saves it; the saved bill's id.
    qint64 save(const BuiltBill& built, qint64 guest, const std::optional<QDateTime>& picker)
    {
        RoomBillDocument d;
        d.billDate = Clock::now();
        TakeBuiltBill(d, built);
        if (picker)
            d.checkOut = picker;
        d.guestNo = guest;
        recompute(d);
        const BillWindowKind& kind = picker ? inHouseBillWindowKind() : roomBillWindowKind();
        const BillSaveResult r = RoomBillStore(db(), kind.store).save(d, {m_setup, Clock::now().date()});
        if (const auto* refusal = std::get_if<BillStoreRefusal>(&r)) {
            ADD_FAILURE() << "refused: " << refusal->notice.text.toStdString();
            return 0;
        }
        return std::get<SavedBill>(r).billId;
    }

    // Each line as "day room rent", the day counted from the first of the guest's days.
    static QString lines(const QList<BillDayLine>& days, const QDate& first)
    {
        QStringList out;
        for (const BillDayLine& l : days)
            out << QStringLiteral("%1 %2 %3")
                       .arg(first.daysTo(l.day) + 1)
                       .arg(l.roomNo.isEmpty() ? QStringLiteral("-") : l.roomNo)
                       .arg(l.charged.rent.toString00());
        return out.join(QStringLiteral(" | "));
    }

    // The bill's rent, room service and laundry: charged, free and on the separate bill.
    static QString terms(const QList<BillDayLine>& days)
    {
        ChargeSet charged, free, separate;
        for (const BillDayLine& l : days) {
            charged += l.charged;
            free += l.complimentary;
            separate += l.separate;
        }
        return QStringLiteral("rent %1; room service %2, free %3, separate %4; laundry %5, separate %6")
            .arg(charged.rent.toString00(), charged.roomService.toString00(), free.roomService.toString00(),
                 separate.roomService.toString00(), charged.laundry.toString00(),
                 separate.laundry.toString00());
    }

    void checkOut(qint64 stay, const QDateTime& at)
    {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                                 "reservation_ID = ?"),
                  {at, stay});
    }

    static QString days(const BuiltBill& bill)
    {
        QStringList out;
        for (const BillDayLine& l : bill.lines)
            out << l.day.toString(Qt::ISODate);
        return out.join(QLatin1Char(' '));
    }
};

// Each chain is billed as the same guest unmoved: the same days, each night in the room and at the rent
// of the segment that held it, in the window's preview and in the saved bill alike; the ledger stays
// in agreement. Each case has its own days, ten apart, so that its rooms are free for its moves.
TEST_P(MovedGuestBillTest, AChainIsBilledAsTheSameGuestUnmovedEachNightInItsOwnRoom)
{
    struct Case
    {
        const char* name;
        // Days and moments of the case, its first day (the planned arrival) being day 1.
        int plannedOut;
        QDateTime arrival;
        QDateTime moves[2];  // each "Reserve From" its own day; none: invalid
        QDateTime departure; // the last room's real check-out; invalid: in house
        QDateTime now;
        bool inHouseBill; // billed by the in-house bill to its check-out picker, set to now
        bool chargeFromPlanned;
        const char* lines;
    };
    const auto t = [](int day, int hour) { return QDateTime(march(day), QTime(hour, 0)); };
    const QDateTime none;
    const Case cases[] = {
        {"one segment, checked out", 4, t(1, 14), none, none, t(4, 10), t(5, 12), false, false,
         "1 101 2000.00 | 2 101 2000.00 | 3 101 2000.00"},
        {"two segments, checked out", 6, t(1, 14), t(3, 15), none, t(6, 10), t(6, 12), false, false,
         "1 101 2000.00 | 2 101 2000.00 | 3 102 3000.00 | 4 102 3000.00 | 5 102 3000.00"},
        // Billed in house the morning before the planned departure, as the store saves it.
        {"two segments, in house", 5, t(1, 14), t(3, 15), none, none, t(4, 10), false, false,
         "1 101 2000.00 | 2 101 2000.00 | 3 102 3000.00 | 4 102 3000.00 | 5 102 3000.00"},
        {"three segments, in house, to the in-house bill's pickers", 7, t(1, 14), t(2, 16), t(4, 9), none,
         t(6, 11), true, false,
         "1 101 2000.00 | 2 102 3000.00 | 3 102 3000.00 | 4 103 2500.00 | 5 103 2500.00"},
        {"charged from the planned day, arrived a day late, in house", 6, t(2, 14), t(3, 15), none, none,
         t(4, 12), false, true,
         "1 101 2000.00 | 2 101 2000.00 | 3 102 3000.00 | 4 102 3000.00 | 5 102 3000.00 | 6 102 3000.00"},
        // The first segment ends within its first hotel day.
        {"a move on the first night, in house", 4, t(1, 14), t(2, 9), none, none, t(3, 12), false, false,
         "1 101 2000.00 | 2 102 3000.00 | 3 102 3000.00 | 4 102 3000.00"},
    };
    const char* const rates[] = {"3000", "2500"};
    int offset = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shifted = [offset](const QDateTime& at) { return at.addDays(offset); };
        const QDate first = march(1 + offset);
        StaySpec arrival{.plannedIn = shifted(t(1, 0)),
                         .plannedOut = shifted(t(c.plannedOut, 0)),
                         .realIn = shifted(c.arrival),
                         .rate = 2000,
                         .chargeFromPlanned = c.chargeFromPlanned,
                         .kind = c.chargeFromPlanned ? StayKind::Reservation : StayKind::WalkIn};
        qint64 guest = 0;
        const qint64 firstSegment = addGuestStay(arrival, guest);
        arrival.room = 4;
        const qint64 unmoved = addStay(arrival);
        qint64 lastSegment = firstSegment;
        for (int i = 0; i < 2 && c.moves[i].isValid(); ++i) {
            const QDateTime moment = shifted(c.moves[i]);
            Clock::freeze(moment);
            lastSegment = move(lastSegment, arrival.kind, {moment, moment.date(), qint64(2 + i), rates[i]});
        }
        if (c.departure.isValid())
            db().exec(
                QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                               "reservation_ID IN (?, ?)"),
                {shifted(c.departure), lastSegment, unmoved});
        Clock::freeze(shifted(c.now));
        const std::optional<QDateTime> picker =
            c.inHouseBill ? std::optional(shifted(c.now)) : std::optional<QDateTime>();

        const BuiltBill bill = preview(firstSegment, picker);
        EXPECT_EQ(bill.lastStayId, lastSegment);
        EXPECT_EQ(days(bill), days(preview(unmoved, picker)));
        EXPECT_EQ(lines(bill.lines, first), QString::fromLatin1(c.lines));
        const qint64 saved = save(bill, guest, picker);
        EXPECT_EQ(lines(SavedBillLines(db(), {saved}), first), QString::fromLatin1(c.lines));
        EXPECT_EQ(AuditLedger(db()), QStringList());

        // The next case's guests take the rooms.
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                                 "reservation_realCHECKOUT IS NULL"),
                  {shifted(c.now)});
        offset += 10;
    }
}

// A guest in 101 at 1,500.50 moves to 102 at 2,200 on the second day at each hour about noon, with
// "Reserve From" that day (the window's default); the guest leaves on the fourth morning. The bills made
// in house each evening (the room bill and the in-house bill to its picker) and the one made after
// check-out charge every night they share in the same room at the same rent, the night before "Reserve
// From" in 101; the saved bills as their previews, an in-house bill saved and deleted again on the way,
// the ledger in agreement after each.
TEST_P(MovedGuestBillTest, ANightIsChargedAlikeInHouseAndAfterCheckOutWhateverTheHourOfTheMove)
{
    const QTime hours[] = {QTime(9, 0), QTime(11, 59), QTime(12, 0), QTime(12, 1), QTime(18, 0)};
    int offset = 0;
    for (const QTime& hour : hours) {
        SCOPED_TRACE(QStringLiteral("moved at %1").arg(hour.toString()).toStdString());
        const auto t = [&offset](int day, QTime time = {}) {
            return QDateTime(march(day + offset), time.isValid() ? time : QTime(0, 0));
        };
        const QDate first = march(1 + offset);
        qint64 guest = 0;
        const qint64 stay = addGuestStay(
            {.plannedIn = t(1), .plannedOut = t(4), .realIn = t(1, QTime(14, 0)), .rate = 1500.50}, guest);
        Clock::freeze(t(2, hour));
        const qint64 last = move(stay, StayKind::WalkIn, {t(2, hour), march(2 + offset), 2, "2200"});

        std::vector<std::pair<const char*, QList<BillDayLine>>> inHouse;
        for (int evening : {2, 3}) {
            Clock::freeze(t(evening, QTime(20, 0)));
            inHouse.emplace_back("room bill", preview(stay, std::nullopt).lines);
            inHouse.emplace_back("in-house bill", preview(stay, t(evening, QTime(20, 0))).lines);
        }
        const BuiltBill interim = preview(stay, std::nullopt);
        const qint64 interimId = save(interim, guest, std::nullopt);
        inHouse.emplace_back("saved in house", SavedBillLines(db(), {interimId}));
        EXPECT_EQ(lines(inHouse.back().second, first), lines(interim.lines, first));
        EXPECT_EQ(AuditLedger(db()), QStringList());
        EXPECT_FALSE(RoomBillStore(db(), roomBillWindowKind().store).remove(interimId));
        EXPECT_EQ(AuditLedger(db()), QStringList());

        checkOut(last, t(4, QTime(10, 0)));
        Clock::freeze(t(4, QTime(12, 0)));
        const BuiltBill out = preview(stay, std::nullopt);
        const QString expected = QStringLiteral("1 101 1500.50 | 2 102 2200.00 | 3 102 2200.00");
        EXPECT_EQ(lines(out.lines, first), expected);
        EXPECT_EQ(lines(SavedBillLines(db(), {save(out, guest, std::nullopt)}), first), expected);
        EXPECT_EQ(AuditLedger(db()), QStringList());
        for (const auto& [name, days] : inHouse) {
            QList<BillDayLine> shared, after;
            for (const BillDayLine& l : days)
                for (const BillDayLine& o : out.lines)
                    if (o.day == l.day) {
                        shared << l;
                        after << o;
                    }
            EXPECT_GE(shared.size(), 2) << name;
            EXPECT_EQ(lines(shared, first), lines(after, first)) << name;
        }
        offset += 10;
    }
}

// A guest with room service free up to 100 a day and laundry on a separate bill moves after the first
// night: four complimentary room-service tickets of 150, one a night, and an 80 laundry bill in the new
// room are billed as for the same guest unmoved: 200 charged and 400 free, the laundry on the separate
// bill.
TEST_P(MovedGuestBillTest, AMovedGuestKeepsTheStaysAllowanceAndSeparateOutlet)
{
    const StaySpec spec{.plannedIn = at(1), .plannedOut = at(5), .realIn = at(1, 14), .rate = 2000};
    qint64 guest = 0;
    qint64 unmovedGuest = 0;
    const qint64 stay = addGuestStay(spec, guest);
    StaySpec alone = spec;
    alone.room = 4;
    const qint64 unmoved = addGuestStay(alone, unmovedGuest);
    for (qint64 id : {stay, unmoved}) {
        addFreeLimit(id, kRoomServiceOutlet, 100);
        addSeparateOutlet(id, 2);
    }
    Clock::freeze(at(2, 12, 30));
    const qint64 last = move(stay, StayKind::WalkIn, {at(2, 12, 30), march(2), 2, "2000"});
    for (int day = 1; day <= 4; ++day)
        for (const auto& [id, who] :
             {std::pair{day == 1 ? stay : last, guest}, std::pair{unmoved, unmovedGuest}}) {
            KotTicket t = ticketOf(KotMode::RoomService, 150, id, who, kRoomServiceOutlet);
            t.date = march(day);
            t.time = QTime(15, 0);
            t.complimentary = true;
            const KotSaveResult r = KotStore::save(db(), t, {{}, m_setup, march(day)});
            EXPECT_TRUE(r.saved()) << r.text.toStdString();
        }
    for (const auto& [id, who] : {std::pair{last, guest}, std::pair{unmoved, unmovedGuest}}) {
        MiscBill b = miscBillOf(80, 2, id, who);
        b.date = march(3);
        b.time = QTime(15, 0);
        const MiscSaveResult r = MiscBillStore(db()).save(b, m_setup);
        EXPECT_EQ(r.outcome, MiscSaveResult::Outcome::Saved) << r.notice.text.toStdString();
        checkOut(id, at(5, 10));
    }
    Clock::freeze(at(5, 12));
    const QString expected = QStringLiteral(
        "rent 8000.00; room service 200.00, free 400.00, separate 0.00; laundry 0.00, separate 80.00");
    for (const auto& [id, who] : {std::pair{stay, guest}, std::pair{unmoved, unmovedGuest}}) {
        SCOPED_TRACE(id == stay ? "moved" : "unmoved");
        const BuiltBill bill = preview(id, std::nullopt);
        EXPECT_EQ(terms(bill.lines), expected);
        EXPECT_EQ(terms(SavedBillLines(db(), {save(bill, who, std::nullopt)})), expected);
        EXPECT_EQ(AuditLedger(db()), QStringList());
    }
}

FO_DB_TEST_SUITE(MovedGuestBillTest);

} // namespace
