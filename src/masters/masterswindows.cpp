#include "masters.h"

#include "roomwindows.h"
#include "tariffwindow.h"

#include "shell/windowcatalogue.h"

void registerMastersWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    catalogue.add({.name = QStringLiteral("frm_teno_RoomTypeMaster"),
                   .caption = QStringLiteral("Room Type Master"),
                   .create = [](const WindowArgs&) { return new RoomTypeMasterWindow; },
                   .rightsLabel = QStringLiteral("Room Type")});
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
}
