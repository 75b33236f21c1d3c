#include "sqlitelocks.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// A close of any descriptor of a file drops every lock the process holds on it as POSIX record
// locks, whoever opened that descriptor; SQLite's unix layer only keeps its own descriptors open for
// that reason. Here each connection locks through descriptors of its own with open file description
// locks, which only their own descriptor's close lets go. SQLite's unix layer still reads and writes
// the files; only the locks and the shared index (which is locked, so mapped here too) are done here.
// Two connections of one process now lock against each other as two processes do.

namespace {

// SQLite's lock bytes in the database file, as every program on the file uses them.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;
// And in the shared index (the "-shm" file): a byte per index lock, then the byte every connection
// holds shared for as long as it uses the index, so the first connection knows it is the first.
constexpr off_t kIndexLockBase = (22 + SQLITE_SHM_NLOCK) * 4;
constexpr off_t kIndexInUse = kIndexLockBase + SQLITE_SHM_NLOCK;
// The index grows a page at a time; each new page is written once, so that the disk gives its room
// when the index grows, not when a write lands in the mapping.
constexpr off_t kIndexPage = 4096;
// The mode of a file made beside a database whose own permission bits are all clear.
constexpr mode_t kNewFileMode = 0640;
// A new database, less the umask: SQLite's own mode without the others' bits.
constexpr mode_t kNewDatabaseMode = 0640;

sqlite3_vfs* g_unix = nullptr;
sqlite3_vfs g_layer;

struct OwnFile
{
    sqlite3_file base;
    sqlite3_file* real = nullptr; // SQLite's unix file, stored after this one
    const char* path = nullptr;   // SQLite keeps the name until the file is closed
    int lockFd = -1;
    int level = SQLITE_LOCK_NONE;
    int indexFd = -1;
    bool indexReadOnly = false; // the index could only be opened for reading
    bool indexUnheld = false;   // read-only, and no connection was there to start it
    int regionSize = 0;
    int regionsPerMap = 1;
    std::vector<char*> regions;
    std::uint16_t sharedLocks = 0;
    std::uint16_t exclusiveLocks = 0;
};

constexpr std::size_t realOffset()
{
    return (sizeof(OwnFile) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
           alignof(std::max_align_t);
}

OwnFile* own(sqlite3_file* file)
{
    return reinterpret_cast<OwnFile*>(file);
}

sqlite3_file* real(sqlite3_file* file)
{
    return own(file)->real;
}

struct flock range(short type, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

bool setLock(int fd, short type, off_t start, off_t length)
{
    struct flock lock = range(type, start, length);
    int rc = 0;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// The lock another descriptor holds that would keep this one from the range, F_UNLCK when none; -1
// on an error.
int lockInTheWay(int fd, short type, off_t start, off_t length)
{
    struct flock lock = range(type, start, length);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return -1;
    return lock.l_type;
}

// A lock refused because someone holds it is a busy database; any other failure is the caller's error.
int lockError(int error, int otherwise)
{
    switch (error) {
    case EACCES:
    case EAGAIN:
    case ETIMEDOUT:
    case EBUSY:
    case EINTR:
    case ENOLCK:
        return SQLITE_BUSY;
    case EPERM:
        return SQLITE_PERM;
    default:
        return otherwise;
    }
}

// The database file's locks, in SQLite's order: shared (readers), reserved (one writer to be),
// pending (no new readers), exclusive (the writer alone).
int lockFile(sqlite3_file* file, int level)
{
    OwnFile* f = own(file);
    if (f->level >= level)
        return SQLITE_OK;
    if (level == SQLITE_LOCK_SHARED) {
        // A writer waiting for the file holds the pending byte; a new reader gives way to it.
        if (!setLock(f->lockFd, F_RDLCK, kPendingByte, 1))
            return lockError(errno, SQLITE_IOERR_LOCK);
        const bool shared = setLock(f->lockFd, F_RDLCK, kSharedFirst, kSharedSize);
        const int error = errno;
        if (!setLock(f->lockFd, F_UNLCK, kPendingByte, 1)) {
            setLock(f->lockFd, F_UNLCK, 0, 0);
            return SQLITE_IOERR_UNLOCK;
        }
        if (!shared)
            return lockError(error, SQLITE_IOERR_LOCK);
        f->level = SQLITE_LOCK_SHARED;
        return SQLITE_OK;
    }
    if (level == SQLITE_LOCK_RESERVED) {
        if (!setLock(f->lockFd, F_WRLCK, kReservedByte, 1))
            return lockError(errno, SQLITE_IOERR_LOCK);
        f->level = SQLITE_LOCK_RESERVED;
        return SQLITE_OK;
    }
    if (f->level < SQLITE_LOCK_PENDING) {
        if (!setLock(f->lockFd, F_WRLCK, kPendingByte, 1))
            return lockError(errno, SQLITE_IOERR_LOCK);
        f->level = SQLITE_LOCK_PENDING;
    }
    if (!setLock(f->lockFd, F_WRLCK, kSharedFirst, kSharedSize))
        return lockError(errno, SQLITE_IOERR_LOCK);
    f->level = SQLITE_LOCK_EXCLUSIVE;
    return SQLITE_OK;
}

int unlockFile(sqlite3_file* file, int level)
{
    OwnFile* f = own(file);
    if (f->level <= level)
        return SQLITE_OK;
    if (f->level > SQLITE_LOCK_SHARED) {
        if (level == SQLITE_LOCK_SHARED && !setLock(f->lockFd, F_RDLCK, kSharedFirst, kSharedSize))
            return SQLITE_IOERR_RDLOCK;
        if (!setLock(f->lockFd, F_UNLCK, kPendingByte, 2))
            return SQLITE_IOERR_UNLOCK;
        f->level = SQLITE_LOCK_SHARED;
    }
    if (level == SQLITE_LOCK_NONE) {
        if (!setLock(f->lockFd, F_UNLCK, 0, 0))
            return SQLITE_IOERR_UNLOCK;
        f->level = SQLITE_LOCK_NONE;
    }
    return SQLITE_OK;
}

int checkReservedLock(sqlite3_file* file, int* reserved)
{
    OwnFile* f = own(file);
    if (f->level > SQLITE_LOCK_SHARED) {
        *reserved = 1;
        return SQLITE_OK;
    }
    const int other = lockInTheWay(f->lockFd, F_WRLCK, kReservedByte, 1);
    if (other < 0)
        return SQLITE_IOERR_CHECKRESERVEDLOCK;
    *reserved = other != F_UNLCK;
    return SQLITE_OK;
}

// A file beside the database (its log, its index, its journal) that the program's user owns takes the
// database file's group and its bits for the owner and the group, others none, whoever of the group
// made it and whatever the umask or the folder gave it: every user the database lets in can use it
// (a user of the group whose own group the folder passed on would lock the others out). Run as root,
// it is the database owner's as well, or the owner could not open it again.
void matchTheDatabase(int fd, const char* name, const struct stat& database)
{
    struct stat info = {};
    if ((fd >= 0 ? ::fstat(fd, &info) : ::lstat(name, &info)) != 0 || !S_ISREG(info.st_mode))
        return;
    const bool root = ::geteuid() == 0;
    if (!root && info.st_uid != ::geteuid())
        return;
    const uid_t owner = root ? database.st_uid : uid_t(-1);
    if (info.st_gid != database.st_gid || (root && info.st_uid != database.st_uid)) {
        // Refused where the program's user is of no such group: the file keeps the group it has.
        [[maybe_unused]] const int owned =
            fd >= 0 ? ::fchown(fd, owner, database.st_gid) : ::lchown(name, owner, database.st_gid);
    }
    const mode_t wanted = database.st_mode & 0770;
    if ((info.st_mode & 07777) != wanted) {
        [[maybe_unused]] const int changed = fd >= 0 ? ::fchmod(fd, wanted) : ::chmod(name, wanted);
    }
}

// Opens a file of the database that the layer makes itself as SQLite's unix layer opens one, never
// through a link, and gives it the database's group and bits.
int openLikeTheDatabase(const char* name, int flags, const struct stat& database)
{
    const mode_t mode = database.st_mode & 0770;
    int fd = -1;
    do
        fd = ::open(name, flags | O_NOFOLLOW | O_CLOEXEC, mode != 0 ? mode : kNewFileMode);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 && mode != 0)
        matchTheDatabase(fd, name, database);
    return fd;
}

// A file of the database that the program writes gives other users nothing, whatever bits an older
// version, the umask or SQLite's unix layer (which gives the log the database's bits) left on it: its
// owner, or root, takes theirs away. By name: a descriptor of the program's own, closed again, would
// drop the locks SQLite's unix layer holds on the file where the kernel has no description locks.
void keepFromOthers(const char* name)
{
    struct stat info = {};
    if (::lstat(name, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IRWXO) != 0 &&
        (info.st_uid == ::geteuid() || ::geteuid() == 0)) {
        [[maybe_unused]] const int changed = ::chmod(name, info.st_mode & 07770);
    }
}

// SQLite's unix layer makes the log and the journal; they take the database's group and bits here, by
// name, as keepFromOthers does.
void matchTheDatabaseByName(const char* name)
{
    const char* database = sqlite3_filename_database(name);
    struct stat info = {};
    if (database && ::stat(database, &info) == 0 && (info.st_mode & 0770) != 0)
        matchTheDatabase(-1, name, info);
}

// A user who may only read the database still makes its log and index where they are missing, and
// they stay behind: the user cannot fold the log into the database at the close. Nor can any user whose
// log and index another version gave the wrong group. A connection that may write the database and
// finds such a file it may not use clears it while no other connection has the database open (every
// connection on the log holds the database's shared range): an empty log and the index, which the
// next connection starts afresh anyway. A log holding saves stays for whoever may fold it in.
void clearSideFilesInTheWay(int lockFd, const char* path)
{
    if (!setLock(lockFd, F_WRLCK, kPendingByte, kSharedFirst + kSharedSize - kPendingByte))
        return;
    const struct
    {
        const char* suffix;
        bool evenWithSaves;
    } sideFiles[] = {{"-wal", false}, {"-shm", true}};
    for (const auto& side : sideFiles) {
        char* name = sqlite3_mprintf("%s%s", path, side.suffix);
        if (!name)
            break;
        struct stat info = {};
        if (::lstat(name, &info) == 0 && S_ISREG(info.st_mode) && (info.st_size == 0 || side.evenWithSaves) &&
            ::faccessat(AT_FDCWD, name, R_OK | W_OK, AT_EACCESS) != 0) {
            [[maybe_unused]] const int removed = ::unlink(name);
        }
        sqlite3_free(name);
    }
    setLock(lockFd, F_UNLCK, kPendingByte, kSharedFirst + kSharedSize - kPendingByte);
}

// A database its group may read but not write, where the group is not only its owner's own: users who
// may only read come, and one that came first would make the log and the index itself, which the
// owner could then not write while that user stays. So the last connection to close leaves them where
// they are (the log folded in and emptied), for every later start to find.
bool keepsItsSideFiles(const char* name)
{
    struct stat info = {};
    if (::stat(name, &info) != 0 || (info.st_mode & 060) != 040)
        return false;
    struct passwd entry = {};
    struct passwd* owner = nullptr;
    std::vector<char> buffer(16384);
    return ::getpwuid_r(info.st_uid, &entry, buffer.data(), buffer.size(), &owner) != 0 || !owner ||
           owner->pw_gid != info.st_gid;
}

// A new database is made here, before SQLite's unix layer makes it with its own mode less the umask
// (0644 under the usual one), which other users could read until its bits were changed.
void makeNewDatabase(const char* name)
{
    int fd = -1;
    do
        fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewDatabaseMode);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0)
        ::close(fd);
}

// Holds the index's in-use byte shared. The first connection to the index, in any process, starts it
// empty first, as what a crash left in it may be wrong. One that may only read the index cannot start
// it: until a connection that may write comes, SQLite reads the log itself, without the index.
int holdIndex(OwnFile* f)
{
    const int other = lockInTheWay(f->indexFd, F_WRLCK, kIndexInUse, 1);
    if (other < 0)
        return SQLITE_IOERR_LOCK;
    if (other == F_WRLCK)
        return SQLITE_BUSY; // another connection is starting the index afresh
    if (other == F_UNLCK) {
        if (f->indexReadOnly)
            return SQLITE_READONLY_CANTINIT;
        if (!setLock(f->indexFd, F_WRLCK, kIndexInUse, 1))
            return SQLITE_BUSY;
        if (::ftruncate(f->indexFd, 3) != 0)
            return SQLITE_IOERR_SHMOPEN;
    }
    if (!setLock(f->indexFd, F_RDLCK, kIndexInUse, 1))
        return SQLITE_BUSY;
    return SQLITE_OK;
}

// Opens the shared index beside the database, for reading and writing where the program's user may
// write it (or make it), else for reading only.
int openIndex(OwnFile* f)
{
    struct stat info = {};
    if (::fstat(f->lockFd, &info) != 0)
        return SQLITE_IOERR_FSTAT;
    char* name = sqlite3_mprintf("%s-shm", f->path);
    if (!name)
        return SQLITE_IOERR_NOMEM;
    int fd = -1;
    if (!sqlite3_uri_boolean(f->path, "readonly_shm", 0))
        fd = openLikeTheDatabase(name, O_RDWR | O_CREAT, info);
    const bool readOnly = fd < 0;
    if (readOnly)
        fd = openLikeTheDatabase(name, O_RDONLY, info);
    sqlite3_free(name);
    if (fd < 0)
        return SQLITE_CANTOPEN;
    f->indexFd = fd;
    f->indexReadOnly = readOnly;
    const int rc = holdIndex(f);
    if (rc == SQLITE_READONLY_CANTINIT)
        f->indexUnheld = true;
    else if (rc != SQLITE_OK) {
        ::close(fd);
        f->indexFd = -1;
        f->indexReadOnly = false;
    }
    return rc;
}

// A region of an index that may only be read is mapped for reading, and SQLite is told so
// (SQLITE_READONLY) with it; it then reads through the index but never writes.
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** mapped)
{
    OwnFile* f = own(file);
    *mapped = nullptr;
    if (f->indexFd < 0) {
        const int rc = openIndex(f);
        if (rc != SQLITE_OK && rc != SQLITE_READONLY_CANTINIT)
            return rc;
        f->regionSize = size;
        f->regionsPerMap = std::max<int>(1, int(::sysconf(_SC_PAGESIZE) / size));
        if (rc != SQLITE_OK)
            return rc;
    } else if (f->indexUnheld) {
        // A connection that may write may have come meanwhile and started the index.
        if (const int rc = holdIndex(f); rc != SQLITE_OK)
            return rc;
        f->indexUnheld = false;
    }
    const int done = f->indexReadOnly ? SQLITE_READONLY : SQLITE_OK;
    const int perMap = f->regionsPerMap;
    const int wanted = (region + perMap) / perMap * perMap;
    if (int(f->regions.size()) < wanted) {
        const off_t bytes = off_t(wanted) * size;
        struct stat info = {};
        if (::fstat(f->indexFd, &info) != 0)
            return SQLITE_IOERR_SHMSIZE;
        if (info.st_size < bytes) {
            if (!extend)
                return done; // no connection has made the region yet
            for (off_t page = info.st_size / kIndexPage; page < bytes / kIndexPage; ++page)
                if (::pwrite(f->indexFd, "", 1, page * kIndexPage + kIndexPage - 1) != 1)
                    return SQLITE_IOERR_SHMSIZE;
        }
        const int protection = f->indexReadOnly ? PROT_READ : PROT_READ | PROT_WRITE;
        while (int(f->regions.size()) < wanted) {
            void* memory = ::mmap(nullptr, std::size_t(size) * perMap, protection, MAP_SHARED, f->indexFd,
                                  off_t(size) * off_t(f->regions.size()));
            if (memory == MAP_FAILED)
                return SQLITE_IOERR_SHMMAP;
            for (int i = 0; i < perMap; ++i)
                f->regions.push_back(static_cast<char*>(memory) + std::size_t(size) * i);
        }
    }
    *mapped = f->regions[std::size_t(region)];
    return done;
}

