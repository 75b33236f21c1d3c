#pragma once

#include "common/database.h"
#include "common/pickdialog.h"

#include <QString>

#include <vector>

// The table a search dialog lists: each row its key, its code and its description or name.
struct PickTable
{
    QString table;
    QString keyColumn;
    QString codeColumn;
    QString descriptionColumn;
    // The column the caller's filter (PickQuery::filter) must equal; empty: no filter applies.
    QString filterColumn{};
    bool descriptionSearchByCode = false; // a description search lists in code order
};

// One line of a search grid as read.
struct PickTableRow
{
    qint64 key = 0;
    QString code;
    QString description;
};

// The rows the query asks for, every value bound: with no search texts the whole table in code
// order; otherwise the rows whose code equals the code (when given) and whose description begins
// with the text (description alone; its %, _ and apostrophes match only themselves) or equals it
// (both given). The caller's filter narrows either.
std::vector<PickTableRow> pickTableRows(Database& db, const PickTable& table, const PickQuery& query);
// The same as the dialog's rows: code and description between the serial number and the key.
std::vector<PickRow> pickRows(Database& db, const PickTable& table, const PickQuery& query);

// Cells of the dated pickers: a stamp as "dd/MMM/yyyy hh:mm:ss" and a time of day as "hh:mm:ss",
// each blank when the row holds none.
QString pickStampText(const Row& row, const QString& column);
QString pickTimeText(const Row& row, const QString& column);
