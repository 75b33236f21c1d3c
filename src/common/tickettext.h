#pragma once

#include <QFile>
#include <QString>

#include <map>
#include <memory>

// Fixed-width text of printed tickets.
QString PadRight(const QString& text, int width);
QString PadLeft(const QString& text, int width);
QString CenterText(const QString& text, int width);

// Ticket files are written by number, as the ticket windows expect: draw a free number, open the
// ticket under it, write, close. The files live in the ticket folder (a setting).
class TicketFiles
{
public:
    static TicketFiles& instance();

    int GetFreeFileNumber(const QString& unusedPath = QString()) const;
    // Opens (truncating) a file of the ticket folder under the number; fileName is a bare name.
    QFile* openForOutput(int number, const QString& fileName);
    QFile* file(int number) const;
    void close(int number);

    static QString folder();
    static void setFolder(const QString& folder);
    static QString pathOf(const QString& fileName);

private:
    std::map<int, std::unique_ptr<QFile>> m_open;
};
