/*
 * Adds the bill windows and their pickers to the window catalogue. Nothing opens at registration:
 * each entry holds a function that builds its window when called, so arguments and hand-over
 * globals are read at that moment. The room, in-house and consolidated bills are one BillWindow
 * class, told apart by the kind passed in.
 */
#include "billing.h"

#include "billhandover.h"
#include "billpicker.h"
#include "billwindow.h"
#include "consolidatedbill.h"
#include "groupbillpicker.h"

#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"
#include "stays/staysearchdialog.h"

void registerBillingWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    const BillWindowKind& room = roomBillWindowKind();
    catalogue.add({.name = room.key,
                   .caption = room.caption,
                   .create =
                       [](const WindowArgs& args) {
                           // An opening without a stay (id 0 or less) leaves gBillStayId as a
                           // caller may have set it beforehand.
                           if (args.stayId > 0)
                               gBillStayId = args.stayId;
                           return new BillWindow(roomBillWindowKind());
                       },
                   .rightsLabel = QStringLiteral("Hotel Bill")});
    const BillWindowKind& inHouse = inHouseBillWindowKind();
    catalogue.add({.name = inHouse.key,
                   .caption = inHouse.caption,
                   .create = [](const WindowArgs& args) -> QWidget* {
                       return new BillWindow(inHouseBillWindowKind(), nullptr, args.ids);
                   },
                   .rightsLabel = QStringLiteral("Hotel Bill for Occupants")});
    catalogue.add({.name = QStringLiteral("frm_teno_HotelBillSearch"),
                   .caption = QStringLiteral("Hotel Bills Search"),
                   .create = [](const WindowArgs&) { return makeBillPicker().release(); }});
    catalogue.add({.name = QStringLiteral("frm_teno_ReservationSearch_bill"),
                   .caption = QStringLiteral("Reservation Search"),
                   .create = [](const WindowArgs&) {
                       // The hand-over is taken first because the assignments below replace parts
                       // of it; in the reverse order it would overwrite them.
                       StaySearchArgs args = StaySearchArgs::fromHandOver();
                       args.window = QStringLiteral("frm_teno_ReservationSearch_bill");
                       args.typedSearchKinds.clear();
                       args.venueKind = gBillRoomType;
                       args.selectAllBox = true;
                       return staySearchDialog(args).release();
                   }});
    catalogue.add({.name = QStringLiteral("mobela_frm_bill_Print"),
                   .caption = consolidatedBillWindowKind().caption,
                   .create = [](const WindowArgs& args) -> QWidget* {
                       return new BillWindow(consolidatedBillWindowKind(), nullptr, args.ids);
                   },
                   .rightsLabel = QString()});
    // The function keeps a copy of the picker pointer, not a reference to the loop variable, which
    // is gone by the time a window opens. The kind objects themselves must therefore live as long
    // as the catalogue entries.
    for (const GroupPickerKind* picker : {&newGroupBillingKind(), &consolidatedGroupBillingKind()})
        catalogue.add(
            {.name = picker->key,
             .caption = picker->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [picker](const WindowArgs&) -> QWidget* { return new GroupBillPicker(*picker); },
             .rightsLabel = picker->rightsLabel});
}
