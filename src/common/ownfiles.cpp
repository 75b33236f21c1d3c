#include "ownfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Less the umask: the kernel then never gives the others more than the program asked for.
constexpr mode_t kFolderMode = 0770;
constexpr mode_t kFileMode = 0660;
// Tries at a fresh name before giving up: another writer would have to take each one first.
constexpr int kFreshNameTries = 16;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why what stands under a name is not a file the program may write as its own; empty when it is.
QString notOwn(const struct stat& info)
{
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a link stands in its place");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("something other than a file stands in its place");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("a file of another user stands in its place");
    return {};
}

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

} // namespace

bool OwnFiles::makeFolder(const QString& path)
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
        if (::mkdir(QFile::encodeName(made).constData(), kFolderMode) != 0 && errno != EEXIST)
            return false;
    return QFileInfo(folder).isDir();
}

QString OwnFiles::replace(const QString& path, const QByteArray& contents)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat there = {};
    if (::lstat(name.constData(), &there) == 0) {
        if (QString refused = notOwn(there); !refused.isEmpty())
            return refused;
    } else if (errno != ENOENT)
        return systemError(errno);

    const QFileInfo target(path);
    QByteArray fresh;
    int fd = -1;
    for (int tried = 0; fd < 0 && tried < kFreshNameTries; ++tried) {
        const QString suffix = QString::number(QRandomGenerator::system()->generate64(), 36);
        fresh = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.' +
                                  suffix);
        fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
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
        if (::rename(fresh.constData(), name.constData()) == 0)
            return {};
        error = errno;
    }
    ::unlink(fresh.constData());
    return systemError(error);
}

int OwnFiles::openInPlace(const QString& path, QString* reason)
{
    const auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return -1;
    };
    // Without waiting on a pipe that stands in the file's place.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return refuse(errno == ELOOP ? QStringLiteral("a link stands in its place") : systemError(errno));
    struct stat info = {};
    QString refused = ::fstat(fd, &info) == 0 ? notOwn(info) : systemError(errno);
    if (refused.isEmpty() && ::ftruncate(fd, 0) != 0)
        refused = systemError(errno);
    if (!refused.isEmpty()) {
        ::close(fd);
        return refuse(refused);
    }
    keepFromOthers(fd, info);
    return fd;
}

QString OwnFiles::prepare(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return systemError(errno);
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
        keepFromOthers(fd, info);
    ::close(fd);
    return {};
}
