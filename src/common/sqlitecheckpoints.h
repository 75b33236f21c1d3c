#pragma once

class QSqlDatabase;

// How many pages the write-ahead log holds before it is copied into the file.
inline constexpr int kSqliteCheckpointPages = 1000;
// Past that, a log that has not started over is copied again each time it grows by so many pages.
inline constexpr int kSqliteCheckpointRetryPages = 100;

// Has an open SQLite connection copy the log into the file, and start it over, at the commits
// sqliteCheckpointDue picks, in place of SQLite's own rule; false when the driver gives no handle.
// busyTimeoutMs is the connection's own wait for a lock, given back after a restart's single try.
bool installSqliteCheckpoints(const QSqlDatabase& db, int busyTimeoutMs);

// Whether a commit that wrote `written` pages and left the log at `pages` copies it.
bool sqliteCheckpointDue(int pages, int written);
