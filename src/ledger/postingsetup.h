#pragma once

#include "paymodecode.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>

class Database;

// The ledger of one mode of payment: its account and the account's group.
struct ModeLedger
{
    QString account;
    QString group;
};

// A posting window's set-up, loaded once when it opens: the user's point-of-sale row
// (pointofSales_Sund_Details), its four bill sundries and the ledger of each mode of payment. Every
// value is text, empty for a Null or a missing row.
struct PostingSetup
{
    // The mode-ledger columns of the point-of-sale row, in the row's own order.
    static constexpr std::array<const char*, 11> kModeColumns = {
        "ORDNOcash", "ORDNOCrdCrd", "ORDNOchq", "ORDNOdrft", "ORDNOrewpt", "ORDNOcrdtvch",
        "ORDNOgft",  "ORDNOTC",     "ORDNOMT",  "ORDNODC",   "ORDNOoth"};

    struct Sundry
    {
        QString calcBat;     // BS_Calc_BAT
        QString type;        // BS_Type
        QString adjSa;       // BS_Adj_SA
        QString salesLedger; // BS_Ledg_Sales
        QString salesGroup;  // that ledger's GCODE
    };

    QHash<QString, QString> row;      // every column of the point-of-sale row, by its name
    std::array<Sundry, 4> sundries;   // BS_ID1 to BS_ID4
    std::array<ModeLedger, 11> modes; // by kModeColumns
    QString value(const QString& column) const { return row.value(column); }
};

// The user's posting set-up by their login.POSSunddet_id (empty: every value stays empty). A mode
// ledger that is not in the chart of accounts is emptied with its group, so it posts nowhere.
PostingSetup LoadPostingSetup(Database& db, const QString& posSettingId);
// The same for a login: its POSSunddet_id, empty when the user has no row.
PostingSetup LoadPostingSetupForUser(Database& db, qint64 loginId);

// The ledger a receipt line of the mode posts to: codes 0 to 9 the set-up's mode ledger; 10 (G/L
// Accounts) and any other code the line's own account, with its group from the chart (empty when the
// account is not in it).
ModeLedger LedgerOfMode(Database& db, const PostingSetup& setup, int payModeCode, const QString& ownAccount);
