/*
 * Holds the amounts of one bill day and shows them as grid text. They sit in three parallel sets,
 * charged, complimentary and separate, and cell() finds the one behind a column by trying a column
 * table against each set, so grids with different layouts can read the same line. FoldDayLine
 * merges one line into another and reworks the stored totals, while SumDayLine works a total out
 * afresh from the charged set and leaves storing it to the caller.
 */
#include "billdayline.h"

#include "common/values.h"
#include "stays/idlist.h"

Money& ChargeSet::head(BillHead head)
{
    switch (head) {
    case BillHead::Telephone:
        return telephone;
    case BillHead::Laundry:
        return laundry;
    case BillHead::MiscCharges:
        return misc;
    case BillHead::ExtraBed:
        return extraBed;
    case BillHead::RoomService:
        // Room service leaves the switch for the return below, which also gives a value outside
        // the five heads a valid reference.
        break;
    }
    return roomService;
}

Money ChargeSet::head(BillHead h) const
{
    // The cast just borrows the other overload's choice of member: nothing is written, and the
    // caller gets a copy.
    return const_cast<ChargeSet*>(this)->head(h);
}

ChargeSet& ChargeSet::operator+=(const ChargeSet& o)
{
    roomService += o.roomService;
    miniBar += o.miniBar;
    rent += o.rent;
    telephone += o.telephone;
    laundry += o.laundry;
    misc += o.misc;
    extraBed += o.extraBed;
    serviceCharge += o.serviceCharge;
    luxuryTax += o.luxuryTax;
    salesTax += o.salesTax;
    // Totals are added as they stand, so a caller that then changes an amount has to work the
    // total out again, as FoldDayLine does.
    total += o.total;
    return *this;
}

namespace {

// The column of each amount of a set, in the order charged, complimentary, separate.
struct SetColumns
{
    // The tables below fill these by position, and as they are plain ints a swapped pair would
    // still compile and show one amount under another's column.
    int roomService, miniBar, rent, serviceCharge, luxuryTax, salesTax, total;
};
constexpr SetColumns kCharged{BillColumns::RoomService,   BillColumns::MiniBar,   BillColumns::RoomRent,
                              BillColumns::ServiceCharge, BillColumns::LuxuryTax, BillColumns::SalesTax,
                              BillColumns::Total};
constexpr SetColumns kComplimentary{BillColumns::CompRoomService, BillColumns::CompMiniBar,
                                    BillColumns::CompRoomRent,    BillColumns::CompServiceCharge,
                                    BillColumns::CompLuxuryTax,   BillColumns::CompSalesTax,
                                    BillColumns::CompTotal};

// Misc head k sits at the rent's column + k in every set.
const Money* amountAt(const ChargeSet& set, const SetColumns& at, int column)
{
    if (column == at.roomService)
        return &set.roomService;
    if (column == at.miniBar)
        return &set.miniBar;
    if (column == at.rent)
        return &set.rent;
    if (column == at.serviceCharge)
        return &set.serviceCharge;
    if (column == at.luxuryTax)
        return &set.luxuryTax;
    if (column == at.salesTax)
        return &set.salesTax;
    if (column == at.total)
        return &set.total;
    // In the charged set column 8 is 6 + 2, laundry. The cast picks the overload that returns a
    // reference, since the const one returns a copy and a pointer to the member is needed here.
    for (BillHead h : kMiscHeads)
        if (column == at.rent + int(h))
            return &const_cast<ChargeSet&>(set).head(h);
    return nullptr;
}

} // namespace

QString BillDayLine::cell(int column, const BillGridLayout& layout) const
{
    using namespace BillColumns;
    switch (column) {
    case Date:
        return day.isValid() ? displayDate(day) : QString();
    case RoomNo:
        return roomNo;
    case Males:
        return QString::number(males);
    case Females:
        return QString::number(females);
    case Children:
        return QString::number(children);
    case CompKotIds:
        return joinIds(compKotIds);
    case CompMiscIds:
        return joinIds(compMiscIds);
    case SepKotIds:
        return joinIds(sepKotIds);
    case SepMiscIds:
        return joinIds(sepMiscIds);
    case RoomId:
        return QString::number(roomId);
    case StayId:
        return QString::number(stayId);
    case KotIds:
        return joinIds(kotIds);
    case MiscIds:
        return joinIds(miscIds);
    case RemovedMark:
        return removedMark;
    default:
        break;
    }
    // Built per call because the layout moves this set: column 53 is the separate rent on the room
    // bill but separate misc charges (50 + 3) on the in-house grid.
    const SetColumns sep{
        BillColumns::SepRoomService, BillColumns::SepMiniBar, layout.sepRoomRent, layout.sepServiceCharge,
        layout.sepLuxuryTax,         layout.sepSalesTax,      layout.sepTotal};
    const std::pair<const ChargeSet*, const SetColumns*> sets[] = {
        {&charged, &kCharged}, {&complimentary, &kComplimentary}, {&separate, &sep}};
    // The column ranges of the three sets do not overlap in either layout, so the first match is
    // the sole one. A column that belongs to no set, such as 4, ends as an empty string.
    for (const auto& [set, at] : sets)
        if (const Money* m = amountAt(*set, *at, column))
            return m->toString00();
    return QString();
}

Money SumDayLine(const BillDayLine& line)
{
    const ChargeSet& c = line.charged;
    return c.roomService + c.miniBar + c.rent + c.telephone + c.laundry + c.misc + c.extraBed + c.luxuryTax +
           c.salesTax;
}

namespace {

// Earlier line's ids first.
QList<qint64> joined(const QList<qint64>& earlier, const QList<qint64>& later)
{
    return earlier + later;
}

// The fold's totals leave out the mini bar; the charged one also the service charge.
Money foldTotal(const ChargeSet& c, bool withServiceCharge)
{
    return c.roomService + c.rent + c.telephone + c.laundry + c.misc + c.extraBed + c.luxuryTax + c.salesTax +
           (withServiceCharge ? c.serviceCharge : Money());
}

} // namespace

void FoldDayLine(const BillDayLine& from, BillDayLine& into)
{
    // Lines may be folded forward or back, so the dates decide whose ids lead; with equal days
    // those of `into` do.
    const bool fromEarlier = from.day < into.day;
    // The addition below brings the folded day's charged rent along, so the old value is kept and
    // put back.
    const Money rent = into.charged.rent;
    into.charged += from.charged;
    into.charged.rent = rent;
    into.complimentary += from.complimentary;
    into.separate += from.separate;
    const auto join = [&](QList<qint64>& target, const QList<qint64>& source) {
        target = fromEarlier ? joined(source, target) : joined(target, source);
    };
    join(into.kotIds, from.kotIds);
    join(into.miscIds, from.miscIds);
    join(into.compKotIds, from.compKotIds);
    join(into.compMiscIds, from.compMiscIds);
    join(into.sepKotIds, from.sepKotIds);
    join(into.sepMiscIds, from.sepMiscIds);
    // The added totals still hold the folded rent. With rent 1000 on both lines and laundry 50 on
    // `from`, adding gives 1000 + 1050 = 2050, and this makes it 1050. It has to follow the
    // restored rent.
    into.charged.total = foldTotal(into.charged, false);
    into.complimentary.total = foldTotal(into.complimentary, true);
    into.separate.total = foldTotal(into.separate, true);
}