int shmLock(sqlite3_file* file, int offset, int n, int flags)
{
    OwnFile* f = own(file);
    if (f->indexFd < 0)
        return SQLITE_IOERR_SHMLOCK;
    const auto mask = std::uint16_t((1u << (offset + n)) - (1u << offset));
    const std::uint16_t held = f->sharedLocks | f->exclusiveLocks;
    if (flags & SQLITE_SHM_UNLOCK) {
        if ((held & mask) == 0)
            return SQLITE_OK;
        if (!setLock(f->indexFd, F_UNLCK, kIndexLockBase + offset, n))
            return SQLITE_IOERR_SHMLOCK;
        f->sharedLocks &= std::uint16_t(~mask);
        f->exclusiveLocks &= std::uint16_t(~mask);
        return SQLITE_OK;
    }
    if (flags & SQLITE_SHM_SHARED) {
        if (f->sharedLocks & mask)
            return SQLITE_OK;
        if (!setLock(f->indexFd, F_RDLCK, kIndexLockBase + offset, 1))
            return SQLITE_BUSY;
        f->sharedLocks |= mask;
        return SQLITE_OK;
    }
    // A lock of its own in the range would only be turned into this one; SQLite never asks so.
    if ((held & mask) != 0 || !setLock(f->indexFd, F_WRLCK, kIndexLockBase + offset, n))
        return SQLITE_BUSY;
    f->exclusiveLocks |= mask;
    return SQLITE_OK;
}

