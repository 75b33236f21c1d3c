/*
 * Counts room nights and their rent into buckets, one per day or one per room, and turns them into
 * grid lines and three figures. run lays out the buckets first, then reads either bill lines, each
 * one night, or stays, which stayNights expands into days. Each counted night goes through
 * Tally::add, which keeps the totals apart from the buckets. Sorting and formatting come last,
 * when the bucket indexes are no longer needed.
 */
#include "rentanalysis.h"

#include "common/database.h"
#include "common/values.h"

#include <QHash>

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QString threePlaces(double value)
{
    return QString::number(value, 'f', 3);
}

// A bucket row while the nights are added: its cells hold what the grid shows.
struct Slot
{
    QString label;
    QString roomId; // the billing basis's hidden room id
    qint64 nights = 0;
    Money rent; // rounded to two places at each addition, as the cell shows it
};

struct Tally
{
    std::vector<Slot> buckets;
    qint64 nights = 0;
    Money rent;

    // A bucket of -1 means the night has no row, yet it still enters the totals. A bucket is
    // rounded at each addition and the total is not, so they can drift apart: two rents of 10.004
    // leave 20.00 in the bucket and 20.008 in the total.
    void add(int bucket, const Money& r)
    {
        if (bucket >= 0) {
            Slot& b = buckets[size_t(bucket)];
            ++b.nights;
            b.rent = (b.rent + r).roundedTo2();
        }
        ++nights;
        rent += r;
    }
};

// Text in another form, such as "14:00" without seconds, gives an invalid time, and stayNights
// then leaves the grace rule out.
QTime graceTime(const QString& text)
{
    return QTime::fromString(asciiTrim(text), s("HH:mm:ss"));
}

QStringList bucketCells(const Slot& b, bool withRoomId)
{
    QStringList cells{b.label, QString(), QString(), QString()};
    // Without nights the three cells stay blank, which also keeps the average from dividing by
    // zero.
    if (b.nights > 0) {
        cells[1] = QString::number(b.nights);
        cells[2] = b.rent.toString00();
        cells[3] = format00(b.rent.toDouble() / double(b.nights));
    }
    if (withRoomId)
        cells << b.roomId;
    return cells;
}

} // namespace

GridFormat RentAnalysis::format(Bucket bucket)
{
    if (bucket == Bucket::Day)
        return GridFormat(s("<Date|>Room Nights|>Total Rent|>Average Rent"), {10, 9, 11, 11}, 45);
    // The fifth column has width 0 and holds the room id, so lines for this format carry five
    // cells.
    return GridFormat(s(">Room No|>No. of Times|>Total Rent|>Average Rent|"), {10, 9, 11, 11, 0}, 45);
}

std::vector<QDate> RentAnalysis::stayNights(const QDateTime& checkIn, const QDate& endDay,
                                            const QTime& endTime, const QTime& arrivalGrace,
                                            const QTime& departureGrace)
{
    std::vector<QDate> nights;
    const QDate inDay = checkIn.date();
    if (!inDay.isValid() || !endDay.isValid() || endDay < inDay)
        return nights;
    // The offset of the last counted day: in on 1 March and out on 3 March gives 2, hence three
    // nights.
    qint64 last = inDay.daysTo(endDay);
    // With graces of 06:00 and 18:00, a stay in at 05:00 and out at 19:00 the same day counts two
    // nights; in at exactly 06:00 it counts one.
    if (last == 0 && arrivalGrace.isValid() && departureGrace.isValid() && checkIn.time() < arrivalGrace &&
        endTime > departureGrace)
        last = 1;
    for (qint64 k = 0; k <= last; ++k)
        nights.push_back(inDay.addDays(k));
    return nights;
}

