#pragma once

#include <QString>

#include <vector>

// Which column each placeholder of a writing statement fills, read from the statement's text:
// INSERT INTO t (a, b) VALUES (?, ?) or SELECT ?, ?, and UPDATE t SET a = ?, b = ?. A placeholder
// in a condition, or in a statement of another shape, fills no column and is not listed.
struct WrittenColumn
{
    int placeholder = 0; // its position among the statement's placeholders, from 0
    QString table;       // without quotes
    QString column;      // without quotes or a table prefix
};

std::vector<WrittenColumn> writtenColumns(const QString& sql);
