#pragma once

#include <QDateTime>
#include <QMultiHash>

#include <optional>

class Database;

// Which stay holds a room at a minute, read once for a run that asks it of many rooms and minutes.
// A stay of a kind that occupies a room holds it from the minute of its real check-in to the minute of
// its real check-out, both included (open while in house); a waiting-list entry holds none, whatever
// its moments say. Where two stays hold one room at a minute (a change-over on the minute), the one
// checked in later does.
class RoomHolders
{
public:
    struct Holder
    {
        qint64 stayId = 0;
        qint64 guestId = 0;
        bool billed = false; // its bill was saved when the stays were read
        QDateTime in;
        QDateTime out; // invalid while in house
    };

    // The stays that may hold a room at some minute from `from` to `to` (an invalid end: no bound).
    static RoomHolders load(Database& db, const QDateTime& from = {}, const QDateTime& to = {});
    std::optional<Holder> at(qint64 roomId, const QDateTime& moment) const;

private:
    QMultiHash<qint64, Holder> m_byRoom;
};
