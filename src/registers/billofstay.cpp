/*
 * Opens the bill that belongs to a register row's stay. The stay is followed to its last segment,
 * the live bill there gives a kind, the kind gives a window, and the user's right to that window
 * is checked before it opens. The stay id reaches the window through a global that is set just
 * before opening and emptied afterwards.
 */
#include "billofstay.h"

#include "billing/billwindowkind.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "stays/staychain.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

bool mayOpenLinked(const QString& window)
{
    // Only a definite yes opens the window; any other outcome of the guarded check counts as a
    // refusal.
    if (guardedCall([&] { return CurrentUser::mayOpen(window); }) == true)
        return true;
    ui().ask({s("Your are not Authorised person to view this link"), s("Error"), UiService::Icon::Critical,
              UiService::Buttons::Ok, UiService::Answer::Ok});
    return false;
}

std::optional<int> LiveBillKindOfStay(Database& db, qint64 lastStayId)
{
    // If several live bills exist, the one with the lowest hotelBill_ID decides the kind.
    const std::optional<Row> row = db.first(
        s("SELECT billroomtype FROM HotelBILL WHERE reservation_ID = ? AND activate_delete = 0 ORDER BY "
          "hotelBill_ID"),
        {lastStayId});
    if (!row)
        return std::nullopt;
    return int(row->integer(s("billroomtype")));
}

void OpenBillOfStay(qint64 stayId)
{
    if (stayId <= 0)
        return;
    guardedCall([&] {
        // A moved stay's bill is on its last segment.
        const qint64 last = FindChainLast(gConnection(), stayId);
        const std::optional<int> kind = LiveBillKindOfStay(gConnection(), last);
        const QString window = kind ? BillWindowForKind(*kind) : QString();
        // Comes before the rights check, so a stay with no bill to show ends silently instead of
        // with a refusal.
        if (window.isEmpty())
            return;
        if (!mayOpenLinked(window))
            return;
        gBillStayId = last;
        WindowRegistry::instance().open(window, WindowOpenMode::Modal);
    });
    // Stands after the guarded block so that its early returns pass here too; the modal window has
    // to read the id while it is open.
    gBillStayId = 0;
}
