/*
 * Gives a stored row one date to be judged by and compares two such dates in whole seconds, so
 * differing milliseconds do not count as a change.
 */
#include "staystamp.h"

#include "common/database.h"

QDateTime rowStamp(const Row& row)
{
    const QDateTime modified = row.dateTime(QStringLiteral("date_of_mod"));
    return modified.isValid() ? modified : row.dateTime(QStringLiteral("date_of_add"));
}

bool sameStamp(const QDateTime& stored, const QDateTime& loaded)
{
    if (!stored.isValid() || !loaded.isValid())
        return stored.isValid() == loaded.isValid();
    return stored.toSecsSinceEpoch() == loaded.toSecsSinceEpoch();
}
