/*
 * Builds the grid rows of four registers from the records the store has read, and turns those rows
 * into tables for printing. Each row builder lays its cells out at fixed positions, and
 * printColumns() names those same positions, so moving a cell means changing the builder and its
 * print table together. Printing and callTotal() read the text of the cells, not the records, so
 * they give what the grid shows. Record ids sit in the last cells of a row, after the columns that
 * the print tables use. No state is kept between calls.
 */
#include "registerrows.h"

#include "common/values.h"

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QColor kWhite(255, 255, 255);
const QColor kRoomChange(253, 65, 253);
const QColor kYellow(255, 255, 0);

// With no value given, or an invalid one such as a missing bill number, the text itself becomes
// the cell's value, so a cell built here never carries an invalid QVariant.
StatusCell cell(const QString& text, const QVariant& value = QVariant())
{
    return {text, value.isValid() ? value : QVariant(text)};
}

// The cell keeps the Money itself beside its text; callTotal() and registerPrintTable() go by the
// text and parse it back through moneyOf().
StatusCell amount(const Money& m)
{
    return {m.toString00(), QVariant::fromValue(m)};
}

// Ids of zero or below stand for "no record" and give a blank cell, so an unbilled stay shows no 0
// in its bill id column.
StatusCell key(qint64 id)
{
    return id > 0 ? cell(QString::number(id), id) : cell(QString());
}

QString dateText(const QDateTime& stamp)
{
    return stamp.isValid() ? displayDate(stamp.date()) : QString();
}

QString variantText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// An invalid colour, which a default QColor() is, leaves the row unpainted. Callers pass QColor()
// for that instead of setting a flag of their own.
StatusRow line(std::vector<StatusCell> cells, const QColor& background)
{
    StatusRow row;
    row.cells = std::move(cells);
    row.header = false;
    row.painted = background.isValid();
    row.background = background;
    return row;
}

// Text that Money::parse() rejects falls back to leadingNumber(), so a cell that is not a clean
// amount still gives a Money and the caller has no failure to handle.
Money moneyOf(const QString& text)
{
    return Money::parse(asciiTrim(text)).value_or(Money::fromDouble(leadingNumber(text)));
}

// Ties a field of the print table to a grid column, counted from 0, and says how the text of that
// cell is converted on the way.
struct PrintColumn
{
    enum class Kind
    {
        Text,
        Number,
        Amount00,
    };
    const char* name;
    int gridColumn;
    Kind kind = Kind::Text;
};

using K = PrintColumn::Kind;

// The order of the entries is the order of the fields after sno, not that of the grid: in form2
// the last field, tempf_3, goes back to grid column 6, the rent. Columns absent here are not
// printed, among them the id cells. The tables are static, so the returned reference stays valid
// after the call.
const std::vector<PrintColumn>& printColumns(RegisterPrint print)
{
    static const std::vector<PrintColumn> vouchers = {
        {"tempc_1", 0}, {"tempc_2", 1}, {"tempc_3", 2}, {"tempc_4", 3}, {"tempF_1", 4, K::Number},
        {"tempc_5", 5}, {"tempc_6", 6}, {"tempc_7", 7}, {"tempc_8", 8}};
    static const std::vector<PrintColumn> form2 = {{"tempc_1", 0},
                                                   {"tempc_2", 1},
                                                   {"tempc_3", 2},
                                                   {"tempc_4", 3},
                                                   {"tempc_5", 4},
                                                   {"tempC_7", 7},
                                                   {"tempC_8", 8},
                                                   {"tempC_9", 9},
                                                   {"tempC_10", 10},
                                                   {"tempC_11", 11},
                                                   {"tempf_1", 12, K::Number},
                                                   {"tempC_13", 15},
                                                   {"tempC_14", 16},
                                                   {"tempC_15", 17},
                                                   {"tempC_16", 18},
                                                   {"tempf_2", 19, K::Number},
                                                   {"tempf_3", 6, K::Number}};
    static const std::vector<PrintColumn> guests = {{"tempc_1", 0},
                                                    {"tempc_2", 1},
                                                    {"tempc_3", 2},
                                                    {"tempc_4", 3},
                                                    {"tempc_5", 4},
                                                    {"tempF_1", 7, K::Number},
                                                    {"tempc_6", 8},
                                                    {"tempC_7", 5},
                                                    {"tempC_8", 6},
                                                    {"tempF_2", 9, K::Number},
                                                    {"tempF_3", 10, K::Number},
                                                    {"tempF_4", 11, K::Number},
                                                    {"tempF_5", 12, K::Number},
                                                    {"tempF_6", 13, K::Number}};
    static const std::vector<PrintColumn> calls = {{"tempc_1", 0},
                                                   {"tempc_2", 1},
                                                   {"tempc_3", 2},
                                                   {"tempd_1", 3},
                                                   {"tempd_2", 4},
                                                   {"tempc_5", 5},
                                                   {"tempc_6", 6, K::Amount00},
                                                   {"tempc_7", 7},
                                                   {"tempc_8", 8},
                                                   {"tempc_9", 9},
                                                   {"tempc_10", 10}};
    switch (print) {
    case RegisterPrint::Vouchers:
        return vouchers;
    case RegisterPrint::Form2:
        return form2;
    case RegisterPrint::GuestRegister:
        return guests;
    case RegisterPrint::Calls:
        break;
    }
    return calls;
}

} // namespace

