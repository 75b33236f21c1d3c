#pragma once

#include <QtGlobal>

class Database;

// Keys and numbers of a new misc bill, each the largest plus one over every row (deleted bills and
// every outlet included), drawn inside the saving transaction under a lock on the table.
qint64 NextMiscExpId(Database& db);
qint64 NextMiscExpNo(Database& db);
qint64 NextMiscExpLogId(Database& db);
