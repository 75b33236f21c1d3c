#pragma once

#include "database.h"

#include <QString>

#include <vector>

// The largest key of a table plus one (1 for an empty table), drawn inside the caller's saving
// transaction under a lock on the table, so two workstations never draw the same key. The table
// and column must be declared in the schema catalogue.
qint64 NextTableId(Database& db, const QString& table, const QString& column);

// The same within the rows a fixed condition selects (a series of numbers inside one table). The
// condition is the caller's constant text with "?" placeholders; every value in it is bound.
qint64 NextNumberWhere(Database& db, const QString& table, const QString& column, const QString& condition,
                       const SqlParams& params);

// Several draws of the largest plus one, and the reads that must run under the same locks (a check
// of a row another desk may change meanwhile), in one statement: a save that needs them all draws
// them together once it holds its locks, so it holds them for one round trip instead of several.
class KeyDraw
{
public:
    // The place of each answer, in the order asked.
    int next(const QString& table, const QString& column, const QString& condition = {},
             const SqlParams& params = {});
    // One series kept in several tables (a number drawn from the largest of them all), each with its
    // own condition.
    struct Source
    {
        QString table;
        QString column;
        QString condition;
        SqlParams params;
    };
    int next(const std::vector<Source>& sources);
    // Any read of one value: a SELECT of one column giving at most one row, with its bound values.
    int read(const QString& sql, const SqlParams& params = {});

    // Locks every table drawn from (in the lock order; a table held already costs nothing) and reads.
    void run(Database& db);

    qint64 key(int at) const; // a draw: the largest plus one, 1 for none
    QVariant value(int at) const;
    QDate date(int at) const; // a read of a date; invalid for Null
    // The connection's transaction mark when the draw ran: what was read holds while it stays the same
    // and the caller writes nothing that changes it.
    qint64 mark() const { return m_mark; }

private:
    QStringList m_parts;
    SqlParams m_params;
    QStringList m_tables;
    std::optional<Row> m_row;
    qint64 m_mark = -1;
};