// A row has 12 cells: nine shown values at 0 to 8, then the bill, stay and voucher ids at 9 to 11.
// The total is summed from the Money amounts while the rows are built.
std::vector<StatusRow> voucherRegisterRows(const std::vector<VoucherRegisterRow>& vouchers)
{
    std::vector<StatusRow> rows;
    Money total;
    for (const VoucherRegisterRow& v : vouchers) {
        total += v.amount;
        rows.push_back(line({cell(dateText(v.date)), cell(variantText(v.number), v.number), cell(v.room),
                             cell(v.guest), amount(v.amount), cell(v.modes.join(s(" / "))), cell(v.grNo),
                             cell(variantText(v.billNo), v.billNo), cell(dateText(v.billDate)), key(v.billId),
                             key(v.stayId), key(v.id)},
                            QColor()));
    }
    // The blank row and the total row follow even when there are no vouchers, the total then being
    // zero. Both have 12 cells like the voucher rows, and their roles let registerPrintTable()
    // leave them out.
    StatusRow empty = line(std::vector<StatusCell>(12), QColor());
    empty.role = StatusRow::Role::Empty;
    rows.push_back(empty);
    std::vector<StatusCell> cells(12);
    // Cells 3 and 4 are the guest and amount columns, so the total stands under the amounts it
    // sums.
    cells[3] = cell(s("Total : "));
    cells[4] = amount(total);
    StatusRow totalRow = line(cells, kYellow);
    totalRow.role = StatusRow::Role::Total;
    rows.push_back(totalRow);
    return rows;
}

// Takes the stays by value because it sorts them in place. Stays whose grNo compares equal keep
// the order they were read in, since the sort is stable. Each row has 24 cells, with the bill and
// stay ids at 22 and 23; the blank cells between hold the positions that printColumns() counts on.
std::vector<StatusRow> form2Rows(std::vector<StayRegisterRow> stays)
{
    std::stable_sort(stays.begin(), stays.end(), [](const StayRegisterRow& a, const StayRegisterRow& b) {
        return genericTextLess(a.grNo, b.grNo);
    });
    std::vector<StatusRow> rows;
    for (const StayRegisterRow& r : stays) {
        const std::optional<qint64> nights = r.billed ? r.billedNights : std::nullopt;
        const auto time = [](const QDateTime& t) {
            return t.isValid() ? formatC(t, s("HH:mm:ss")) : QString();
        };
        // An unbilled stay gets a single space here rather than an empty text; a billed one joins
        // date and time with a space, either part being empty when its moment is missing.
        const QString billDate = r.billed ? dateText(r.billDate) + s(" ") + time(r.billTime) : s(" ");
        rows.push_back(line({cell(r.grNo),
                             cell(r.firstName + s(" ") + r.lastName),
                             cell(r.age),
                             cell(r.nationality),
                             cell(r.room),
                             cell(QString()),
                             amount(r.rent),
                             cell(dateText(r.realIn)),
                             cell(time(r.realIn)),
                             cell(dateText(r.realOut)),
                             cell(time(r.realOut)),
                             cell(nights ? QString::number(*nights) : QString()),
                             amount(r.billed ? r.totalRent : Money()),
                             cell(QString()),
                             cell(QString()),
                             cell(s("INR")),
                             cell(QString::number(qRound64(r.persons))),
                             cell(variantText(r.billNo), r.billNo),
                             cell(billDate),
                             amount(r.billed ? r.luxuryTax : Money()),
                             cell(QString()),
                             cell(QString()),
                             key(r.billed ? r.billId : 0),
                             key(r.stayId)},
                            kWhite));
    }
    return rows;
}

