#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <vector>

class Database;

// The questions every booking, moving or check-in window asks of the stay table before it saves.
// They show and write nothing and run on the caller's connection, so inside a save they see its
// unsaved rows. A room id of 0 or less searches every room; an excluded stay id above 0 leaves that
// stay out (a window passes its own loaded stay).

// Who holds a room is one rule (RoomHolder): a booking not yet in by its planned nights, a guest in
// house by the planned nights and, past the planned check-out, tonight, a guest gone by the nights
// slept; never by what a bill charges. The excluded stay leaves out its whole room-change chain: a
// guest's own segments never clash with each other.

// No stay of a counted kind holds the room on a night of the planned period, from the check-in's day to
// the day before the check-out's (one at the least): a booking may arrive on the day the stay before it
// leaves.
bool IsRoomFreeForDates(Database& db, const QDate& checkOut, const QDate& checkIn, qint64 roomId,
                        qint64 excludedStayId);

// The room is free for a guest arriving at the moment and staying to the check-out date: no counted
// guest who came (in house, or gone) is in the room at the moment (in house: up to the noon that ends the
// nights it holds), nor comes at or after it and is gone by 11:59:59 of the check-out date; and no
// booking not yet in holds the room at the moment (from noon of its first day to just before noon after
// its last night) or a night from the moment's day to the day before the check-out date.
bool IsRoomFreeAtTime(Database& db, const QDate& checkOut, const QDateTime& moment, qint64 roomId,
                      qint64 excludedStayId);

// The guests who came alone, as above: for a departure, and for an arrival already saved in the room,
// whichever booking has met the guest since (a guest in house can always be checked out).
bool IsRoomFreeOfGuestsAtTime(Database& db, const QDate& checkOut, const QDateTime& moment, qint64 roomId,
                              qint64 excludedStayId);

// The same for a venue, on the bookings' planned start and end moments.
bool IsVenueFreeAtTime(Database& db, const QDateTime& endMoment, const QDateTime& moment, qint64 roomId,
                       qint64 excludedStayId);

// Nobody is checked into the room; with gCheckInWithoutBill at 1, also no checked-in last segment of
// a stay there lacks a live bill.
bool IsRoomVacant(Database& db, qint64 roomId, qint64 excludedStayId);

// The moment lies inside the live stay's real period, both ends included to the second.
bool IsWithinStay(Database& db, qint64 stayId, const QDate& date, const QTime& time);

// A stay found on a room for a date, with its kind tag (the charts keep the tag); id -1 when none.
struct RoomDateStay
{
    qint64 stayId = -1;
    QString tag;
};

// The first live stay of any kind, waiting list included, not checked out, whose planned period
// holds the date (an open planned check-out holds every later date).
RoomDateStay StayOnRoomDate(Database& db, qint64 roomId, const QDate& date);
// The same, checked-out stays included. Nothing calls it yet.
RoomDateStay AnyStayOnRoomDate(Database& db, qint64 roomId, const QDate& date);
// The first stay of the kind, deleted ones included, whose planned period holds the date; -1 when
// none. Nothing calls it yet.
qint64 StayOfKindOnRoomDate(Database& db, qint64 roomId, const QDate& date, const QString& tag);

// The counted stays that can still clash with a booking from a day on, read in one statement, so
// that the questions above are asked of many rooms at once with the same answers. Room 0: every
// room; an excluded stay id above 0 leaves that stay out.
class RoomBookings
{
public:
    // Without the pre-filter: every counted stay of the room, for checking that it drops no clash.
    RoomBookings(Database& db, const QDate& from, qint64 roomId = 0, qint64 excludedStayId = 0,
                 bool preFilter = true);
    ~RoomBookings();

    // As IsRoomFreeForDates, IsRoomFreeAtTime and IsRoomFreeOfGuestsAtTime for a room among those read
    // (0: any of them), the stays' nights read at the clock's minute of the construction.
    bool freeForDates(qint64 roomId, const QDate& checkOut, const QDate& checkIn) const;
    bool freeAtTime(qint64 roomId, const QDate& checkOut, const QDateTime& moment) const;
    bool freeOfGuestsAtTime(qint64 roomId, const QDate& checkOut, const QDateTime& moment) const;

private:
    struct Stay;
    // The room's stays, or all of them for room 0.
    std::pair<const Stay*, const Stay*> staysOf(qint64 roomId) const;
    std::vector<Stay> m_stays; // by room
};

namespace availability_detail {
// The moment tests with the SQL pre-filter switched off, for checking that it drops no clash.
bool roomFreeAtTime(Database& db, const QDate& checkOut, const QDateTime& moment, qint64 roomId,
                    qint64 excludedStayId, bool preFilter);
bool venueFreeAtTime(Database& db, const QDateTime& endMoment, const QDateTime& moment, qint64 roomId,
                     qint64 excludedStayId, bool preFilter);
} // namespace availability_detail
