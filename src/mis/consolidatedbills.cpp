/*
 * Splits the voucher money on a period's live bills into bill amount, discount, luxury tax and
 * total, by mode of payment or, for one mode, by room type. Both breakdowns start from
 * readPeriod(), share each amount in proportion to the bill's line total, and gather the shares in
 * one Figures per grid row. withTotals() then writes them into the rows, matching the two lists by
 * index alone, so they must have the same length and order. Amounts are rounded before they are
 * added, so that the total row agrees with the cells above it.
 */
#include "consolidatedbills.h"

#include "common/database.h"
#include "common/values.h"

#include <QHash>

#include <array>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Must equal the number of entries in modeLabels(): modeTotals() sizes its figures by it, and
// modeRow() returns its last index for unknown text.
constexpr int kModes = 11;

// The period's live bills, as the three statements below select them.
const QString kPeriodBills =
    s("SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0 AND Bdate >= ? AND Bdate < ?");

// The upper bound is the midnight after the last day and is excluded. For 1 to 31 March the bounds
// are 1 March 00:00 and 1 April 00:00, so a bill stamped late on the 31st still counts.
SqlParams periodBounds(const QDate& from, const QDate& to)
{
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

// To the cent by the money type's rule (halves away from zero): 0.145 is 0.15, which a binary
// rounding of the double would make 0.14.
Money roundedShare(double value)
{
    return Money::fromDouble(value).roundedTo2();
}

// A bill's discount and the sums of its lines.
struct Bill
{
    Money discount;
    Money tax;
    Money total;
};

// A voucher line's amount: a payment takes money back.
struct PaidLine
{
    qint64 bill = 0;
    int mode = 0;
    Money amount;
};

// What both breakdowns work from: the bills by id, and the voucher lines that point to them
// through PaidLine::bill.
struct Period
{
    std::vector<qint64> order;
    QHash<qint64, Bill> bills;
    std::vector<PaidLine> lines;
};

Period readPeriod(Database& db, const QDate& from, const QDate& to)
{
    Period p;
    const SqlParams bounds = periodBounds(from, to);
    // The left join keeps a bill that has no detail lines; its voucher money must still reach the
    // mode rows.
    for (const Row& row :
         db.select(s("SELECT b.hotelBill_ID, b.discountamt, SUM(d.luxurytax) AS tax, SUM(d.total_amt_amt) AS "
                     "total FROM HotelBILL b LEFT JOIN hotelbilldetail d ON d.hotelBill_ID = b.hotelBill_ID "
                     "WHERE b.activate_delete = 0 AND b.Bdate >= ? AND b.Bdate < ? GROUP BY b.hotelBill_ID, "
                     "b.discountamt ORDER BY b.hotelBill_ID"),
                   bounds)) {
        const qint64 id = row.integer(s("hotelBill_ID"));
        p.order.push_back(id);
        p.bills.insert(id, {row.money(s("discountamt")), row.money(s("tax")), row.money(s("total"))});
    }
    // A voucher with this character is a payment and its lines enter negative: 200 received and 50
    // paid back leave 150.
    const QString paid = QString(QChar(160));
    for (const Row& row :
         db.select(keyedRows(s("v"), s("receipt_payment"), s("hotelbillno"), kPeriodBills) +
                       s("SELECT v.hotelbillno, v.recpt_pay_char, d.mode_of_pay, d.amount_p FROM v JOIN "
                         "receipt_payment_details d ON d.recpt_pay_id = v.recpt_pay_id WHERE "
                         "v.Activate_delete = 0 ORDER BY v.hotelbillno, v.recpt_pay_id, d.sno"),
                   bounds)) {
        const Money amount = row.money(s("amount_p"));
        p.lines.push_back({row.integer(s("hotelbillno")),
                           ConsolidatedBills::modeRow(row.text(s("mode_of_pay"))),
                           row.text(s("recpt_pay_char")) == paid ? -amount : amount});
    }
    return p;
}

// A grid row's four running figures; each addition is rounded as the cell shows it.
struct Figures
{
    // Tells a row whose money adds up to zero, which shows zeros, from a row that received
    // nothing, which stays blank.
    bool touched = false;
    std::array<Money, 4> cells; // bill amount, discount, luxury tax, total

    // The arguments follow the order of grid columns 1 to 4, which withTotals() relies on.
    void add(const Money& bill, const Money& discount, const Money& tax, const Money& total)
    {
        touched = true;
        const Money parts[] = {bill, discount, tax, total};
        for (size_t i = 0; i < 4; ++i)
            cells[i] = (cells[i] + parts[i]).roundedTo2();
    }
};

// The rows with their figures, then an empty row and the total of the shown figures.
std::vector<MisLine> withTotals(std::vector<MisLine> rows, const std::vector<Figures>& figures)
{
    std::array<Money, 4> totals;
    // The empty row and the total row take the width of the others: five cells for modes, six for
    // room types with their hidden id. Five is the fallback when there are no rows.
    const int width = rows.empty() ? 5 : int(rows.front().cells.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!figures[r].touched)
            continue;
        for (size_t i = 0; i < 4; ++i) {
            rows[r].cells[int(i) + 1] = figures[r].cells[i].toString00();
            // Adds the rounded figures that the cells show, not the raw shares.
            totals[i] += figures[r].cells[i];
        }
    }
    rows.push_back({QStringList(width, QString())});
    QStringList total(width, QString());
    total[0] = s("TOTAL : ");
    for (size_t i = 0; i < 4; ++i)
        total[int(i) + 1] = totals[i].toString00();
    rows.push_back({total});
    return rows;
}

} // namespace

