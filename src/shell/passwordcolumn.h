#pragma once

#include <QString>

class Database;

// Writes a password's hash into the column "password" of one row, inside the caller's transaction.
// The PostgreSQL driver sends bound values inside the statement's text, and the server logs a
// statement that fails with its values: the right to write the column is tried first, on the same row,
// by a statement that carries nothing secret. Once that went through, the one that carries the hash
// cannot fail on a right (and the row is held), so no hash reaches the server's log; where the right
// is missing, the first statement is refused as any write is (DbError::Cause::ReadOnly) and the hash is
// never sent. So is the length: a filler as long as the hash is written first, and a column too narrow
// for it (an older version's) refuses the filler, never the hash (DbError::Cause::Refused). Every
// statement that stores a hash goes through here, never an insert or an update of other columns with it.
class PasswordColumn
{
public:
    // table and keyColumn are the program's own names; the row is the one whose keyColumn is key.
    static void store(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                      const QString& hash);
};
