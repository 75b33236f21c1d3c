/*
 * Numbers each kind of stay in a run of its own, by looking only at rows with its tag.
 */
#include "staynumbers.h"

#include "common/database.h"
#include "common/nextid.h"

qint64 NextStayNumber(Database& db, StayKind kind)
{
    return NextNumberWhere(db, QStringLiteral("RESERVATION_CHECKIN_WALKIN"),
                           QStringLiteral("reservation_NUMBER"),
                           QStringLiteral("tag_reserv_chkin_walkin = ?"), {stayTag(kind)});
}
