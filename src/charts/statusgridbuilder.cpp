/*
 * Builds a status grid in memory: the columns, the rooms with their free cells, the tariffs, then
 * the stays painted over the cells. The steps run in that order because the cells are sized from
 * the columns and rooms, and tariffs and stays find their row through the room index. Stays are
 * sorted before painting, and a later one overwrites the cells of an earlier one. The period may
 * run backwards, so queries and clamping use its earlier and later day, while dayIndex() turns a
 * date into its place in the grid.
 */
#include "statusgridbuilder.h"

#include "occupancysnapshot.h"

#include "stays/roomholder.h"
#include "stays/staykind.h"
#include "stays/staymoments.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>

namespace {

using Kind = StatusGridConfig::Kind;

const QString& s(const char* text)
{
    return literalName(text);
}

const QString kPeriodFormat = s("dd/MMM/yyyy hh:mm:ss AP");

bool isVenueKind(const QString& tag)
{
    const std::optional<StayKind> kind = stayKindOfTag(asciiTrim(tag));
    return kind == StayKind::Conference || kind == StayKind::Banquet || kind == StayKind::Lawn ||
           kind == StayKind::Hall;
}

// Moved back a day, keeping the time, when before noon: the hotel day it belongs to.
QDateTime hotelDayStamp(const QDateTime& t)
{
    // 09:00 on the 5th becomes 09:00 on the 4th; 12:00 exactly stays on the 5th.
    return t.time() < QTime(12, 0) ? QDateTime(t.date().addDays(-1), t.time()) : t;
}

// Where a stay's painting starts and ends, by the grid's rules; the day grid paints a guest room's
// stay on the nights it holds the room.
struct Period
{
    QDateTime start;
    QDateTime end;
    std::optional<ChargedNights> nights;
};

// Each end is chosen by itself, the real time before the planned one, so a guest in house has a
// real start and a planned end. An end without a time stays invalid, and paint() drops a stay
// whose start is.
Period periodOf(Kind kind, const Row& row, const QDateTime& now)
{
    const QDateTime realIn = row.dateTime(s("reservation_realCHECKIN"));
    const QDateTime realOut = row.dateTime(s("reservation_realCHECKOUT"));
    const QDateTime plannedIn = row.dateTime(s("reservation_CHECKIN"));
    const QDateTime plannedOut = row.dateTime(s("reservation_CHKOUT"));
    // A planned check-out on the 5th, at whatever hour, ends at 11:59:59 on the 6th; with six-hour
    // slots that marks the slot from 06:00 on the 6th but not the one from 12:00.
    const auto dayAfterAtNoon = [&] {
        return plannedOut.isValid() ? QDateTime(plannedOut.date().addDays(1), QTime(11, 59, 59))
                                    : QDateTime();
    };
    Period p;
    const bool venue = isVenueKind(row.text(s("tag_reserv_chkin_walkin")));
    switch (kind) {
    case Kind::Day:
        if (!venue) {
            p.start = realIn.isValid() ? realIn : plannedIn;
            p.end = realOut.isValid() ? realOut : plannedOut;
            // The nights decide which days are painted; start and end still serve the period text.
            p.nights = RoomHolder{plannedIn, plannedOut, realIn, realOut}.nightsHeld(now);
            break;
        }
        [[fallthrough]];
    // Tariff grids skip the stays, so this branch is reached by venue stays of the day grid
    // falling through.
    case Kind::Tariff:
        // A venue is booked by the hour: its days from the hotel day of each end.
        p.start = realIn.isValid() ? hotelDayStamp(realIn) : plannedIn;
        p.end = realOut.isValid() ? hotelDayStamp(realOut) : plannedOut;
        break;
    case Kind::Slot:
        p.start = realIn.isValid() ? realIn : plannedIn;
        if (realOut.isValid())
            p.end = realOut;
        else
            p.end = venue ? plannedOut : dayAfterAtNoon();
        break;
    case Kind::FourSlot:
        // A planned arrival counts from noon of its day, whatever its hour: 15:00 on the 5th
        // becomes 12:00. A real check-in keeps its time.
        p.start = realIn.isValid()      ? realIn
                  : plannedIn.isValid() ? QDateTime(plannedIn.date(), QTime(12, 0))
                                        : QDateTime();
        p.end = realOut.isValid() ? realOut : dayAfterAtNoon();
        break;
    }
    return p;
}

// Serves a single build: the constructor fixes the period and its direction, and build() fills m_g
// and hands it over.
class Builder
{
public:
    Builder(Database& db, const QDate& from, const QDate& to, const StatusGridConfig& config) : m_db(db)
    {
        m_g.config = config;
        m_g.from = from;
        m_g.to = to;
        // Both ends count, in either direction: from the 1st to the 3rd, or back, is 2 + 1 = 3
        // days.
        m_g.days = int(std::llabs(from.daysTo(to))) + 1;
        m_backwards = to < from;
        m_first = std::min(from, to);
        m_last = std::max(from, to);
        // Read once, so that the nights of all stays are measured against the same moment.
        m_now = Clock::now();
    }