namespace ConsolidatedBills {

QStringList modeLabels()
{
    return {s("Cash Payment"),
            s("Credit Card"),
            s("G/L Accounts"),
            s("Cheque"),
            s("Draft"),
            s("Money Transfer"),
            s("Travellers Cheque"),
            s("Debit Card"),
            s("Credit Vouchers"),
            s("Gift Vouchers"),
            s("Others")};
}

int modeRow(const QString& modeText)
{
    // Built once, in the order of modeLabels(), so an index here is also a grid row. Vouchers are
    // matched on "Cash", not on the label "Cash Payment". For example, " CHEQUE " gives 3, "cash"
    // gives 0 and an unlisted text gives 10.
    static const QStringList texts = [] {
        QStringList t = modeLabels();
        t[0] = s("Cash");
        for (QString& text : t)
            text = text.toLower();
        return t;
    }();
    const int row = int(texts.indexOf(asciiTrim(modeText).toLower()));
    return row < 0 ? kModes - 1 : row;
}

GridFormat modeFormat()
{
    return GridFormat(s("<Payment|>Bill Amount|>Discount|>Luxury Tax|>Total Amount"), {18, 18, 18, 18, 18},
                      100);
}

GridFormat roomTypeFormat()
{
    // The sixth column has no width and carries RM_TYPE_ID, which roomTypeBreakdown() reads back
    // from cell 5.
    return GridFormat(s("<Room Type|>Bill Amount|>Discount|>Luxury Tax|>Total Amount|"),
                      {18, 18, 18, 18, 18, 0}, 100);
}

std::vector<MisLine> modeRows()
{
    std::vector<MisLine> rows;
    for (const QString& label : modeLabels())
        rows.push_back({{label, QString(), QString(), QString(), QString()}});
    return rows;
}

std::vector<MisLine> modeTotals(Database& db, const QDate& from, const QDate& to)
{
    const Period period = readPeriod(db, from, to);
    std::vector<Figures> figures(kModes);
    for (const PaidLine& line : period.lines) {
        const Bill bill = period.bills.value(line.bill);
        // Without a line total there is nothing to share by: the money is all bill amount.
        if (bill.total.isZero()) {
            figures[size_t(line.mode)].add(line.amount, Money(), Money(), line.amount);
            continue;
        }
        // Example: a bill with line total 1100, tax 100 and discount 50 receives 550. Tax is 100 /
        // 1100 * 550 = 50, discount 25, and the remaining 475 is the bill amount. The zero total
        // was handled above, so the divisions are defined.
        const double a = line.amount.toDouble();
        const double total = bill.total.toDouble();
        const Money tax = roundedShare(bill.tax.toDouble() / total * a);
        const Money discount = roundedShare(bill.discount.toDouble() / total * a);
        // Taken by subtraction, not from its own proportion, so that the rounding difference falls
        // here and the parts add up to the money received.
        const Money rest = (line.amount - tax - discount).roundedTo2();
        figures[size_t(line.mode)].add(rest, discount, tax, line.amount);
    }
    return withTotals(modeRows(), figures);
}

std::vector<MisLine> roomTypeRows(Database& db)
{
    std::vector<MisLine> rows;
    for (const Row& row :
         db.select(s("SELECT RM_TYPE_ID, RM_TYPE_DESC FROM ROOM_TYPE ORDER BY RM_TYPE_DESC, RM_TYPE_ID")))
        rows.push_back({{row.text(s("RM_TYPE_DESC")), QString(), QString(), QString(), QString(),
                         QString::number(row.integer(s("RM_TYPE_ID")))}});
    return rows;
}

std::vector<MisLine> roomTypeBreakdown(Database& db, const QDate& from, const QDate& to, int mode)
{
    std::vector<MisLine> rows = roomTypeRows(db);
    // Filled from the bottom up because insert() replaces an existing entry: should an id occur
    // twice, the upper row keeps it.
    QHash<qint64, int> rowOfType;
    for (int r = int(rows.size()) - 1; r >= 0; --r)
        rowOfType.insert(rows[size_t(r)].cells[5].toLongLong(), r);

    const Period period = readPeriod(db, from, to);
    QHash<qint64, Money> paid; // the mode's money per bill
    for (const PaidLine& line : period.lines)
        if (line.mode == mode)
            paid[line.bill] += line.amount;

    std::vector<Figures> figures(rows.size());
    // The inner join drops detail lines without a matching room, so this breakdown can total less
    // than the mode's own row.
    for (const Row& row :
         db.select(s("SELECT d.hotelBill_ID, d.total_amt_amt, d.luxurytax, r.RM_TYPE_ID FROM "
                     "hotelbilldetail d JOIN room_number r ON r.room_number_ID = "
                     "d.room_number_ID WHERE d.hotelBill_ID IN (") +
                       kPeriodBills + s(") ORDER BY d.hotelBill_ID, d.Hotelbilldet_id"),
                   periodBounds(from, to))) {
        const qint64 billId = row.integer(s("hotelBill_ID"));
        const Money p = paid.value(billId);
        const Bill bill = period.bills.value(billId);
        const auto typeRow = rowOfType.constFind(row.integer(s("RM_TYPE_ID")));
        // Nothing to share if the mode brought no money to the bill, or receipts and payments
        // cancelled out. A zero line total would be a division by zero.
        if (p.isZero() || bill.total.isZero() || typeRow == rowOfType.constEnd())
            continue;
        const double t = row.money(s("total_amt_amt")).toDouble();
        const double x = row.money(s("luxurytax")).toDouble();
        // Example: a line of 400 with tax 40, on a bill of 1000 with discount 50, when the mode
        // paid 500. The line's share is 400 * 500 / 1000 = 200, of which tax is 20, discount 10
        // and the rest 170.
        const double share = t * p.toDouble() / bill.total.toDouble();
        const Money tax = t != 0.0 ? roundedShare(x / t * share) : Money();
        const Money discount = roundedShare(bill.discount.toDouble() / bill.total.toDouble() * share);
        const Money rest = roundedShare(share - tax.toDouble() - discount.toDouble());
        // The total is rebuilt from the rounded parts, so the row adds up across even where that
        // differs from the raw share by a cent.
        figures[size_t(*typeRow)].add(rest, discount, tax, rest + discount + tax);
    }
    return withTotals(rows, figures);
}

} // namespace ConsolidatedBills
