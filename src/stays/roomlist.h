#pragma once

class ChooseOnlyList;

// Fills a stay window's room list with the guest rooms by number, leaving no room chosen.
void FillGuestRoomList(ChooseOnlyList* list);
