#pragma once

#include "dayareas.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

inline const QString kDayWindowRefusal = QStringLiteral("Cannot create/modify Entry");
inline const QString kDayWindowRefusalTitle = QStringLiteral("Permission not granted");

// Whether a user may create or change an entry of an area dated d: the day windows of
// login_perm_Hotel_extra. An entry window asks it when it saves, before writing anything:
//     if (!DayWindowRight::checkOrRefuse(DayArea::Kot, entryDate, storedDate))
//         return;
// A stored entry is judged on the day it bears as well as on the day it is given, so that no entry is
// moved out of a day outside the window, nor into one; its delete is judged on the stored day. The
// save or delete asks again where it runs, with the day read from the stored row.
class DayWindowRight
{
public:
    // One area of the user's row; Null columns read as 0 or false.
    struct Limits
    {
        bool allow = false;         // anything but true refuses every date
        bool allDays = false;       // any date
        bool boundPrevious = false; // dates before today are bounded by previousDays
        bool boundLater = false;    // dates after today are bounded by laterDays
        qint64 previousDays = 0;
        qint64 laterDays = 0;
    };

    // The rule alone: a bound of 0 admits today in its direction.
    static bool admits(const Limits& limits, const QDate& entryDate, const QDate& today);

    // The user's limits of the area; nullopt when the user has no row (no limit).
    static std::optional<Limits> read(Database& db, qint64 userId, DayArea area);

    // The whole check against the server's today: an administrator (level "admin" in any letter
    // case) is never limited, a user without a row neither. An invalid date is not judged (a new
    // entry has no stored day; a stay may have no real check-in).
    static bool allows(Database& db, qint64 userId, const QString& level, DayArea area,
                       const QDate& entryDate, const QDate& storedDate = {});

    // The venue bookings' rule over the columns Allow<prefix>mod_day, <prefix>mod_all_days and
    // <prefix>no_of_days: allowed, any day, else at most that many days either side of today (the
    // direction flags are not read). The prefix is one of the program's own names, never input.
    static bool allowsVenue(Database& db, qint64 userId, const QString& level, const QString& prefix,
                            const QDate& entryDate, const QDate& storedDate = {});

    // For the logged-in user, showing kDayWindowRefusal (title kDayWindowRefusalTitle) when refused.
    // Returns true when the entry may be saved.
    static bool checkOrRefuse(DayArea area, const QDate& entryDate, const QDate& storedDate = {});
};
