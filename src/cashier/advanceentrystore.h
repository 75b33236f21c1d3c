#pragma once

#include "common/money.h"
#include "common/pickdialog.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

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
    QString guestShown; // its name as the window shows it, not stored
    qint64 stayId = 0;
    Money amount;
    QString receivedBy;
    QString reason;
    int payModeCode = 0;
    QString instrumentNo; // a card keeps its last four digits
    QString issuingAuthority;
    qint64 loadedVersion = -1; // as loaded (RowVersion)
    bool deleted = false;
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
    // The entry, deleted or not (the number search finds deleted ones).
    std::optional<AdvanceEntry> load(qint64 id);
    // Marks the entry deleted; false when it was not live.
    bool remove(qint64 id);

    // The picker's rows: room, guest name, check-in, check-out, number, date, time, amount; keyed by
    // ADV_entry_id. Entries of a stay without a room are not listed.
    // Live entries dated from..to, both days included, by date and time.
    std::vector<PickRow> inPeriod(const QDate& from, const QDate& to);
    // Every entry of the number, deleted ones too; name and stay days blank.
    std::vector<PickRow> byNumber(const QString& number);

private:
    Database& m_db;
};

// Advance_entry and its log.
void registerAdvanceEntryTables();
