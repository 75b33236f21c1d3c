/*
 * Sets up the period picking dialog for store entries: headings and period label come from the
 * kind set in gStoreSearchKind, so that has to be set before the call. The dialog and its row
 * source share one period object, which lets the source see the dates as they currently stand.
 */
#include "storesearch.h"

#include "kitchenpicks.h"
#include "storeentrystore.h"

#include "common/connection.h"

std::unique_ptr<PeriodPickDialog> makeStoreSearch(QWidget* parent)
{
    const StoreEntryKindInfo& kind = storeEntryKind(gStoreSearchKind);
    const std::shared_ptr<PickPeriod> period = PickPeriod::aroundToday();
    PickSetup s;
    s.window = QStringLiteral("frm_teno_StoreSearch");
    s.caption = QStringLiteral("Store Search");
    s.gridName = QStringLiteral("MSFlexGridStore");
    s.columns = pickColumns(kind.searchHeadings);
    s.selectControl = QStringLiteral("Cmd_ok");
    s.hasSortMenu = false;
    s.searchBoxes = {{QStringLiteral("txtReceiptNo"), QStringLiteral("Receipt Number")},
                     {QStringLiteral("txtVendorName"), QStringLiteral("Vendor Name")}};
    s.showsSearch = true;
    s.emptySearchNotice = QStringLiteral("Please eneter some related record to search");
    // The kind is copied into the source, so clearing gStoreSearchKind later does not affect it.
    // Search terms arrive in the order of searchBoxes: number, then vendor name.
    s.source = [kindChar = kind.kind, period](const PickQuery& query) {
        if (!query.search.isEmpty())
            return StoreEntryStore::search(gConnection(), query.search.value(0), query.search.value(1));
        return StoreEntryStore::inPeriod(gConnection(), kindChar, period->from, period->to);
    };
    return std::make_unique<PeriodPickDialog>(
        std::move(s), period, PeriodPickDialog::Labels{kind.searchFrom, QStringLiteral("lblFrom")},
        &gPickedStoreEntryId, parent);
}
