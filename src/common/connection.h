#pragma once

#include <QString>

#include <memory>

class Database;
struct ConnectionSettings;

// The one connection of the program ("con_open"): every window reads and writes through it.
Database& gConnection();
// The connection when it exists and is open; nullptr otherwise.
Database* connectionIfOpen();
// Puts another connection in its place (start-up with explicit settings, tests).
void setConnection(std::unique_ptr<Database> db);

QString ConnectionSourceName();

// Opens the connection when closed (re-opens only a broken one) and returns it. Any failure shows
// the start-up message (startUpFailure) and ends the program.
Database* OpenDatabaseConnection(const QString& sourceName);

// The start-up message when the connection cannot be opened: "DATABASE NOT FOUND. VERIFY NETWORK
// CONNECTION", or where the SQLite file is there or the database was reached (and refused for want of
// room on its disk) "THE DATABASE COULD NOT BE OPENED", then what was tried (the file, or server, port
// and database) and the reason.
QString startUpFailure(const ConnectionSettings& settings, const QString& reason, bool reached = false);
