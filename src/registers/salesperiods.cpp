/*
 * Splits a date range into days or whole months, finds the period of a date and the time slot of a
 * bill. The ten slot boxes are five pairs of start and end hours. EditSlotBox() changes one box,
 * and cascade() and write() call each other to carry the change on.
 */
#include "salesperiods.h"

#include "common/values.h"

#include <algorithm>
#include <cmath>

SalesPeriods::SalesPeriods(PeriodUnit unit, const QDate& from, const QDate& to) : m_unit(unit)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return;
    if (unit == PeriodUnit::Day) {
        for (QDate d = from; d <= to; d = d.addDays(1))
            m_periods.push_back({d, d, displayDate(d)});
        return;
    }
    const auto [first, last] = wholeMonths(from, to);
    for (QDate m = first; m <= last; m = m.addMonths(1))
        m_periods.push_back({m, m.addMonths(1).addDays(-1), formatC(m, QStringLiteral("MMM/yyyy"))});
}

// 15 January to 3 March gives 1 January to 31 March; stepping back from 1 April finds the month's
// length.
std::pair<QDate, QDate> SalesPeriods::wholeMonths(const QDate& from, const QDate& to)
{
    const QDate first(from.year(), from.month(), 1);
    const QDate lastMonth(to.year(), to.month(), 1);
    return {first, lastMonth.addMonths(1).addDays(-1)};
}

int SalesPeriods::indexOf(const QDate& day) const
{
    if (m_periods.empty() || !day.isValid() || day < first() || day > last())
        return -1;
    if (m_unit == PeriodUnit::Day)
        return int(first().daysTo(day));
    // Counts months across years: from November 2023, a day in February 2024 gives 12 + 2 - 11 =
    // 3.
    return (day.year() - first().year()) * 12 + day.month() - first().month();
}

std::optional<int> ComplimentaryFilter(bool includeGeneral, bool includeComplimentary)
{
    // Both boxes ticked or both empty means no filter.
    if (includeGeneral == includeComplimentary)
        return std::nullopt;
    return includeComplimentary ? 1 : 0;
}

bool IncludedBill(const std::optional<bool>& complimentary, bool includeGeneral, bool includeComplimentary)
{
    const std::optional<int> wanted = ComplimentaryFilter(includeGeneral, includeComplimentary);
    return !wanted || (complimentary && int(*complimentary) == *wanted);
}

int SlotOf(const QTime& time, const SlotBoxes& boxes)
{
    // A bill without a valid time counts as midnight.
    const int t = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
    for (int k = 0; k < 5; ++k) {
        const int start = boxes[size_t(2 * k)] * 3600;
        const int end = boxes[size_t(2 * k + 1)] * 3600;
        // The end is exclusive. A slot from 22 to 6 runs past midnight, and equal hours cover the
        // whole day. The first slot that holds the time wins.
        const bool holds = start < end ? t >= start && t < end : t >= start || t < end;
        if (holds)
            return k;
    }
    return -1;
}

namespace {

void cascade(SlotBoxes& b, int i);

// A write that changes a box is itself an edit of that box.
void write(SlotBoxes& b, int i, int value)
{
    if (b[size_t(i)] == value)
        return;
    b[size_t(i)] = value;
    cascade(b, i);
}

// An end sets the next start, and a later box is raised if it is lower. With 6, 10, 10, 14, 14,
// 18, changing box 1 to 15 gives 6, 15, 15, 15, 15, 18. Box 9 returns to box 0's hour, which
// closes the day.
void cascade(SlotBoxes& b, int i)
{
    if (i == 1 || i == 3 || i == 5 || i == 7)
        write(b, i + 1, b[size_t(i)]);
    if (i == 0)
        write(b, 9, b[0]);
    if (i >= 1 && i <= 8 && b[size_t(i + 1)] < b[size_t(i)])
        write(b, i + 1, b[size_t(i)]);
    if ((i == 0 || i == 9) && b[9] != b[0])
        write(b, 9, b[0]);
}

} // namespace

SlotBoxes EditSlotBox(SlotBoxes boxes, int index, const QString& text)
{
    if (index < 0 || index > 9)
        return boxes;
    // Limits the hour before rounding: 25 becomes 24 and 7.5 becomes 8.
    const double value = std::clamp(leadingNumber(text), 0.0, 24.0);
    boxes[size_t(index)] = int(std::lround(value));
    cascade(boxes, index);
    return boxes;
}

std::array<QString, 5> SlotHeadings(const SlotBoxes& boxes)
{
    std::array<QString, 5> headings;
    for (size_t k = 0; k < 5; ++k)
        headings[k] = QStringLiteral("%1 to %2").arg(boxes[2 * k]).arg(boxes[2 * k + 1]);
    return headings;
}