void shmBarrier(sqlite3_file*)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

// Closing the descriptor lets go of every index lock the connection held. SQLite asks for the index
// to be deleted only when it holds the database alone.
int shmUnmap(sqlite3_file* file, int deleteIt)
{
    OwnFile* f = own(file);
    if (f->indexFd < 0)
        return SQLITE_OK;
    const std::size_t mapLength = std::size_t(f->regionSize) * f->regionsPerMap;
    for (std::size_t i = 0; i < f->regions.size(); i += std::size_t(f->regionsPerMap))
        ::munmap(f->regions[i], mapLength);
    f->regions.clear();
    if (deleteIt) {
        if (char* name = sqlite3_mprintf("%s-shm", f->path)) {
            ::unlink(name);
            sqlite3_free(name);
        }
    }
    ::close(f->indexFd);
    f->indexFd = -1;
    f->indexReadOnly = false;
    f->indexUnheld = false;
    f->sharedLocks = 0;
    f->exclusiveLocks = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file* file, int op, void* arg)
{
    OwnFile* f = own(file);
    if (op == SQLITE_FCNTL_LOCKSTATE) {
        *static_cast<int*>(arg) = f->level;
        return SQLITE_OK;
    }
    if (op == SQLITE_FCNTL_EXTERNAL_READER) {
        // Whether another connection reads through the index.
        int other = F_UNLCK;
        if (f->indexFd >= 0)
            other = lockInTheWay(f->indexFd, F_WRLCK, kIndexLockBase + 3, SQLITE_SHM_NLOCK - 3);
        if (other < 0)
            return SQLITE_IOERR_LOCK;
        *static_cast<int*>(arg) = other != F_UNLCK;
        return SQLITE_OK;
    }
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}

