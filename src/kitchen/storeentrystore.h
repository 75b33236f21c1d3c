#pragma once

#include "storeentry.h"

#include "common/pickdialog.h"

#include <optional>

class Database;

struct StoreSaveResult
{
    std::optional<QString> refusal; // nothing was written
    qint64 id = 0;
};

// The SQL of the store window and its search. Every value is bound.
namespace StoreEntryStore {

// Header and kept lines in one transaction. A new entry draws its key and the next entry number of
// its kind (deleted entries counted); a stored one is refused when it was changed or deleted elsewhere
// since it was loaded, and keeps its kind. A line whose code no material holds stores a Null material.
StoreSaveResult save(Database& db, const StoreEntry& entry);
// The entry with its lines by serial (each with its material's current code); nullopt when gone.
std::optional<StoreEntry> load(Database& db, qint64 id);
// Header and lines in one transaction; false when there was no such entry.
bool remove(Database& db, qint64 id);
// Does an entry of either kind carry the receipt number?
bool numberUsed(Database& db, const QString& number);
// The key of the first entry with the receipt number (either kind); no window asks for it.
std::optional<qint64> idByNumber(Database& db, const QString& number);

// The entries of the kind dated from..to (both days counted) whose vendor exists, by entry number:
// entry number, receipt number, date, vendor name; keyed by entry.
std::vector<PickRow> inPeriod(Database& db, QChar kind, const QDate& from, const QDate& to);
// Entries of both kinds whose vendor exists, by exact receipt number (ordered by it), vendor-name
// prefix (ordered by vendor name) or both exactly; same columns.
std::vector<PickRow> search(Database& db, const QString& number, const QString& vendorName);

} // namespace StoreEntryStore
