#pragma once

#include "statusgrid.h"
#include "statusgriddescriptor.h"

#include "printing/reporttable.h"

// A status grid as shown, for the report layer: its rows from the first heading row printed (the
// label row in the slot grids), the slot columns cut into bands that fit a page, each band led by
// its heading row. tempC_1 is the room, tempC_2 on the band's columns; the grid row (sno) and the
// room id (0 in heading rows) are kept as data and not drawn.
ReportTable statusGridPrintTable(const StatusGrid& grid);
// Slot columns in a band: ten days, or the whole days that fit twelve slots.
int statusGridBandColumns(const StatusGrid& grid);
QString statusGridPrintCaption(const StatusGridDescriptor& d, const StatusGrid& grid);
