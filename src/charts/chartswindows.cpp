/*
 * Adds two families of windows to the catalogue. Within a family one window class serves every
 * entry, and the descriptor passed to its constructor makes the difference; name and caption come
 * from the descriptor, the rights label from the table here.
 */
#include "charts.h"

#include "occupancychartdescriptor.h"
#include "occupancychartwindow.h"
#include "statusgriddescriptor.h"
#include "statusgridwindow.h"

#include "shell/windowcatalogue.h"

void registerChartsWindows()
{
    const std::pair<const OccupancyChartDescriptor*, const char*> charts[] = {
        {&occupancyChartDescriptor(), "Occupancy Chart"},
        {&occupancyChartDfDescriptor(), "Occupancy Chart In Diff. Format"},
        {&occupantsChartDescriptor(), "Occupancy Chart (Only Occupant)"},
        {&dailyStatusDescriptor(), "Daily Reservation Status"},
    };
    // The create function copies the descriptor pointer and runs later, when a window is opened.
    // The descriptor must therefore outlive this call, while the local array need not.
    for (const auto& [d, rightsLabel] : charts)
        WindowCatalogue::instance().add(
            {.name = d->window,
             .caption = d->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [d](const WindowArgs&) { return new OccupancyChartWindow(*d); },
             .rightsLabel = QString::fromLatin1(rightsLabel)});

    // The four-slot grid has no menu item: nothing opens it.
    const std::pair<const StatusGridDescriptor*, const char*> grids[] = {
        {&dayStatusGridDescriptor(), "Reservation/Walkin Status"},
        {&slotStatusGridDescriptor(), "Display Room Status Time Based"},
        {&fourSlotStatusGridDescriptor(), ""},
        {&tariffStatusGridDescriptor(), "Tarrif Status"},
    };
    // Grids are registered in the same way, including the one with an empty rights label, and each
    // call of create makes a new window.
    for (const auto& [d, rightsLabel] : grids)
        WindowCatalogue::instance().add(
            {.name = d->window,
             .caption = d->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [d](const WindowArgs&) { return new StatusGridWindow(*d); },
             .rightsLabel = QString::fromLatin1(rightsLabel)});
}
