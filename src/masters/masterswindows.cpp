/*
 * Enters the room, tariff, rate and room group windows and their searches in the window catalogue.
 * Registering builds no window: each entry holds a factory that makes a new one on every call. The
 * room type, room number and tariff masters also carry a rights label; the other entries have
 * none.
 */
#include "masters.h"

#include "ratewindow.h"
#include "roomgroupwindow.h"
#include "roomwindows.h"
#include "tariffwindow.h"

#include "common/values.h"
#include "masterhandoffs.h"
#include "shell/windowcatalogue.h"

void registerMastersWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    catalogue.add({.name = QStringLiteral("frm_teno_RoomTypeMaster"),
                   .caption = QStringLiteral("Room Type Master"),
                   .create = [](const WindowArgs&) { return new RoomTypeMasterWindow; },
                   .rightsLabel = QStringLiteral("Room Type")});
    // The search is made as an owning pointer, and release() hands it to the caller of create, who
    // then has to see to its deletion.
    catalogue.add({.name = QStringLiteral("frm_teno_RoomTypeSearch"),
                   .caption = QStringLiteral("Room Type Search"),
                   .create = [](const WindowArgs&) { return makeRoomTypeSearch().release(); }});
    catalogue.add({.name = QStringLiteral("frm_teno_RoomNumberMaster"),
                   .caption = QStringLiteral("Room Number Master"),
                   .create = [](const WindowArgs&) { return new RoomNumberMasterWindow; },
                   .rightsLabel = QStringLiteral("Room Number")});
    catalogue.add({.name = QStringLiteral("frm_teno_RoomNumberSearch"),
                   .caption = QStringLiteral("Room Number Search"),
                   .create = [](const WindowArgs&) { return makeRoomNumberSearch().release(); }});
    catalogue.add({.name = QStringLiteral("frm_teno_RoomTariffMaster"),
                   .caption = QStringLiteral("Room Tariff Master"),
                   .create = [](const WindowArgs&) { return new RoomTariffMasterWindow; },
                   .rightsLabel = QStringLiteral("Room Tarrif Entry from Room Master")});
    catalogue.add(
        {.name = QStringLiteral("frm_teno_RoomTariffSearch"),
         .caption = QStringLiteral("Tarrif Search"),
         .create = [](const WindowArgs&) -> QWidget* {
             // gTariffRoomId is read when the search is opened, not at registration, so the room
             // has to be set before that. The address of gPickedTariffId can be passed on because
             // it is a namespace-level variable and lives as long as the program.
             return makeRoomTariffSearch(qint64(leadingNumber(gTariffRoomId)), &gPickedTariffId).release();
         }});
    // No menu item reaches these two; they can be shown modally all the same.
    catalogue.add({.name = QStringLiteral("Frm_vuk_rate_master"),
                   .caption = QStringLiteral("Rate Master"),
                   .create = [](const WindowArgs&) { return new RateMasterWindow; }});
    catalogue.add({.name = QStringLiteral("frm_teno_RateMasterSearch"),
                   .caption = QStringLiteral("Rate Master Search"),
                   .create = [](const WindowArgs&) { return makeRateMasterSearch().release(); }});
    // Takes no arguments and no rights label, like the rate master above.
    catalogue.add({.name = QStringLiteral("frm_teno_RoomGroupMaster"),
                   .caption = QStringLiteral("Room Group Master"),
                   .create = [](const WindowArgs&) { return new RoomGroupMasterWindow; }});
}
