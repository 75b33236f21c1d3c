#pragma once

class QSqlDatabase;

// How many pages the write-ahead log gains between the copies into the file a connection runs.
inline constexpr int kSqliteCheckpointPages = 1000;

// Has an open SQLite connection copy the log into the file once the log has grown by that many pages
// since the connection's last copy, in place of SQLite's own rule; false when the driver gives no
// handle.
bool installSqliteCheckpoints(const QSqlDatabase& db);

// Whether a connection that last copied at `mark` pages copies the log now that it holds `pages`, and
// the mark it keeps.
struct CheckpointTurn
{
    bool copy = false;
    int mark = 0;
};
CheckpointTurn sqliteCheckpointTurn(int mark, int pages);
