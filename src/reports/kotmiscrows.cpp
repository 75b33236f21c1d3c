/*
 * Turns KOT and misc documents into grid rows, and grid rows into print tables. The row builders
 * put each field at a fixed column, and the print functions read it back by that number, so a
 * builder and its print table have to change together. A cell holds a text to show and a value to
 * compute with, and each row also carries a reference to its document, which identifies it even
 * where the cells are blank. Columns that a builder does not fill stay empty.
 */
#include "kotmiscrows.h"

#include "common/values.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

StatusCell text(const QString& t)
{
    return {t, t};
}

// The text has the two-decimal form while the value keeps the amount as it came, so sums made from
// the values can differ from sums of the shown texts.
StatusCell money(const Money& m)
{
    return {m.toString00(), QVariant::fromValue(m)};
}

// An invalid date gives an empty cell with no value.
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

// A null number leaves the cell blank, so a missing bill number can be told from 0.
StatusCell number(const QVariant& n)
{
    if (n.isNull())
        return {};
    return {QString::number(n.toLongLong()), n};
}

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

// The fields are filled by position, so the order here has to match the declaration of
// RowDocument.
RowDocument refOf(const KotMiscDocument& d, int ordinal)
{
    return {d.kind, d.id, d.outlet, d.number, d.bookNo, d.room, ordinal};
}

// Makes a row with blank cells and the marks that apply to the whole document. The rows of one
// document get the same ordinal, by which they can be grouped later. A bill number of 0 or less
// counts as not billed.
StatusRow rowOf(const KotMiscDocument& d, int ordinal, int columns, bool header)
{
    StatusRow row;
    row.cells.resize(size_t(columns));
    row.document = refOf(d, ordinal);
    row.header = header;
    row.painted = header;
    row.complimentary = d.complimentary;
    row.separate = d.separate;
    row.stamp = d.stamp;
    row.billed = d.billNo > 0;
    return row;
}

// The document's own fields at columns 0 to 4.
void putIdentity(StatusRow& row, const KotMiscDocument& d)
{
    row.cells[0] = number(d.number);
    row.cells[1] = text(d.bookNo);
    row.cells[2] = text(d.outlet.name);
    row.cells[3] = date(d.date);
    row.cells[4] = time(d.time);
}

// Writes two neighbouring cells, id and then kind, so at may be no higher than the second-last
// column.
void putKeys(StatusRow& row, const KotMiscDocument& d, int at)
{
    row.cells[size_t(at)] = whole(d.id);
    row.cells[size_t(at) + 1] = text(d.kind);
}

// Replaces "Room Service" by what the flags say, if exactly one of them is set and the other is
// known to be false. An unset flag equals neither true nor false, so the mode then stays as it is.
// The test is exact, unlike modeIs, which ignores case and outer blanks.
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

// Tells a cell without a value from one that holds 0: the first takes the substitute, the second
// keeps its 0.
QVariant valueOr(const StatusRow& row, int column, const QVariant& otherwise)
{
    const QVariant v = row.value(column);
    return v.isNull() || !v.isValid() ? otherwise : v;
}

// Gives a null value for an outlet without a code, which leaves the print field empty instead of
// writing 0.
QVariant headCode(const StatusRow& row)
{
    const std::optional<int> code = printHeadCode(row.document.outlet.name);
    return code ? QVariant(qint64(*code)) : QVariant();
}

// A blank room gives a null value, not room 0.
QVariant roomNumber(const QString& room)
{
    return asciiTrim(room).isEmpty() ? QVariant() : QVariant(numericOf(room));
}

// Puts sno in front of the columns given. The callers fill it with the row index plus 1, as addRow
// counts from 0.
ReportTable printTable(const QStringList& columns)
{
    return ReportTable(s("tempc"), QStringList{s("sno")} + columns);
}

} // namespace

