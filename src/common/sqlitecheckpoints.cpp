#include "sqlitecheckpoints.h"
#include "sqlitehandle.h"

#include <QSqlDatabase>

#include <algorithm>
#include <cstdint>

#include <sqlite3.h>

namespace {

// Runs after a commit, once the write lock is let go, so a copy keeps no other desk waiting.
// SQLite's own rule copies after every commit once the log holds a thousand pages. While other desks
// read, the log cannot start over, and every save then paid for a copy and two flushes. Here one
// commit in a hundred pages copies, whichever desk's it is, and only while the log is long.
int afterCommit(void* busyTimeoutMs, sqlite3* connection, const char* database, int pages)
{
    int written = 0;
    int highest = 0;
    // The pages this connection wrote since the last commit: the count starts over as it is read.
    if (sqlite3_db_status(connection, SQLITE_DBSTATUS_CACHE_WRITE, &written, &highest, 1) != SQLITE_OK)
        written = pages;
    if (!sqliteCheckpointDue(pages, written))
        return SQLITE_OK;
    // A reader in the way stops the copy where its view of the file begins; a later commit copies
    // the rest.
    int logged = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) !=
            SQLITE_OK ||
        copied < logged)
        return SQLITE_OK;
    // All copied: the next writer starts the log over, unless a reader still holds part of it. One
    // try, with the write lock, copies what came since and makes sure no reader does; a desk that is
    // writing or reading makes it give up at once rather than wait.
    sqlite3_busy_timeout(connection, 0);
    sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    sqlite3_busy_timeout(connection, int(reinterpret_cast<std::intptr_t>(busyTimeoutMs)));
    return SQLITE_OK;
}

} // namespace

bool sqliteCheckpointDue(int pages, int written)
{
    if (pages < kSqliteCheckpointPages)
        return false;
    const int before = pages - std::clamp(written, 0, pages);
    return pages / kSqliteCheckpointRetryPages > before / kSqliteCheckpointRetryPages;
}

bool installSqliteCheckpoints(const QSqlDatabase& db, int busyTimeoutMs)
{
    sqlite3* connection = sqliteHandleOf(db);
    if (!connection)
        return false;
    sqlite3_wal_hook(connection, afterCommit, reinterpret_cast<void*>(std::intptr_t(busyTimeoutMs)));
    return true;
}
