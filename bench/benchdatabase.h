#pragma once

#include "common/connection.h"
#include "common/database.h"
#include "common/schema.h"
#include "common/settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

// The database a benchmark runs on: SQLite in a temporary file by default (FO_BENCH_FILE names one
// to keep); with
// FO_DB_DRIVER=postgresql and the other FO_DB_* variables, a schema of its own on that server,
// dropped when the benchmark ends.
class BenchDatabase
{
public:
    BenchDatabase() = default;
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    ~BenchDatabase()
    {
        if ((m_db || m_program) && !m_schema.isEmpty()) {
            try {
                db().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
            } catch (const DbError&) {
                // The server keeps a schema named after the benchmark's process; nothing else is lost.
            }
        }
        if (m_program)
            setConnection(nullptr);
    }

    // Opens the database and installs the registered tables; false with the reason in error.
    bool open(QString* error)
    {
        ConnectionSettings settings = ConnectionSettings::load(ConnectionSourceName());
        // FO_BENCH_FILE keeps the file for a look afterwards.
        if (settings.driver == ConnectionSettings::Driver::Sqlite)
            settings.file = qEnvironmentVariable("FO_BENCH_FILE");
        return open(settings, error);
    }

    // The same on the server or driver the settings name; SQLite in a temporary file unless they name one.
    bool open(ConnectionSettings settings, QString* error)
    {
        if (settings.driver == ConnectionSettings::Driver::Sqlite) {
            if (settings.file.isEmpty())
                settings.file = m_dir.filePath(QStringLiteral("bench.sqlite"));
            m_file = settings.file;
        } else {
            // The schema first, on a connection to the server's default one: a connection refuses a
            // schema that does not exist.
            const QString schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
            Database server(settings);
            if (!server.open(error))
                return false;
            server.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
            m_schema = schema;
            settings.schema = schema;
        }
        m_db = std::make_unique<Database>(settings);
        if (!m_db->open(error))
            return false;
        SchemaInstaller::install(*m_db);
        return true;
    }

    // Where another process finds the database: the SQLite file, or the server's schema.
    QString where() const { return m_schema.isEmpty() ? m_file : m_schema; }

    // Opens, without installing, the database another process of the benchmark named by where().
    bool join(const QString& where, QString* error)
    {
        ConnectionSettings settings = ConnectionSettings::load(ConnectionSourceName());
        if (settings.driver == ConnectionSettings::Driver::Sqlite)
            settings.file = where;
        else
            settings.schema = where;
        m_db = std::make_unique<Database>(settings);
        return m_db->open(error);
    }

    // Opens the database and says which one, or why it could not.
    bool openAndSay(QTextStream& out)
    {
        QString error;
        if (!open(&error)) {
            out << "cannot open the database: " << error << "\n";
            return false;
        }
        out << "database: " << db().dialect().name() << "\n";
        return true;
    }

    Database& db() { return m_program ? *m_program : *m_db; }

    // Makes the database the program's connection, for the code that reads through it (the rights).
    void becomeProgramConnection()
    {
        m_program = m_db.get();
        setConnection(std::move(m_db));
    }

    // Fresh statistics for a filled table, as a running database keeps them.
    void analyze(const QString& table) { db().exec(QStringLiteral("ANALYZE %1").arg(table)); }
    // The table's statistics renewed as the dialect renews them.
    void renewStatistics(const QString& table)
    {
        if (const QString sql = db().dialect().renewStatisticsStatement(table); !sql.isEmpty())
            db().exec(sql);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    Database* m_program = nullptr;
    QString m_schema;
    QString m_file; // the SQLite file
};
