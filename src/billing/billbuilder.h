#pragma once

#include "billdayline.h"

#include "stays/chargednights.h"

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
