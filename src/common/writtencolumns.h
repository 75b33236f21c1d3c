#pragma once

#include <QString>

#include <vector>

// How the driver layer and the database number a statement's placeholders, which decides which bound
// value each one takes. SQLite: every "?" (also "?NNN", which the driver layer renames) takes the next
// value; a name (":a", "@a", "$a", "$1") takes the value of its first place. The server: "?" and ":a"
// take the next value each time they stand; "$n" the n-th.
enum class PlaceholderNumbering : int
{
    Sqlite,
    Server,
};

// How each placeholder of a writing statement reaches what the statement stores, read from the
// statement's text. Read are INSERT INTO t (a, b) VALUES (…) or SELECT …, its ON CONFLICT … DO
// UPDATE SET, and UPDATE t SET a = …, (a, b) = (…, …), each also inside WITH (a query's values, and
// what a write's RETURNING hands on, may reach every table another part writes). A cast that keeps a
// number's value (?::numeric, CAST(? AS REAL)) stores what it casts. A placeholder that only decides
// which rows or which branch (a condition, a subquery's WHERE, a CASE's WHEN), or that nothing stores,
// is not listed. A placeholder the reader cannot place for sure is listed as unread, never as a value;
// where the driver layer may number the statement's placeholders otherwise than the reader does, every
// one listed is unread.
struct WrittenColumn
{
    enum class Reach
    {
        Value,  // the column's value as it stands
        Addend, // added to or taken from the column's value (a = a + ?): the value stored is not seen
        Unread, // may reach the column in a shape not read
    };
    int placeholder = 0; // the position of the value it takes among those bound, from 0
    QString table;       // without quotes or a schema; empty when the statement's table is not read
    QString column;      // without quotes or a table prefix; empty for any column of the table
    Reach reach = Reach::Value;
};

// valueCount, when given, receives how many values the statement takes; -1 where that is not sure.
std::vector<WrittenColumn> writtenColumns(const QString& sql, PlaceholderNumbering numbering,
                                          int* valueCount = nullptr);
