#include "sqlitecheckpoints.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <mutex>
#include <unordered_map>

#include <sqlite3.h>

namespace {

// The log's size at each connection's last copy. An entry outlives its connection; a new connection
// at the same address starts it over.
std::mutex marksMutex;
std::unordered_map<const sqlite3*, int> marks;

// Runs after a commit, once the write lock is let go, so a copy keeps no other desk waiting.
// SQLite's own rule copies after every commit once the log holds a thousand pages. While other desks
// read, the log cannot start over, and every save then paid for a copy and a flush of the file.
int afterCommit(void*, sqlite3* connection, const char* database, int pages)
{
    CheckpointTurn turn;
    {
        const std::lock_guard guard(marksMutex);
        int& mark = marks[connection];
        turn = sqliteCheckpointTurn(mark, pages);
        mark = turn.mark;
    }
    // A copy that finds a reader in its way copies what it can; a later one does the rest.
    if (turn.copy)
        sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

CheckpointTurn sqliteCheckpointTurn(int mark, int pages)
{
    if (pages < mark) // the log started over
        mark = 0;
    if (pages - mark >= kSqliteCheckpointPages)
        return {true, pages};
    return {false, mark};
}

bool installSqliteCheckpoints(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        return false;
    {
        const std::lock_guard guard(marksMutex);
        marks[connection] = 0;
    }
    sqlite3_wal_hook(connection, afterCommit, nullptr);
    return true;
}
