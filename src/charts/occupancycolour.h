#pragma once

#include <QColor>
#include <QString>

#include <array>

// The states a room or a grid cell shows, each in its own colour.
enum class OccupancyState
{
    Free,
    Reserve,  // a reservation or venue booking not yet checked in
    WalkIn,   // a walk-in not yet checked in
    NotInUse, // a room-not-in-use block
    CheckIn,  // in house ("OCCUPIED" in the daily view and the grids)
    CheckOut, // in house at the moment shown, checked out since
    Shifted,  // a segment a room change closed (grids)
};

inline constexpr std::array<OccupancyState, 7> kOccupancyStates = {
    OccupancyState::Free,    OccupancyState::Reserve,  OccupancyState::WalkIn, OccupancyState::NotInUse,
    OccupancyState::CheckIn, OccupancyState::CheckOut, OccupancyState::Shifted};

QColor occupancyColour(OccupancyState state);
// The legend's word at design time: "FREE", "RESERVE", ... ("CHECK-IN" for the in-house state).
QString occupancyDesignCaption(OccupancyState state);
