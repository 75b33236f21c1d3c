/*
 * Hands the marking to the shared mark writer and returns its result as it stands for other marks.
 * For the complimentary mark it then posts vouchers over result.changed, so untouched bills keep
 * theirs.
 */
#include "miscmarks.h"

#include "miscbillstore.h"

ChargeMarkResult WriteMiscMarks(Database& db, ChargeMark mark, const std::vector<ChargeMarkRow>& rows,
                                const ChargeMarkContext& context)
{
    static const ChargeMarkTable kBills{QStringLiteral("Misc_exp"), QStringLiteral("Misc_exp_ID"),
                                        QStringLiteral("complement_item")};
    ChargeMarkResult result = WriteChargeMarks(db, kBills, mark, rows, context);
    if (mark != ChargeMark::Complimentary)
        return result;
    for (qint64 id : result.changed) {
        // The first refusal ends the loop: ids after it are not posted, and vouchers already
        // written for earlier ids go with the caller's rollback.
        const MiscPosting posted = PostMiscBillVoucher(db, id, context.setup, context.postingDay);
        if (posted.refusal)
            return {ChargeMarkOutcome::Refused, result.changed, posted.refusal};
    }
    return result;
}
