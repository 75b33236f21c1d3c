#include "sqlitecheckpoints.h"
#include "sqlitehandle.h"

#include <QSqlDatabase>

#include <algorithm>

#include <sqlite3.h>

namespace {

// Runs after a commit, once the write lock is let go, so a copy keeps no other desk waiting.
// SQLite's own rule copies after every commit once the log holds a thousand pages. While other desks
// read, the log cannot start over, and every save then paid for a copy and two flushes. Here one
// commit in a thousand pages copies, whichever desk's it is.
int afterCommit(void*, sqlite3* connection, const char* database, int pages)
{
    int written = 0;
    int highest = 0;
    // The pages this connection wrote since the last commit: the count starts over as it is read.
    if (sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_WRITE, &written, &highest, 1) != SQLITE_OK)
        written = pages;
    // A copy that finds a reader in its way copies what it can; the next one does the rest.
    if (sqliteCheckpointDue(pages, written))
        sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

bool sqliteCheckpointDue(int pages, int written)
{
    const int before = pages - std::clamp(written, 0, pages);
    return pages / kSqliteCheckpointPages > before / kSqliteCheckpointPages;
}

bool installSqliteCheckpoints(const QSqlDatabase& db)
{
    sqlite3* connection = sqliteHandleOf(db);
    if (!connection)
        return false;
    sqlite3_wal_hook(connection, afterCommit, nullptr);
    return true;
}
