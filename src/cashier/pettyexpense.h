#pragma once

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <vector>

// One line of a petty expense bill: an expense head with price, quantity and amount.
struct PettyExpenseLine
{
    double sno = 0; // as the grid numbered it
    qint64 headId = 0;
    QString headName{}; // shown, not stored
    Money price{};
    double quantity = 0;
    Money amount{};
    QString detail{};
    bool removed = false; // removed lines are neither counted nor saved
};

// A petty expense bill (PE_exp) against a vendor. It is not posted.
struct PettyExpenseBill
{
    qint64 id = 0;     // PE_exp_ID; 0 for a new bill
    qint64 number = 0; // PE_exp_No, shown as "Expense No."
    QDate date;
    QTime time;
    qint64 vendorId = 0;
    QString vendorCode;        // shown, not stored
    QString vendorName;        // shown, not stored
    Money taxedAmount;         // never computed: kept as loaded
    qint64 loadedVersion = -1; // as loaded (RowVersion)
    std::vector<PettyExpenseLine> lines;
};

// The sum of the amounts of the lines not removed.
Money PettyExpenseTotal(const std::vector<PettyExpenseLine>& lines);
