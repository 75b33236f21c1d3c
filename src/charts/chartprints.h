#pragma once

#include "printing/reporttable.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

// The rows the chart prints hand to their layouts, from what the last refresh listed.

// A line per room (sno, tempI_1, "Occupied rooms", the room) with the occupied list's values of the
// room, trimmed with one blank after; a later row of a room wins. occupiedCells are the charts'
// sixteen columns.
ReportTable occupancyPrintTable(const QStringList& roomNumbers,
                                const std::vector<QStringList>& occupiedCells);
// The daily view's fifteen columns as tempC_1 to tempC_15, sno from 1.
ReportTable dailyStatusPrintTable(const std::vector<QStringList>& occupiedCells);

QString occupancyPrintCaption(const QDateTime& moment);
QString occupantsPrintCaption();
QString dailyStatusPrintCaption(const QDateTime& moment);
