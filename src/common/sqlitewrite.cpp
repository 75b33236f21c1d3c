/*
 * Prepares a statement directly on the SQLite handle behind a Qt connection and runs it repeatedly
 * with fresh values. prepare hands out an object that owns the statement; run resets, binds, steps
 * and resets again, so the statement is idle between runs. The connection is only borrowed and has
 * to outlive the object.
 */
#include "sqlitewrite.h"

#include "sqlitehandle.h"

#include <QByteArray>
#include <QSqlDatabase>

#include <sqlite3.h>

namespace {

// Null as the SQL driver takes it: a variant of no value, and a null text or byte array.
bool isNullValue(const QVariant& value)
{
    // In Qt 6 a variant holding a null text or byte array is not null itself, so the contained
    // value is asked too; empty text that is not null stays empty text.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<SqliteWrite> SqliteWrite::prepare(const QSqlDatabase& db, const QString& sql,
                                                  QSqlError* error)
{
    sqlite3* connection = sqliteHandleOf(db);
    if (!connection) {
        *error = QSqlError(QStringLiteral("Unable to execute statement"),
                           QStringLiteral("not an SQLite connection"), QSqlError::ConnectionError);
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    const int res = sqlite3_prepare16_v3(connection, sql.constData(), int(sql.size() * sizeof(QChar)),
                                         SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (res != SQLITE_OK) {
        // A failed prepare leaves the pointer null, and finalizing null does nothing; the
        // temporary below, made only for its error method, ends the same way.
        sqlite3_finalize(statement);
        *error = SqliteWrite(connection, nullptr).error(QStringLiteral("Unable to execute statement"));
        return nullptr;
    }
    return std::unique_ptr<SqliteWrite>(new SqliteWrite(connection, statement));
}

SqliteWrite::~SqliteWrite()
{
    sqlite3_finalize(m_statement);
}

QSqlError SqliteWrite::error(const QString& what) const
{
    return QSqlError(what, QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(m_connection))),
                     QSqlError::StatementError, QString::number(sqlite3_extended_errcode(m_connection)));
}

bool SqliteWrite::run(const std::vector<QVariant>& values, QSqlError* error)
{
    // A statement that was stepped and not reset refuses new values, so the reset comes before the
    // binding.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    // Too few values would otherwise leave the last placeholders NULL and write them unnoticed.
    if (int(values.size()) != sqlite3_bind_parameter_count(m_statement)) {
        *error = QSqlError(QStringLiteral("Unable to execute statement"),
                           QStringLiteral("Parameter count mismatch"), QSqlError::StatementError);
        return false;
    }
    // SQLite numbers placeholders from 1: values[0] goes to placeholder 1.
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& value = values[std::size_t(i)];
        int res = SQLITE_OK;
        if (isNullValue(value)) {
            res = sqlite3_bind_null(m_statement, i + 1);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                res = sqlite3_bind_int64(m_statement, i + 1, value.toLongLong());
                break;
            case QMetaType::Double:
                res = sqlite3_bind_double(m_statement, i + 1, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLite has to make its own copy, because the local array is gone before the
                // statement is stepped.
                res = sqlite3_bind_blob(m_statement, i + 1, bytes.constData(), int(bytes.size()),
                                        SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString text = value.toString();
                res = sqlite3_bind_text16(m_statement, i + 1, text.constData(),
                                          int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (res != SQLITE_OK) {
            *error = this->error(QStringLiteral("Unable to bind parameters"));
            return false;
        }
    }
    const int res = sqlite3_step(m_statement);
    if (res != SQLITE_DONE && res != SQLITE_ROW) {
        *error = this->error(QStringLiteral("Unable to execute statement"));
        sqlite3_reset(m_statement);
        return false;
    }
    // Taken at once, as the next write on the connection replaces the count; a failed run keeps
    // the earlier one.
    m_changed = sqlite3_changes(m_connection);
    sqlite3_reset(m_statement);
    return true;
}
