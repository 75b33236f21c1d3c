#include "billbuilder.h"

#include "billsource.h"
#include "billtaxes.h"

#include "common/apptitle.h"
#include "common/hotelday.h"
#include "common/session.h"
#include "common/values.h"
#include "kitchen/kotticket.h"
#include "stays/idlist.h"
#include "stays/staychain.h"
#include "stays/staychecks.h"
#include "stays/staykind.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <string_view>

QString BuiltBill::chainList() const
{
    return joinIds(chainIds);
}

namespace {

QDateTime toMinute(const QDateTime& moment)
{
    return QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
}

// Moves the span out to a day that lies beyond it.
void widen(QDate& first, QDate& last, const QDate& day)
{
    if (!day.isValid())
        return;
    if (!first.isValid() || day < first)
        first = day;
    if (!last.isValid() || day > last)
        last = day;
}

QDateTime toSecond(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDateTime earliest(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return std::min(a, b);
}

QDateTime latest(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return std::max(a, b);
}

void addCharge(BillDayLine& line, BuiltBill& bill, const BillCharge& c, Money& (*cell)(ChargeSet&),
               bool ticket)
{
    if (c.separate) {
        bill.separateMet = true;
        cell(line.separate) += c.amount;
        (ticket ? line.sepKotIds : line.sepMiscIds) << c.id;
    } else if (c.complimentary) {
        cell(line.complimentary) += c.amount;
        (ticket ? line.compKotIds : line.compMiscIds) << c.id;
    } else {
        cell(line.charged) += c.amount;
        (ticket ? line.kotIds : line.miscIds) << c.id;
    }
}

Money& roomServiceCell(ChargeSet& set)
{
    return set.roomService;
}
Money& miniBarCell(ChargeSet& set)
{
    return set.miniBar;
}

template <BillHead H> Money& headCell(ChargeSet& set)
{
    return set.head(H);
}
Money& (*const kMiscCells[4])(ChargeSet&) = {headCell<BillHead::Telephone>, headCell<BillHead::Laundry>,
                                             headCell<BillHead::MiscCharges>, headCell<BillHead::ExtraBed>};

// Complimentary amounts are free up to the pool of the head's allowances, used from the latest
// line back; the rest becomes charged.
void applyFreeLimit(BillDayLine& line, BillHead head, Money& pool)
{
    Money& charged = line.charged.head(head);
    Money& comp = line.complimentary.head(head);
    if (pool > Money() && comp >= pool) {
        charged = charged + comp - pool;
        comp = pool;
        pool = Money();
    } else if (pool > Money()) {
        pool -= comp;
    } else {
        charged += comp;
        comp = Money();
    }
}

void moveSeparateHead(BillDayLine& line, BillHead head)
{
    line.separate.head(head) += line.charged.head(head);
    line.charged.head(head) = Money();
    QList<qint64>& from = head == BillHead::RoomService ? line.kotIds : line.miscIds;
    QList<qint64>& to = head == BillHead::RoomService ? line.sepKotIds : line.sepMiscIds;
    to += from;
    from.clear();
}

BillRefusal amountRefusal(const QString& document, const QString& what, Money amount)
{
    return BillRefusal{QStringLiteral("%1: %2 is out of range (%3); the bill cannot be made until it is "
                                      "corrected.")
                           .arg(document, what, amount.toString00()),
                       QStringLiteral("Error")};
}

QString stayName(qint64 id, const QString& roomNo)
{
    return asciiTrim(roomNo).isEmpty() ? QStringLiteral("Stay %1").arg(id)
                                       : QStringLiteral("Stay %1 (room %2)").arg(id).arg(asciiTrim(roomNo));
}

// The first amount the bill is built from that lies past what a box takes, as a refusal naming its
// document.
std::optional<BillRefusal> storedPastRange(Database& db, const std::vector<BillSegment>& segments,
                                           const std::vector<BillCharge>& tickets,
                                           const std::vector<BillCharge>& miscBills)
{
    for (const BillSegment& g : segments) {
        if (!g.rate.fitsEntry())
            return amountRefusal(stayName(g.id, g.roomNo), QStringLiteral("its room rate"), g.rate);
        if (!g.bedRate.fitsEntry())
            return amountRefusal(stayName(g.id, g.roomNo), QStringLiteral("its extra bed rate"), g.bedRate);
    }
    for (const BillCharge& c : tickets)
        if (!c.amount.fitsEntry())
            return amountRefusal(QStringLiteral("KOT No. %1").arg(BillSource::ticketNumber(db, c.id)),
                                 QStringLiteral("its amount"), c.amount);
    for (const BillCharge& c : miscBills)
        if (!c.amount.fitsEntry())
            return amountRefusal(QStringLiteral("Misc Bill No. %1").arg(BillSource::miscBillNumber(db, c.id)),
                                 QStringLiteral("its amount"), c.amount);
    return std::nullopt;
}

} // namespace

const BillSegment* SegmentOfDay(const std::vector<BillSegment>& segments, const QDate& day)
{
    // A room change stores its "Reserve From" as the new segment's planned check-in. The hour of the
    // move and whether the guest has left since play no part, so every bill of a chain, in house or
    // after check-out, charges a night to the same segment.
    const auto holder = [&](bool liveOnly) -> const BillSegment* {
        const BillSegment* found = nullptr;
        QDate foundFrom; // invalid: from the chain's start
        for (const BillSegment& s : segments) {
            if (!s.roomFound || (liveOnly && !s.live))
                continue;
            const bool first = &s == &segments.front();
            const QDate from = first ? QDate() : s.plannedIn.isValid() ? s.plannedIn.date() : s.realIn.date();
            if (!first && (!from.isValid() || from > day))
                continue;
            // The latest period begun by the day; of two begun on one day, the later segment's.
            if (!found || !foundFrom.isValid() || from >= foundFrom) {
                found = &s;
                foundFrom = from;
            }
        }
        return found;
    };
    if (const BillSegment* g = holder(true))
        return g;
    return holder(false);
}

BillBuild BillBuilder::build(qint64 stayId, const QDateTime& now, const BillBuildOptions& options)
{
    try {
        return buildLines(stayId, now, options);
    } catch (const MoneyRangeError&) {
    } catch (const DbError& e) {
        if (!std::string_view(e.what()).starts_with("stored amount out of range"))
            throw;
    }
    // Amounts in range each, past it together, or one the money type cannot read at all.
    return BillRefusal{QStringLiteral("Stay %1: an amount stored with it is out of range; the bill cannot be "
                                      "made until it is corrected.")
                           .arg(stayId),
                       QStringLiteral("Error")};
}

BillBuild BillBuilder::buildLines(qint64 stayId, const QDateTime& now, const BillBuildOptions& options)
{
    if (stayId <= 0)
        return BillRefusal{QStringLiteral("Select Reservation/Checkin."), QStringLiteral("Error")};
    if (!now.isValid())
        return BillRefusal{QStringLiteral("Cant create bill for reservation rooms"), QStringLiteral("Error")};

    const StayChain chain = ChainOfStay(m_db, stayId);
    BuiltBill bill;
    bill.lastStayId = chain.last;
    bill.chainIds = chain.ids;
    if (chain.ids.isEmpty())
        return BillRefusal{{}, {}, false, true};

    const std::vector<BillSegment> segments = BillSource::segments(m_db, chain.ids);
    if (segments.empty())
        return BillRefusal{QStringLiteral("Record not found"), QStringLiteral("Reservation Does Not exist")};
    const BillSegment& firstRow = segments.front(); // the lowest id
    // A chain is billed as one stay: it ends where its last segment does, as the same guest unmoved
    // would be billed.
    const auto last = std::find_if(segments.begin(), segments.end(),
                                   [&](const BillSegment& s) { return s.id == chain.last; });
    const BillSegment& lastRow = last != segments.end() ? *last : segments.back();
    for (const BillSegment& s : segments)
        bill.stayVersions.emplace_back(s.id, s.version);

    QDateTime minRealIn, maxRealOut, minPlannedIn, maxPlannedOut;
    bool anyInHouse = false;
    for (const BillSegment& s : segments) {
        minRealIn = earliest(minRealIn, s.realIn);
        maxRealOut = latest(maxRealOut, s.realOut);
        minPlannedIn = earliest(minPlannedIn, s.plannedIn);
        maxPlannedOut = latest(maxPlannedOut, s.plannedOut);
        anyInHouse = anyInHouse || !s.realOut.isValid();
    }

    // The pickers: without a real check-in the window's picker holds the time it was cleared at.
    QDateTime checkInPicker = now;
    if (firstRow.realIn.isValid()) {
        bill.checkIn = minRealIn;
        checkInPicker = minRealIn;
    }
    if (firstRow.realOut.isValid() && !anyInHouse) {
        bill.checkOut = maxRealOut;
        bill.stayCheckedOut = true;
    } else {
        const auto open = std::find_if(segments.rbegin(), segments.rend(),
                                       [](const BillSegment& s) { return !s.realOut.isValid(); });
        const BillSegment& g = open != segments.rend() ? *open : lastRow;
        bill.pendingCheckOut = PendingCheckOut{g.id, g.number, g.kindTag, g.roomFound ? g.roomNo : QString()};
    }
    // The in-house bill runs to its picker while a segment is in house; the picker is never emptied.
    const bool toPicker = options.checkOutPicker.has_value();
    if (toPicker && !bill.checkOut)
        bill.checkOut = *options.checkOutPicker;
    if (toPicker && (!bill.checkOut->isValid() || toSecond(*bill.checkOut) < toSecond(checkInPicker)))
        return BillRefusal{QStringLiteral("Check out time Not Proper"),
                           QStringLiteral("Enter Proper Check Out Time"), true, false, true};
    // The picker checks out the chain's last segment: never before that segment came in.
    if (toPicker && !bill.stayCheckedOut && lastRow.realIn.isValid() &&
        toSecond(*bill.checkOut) < toSecond(lastRow.realIn))
        return BillRefusal{StayMessages::Period, QString()};

    const bool venue = options.days == BillDays::Calendar;
    const auto dayOf = [venue](const QDateTime& moment) {
        return venue ? moment.date() : HotelDay::of(moment);
    };
    const QDate today = now.date();
    const bool fromPlannedDay =
        firstRow.chargeFromPlanned && firstRow.kindTag == stayTag(StayKind::Reservation);
    // A room bill that runs to a check-out, real or the in-house bill's picker, charges the stay's
    // nights by the one rule the registers state them by; its span reaches beyond them only to the hotel
    // days of the arrival and the departure, whose charges fold into the nights next to them.
    const std::optional<QDateTime> runsTo = venue ? std::nullopt : bill.checkOut;
    const ChargedNights nights = NightsCharged(
        {firstRow.chargeFromPlanned, minPlannedIn.date(), bill.checkIn.value_or(QDateTime()), runsTo},
        m_grace);
    QDate firstDay, lastDay;
    if (runsTo) {
        firstDay = nights.first;
        lastDay = nights.last;
        if (bill.checkIn)
            widen(firstDay, lastDay, HotelDay::of(*bill.checkIn));
        widen(firstDay, lastDay, HotelDay::of(*runsTo));
    } else {
        if ((fromPlannedDay && firstRow.plannedIn.isValid()) || !firstRow.realIn.isValid())
            firstDay = firstRow.plannedIn.date();
        else
            firstDay = dayOf(firstRow.realIn);
        if (fromPlannedDay && lastRow.plannedOut.isValid())
            lastDay = std::min(lastRow.plannedOut.date(), today);
        else if (!lastRow.realOut.isValid())
            lastDay = lastRow.plannedOut.isValid() ? std::min(lastRow.plannedOut.date(), today.addDays(1))
                                                   : today.addDays(1);
        else
            lastDay = dayOf(lastRow.realOut);
        if (firstRow.chargeFromPlanned) {
            widen(firstDay, lastDay, minPlannedIn.date());
            widen(firstDay, lastDay, maxPlannedOut.date());
        }
        if (minRealIn.isValid())
            widen(firstDay, lastDay, dayOf(minRealIn));
        if (maxRealOut.isValid())
            widen(firstDay, lastDay, dayOf(maxRealOut));
    }

    const std::vector<BillCharge> tickets = BillSource::tickets(m_db, chain.ids);
    const std::vector<BillCharge> miscBills = BillSource::miscBills(m_db, chain.ids);
    if (auto refusal = storedPastRange(m_db, segments, tickets, miscBills))
        return *refusal;
    bill.chargesImage = BillSource::chargesImage(tickets, miscBills);

    QDateTime firstCharge, lastCharge, firstChargeStamp;
    for (const auto* list : {&tickets, &miscBills}) {
        QDateTime lo, hi;
        for (const BillCharge& c : *list) {
            lo = earliest(lo, c.stamp);
            hi = latest(hi, c.stamp);
        }
        if (lo.isValid())
            widen(firstDay, lastDay, dayOf(lo));
        if (hi.isValid())
            widen(firstDay, lastDay, dayOf(hi));
        if (lo.isValid() && (!firstCharge.isValid() || toMinute(lo) < firstCharge))
            firstChargeStamp = lo;
        firstCharge = lo.isValid() ? earliest(firstCharge, toMinute(lo)) : firstCharge;
        lastCharge = hi.isValid() ? latest(lastCharge, toMinute(hi)) : lastCharge;
    }

    if (firstCharge.isValid()) {
        const QDateTime in = toMinute(checkInPicker);
        if (firstCharge.date() < in.date() ||
            (firstCharge.date() == in.date() && in.time() > firstCharge.time()))
            return BillRefusal{QStringLiteral("Check in time is not proper, FIRST BILL DATE IS ") +
                                   displayStamp(firstChargeStamp),
                               programTitle(), true, false, toPicker};
        if (bill.checkOut) {
            const QDateTime out = toMinute(*bill.checkOut);
            if (lastCharge.date() > out.date() ||
                (lastCharge.date() == out.date() && out.time() < lastCharge.time()))
                return BillRefusal{QStringLiteral("Check Out time is not proper"), programTitle(), true};
        }
    }

    const QDate inDate = checkInPicker.date();
    // Only an arrival that happened: without one the picker holds the moment it was cleared at.
    const bool arrived = !venue && bill.checkIn.has_value();
    // A morning arrival's night is its own day's, also on a bill that ends before that day's noon: the
    // span reaches the night so that the early hotel day has a line to fold into.
    if (arrived && firstDay.isValid() && lastDay.isValid() && lastDay < nights.first)
        lastDay = nights.first;

    const qint64 dayCount = firstDay.isValid() && lastDay.isValid() ? firstDay.daysTo(lastDay) + 1 : 0;
    QDate rentFrom, rentTo;
    if (dayCount > 0) {
        if (venue) {
            // Venues have no early-arrival or late-departure rule: rent from the check-in day to the
            // check-out day.
            rentFrom = inDate;
            rentTo = bill.checkOut ? bill.checkOut->date() : inDate > today ? today.addDays(1) : today;
        } else if (runsTo && nights.last.isValid()) {
            rentFrom = nights.first;
            rentTo = nights.last;
        } else if (runsTo) {
            // Neither arrived nor planned: its whole span.
            rentFrom = firstDay;
            rentTo = lastDay;
        } else {
            // Still in house: rent by grace up to today (tomorrow for an arrival dated after today).
            rentFrom = nights.first;
            rentTo = inDate > today ? today.addDays(1) : today;
        }
        // A booking billed before it arrived is charged from its planned first day, whatever the hour.
        if (!bill.checkIn)
            rentFrom = firstDay;
    }

    const std::array<QList<qint64>, 4> outlets = BillSource::headOutlets(m_db);
    for (int k = 0; k < 4; ++k)
        bill.headHasOutlets[size_t(k)] = !outlets[size_t(k)].isEmpty();

    const auto addCharges = [&](BillDayLine& line, const std::vector<const BillCharge*>& dayTickets,
                                const std::vector<const BillCharge*>& dayMisc) {
        for (const BillCharge* c : dayTickets)
            if (c->head == BillHead::RoomService)
                addCharge(line, bill, *c, roomServiceCell, true);
        for (const BillCharge* c : dayTickets)
            if (c->outlet == kMiniBarOutlet)
                addCharge(line, bill, *c, miniBarCell, true);
        for (int k = 0; k < 4; ++k)
            for (const BillCharge* c : dayMisc)
                if (outlets[size_t(k)].contains(c->outlet))
                    addCharge(line, bill, *c, kMiscCells[k], false);
    };
    const auto takeRent = [](BillDayLine& line, const BillSegment* g) {
        if (!g)
            return;
        line.stayId = g->id;
        line.roomId = g->roomId;
        line.roomNo = g->roomNo;
        line.males = g->males;
        line.females = g->females;
        line.children = g->children;
        // Checked: a count of beds times a rate may pass the money range.
        line.charged.rent = SegmentDayRent(*g, g->rate);
    };

    if (venue && firstRow.consolidated) {
        // One line on the first day with every charge of the chain and the latest live segment's
        // rent once.
        std::vector<const BillCharge*> allTickets, allMisc;
        for (const BillCharge& c : tickets)
            allTickets.push_back(&c);
        for (const BillCharge& c : miscBills)
            allMisc.push_back(&c);
        BillDayLine line;
        line.day = firstDay;
        addCharges(line, allTickets, allMisc);
        for (auto it = segments.rbegin(); it != segments.rend(); ++it)
            if (it->live && it->roomFound) {
                takeRent(line, &*it);
                break;
            }
        bill.lines << line;
    } else {
        // Charges by day, each list in key order.
        std::map<QDate, std::vector<const BillCharge*>> ticketsOfDay, miscOfDay;
        for (const BillCharge& c : tickets)
            ticketsOfDay[venue ? c.day : c.hotelDay].push_back(&c);
        for (const BillCharge& c : miscBills)
            miscOfDay[venue ? c.day : c.hotelDay].push_back(&c);

        bill.lines.reserve(bill.lines.size() + dayCount);
        for (qint64 i = 0; i < dayCount; ++i) {
            const QDate day = firstDay.addDays(i);
            BillDayLine line;
            line.day = day;
            addCharges(line, ticketsOfDay[day], miscOfDay[day]);
            const bool outside = day < rentFrom || day > rentTo;
            const bool charged = runsTo ? !outside : !(m_grace.rentByGrace && dayCount > 1 && outside);
            takeRent(line, charged ? SegmentOfDay(segments, day) : nullptr);
            bill.lines << std::move(line);
        }
    }

    // The hotel days of the arrival and the departure that are no night of the stay fold into the nights
    // next to them: a morning arrival's early hotel day into its own, a departure in grace into the night
    // before.
    while (arrived && bill.lines.size() > 1 && bill.lines[0].day < nights.first) {
        FoldDayLine(bill.lines[0], bill.lines[1]);
        bill.lines.removeFirst();
    }
    while (runsTo && nights.last.isValid() && bill.lines.size() > 1 && bill.lines.last().day > nights.last) {
        FoldDayLine(bill.lines.last(), bill.lines[bill.lines.size() - 2]);
        bill.lines.removeLast();
    }

    // Free limits, separate heads and taxes, over the lines with a stay, last to first.
    QHash<qint64, const BillSegment*> segmentById;
    QList<qint64> rooms;
    for (const BillSegment& s : segments) {
        segmentById.insert(s.id, &s);
        rooms << s.roomId;
    }
    const std::vector<StayHeadRow> limits = BillSource::freeLimits(m_db, chain.ids);
    const std::vector<StayHeadRow> separateRows = BillSource::separateHeads(m_db, chain.ids);
    const std::vector<RatePeriod> periods =
        dayCount > 0 ? BillSource::periods(m_db, firstDay, lastDay) : std::vector<RatePeriod>{};
    const std::vector<RoomTariff> tariffs =
        dayCount > 0 ? BillSource::tariffs(m_db, rooms, firstDay, lastDay) : std::vector<RoomTariff>{};

    std::array<Money, 5> pool{};
    std::array<bool, 5> limited{};
    for (const BillDayLine& line : bill.lines) {
        if (line.stayId <= 0)
            continue;
        for (const StayHeadRow& r : limits)
            if (r.stayId == line.stayId && r.head) {
                limited[size_t(*r.head) - 1] = true;
                pool[size_t(*r.head) - 1] += r.amount;
            }
    }
    for (qsizetype i = bill.lines.size() - 1; i >= 0; --i) {
        BillDayLine& line = bill.lines[i];
        if (line.stayId <= 0) {
            // Its charges still count in the bill total.
            line.charged.total = SumDayLine(line);
            continue;
        }
        for (BillHead h : kAllHeads)
            if (limited[size_t(h) - 1])
                applyFreeLimit(line, h, pool[size_t(h) - 1]);
        for (BillHead h : kAllHeads) {
            Money& charged = line.charged.head(h);
            Money& comp = line.complimentary.head(h);
            charged = std::max(charged, Money());
            comp = std::max(comp, Money());
        }
        for (const StayHeadRow& r : separateRows)
            if (r.stayId == line.stayId && r.head)
                moveSeparateHead(line, *r.head);

        LineTaxInputs in;
        if (const BillSegment* g = segmentById.value(line.stayId)) {
            line.males = g->males;
            line.females = g->females;
            line.children = g->children;
            in.rentIncludesTax = g->rateIncludesTax;
            in.servicePercent = Money::fromDouble(g->servicePercent).roundedTo2().toDouble();
        }
        if (const RatePeriod* p = PeriodOfDay(periods, line.day)) {
            in.luxuryRate = p->luxuryRate;
            in.luxuryLimit = p->luxuryLimit;
        }
        if (const RoomTariff* t = TariffOfDay(tariffs, line.roomId, line.day)) {
            in.taxSingle = t->taxSingle;
            in.taxTwin = t->taxTwin;
        }
        calculate_taxes(line, in);
        line.charged.total = SumDayLine(line);
    }
    return bill;
}
