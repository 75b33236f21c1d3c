#pragma once

#include "staysave.h"

class Database;

// The check-in and check-out windows' save: an update of the loaded stay only, never an insert.
// The entry's log writer (CheckIn or CheckOut) chooses the one real moment written, its desk stamps
// and the short log row. Inside one transaction under the stay table's lock: the modify right, the
// loaded stamp, the bill lock read again and the member's check chain run again, then the arrival or
// departure columns, the free limits, the separate-bill outlets and the to-do lines rewritten, the
// log row and the exchange command. Any refusal rolls everything back; a database error is thrown
// after the rollback.
StaySaveResult SaveStayMovement(Database& db, StayEntry entry);

// The real moment a member's save writes: reservation_realCHECKIN or reservation_realCHECKOUT.
QString movementColumn(StayLogWriter writer);