    StatusGrid build()
    {
        // columns() must precede rooms(), which sizes the cells by both, and rooms() must precede
        // the other two, which look rooms up in m_roomRow.
        columns();
        rooms();
        tariffs();
        if (m_g.config.kind != Kind::Tariff)
            stays();
        // The grid is moved out, so a builder can't be used for a second build.
        return std::move(m_g);
    }

private:
    // The day's position in the grid, -1 outside the period.
    int dayIndex(const QDate& day) const
    {
        if (day < m_first || day > m_last)
            return -1;
        // Going back from the 10th, the 9th is place 1. Callers clamp their days to the period
        // first, as they use the result as an index without a check.
        return int(m_backwards ? day.daysTo(m_g.from) : m_g.from.daysTo(day));
    }

    StatusGridCell& cell(int room, int column)
    {
        // The column counts from 0 here, one less than the grid column that StatusGrid's own
        // methods take.
        return m_g.cells[size_t(room) * m_g.columns.size() + size_t(column)];
    }

    void columns()
    {
        const int hours = m_g.config.hoursPerSlot();
        const int slots = m_g.config.slotsPerDay();
        for (int d = 0; d < m_g.days; ++d) {
            const QDate day = m_g.from.addDays(m_backwards ? -d : d);
            for (int slot = 1; slot <= slots; ++slot) {
                StatusGridColumn c;
                c.day = day;
                // Backwards, the hours descend within the day as well: with four slots, slot 1
                // gets (4 - 1 + 1) * 6 = 24 and slot 4 gets 6.
                c.label = (m_backwards ? slots - slot + 1 : slot) * hours;
                c.start = QDateTime(day, QTime(c.label - hours, 0));
                // QTime has no hour 24, so the day's last slot ends at midnight of the next day.
                c.end = c.label == 24 ? QDateTime(day.addDays(1), QTime(0, 0))
                                      : QDateTime(day, QTime(c.label, 0));
                m_g.columns.push_back(c);
            }
        }
    }

    void rooms()
    {
        for (const Row& row :
             m_db.select(s("SELECT r.room_number_ID, r.room_number_number, r.room_number_ConferenceRoom, "
                           "t.RM_TYPE_DESC "
                           "FROM room_number r LEFT JOIN ROOM_TYPE t ON t.RM_TYPE_ID = r.RM_TYPE_ID ORDER BY "
                           "r.room_number_ConferenceRoom, r.room_number_number, r.room_number_ID"))) {
            StatusGridRoom r;
            r.id = row.integer(s("room_number_ID"));
            r.number = row.text(s("room_number_number"));
            r.typeName = row.text(s("RM_TYPE_DESC"));
            r.venueKind = int(row.integer(s("room_number_ConferenceRoom")));
            // The size before the push is the index the room is about to get.
            m_roomRow.insert(r.id, int(m_g.rooms.size()));
            m_g.rooms.push_back(r);
        }
        const bool free = m_g.config.kind != Kind::Tariff;
        // Resets each cell to no text and no stay. Stay grids start out in the free colour, and
        // tariff cells keep an invalid one until a tariff covers them.
        m_g.cells.assign(m_g.rooms.size() * m_g.columns.size(),
                         {QString(), free ? occupancyColour(OccupancyState::Free) : QColor(), -1});
        m_g.rates.assign(m_g.rooms.size() * size_t(m_g.days) * 2, Money());
        m_g.tallRows.assign(m_g.rooms.size(), false);
    }

