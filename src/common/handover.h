#pragma once

// Module-level values one window hands to another: the caller sets them, shows the other window and
// reads back what it left there. Each header that declares such values registers here, once, how they
// are emptied, so that a value one caller left set never reaches the next (tests empty them all
// before every case).
namespace HandOver {

// Registers how to empty one group of values. Returns true, to be kept in an inline constant beside
// the values so that the registration runs wherever the header is used.
bool onClear(void (*clear)());
// Empties every registered group.
void clearAll();

} // namespace HandOver

#include <QString>

// The stay windows' values. A chart or wizard hands a room, a planned arrival and departure
// ("dd/MMM/yyyy") or a stay (-1: none) to the stay window it opens, which empties them once read.
// The stay search is handed the caller's kind tag (never trimmed: character 160 is a kind) and the
// check-in or check-out flag ("true"), and hands back the picked stay's id (empty: none).
inline QString gChartRoomNumber;
inline QString gChartDate;
inline QString gChartCheckOutDate;
inline qint64 gChartStayId = -1;
inline QString gPickedStayId;
inline QString gStaySearchTag;
inline QString gStaySearchForCheckIn;
inline QString gStaySearchForCheckOut;

inline void clearStayHandOver()
{
    for (QString* value : {&gChartRoomNumber, &gChartDate, &gChartCheckOutDate, &gPickedStayId,
                           &gStaySearchTag, &gStaySearchForCheckIn, &gStaySearchForCheckOut})
        value->clear();
    gChartStayId = -1;
}
inline const bool kStayHandOverClears = HandOver::onClear(clearStayHandOver);

// The room-change window is handed the segment's id, its planned dates ("dd/MMM/yyyy") and the kind
// tag a new segment bears; the caller never empties them. The KOT and misc bill viewer is handed
// the ids it lists ("1, 2"), emptied by the caller once it closes.
inline QString gShiftStayId;
inline QString gShiftCheckIn;
inline QString gShiftCheckOut;
inline QString gShiftStayTag;
inline QString gBillKotIds;
inline QString gBillMiscIds;

inline void clearShiftAndBillHandOver()
{
    for (QString* value :
         {&gShiftStayId, &gShiftCheckIn, &gShiftCheckOut, &gShiftStayTag, &gBillKotIds, &gBillMiscIds})
        value->clear();
}
inline const bool kShiftAndBillHandOverClears = HandOver::onClear(clearShiftAndBillHandOver);
