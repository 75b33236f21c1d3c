/*
 * Turns documents into the rows of the status lists, and those rows into the tables that reports
 * print. Each row builder fixes a column layout: on a header row the document's identity stands at
 * 0 to 4, its figures follow, and its id and kind take the last two cells. The print functions
 * pick cells by these same numbers, so a builder and its print table must be changed together. A
 * cell pairs display text with a typed value, and each print column takes the one it needs. No
 * state is kept between calls.
 */
#include "kotmiscrows.h"

#include "common/values.h"

#include <functional>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// An invalid date gives an empty cell, which cellValue later passes on as Null. A valid one keeps
// the QDate beside its text, so a report can receive a real date.
StatusCell date(const QDate& d)
{
    if (!d.isValid())
        return {};
    return {displayDate(d), d};
}

StatusCell time(const QTime& t)
{
    if (!t.isValid())
        return {};
    return {t.toString(s("hh:mm:ss")), t};
}

// Null stays an empty cell, so a document without a number is not shown as 0. The value keeps the
// variant as stored; only the text goes through toLongLong.
StatusCell number(const QVariant& n)
{
    if (n.isNull())
        return {};
    return {QString::number(n.toLongLong()), n};
}

// Formatted from a double, unlike number, so that a fractional quantity keeps its decimals.
StatusCell quantity(const QVariant& q)
{
    if (q.isNull())
        return {};
    return {numberText(q.toDouble()), q};
}

StatusCell whole(qint64 n)
{
    return {QString::number(n), n};
}

RowDocument refOf(const KotMiscDocument& d, int ordinal)
{
    return {d.kind, d.id, d.outlet, d.number, d.bookNo, d.room, ordinal};
}

// Every row, line rows included, carries its document's reference, marks, version and billed
// state, so the document can be identified from any of its rows. The cells start empty and the
// builders fill only those their layout uses.
StatusRow rowOf(const KotMiscDocument& d, int ordinal, int columns, bool header)
{
    StatusRow row;
    row.cells.resize(size_t(columns));
    row.document = refOf(d, ordinal);
    row.header = header;
    row.painted = header;
    row.complimentary = d.complimentary;
    row.separate = d.separate;
    row.version = d.version;
    row.billed = d.billNo > 0;
    return row;
}

// The document's own fields at columns 0 to 4.
void putIdentity(StatusRow& row, const KotMiscDocument& d)
{
    row.cells[0] = number(d.number);
    row.cells[1] = textCell(d.bookNo);
    row.cells[2] = textCell(d.outlet.name);
    row.cells[3] = date(d.date);
    row.cells[4] = time(d.time);
}

// The document's figures from column `at`: amount, discount, net, the waiter (no table keeps one),
// who posted it, its mode and, where the list shows one, its room.
void putFigures(StatusRow& row, const KotMiscDocument& d, int at, bool withRoom = true)
{
    // With at = 7 the amount is in cell 7, discount in 8, net in 9, user in 11, mode in 12 and
    // room in 13. Cell at + 3 is the waiter's and stays empty.
    row.cells[size_t(at)] = moneyCell(d.amount);
    row.cells[size_t(at) + 1] = moneyCell(d.discount);
    row.cells[size_t(at) + 2] = moneyCell(d.net);
    row.cells[size_t(at) + 4] = textCell(d.postedBy);
    row.cells[size_t(at) + 5] = textCell(d.mode);
    if (withRoom)
        row.cells[size_t(at) + 6] = textCell(d.room);
}

// An item line's own cells.
void putLine(StatusRow& row, const KotMiscLine& l)
{
    // Cells 5 to 7 are fixed. Cell 7 is also where putFigures puts the document's amount when it
    // starts at 7, so on a row that gets both calls the later one wins.
    row.cells[5] = textCell(l.item);
    row.cells[6] = quantity(l.quantity);
    row.cells[7] = moneyCell(l.amount);
}

void putKeys(StatusRow& row, const KotMiscDocument& d, int at)
{
    row.cells[size_t(at)] = whole(d.id);
    row.cells[size_t(at) + 1] = textCell(d.kind);
}

