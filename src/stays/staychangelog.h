#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The windows that append rows to the stay change log, each with its own set of columns.
enum class StayLogWriter
{
    Reservation, // the reservation and waiting-list windows
    Venue,       // the venue booking windows
    WalkIn,
    RoomChange,
    CheckIn,
    CheckOut,
};

// The columns a writer fills, in the log's order (reservation_ID, reservation_NUMBER, id3 and
// date_of_add3 included where the writer has them); every other column of its rows stays Null.
const QStringList& stayLogColumns(StayLogWriter writer);

// A window's values by log column, as its controls hold them: texts as typed, picker moments (an
// invalid one for an empty picker), ticks as bools. The writer turns each into the stored value by
// the column's own rule: numbers by their leading number, amounts to "0.00", blank optional texts and
// code ids to Null, a room id not above 0 to Null, a card number to its last four digits, the check-out
// day of an empty picker to the check-in day.
using StayLogValues = QHash<QString, QVariant>;

// Appends one row to Reserv_change_log inside the caller's saving transaction: the stay's id and
// number, the writer's columns from the values (a column without a value is Null), id3 the logged-in
// user and date_of_add3 the server's time. A value for a column outside the writer's set is a
// programming error (std::logic_error).
void WriteStayChangeLog(Database& db, StayLogWriter writer, qint64 stayId, qint64 stayNumber,
                        const StayLogValues& values);

// The latest moment a room change logged for the stay names (a move in place keeps the stay's row,
// so only its log row tells when the guest came into the room); invalid when none did.
QDateTime LastRoomChangeMoment(Database& db, qint64 stayId);

// The table, for the stays' schema.
class TableDef;
TableDef stayChangeLogTable(const TableDef& stayTable);
