#pragma once

#include "billbuilder.h"
#include "billcolumns.h"

#include "common/database.h"
#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

class Database;

// " IN (?, ?)" with each distinct id bound once; " IN (?)" bound to 0, which matches no row, for none.
QString inList(const QList<qint64>& ids, SqlParams& params);

// What a build reads of the database, each read once for the whole chain and span.

struct BillSegment
{
    qint64 id = 0;
    qint64 number = 0;  // reservation_NUMBER, within the stay's kind
    qint64 version = 0; // the stay's RowVersion as read
    bool live = true;
    bool chargeFromPlanned = false;
    bool consolidated = false; // Amtconsolidated 1: one lump-sum venue line
    QString kindTag;
    QDateTime plannedIn;
    QDateTime plannedOut;
    QDateTime realIn;
    QDateTime realOut;
    Money rate;
    Money bedRate;
    double beds = 0;
    int males = 0;
    int females = 0;
    int children = 0;
    double servicePercent = 0;
    bool rateIncludesTax = false;
    qint64 roomId = 0;
    bool roomFound = false; // the room row exists
    QString roomNo;
};

// A day's rent of the segment at a room rate: the rate and its extra beds, each to cents. Throws
// MoneyRangeError when a count of beds times their rate passes the money range.
Money SegmentDayRent(const BillSegment& segment, Money rate);

struct BillCharge
{
    qint64 id = 0;
    QDate hotelDay;  // by Kdate and Ktime
    QDate day;       // Kdate: the calendar day venue bills bill it on
    QDateTime stamp; // Kdatetime
    bool separate = false;
    bool complimentary = false;
    // What the bill charges of it, to cents: a misc bill's net; a ticket's net less its complimentary
    // lines (kotChargeableNet).
    Money amount;
    Money net;         // the document's own net (NetTotal), as it shows and posts it
    qint64 outlet = 0; // ChannelMaster id
    qint64 stayId = 0; // the segment it was charged to
    // A ticket's head by its outlet (BillHeadOfOutlet): room service for every kitchen outlet but the
    // mini bar. Misc bills take theirs from the head settings.
    std::optional<BillHead> head;
};

// A free-limit or separate-bill row of a stay, its outlet read as a bill head.
struct StayHeadRow
{
    qint64 stayId = 0;
    std::optional<BillHead> head;
    Money amount; // the allowance per day (free limits only)
};

struct RatePeriod
{
    QDate from;
    QDate to;
    double luxuryRate = 0;
    Money luxuryLimit;
};

// The period of a day: the first of them that holds it, in the order they were read.
const RatePeriod* PeriodOfDay(const std::vector<RatePeriod>& periods, const QDate& day);

struct RoomTariff
{
    qint64 roomId = 0;
    QDate from;
    QDate to;
    double taxSingle = 0;
    double taxTwin = 0;
};

// The room's tariff on a day: the first that holds it, in the order they were read.
const RoomTariff* TariffOfDay(const std::vector<RoomTariff>& tariffs, qint64 roomId, const QDate& day);

namespace BillSource {

std::vector<BillSegment> segments(Database& db, const QList<qint64>& chain);
// The stays a saved bill covers (hotelbillno), through that column's index.
std::vector<BillSegment> segmentsOfBill(Database& db, qint64 billId);
std::vector<BillCharge> tickets(Database& db, const QList<qint64>& chain);
std::vector<BillCharge> miscBills(Database& db, const QList<qint64>& chain);
// The chain's tickets and misc bills, as a bill is worked out from them: the bill's save compares
// them with the same read under its locks, so a charge saved, changed or deleted at another desk
// after the bill was opened is not left out of it or billed as it no longer is.
ChargesImage chargesImage(const std::vector<BillCharge>& tickets, const std::vector<BillCharge>& miscBills);
ChargesImage chargesImage(Database& db, const QList<qint64>& chain);
// The outlets of each misc head (1..4), from every row of the head settings; a misc outlet that no row
// lists (every outlet the hotel adds) is billed under head 3, misc charges.
std::array<QList<qint64>, 4> headOutlets(Database& db);
std::vector<StayHeadRow> freeLimits(Database& db, const QList<qint64>& chain);
std::vector<StayHeadRow> separateHeads(Database& db, const QList<qint64>& chain);
std::vector<RatePeriod> periods(Database& db, const QDate& first, const QDate& last);
std::vector<RoomTariff> tariffs(Database& db, const QList<qint64>& rooms, const QDate& first,
                                const QDate& last);
// The numbers a clerk knows a ticket and a misc bill by, for a message (0 for none).
qint64 ticketNumber(Database& db, qint64 ticketId);
qint64 miscBillNumber(Database& db, qint64 billId);

} // namespace BillSource