// Rewrites only when both marks are known and differ. With both set, neither set or either one
// Null, the mode stays Room Service. The comparison is exact, while modeIs ignores letter case and
// surrounding blanks.
QString rewrittenMode(const KotMiscDocument& d)
{
    if (d.mode != QLatin1String("Room Service"))
        return d.mode;
    if (d.complimentary == true && d.separate == false)
        return s("Complimentry");
    if (d.complimentary == false && d.separate == true)
        return s("Seprated");
    return d.mode;
}

bool modeIs(const QString& mode, const char* name)
{
    return asciiTrim(mode).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

double numericOf(const QString& t)
{
    return leadingNumber(t);
}

// One column of a print table and where its value comes from.
struct PrintColumn
{
    QString name;
    std::function<QVariant(const StatusRow&)> value;
};

// The column is captured by value because the returned function is called after this one has
// ended.
std::function<QVariant(const StatusRow&)> cellText(int column)
{
    return [column](const StatusRow& row) { return QVariant(row.text(column)); };
}

// The cell's typed value; an empty cell gives the fallback (Null unless given).
std::function<QVariant(const StatusRow&)> cellValue(int column, const QVariant& otherwise = QVariant())
{
    return [column, otherwise](const StatusRow& row) {
        const QVariant v = row.value(column);
        return v.isNull() || !v.isValid() ? otherwise : v;
    };
}

std::function<QVariant(const StatusRow&)> cellNumber(int column)
{
    return [column](const StatusRow& row) { return QVariant(numericOf(row.text(column))); };
}

// The blank test comes before the conversion, so a row without a room gives Null and not a number.
std::function<QVariant(const StatusRow&)> roomOf(int column)
{
    return [column](const StatusRow& row) {
        const QString room = row.text(column);
        return asciiTrim(room).isEmpty() ? QVariant() : QVariant(numericOf(room));
    };
}

// Null for an outlet that printHeadCode does not name.
QVariant headCode(const StatusRow& row)
{
    const std::optional<int> code = printHeadCode(row.document.outlet.name);
    return code ? QVariant(qint64(*code)) : QVariant();
}

// The rows in the order given, sno from 1, then the columns.
ReportTable printRows(const std::vector<StatusRow>& rows, const std::vector<PrintColumn>& columns)
{
    // All names are collected before the table is made, since the cells below are set by column
    // name.
    QStringList names{s("sno")};
    for (const PrintColumn& column : columns)
        names << column.name;
    ReportTable table(s("tempc"), names);
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        // Rows count from 0, so the first one gets sno 1.
        table.set(r, s("sno"), qint64(r + 1));
        for (const PrintColumn& column : columns)
            table.set(r, column.name, column.value(row));
    }
    return table;
}

} // namespace

StatusCell textCell(const QString& t)
{
    return {t, t};
}

StatusCell moneyCell(const Money& m)
{
    return {m.toString00(), QVariant::fromValue(m)};
}

// An empty optional equals neither true nor false, so a Null mark fails every test and ends in
// yellow, like a document with neither mark. Complimentary with a Null separate mark is therefore
// yellow and not red.
QColor documentColour(const std::optional<bool>& complimentary, const std::optional<bool>& separate)
{
    if (complimentary == true && separate == false)
        return QColor(255, 0, 0);
    if (complimentary == false && separate == true)
        return QColor(0, 255, 0);
    if (complimentary == true && separate == true)
        return QColor(231, 65, 231);
    return QColor(255, 255, 0);
}

std::vector<StatusRow> documentRows(const std::vector<KotMiscDocument>& documents,
                                    const DocumentRowStyle& style)
{
    // With line keys, cell 14 holds the line's description, 15 the outlet id, 16 the document id
    // and 17 its kind. Without them the id moves to 14 and the kind to 15, and description and
    // outlet id have no cell.
    const int columns = style.linesCarryKeys ? 18 : 16;
    const int keyAt = columns - 2;
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        StatusRow row = rowOf(d, ++ordinal, columns, true);
        putIdentity(row, d);
        putFigures(row, d, 7);
        // Must follow putFigures, which has just put the stored mode into cell 12.
        if (style.rewriteRoomService)
            row.cells[12] = textCell(rewrittenMode(d));
        if (style.linesCarryKeys)
            row.cells[15] = whole(d.outlet.id);
        putKeys(row, d, keyAt);
        rows.push_back(std::move(row));
        if (!style.lines)
            continue;
        for (const KotMiscLine& l : d.lines) {
            // A line takes the ordinal of its header, which keeps the rows of one document
            // recognisable as a group.
            StatusRow line = rowOf(d, ordinal, columns, false);
            putLine(line, l);
            // Without this option the key cells of a line stay empty, though rowOf has still set
            // its document reference.
            if (style.linesCarryKeys) {
                line.cells[14] = textCell(l.description);
                line.cells[15] = whole(d.outlet.id);
                putKeys(line, d, keyAt);
            }
            rows.push_back(std::move(line));
        }
    }
    return rows;
}

