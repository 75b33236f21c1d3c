#pragma once

#include <QString>

#include <utility>
#include <vector>

class Database;
class Row;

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

} // namespace RowVersion
