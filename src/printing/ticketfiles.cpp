/*
 * Keeps the open ticket files in one program-wide map from number to file, which owns them. A
 * caller draws a number, opens a bare file name under it, writes through the returned pointer and
 * closes the number, which destroys the file object and so flushes it.
 */
#include "ticketfiles.h"

#include "common/ownfiles.h"
#include "common/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

#include <unistd.h>

TicketFiles& TicketFiles::instance()
{
    static TicketFiles files;
    return files;
}

int TicketFiles::GetFreeFileNumber(const QString&) const
{
    int n = 1;
    // Finds the lowest gap: with 1, 2 and 4 open it gives 3. The number is taken only once a file
    // is opened under it.
    while (m_open.count(n))
        ++n;
    return n;
}

QFile* TicketFiles::openForOutput(int number, const QString& fileName)
{
    const QString path = pathOf(fileName);
    // Whatever was open under this number is closed first, even if the new file then fails to
    // open; a refused name throws earlier and leaves it open.
    close(number);
    OwnFiles::makeFolder(folder());
    QString refused;
    const int fd = OwnFiles::openInPlace(path, &refused, OwnFiles::Folder::Shared);
    auto file = std::make_unique<QFile>(path);
    // On success the QFile takes over the descriptor and closes it; on failure it must be closed
    // by hand.
    if (fd >= 0 && !file->open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        refused = file->errorString();
        ::close(fd);
    }
    if (!file->isOpen())
        throw std::runtime_error(("cannot open ticket file " + path + ": " + refused).toStdString());
    // The map keeps ownership, so this pointer is valid only until the number is closed or opened
    // again.
    QFile* raw = file.get();
    m_open[number] = std::move(file);
    return raw;
}

QFile* TicketFiles::file(int number) const
{
    auto it = m_open.find(number);
    return it == m_open.end() ? nullptr : it->second.get();
}

void TicketFiles::close(int number)
{
    m_open.erase(number);
}

QString TicketFiles::folder()
{
    return AppSettings::value(QStringLiteral("tickets/folder"), "FO_TICKET_FOLDER",
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                  QStringLiteral("/tickets"))
        .toString();
}

void TicketFiles::setFolder(const QString& folder)
{
    AppSettings::setValue(QStringLiteral("tickets/folder"), folder);
}

QString TicketFiles::pathOf(const QString& fileName)
{
    const QString bare = QFileInfo(fileName).fileName();
    // Comparing with the input refuses folders: "a/b.txt" is cut to "b.txt", which differs, and
    // throws.
    if (bare.isEmpty() || bare != fileName || bare == QLatin1String(".."))
        throw std::invalid_argument("ticket file name must be a bare file name");
    return QDir(folder()).filePath(bare);
}
