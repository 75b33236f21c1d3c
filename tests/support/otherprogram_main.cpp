// Another program on an SQLite file, as the sqlite3 shell or a second workstation would be: a process
// of its own with SQLite's own unix locking.
//
//     sqlite_other_program <database file> <query>
//
// Prints whether some other process keeps it from the database's shared range and from the shared
// index's in-use byte (the locks a connection in WAL mode holds while it is open), then opens the
// file, prints what the query reads in its first row and column, and closes it again: a close that
// finds no other connection copies the log into the file and deletes it.

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const char* lockedByOthers(const std::string& path, off_t start, off_t length)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "missing";
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    const int rc = ::fcntl(fd, F_GETLK, &lock);
    ::close(fd);
    if (rc != 0)
        return "unknown";
    return lock.l_type == F_UNLCK ? "free" : "held";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <database file> <query>\n", argv[0]);
        return 2;
    }
    const std::string file = argv[1];
    std::printf("database %s\n", lockedByOthers(file, 0x40000002, 510));
    std::printf("index %s\n", lockedByOthers(file + "-shm", 128, 1));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) {
        std::printf("error %s\n", db ? sqlite3_errmsg(db) : "no memory");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, argv[2], -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        std::printf("value %s\n", text ? reinterpret_cast<const char*>(text) : "");
    } else if (rc != SQLITE_DONE) {
        std::printf("error %s\n", sqlite3_errmsg(db));
    }
    sqlite3_finalize(statement);
    return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
}
