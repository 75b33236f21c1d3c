#pragma once

#include "database.h"

#include <QString>

#include <utility>
#include <vector>

class KeyDraw;
class TableDef;

// The version of a record that desks save over. A save moves it on by one in the same UPDATE that
// checks it still holds the version the desk loaded, so a desk that loaded the record before
// another desk's save is refused, however close together the two saves fall. (date_of_mod keeps
// whole seconds only; it stays for display.) Tables declare the column with TableDef::versioned().
namespace RowVersion {

QString column();

// The version a loaded row holds; the row must hold the column (SELECT * does).
qint64 of(const Row& row);

// "row_version = row_version + 1": the SET item of a write that changes records without a check of
// its own (a deletion, a mark, a move), so that desks that loaded them before see them as changed.
QString bump();

// Moves the record on to its next version when it still holds the loaded one; false, with nothing
// written, when another desk saved it since or it is gone.
bool claim(Database& db, const QString& table, const QString& keyColumn, qint64 key, qint64 loaded);

// The same for several records, each with the version it was loaded with: true only when every one
// still held it. On false the caller refuses and rolls back what was claimed.
bool claimAll(Database& db, const QString& table, const QString& keyColumn,
              const std::vector<std::pair<qint64, qint64>>& keyAndLoaded);

// Whether every record still holds the version it was loaded with; reads only, moves nothing on.
bool holdAll(Database& db, const QString& table, const QString& keyColumn,
             const std::vector<std::pair<qint64, qint64>>& keyAndLoaded);

// Keys are drawn as largest + 1, so a key comes back after the data wipe, or after the largest record
// is deleted; a window still holding the old record must not find its version on the new one. A new
// record therefore starts above every version its table issued to a record deleted since: the insert
// writes initial() into the column, and whatever deletes records calls retire() first, in its own
// transaction and under the table's lock.
qint64 initial(Database& db, const QString& table);
// The same read among a save's other reads under its locks, in one statement: its place in the draw,
// then the version the draw gave.
int initialRead(KeyDraw& draw, const QString& table);
qint64 initialOf(const KeyDraw& draw, int at);
// Raises the table's initial version above the versions of the records the condition selects (every
// record without one).
void retire(Database& db, const QString& table, const QString& where = {}, const SqlParams& params = {});

// The table that keeps each table's initial version; the catalogue adds it beside the first
// versioned table.
TableDef floorTable();

} // namespace RowVersion
