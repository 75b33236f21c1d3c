/*
 * Reads the sales invoices of the chosen parties in one query, looks up the adjustments of each in
 * a second, and adds every unsettled balance to either the overdue or the due figures. The
 * customer and supplier entry points share this path and differ only in the table and code column
 * they pass in and the set of global values they fill. Those globals are assigned after the
 * loading has returned, so an exception on the way leaves them untouched.
 */
#include "outstanding.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

namespace {

// Both names are put into the SQL text rather than bound, so they must be fixed identifiers. The
// code column must bear the same name in Sales and in the party table.
struct PartySide
{
    QString partyTable;
    QString codeColumn;
};

// A count of 3 gives "?, ?, ?"; 0 gives an empty string, which load rules out before it builds an
// IN list.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// What the invoice's adjustments have settled: "Cr" settles, "Dr" reopens.
Money settledOf(Statement& adjustments, qint64 invoice)
{
    adjustments.run({QStringLiteral("Against Invoice"), invoice});
    Money settled;
    while (adjustments.next()) {
        const Row row = adjustments.row();
        // A side other than these two leaves the sum alone. Cr 700 and Dr 200 give 500 settled.
        const QString side = asciiTrim(row.text(QStringLiteral("CD")));
        if (side.compare(QStringLiteral("Cr"), Qt::CaseInsensitive) == 0)
            settled += row.money(QStringLiteral("adjusted_amt"));
        else if (side.compare(QStringLiteral("Dr"), Qt::CaseInsensitive) == 0)
            settled -= row.money(QStringLiteral("adjusted_amt"));
    }
    return settled;
}

OutstandingFigures load(Database& db, const PartySide& side, const QStringList& partyCodes, qint64 invoiceNo,
                        bool onlyThatInvoice, const QStringList& typeNames)
{
    OutstandingFigures figures;
    // The zero figures returned here are still published, so an empty list resets the globals.
    if (partyCodes.isEmpty() || typeNames.isEmpty())
        return figures;

    QString sql =
        QStringLiteral("SELECT s.inv_no, s.sdate, s.net_tot, p.credit_days FROM Sales s "
                       "INNER JOIN %1 p ON p.%2 = s.%2 INNER JOIN Voucher_Type t ON t.v_id = s.v_id "
                       "WHERE s.%2 IN (%3) AND t.v_name IN (%4)")
            .arg(side.partyTable, side.codeColumn, placeholders(partyCodes.size()),
                 placeholders(typeNames.size()));
    // Values must follow the order of the marks: party codes, type names, then the invoice number.
    SqlParams params;
    for (const QString& code : partyCodes)
        params.push_back(asciiTrim(code));
    for (const QString& name : typeNames)
        params.push_back(asciiTrim(name));
    // With 0 or a negative number no condition is added and onlyThatInvoice has no effect.
    if (invoiceNo > 0) {
        sql += onlyThatInvoice ? QStringLiteral(" AND s.inv_no = ?") : QStringLiteral(" AND s.inv_no <> ?");
        params.push_back(invoiceNo);
    }
    sql += QStringLiteral(" ORDER BY s.sdate ASC, s.inv_no ASC");

    Statement adjustments(db, QStringLiteral("SELECT CD, adjusted_amt FROM Pay_rec_Adjust "
                                             "WHERE type_adj = ? AND inv_no = ?"));
    const QDate today = Clock::now().date();
    for (const Row& invoice : db.select(sql, params)) {
        const Money total = invoice.money(QStringLiteral("net_tot"));
        const Money settled = settledOf(adjustments, invoice.integer(QStringLiteral("inv_no")));
        // An overpaid invoice is skipped too, so its surplus never lowers the balances of the
        // others.
        if (!(settled < total))
            continue;
        const qint64 age = invoice.date(QStringLiteral("sdate")).daysTo(today);
        // With 30 credit days, an invoice aged 30 is still due and one aged 31 is overdue.
        const bool overdue = !invoice.isNull(QStringLiteral("credit_days")) &&
                             age > invoice.integer(QStringLiteral("credit_days"));
        Money& amount = overdue ? figures.overdueAmount : figures.dueAmount;
        qint64& count = overdue ? figures.overdueCount : figures.dueCount;
        qint64& maxDays = overdue ? figures.overdueMaxDays : figures.dueMaxDays;
        amount += total - settled;
        ++count;
        if (age > maxDays)
            maxDays = age;
    }
    return figures;
}

} // namespace

namespace {
// The procedure's six values take the figures of its last call.
const OutstandingFigures& publish(const OutstandingFigures& f, Money& overdueAmount, qint64& overdueMaxDays,
                                  qint64& overdueCount, Money& dueAmount, qint64& dueMaxDays,
                                  qint64& dueCount)
{
    overdueAmount = f.overdueAmount;
    overdueMaxDays = f.overdueMaxDays;
    overdueCount = f.overdueCount;
    dueAmount = f.dueAmount;
    dueMaxDays = f.dueMaxDays;
    dueCount = f.dueCount;
    return f;
}
} // namespace

OutstandingFigures LoadCustomerOutstanding(Database& db, const QStringList& partyCodes, qint64 invoiceNo,
                                           bool onlyThatInvoice, const QStringList& typeNames)
{
    // The figures are copied into the return value while the temporary that publish refers to is
    // still alive.
    return publish(load(db, {QStringLiteral("Customers"), QStringLiteral("c_code")}, partyCodes, invoiceNo,
                        onlyThatInvoice, typeNames),
                   gCustOverdueAmount, gCustOverdueMaxDays, gCustOverdueCount, gCustDueAmount,
                   gCustDueMaxDays, gCustDueCount);
}

OutstandingFigures LoadSupplierOutstanding(Database& db, const QStringList& partyCodes, qint64 invoiceNo,
                                           bool onlyThatInvoice, const QStringList& typeNames)
{
    return publish(load(db, {QStringLiteral("Suppliers"), QStringLiteral("s_code")}, partyCodes, invoiceNo,
                        onlyThatInvoice, typeNames),
                   gSuppOverdueAmount, gSuppOverdueMaxDays, gSuppOverdueCount, gSuppDueAmount,
                   gSuppDueMaxDays, gSuppDueCount);
}
