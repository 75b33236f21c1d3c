/*
 * Supplies the rows behind the print dialogs' reports by running one SELECT for each report with
 * the conditions of a typed filter. A constant table holds the SQL of the ordinary reports, and a
 * single reader joins its pieces, binds the values and copies the result into a report table. The
 * telephone report has a reader of its own because its numbers are compared as text. Registration
 * ties each report name to its reader, so it must run before a report is asked for by name; the
 * SQL itself runs when the reader is called with a filter.
 */
#include "printsources.h"

#include "printing/reportdata.h"
#include "printing/reportfilter.h"
#include "printing/reportsources.h"
#include "shell/commandhandover.h"

#include "common/connection.h"
#include "common/database.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// One report as pieces of SQL, which read joins in the order select, WHERE with the conditions,
// tail. The select therefore must not contain a WHERE of its own, and the filter's columns must
// belong to tables that it names.
struct Source
{
    // The key under which the reader is registered; it has to match the report name that a
    // dialog's request carries, letter for letter.
    const char* report;
    const char* select; // the columns and tables; the filter's conditions follow
    // The qualified column that marks deleted records, or null for the plain code lists. Those are
    // printed by find text, and buildPrintRequest returns for find dialogs before it turns
    // liveOnly on.
    const char* deleted;
    // Starts with a space, since it is appended directly to the last condition, or to the select
    // when there is none.
    const char* tail; // GROUP BY and ORDER BY
};

// The outer joins keep a ticket that has no detail lines, no stay or no room; the columns from
// there are then null. A ticket with three lines gives three rows, each repeating the ticket's
// nettotal, so that column must not be summed over the rows.
const char* const kTicketLines =
    "SELECT KOT.Kot_No AS docno, KOT.Kdate AS docdate, room_number.room_number_number AS room, "
    "menu.food_Name AS "
    "item, KOT_details.Quantity AS quantity, KOT_details.Amount AS amount, KOT.NetTotal AS nettotal FROM KOT "
    "LEFT OUTER JOIN KOT_details ON KOT_details.KOT_ID = KOT.KOT_id LEFT OUTER JOIN menu ON menu.Food_Id = "
    "KOT_details.Food_Id LEFT OUTER JOIN RESERVATION_CHECKIN_WALKIN r ON r.reservation_ID = "
    "KOT.reservation_ID "
    "LEFT OUTER JOIN room_number ON room_number.room_number_ID = r.room_number_ID";
// The ticket's key comes second so that two tickets sharing a number stay apart: the lines of one
// are finished before those of the other begin.
const char* const kTicketOrder = " ORDER BY KOT.Kot_No, KOT.KOT_id, KOT_details.sno";
const char* const kMiscLines = "SELECT Misc_exp.Misc_exp_No AS docno, Misc_exp.Kdate AS docdate, "
                               "room_number.room_number_number AS room, "
                               "Misc_items.Misc_items_Name AS item, Misc_exp_details.Quantity AS quantity, "
                               "Misc_exp_details.Amount AS amount, "
                               "Misc_exp.NetTotal AS nettotal FROM Misc_exp LEFT OUTER JOIN Misc_exp_details "
                               "ON Misc_exp_details.Misc_exp_ID "
                               "= Misc_exp.Misc_exp_ID LEFT OUTER JOIN Misc_items ON "
                               "Misc_items.Misc_items_Id = Misc_exp_details.Misc_items_Id "
                               "LEFT OUTER JOIN RESERVATION_CHECKIN_WALKIN r ON r.reservation_ID = "
                               "Misc_exp.reservation_ID LEFT OUTER JOIN "
                               "room_number ON room_number.room_number_ID = r.room_number_ID";
// Same scheme as the tickets: number, then record key, then line, which keeps the lines of one
// bill together.
const char* const kMiscOrder = " ORDER BY Misc_exp.Misc_exp_No, Misc_exp.Misc_exp_ID, Misc_exp_details.sno";
const char* const kBills =
    "SELECT HotelBILL.Bill_No AS docno, HotelBILL.Bdate AS docdate, HotelBILL.roomNo AS room, "
    "HotelBILL.Name_guest AS guest, HotelBILL.totalroomrent AS rent, HotelBILL.luxurytaxamt "
    "AS tax, HotelBILL.grandtotalamt AS total FROM HotelBILL";