// Rows come out in the order of the stays and have 17 cells whether billed or not. The first eight
// describe the stay, the next six the bill, then come a blank cell and the bill and stay ids.
std::vector<StatusRow> guestRegisterRows(const std::vector<StayRegisterRow>& stays)
{
    std::vector<StatusRow> rows;
    for (const StayRegisterRow& r : stays) {
        const auto stamp = [](const QDateTime& t) { return t.isValid() ? displayStamp(t) : QString(); };
        // A stay continued in another room is painted in kRoomChange even when shiftedTo is empty,
        // which happens when the segment it continues in was not found live.
        const bool moved = r.nextStayId > 0;
        std::vector<StatusCell> cells = {
            cell(r.grNo),           cell(r.firstName + s(" ") + r.lastName),
            cell(r.city),           cell(moved ? r.shiftedTo.value_or(QString()) : QString()),
            cell(r.room),           cell(stamp(r.realIn)),
            cell(stamp(r.realOut)), amount(r.rent)};
        if (r.billed) {
            cells.push_back(cell(variantText(r.billNo), r.billNo));
            cells.push_back(amount(r.totalRent));
            cells.push_back(cell(Money::fromDouble(r.discountRate).toString00(), r.discountRate));
            cells.push_back(amount(r.discount));
            cells.push_back(amount(r.luxuryTax));
            cells.push_back(amount(r.advance));
        } else {
            // Eight cells are there already, so resizing to 13 blanks positions 8 to 12 and the
            // zero advance lands at 13, where a billed row has its own. The ids after it then fall
            // at 15 and 16 in both cases.
            cells.resize(13);
            cells.push_back(amount(Money()));
        }
        cells.push_back(cell(QString()));
        cells.push_back(key(r.billed ? r.billId : 0));
        cells.push_back(key(r.stayId));
        rows.push_back(line(std::move(cells), moved ? kRoomChange : kWhite));
    }
    return rows;
}

std::vector<StatusRow> callRegisterRows(const std::vector<CallRegisterRow>& calls)
{
    std::vector<StatusRow> rows;
    int number = 0;
    for (const CallRegisterRow& c : calls) {
        std::vector<StatusCell> cells = {
            cell(QString::number(++number), number),
            cell(c.extension),
            cell(c.number),
            cell(dateText(c.date)),
            cell(c.time.isValid() ? formatC(c.time, s("HH:mm")) : QString()),
            cell(c.duration.isNull() ? QString() : numberText(c.duration.toDouble()), c.duration)};
        // A charged call adds eight cells to the first six. An uncharged one is padded to the same
        // 14, so its amount at column 6 is blank and its ids are missing rather than zero.
        if (c.charged) {
            cells.push_back(amount(c.amount));
            cells.push_back(cell(c.room));
            cells.push_back(cell(c.room.isEmpty() ? QString() : c.guest));
            cells.push_back(cell(variantText(c.billNo), c.billNo));
            cells.push_back(cell(dateText(c.billDate)));
            cells.push_back(key(c.billId));
            cells.push_back(key(c.stayId));
            cells.push_back(key(c.chargeId));
        } else {
            cells.resize(14);
        }
        rows.push_back(line(std::move(cells), QColor()));
    }
    return rows;
}

// Column 6 is the amount cell of callRegisterRows(). The function is meant for those rows alone,
// since other registers hold something else at that position.
Money callTotal(const std::vector<StatusRow>& rows)
{
    Money total;
    for (const StatusRow& r : rows)
        total += moneyOf(r.text(6));
    return total;
}

// The names and the values of each row are both built as sno followed by the columns in table
// order; the two must stay in step, because values are matched to fields by position.
ReportTable registerPrintTable(const std::vector<StatusRow>& rows, RegisterPrint print)
{
    const std::vector<PrintColumn>& columns = printColumns(print);
    QStringList names{s("sno")};
    for (const PrintColumn& c : columns)
        names << s(c.name);
    ReportTable table(s("tempc"), names);
    int sno = 0;
    for (const StatusRow& r : rows) {
        // Skipped rows do not advance sno, so the printed numbers have no gaps.
        if (r.role != StatusRow::Role::Line)
            continue;
        QVariantList values{++sno};
        for (const PrintColumn& c : columns) {
            const QString text = r.text(c.gridColumn);
            switch (c.kind) {
            case K::Text:
                values << text;
                break;
            // Number passes a Money on to the report, while Amount00 passes the amount rewritten
            // as text in the toString00() form.
            case K::Number:
                values << QVariant::fromValue(moneyOf(text));
                break;
            case K::Amount00:
                values << moneyOf(text).toString00();
                break;
            }
        }
        table.addRow(values);
    }
    return table;
}
