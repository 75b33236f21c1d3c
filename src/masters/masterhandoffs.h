#pragma once

#include <QString>

// The keys the room masters and their search dialogs hand each other: the caller empties its
// value, shows the dialog modally and reads the key afterwards ("" when nothing was picked).
inline QString gPickedRoomTypeId;
inline QString gPickedRoomId;
// The room the room window hands its tariff window; set while that window is open.
inline QString gTariffRoomId;
inline QString gTariffRoomNumber;
inline QString gPickedTariffId;
// The rate the rate master's search picked.
inline QString gPickedRateId;
