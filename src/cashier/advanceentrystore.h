#pragma once

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

class Database;

// One advance entry (Advance_entry): money received ahead for a stay, by one mode of payment. It is
// neither a voucher nor posted.
struct AdvanceEntry
{
    qint64 id = 0;     // ADV_entry_id; 0 for a new entry
    qint64 number = 0; // ADV_id, shown as "Recpt No."
    QDate date;
    QTime time;
    qint64 guestNum = 0;
    qint64 stayId = 0;
    Money amount;
    QString receivedBy;
    QString reason;
    int payModeCode = 0;
    QString instrumentNo; // a card keeps its last four digits
    QString issuingAuthority;
    QDateTime stamp; // date_of_mod, else date_of_add, as loaded
};

struct AdvanceSaveResult
{
    std::optional<QString> refusal; // the message; nothing was written
    qint64 id = 0;
    qint64 number = 0;
};

class AdvanceEntryStore
{
public:
    explicit AdvanceEntryStore(Database& db) : m_db(db) {}

    // Saves the entry with a log copy in one transaction: a new entry draws its id and number; a stored
    // one is refused when another desk changed or deleted it since it was loaded.
    AdvanceSaveResult save(const AdvanceEntry& entry);
    // A live entry.
    std::optional<AdvanceEntry> load(qint64 id);
    // Marks the entry deleted; false when it was not live.
    bool remove(qint64 id);

private:
    Database& m_db;
};

// Advance_entry and its log.
void registerAdvanceEntryTables();
