#pragma once

#include "staychanges.h"

#include "common/database.h"
#include "common/field.h"
#include "common/money.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// A free-limit line of a stay: the outlet's id, its code (empty when the outlet is gone) and the
// amount.
struct FreeLimitLine
{
    qint64 channelId = 0;
    QString outletCode;
    Money amount;
};

// A stay row with its three side lists, as a stay window shows them.
struct StayRecord
{
    qint64 id = 0;
    qint64 number = 0;
    QString tag;
    qint64 version = 0; // what a save over it checks (RowVersion)
    qint64 billNo = 0;
    FieldValues values; // by the stay field list
    // The to-do lines by serial: type, priority, subject, date, name, time, details, guest event,
    // adults, children, infants, serial.
    std::vector<QStringList> toDo;
    std::vector<FreeLimitLine> freeLimits; // by key
    std::vector<qint64> separateBill;      // outlet ids, by key
    StayImage image;                       // what a refused save over it tells changed from
};

// A stay's free allowances and separately billed outlets as stored, each list by key.
struct StayTerms
{
    std::vector<std::pair<qint64, Money>> freeLimits; // outlet id and the allowance a day
    std::vector<qint64> separateBill;                 // outlet ids; a row without one is left out

    bool operator==(const StayTerms&) const = default;
};

// The neighbours of a segment in its room-change chain, as its row names them, and its stored real
// moments (invalid when none).
struct ChainLinks
{
    std::optional<qint64> next;
    std::optional<qint64> previous;
    QDateTime realCheckIn;
    QDateTime realCheckOut;
};

// The stored columns of a to-do line, from its type to its serial.
const QStringList& stayToDoColumns();

// The reads of the stay windows; every value is bound.
namespace StayStore {

// The live stay with this id; none for a deleted or missing one (unless deleted ones are asked for).
std::optional<StayRecord> load(Database& db, qint64 id, bool includeDeleted = false);
// The stay's terms, deleted or not.
StayTerms terms(Database& db, qint64 stayId);
// The stay with this id, deleted or not, as a refusal compares it; none when no row has the id.
std::optional<StayImage> image(Database& db, qint64 id);
// The first stay (by id) of any kind with this number, deleted ones included.
std::optional<qint64> idByNumber(Database& db, qint64 number);
// The segment's advance from its live advance vouchers: receipts less payments when net, else every
// voucher's lines added up whatever its kind.
Money advance(Database& db, qint64 stayId, bool net = true);
// The links the segment's row holds (deleted or not); none when no row has the id.
std::optional<ChainLinks> links(Database& db, qint64 stayId);
// The room number of a live segment (empty for a segment without a room); none when the segment is
// deleted or missing.
std::optional<QString> liveSegmentRoom(Database& db, qint64 stayId);

} // namespace StayStore
