/*
 * Sets a mark on many tickets and, when the mark is the complimentary one, brings the ledger
 * vouchers of the changed tickets into line with it. The other marks end after WriteChargeMarks.
 */
#include "kotmarks.h"

#include "kotstore.h"
#include "kotvoucher.h"

ChargeMarkResult WriteKotMarks(Database& db, ChargeMark mark, const std::vector<ChargeMarkRow>& rows,
                               const ChargeMarkContext& context)
{
    static const ChargeMarkTable kTickets{QStringLiteral("KOT"), QStringLiteral("KOT_id"),
                                          QStringLiteral("complementary_item")};
    ChargeMarkResult result = WriteChargeMarks(db, kTickets, mark, rows, context);
    if (mark != ChargeMark::Complimentary)
        return result;
    for (qint64 id : result.changed) {
        // Loaded after the marks are written, so the voucher is made from the ticket's new state.
        const auto ticket = KotStore::load(db, id);
        if (!ticket)
            continue;
        const KotPosting posted = PostKotVoucher(db, *ticket, id, context.setup, context.postingDay);
        // Tickets earlier in the loop have been posted by now, so on a refusal the caller must
        // roll its transaction back.
        if (posted.refusal)
            return {ChargeMarkOutcome::Refused, result.changed, posted.refusal};
    }
    return result;
}