int closeFile(sqlite3_file* file)
{
    OwnFile* f = own(file);
    shmUnmap(file, 0);
    const int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    if (f->lockFd >= 0)
        ::close(f->lockFd);
    f->~OwnFile();
    return rc;
}

// A method SQLite's unix file does as it would without this layer: reading and writing every file,
// and the locks of the files it locks itself (the log, journals, temporary files, a database opened
// without locks, or any where the kernel has no description locks).
template <auto Method, typename Result, typename... Arguments>
Result passOn(sqlite3_file* file, Arguments... arguments)
{
    sqlite3_file* unixFile = real(file);
    return (unixFile->pMethods->*Method)(unixFile, arguments...);
}

// The methods of a file: SQLite's unix file reads and writes it; the locks, and the shared index
// where the file has one, are this layer's own or the unix file's.
constexpr sqlite3_io_methods methods(bool ownLocks, bool index)
{
    using M = sqlite3_io_methods;
    M m = {};
    m.iVersion = 3;
    m.xClose = closeFile;
    m.xRead = passOn<&M::xRead>;
    m.xWrite = passOn<&M::xWrite>;
    m.xTruncate = passOn<&M::xTruncate>;
    m.xSync = passOn<&M::xSync>;
    m.xFileSize = passOn<&M::xFileSize>;
    m.xLock = passOn<&M::xLock>;
    m.xUnlock = passOn<&M::xUnlock>;
    m.xCheckReservedLock = passOn<&M::xCheckReservedLock>;
    m.xFileControl = passOn<&M::xFileControl>;
    m.xSectorSize = passOn<&M::xSectorSize>;
    m.xDeviceCharacteristics = passOn<&M::xDeviceCharacteristics>;
    if (index) {
        m.xShmMap = passOn<&M::xShmMap>;
        m.xShmLock = passOn<&M::xShmLock>;
        m.xShmBarrier = passOn<&M::xShmBarrier>;
        m.xShmUnmap = passOn<&M::xShmUnmap>;
    }
    m.xFetch = passOn<&M::xFetch>;
    m.xUnfetch = passOn<&M::xUnfetch>;
    if (ownLocks) {
        m.xLock = lockFile;
        m.xUnlock = unlockFile;
        m.xCheckReservedLock = checkReservedLock;
        m.xFileControl = fileControl;
        m.xShmMap = shmMap;
        m.xShmLock = shmLock;
        m.xShmBarrier = shmBarrier;
        m.xShmUnmap = shmUnmap;
    }
    return m;
}

