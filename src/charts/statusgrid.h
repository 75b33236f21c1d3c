#pragma once

#include "chartroomrecord.h"
#include "occupancycolour.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// How a status grid is built: rooms against days, hour slots or tariffs.
struct StatusGridConfig
{
    enum class Kind
    {
        Day,      // a column a day, stays by their hotel days
        Slot,     // slotHours-long slots, stays by their times
        FourSlot, // four six-hour slots a day, planned stays from noon to noon
        Tariff,   // a column a day, the room's rates instead of stays
    };

    Kind kind = Kind::Day;
    int slotHours = 6;          // Slot only: 1, 2, 3, 4, 6, 8, 12 or 24
    bool displayPeriod = false; // the stay's period after the guest's name
    bool luxuryTax = false;     // Tariff: the _we pair, else the _wd pair

    bool slotted() const { return kind == Kind::Slot || kind == Kind::FourSlot; }
    int hoursPerSlot() const;
    int slotsPerDay() const { return 24 / hoursPerSlot(); }
};

// A slot column: its day, end hour and the moments it covers.
struct StatusGridColumn
{
    QDate day;
    int label = 24; // end hour
    QDateTime start;
    QDateTime end; // the next midnight for label 24
};

struct StatusGridRoom
{
    qint64 id = 0;
    QString number;
    QString typeName;
    int venueKind = 0;
};

struct StatusGridCell
{
    QString text;
    QColor colour; // invalid: the grid's own
    int stay = -1; // into StatusGrid::stays
};

// Merged run of equal texts in one row, from column for count columns.
struct StatusGridSpan
{
    int row = 0;
    int column = 0;
    int count = 0;
};

// One built grid. Rows: the heading rows, then a room each; columns: the room number, the slots,
// the hidden room id.
struct StatusGrid
{
    StatusGridConfig config;
    QDate from;
    QDate to;
    int days = 0;
    std::vector<StatusGridColumn> columns; // grid columns 1 to slotColumns()
    std::vector<StatusGridRoom> rooms;
    std::vector<StatusGridCell> cells;  // rooms x slot columns
    std::vector<ChartRoomRecord> stays; // the painted stays' own fields
    std::vector<Money> rates;           // rooms x days x 2: the day's single and double rack rates
    std::vector<bool> tallRows;         // per room: a tariff cell, twice the heading's height

    int headingRows() const { return config.slotted() ? 2 : 1; }
    int slotColumns() const { return int(columns.size()); }
    int rowCount() const { return headingRows() + int(rooms.size()); }
    int columnCount() const { return slotColumns() + 2; }
    int idColumn() const { return slotColumns() + 1; }
    bool isRoomRow(int row) const { return row >= headingRows() && row < rowCount(); }
    // Room rows and columns 1 to the id column: the cells that carry a record.
    bool isRecordCell(int row, int column) const
    {
        return isRoomRow(row) && column >= 1 && column <= idColumn();
    }

    QString text(int row, int column) const;
    QColor colour(int row, int column) const;
    const StatusGridRoom& room(int row) const { return rooms[size_t(row - headingRows())]; }
    // "dd/MMM/yyyy" of a slot column; empty elsewhere.
    QString columnDate(int column) const;

    // Counted from 0 over the room rows, the id column included; -1 outside them.
    int recordIndex(int row, int column) const;
    // The cell's record, made from the room, the day's rates and the stay painted there.
    ChartRoomRecord record(int row, int column) const;
    // Runs of equal, non-empty texts: in the date row of the slot grids, and in the room rows when
    // they are marked.
    std::vector<StatusGridSpan> mergeSpans(bool roomRows) const;
};

// Whether a stay marks a slot: it ends after the slot starts and starts by the slot's end, to the
// second. Invalid moments mark nothing.
bool StayOverlapsSlot(const QDateTime& stayStart, const QDateTime& stayEnd, const QDateTime& slotStart,
                      const QDateTime& slotEnd);

// The colour a stay gives before a room change shifts it: by kind, then by its real times; nothing
// for another kind or a check-out without a check-in.
std::optional<OccupancyState> stayPaint(const QString& tag, bool realIn, bool realOut);

inline const QColor kTariffColour{0, 255, 0};
