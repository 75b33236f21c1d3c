#include "ownfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Less the umask: the kernel then never gives the others more than the program asked for.
constexpr mode_t kFileMode = 0660;
// Tries at a fresh name before giving up: another writer would have to take each one first.
constexpr int kFreshNameTries = 16;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the program's user is of the group.
bool ofGroup(gid_t group)
{
    if (group == ::getegid() || ::geteuid() == 0)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::size_t(std::max(count, 0)));
    if (count <= 0 || ::getgroups(count, groups.data()) < 0)
        return false;
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The folder a file is written into, open; folder.fd is -1 and reason says why where it cannot be.
struct OpenFolder
{
    int fd = -1;
    struct stat info = {};
    bool shared = false;
    QString reason;

    OpenFolder(const QString& path, OwnFiles::Folder kind) : shared(kind == OwnFiles::Folder::Shared)
    {
        const QByteArray name = QFile::encodeName(path);
        fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (shared ? O_NOFOLLOW : 0));
        struct stat there = {};
        if (fd < 0)
            reason = (shared && ::lstat(name.constData(), &there) == 0 && S_ISLNK(there.st_mode))
                         ? QStringLiteral("a link stands in the folder's place")
                         : systemError(errno);
        else if (::fstat(fd, &info) != 0) {
            reason = systemError(errno);
            ::close(fd);
            fd = -1;
        }
    }
    ~OpenFolder()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // Why what stands under a name is not a file the program may write as its own (or, `replacing`
    // it, put its own in the place of); empty when it is.
    QString notOwn(const struct stat& file, bool replacing) const
    {
        if (S_ISLNK(file.st_mode))
            return QStringLiteral("a link stands in its place");
        if (!S_ISREG(file.st_mode))
            return QStringLiteral("something other than a file stands in its place");
        if (file.st_uid != ::geteuid() && !(replacing && ofTheGroup(file)))
            return QStringLiteral("a file of another user stands in its place");
        return {};
    }
    // A file another user of the shared folder's group left, which the program replaces.
    bool ofTheGroup(const struct stat& file) const
    {
        return shared && S_ISREG(file.st_mode) && file.st_gid == info.st_gid && ofGroup(info.st_gid);
    }
    // A new file of the program's in a shared folder takes the folder's group.
    void giveTheGroup(int file) const
    {
        struct stat made = {};
        if (shared && ::fstat(file, &made) == 0 && made.st_gid != info.st_gid && ofGroup(info.st_gid)) {
            [[maybe_unused]] const int given = ::fchown(file, uid_t(-1), info.st_gid);
        }
    }
};

void keepFromOthers(int fd, const struct stat& info)
{
    if (info.st_mode & S_IRWXO) {
        [[maybe_unused]] const int changed = ::fchmod(fd, info.st_mode & 07770);
    }
}

bool writeAll(int fd, const QByteArray& contents)
{
    for (qsizetype done = 0; done < contents.size();) {
        const ssize_t n = ::write(fd, contents.constData() + done, size_t(contents.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A file made under a fresh name in the folder, for writing: its descriptor and name, or -1 and errno.
int makeFresh(const OpenFolder& folder, const QByteArray& bare, mode_t mode, QByteArray* fresh)
{
    int fd = -1;
    for (int tried = 0; fd < 0 && tried < kFreshNameTries; ++tried) {
        *fresh = '.' + bare + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        fd = ::openat(folder.fd, fresh->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd >= 0)
        folder.giveTheGroup(fd);
    return fd;
}

} // namespace

bool OwnFiles::makeFolder(const QString& path, mode_t mode)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString at = folder; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString above = QFileInfo(at).absolutePath();
        if (above == at)
            break;
        at = above;
    }
    for (const QString& made : missing)
        if (::mkdir(QFile::encodeName(made).constData(), mode & 0770) != 0 && errno != EEXIST)
            return false;
    return QFileInfo(folder).isDir();
}

QString OwnFiles::replace(const QString& path, const QByteArray& contents, Folder kind, mode_t mode)
{
    const QFileInfo target(path);
    const OpenFolder folder(target.absolutePath(), kind);
    if (folder.fd < 0)
        return folder.reason;
    const QByteArray bare = QFile::encodeName(target.fileName());
    struct stat there = {};
    if (::fstatat(folder.fd, bare.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
        if (QString refused = folder.notOwn(there, true); !refused.isEmpty())
            return refused;
    } else if (errno != ENOENT)
        return systemError(errno);

    QByteArray fresh;
    const int fd = makeFresh(folder, bare, mode & 0770, &fresh);
    if (fd < 0)
        return systemError(errno);
    bool written = writeAll(fd, contents);
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // A link put in the name's place meanwhile is replaced itself, never followed.
    if (written) {
        if (::renameat(folder.fd, fresh.constData(), folder.fd, bare.constData()) == 0)
            return {};
        error = errno;
    }
    ::unlinkat(folder.fd, fresh.constData(), 0);
    return systemError(error);
}

int OwnFiles::openInPlace(const QString& path, QString* reason, Folder kind)
{
    const auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return -1;
    };
    const QFileInfo target(path);
    const OpenFolder folder(target.absolutePath(), kind);
    if (folder.fd < 0)
        return refuse(folder.reason);
    const QByteArray bare = QFile::encodeName(target.fileName());
    struct stat there = {};
    const bool exists = ::fstatat(folder.fd, bare.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists) {
        if (QString refused = folder.notOwn(there, true); !refused.isEmpty())
            return refuse(refused);
    } else if (errno != ENOENT)
        return refuse(systemError(errno));
    if (exists && there.st_uid != ::geteuid()) {
        // Another user's of the group: an empty file of the program's own takes its place.
        QByteArray fresh;
        const int fd = makeFresh(folder, bare, kFileMode, &fresh);
        if (fd < 0)
            return refuse(systemError(errno));
        if (::renameat(folder.fd, fresh.constData(), folder.fd, bare.constData()) != 0) {
            const int error = errno;
            ::unlinkat(folder.fd, fresh.constData(), 0);
            ::close(fd);
            return refuse(systemError(error));
        }
        return fd;
    }
    // Without waiting on a pipe that stands in the file's place.
    const int fd = ::openat(folder.fd, bare.constData(),
                            O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return refuse(errno == ELOOP ? QStringLiteral("a link stands in its place") : systemError(errno));
    struct stat info = {};
    QString refused = ::fstat(fd, &info) == 0 ? folder.notOwn(info, false) : systemError(errno);
    if (refused.isEmpty() && ::ftruncate(fd, 0) != 0)
        refused = systemError(errno);
    if (!refused.isEmpty()) {
        ::close(fd);
        return refuse(refused);
    }
    keepFromOthers(fd, info);
    folder.giveTheGroup(fd);
    return fd;
}