// Red is for complimentary alone, green for separate alone, and the third colour for both. Yellow
// takes the rest: both false, or one of the flags unset. Complimentary true with separate unset is
// thus yellow, not red.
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
    // The keys take the last two columns: 16 and 17 in the wide form, 14 and 15 in the narrow one.
    // The descriptors' headings rely on these widths.
    const int columns = style.linesCarryKeys ? 18 : 16;
    const int keyAt = columns - 2;
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        // The ordinal goes up here once per document; the line rows below reuse it.
        StatusRow row = rowOf(d, ++ordinal, columns, true);
        putIdentity(row, d);
        row.cells[7] = money(d.amount);
        row.cells[8] = money(d.discount);
        row.cells[9] = money(d.net);
        row.cells[11] = text(d.postedBy);
        row.cells[12] = text(style.rewriteRoomService ? rewrittenMode(d) : d.mode);
        row.cells[13] = text(d.room);
        if (style.linesCarryKeys)
            row.cells[15] = whole(d.outlet.id);
        putKeys(row, d, keyAt);
        rows.push_back(std::move(row));
        if (!style.lines)
            continue;
        // Line rows leave the identity, discount and net cells blank. In the narrow form they have
        // no key cells either, and their document can then be told just from row.document.
        for (const KotMiscLine& l : d.lines) {
            StatusRow line = rowOf(d, ordinal, columns, false);
            line.cells[5] = text(l.item);
            line.cells[6] = quantity(l.quantity);
            line.cells[7] = money(l.amount);
            if (style.linesCarryKeys) {
                line.cells[14] = text(l.description);
                line.cells[15] = whole(d.outlet.id);
                putKeys(line, d, keyAt);
            }
            rows.push_back(std::move(line));
        }
    }
    return rows;
}

