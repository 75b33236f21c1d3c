#include "editflag.h"

#include "connection.h"
#include "database.h"

namespace {

constexpr int kTrue = -1;
constexpr int kFalse = 0;
constexpr int kFlagRow = 1;

const QString kReadFlag = QStringLiteral("SELECT ID, add_d FROM transact_m WHERE ID = ?");
const QString kAddFlag = QStringLiteral("INSERT INTO transact_m (ID, add_d) VALUES (?, ?)");
const QString kSetFlag = QStringLiteral("UPDATE transact_m SET add_d = ? WHERE ID = ?");

} // namespace

int AcquireTransactLock(Database& db)
{
    try {
        // A savepoint inside the caller's save, so a failed statement does not spoil the rest of it.
        Transaction step(db);
        const auto row = db.first(kReadFlag, {kFlagRow});
        if (!row) {
            db.exec(kAddFlag, {kFlagRow, true});
            step.commit();
            return kTrue;
        }
        const bool wasSet = row->flag(QStringLiteral("add_d"));
        if (!wasSet)
            db.exec(kSetFlag, {true, kFlagRow});
        step.commit();
        return wasSet ? kTrue : kFalse;
    } catch (const DbError&) {
        return kFalse;
    }
}

int AcquireTransactLock()
{
    return AcquireTransactLock(gConnection());
}

void ReleaseTransactLock(Database& db)
{
    // Updating a missing row changes nothing, as the flag's row is never created here.
    db.exec(kSetFlag, {false, kFlagRow});
}

void ReleaseTransactLock()
{
    ReleaseTransactLock(gConnection());
}
