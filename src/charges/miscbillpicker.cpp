/*
 * Sets up the misc bill search: its caption, columns, search boxes and the query behind the grid.
 * The dialog and the query share one PickPeriod, so the query reads the dates as they stand when
 * it runs.
 */
#include "miscbillpicker.h"

#include "miscpicks.h"

#include "codes/outletstore.h"
#include "common/connection.h"
#include "common/handover.h"

namespace {

// The constant exists for its initialiser, which registers the clearing of these hand-off values
// when the program starts.
const bool kMiscHandOffsClear = HandOver::onClear([] {
    for (QString* value : {&gPickedMiscId, &gStatusMiscId, &gMiscPickDate, &gMiscPickTime, &gMiscGuestRoom,
                           &gMiscGuestName, &gMiscGuestStayId, &gMiscGuestId})
        value->clear();
});

QString captionOf(qint64 outletId)
{
    if (outletId > 0)
        if (const auto outlet = OutletStore::channelNameAndCode(gConnection(), outletId))
            return QStringLiteral("SEARCHING FOR %1 (%2)").arg(outlet->first, outlet->second);
    return QStringLiteral("Misc. Search");
}

PickSetup setupOf(qint64 outletId, std::shared_ptr<PickPeriod> range)
{
    PickSetup s;
    s.window = QStringLiteral("frm_teno_MiscSearch1");
    s.caption = captionOf(outletId);
    s.gridName = QStringLiteral("MSFlexGridMisc");
    s.columns = pickColumns(QStringLiteral(
        "^S. No.|MISC NO.|ROOM NO|Guest Name|check-in|check-out|MISC DATE|MISC TIME|MISC Amount|^MISC Id"));
    // Skips the first and last columns: of the ten, indexes 1 to 8 lose their centring, while S.
    // No. and MISC Id keep the ^ of the format text.
    for (size_t c = 1; c + 1 < s.columns.size(); ++c)
        s.columns[c].centred = false;
    s.selectControl = QStringLiteral("Cmd_ok");
    s.sortControl = QStringLiteral("mnusort");
    s.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Misc. Number")},
                     {QStringLiteral("txtDescription"), QStringLiteral("Description")}};
    s.source = [outletId, range](const PickQuery& query) {
        // A number in the first search box wins over the period, and the outlet is then left out
        // of the query.
        if (!query.search.isEmpty() && !query.search.front().isEmpty())
            return MiscPicks::billsByNumber(gConnection(), query.search.front());
        return MiscPicks::billsByDate(gConnection(), outletId, range->from, range->to);
    };
    return s;
}

} // namespace

MiscBillPicker::MiscBillPicker(qint64 outletId, QWidget* parent)
    : MiscBillPicker(outletId, PickPeriod::aroundToday(), parent)
{
}

// Takes the period as a parameter so that setupOf and the base class get the same object; two
// separate ones would leave the query blind to changed dates.
MiscBillPicker::MiscBillPicker(qint64 outletId, std::shared_ptr<PickPeriod> period, QWidget* parent)
    : PeriodPickDialog(setupOf(outletId, period), period, {QStringLiteral("For Misc From :")}, &gPickedMiscId,
                       parent)
{
    gPickedMiscId.clear();
}