// Each line becomes a full row that repeats the document's fields. Discount and net total are
// those of the document, so adding up column 9 counts a net of 300 with three lines as 900. Amount
// in column 7 belongs to the line.
std::vector<StatusRow> lineRows(const std::vector<KotMiscDocument>& documents)
{
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        // Raised before the lines are looked at, so a document without lines gives no row but
        // still uses up a number.
        ++ordinal;
        for (const KotMiscLine& l : d.lines) {
            StatusRow row = rowOf(d, ordinal, 16, true);
            putIdentity(row, d);
            row.cells[5] = text(l.item);
            row.cells[6] = quantity(l.quantity);
            row.cells[7] = money(l.amount);
            row.cells[8] = money(d.discount);
            row.cells[9] = money(d.net);
            row.cells[11] = text(d.postedBy);
            row.cells[12] = text(d.mode);
            row.cells[13] = text(d.room);
            putKeys(row, d, 14);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Fills 15 columns, one fewer than the narrow form of documentRows: there is no room, and the keys
// move up to 13 and 14. The line rows carry neither room nor keys.
std::vector<StatusRow> salesTaxRows(const std::vector<KotMiscDocument>& documents)
{
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        StatusRow row = rowOf(d, ++ordinal, 15, true);
        putIdentity(row, d);
        row.cells[7] = money(d.amount);
        row.cells[8] = money(d.discount);
        row.cells[9] = money(d.net);
        row.cells[11] = text(d.postedBy);
        row.cells[12] = text(d.mode);
        putKeys(row, d, 13);
        rows.push_back(std::move(row));
        for (const KotMiscLine& l : d.lines) {
            StatusRow line = rowOf(d, ordinal, 15, false);
            line.cells[5] = text(l.item);
            line.cells[6] = quantity(l.quantity);
            line.cells[7] = money(l.amount);
            rows.push_back(std::move(line));
        }
    }
    return rows;
}

// One row per document without its lines. As item and quantity are missing, the money starts at
// column 5, and markingPrintTable reads it from there.
std::vector<StatusRow> markingRows(const std::vector<KotMiscDocument>& documents)
{
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        StatusRow row = rowOf(d, ++ordinal, 14, true);
        putIdentity(row, d);
        row.cells[5] = money(d.amount);
        row.cells[6] = money(d.discount);
        row.cells[7] = money(d.net);
        row.cells[9] = text(d.postedBy);
        row.cells[10] = text(d.mode);
        row.cells[11] = text(d.room);
        putKeys(row, d, 12);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Returns the grid column, 5 to 9, in which the net total belongs. A mode that is not named here,
// such as an empty one, goes to 5, the column for cash. Complimentary room service moves from 6 to
// 9 only if the caller asks for it, and an unset flag counts as not complimentary.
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
    // What the caller had in totals is dropped. Setting the five columns to zero first means each
    // of them can be read afterwards, also with no documents.
    totals.clear();
    for (int c = 5; c <= 9; ++c)
        totals[c] = Money();
    std::vector<StatusRow> rows;
    int ordinal = 0;
    for (const KotMiscDocument& d : documents) {
        StatusRow row = rowOf(d, ++ordinal, 19, true);
        putIdentity(row, d);
        const int column = modeColumn(d.mode, d.complimentary, roomComplimentaryApart);
        // Rounded before it is added, so the total equals the sum of the figures shown: two nets
        // of 10.004 give 20.00, where the unrounded sum of 20.008 would round to 20.01.
        const Money placed = d.net.roundedTo2();
        row.cells[size_t(column)] = money(placed);
        totals[column] += placed;
        row.cells[10] = money(d.amount);
        row.cells[11] = money(d.discount);
        row.cells[12] = money(d.net);
        row.cells[14] = text(d.postedBy);
        row.cells[15] = text(d.mode);
        row.cells[16] = text(d.room);
        putKeys(row, d, 17);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Depends on the fixed ids of the outlets. Id 4 and all ids not listed go to Others, so a new
// outlet is counted there until it has a case of its own.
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

// Adds up line amounts, each rounded to two decimals first. A document without lines adds nothing,
// and its discount is not taken off. All six heads are present in the result, with zero where
// nothing was sold.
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

// The code is the place in the list plus 1, so "Kitchen" gives 5, and the order of the names must
// not change. Case is ignored, but an outer blank or a different spelling gives no code.
std::optional<int> printHeadCode(const QString& outletName)
{
    static const char* const names[] = {"Extra Bed", "Laundary", "Telephone Charges", "Other Charges",
                                        "Kitchen"};
    for (int i = 0; i < 5; ++i)
        if (outletName.toUpper() == QString::fromLatin1(names[i]).toUpper())
            return i + 1;
    return std::nullopt;
}

// Copies the 18 columns as text and adds three fields for the report: an amount, the outlet id and
// the ordinal of the document.
ReportTable viewerPrintTable(const std::vector<StatusRow>& rows, bool telephoneOnly)
{
    QStringList columns;
    for (int c = 1; c <= 18; ++c)
        columns << s("tempC_%1").arg(c);
    columns << s("tempF_1") << s("tempI_1") << s("tempI_2");
    ReportTable table = printTable(columns);
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        table.set(r, s("sno"), qint64(r + 1));
        for (int c = 0; c < 18; ++c) {
            // A copy of the cell text, so that replacing the line breaks leaves the row itself as
            // it was.
            QString cell = row.text(c);
            if (telephoneOnly)
                cell.replace(s("\r\n"), s(" "));
            table.set(r, s("tempC_%1").arg(c + 1), cell);
        }
        // Only the header row carries the net total. A document of 250 with two lines gives 250, 0
        // and 0, so a sum over the column counts it once.
        table.set(r, s("tempF_1"), row.header ? row.value(9) : QVariant::fromValue(Money()));
        table.set(r, s("tempI_1"), row.document.outlet.id);
        table.set(r, s("tempI_2"), qint64(row.document.ordinal));
    }
    return table;
}

// The last row with a room decides, so rooms 101, blank and 205 give 205. With no room in any row
// the caption ends after its fixed text.
QString viewerPrintCaption(const std::vector<StatusRow>& rows, bool telephoneOnly)
{
    QString room;
    for (const StatusRow& row : rows)
        if (!asciiTrim(row.text(13)).isEmpty())
            room = row.text(13);
    return (telephoneOnly ? s("Telephone Bill Details For Room No. : ") : s("Bill Details For Room No. : ")) +
           room;
}

ReportTable detailedPrintTable(const std::vector<StatusRow>& rows)
{
    ReportTable table = printTable({s("tempf_1"), s("tempf_2"), s("tempf_3"), s("tempf_4"), s("tempf_5"),
                                    s("tempf_6"), s("tempf_7"), s("tempf_8"), s("tempc_1"), s("tempc_2"),
                                    s("tempc_3"), s("tempc_4"), s("tempc_5")});
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        table.set(r, s("sno"), qint64(r + 1));
        // Every row takes its own document's numbers, also under outlets the heads do not name.
        table.set(r, s("tempf_8"), headCode(row));
        // Number and book number come from the document reference, because on line rows cells 0
        // and 1 are blank.
        table.set(r, s("tempf_1"), row.document.number);
        table.set(r, s("tempf_2"), numericOf(row.document.bookNo));
        table.set(r, s("tempc_1"), row.text(2));
        table.set(r, s("tempc_2"), row.text(3));
        table.set(r, s("tempc_3"), row.text(4));
        table.set(r, s("tempc_4"), row.text(5));
        table.set(r, s("tempc_5"), row.text(12));
        // Header rows have no quantity and print 0 here, while the other amounts stay empty where
        // the cell is empty.
        table.set(r, s("tempf_3"), valueOr(row, 6, 0.0));
        table.set(r, s("tempf_4"), row.value(7));
        table.set(r, s("tempf_5"), row.value(9));
        table.set(r, s("tempf_6"), roomNumber(row.text(13)));
        table.set(r, s("tempf_7"), row.value(8));
    }
    return table;
}

// Reads number and book number from the cells, unlike detailedPrintTable, so it needs rows that
// carry the identity columns. The book number stays text here.
ReportTable consolidatedPrintTable(const std::vector<StatusRow>& rows)
{
    ReportTable table = printTable({s("tempf_1"), s("tempf_2"), s("tempf_8"), s("tempc_2"), s("tempc_3"),
                                    s("tempc_4"), s("tempc_5"), s("tempc_7"), s("tempc_8")});
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        table.set(r, s("sno"), qint64(r + 1));
        table.set(r, s("tempf_1"), row.value(0));
        table.set(r, s("tempc_2"), row.text(1));
        table.set(r, s("tempc_3"), row.text(2));
        table.set(r, s("tempf_8"), headCode(row));
        table.set(r, s("tempc_4"), row.text(3));
        table.set(r, s("tempc_5"), row.text(4));
        table.set(r, s("tempf_2"), row.value(7));
        table.set(r, s("tempc_7"), row.text(12));
        table.set(r, s("tempc_8"), row.text(13));
    }
    return table;
}

