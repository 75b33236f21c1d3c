#pragma once

#include <QString>

// The name of the file layer that every SQLite connection of the program opens its database through.
inline constexpr const char* kSqliteOwnLocksVfs = "unix-ofd";

// Makes the program's SQLite connections hold their file locks as open file description locks, each
// connection on descriptors of its own, in place of the process-wide locks of SQLite's unix layer: a
// descriptor of the database's files that anything else in the process opens and closes (a file
// dialog reading the first bytes of each file it lists) then drops none of them. The byte ranges and
// the protocol stay SQLite's own, so other programs on the file (another workstation, the sqlite3
// shell) see these locks as they see each other's. The shared index is opened for reading only where
// it may not be written. The log, the index and the journal take the database file's group and its
// bits for the owner and the group, whichever user of the group makes them (and its owner as well when
// the program runs as root); a connection that may write finds an empty log or an index it may not use
// (one a user who may only read left behind) and replaces it while it has the database alone. Where the
// database's group may only read it (a group not only its owner's), the last connection leaves the log
// (emptied) and the index in place, so that a user who may only read never has to make them.
// Other system users get nothing of the files, whatever the umask: a new database is made without
// their bits, and the owner takes them away from the database, its log and its index as it writes them
// (the group keeps what the database file gives it).
// Registered once, as the default layer, before the first connection opens; false when it could not
// be. A file on which the kernel takes no such locks keeps SQLite's own locking.
bool useSqliteOwnLocks();

// Whether the path names one of the files of the SQLite database at `database` (the database, its
// log, its shared index or its journal), however it is spelled: only SQLite may open those.
bool isSqliteDatabaseFile(const QString& database, const QString& path);

// What keeps the program's user from the SQLite database at `database`: reading it (its folder, the
// database, its log and its shared index, or the folder's write right where those two are still to be
// made), or, with `writing`, writing it as well. The file and the missing right in words, as the
// administrator gives them; empty where the file system's rights explain nothing.
QString sqliteMissingRight(const QString& database, bool writing);