constexpr sqlite3_io_methods kOwnLocks = methods(true, true);
constexpr sqlite3_io_methods kPassThrough = methods(false, true);
constexpr sqlite3_io_methods kPassThroughWithoutIndex = methods(false, false);

// A descriptor of the database of the connection's own, for its locks: -1 where the kernel has no
// description locks, -2 when the file cannot be opened.
int openLockDescriptor(const char* path, bool writable)
{
    const int fd = ::open(path, (writable ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -2;
    if (lockInTheWay(fd, F_RDLCK, kPendingByte, 1) < 0 && errno == EINVAL) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* realFile = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + realOffset());
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_CREATE))
        makeNewDatabase(name);
    int opened = 0;
    const int rc = g_unix->xOpen(g_unix, name, realFile, flags, &opened);
    if (outFlags)
        *outFlags = opened;
    if (rc != SQLITE_OK) {
        file->pMethods = nullptr;
        return rc;
    }
    if (name && (opened & SQLITE_OPEN_READWRITE) && (flags & SQLITE_OPEN_MAIN_DB))
        keepFromOthers(name);
    if (name && (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)))
        matchTheDatabaseByName(name);
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && keepsItsSideFiles(name)) {
        int keep = 1;
        realFile->pMethods->xFileControl(realFile, SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    OwnFile* f = new (file) OwnFile;
    f->real = realFile;
    f->path = name;
    // SQLite's unix file has no shared index where it takes no locks (a database opened without).
    f->base.pMethods = realFile->pMethods->xShmMap ? &kPassThrough : &kPassThroughWithoutIndex;
    if ((flags & SQLITE_OPEN_MAIN_DB) && name && realFile->pMethods->xShmMap) {
        f->lockFd = openLockDescriptor(name, (opened & SQLITE_OPEN_READWRITE) != 0);
        if (f->lockFd == -2) {
            f->lockFd = -1;
            closeFile(file);
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        if (f->lockFd >= 0) {
            f->base.pMethods = &kOwnLocks;
            if (opened & SQLITE_OPEN_READWRITE)
                clearSideFilesInTheWay(f->lockFd, name);
        }
    }
    return SQLITE_OK;
}

} // namespace

bool useSqliteOwnLocks()
{
    static std::once_flag once;
    static bool registered = false;
    std::call_once(once, [] {
        g_unix = sqlite3_vfs_find("unix");
        if (!g_unix || g_unix->iVersion < 3)
            return;
        g_layer = *g_unix;
        g_layer.iVersion = 3;
        g_layer.szOsFile = int(realOffset()) + g_unix->szOsFile;
        g_layer.pNext = nullptr;
        g_layer.zName = kSqliteOwnLocksVfs;
        g_layer.pAppData = nullptr;
        g_layer.xOpen = openFile;
        g_layer.xDelete = [](sqlite3_vfs*, const char* path, int syncDir) {
            return g_unix->xDelete(g_unix, path, syncDir);
        };
        g_layer.xAccess = [](sqlite3_vfs*, const char* path, int flags, int* result) {
            return g_unix->xAccess(g_unix, path, flags, result);
        };
        g_layer.xFullPathname = [](sqlite3_vfs*, const char* path, int size, char* out) {
            return g_unix->xFullPathname(g_unix, path, size, out);
        };
        g_layer.xDlOpen = [](sqlite3_vfs*, const char* path) { return g_unix->xDlOpen(g_unix, path); };
        g_layer.xDlError = [](sqlite3_vfs*, int size, char* out) { g_unix->xDlError(g_unix, size, out); };
        g_layer.xDlSym = [](sqlite3_vfs*, void* handle, const char* symbol) {
            return g_unix->xDlSym(g_unix, handle, symbol);
        };
        g_layer.xDlClose = [](sqlite3_vfs*, void* handle) { g_unix->xDlClose(g_unix, handle); };
        g_layer.xRandomness = [](sqlite3_vfs*, int size, char* out) {
            return g_unix->xRandomness(g_unix, size, out);
        };
        g_layer.xSleep = [](sqlite3_vfs*, int micros) { return g_unix->xSleep(g_unix, micros); };
        g_layer.xCurrentTime = [](sqlite3_vfs*, double* now) { return g_unix->xCurrentTime(g_unix, now); };
        g_layer.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
            return g_unix->xGetLastError(g_unix, size, out);
        };
        g_layer.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
            return g_unix->xCurrentTimeInt64(g_unix, now);
        };
        g_layer.xSetSystemCall = [](sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
            return g_unix->xSetSystemCall(g_unix, name, call);
        };
        g_layer.xGetSystemCall = [](sqlite3_vfs*, const char* name) {
            return g_unix->xGetSystemCall(g_unix, name);
        };
        g_layer.xNextSystemCall = [](sqlite3_vfs*, const char* name) {
            return g_unix->xNextSystemCall(g_unix, name);
        };
        registered = sqlite3_vfs_register(&g_layer, 1) == SQLITE_OK;
    });
    return registered;
}