RentAnalysis::Result RentAnalysis::run(Database& db, const Request& request) const
{
    const bool byDay = m_bucket == Bucket::Day;
    const bool billing = request.basis == Basis::Billing;
    // Both ends count, so 1 to 7 March is 7 days. An invalid date gives 0 and a reversed period 0
    // or less, and then neither bills nor stays are read.
    const qint64 days =
        request.from.isValid() && request.to.isValid() ? request.from.daysTo(request.to) + 1 : 0;
    Tally tally;
    qint64 rooms = 0;
    // Buckets by day index, by room number text or by room id.
    QHash<QString, int> byNumber;
    QHash<qint64, int> byRoomId;
    if (byDay) {
        for (qint64 k = 0; k < days; ++k)
            tally.buckets.push_back({displayDate(request.from.addDays(k))});
        rooms = db.scalar(s("SELECT COUNT(*) FROM room_number")).toLongLong();
    } else {
        // Billing finds a room by its id, booking by its number alone. Where rooms share a number,
        // booking therefore puts all their nights on the first of them.
        for (const Row& row :
             db.select(s("SELECT room_number_ID, room_number_number FROM room_number ORDER BY "
                         "room_number_number, room_number_ID"))) {
            const int index = int(tally.buckets.size());
            const QString number = row.text(s("room_number_number"));
            const qint64 id = row.integer(s("room_number_ID"));
            tally.buckets.push_back({number, billing ? QString::number(id) : QString()});
            byRoomId.insert(id, index);
        }
        rooms = qint64(tally.buckets.size());
        // The first room of a number takes its nights.
        for (int i = int(tally.buckets.size()) - 1; i >= 0; --i)
            byNumber.insert(tally.buckets[size_t(i)].label.toLower(), i);
    }
    const auto dayBucket = [&](const QDate& day) {
        const qint64 k = request.from.daysTo(day);
        return k >= 0 && k < days ? int(k) : -1;
    };
    const auto inPeriod = [&](const QDate& day) { return day >= request.from && day <= request.to; };

    if (days > 0 && billing) {
        // The range ends before midnight of the day after the period, so lines with any time on
        // the last day are included.
        const std::vector<Row> lines = db.select(
            s("SELECT d.room_number_ID, d.date_ofdet, d.roomrent_amt FROM hotelbilldetail d JOIN HotelBILL b "
              "ON "
              "b.hotelBill_ID = d.hotelBill_ID WHERE b.activate_delete = 0 AND d.date_ofdet >= ? AND "
              "d.date_ofdet < ? ORDER BY d.date_ofdet, d.Hotelbilldet_id"),
            {QDateTime(request.from, QTime(0, 0)), QDateTime(request.to.addDays(1), QTime(0, 0))});
        for (const Row& row : lines) {
            const QDate day = row.date(s("date_ofdet"));
            const int bucket = byDay ? dayBucket(day) : byRoomId.value(row.integer(s("room_number_ID")), -1);
            tally.add(bucket, row.money(s("roomrent_amt")));
        }
    } else if (days > 0) {
        // A same-day stay before the period can still count the period's first day.
        const QDateTime early(request.from.addDays(-1), QTime(0, 0));
        // A stay without a real check-out is matched on its planned day. The left join keeps stays
        // whose room row is absent, so their nights still reach the totals.
        const std::vector<Row> stays = db.select(
            s("SELECT s.reservation_realCHECKIN, s.reservation_realCHECKOUT, s.reservation_CHKOUT, "
              "s.reservation_rateROOM, r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s LEFT JOIN "
              "room_number r ON r.room_number_ID = s.room_number_ID WHERE s.activate_delete = 0 AND "
              "s.reservation_realCHECKIN IS NOT NULL AND s.reservation_realCHECKIN < ? AND "
              "(s.reservation_realCHECKOUT >= ? OR (s.reservation_realCHECKOUT IS NULL AND "
              "s.reservation_CHKOUT "
              ">= ?)) ORDER BY s.room_number_ID, s.reservation_realCHECKIN, s.reservation_realCHECKOUT, "
              "s.reservation_ID"),
            {QDateTime(request.to.addDays(1), QTime(0, 0)), early, early});
        const QTime arrival = graceTime(request.arrivalGrace);
        const QTime departure = graceTime(request.departureGrace);
        for (const Row& row : stays) {
            const QDateTime in = row.dateTime(s("reservation_realCHECKIN"));
            const QDateTime out = row.dateTime(s("reservation_realCHECKOUT"));
            if (!out.isValid() && !request.includeInHouse)
                continue;
            const QDate endDay = out.isValid() ? out.date() : row.date(s("reservation_CHKOUT"));
            // Noon stands in for the missing check-out time; it matters only to the grace test of
            // a same-day stay.
            const QTime endTime = out.isValid() ? out.time() : QTime(12, 0);
            const Money rate = row.money(s("reservation_rateROOM"));
            const int room = byDay ? -1 : byNumber.value(row.text(s("room_number_number")).toLower(), -1);
            // Days outside the period are dropped from the totals too: a stay from 3 to 6 March in
            // a period starting on 5 March adds two nights.
            for (const QDate& day : stayNights(in, endDay, endTime, arrival, departure))
                if (inPeriod(day))
                    tally.add(byDay ? dayBucket(day) : room, rate);
        }
    }

    // This must follow the counting, because the lookups hold positions in the unsorted buckets.
    // The stable sort leaves rooms with equal nights in number order.
    if (request.byFrequency && !byDay)
        std::stable_sort(tally.buckets.begin(), tally.buckets.end(),
                         [](const Slot& a, const Slot& b) { return a.nights < b.nights; });

    Result result;
    result.nights = tally.nights;
    result.rent = tally.rent;
    const int columns = byDay ? 4 : 5;
    for (const Slot& b : tally.buckets)
        result.lines.push_back({bucketCells(b, !byDay), true});
    result.lines.push_back({QStringList(columns, QString()), true});
    const Money average = tally.nights > 0
                              ? Money::fromDouble(tally.rent.toDouble() / double(tally.nights)).roundedTo2()
                              : Money();
    QStringList total{s("TOTAL :"), QString::number(tally.nights), tally.rent.toString00(),
                      average.toString00()};
    if (!byDay)
        total << QString();
    result.lines.push_back({total, true, QColor(0, 255, 0)});

    const qint64 summaryDays = byDay ? qint64(tally.buckets.size()) : (rooms > 0 ? days : 0);
    // With 10 rooms, 7 days and 35 nights, occupancy is 35 / 7 = 5.000 rooms and the percentage 35
    // / 70 = 50.000. Without days, or without rooms in the per-room analysis, the figures stay
    // empty.
    if (summaryDays > 0) {
        result.occupancy = threePlaces(double(tally.nights) / double(summaryDays));
        if (rooms > 0)
            result.roomPercent = threePlaces(double(tally.nights) / double(rooms * summaryDays) * 100.0);
        if (tally.nights > 0)
            result.averageRent = threePlaces(tally.rent.toDouble() / double(tally.nights));
    }
    return result;
}
