#pragma once

class QSqlDatabase;

// The collation every text column of the SQLite database uses: letter case ignored by Unicode rules,
// as the server's citext does, so "josé" finds "JOSÉ". SQLite's own NOCASE folds ASCII letters only.
inline constexpr const char* kSqliteCaseFoldCollation = "CASEFOLD";

// Registers the collation, and a LIKE that folds letter case the same way, on an open SQLite
// connection; false when the driver gives no handle.
bool registerSqliteCaseFold(const QSqlDatabase& db);
