/*
 * Loads a stored misc bill, flattens it into report rows and hands them to the report service for
 * preview or print. The bill's own fields are repeated on each line's row, so a bill without lines
 * gives no rows.
 */
#include "miscbillreport.h"

#include "miscbillstore.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/values.h"

#include <QLocale>

ReportData miscBillReportData(Database& db, qint64 billId)
{
    ReportTable table(QStringLiteral("Misc_exp"),
                      {QStringLiteral("Misc_exp_ID"), QStringLiteral("Misc_exp_No"),
                       QStringLiteral("miscbookno"), QStringLiteral("billdate"),
                       QStringLiteral("mod_of_bill_desc"), QStringLiteral("room"), QStringLiteral("guest"),
                       QStringLiteral("Disc_amt"), QStringLiteral("NetTotal"), QStringLiteral("sno"),
                       QStringLiteral("item"), QStringLiteral("description"), QStringLiteral("Price"),
                       QStringLiteral("Quantity"), QStringLiteral("Amount")});
    const auto bill = MiscBillStore(db).load(billId);
    // An unknown id gives the table with its columns but no rows.
    if (!bill)
        return ReportData(table);
    // The text is read from the stored row because the loaded bill carries only the mode's number;
    // a bill printed here thus shows the words saved with it.
    const auto mode =
        db.first(QStringLiteral("SELECT mod_of_bill_desc FROM Misc_exp WHERE Misc_exp_ID = ?"), {billId});
    // The C locale keeps the time's form the same on every workstation.
    const QString when =
        displayDate(bill->date) + u' ' + QLocale::c().toString(bill->time, QStringLiteral("hh:mm:ss"));
    for (const MiscBillLine& line : bill->lines)
        table.addRow({bill->id, bill->number, bill->bookNo, when,
                      mode->text(QStringLiteral("mod_of_bill_desc")), bill->roomNo, bill->guestName,
                      bill->discount.toString00(), bill->net.toString00(), line.sno, line.itemName,
                      line.detail, QVariant::fromValue(line.price), line.quantity,
                      QVariant::fromValue(line.amount)});
    return ReportData(table);
}

ReportResult PrintMiscBillReport(qint64 billId, bool preview)
{
    const ReportData data = miscBillReportData(gConnection(), billId);
    const ReportFormulas formulas = ReportFormulas::company(QStringLiteral("Misc Bill"));
    const QString name = QStringLiteral("MiscBill");
    return ReportService::previewOrPrint(preview, name, data, formulas);
}
