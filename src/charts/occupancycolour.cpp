/*
 * Maps each occupancy state to its fixed colour and to its design-time word, for the legend labels
 * and the room buttons.
 */
#include "occupancycolour.h"

QColor occupancyColour(OccupancyState state)
{
    switch (state) {
    case OccupancyState::Free:
        return QColor(0, 192, 0);
    case OccupancyState::Reserve:
        return QColor(255, 128, 255);
    case OccupancyState::WalkIn:
        return QColor(128, 128, 255);
    case OccupancyState::NotInUse:
        return QColor(255, 128, 0);
    case OccupancyState::CheckIn:
        return QColor(128, 255, 255);
    case OccupancyState::CheckOut:
        return QColor(255, 255, 128);
    case OccupancyState::Shifted:
        return QColor(255, 192, 128);
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // checks enum switches can warn when a new state lacks a colour.
    return {};
}

QString occupancyDesignCaption(OccupancyState state)
{
    switch (state) {
    case OccupancyState::Free:
        return QStringLiteral("FREE");
    case OccupancyState::Reserve:
        return QStringLiteral("RESERVE");
    case OccupancyState::WalkIn:
        return QStringLiteral("WALK-IN");
    case OccupancyState::NotInUse:
        return QStringLiteral("NOT IN USE");
    case OccupancyState::CheckIn:
        return QStringLiteral("CHECK-IN");
    case OccupancyState::CheckOut:
        return QStringLiteral("CHECK-OUT");
    case OccupancyState::Shifted:
        return QStringLiteral("SHIFTED");
    }
    // As above, a value outside the enum gives a null string.
    return {};
}
