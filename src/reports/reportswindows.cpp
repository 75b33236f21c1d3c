#include "reports.h"

#include "occupancychartdescriptor.h"
#include "occupancychartwindow.h"

#include "shell/windowcatalogue.h"

void registerReportsWindows()
{
    const std::pair<const OccupancyChartDescriptor*, const char*> charts[] = {
        {&occupancyChartDescriptor(), "Occupancy Chart"},
        {&occupancyChartDfDescriptor(), "Occupancy Chart In Diff. Format"},
        {&occupantsChartDescriptor(), "Occupancy Chart (Only Occupant)"},
        {&dailyStatusDescriptor(), "Daily Reservation Status"},
    };
    for (const auto& [d, rightsLabel] : charts)
        WindowCatalogue::instance().add(
            {.name = d->window,
             .caption = d->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [d](const WindowArgs&) { return new OccupancyChartWindow(*d); },
             .rightsLabel = QString::fromLatin1(rightsLabel)});
}
