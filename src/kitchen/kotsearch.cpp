/*
 * Sets up the ticket search dialog: its caption, grid columns, search box and the source of its
 * rows. The constructor reads the handed-over outlet once and shares one period object between the
 * dialog and the row source. The picked id goes to gPickedKotId.
 */
#include "kotsearch.h"

#include "kotlists.h"

#include "codes/handoffs.h"
#include "codes/outletstore.h"
#include "common/connection.h"
#include "common/values.h"

namespace {

std::optional<qint64> handedOutlet()
{
    // The id arrives as text; blank, zero or negative means no outlet, and the search then lists
    // the tickets that have none.
    const qint64 outlet = qint64(leadingNumber(gKotSearchChannelId));
    return outlet > 0 ? std::optional(outlet) : std::nullopt;
}

PickSetup setupOf(std::optional<qint64> outletId, std::shared_ptr<PickPeriod> range)
{
    PickSetup s;
    s.window = QStringLiteral("frm_teno_KOTSearch");
    s.caption = QStringLiteral("KOT Search");
    // When the outlet cannot be found the plain caption set above stays.
    if (outletId)
        if (const auto outlet = OutletStore::channelNameAndCode(gConnection(), *outletId))
            s.caption = QStringLiteral("SEARCHING FOR %1 (%2)").arg(outlet->first, outlet->second);
    s.gridName = QStringLiteral("MSFlexGridKOT");
    s.columns = pickColumns(QStringLiteral(
        "^S. No.|KOT NO.|ROOM NO|Guest Name|check-in|check-out|KOT DATE|KOT TIME|KOT Amount|^KOT Id"));
    for (PickColumn& c : s.columns)
        c.centred = false;
    s.selectControl = QStringLiteral("Cmd_ok");
    s.sortControl = QStringLiteral("mnusrt");
    s.sorts = false;
    s.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("KOT Number")}};
    s.showsSearch = true;
    // The period is captured as a shared pointer, not as two dates, so each query reads the dates
    // it holds at that moment. A typed number takes precedence, and outlet and period are then
    // ignored.
    s.source = [outletId, range](const PickQuery& query) {
        if (!query.search.isEmpty() && !query.search.front().isEmpty())
            return KotLists::ticketsByNumber(gConnection(), query.search.front());
        return KotLists::ticketsByDate(gConnection(), outletId, range->from, range->to);
    };
    return s;
}

} // namespace

KotSearch::KotSearch(QWidget* parent) : KotSearch(PickPeriod::aroundToday(), parent) {}

KotSearch::KotSearch(std::shared_ptr<PickPeriod> period, QWidget* parent)
    : PeriodPickDialog(setupOf(handedOutlet(), period), period, {QStringLiteral("For KOT From :")},
                       &gPickedKotId, parent)
{
}
