#pragma once

#include "occupancycolour.h"
#include "occupancysnapshot.h"
#include "roomactionrouter.h"

#include "common/gridformat.h"

#include <QString>

#include <map>

// One member of the chart family: what it shows, reads, checks and prints.
struct OccupancyChartDescriptor
{
    enum class Kind
    {
        Chart,     // lists of one moment: occupied, vacant and reserved
        Occupants, // every guest in house now, no moment
        Daily,     // room buttons, legend and guest panel of one moment
    };
    enum class Print
    {
        Occupancy,
        Occupants,
        DailyStatus,
    };

    QString window;
    QString caption;
    Kind kind = Kind::Chart;
    bool showsCountersAndSideLists = true;
    bool readsStatusChartDate = false; // the chart moment from gStatusChartDate while loading
    bool viewRightGuardsDateMoves = false;
    bool promptsOverdueStays = false;
    GridFormat occupied;
    SnapshotConfig snapshot;
    RoomActionPolicy policy;
    std::map<OccupancyState, QString> legend; // the caption's word above each count
    Print print = Print::Occupancy;
};

const OccupancyChartDescriptor& occupancyChartDescriptor();
const OccupancyChartDescriptor& occupancyChartDfDescriptor();
const OccupancyChartDescriptor& occupantsChartDescriptor();
const OccupancyChartDescriptor& dailyStatusDescriptor();
