/*
 * Copies the charts' cell texts into report tables named tempc, whose numbered columns are filled
 * by position. The occupancy table starts from the full room list and then overlays the occupied
 * rows, so empty rooms still print; the daily table has one row for each listed row.
 */
#include "chartprints.h"

#include "common/values.h"

namespace {

QString tempC(int n)
{
    return QStringLiteral("tempC_%1").arg(n);
}

} // namespace

ReportTable occupancyPrintTable(const QStringList& roomNumbers, const std::vector<QStringList>& occupiedCells)
{
    // tempC_4 .. tempC_11 from these columns of the occupied list.
    const int fromColumn[] = {2, 10, 7, 8, 11, 12, 13, 14};
    // There is no tempC_3: the numbering goes from tempC_2, the room, to tempC_4.
    ReportTable table(QStringLiteral("tempc"),
                      {QStringLiteral("sno"), QStringLiteral("tempI_1"), tempC(1), tempC(2)});
    for (int c = 4; c <= 11; ++c)
        table.addColumn(tempC(c));
    for (int i = 0; i < roomNumbers.size(); ++i)
        table.addRow({i + 1, i + 1, QStringLiteral("Occupied rooms"), roomNumbers[i]});
    for (const QStringList& cells : occupiedCells) {
        for (int row = 0; row < table.rowCount(); ++row) {
            // Rooms are matched by the exact text of cell 0, so an occupied row whose room is not
            // in roomNumbers is left out.
            if (table.value(row, tempC(2)).toString() != cells.value(0))
                continue;
            // With k = 1, tempC_5 takes cell 10. A cell missing from a short row reads as empty
            // and becomes a single blank.
            for (int k = 0; k < 8; ++k)
                table.set(row, tempC(4 + k), asciiTrim(cells.value(fromColumn[k])) + QLatin1Char(' '));
        }
    }
    return table;
}

ReportTable dailyStatusPrintTable(const std::vector<QStringList>& occupiedCells)
{
    ReportTable table(QStringLiteral("tempc"), {QStringLiteral("sno")});
    for (int c = 1; c <= 15; ++c)
        table.addColumn(tempC(c));
    int sno = 0;
    for (const QStringList& cells : occupiedCells) {
        QVariantList values{++sno};
        // value() gives empty text past the end, so a short row still fills its fifteen columns.
        for (int c = 0; c < 15; ++c)
            values << cells.value(c);
        table.addRow(values);
    }
    return table;
}

QString occupancyPrintCaption(const QDateTime& moment)
{
    return QStringLiteral("Occupancy Chart for Period ") +
           formatC(moment, QStringLiteral("dd/MMM/yyyy hh:mm:ssAP"));
}

QString occupantsPrintCaption()
{
    return QStringLiteral("Occupancy Chart for All Occupants");
}

QString dailyStatusPrintCaption(const QDateTime& moment)
{
    return QStringLiteral("Daily Reservation Status as on ") +
           formatC(moment, QStringLiteral("dd/MMM/yyyy hh:mm ap"));
}