// The column numbers are those of markingRows: amount, discount and net at 5 to 7, mode at 10 and
// room at 11. The date goes over as a value, the time as text.
ReportTable markingPrintTable(const std::vector<StatusRow>& rows)
{
    ReportTable table =
        printTable({s("tempF_1"), s("tempf_2"), s("tempC_1"), s("tempD_1"), s("tempc_2"), s("tempf_3"),
                    s("tempf_4"), s("tempf_5"), s("tempf_6"), s("tempc_3"), s("tempc_4")});
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        table.set(r, s("sno"), qint64(r + 1));
        table.set(r, s("tempF_1"), row.value(0));
        table.set(r, s("tempf_2"), numericOf(row.text(1)));
        table.set(r, s("tempC_1"), row.text(2));
        table.set(r, s("tempD_1"), row.value(3));
        table.set(r, s("tempc_2"), row.text(4));
        table.set(r, s("tempf_3"), row.value(5));
        table.set(r, s("tempf_4"), row.value(6));
        table.set(r, s("tempf_5"), row.value(7));
        table.set(r, s("tempf_6"), headCode(row));
        table.set(r, s("tempc_3"), row.text(10));
        table.set(r, s("tempc_4"), row.text(11));
    }
    return table;
}

ReportTable modeColumnPrintTable(const std::vector<StatusRow>& rows)
{
    ReportTable table =
        printTable({s("tempf_1"), s("tempc_1"), s("tempc_3"), s("tempd_1"), s("tempc_2"), s("tempf_2"),
                    s("tempf_3"), s("tempf_4"), s("tempf_5"), s("tempf_6"), s("tempf_7"), s("tempf_8")});
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        table.set(r, s("sno"), qint64(r + 1));
        table.set(r, s("tempf_1"), row.value(0));
        table.set(r, s("tempc_1"), row.text(1));
        table.set(r, s("tempc_3"), row.text(2));
        table.set(r, s("tempd_1"), row.value(3));
        table.set(r, s("tempc_2"), row.text(4));
        // Grid columns 5 to 9 go to tempf_2 to tempf_6. A row has an amount in one of the five,
        // and the others print as zero instead of staying empty.
        for (int c = 5; c <= 9; ++c)
            table.set(r, s("tempf_%1").arg(c - 3), valueOr(row, c, QVariant::fromValue(Money())));
        table.set(r, s("tempf_7"), roomNumber(row.text(16)));
        table.set(r, s("tempf_8"), headCode(row));
    }
    return table;
}

