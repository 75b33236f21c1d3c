#pragma once

#include "roomactionrouter.h"
#include "statusgrid.h"

#include <QString>

// One member of the status grid family: what it builds, how it opens and what its actions do.
struct StatusGridDescriptor
{
    QString window;
    QString caption;
    StatusGridConfig::Kind kind = StatusGridConfig::Kind::Day;
    int daysBefore = 0; // the period at opening, around now
    int daysAfter = 0;
    QString interval; // the slot list's choice at opening; empty: no list
    bool displayPeriodTicked = false;
    bool mergeTicked = false;
    bool stayGrid = true;             // stays, legends, guest panel and their actions; else tariffs
    bool rebuildsAfterWindow = false; // after any window an action opened
    bool restoresPosition = false;    // the double-clicked cell is current again afterwards
    RoomActionPolicy policy;

    // A slot column's width in twips for a grid this many twips wide over so many days.
    int columnTwips(int gridTwips, int days, int slotsPerDay) const;
};

const StatusGridDescriptor& dayStatusGridDescriptor();
const StatusGridDescriptor& slotStatusGridDescriptor();
const StatusGridDescriptor& fourSlotStatusGridDescriptor();
const StatusGridDescriptor& tariffStatusGridDescriptor();