bool isSqliteDatabaseFile(const QString& database, const QString& path)
{
    struct stat named = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        struct stat own = {};
        if (::stat(QFile::encodeName(database + QLatin1String(suffix)).constData(), &own) == 0 &&
            own.st_dev == named.st_dev && own.st_ino == named.st_ino)
            return true;
    }
    return false;
}

namespace {

// The user the program runs as, by name where the system has one.
QString programUser()
{
    const uid_t uid = ::geteuid();
    struct passwd entry = {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QStringLiteral("the program's user \"%1\"").arg(QString::fromLocal8Bit(found->pw_name));
    return QStringLiteral("the program's user (user id %1)").arg(uid);
}

// 0 where the program's user has the rights on the path, else why not.
int refusal(const QString& path, int rights)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), rights, AT_EACCESS) == 0 ? 0 : errno;
}

QString missing(int error, const QString& right, const QString& path)
{
    if (error == EROFS)
        return QStringLiteral("%1 lies on a file system that may only be read").arg(path);
    return QStringLiteral("%1 has no right to %2 %3").arg(programUser(), right, path);
}

} // namespace

QString sqliteMissingRight(const QString& database, bool writing)
{
    const QString folder = QFileInfo(database).absolutePath();
    if (const int error = refusal(folder, X_OK))
        return missing(error, QStringLiteral("open the folder"), folder);
    const QString files[] = {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")};
    const auto exists = [](const QString& path) {
        return ::access(QFile::encodeName(path).constData(), F_OK) == 0;
    };
    // What opening needs first: a write refused can also be a log that could not be made.
    for (const QString& path : files) {
        if (!exists(path)) {
            if (const int error = refusal(folder, W_OK))
                return missing(error, QStringLiteral("make files in the folder"), folder) +
                       QStringLiteral(", where %1 is to be made").arg(path);
        } else if (const int error = refusal(path, R_OK))
            return missing(error, QStringLiteral("read the file"), path);
    }
    if (writing)
        for (const QString& path : files)
            if (const int error = exists(path) ? refusal(path, W_OK) : 0)
                return missing(error, QStringLiteral("write the file"), path);
    return {};
}
