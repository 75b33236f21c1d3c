#pragma once

#include "common/settings.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include <sys/types.h>

// A workstation on an SQLite file in a process of its own (fo_desk_program): the program's own
// connection, or SQLite's stock library on its own unix layer, as the user and with the umask given.
// Or a workstation of the program on a PostgreSQL schema, as the database user given.
// It answers each command with a line: see deskprogram_main.cpp.
class DeskProgram
{
public:
    enum class Layer
    {
        Program,
        Sqlite
    };
    struct Options
    {
        Layer layer = Layer::Program;
        std::optional<uid_t> user; // with group; only a test run as root may name one
        gid_t group = 0;
        std::vector<gid_t> groups; // the user's other groups, as a login gives them
        std::optional<mode_t> umask;
        bool accounts = false; // the user accounts' tables too, and the login
        bool deskWork = false; // the desk work's tables, and its steps
    };

    DeskProgram(const QString& file, const Options& options);
    // The program's connection to the server's schema that the settings name (Layer::Program).
    DeskProgram(const ConnectionSettings& server, const Options& options);
    ~DeskProgram();
    DeskProgram(const DeskProgram&) = delete;
    DeskProgram& operator=(const DeskProgram&) = delete;

    // The answer to one command ("start", "read <query>", "save <statement>", "work <seed> <kind>",
    // "peek <path>", "close").
    QString ask(const QString& command);

private:
    void start(QStringList arguments, const Options& options);

    QProcess m_process;
};

const char* layerName(DeskProgram::Layer layer);