const char* const kBillOrder = " ORDER BY HotelBILL.Bill_No, HotelBILL.hotelBill_ID";
// The inner join gives one row for each payment line and leaves out a voucher without lines. It
// also brings in receipt_payment_details, which the mode condition from buildPrintRequest names;
// the stay is optional, so guest may be null.
const char* const kVoucherLines =
    "SELECT receipt_payment.receipt_No AS docno, receipt_payment.Rdate AS docdate, "
    "receipt_payment.recpt_pay_char AS "
    "kind, r.reservation_PI_frstname AS guest, receipt_payment_details.mode_of_pay AS mode, "
    "receipt_payment_details.amount_p AS amount FROM receipt_payment INNER JOIN receipt_payment_details ON "
    "receipt_payment_details.recpt_pay_id = receipt_payment.recpt_pay_id LEFT OUTER JOIN "
    "RESERVATION_CHECKIN_WALKIN r ON r.reservation_ID = receipt_payment.reservation_ID";
const char* const kVoucherOrder =
    " ORDER BY receipt_payment.receipt_No, receipt_payment.recpt_pay_id, receipt_payment_details.sno";

// Detailed and number-list prints share a select, while the _wodet entries read one row per
// document. The voucher one of these sums its payment lines, so a condition on the mode acts
// before the sum: lines of 100 and 50 give 150, but only 100 when the filter keeps just the first
// line's mode. Every plain column in that select must also stand in its GROUP BY.
const Source kSources[] = {
    {"KOTBILL_multiplereports", kTicketLines, "KOT.activate_delete", kTicketOrder},
    {"rpt_kot_waiter_reserchkin", kTicketLines, "KOT.activate_delete", kTicketOrder},
    {"rpt_kot_waiter_reserchkin_wodet",
     "SELECT KOT.Kot_No AS docno, KOT.Kdate AS docdate, KOT.Amount AS amount, KOT.Disc_amt AS discount, "
     "KOT.NetTotal AS nettotal FROM KOT",
     "KOT.activate_delete", " ORDER BY KOT.Kot_No, KOT.KOT_id"},
    {"MiscBill_multipleBills", kMiscLines, "Misc_exp.activate_delete", kMiscOrder},
    {"rpt_misc_room_reserchkin", kMiscLines, "Misc_exp.activate_delete", kMiscOrder},
    {"rpt_misc_room_reserchkin_wodet",
     "SELECT Misc_exp.Misc_exp_No AS docno, Misc_exp.Kdate AS docdate, Misc_exp.Amount AS amount, "
     "Misc_exp.Disc_amt "
     "AS discount, Misc_exp.NetTotal AS nettotal FROM Misc_exp",
     "Misc_exp.activate_delete", " ORDER BY Misc_exp.Misc_exp_No, Misc_exp.Misc_exp_ID"},
    {"rpt_sumel_hotelbill_multiple", kBills, "HotelBILL.activate_delete", kBillOrder},
    {"rpt_hotel_bill_report_wodet",
     "SELECT HotelBILL.Bill_No AS docno, HotelBILL.Bdate AS docdate, HotelBILL.Name_guest AS guest, "
     "HotelBILL.grandtotalamt AS total FROM HotelBILL",
     "HotelBILL.activate_delete", kBillOrder},
    {"Pay_Receipt Voucher_multiplereports", kVoucherLines, "receipt_payment.activate_delete", kVoucherOrder},
    {"rpt_reciept_payment", kVoucherLines, "receipt_payment.activate_delete", kVoucherOrder},
    {"rpt_reciept_payment_wodet",
     "SELECT receipt_payment.recpt_pay_id, receipt_payment.receipt_No AS docno, receipt_payment.Rdate AS "
     "docdate, "
     "receipt_payment.recpt_pay_char AS kind, SUM(receipt_payment_details.amount_p) AS amount FROM "
     "receipt_payment "
     "INNER JOIN receipt_payment_details ON receipt_payment_details.recpt_pay_id = "
     "receipt_payment.recpt_pay_id",
     "receipt_payment.activate_delete",
     " GROUP BY receipt_payment.recpt_pay_id, receipt_payment.receipt_No, receipt_payment.Rdate, "
     "receipt_payment.recpt_pay_char ORDER BY receipt_payment.receipt_No, receipt_payment.recpt_pay_id"},
    {"rpt_instrument_information", kVoucherLines, "receipt_payment.activate_delete",
     " ORDER BY receipt_payment_details.mode_of_pay_int, receipt_payment.Rdate, receipt_payment.receipt_No, "
     "receipt_payment_details.sno"},
    {"rpt_airportcode",
     "SELECT airport_code.airport_code AS code, airport_code.airport_desc AS description FROM airport_code",
     nullptr, " ORDER BY airport_code.airport_code"},
    {"rpt_holdtype",
     "SELECT HOLD_TYPE.HOLD_TYPE_CODE AS code, HOLD_TYPE.HOLD_TYPE_DESC AS description FROM HOLD_TYPE",
     nullptr, " ORDER BY HOLD_TYPE.HOLD_TYPE_CODE"},
    {"rpt_discount_code",
     "SELECT Discount_code.Discount_code AS code, Discount_code.Discount_code_desc AS description FROM "
     "Discount_code",
     nullptr, " ORDER BY Discount_code.Discount_code"},
    {"rpt_groupcode",
     "SELECT group_code.group_code AS code, group_code.group_code_desc AS description FROM group_code",
     nullptr, " ORDER BY group_code.group_code"},
    {"rpt_roomnumber",
     "SELECT room_number.room_number_number AS code, room_number.room_number_desc AS description FROM "
     "room_number",
     nullptr, " ORDER BY room_number.room_number_number"},
    {"rpt_marketcode",
     "SELECT market_code.market_code AS code, market_code.market_code_desc AS description FROM market_code",
     nullptr, " ORDER BY market_code.market_code"},
    {"rpt_menu", "SELECT menu.food_Code AS code, menu.food_Name AS description FROM menu", nullptr,
     " ORDER BY menu.food_Code"},
    {"rpt_employee_department",
     "SELECT department.depttname AS code, employee.Employee_name AS description FROM employee LEFT OUTER "
     "JOIN "
     "department ON department.deptt_ID = employee.deptt_ID",
     nullptr, " ORDER BY department.depttname, employee.Employee_name"},
    {"rpt_expansehead",
     "SELECT Expense_Head.Exp_Code AS code, Expense_Head.Head AS description FROM Expense_Head", nullptr,
     " ORDER BY Expense_Head.Exp_Code"},
    {"rpt_misc_item",
     "SELECT Misc_items.Misc_items_Code AS code, Misc_items.Misc_items_Name AS description FROM Misc_items",
     nullptr, " ORDER BY Misc_items.Misc_items_Code"},
    {"rpt-nolvia1_guestlist",
     "SELECT Mast_guest.G_FNAME AS code, Mast_guest.G_LNAME AS lastname, Mast_guest.G_CITY AS description, "
     "Mast_guest.G_PHONE1 AS phone FROM Mast_guest",
     nullptr, " ORDER BY Mast_guest.G_FNAME, Mast_guest.GUEST_NUM"},
};

