#pragma once

#include "database.h"

#include <QString>

// The largest key of a table plus one (1 for an empty table), drawn inside the caller's saving
// transaction under a lock on the table, so two workstations never draw the same key. The table
// and column must be declared in the schema catalogue.
qint64 NextTableId(Database& db, const QString& table, const QString& column);

// The same within the rows a fixed condition selects (a series of numbers inside one table). The
// condition is the caller's constant text with "?" placeholders; every value in it is bound.
qint64 NextNumberWhere(Database& db, const QString& table, const QString& column, const QString& condition,
                       const SqlParams& params);
