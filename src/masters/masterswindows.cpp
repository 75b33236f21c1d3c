#include "masters.h"

#include "roomwindows.h"
#include "tariffwindow.h"

#include "shell/windowregistry.h"

void registerMastersWindows()
{
    using Mode = WindowRegistry::OpenMode;
    WindowRegistry& registry = WindowRegistry::instance();
    registry.add(QStringLiteral("frm_teno_RoomTypeMaster"), Mode::Modal,
                 [] { return new RoomTypeMasterWindow; });
    registry.add(QStringLiteral("frm_teno_RoomTypeSearch"), Mode::Modal,
                 [] { return makeRoomTypeSearch().release(); });
    registry.add(QStringLiteral("frm_teno_RoomNumberMaster"), Mode::Modal,
                 [] { return new RoomNumberMasterWindow; });
    registry.add(QStringLiteral("frm_teno_RoomNumberSearch"), Mode::Modal,
                 [] { return makeRoomNumberSearch().release(); });
    registry.add(QStringLiteral("frm_teno_RoomTariffMaster"), Mode::Modal,
                 [] { return new RoomTariffMasterWindow; });
}
