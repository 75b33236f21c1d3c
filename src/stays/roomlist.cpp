/*
 * Both list fillers pass their own RoomStore query to one shared routine, which runs it under
 * guardedCall and rebuilds the list from the first cell of each row.
 */
#include "roomlist.h"

#include "common/chooseonlylist.h"
#include "common/connection.h"
#include "common/guardedcall.h"
#include "masters/roomstore.h"

#include <functional>

namespace {

void fill(ChooseOnlyList* list, const std::function<std::vector<PickRow>(Database&)>& read)
{
    guardedCall([&] {
        // Read before the clear, so a query that throws leaves the old entries standing.
        const auto rooms = read(gConnection());
        list->clear();
        for (const PickRow& room : rooms)
            list->addItem(room.cells.value(0));
        list->setText(QString());
    });
}

} // namespace

void FillGuestRoomList(ChooseOnlyList* list, int venueKind)
{
    fill(list, [venueKind](Database& db) { return RoomStore::roomRowsOfKind(db, venueKind); });
}

void FillEveryRoomList(ChooseOnlyList* list)
{
    fill(list, [](Database& db) { return RoomStore::roomRows(db); });
}
