#pragma once

#include "pettyexpense.h"

#include "common/pickdialog.h"

#include <optional>

class Database;

struct PettySaveResult
{
    std::optional<QString> refusal; // the message; nothing was written
    qint64 id = 0;
    qint64 number = 0;
};

class PettyExpenseStore
{
public:
    explicit PettyExpenseStore(Database& db) : m_db(db) {}

    // The bill with its kept lines and a log copy of both, in one transaction: a new bill draws its id
    // and number; a stored one is refused when another desk changed it since it was loaded.
    PettySaveResult save(const PettyExpenseBill& bill);
    // The bill, deleted or not, with its vendor and its lines by serial.
    std::optional<PettyExpenseBill> load(qint64 id);
    // Marks the bill deleted; false when it was not live.
    bool remove(qint64 id);

    struct Head
    {
        QString code;
        QString name;
    };
    std::optional<Head> head(qint64 headId);
    // The expense heads by code: code and head, keyed by Exp_id.
    std::vector<PickRow> heads();
    // Live bills of existing vendors dated from..to, both days included, by date and time: vendor code,
    // name, address, phone, number, date, time, amount; keyed by PE_exp_ID.
    std::vector<PickRow> inPeriod(const QDate& from, const QDate& to);

private:
    Database& m_db;
};

// PE_exp, its lines and the log copies of both, with their in-use links.
void registerPettyExpenseTables();
