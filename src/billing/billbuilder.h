#pragma once

#include "billdayline.h"

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class Database;
struct BillSegment;

// The segment a night (a hotel or calendar day) is charged to: the one whose period holds it by the
// room changes' "Reserve From", each later segment's period starting on its planned check-in (its real
// check-in's date without one) and the first (the lowest id) holding every night before the next one's.
// Live segments first, then any; only segments whose room exists; none when no segment qualifies.
const BillSegment* SegmentOfDay(const std::vector<BillSegment>& segments, const QDate& day);

// Stays by id, each with the RowVersion a bill was worked out from.
using StayVersions = std::vector<std::pair<qint64, qint64>>;

// One ticket or misc bill as a bill is worked out from it; its stamp to the second.
struct ChargeImage
{
    bool ticket = false;
    qint64 id = 0;
    Money amount;
    QDate hotelDay;
    QDate stampDay;
    QTime stampTime;
    bool separate = false;
    bool complimentary = false;
    qint64 outlet = 0;

    bool operator==(const ChargeImage&) const = default;
};
using ChargesImage = std::vector<ChargeImage>;

// A segment of a chain that has not left, as the clerk finds it: the bill waits for its check-out.
struct PendingCheckOut
{
    qint64 stayId = 0;
    qint64 number = 0; // reservation_NUMBER, within its kind
    QString kindTag;
    QString roomNo; // "" when its room is gone
};

// The day lines of a stay's chain, built from the database (reads only).
struct BuiltBill
{
    qint64 lastStayId = 0;             // the chain's last segment: the stay the bill is saved under
    QList<qint64> chainIds;            // the chain list, repeats kept (reservation_ID_all)
    QString chainList() const;         // "B, A, C"
    std::optional<QDateTime> checkIn;  // earliest real check-in of the chain
    std::optional<QDateTime> checkOut; // latest real check-out, once every segment has left
    bool stayCheckedOut = false;
    std::optional<PendingCheckOut> pendingCheckOut; // the latest segment not checked out, until all are
    QList<BillDayLine> lines;
    ChargesImage chargesImage; // the tickets and misc bills the lines were worked out from
    StayVersions stayVersions; // each stay of the chain and the version its lines were worked out from
    bool separateMet = false;  // a charge went on the separate bill: print it too
    // Misc heads 1..4 fed by no outlet: their cells are shown empty.
    std::array<bool, 4> headHasOutlets{};
};

// Why a stay cannot be billed, with what the window does about it.
struct BillRefusal
{
    QString message;
    QString title;
    bool resetWindow = false; // the window is cleared
    bool silent = false;      // nothing to show
    bool refillList = false;  // the in-house bill lists its rooms again as well
};

using BillBuild = std::variant<BuiltBill, BillRefusal>;

// The bill settings the builder reads: grace times and whether the rent follows them. A departure
// grace that is "" or not a time gives no departure grace; an arrival grace that is not set is
// 06:00 for a stay that has arrived, so that a morning arrival is billed from its own day and one
// before 06:00 from the night before.
struct GraceSettings
{
    QString arrivalGrace;
    QString departureGrace;
    bool rentByGrace = false;

    static GraceSettings current(); // gArrivalGraceTime, gDepartureGraceTime, gArrivalGraceOn
    static QTime defaultArrivalGrace() { return QTime(6, 0); }
    // The arrival grace time as the bills apply it: the default where none is set.
    QTime arrivalTime() const;
};

// The day a bill dates an arrival's first night: a morning arrival from the arrival grace time to noon
// is billed from its own day, any other from the hotel day it came in on. The registers list an
// arrival under the same day.
QDate ArrivalNight(const QDateTime& arrival, const GraceSettings& grace = GraceSettings::current());
// The first moment of arrival that is billed from the night: the arrivals from it up to the next
// night's first moment are that night's.
QDateTime ArrivalNightStart(const QDate& night, const GraceSettings& grace = GraceSettings::current());

// What a stay's nights are charged by: its chain's "Charge From Day of reservation" (the first
// segment's), earliest planned arrival and earliest real check-in (invalid: not arrived yet), and the
// moment the bill runs to: the real check-out, or the in-house bill's check-out picker (none while the
// room bill runs on as far as a stay in house has gone).
struct StayNights
{
    bool fromPlannedDay = false;
    QDate plannedFirst;
    QDateTime arrival;
    std::optional<QDateTime> departure;
};

// The nights a bill charges a stay, both included; the last is invalid while it runs to no moment.
struct ChargedNights
{
    QDate first;
    QDate last;

    std::optional<qint64> count() const
    {
        return first.isValid() && last.isValid() ? std::optional(first.daysTo(last) + 1) : std::nullopt;
    }
};

// The one rule of the nights a stay is charged, for every bill and every register that states them:
// from the arrival's own night (a booking not yet arrived: its planned first day), with "Charge From
// Day of reservation" from the earlier of that and the planned first night, through the hotel day of
// the departure (of one from noon to the departure grace time, the night before), one at the least.
// So a morning arrival's night is folded into its own day only where no planned night covers it.
ChargedNights NightsCharged(const StayNights& stay, const GraceSettings& grace = GraceSettings::current());

// How a build lays out its lines: the room bill by hotel days with its grace rules; the venue bills
// by calendar days (a charge on the line of its Kdate), or as one consolidated line.
enum class BillDays
{
    Hotel,
    Calendar,
};

// How a member builds.
struct BillBuildOptions
{
    BillDays days = BillDays::Hotel;
    // Set: the bill runs to this moment while a segment is in house (invalid: the picker is empty);
    // the in-house bill's check-out picker.
    std::optional<QDateTime> checkOutPicker = {};
};

class BillBuilder
{
public:
    explicit BillBuilder(Database& db, GraceSettings grace = GraceSettings::current())
        : m_db(db), m_grace(grace)
    {
    }

    // reservationdate: the day lines of the chain of the stay, as of now (the server's time). An
    // amount stored past what a box takes (by another program, or before amounts were bounded) is
    // refused with a message naming the document that holds it.
    BillBuild build(qint64 stayId, const QDateTime& now, const BillBuildOptions& options = {});

private:
    BillBuild buildLines(qint64 stayId, const QDateTime& now, const BillBuildOptions& options);

    Database& m_db;
    GraceSettings m_grace;
};
