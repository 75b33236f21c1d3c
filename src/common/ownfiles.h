#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The folders and files the program makes hold guests' data: they give other system users nothing,
// whatever the umask. Each is made with the others' bits clear (the owner and the group keep what the
// umask leaves them), and a file of the program's user written again loses any others' bits it had.
// The database's own files are SQLite's file layer's to make (see sqlitelocks.h).
class OwnFiles
{
public:
    // The folder a file is written into: any folder as given (a PDF the clerk names), or a folder of the
    // program's own that a group may share (tickets): that one is never a link, which would carry the
    // files elsewhere; a file a user of the folder's group left under the name is replaced as the
    // program's own (one of a user outside the group stays refused), and the program's files take the
    // folder's group so that the group's other users may do the same.
    enum class Folder
    {
        AsGiven,
        Shared,
    };

    // Makes the folder and every missing folder above it; a folder already there is left as it is.
    // With `mode`, the folders made have no more than it gives (less the umask).
    static bool makeFolder(const QString& path, mode_t mode = 0770);

    // Writes the file whole under a fresh name beside it, then moves it into its place: whoever still
    // reads the file it replaces reads that one to its end. Refused where the name holds a link,
    // anything but a file, or a file of another user, which stay as they are. The file gets no more than
    // `mode` gives (less the umask). The reason it was not written; empty once it is.
    static QString replace(const QString& path, const QByteArray& contents, Folder folder = Folder::AsGiven,
                           mode_t mode = 0660);

    // Opens the file for writing in its place, emptied, with the refusals of replace (a file of the
    // group in a shared folder is replaced by an empty one of the program's own): the descriptor, or -1
    // and the reason.
    static int openInPlace(const QString& path, QString* reason, Folder folder = Folder::AsGiven);
};
