#pragma once

class QSqlDatabase;
struct sqlite3;

// The SQLite connection under an open database of the SQLite driver; nullptr for any other.
sqlite3* sqliteHandleOf(const QSqlDatabase& db);
