/*
 * Turns a stored ticket into rows for the printed layout and hands them to the report service.
 * KotStore::load supplies the ticket, and kotReportData repeats the ticket's fields beside each of
 * its lines.
 */
#include "kotreport.h"

#include "kotstore.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/values.h"

#include <QLocale>

ReportData kotReportData(Database& db, qint64 kotId)
{
    // The values given to addRow are matched to these columns by position, so a column added here
    // needs its value at the same place there.
    ReportTable table(QStringLiteral("KOT"),
                      {QStringLiteral("KOT_ID"), QStringLiteral("Kot_No"), QStringLiteral("KOTBOOKno"),
                       QStringLiteral("kotdate"), QStringLiteral("mod_of_bill_desc"), QStringLiteral("room"),
                       QStringLiteral("guest"), QStringLiteral("taxed_Amount"), QStringLiteral("Disc_amt"),
                       QStringLiteral("vatamount"), QStringLiteral("NetTotal"), QStringLiteral("sno"),
                       QStringLiteral("food"), QStringLiteral("Price"), QStringLiteral("Quantity"),
                       QStringLiteral("tax_Amt"), QStringLiteral("Amount"), QStringLiteral("complementary")});
    const auto t = KotStore::load(db, kotId);
    // A ticket that is not found gives a table with its columns and no rows; so does a ticket
    // without lines.
    if (!t)
        return ReportData(table);
    const QString when =
        displayDate(t->date) + u' ' + QLocale::c().toString(t->time, QStringLiteral("hh:mm:ss"));
    // Lines are counted afresh for the print: stored serial numbers 1 and 3, left by a removed
    // line, print as 1 and 2.
    int sno = 0;
    for (const KotLine& line : t->lines)
        table.addRow({kotId, t->number, t->bookNo, when, kotModeText(t->mode), t->roomNumber, t->guestName,
                      t->service.toString00(), t->discount.toString00(), t->vat.toString00(),
                      t->net.toString00(), ++sno, line.foodName, QVariant::fromValue(line.price),
                      line.quantity, QVariant::fromValue(line.service), QVariant::fromValue(line.amount),
                      line.complimentary ? QStringLiteral("Complementary") : QString()});
    return ReportData(table);
}

ReportResult PrintKotReport(qint64 kotId, bool preview)
{
    const ReportData data = kotReportData(gConnection(), kotId);
    const ReportFormulas formulas = ReportFormulas::company(QStringLiteral("KOT"));
    const QString name = QStringLiteral("KOTBILL1");
    return ReportService::previewOrPrint(preview, name, data, formulas);
}
