#pragma once

class QSqlDatabase;

// How many pages of the write-ahead log lie between its copies into the file.
inline constexpr int kSqliteCheckpointPages = 1000;

// Has an open SQLite connection copy the log into the file when its own commit takes the log across
// a multiple of that many pages, in place of SQLite's own rule; false when the driver gives no handle.
bool installSqliteCheckpoints(const QSqlDatabase& db);

// Whether a commit that wrote `written` pages and left the log at `pages` copies it.
bool sqliteCheckpointDue(int pages, int written);
