// A workstation on an SQLite file in a process of its own, as another system user may run it: the
// program's own connection (its file layer, its start-up and its messages), or SQLite's stock library
// on its own unix layer, side by side.
//
//     fo_desk_program [--as UID:GID[:GID,...]] [--umask OCTAL] [--layer program|sqlite] [--accounts |
//     --desk-work]
//                     <database file | --server HOST:PORT:DATABASE:USER:SCHEMA>
//
// --accounts adds the user accounts' tables to what the start expects, --desk-work the tables of the
// desk work's documents (the connection is then the program's own, as the windows reach it); --server
// opens the program's connection to that PostgreSQL schema instead (the password in FO_DESK_PASSWORD).
// --as runs as that user, with that group and the other groups listed (as a login gives them).
// Reads one command a line and answers each with one line:
//     start           opens the database as the program starts: "started", or "refused <message>"
//     read <query>    "value <first column of the first row>", or "refused <message>"
//     save <stmt>     runs it in a transaction of its own: "saved", or "refused <message>"
//     freeze <time>   freezes the program's clock at an ISO date and time: "frozen"
//     login <id> <password>
//                     the login's check at its turn (--accounts): "logged in", "refused login", "wait
//                     <seconds>" where the turn lies ahead (the attempt is given up), or "refused
//                     <message>"
//     work <seed> <kind>
//                     one step of the desk work of that kind ("stay", "ticket", ...) drawn from the seed,
//                     on a database a desk work prepared (--desk-work): "worked <its words>", or
//                     "refused <message>" where the database refused it
//     peek <path>     whether this user may read the file or list the folder: "readable", or "refused
//                     <the system's reason>"
//     ticket <name> <text>
//                     writes a ticket of one line into the ticket folder (FO_TICKET_FOLDER), whole:
//                     "written", or "refused <reason>"
//     ticket-in-place <name> <text>
//                     the same, by number in its place
//     close           "closed"
// A message's line breaks are written as " | ".

#include "deskwork.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/schema.h"
#include "common/schemafailure.h"
#include "printing/ticketfiles.h"
#include "printing/ticketprinter.h"
#include "shell/loginservice.h"
#include "shell/shellschema.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void answer(const QString& line)
{
    QString flat = line;
    flat.replace(u'\n', QStringLiteral(" | "));
    std::cout << flat.toStdString() << std::endl;
}

// The program's connection, started as the program starts.
class ProgramDesk
{
public:
    enum class Tables
    {
        Common,
        Accounts,
        DeskWork,
    };
    ProgramDesk(const ConnectionSettings& settings, Tables tables) : m_settings(settings), m_tables(tables)
    {
        if (tables == Tables::DeskWork)
            DeskWork::registerTables();
        else if (tables == Tables::Accounts)
            registerShellSchema();
        else
            registerCommonSchema();
    }
    QString start()
    {
        m_db = std::make_unique<Database>(m_settings);
        QString reason;
        if (!m_db->open(&reason))
            return QStringLiteral("refused ") + startUpFailure(m_settings, reason);
        try {
            SchemaInstaller::install(*m_db);
        } catch (const DbError& e) {
            return QStringLiteral("refused ") + schemaFailureMessage(e, m_settings);
        }
        // The documents' saves reach the connection as the windows do.
        if (m_tables == Tables::DeskWork)
            setConnection(std::move(m_db));
        return QStringLiteral("started");
    }
    QString work(const QString& seed, const QString& kind)
    {
        if (m_tables != Tables::DeskWork)
            return QStringLiteral("refused no desk work without --desk-work");
        const QByteArray only = kind.toUtf8();
        DeskWork desk(db(), seed.toUInt(), {.wipeOneIn = 0, .batches = false, .only = only.constData()});
        try {
            desk.join();
            desk.step();
            return QStringLiteral("worked ") + desk.steps().value(0);
        } catch (const DbError& e) {
            return QStringLiteral("refused ") + e.userText();
        }
    }
    QString read(const QString& query)
    {
        try {
            return QStringLiteral("value ") + db().scalar(query).toString();
        } catch (const DbError& e) {
            return QStringLiteral("refused ") + e.driverText();
        }
    }
    QString save(const QString& statement)
    {
        try {
            Transaction tx(db());
            db().exec(statement);
            tx.commit();
            return QStringLiteral("saved");
        } catch (const DbError& e) {
            return QStringLiteral("refused ") + e.userText();
        }
    }
    QString login(const QString& loginId, const QString& password)
    {
        try {
            LoginService service(db());
            const LoginService::Attempt attempt = service.beginAttempt(loginId);
            if (const int seconds = LoginService::secondsToTurn(attempt); seconds > 0) {
                service.giveUp(attempt);
                return QStringLiteral("wait %1").arg(seconds);
            }
            return service.finishAttempt(attempt, password).loggedIn ? QStringLiteral("logged in")
                                                                     : QStringLiteral("refused login");
        } catch (const DbError& e) {
            return QStringLiteral("refused ") + e.userText();
        }
    }
    void close()
    {
        m_db.reset();
        if (m_tables == Tables::DeskWork)
            setConnection(nullptr);
    }

private:
    Database& db() { return m_db ? *m_db : gConnection(); }

