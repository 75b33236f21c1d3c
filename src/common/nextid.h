#pragma once

#include <QString>

class Database;

// The largest key of a table plus one (1 for an empty table), drawn inside the caller's saving
// transaction under a lock on the table, so two workstations never draw the same key. The table
// and column must be declared in the schema catalogue.
qint64 NextTableId(Database& db, const QString& table, const QString& column);

qint64 NextHouseJobAllotId(Database& db);
