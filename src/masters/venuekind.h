#pragma once

// What a row of room_number is: the stored room_number_ConferenceRoom, and the roomcatid of the
// RoomCategory row naming it. The booking, bill and chart areas choose rooms by it.
enum class VenueKind
{
    GuestRoom = 0,
    ConferenceRoom = 1,
    Banquet = 2,
    Lawn = 3,
    Hall = 4,
};
