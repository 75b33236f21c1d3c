#pragma once

#include "staykind.h"

#include <QString>

class Database;

// The next entry number of a stay kind: the largest reservation_NUMBER of the tag plus one, deleted
// stays counting, 1 when none. Drawn in the caller's saving transaction under the table's lock.
qint64 NextStayNumber(Database& db, StayKind kind);
