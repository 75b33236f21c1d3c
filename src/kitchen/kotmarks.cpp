#include "kotmarks.h"

ChargeMarkOutcome WriteKotMarks(Database& db, ChargeMark mark, const std::vector<ChargeMarkRow>& rows,
                                qint64 user, const QDateTime& now)
{
    static const ChargeMarkTable kTickets{QStringLiteral("KOT"), QStringLiteral("KOT_id"),
                                          QStringLiteral("complementary_item")};
    return WriteChargeMarks(db, kTickets, mark, rows, user, now);
}
