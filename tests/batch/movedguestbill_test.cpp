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

FO_DB_TEST_SUITE(MovedGuestBillTest);

} // namespace