    ConnectionSettings m_settings;
    Tables m_tables;
    std::unique_ptr<Database> m_db;
};

// SQLite's stock library on its own unix layer.
class SqliteDesk
{
public:
    explicit SqliteDesk(const QString& file) : m_file(file.toStdString()) {}
    ~SqliteDesk() { close(); }
    QString start()
    {
        if (sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix") !=
                SQLITE_OK ||
            !run("PRAGMA journal_mode=WAL"))
            return QStringLiteral("refused ") + error();
        sqlite3_busy_timeout(m_db, 15000);
        return QStringLiteral("started");
    }
    QString read(const QString& query)
    {
        QString value;
        return run(query.toStdString(), &value) ? QStringLiteral("value ") + value
                                                : QStringLiteral("refused ") + error();
    }
    QString save(const QString& statement)
    {
        if (run("BEGIN IMMEDIATE") && run(statement.toStdString()) && run("COMMIT"))
            return QStringLiteral("saved");
        const QString refused = QStringLiteral("refused ") + error();
        run("ROLLBACK");
        return refused;
    }
    void close()
    {
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    bool run(const std::string& sql, QString* value = nullptr)
    {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW && value && value->isNull()) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                *value = QString::fromUtf8(text ? text : "");
            }
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }
    QString error() const { return QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "no memory"); }

    std::string m_file;
    sqlite3* m_db = nullptr;
};

QString peek(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("refused ") + QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return QStringLiteral("readable");
}

QString writeTicket(const QString& name, const QString& text, bool inPlace)
{
    if (!inPlace) {
        const TicketPrinter::Result written = TicketPrinter::write(name, {text});
        return written.path.isEmpty() ? QStringLiteral("refused ") + written.reason
                                      : QStringLiteral("written");
    }
    try {
        QFile* file = TicketFiles::instance().openForOutput(1, name);
        file->write((text + u'\n').toUtf8());
        TicketFiles::instance().close(1);
        return QStringLiteral("written");
    } catch (const std::exception& e) {
        return QStringLiteral("refused ") + QString::fromStdString(e.what());
    }
}

