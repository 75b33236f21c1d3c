#pragma once

#include <QString>

#include <vector>

class Database;

// The accounts of the chart of accounts, as the account picker lists them.
class ChartOfAccounts
{
public:
    enum class Order
    {
        ByName,
        ByCode
    };

    struct Account
    {
        qint64 id = 0; // ORDID
        QString code;  // ORDNO, empty when Null
        QString name;  // PARNAM, empty when Null
    };

    explicit ChartOfAccounts(Database& db) : m_db(db) {}

    std::vector<Account> list(Order order) const;

private:
    Database& m_db;
};
