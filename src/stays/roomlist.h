#pragma once

class ChooseOnlyList;

// Fills a stay window's room list with the guest rooms (or the venues of a kind) by number, leaving
// no room chosen.
void FillGuestRoomList(ChooseOnlyList* list, int venueKind = 0);
// Every room and venue by number, leaving none chosen.
void FillEveryRoomList(ChooseOnlyList* list);
