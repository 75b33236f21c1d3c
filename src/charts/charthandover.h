#pragma once

#include "common/handover.h"

#include <QString>

// What the charts and status grids hand on besides the stay windows' values: the day a chart opens
// on ("dd/MMM/yyyy", read only while it loads) and the kind tag of the stay a room action opens.
// The bill viewer's ids are handed as the stay windows hand them (common/handover.h).
inline QString gStatusChartDate;
inline QString gChartStayTag;

inline void clearChartHandOver()
{
    for (QString* value : {&gStatusChartDate, &gChartStayTag})
        value->clear();
}
inline const bool kChartHandOverClears = HandOver::onClear(clearChartHandOver);
