#pragma once

#include <QDateTime>
#include <QMultiHash>

#include <optional>

class Database;

// Which stay holds a room at a minute, read once for a run that asks it of many rooms and minutes.
// A stay of a kind that occupies a room holds it from the minute of its real check-in to the minute of
// its real check-out, both included (open while in house); a waiting-list entry holds none, whatever
// its moments say. A stay stands in the room of its latest copy in the change log at or before the
// minute, a copy standing from its save, or a room change's from the moment the change names (so a
// guest moved in place on the arrival's day held the old room until that moment, however much later the
// move was saved); before its first copy it stands in that copy's room, and from its last copy on (or
// throughout, where the log holds none of it, as for stays of older versions) in the room it holds now. Where
// two stays hold one room at a minute (a change-over on the minute), the one that came into it later does.
class RoomHolders
{
public:
    struct Holder
    {
        qint64 stayId = 0;
        qint64 guestId = 0;
        bool billed = false; // its bill was saved when the stays were read
        QDateTime in;
        QDateTime out;   // invalid while in house
        QDateTime since; // when it came into this room: its check-in, or the move that brought it here
        QDateTime until; // the move on to another room, whose minute it no longer holds this one;
                         // invalid: none did
    };

    // The stays that may hold a room at some minute from `from` to `to` (an invalid end: no bound).
    static RoomHolders load(Database& db, const QDateTime& from = {}, const QDateTime& to = {});
    std::optional<Holder> at(qint64 roomId, const QDateTime& moment) const;

private:
    QMultiHash<qint64, Holder> m_byRoom; // a stay under each room it stood in
};