    // The records take the first tariff of a day by its first day, the tariff cells the last. The
    // tariffs and stays of the period are sought through their moments and sorted afterwards: sorted
    // by a bare room id, the planner would rather walk the table in room order ("+ 0" keeps it off).
    void tariffs()
    {
        // One flag per room and day, set once the day has its rates, so that later tariffs leave
        // them alone.
        std::vector<bool> rated(m_g.rooms.size() * size_t(m_g.days), false);
        const bool luxury = m_g.config.luxuryTax;
        for (const Row& row : m_db.select(
                 s("SELECT room_number_ID, frm_date, to_date, Room_tarrif_amt_1_adult_wd, "
                   "Room_tarrif_amt_2_adult_wd, Room_tarrif_amt_1_adult_we, Room_tarrif_amt_2_adult_we "
                   "FROM ROOM_TARRIF WHERE frm_date <= ? AND to_date >= ? ORDER BY room_number_ID + 0, "
                   "frm_date, Room_tarrif_id"),
                 {m_last, m_first})) {
            const auto found = m_roomRow.constFind(row.integer(s("room_number_ID")));
            if (found == m_roomRow.constEnd())
                continue;
            const int room = *found;
            // Clamping to the period keeps dayIndex() from returning -1, which would index outside
            // the rates.
            const QDate first = std::max(row.date(s("frm_date")), m_first);
            const QDate last = std::min(row.date(s("to_date")), m_last);
            // The records' rates come from the _wd pair whatever luxuryTax says; the flag chooses
            // the pair for the cell text alone.
            const Money single = row.money(s("Room_tarrif_amt_1_adult_wd")).roundedTo2();
            const Money twin = row.money(s("Room_tarrif_amt_2_adult_wd")).roundedTo2();
            const bool shown = m_g.config.kind == Kind::Tariff;
            const QString text =
                !shown
                    ? QString()
                    : row.money(s(luxury ? "Room_tarrif_amt_1_adult_we" : "Room_tarrif_amt_1_adult_wd"))
                              .toString00() +
                          u'\n' +
                          row.money(s(luxury ? "Room_tarrif_amt_2_adult_we" : "Room_tarrif_amt_2_adult_wd"))
                              .toString00();
            for (QDate day = first; first.isValid() && last.isValid() && day <= last; day = day.addDays(1)) {
                const int d = dayIndex(day);
                const size_t at = size_t(room) * size_t(m_g.days) + size_t(d);
                // Rows come by first day within a room. If tariffs from the 1st and the 5th both
                // cover the 6th, the rates keep the first one's amounts, while the cell text below
                // ends up with the second's.
                if (!rated[at]) {
                    rated[at] = true;
                    m_g.rates[at * 2] = single;
                    m_g.rates[at * 2 + 1] = twin;
                }
                if (shown) {
                    // The day index serves as the column because a tariff grid has one slot a day.
                    StatusGridCell& c = cell(room, d);
                    c.text = text;
                    c.colour = kTariffColour;
                    m_g.tallRows[size_t(room)] = true;
                }
            }
        }
    }

