#pragma once

#include "misviews.h"

#include "common/money.h"

#include <QDate>
#include <QTime>

class Database;

// Room nights and rent over a period, per day or per room, counted from the stays or the bills.
class RentAnalysis
{
public:
    enum class Bucket
    {
        Day,  // a row per day of the period
        Room, // a row per room and venue, by number
    };
    enum class Basis
    {
        Booking, // nights from the real stays at their room rate
        Billing, // each line of a live bill is a night at its room rent
    };

    struct Request
    {
        QDate from;
        QDate to;
        Basis basis = Basis::Booking;
        bool includeInHouse = false; // booking basis: stays still in house, up to their planned day
        bool byFrequency = false;    // room rows by their nights, fewest first
        QString arrivalGrace;        // "hh:mm:ss"; empty or not a time switches the grace rule off
        QString departureGrace;
    };

    struct Result
    {
        std::vector<MisLine> lines; // the bucket rows, an empty row, the total row
        qint64 nights = 0;
        Money rent;
        QString occupancy;   // "0.000", or empty
        QString roomPercent; // "0.000", or empty
        QString averageRent; // "0.000", or empty without nights
    };

    explicit RentAnalysis(Bucket bucket) : m_bucket(bucket) {}

    static GridFormat format(Bucket bucket);
    // One statement for the rooms and one for the stays or bill lines, whatever the period.
    Result run(Database& db, const Request& request) const;

    // The nights a stay counts: each day from its check-in day to its end day, both included, or that
    // day and the next for a same-day stay in before the arrival grace and out after the departure
    // grace (both strict). Nothing when the end comes before the check-in.
    static std::vector<QDate> stayNights(const QDateTime& checkIn, const QDate& endDay, const QTime& endTime,
                                         const QTime& arrivalGrace, const QTime& departureGrace);

private:
    Bucket m_bucket;
};