// A voucher's kind as the prints name it.
QVariant kindText(const QVariant& kind)
{
    // Values other than the two known kinds, null included, pass through unchanged instead of
    // being given a name.
    const QString k = kind.toString();
    if (k == QString(VoucherKind::Received))
        return s("Receipt");
    if (k == QString(VoucherKind::PaidOut))
        return s("Payment");
    return kind;
}

ReportData read(const Source& source, const ReportFilter& filter)
{
    SqlParams params;
    // The conditions and their values are produced together: params must be filled by this call
    // before the statement runs, and nothing may reorder them afterwards, because the placeholders
    // are matched by position.
    const QString where =
        filterConditions(filter, params, source.deleted ? s(source.deleted) : s("activate_delete"));
    QString sql = s(source.select);
    if (!where.isEmpty())
        sql += s(" WHERE ") + where;
    sql += s(source.tail);
    Statement statement(gConnection(), sql);
    statement.run(params);
    // The columns come from the statement, so an empty result still names them.
    const Row names = statement.row();
    ReportTable table(s("rows"));
    // Column names are put in lower case, so the reports can rely on one spelling of the SQL
    // aliases whatever case the driver reports.
    for (int c = 0; c < names.count(); ++c)
        table.addColumn(names.columnName(c).toLower());
    // Looked up once before the rows are read; only this column is translated by kindText, the
    // others are copied as they come.
    const int kind = table.columnIndex(s("kind"));
    while (statement.next()) {
        const Row row = statement.row();
        QVariantList values;
        for (int c = 0; c < row.count(); ++c)
            values << (c == kind ? kindText(row.value(c)) : row.value(c));
        table.addRow(values);
    }
    return ReportData(table);
}

