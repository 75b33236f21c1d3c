/*
 * Answers what a built status grid shows at a row and column: its text, its colour, its merged
 * runs and the record behind a cell. The cells and rates lie in flat vectors, so the methods first
 * take the heading rows and the room number column off the grid's coordinates. Positions outside
 * the grid give an empty text, an invalid colour or -1. Two free functions hold the painting
 * rules: whether a stay touches a slot, and which state its kind and real times give.
 */
#include "statusgrid.h"

#include "stays/staykind.h"

#include "common/values.h"

namespace {

// Seconds from the calendar's start, free of time zones: the stored stamps carry none.
qint64 secondsOf(const QDateTime& t)
{
    return t.date().toJulianDay() * 86400 + t.time().msecsSinceStartOfDay() / 1000;
}

} // namespace

int StatusGridConfig::hoursPerSlot() const
{
    switch (kind) {
    case Kind::Slot:
        // Each accepted length divides 24, so slotsPerDay() comes out whole. Another value, such
        // as 5, falls back to 6 hours and four slots a day.
        for (int hours : {1, 2, 3, 4, 6, 8, 12, 24})
            if (slotHours == hours)
                return hours;
        return 6;
    case Kind::FourSlot:
        return 6;
    case Kind::Day:
    case Kind::Tariff:
        break;
    }
    return 24;
}

QString StatusGrid::columnDate(int column) const
{
    if (column < 1 || column > slotColumns())
        return QString();
    return displayDate(columns[size_t(column - 1)].day);
}

QString StatusGrid::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    if (!isRoomRow(row)) {
        if (column == 0)
            return config.slotted() ? (row == 0 ? QStringLiteral("Date") : QStringLiteral("Time"))
                                    : QString();
        if (column == idColumn())
            return QString();
        if (row == 0)
            return columnDate(column);
        const int label = columns[size_t(column - 1)].label;
        return config.kind == StatusGridConfig::Kind::FourSlot ? QString::number(double(label), 'f', 2)
                                                               : QString::number(label);
    }
    const StatusGridRoom& r = room(row);
    if (column == 0)
        return r.number;
    if (column == idColumn())
        return QString::number(r.id);
    return cells[size_t(row - headingRows()) * size_t(slotColumns()) + size_t(column - 1)].text;
}

QColor StatusGrid::colour(int row, int column) const
{
    if (!isRoomRow(row) || column < 1 || column > slotColumns())
        return QColor();
    return cells[size_t(row - headingRows()) * size_t(slotColumns()) + size_t(column - 1)].colour;
}

int StatusGrid::recordIndex(int row, int column) const
{
    if (!isRecordCell(row, column))
        return -1;
    // A row counts slotColumns() + 1 places because the id column carries a record too. With 4
    // slot columns, the second room's column 2 gives 1 * 5 + 1 = 6.
    return (row - headingRows()) * (slotColumns() + 1) + (column - 1);
}

ChartRoomRecord StatusGrid::record(int row, int column) const
{
    ChartRoomRecord r;
    const int index = recordIndex(row, column);
    if (index < 0)
        return r;
    const StatusGridRoom& room = this->room(row);
    if (column <= slotColumns()) {
        const StatusGridCell& cell =
            cells[size_t(row - headingRows()) * size_t(slotColumns()) + size_t(column - 1)];
        // The stay replaces the whole record, so it has to come before the rates, date and room
        // fields set below.
        if (cell.stay >= 0)
            r = stays[size_t(cell.stay)];
        // Slots of one day share its rates: with 4 slots a day, columns 5 to 8 all give day 1.
        const int day = (column - 1) / config.slotsPerDay();
        const size_t rate = (size_t(row - headingRows()) * size_t(days) + size_t(day)) * 2;
        r.rentSingle = rates[rate];
        r.rentDouble = rates[rate + 1];
        r.cellDate = columnDate(column);
    }
    r.serialNo = index + 1;
    r.roomId = room.id;
    r.roomNumber = room.number;
    r.roomTypeName = room.typeName;
    r.roomVenueKind = room.venueKind;
    return r;
}

std::vector<StatusGridSpan> StatusGrid::mergeSpans(bool roomRows) const
{
    std::vector<StatusGridSpan> spans;
    const auto mergeRow = [&](int row) {
        int start = 1;
        // Runs one step past the last slot column, so that a run reaching the edge is closed and
        // recorded too.
        for (int column = 2; column <= slotColumns() + 1; ++column) {
            const QString first = text(row, start);
            if (column <= slotColumns() && text(row, column) == first)
                continue;
            if (column - start > 1 && !first.isEmpty())
                spans.push_back({row, start, column - start});
            start = column;
        }
    };
    if (config.slotted())
        mergeRow(0);
    if (roomRows)
        for (int row = headingRows(); row < rowCount(); ++row)
            mergeRow(row);
    return spans;
}

bool StayOverlapsSlot(const QDateTime& stayStart, const QDateTime& stayEnd, const QDateTime& slotStart,
                      const QDateTime& slotEnd)
{
    if (!stayStart.isValid() || !stayEnd.isValid() || !slotStart.isValid() || !slotEnd.isValid())
        return false;
    // The two ends differ: a stay ending at 12:00 leaves the slot from 12:00 unmarked, while one
    // starting at 12:00 also marks the slot that ends then.
    return secondsOf(stayEnd) - secondsOf(slotStart) > 0 && secondsOf(slotEnd) - secondsOf(stayStart) >= 0;
}

std::optional<OccupancyState> stayPaint(const QString& tag, bool realIn, bool realOut)
{
    const std::optional<StayKind> kind = stayKindOfTag(asciiTrim(tag));
    if (!kind)
        return std::nullopt;
    OccupancyState state;
    switch (*kind) {
    case StayKind::Reservation:
    case StayKind::Conference:
    case StayKind::Banquet:
    case StayKind::Lawn:
    case StayKind::Hall:
        state = OccupancyState::Reserve;
        break;
    case StayKind::WalkIn:
        state = OccupancyState::WalkIn;
        break;
    case StayKind::NotInUse:
        state = OccupancyState::NotInUse;
        break;
    default:
        return std::nullopt;
    }
    // Real times outrank the kind, but the switch has already turned away tags that have no state
    // of their own.
    if (realIn)
        return realOut ? OccupancyState::CheckOut : OccupancyState::CheckIn;
    if (realOut)
        return std::nullopt;
    return state;
}
