#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>
#include <utility>
#include <vector>

enum class PeriodUnit
{
    Month,
    Day,
};

struct SalesPeriod
{
    QDate first;
    QDate last;
    QString text; // "MMM/yyyy" or "dd/MMM/yyyy" of the first day
};

// The months or days of the sales windows from..to, both included; none when to is before from.
class SalesPeriods
{
public:
    SalesPeriods(PeriodUnit unit, const QDate& from, const QDate& to);

    // Where the monthly pickers move: the first day of from's month, the last day of to's.
    static std::pair<QDate, QDate> wholeMonths(const QDate& from, const QDate& to);

    const std::vector<SalesPeriod>& periods() const { return m_periods; }
    bool isEmpty() const { return m_periods.empty(); }
    QDate first() const { return m_periods.empty() ? QDate() : m_periods.front().first; }
    QDate last() const { return m_periods.empty() ? QDate() : m_periods.back().last; }
    // The period that holds the day; -1 when none does.
    int indexOf(const QDate& day) const;

private:
    PeriodUnit m_unit;
    std::vector<SalesPeriod> m_periods;
};

// The bill-kind filter of the two boxes: exactly one ticked keeps the bills of that flag (a Null
// flag is neither); both or neither keep every bill.
bool IncludedBill(const std::optional<bool>& complimentary, bool includeGeneral, bool includeComplimentary);
// The same as a value to compare the flag with; none when every bill counts.
std::optional<int> ComplimentaryFilter(bool includeGeneral, bool includeComplimentary);

// The five time slots as start and end hours, slot k in boxes 2k and 2k + 1.
using SlotBoxes = std::array<int, 10>;
inline constexpr SlotBoxes kDefaultSlotBoxes{7, 11, 11, 16, 16, 19, 19, 23, 23, 7};

// The first slot (0 to 4) that holds the time; -1 when none does. A start below its end holds
// [start:00:00, end:00:00); an end not above the start runs past midnight; hour 24 is the end of the
// day. A time not given counts as 00:00:00.
int SlotOf(const QTime& time, const SlotBoxes& boxes);

// The boxes after box index was given the text: its leading number made whole and kept within 0 to
// 24; the end of slots 1 to 4 carries to the next start, box 9 always equals box 0, and a box below
// the one before it is raised, each change running the same rules.
SlotBoxes EditSlotBox(SlotBoxes boxes, int index, const QString& text);

// The slot headings, "7 to 11" and so on.
std::array<QString, 5> SlotHeadings(const SlotBoxes& boxes);
