#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// A writing statement that SQLite itself prepares, its "?" placeholders bound by their place. The SQL
// driver names each placeholder before SQLite reads the statement, and SQLite finds each name again
// among those before it: a statement of thousands of values took a second to prepare, against a few
// milliseconds this way. Values come in their stored form (texts, whole numbers, reals, Null).
class SqliteWrite
{
public:
    // The statement prepared on the open connection; none, with the error, when SQLite refused it.
    static std::unique_ptr<SqliteWrite> prepare(const QSqlDatabase& db, const QString& sql, QSqlError* error);
    ~SqliteWrite();
    SqliteWrite(const SqliteWrite&) = delete;
    SqliteWrite& operator=(const SqliteWrite&) = delete;

    // Binds the values in order and runs the statement to its end; false with the error.
    bool run(const std::vector<QVariant>& values, QSqlError* error);
    // The rows the last run changed.
    int rowsAffected() const { return m_changed; }

private:
    SqliteWrite(sqlite3* connection, sqlite3_stmt* statement)
        : m_connection(connection), m_statement(statement)
    {
    }
    QSqlError error(const QString& what) const;

    sqlite3* m_connection;
    sqlite3_stmt* m_statement;
    int m_changed = 0;
};
