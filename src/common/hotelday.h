#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The hotel's day: it starts at noon and runs to 11:59:59 the next morning. Charges, bills and the
// overdue check fall on the hotel day of their moment, not on its calendar date.
class HotelDay
{
public:
    static QTime noon() { return QTime(12, 0, 0); }

    static QDateTime start(const QDate& day) { return QDateTime(day, noon()); }
    static QDateTime end(const QDate& day) { return QDateTime(day.addDays(1), QTime(11, 59, 59)); }

    // The hotel day that holds the moment: before noon it is still the previous day's.
    static QDate of(const QDateTime& moment) { return of(moment.date(), moment.time()); }
    // The same from the stored date and time, without making a local moment of them.
    static QDate of(const QDate& date, const QTime& time) { return time < noon() ? date.addDays(-1) : date; }

    // Whether the moment falls in the hotel days from the first to the last, both included.
    static bool within(const QDateTime& moment, const QDate& first, const QDate& last)
    {
        return moment >= start(first) && moment < start(last.addDays(1));
    }
};
