#pragma once

#include <QDate>
#include <QList>
#include <QString>

class Database;

// Which of a stay's tickets or misc bills to list.
struct ChargeFilter
{
    QDate firstDay;
    QDate lastDay;
    bool excludeComplimentary = false;
    bool excludeSeparateBill = false;
    bool allDates = false; // every live charge, whatever its date
};

// The live KOT_id values of the stays' tickets, in key order; unless all dates, only those whose
// moment falls in the hotel days from the first to the last day (first day from noon, the day after
// the last before noon).
QList<qint64> KotIdsForStays(Database& db, const QList<qint64>& stayIds, const ChargeFilter& filter);
// The same for misc bills (Misc_exp_ID), of the given outlets only when any are given.
QList<qint64> MiscIdsForStays(Database& db, const QList<qint64>& outletIds, const QList<qint64>& stayIds,
                              const ChargeFilter& filter);