std::vector<StatusRow> lineRows(const std::vector<KotMiscDocument>& documents)
{
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        // Documents without lines are counted too, so ordinals can skip: if the second of three
        // has no lines, the rows carry 1 and 3.
        ++ordinal;
        for (const KotMiscLine& l : d.lines) {
            // Each line stands as a complete row here, so it is built as a header row and repeats
            // the document's fields.
            StatusRow row = rowOf(d, ordinal, 16, true);
            putIdentity(row, d);
            putFigures(row, d, 7);
            // Must come after putFigures: cell 7 then holds the line's amount, while discount and
            // net in 8 and 9 remain the document's.
            putLine(row, l);
            putKeys(row, d, 14);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<StatusRow> salesTaxRows(const std::vector<KotMiscDocument>& documents)
{
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        StatusRow row = rowOf(d, ++ordinal, 15, true);
        putIdentity(row, d);
        // The room is left out because its cell, 13, holds the document id in this layout.
        putFigures(row, d, 7, false);
        putKeys(row, d, 13);
        rows.push_back(std::move(row));
        for (const KotMiscLine& l : d.lines) {
            StatusRow line = rowOf(d, ordinal, 15, false);
            putLine(line, l);
            rows.push_back(std::move(line));
        }
    }
    return rows;
}

std::vector<StatusRow> markingRows(const std::vector<KotMiscDocument>& documents)
{
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        StatusRow row = rowOf(d, ++ordinal, 14, true);
        putIdentity(row, d);
        // There are no item cells in this list, so the figures start at 5 and end with the room at
        // 11, just before the keys.
        putFigures(row, d, 5);
        putKeys(row, d, 12);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The complimentary mark matters for Room Service alone: such a document goes to 9 when the option
// is on and the mark is true, and to 6 when the option is off or the mark is false or Null. A mode
// not named here, an empty one included, counts as cash in column 5.
int modeColumn(const QString& mode, const std::optional<bool>& complimentary, bool roomComplimentaryApart)
{
    if (modeIs(mode, "Room Service"))
        return roomComplimentaryApart && complimentary == true ? 9 : 6;
    if (modeIs(mode, "G/L Accounts"))
        return 7;
    if (modeIs(mode, "Credit Card"))
        return 8;
    if (modeIs(mode, "Other Complimentry"))
        return 9;
    return 5;
}

std::vector<StatusRow> modeColumnRows(const std::vector<KotMiscDocument>& documents,
                                      bool roomComplimentaryApart, std::map<int, Money>& totals)
{
    // Reset here so that a reused map does not add up over several calls, and so that a column no
    // document falls into still has a zero entry.
    totals.clear();
    for (int c = 5; c <= 9; ++c)
        totals[c] = Money();
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        StatusRow row = rowOf(d, ++ordinal, 19, true);
        putIdentity(row, d);
        const int column = modeColumn(d.mode, d.complimentary, roomComplimentaryApart);
        // Rounded before adding, so that the total equals the sum of the listed figures: two nets
        // of 10.004 are placed as 10.00 each and total 20.00, where rounding the raw sum would
        // give 20.01.
        const Money placed = d.net.roundedTo2();
        row.cells[size_t(column)] = moneyCell(placed);
        totals[column] += placed;
        // Cells 5 to 9 belong to the modes, so the figures run from 10 to the room at 16.
        putFigures(row, d, 10);
        putKeys(row, d, 17);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Goes by fixed outlet ids. An id without a case, such as 4, falls under Others.
ChargeHead chargeHeadOf(qint64 outletId)
{
    switch (outletId) {
    case 1:
        return ChargeHead::ExtraBed;
    case 2:
        return ChargeHead::Laundry;
    case 3:
        return ChargeHead::Telephone;
    case 5:
        return ChargeHead::Kitchen;
    case 6:
        return ChargeHead::MiniBar;
    default:
        return ChargeHead::Others;
    }
}

// Sums line amounts, so the documents must have been read with their lines; otherwise every head
// is zero. The amounts are before the document's discount, so the heads need not add up to the
// nets.
std::map<ChargeHead, Money> chargeHeadTotals(const std::vector<KotMiscDocument>& documents)
{
    std::map<ChargeHead, Money> totals;
    for (ChargeHead h : {ChargeHead::ExtraBed, ChargeHead::Laundry, ChargeHead::Telephone,
                         ChargeHead::Kitchen, ChargeHead::MiniBar, ChargeHead::Others})
        totals[h] = Money();
    for (const KotMiscDocument& d : documents)
        for (const KotMiscLine& l : d.lines)
            totals[chargeHeadOf(d.outlet.id)] += l.amount.roundedTo2();
    return totals;
}

// The code is the name's place in the list counted from 1, so "kitchen" in any letter case gives
// 5. The whole name must match. Unlike chargeHeadOf this does not look at the outlet's id.
std::optional<int> printHeadCode(const QString& outletName)
{
    static const char* const names[] = {"Extra Bed", "Laundary", "Telephone Charges", "Other Charges",
                                        "Kitchen"};
    for (int i = 0; i < 5; ++i)
        if (outletName.toUpper() == QString::fromLatin1(names[i]).toUpper())
            return i + 1;
    return std::nullopt;
}

// Expects the 18 cell rows of documentRows with linesCarryKeys; cell 0 becomes tempC_1 and cell 17
// tempC_18.
ReportTable viewerPrintTable(const std::vector<StatusRow>& rows, bool telephoneOnly)
{
    std::vector<PrintColumn> columns;
    for (int c = 0; c < 18; ++c)
        columns.push_back({s("tempC_%1").arg(c + 1), [c, telephoneOnly](const StatusRow& row) {
                               QString cell = row.text(c);
                               // Joins text stored over several lines into one, with a space for
                               // each line break.
                               if (telephoneOnly)
                                   cell.replace(s("\r\n"), s(" "));
                               return QVariant(cell);
                           }});
    columns.push_back({s("tempF_1"), [](const StatusRow& row) {
                           // The net on header rows and zero on line rows, so adding up the column
                           // counts each document once.
                           return row.header ? row.value(9) : QVariant::fromValue(Money());
                       }});
    columns.push_back({s("tempI_1"), [](const StatusRow& row) { return QVariant(row.document.outlet.id); }});
    columns.push_back(
        {s("tempI_2"), [](const StatusRow& row) { return QVariant(qint64(row.document.ordinal)); }});
    return printRows(rows, columns);
}

// A later room replaces an earlier one, so the last one that is not blank stands in the caption.
// Line rows have no room cell filled and do not disturb it. With no room at all the caption ends
// after its colon.
QString viewerPrintCaption(const std::vector<StatusRow>& rows, bool telephoneOnly)
{
    QString room;
    for (const StatusRow& row : rows)
        if (!asciiTrim(row.text(13)).isEmpty())
            room = row.text(13);
    return (telephoneOnly ? s("Telephone Bill Details For Room No. : ") : s("Bill Details For Room No. : ")) +
           room;
}

// A header row has no quantity, so tempf_3 falls back to 0. A line row has no discount, net or
// room, and those stay Null.
ReportTable detailedPrintTable(const std::vector<StatusRow>& rows)
{
    // Every row takes its own document's numbers, also under outlets the heads do not name.
    return printRows(
        rows, {{s("tempf_8"), headCode},
               {s("tempf_1"), [](const StatusRow& row) { return row.document.number; }},
               {s("tempf_2"), [](const StatusRow& row) { return QVariant(numericOf(row.document.bookNo)); }},
               {s("tempc_1"), cellText(2)},
               {s("tempc_2"), cellText(3)},
               {s("tempc_3"), cellText(4)},
               {s("tempc_4"), cellText(5)},
               {s("tempc_5"), cellText(12)},
               {s("tempf_3"), cellValue(6, 0.0)},
               {s("tempf_4"), cellValue(7)},
               {s("tempf_5"), cellValue(9)},
               {s("tempf_6"), roomOf(13)},
               {s("tempf_7"), cellValue(8)}});
}

// Cell 7 is the document's amount; its discount and net are not passed to this report.
ReportTable consolidatedPrintTable(const std::vector<StatusRow>& rows)
{
    return printRows(rows, {{s("tempf_1"), cellValue(0)},
                            {s("tempc_2"), cellText(1)},
                            {s("tempc_3"), cellText(2)},
                            {s("tempf_8"), headCode},
                            {s("tempc_4"), cellText(3)},
                            {s("tempc_5"), cellText(4)},
                            {s("tempf_2"), cellValue(7)},
                            {s("tempc_7"), cellText(12)},
                            {s("tempc_8"), cellText(13)}});
}

// Uses the cell numbers of markingRows, where the mode is at 10 and the room at 11 instead of 12
// and 13.
ReportTable markingPrintTable(const std::vector<StatusRow>& rows)
{
    return printRows(rows, {{s("tempF_1"), cellValue(0)},
                            {s("tempf_2"), cellNumber(1)},
                            {s("tempC_1"), cellText(2)},
                            {s("tempD_1"), cellValue(3)},
                            {s("tempc_2"), cellText(4)},
                            {s("tempf_3"), cellValue(5)},
                            {s("tempf_4"), cellValue(6)},
                            {s("tempf_5"), cellValue(7)},
                            {s("tempf_6"), headCode},
                            {s("tempc_3"), cellText(10)},
                            {s("tempc_4"), cellText(11)}});
}

ReportTable modeColumnPrintTable(const std::vector<StatusRow>& rows)
{
    std::vector<PrintColumn> columns = {{s("tempf_1"), cellValue(0)},
                                        {s("tempc_1"), cellText(1)},
                                        {s("tempc_3"), cellText(2)},
                                        {s("tempd_1"), cellValue(3)},
                                        {s("tempc_2"), cellText(4)}};
    // Cells 5 to 9 become tempf_2 to tempf_6. A document fills just one of them, and the other
    // four get a zero amount instead of Null.
    for (int c = 5; c <= 9; ++c)
        columns.push_back({s("tempf_%1").arg(c - 3), cellValue(c, QVariant::fromValue(Money()))});
    columns.push_back({s("tempf_7"), roomOf(16)});
    columns.push_back({s("tempf_8"), headCode});
    return printRows(rows, columns);
}

// The document number is passed as text, so a line row, whose cell 0 is empty, prints a blank
// there.
ReportTable salesTaxPrintTable(const std::vector<StatusRow>& rows)
{
    return printRows(rows, {{s("tempC_1"), cellText(0)},
                            {s("tempC_2"), cellText(1)},
                            {s("tempC_3"), cellText(2)},
                            {s("tempD_1"), cellValue(3)},
                            {s("tempC_4"), cellText(4)},
                            {s("tempC_5"), cellText(5)},
                            {s("tempF_1"), cellValue(6)},
                            {s("tempF_2"), cellValue(7)},
                            {s("tempF_3"), cellValue(8)},
                            {s("tempF_4"), cellValue(9)},
                            {s("tempC_6"), cellText(10)},
                            {s("tempC_7"), cellText(11)}});
}

ReportTable gridPrintTable(const std::vector<StatusRow>& rows, const GridFormat& format)
{
    ReportTable table(s("tempc"));
    std::vector<int> shown;
    for (int c = 0; c < format.columnCount(); ++c) {
        const GridFormat::Column& column = format.columns()[size_t(c)];
        // A column with a share of 0 is left out, but the rest keep the name of their grid
        // position: with the second column left out the names run tempC_1, tempC_3. The row loop
        // below builds the same names from the kept positions.
        if (column.share == 0)
            continue;
        shown.push_back(c);
        table.addColumn(s("tempC_%1").arg(c + 1), column.heading, column.share);
    }
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        for (int c : shown)
            table.set(r, s("tempC_%1").arg(c + 1), row.value(c));
    }
    return table;
}

// Adds no spaces of its own, so the separator must bring them, as " To " does.
QString periodText(const QDate& from, const QString& between, const QDate& to)
{
    return displayDate(from) + between + displayDate(to);
}
