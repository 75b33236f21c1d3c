/*
 * Names the table and column for each draw from NextTableId; the bill's key and its running number
 * are drawn separately and may differ.
 */
#include "miscnumbers.h"

#include "common/nextid.h"

qint64 NextMiscExpId(Database& db)
{
    return NextTableId(db, QStringLiteral("Misc_exp"), QStringLiteral("Misc_exp_ID"));
}

qint64 NextMiscExpNo(Database& db)
{
    return NextTableId(db, QStringLiteral("Misc_exp"), QStringLiteral("Misc_exp_No"));
}

qint64 NextMiscExpLogId(Database& db)
{
    return NextTableId(db, QStringLiteral("Misc_exp_log"), QStringLiteral("Misc_exp_logID"));
}
