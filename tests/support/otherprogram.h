#pragma once

#include <QString>

class Clerk;
class Database;

// What another program on the program's SQLite file finds (the sqlite3 shell, another workstation),
// run in a process of its own with SQLite's own locking: whether some other process holds the
// database's shared range and the shared index's in-use byte ("held" or "free"), and what its query
// reads, or its error.
struct OtherProgramFinds
{
    QString database;
    QString index;
    QString value;
    QString error;
};
OtherProgramFinds runOtherProgram(const QString& file, const QString& query);

// The program's connection still holds its file: another program finds the database and its index
// held, its own open and close leave the log where it is, and what the program saves after that is
// what the other program reads.
void expectTheFileStillHeld(Database& db, const QString& file);

// The clerk types a folder into the focused file box of a file dialog or a print dialog, as one does
// to go there; returns once a list of the dialog (the box's completions, the dialog's own list) has
// read the folder whole.
void typeFolder(Clerk& clerk, const QString& folder);
