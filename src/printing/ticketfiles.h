#pragma once

#include <QFile>
#include <QString>

#include <map>
#include <memory>

// Ticket files are written by number, as the ticket windows expect: draw a free number, open the
// ticket under it, write, close. The files live in the ticket folder (a setting).
class TicketFiles
{
public:
    static TicketFiles& instance();

    int GetFreeFileNumber(const QString& unusedPath = QString()) const;
    // Opens (truncating) a file of the ticket folder under the number; fileName is a bare name. A link,
    // or anything but a file of the program's user or of another user of the folder's group (replaced),
    // in its place is refused (std::runtime_error), as is a ticket folder that is a link.
    QFile* openForOutput(int number, const QString& fileName);
    QFile* file(int number) const;
    void close(int number);

    static QString folder();
    static void setFolder(const QString& folder);
    // The path of a bare file name in the ticket folder; throws std::invalid_argument for any other name.
    static QString pathOf(const QString& fileName);

private:
    std::map<int, std::unique_ptr<QFile>> m_open;
};
