#include "roomlist.h"

#include "common/chooseonlylist.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "masters/roomstore.h"

void FillGuestRoomList(ChooseOnlyList* list, int venueKind)
{
    guardedCall([&] {
        const auto rooms = RoomStore::roomRowsOfKind(gConnection(), venueKind);
        list->clear();
        for (const PickRow& room : rooms)
            list->addItem(room.cells.value(0));
        list->setText(QString());
    });
}
