/*
 * Keeps the edit flag in one row of transact_m, where each attempt updates the row before reading
 * it and a small loop repeats failed attempts.
 */
#include "transactlock.h"

#include "common/database.h"

#include <exception>

bool AcquireTransactLock(Database& db)
{
    try {
        Transaction attempt(db);
        // Writing the row first takes its lock, so a second workstation waits here.
        if (db.exec(QStringLiteral("UPDATE transact_m SET ID = ID WHERE ID = ?"), {1}) == 0) {
            // An update count of zero means the row is missing, so it is created with the flag
            // already set.
            db.exec(QStringLiteral("INSERT INTO transact_m (ID, add_d) VALUES (?, ?)"), {1, 1});
            attempt.commit();
            return true;
        }
        const auto row = db.first(QStringLiteral("SELECT add_d FROM transact_m WHERE ID = ?"), {1});
        const bool wasSet = row && row->flag(QStringLiteral("add_d"));
        if (!wasSet)
            db.exec(QStringLiteral("UPDATE transact_m SET add_d = ? WHERE ID = ?"), {1, 1});
        attempt.commit();
        return wasSet;
    } catch (const std::exception&) {
        return false;
    }
}

bool TakeTransactLock(Database& db)
{
    constexpr int kAttempts = 3;
    // With add_d at 0, the first pass sets it and answers false; the second finds 1 and answers
    // true.
    for (int i = 0; i < kAttempts; ++i)
        if (AcquireTransactLock(db))
            return true;
    return false;
}

void ReleaseTransactLock(Database& db)
{
    db.exec(QStringLiteral("UPDATE transact_m SET add_d = ? WHERE ID = ?"), {0, 1});
}