// Takes quantity and money as values, so that the report can calculate with them, and the document
// number as text. Column 12, the mode of payment, is not passed on.
ReportTable salesTaxPrintTable(const std::vector<StatusRow>& rows)
{
    ReportTable table =
        printTable({s("tempC_1"), s("tempC_2"), s("tempC_3"), s("tempD_1"), s("tempC_4"), s("tempC_5"),
                    s("tempF_1"), s("tempF_2"), s("tempF_3"), s("tempF_4"), s("tempC_6"), s("tempC_7")});
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        table.set(r, s("sno"), qint64(r + 1));
        table.set(r, s("tempC_1"), row.text(0));
        table.set(r, s("tempC_2"), row.text(1));
        table.set(r, s("tempC_3"), row.text(2));
        table.set(r, s("tempD_1"), row.value(3));
        table.set(r, s("tempC_4"), row.text(4));
        table.set(r, s("tempC_5"), row.text(5));
        table.set(r, s("tempF_1"), row.value(6));
        table.set(r, s("tempF_2"), row.value(7));
        table.set(r, s("tempF_3"), row.value(8));
        table.set(r, s("tempF_4"), row.value(9));
        table.set(r, s("tempC_6"), row.text(10));
        table.set(r, s("tempC_7"), row.text(11));
    }
    return table;
}

ReportTable gridPrintTable(const std::vector<StatusRow>& rows, const GridFormat& format)
{
    ReportTable table(s("tempc"));
    std::vector<int> shown;
    for (int c = 0; c < format.columnCount(); ++c) {
        const GridFormat::Column& column = format.columns()[size_t(c)];
        // Columns with a share of 0, such as those for keys, stay out of the print. The others
        // keep their grid number in the name: shares of 10, 0 and 15 give tempC_1 and tempC_3.
        if (column.share == 0)
            continue;
        shown.push_back(c);
        table.addColumn(s("tempC_%1").arg(c + 1), column.heading, column.share);
    }
    for (const StatusRow& row : rows) {
        const int r = table.addRow();
        // Reads the cells by grid column, so the format must describe the same layout as the rows.
        for (int c : shown)
            table.set(r, s("tempC_%1").arg(c + 1), row.value(c));
    }
    return table;
}

// Adds no blanks of its own; between has to bring them along.
QString periodText(const QDate& from, const QString& between, const QDate& to)
{
    return displayDate(from) + between + displayDate(to);
}