template <typename Desk> int serve(Desk& desk)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        const QString word = command.section(u' ', 0, 0);
        const QString rest = command.section(u' ', 1);
        if (word == u"start")
            answer(desk.start());
        else if (word == u"read")
            answer(desk.read(rest));
        else if (word == u"save")
            answer(desk.save(rest));
        else if (word == u"work") {
            if constexpr (requires { desk.work(rest, rest); })
                answer(desk.work(rest.section(u' ', 0, 0), rest.section(u' ', 1)));
            else
                answer(QStringLiteral("refused no desk work on this layer"));
        } else if (word == u"freeze") {
            Clock::freeze(QDateTime::fromString(rest, Qt::ISODate));
            answer(QStringLiteral("frozen"));
        } else if (word == u"login") {
            if constexpr (requires { desk.login(rest, rest); })
                answer(desk.login(rest.section(u' ', 0, 0), rest.section(u' ', 1)));
            else
                answer(QStringLiteral("refused no login on this layer"));
        } else if (word == u"peek") {
            answer(peek(rest));
        } else if (word == u"ticket" || word == u"ticket-in-place") {
            answer(writeTicket(rest.section(u' ', 0, 0), rest.section(u' ', 1), word == u"ticket-in-place"));
        } else if (word == u"close") {
            desk.close();
            answer(QStringLiteral("closed"));
        } else
            answer(QStringLiteral("refused unknown command ") + command);
    }
    desk.close();
    return 0;
}

// Becomes the user and group given, with the other groups listed and no more; only root may.
bool becomeUser(const std::string& ids)
{
    const auto colon = ids.find(':');
    if (colon == std::string::npos)
        return false;
    const auto uid = uid_t(std::stoul(ids.substr(0, colon)));
    const auto second = ids.find(':', colon + 1);
    const auto gid = gid_t(std::stoul(ids.substr(colon + 1, second - colon - 1)));
    std::vector<gid_t> groups;
    if (second != std::string::npos)
        for (std::size_t at = second + 1; at < ids.size();) {
            const auto comma = std::min(ids.find(',', at), ids.size());
            groups.push_back(gid_t(std::stoul(ids.substr(at, comma - at))));
            at = comma + 1;
        }
    return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
           ::getuid() == uid;
}

} // namespace

int main(int argc, char** argv)
{
    std::string layer = "program";
    std::string file;
    std::string server;
    auto tables = ProgramDesk::Tables::Common;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--as" && i + 1 < argc) {
            if (!becomeUser(argv[++i])) {
                std::perror("fo_desk_program: cannot become the user");
                return 2;
            }
        } else if (option == "--umask" && i + 1 < argc)
            ::umask(mode_t(std::stoul(argv[++i], nullptr, 8)));
        else if (option == "--layer" && i + 1 < argc)
            layer = argv[++i];
        else if (option == "--server" && i + 1 < argc)
            server = argv[++i];
        else if (option == "--accounts")
            tables = ProgramDesk::Tables::Accounts;
        else if (option == "--desk-work")
            tables = ProgramDesk::Tables::DeskWork;
        else
            file = option;
    }
    if ((file.empty() == server.empty()) || (layer != "program" && layer != "sqlite") ||
        (!server.empty() && layer != "program")) {
        std::fprintf(stderr,
                     "usage: %s [--as UID:GID[:GID,...]] [--umask OCTAL] [--layer program|sqlite] "
                     "[--accounts | --desk-work] "
                     "<file | --server HOST:PORT:DATABASE:USER:SCHEMA>\n",
                     argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    if (layer == "sqlite") {
        SqliteDesk desk(QString::fromStdString(file));
        return serve(desk);
    }
    ConnectionSettings settings;
    if (server.empty()) {
        settings.file = QString::fromStdString(file);
    } else {
        const QStringList parts = QString::fromStdString(server).split(u':');
        if (parts.size() != 5) {
            std::fprintf(stderr, "--server takes HOST:PORT:DATABASE:USER:SCHEMA\n");
            return 2;
        }
        settings.driver = ConnectionSettings::Driver::Postgresql;
        settings.host = parts[0];
        settings.port = parts[1].toInt();
        settings.database = parts[2];
        settings.user = parts[3];
        settings.schema = parts[4];
        settings.password = qEnvironmentVariable("FO_DESK_PASSWORD");
    }
    ProgramDesk desk(settings, tables);
    return serve(desk);
}
