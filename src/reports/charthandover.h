#pragma once

#include "common/handover.h"

#include <QString>

// What the charts and status grids hand on besides the stay windows' values: the day a chart opens
// on ("dd/MMM/yyyy", read only while it loads), the kind tag of the stay a room action opens, and
// the KOT and misc bill ids ("1, 2") the bill viewer lists.
inline QString gStatusChartDate;
inline QString gChartStayTag;
inline QString gBillKotIds;
inline QString gBillMiscIds;

inline void clearChartHandOver()
{
    for (QString* value : {&gStatusChartDate, &gChartStayTag, &gBillKotIds, &gBillMiscIds})
        value->clear();
}
inline const bool kChartHandOverClears = HandOver::onClear(clearChartHandOver);
