#pragma once

#include <QByteArray>
#include <QString>

// The folders and files the program makes hold guests' data: they give other system users nothing,
// whatever the umask. Each is made with the others' bits clear (the owner and the group keep what the
// umask leaves them), and a file of the program's user written again loses any others' bits it had.
// The database's own files are SQLite's file layer's to make (see sqlitelocks.h).
class OwnFiles
{
public:
    // Makes the folder and every missing folder above it; a folder already there is left as it is.
    static bool makeFolder(const QString& path);

    // Writes the file whole under a fresh name beside it, then moves it into its place: whoever still
    // reads the file it replaces reads that one to its end. Refused where the name holds a link,
    // anything but a file, or a file of another user, which stay as they are. The reason it was not
    // written; empty once it is.
    static QString replace(const QString& path, const QByteArray& contents);

    // Opens the file for writing in its place, emptied, with the refusals of replace: the descriptor,
    // or -1 and the reason.
    static int openInPlace(const QString& path, QString* reason);

    // For a writer that opens the file by name (a PDF): the file made, or one of the program's user
    // already there without its others' bits. The reason it could not be made; empty once it is.
    static QString prepare(const QString& path);
};
