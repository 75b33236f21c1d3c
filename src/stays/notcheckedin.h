#pragma once

#include "printing/reporttable.h"

#include <QStringList>

#include <vector>

class Database;

// Which bookings the list of stays not checked in holds: both boxes alike list every kind.
struct NotCheckedInFilter
{
    bool reservations = true;
    bool waiting = false;
};

// Live stays with neither real time, of the booking kinds and the waiting list, by planned arrival
// then room: a line of sixteen cells each (room number, GR number, guest, street and city, rent,
// two empty, reserved from and to, occupants, nationality, males, females, children, plan code, id).
// A segment that continues an earlier one shows the chain's first planned arrival.
std::vector<QStringList> StaysNotCheckedIn(Database& db, const NotCheckedInFilter& filter);

// The print: a row per line, numbered from 1.
ReportTable notCheckedInPrintTable(const std::vector<QStringList>& lines);
QString notCheckedInPrintCaption(const NotCheckedInFilter& filter);