// The calls: extensions are texts, compared with the numbers as typed without their leading zeros.
ReportData readCalls(const ReportFilter& typed)
{
    // Works on a copy, because the number lists are handled here and then removed before the rest
    // of the filter is translated.
    ReportFilter filter = typed;
    filter.liveOnly = false; // recorded calls are never deleted
    SqlParams params;
    QStringList conditions;
    // Each list becomes one IN condition on the extension, whatever column the list names. The
    // numbers 12 and 101 give "PHONEdet.EXT2 IN (?, ?)" with the texts "12" and "101" bound in
    // that order. An empty list gives "1 = 0", so it selects no calls instead of all of them.
    for (const ReportFilter::Numbers& n : filter.numbers) {
        QStringList marks;
        for (qint64 v : n.values) {
            marks << s("?");
            params.push_back(QString::number(v));
        }
        conditions << (marks.isEmpty() ? s("1 = 0") : s("PHONEdet.EXT2 IN (%1)").arg(marks.join(s(", "))));
    }
    // Without this, filterConditions would see the same lists again and add conditions on them as
    // numbers.
    filter.numbers.clear();
    // Called after the extension values are in params, and its text is added last, so the order of
    // the placeholders matches the order of the values.
    const QString rest = filterConditions(filter, params);
    if (!rest.isEmpty())
        conditions << rest;
    QString sql =
        s("SELECT PHONEdet.EXT2 AS extension, PHONEdet.PHNO AS phone, PHONEdet.PHDATE AS calldate, "
          "PHONEdet.PHTIME AS calltime, PHONEdet.PHDUR AS duration, PHONEdet.PHAMT AS amount FROM PHONEdet");
    if (!conditions.isEmpty())
        sql += s(" WHERE ") + conditions.join(s(" AND "));
    sql += s(" ORDER BY PHONEdet.PHDATETIME, PHONEdet.PHdetID");
    // The columns are named here by hand, in the same order as the values added below, so a period
    // without calls still gives a table with all six.
    ReportTable table(s("rows"),
                      {s("extension"), s("phone"), s("calldate"), s("calltime"), s("duration"), s("amount")});
    for (const Row& row : gConnection().select(sql, params))
        table.addRow({row.text(s("extension")), row.text(s("phone")), row.value(s("calldate")),
                      row.value(s("calltime")), row.value(s("duration")), row.value(s("amount"))});
    return ReportData(table);
}

} // namespace

void registerPrintSources()
{
    // The lambda keeps a reference to its table entry. That holds because kSources has static
    // storage and outlives the registration; a local or temporary copy of the entry would leave
    // the reference dangling.
    for (const Source& source : kSources)
        ReportSources::add(s(source.report), [&source](const ReportFilter& f) { return read(source, f); });
    ReportSources::add(s("rpt_TeleroomDetails"), readCalls);
}
