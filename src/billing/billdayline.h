#pragma once

#include "billcolumns.h"

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// One set of a day's amounts: the charged set, or its complimentary or separate-bill twin.
struct ChargeSet
{
    Money roomService; // room service and kitchen tickets
    Money miniBar;
    Money rent;
    Money telephone;
    Money laundry;
    Money misc;
    Money extraBed;
    Money serviceCharge;
    Money luxuryTax;
    Money salesTax;
    Money total;

    Money& head(BillHead head);
    Money head(BillHead head) const;

    // Every amount of both sets added (the total as well).
    ChargeSet& operator+=(const ChargeSet& other);
    bool operator==(const ChargeSet&) const = default;
};

// One hotel day of a room bill.
struct BillDayLine
{
    QDate day;
    QString roomNo;
    qint64 roomId = 0;
    qint64 stayId = 0; // 0: no stay (not charged, or a hand-entered line)
    int males = 0;
    int females = 0;
    int children = 0;

    ChargeSet charged;
    ChargeSet complimentary;
    ChargeSet separate;

    QList<qint64> kotIds;
    QList<qint64> miscIds;
    QList<qint64> compKotIds;
    QList<qint64> compMiscIds;
    QList<qint64> sepKotIds;
    QList<qint64> sepMiscIds;

    QString removedMark; // character 161 once removed from the bill; empty on a live line
    // The luxury-tax rate (per cent) the line's taxes were worked out at; none on a hand line added
    // with its taxes typed, or on a line saved before the rate was kept with it.
    std::optional<double> luxuryRate;

    // Totals, saves and prints count a line with a date and no removal mark.
    bool counted() const { return day.isValid() && removedMark.isEmpty(); }

    // The grid's text of a column, as the bill grid shows it ("0.00" amounts, ids joined by ", ").
    QString cell(int column, const BillGridLayout& layout = kRoomBillGrid) const;

    bool operator==(const BillDayLine&) const = default;
};

// Total of a day line: charged room service, mini bar, rent, the four misc heads, luxury and sales
// tax; the service charge stands beside it.
Money SumDayLine(const BillDayLine& line);

// Folds the day line `from` into its neighbour `into` (a grace day): amounts added, id lists joined
// earlier first, the totals worked out again; the folded day's rent, persons and ids are dropped.
void FoldDayLine(const BillDayLine& from, BillDayLine& into);
