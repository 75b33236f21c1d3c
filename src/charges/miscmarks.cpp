#include "miscmarks.h"

ChargeMarkOutcome WriteMiscMarks(Database& db, ChargeMark mark, const std::vector<ChargeMarkRow>& rows,
                                 qint64 user, const QDateTime& now)
{
    static const ChargeMarkTable kBills{QStringLiteral("Misc_exp"), QStringLiteral("Misc_exp_ID"),
                                        QStringLiteral("complement_item")};
    return WriteChargeMarks(db, kBills, mark, rows, user, now);
}
