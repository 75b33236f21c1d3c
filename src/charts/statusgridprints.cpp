#include "statusgridprints.h"

#include "common/values.h"

#include <algorithm>

int statusGridBandColumns(const StatusGrid& g)
{
    const int slots = g.config.slotsPerDay();
    return slots == 1 ? 10 : std::max(1, 12 / slots) * slots;
}

ReportTable statusGridPrintTable(const StatusGrid& g)
{
    const int band = statusGridBandColumns(g);
    const int width = std::min(band, g.slotColumns());
    ReportTable table(QStringLiteral("tempc"));
    table.addColumn(QStringLiteral("sno"), QString(), -1);
    table.addColumn(QStringLiteral("tempC_1"), QString(), 3);
    for (int c = 1; c <= width; ++c)
        table.addColumn(QStringLiteral("tempC_%1").arg(c + 1), QString(), 2);
    table.addColumn(QStringLiteral("room_id"), QString(), -1);

    const bool tariff = g.config.kind == StatusGridConfig::Kind::Tariff;
    const int firstRow = g.config.slotted() ? 1 : 0;
    for (int first = 1; first <= g.slotColumns(); first += band) {
        for (int row = firstRow; row < g.rowCount(); ++row) {
            const int r = table.addRow();
            table.set(r, QStringLiteral("sno"), row);
            table.set(r, QStringLiteral("tempC_1"),
                      tariff && row == 0 ? QStringLiteral("Room Number") : g.text(row, 0));
            for (int c = 0; c < width && first + c <= g.slotColumns(); ++c)
                table.set(r, QStringLiteral("tempC_%1").arg(c + 2), g.text(row, first + c));
            table.set(r, QStringLiteral("room_id"), g.isRoomRow(row) ? g.room(row).id : qint64(0));
        }
    }
    return table;
}

QString statusGridPrintCaption(const StatusGridDescriptor& d, const StatusGrid& g)
{
    const QString from = displayDate(g.from);
    const QString to = displayDate(g.to);
    if (g.config.kind == StatusGridConfig::Kind::Tariff)
        return QStringLiteral("Room Tarrif Report from Period ") + from + QStringLiteral(" to ") + to;
    return d.caption + QStringLiteral(" from ") + from + QStringLiteral(" to ") + to;
}
