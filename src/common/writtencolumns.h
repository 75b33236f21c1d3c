#pragma once

#include <QString>

#include <vector>

// How each placeholder of a writing statement reaches what the statement stores, read from the
// statement's text. Read are INSERT INTO t (a, b) VALUES (…) or SELECT …, its ON CONFLICT … DO
// UPDATE SET, and UPDATE t SET a = …, (a, b) = (…, …). A placeholder that only decides which rows or
// which branch (a condition, a subquery's WHERE, a CASE's WHEN), or that nothing stores, is not
// listed. A placeholder the reader cannot place for sure is listed as unread, never as a value.
// Placeholders are "?" and ":name" (numbered in the order they stand) or "$1", "$2" …; where the two
// databases may number a statement's placeholders differently, every one listed is unread.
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
std::vector<WrittenColumn> writtenColumns(const QString& sql, int* valueCount = nullptr);