    // By room, then stays without a real check-in first, by real check-in, then without a real
    // check-out first, by real check-out, then by key.
    static void sortForPainting(std::vector<Row>& rows)
    {
        // Holds the sort fields read once per row, and the row's old position, so that the sort
        // moves these small keys and not the rows.
        struct Key
        {
            qint64 room;
            bool hasIn;
            QDateTime in;
            bool hasOut;
            QDateTime out;
            qint64 id;
            size_t at;
        };
        std::vector<Key> keys;
        keys.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            const bool hasIn = !r.isNull(s("reservation_realCHECKIN"));
            const bool hasOut = !r.isNull(s("reservation_realCHECKOUT"));
            keys.push_back({r.integer(s("room_number_ID")), hasIn,
                            hasIn ? r.dateTime(s("reservation_realCHECKIN")) : QDateTime(), hasOut,
                            hasOut ? r.dateTime(s("reservation_realCHECKOUT")) : QDateTime(),
                            r.integer(s("reservation_ID")), i});
        }
        // std::sort doesn't keep the order of equal elements, so the reservation key comes last to
        // settle ties the same way each time.
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            if (a.room != b.room)
                return a.room < b.room;
            if (a.hasIn != b.hasIn)
                return !a.hasIn;
            if (a.in != b.in)
                return a.in < b.in;
            if (a.hasOut != b.hasOut)
                return !a.hasOut;
            if (a.out != b.out)
                return a.out < b.out;
            return a.id < b.id;
        });
        std::vector<Row> sorted;
        sorted.reserve(rows.size());
        // Each position occurs once among the keys, so no row is moved from twice.
        for (const Key& k : keys)
            sorted.push_back(std::move(rows[k.at]));
        rows.swap(sorted);
    }

    // The stays whose painted days can touch the period, in painting order: missing real times
    // first, on both dialects.
    void stays()
    {
        const QString in = effectiveCheckIn(s("s"));
        const QString out = effectiveCheckOut(s("s"));
        // The values must follow the order of the question marks: the waiting tag, the start
        // bound, the end bound, then the in-house bound added below. The last alternative keeps
        // stays whose end lies before their start, which paint() measures forward from the start.
        QString filter = s("s.activate_delete = 0 AND s.tag_reserv_chkin_walkin <> ? AND ") + in +
                         s(" < ? AND (") + out + s(" IS NULL OR ") + out + s(" >= ? OR ") + out + s(" < ") +
                         in;
        // A venue's real check-in before noon paints the day before; a planned check-out paints up
        // to the next noon: a day's margin each side.
        SqlParams params{stayTag(StayKind::Waiting), QDateTime(m_last.addDays(2), QTime(0, 0)),
                         QDateTime(m_first.addDays(-1), QTime(0, 0))};
        // A guest in house past the planned check-out holds every night since, to tonight.
        filter += s(" OR (s.reservation_realCHECKOUT IS NULL AND s.reservation_realCHECKIN < ?)");
        // For a period ending on the 10th this is midnight starting the 11th, so a check-in late
        // on the 10th still counts.
        params.push_back(QDateTime(m_last.addDays(1), QTime(0, 0)));
        filter += s(")");
        // Put in order here: sorted in the statement, one planner would rather walk every stay than
        // seek the period's through the effective check-out.
        std::vector<Row> rows = m_db.select(chartStaySelect() + s(" WHERE ") + filter, params);
        sortForPainting(rows);
        // The same filter and values go to both queries, so the advances cover the stays just
        // read. A stay without an entry gets a default Money below.
        const QHash<qint64, Money> advances = chartAdvances(m_db, filter, params);

        // The order matters because painting overwrites: a stay with a real check-in comes after a
        // mere booking of the same room and takes the cells they share.
        for (const Row& row : rows)
            paint(row, advances.value(row.integer(s("reservation_ID"))));
    }

    void paint(const Row& row, const Money& advance)
    {
        const auto found = m_roomRow.constFind(row.integer(s("room_number_ID")));
        if (found == m_roomRow.constEnd())
            return;
        const Kind kind = m_g.config.kind;
        const Period p = periodOf(kind, row, m_now);
        if (!p.start.isValid())
            return;
        const QString tag = row.text(s("tag_reserv_chkin_walkin"));
        std::optional<OccupancyState> colour = stayPaint(tag, !row.isNull(s("reservation_realCHECKIN")),
                                                         !row.isNull(s("reservation_realCHECKOUT")));
        // The slot grids leave a stay without a colour alone; the day grid still writes it.
        if (!colour && kind != Kind::Day)
            return;
        // Comes after the early return, so a room change recolours a stay in the slot grids only
        // if it had a colour already; in the day grid it also colours one that had none.
        if (row.integer(s("change_room_reser_id")) > 0)
            colour = OccupancyState::Shifted;

        ChartRoomRecord stay;
        placeChartStay(stay, row, advance);
        QString text = stay.guestName;
        if (m_g.config.displayPeriod) {
            // A guest in house without a planned check-out has no end yet.
            const QString end = p.end.isValid()                             ? formatC(p.end, kPeriodFormat)
                                : !row.isNull(s("reservation_realCHECKIN")) ? s("in house")
                                                                            : QString();
            text += s(" (") + formatC(p.start, kPeriodFormat) + s(" - ") + end + s(")");
        }
        // Cells keep this index rather than a pointer, since the vector may reallocate as more
        // stays are added.
        const int index = int(m_g.stays.size());
        m_g.stays.push_back(std::move(stay));

        const int room = *found;
        const int slots = m_g.config.slotsPerDay();
        // The distance is taken without its sign: a start on the 10th with an end on the 8th
        // covers the 10th to the 12th. Without an end, the start day alone is left.
        const qint64 span = p.end.isValid() ? std::llabs(p.start.date().daysTo(p.end.date())) : 0;
        // A stay wholly outside the period gets a first day after its last, and the loop doesn't
        // run.
        const QDate first = std::max(p.nights ? p.nights->first : p.start.date(), m_first);
        const QDate last = std::min(p.nights ? p.nights->last : p.start.date().addDays(span), m_last);
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            const int d = dayIndex(day);
            for (int slot = 0; slot < slots; ++slot) {
                // Day 2 with four slots a day and slot 1 gives column 2 * 4 + 1 = 9, counted from
                // 0.
                const int column = d * slots + slot;
                const StatusGridColumn& c = m_g.columns[size_t(column)];
                // Day columns are taken whole, without looking at hours. In the slot grids a stay
                // without an end marks nothing, as the overlap test refuses invalid moments.
                if (m_g.config.slotted() && !StayOverlapsSlot(p.start, p.end, c.start, c.end))
                    continue;
                StatusGridCell& target = cell(room, column);
                target.text = text;
                target.stay = index;
                // Without a colour of its own, a day grid stay replaces text and record but leaves
                // the colour painted before it.
                if (colour)
                    target.colour = occupancyColour(*colour);
            }
        }
    }

    Database& m_db;
    StatusGrid m_g;
    bool m_backwards = false;
    // The earlier and later day of the period whatever its direction; query bounds and clamps rely
    // on m_first not being after m_last.
    QDate m_first;
    QDate m_last;
    QDateTime m_now;
    // From a room's id to its index in m_g.rooms. Tariffs and stays of rooms not found here are
    // skipped.
    QHash<qint64, int> m_roomRow;
};

} // namespace

StatusGrid StatusGridBuilder::build(Database& db, const QDate& from, const QDate& to,
                                    const StatusGridConfig& config)
{
    return Builder(db, from, to, config).build();
}
