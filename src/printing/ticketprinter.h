#pragma once

#include <QString>
#include <QStringList>

// Writes a text ticket whole into the ticket folder under its fixed name ("KITCHENBILL.txt",
// "MISCBILL.txt"), replacing the previous one as the program's own file (never through a link, nor
// over another user's file: see OwnFiles), and hands it to the print command: the setting
// tickets/printCommand (FO_TICKET_PRINT_COMMAND), a program and its arguments, started detached
// without a shell and with the ticket's path appended as one more argument.
class TicketPrinter
{
public:
    struct Result
    {
        QString path; // the ticket written; empty when it could not be written
        bool started = false;
        QString reason; // why it was not written or not started; shown to the user
    };

    // The ticket's lines, each ended with a line break. An unstartable command is a notice; the
    // ticket stays in the folder.
    static Result print(const QString& fileName, const QStringList& lines);
    // Writes the ticket only; empty path and the reason on failure.
    static Result write(const QString& fileName, const QStringList& lines);

    // A command is set and its program is found and executable.
    static bool isConfigured();
    static QStringList command();
};
