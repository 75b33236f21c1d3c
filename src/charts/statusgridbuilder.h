#pragma once

#include "statusgrid.h"

class Database;

// Builds a status grid from the database, window-free. A build is a constant number of statements:
// the rooms, the tariffs over the period, the stays whose painted days touch it and their vouchers.
class StatusGridBuilder
{
public:
    // The days run from `from` to `to`, backwards when `to` is before it; times are ignored.
    static StatusGrid build(Database& db, const QDate& from, const QDate& to, const StatusGridConfig& config);
};
