/*
 * Reduces a row's date columns to one time, and that time to text without fractions of a second,
 * so stamps milliseconds apart read alike.
 */
#include "rowstamp.h"

#include "common/database.h"
#include "common/values.h"

QDateTime storedStamp(const Row& row)
{
    const QDateTime modified = row.dateTime(QStringLiteral("date_of_mod"));
    return modified.isValid() ? modified : row.dateTime(QStringLiteral("date_of_add"));
}

QString stampText(const QDateTime& stamp)
{
    return stamp.isValid() ? formatC(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}
