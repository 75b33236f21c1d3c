#include "venuebillkind.h"

#include "venueconfig.h"

#include "billing/billhandover.h"
#include "billing/billwindow.h"
#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"

namespace {

BillWindowKind makeKind(const VenueConfig& venue)
{
    BillWindowKind kind = roomBillWindowKind();
    kind.key = venue.billWindow;
    kind.caption = venue.billCaption;
    kind.store = RoomBillKind{.rightsKey = venue.billWindow,
                              .layout = venue.billReport + QStringLiteral(".rpt"),
                              .roomType = venue.billRoomType()};
    kind.mainLayout = venue.billReport;
    kind.separateLayout = venue.separateBillReport;
    kind.mainPrintCaption = venue.billCaption;
    kind.separatePrintCaption = venue.billCaption + QStringLiteral(" (Seperate)");
    kind.days = BillDays::Calendar;
    kind.roomListKind = venue.billRoomType();
    kind.hidden = venue.hiddenBillBoxes;
    kind.previewAtOpening = venue.printPreviewAtOpening;
    kind.lockedEditorBoxes = venue.lockedBillEditorBoxes;
    kind.refusedModifyText = venue.refusedModifyText;
    kind.checkOutCaption = venue.bookingCaption; // a booking's departure is typed in its own window
    return kind;
}

} // namespace

const BillWindowKind& venueBillWindowKind(const VenueConfig& venue)
{
    // Made once: the windows hold their member by reference.
    static const std::vector<BillWindowKind> kinds = [] {
        std::vector<BillWindowKind> out;
        for (const VenueConfig& v : venueConfigs())
            out.push_back(makeKind(v));
        return out;
    }();
    for (size_t i = 0; i < venueConfigs().size(); ++i)
        if (venueConfigs()[i].kind == venue.kind)
            return kinds[i];
    return roomBillWindowKind();
}

void registerVenueBillWindows()
{
    for (const VenueConfig& venue : venueConfigs()) {
        const BillWindowKind& kind = venueBillWindowKind(venue);
        WindowCatalogue::instance().add({.name = kind.key,
                                         .caption = kind.caption,
                                         .create =
                                             [&kind](const WindowArgs& args) {
                                                 if (args.stayId > 0)
                                                     gBillStayId = args.stayId;
                                                 return new BillWindow(kind);
                                             },
                                         .rightsLabel = venue.billRightsLabel});
    }
}
