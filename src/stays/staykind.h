#pragma once

#include "common/database.h"

#include <QString>

#include <array>
#include <optional>

// The kind of a stay, stored as one character by its code in tag_reserv_chkin_walkin. The tags are
// never trimmed: Qt's trim would strip character 160, the reservation.
enum class StayKind : char16_t
{
    Reservation = 160,
    WalkIn = 161,
    NotInUse = 162,
    Conference = 163,
    Banquet = 164,
    Lawn = 165,
    Hall = 166,
    Waiting = 185,
};

// Every kind that occupies a room; the waiting list does not.
inline constexpr std::array<StayKind, 7> kCountedStayKinds = {
    StayKind::Reservation, StayKind::WalkIn, StayKind::NotInUse, StayKind::Conference,
    StayKind::Banquet,     StayKind::Lawn,   StayKind::Hall};

// The stored one-character tag, to be bound as a value.
QString stayTag(StayKind kind);
std::optional<StayKind> stayKindOfTag(const QString& tag);
// What the stay's own window calls a stay of the kind ("Walk In", "Conference Booking"); "Stay"
// when the kind is unknown.
QString stayKindName(std::optional<StayKind> kind);
// A stay as its window's clerk knows it, by its stored tag and number: "Walk In No. 12".
QString stayNumbered(const QString& tag, const QString& number);
bool isCountedKind(StayKind kind);

// " AND column IN (?, ...)" over the counted kinds, and the tags to bind for it.
QString countedKindsCondition(const QString& column = QStringLiteral("tag_reserv_chkin_walkin"));
void bindCountedKinds(SqlParams& params);

// What a stay row stands for; the table has no status column. Deleted and billed come before the
// others, since they lock the row whatever else it says.
enum class StayState
{
    Waiting,
    Expected,
    InHouse,
    CheckedOut,
    ClosedByRoomChange,
    Billed,
    Deleted,
};

struct StayFacts
{
    QString tag;
    bool realCheckIn = false;
    bool realCheckOut = false;
    qint64 nextSegment = 0; // change_room_reser_id, 0 when none
    qint64 billNo = 0;      // hotelbillno, 0 when none
    bool deleted = false;
};

StayState stayState(const StayFacts& facts);
// From a stay row that holds the columns above.
StayState stayState(const Row& row);
