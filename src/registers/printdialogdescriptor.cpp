/*
 * Defines the print dialogs as data: for each one its window name, captions, reports and the
 * database columns it filters on. Three helpers fill a descriptor for one kind of dialog each, and
 * build collects the results, adjusts single fields where a dialog differs, and finally attaches
 * the permission labels by name. The list is built on first use and then shared, so callers hold
 * references into it.
 */
#include "printdialogdescriptor.h"

#include <stdexcept>

namespace {

using D = PrintDialogDescriptor;

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The parameters are all plain strings, so the compiler cannot notice two of them being swapped;
// the order in each call has to be checked by eye. Both columns are needed because the user may
// select by period or by number, and each way has its own caption.
D numbers(const char* name, const char* caption, const char* report, const char* dateColumn,
          const char* numberColumn, const char* option, const char* label, const char* hint,
          const char* periodCaption, const char* numbersCaption)
{
    // Designated initializers must follow the order in which the struct declares its fields.
    // Fields not named here, such as boxes and modes, keep their defaults, and build changes them
    // afterwards where needed.
    return {.name = s(name),
            .caption = s(caption),
            .kind = D::Kind::Numbers,
            .report = s(report),
            .dateColumn = s(dateColumn),
            .numberColumn = s(numberColumn),
            .numberOption = s(option),
            .numberLabel = s(label),
            .numberHint = s(hint),
            .periodCaption = s(periodCaption),
            .numbersCaption = s(numbersCaption),
            .periodMessage = s("Selected period is not proper from date must greater than to date")};
}

// The columns become the dialog's radio buttons in the order given, and the first is chosen at the
// start, so the list must not be empty.
D find(const char* name, const char* caption, const char* report, std::vector<D::FindColumn> columns,
       const char* listCaption)
{
    // No date or number fields are set, as a find dialog has no entries for them. The select and
    // print captions stay at their defaults unless build replaces them.
    return {.name = s(name),
            .caption = s(caption),
            .kind = D::Kind::Find,
            .report = s(report),
            .columns = std::move(columns),
            .listCaption = s(listCaption)};
}

// The consolidated report may be empty, in which case the dialog offers no choice between detailed
// and consolidated. The refusal text is a parameter here, while numbers uses one text for all its
// dialogs.
D period(const char* name, const char* caption, const char* report, const char* consolidated,
         const char* dateColumn, const char* periodCaption, const char* message)
{
    return {.name = s(name),
            .caption = s(caption),
            .kind = D::Kind::Period,
            .report = s(report),
            .consolidatedReport = s(consolidated),
            .dateColumn = s(dateColumn),
            .periodCaption = s(periodCaption),
            .periodMessage = s(message)};
}

// Pairs what the user sees with the table and column the report is filtered on.
D::FindColumn col(const char* caption, const char* column)
{
    return {s(caption), s(column)};
}

std::vector<D> build()
{
    std::vector<D> all;
    // A period is matched against KOT.Kdate and typed numbers against KOT.Kot_No. An entry of 1-3
    // stands for the numbers 1, 2 and 3.
    all.push_back(numbers("frm_mobela_kot_list", "KOT report", "KOTBILL_multiplereports", "KOT.Kdate",
                          "KOT.Kot_No", "Select KOT", "Print KOT No",
                          "e.g. 1-3 for range, 1,3,6 for selected KOT ", "KOT Charges report from Period ",
                          "KOT Charges report for KOT No "));
    all.push_back(numbers("frm_mobela_Misc_list", "Misc Charges report", "MiscBill_multipleBills",
                          "Misc_exp.Kdate", "Misc_exp.Misc_exp_No", "Select Misc Bill", "Print Misc Bill No",
                          "e.g. 1-3 for range, 1,3,6 for selected Misc Bills",
                          "Misc Charges report from Period ", "Misc Charges report for Misc Bill No "));
    // This report also serves the detailed choice of frm_mobel_Hotel_bill_report further down, so
    // a change to its layout or fields affects both dialogs.
    all.push_back(numbers("frm_mobela_HOTELBILLS_list", "HOTEL BILL report", "rpt_sumel_hotelbill_multiple",
                          "HotelBILL.Bdate", "HotelBILL.Bill_No", "Select HOTEL Bill", "Print HOTEL Bill No",
                          "e.g. 1-3 for range, 1,3,6 for selected HOTEL Bills",
                          "Hotel Bills report from Period ", "Hotel Bills report for Hotel Bill No "));
    // Held in a local first, because the helper has no parameter for the voucher boxes. push_back
    // stores a copy, so the field must be set before it.
    D vouchers =
        numbers("frm_mobela_PRvouc_list", "Payment Receipt Voucher List",
                "Pay_Receipt Voucher_multiplereports", "receipt_payment.Rdate", "receipt_payment.receipt_No",
                "Select Voucher No", "Print Voucher No", "e.g. 1-3 for range, 1,3,6 for selected Voucher",
                "Payment/receipt report from Period ", "Payment/receipt report for Voucher No ");
    // Adds two check boxes, payments above receipts, both ticked at the start.
    vouchers.boxes = D::VoucherBoxes::PaymentFirst;
    all.push_back(vouchers);
    // The numbers typed here are phone extensions, not document numbers: they are matched against
    // PHONEdet.EXT2, so one number can stand for many calls.
    all.push_back(numbers("frm_mobela_phonecall_list", "Phonecall report", "rpt_TeleroomDetails",
                          "PHONEdet.PHDATE", "PHONEdet.EXT2", "Select Extension", "Print for Extensions",
                          "e.g. 1-3 for range, 1,3,6 for selected Phone Extension",
                          "EPABX Extension report from Period ", "EPABX Extension report for Extensions "));

    // The index of the chosen button selects the column: 0 searches the airport code, 1 the
    // description. Reordering the columns therefore also changes which one is preselected.
    all.push_back(find("frm_mobela_listof_airport", "Airport_list", "rpt_airportcode",
                       {col("Airport Code", "airport_code.airport_code"),
                        col("Airport Description", "airport_code.airport_desc")},
                       "List Of Airports"));
    all.push_back(find("frm_mobela_holdtype", "Hold  type", "rpt_holdtype",
                       {col("Hold type code", "HOLD_TYPE.HOLD_TYPE_CODE"),
                        col("Hold typr description", "HOLD_TYPE.HOLD_TYPE_DESC")},
                       "List of Hold Types"));
    all.push_back(find("frm_mobelz_discountcode", "Discount list", "rpt_discount_code",
                       {col("Discount Code", "Discount_code.Discount_code"),
                        col("Discount description", "Discount_code.Discount_code_desc")},
                       "List Of Discount Codes"));
    all.push_back(find("frm_mobela_groupcode", "Group code", "rpt_groupcode",
                       {col("Group code", "group_code.group_code"),
                        col("Group code descriptn", "group_code.group_code_desc")},
                       "List Of Group Codes"));
    all.push_back(find("frm_mobla_roomnumber", "Room number", "rpt_roomnumber",
                       {col("Room number", "room_number.room_number_number"),
                        col("Max. no adults", "room_number.room_number_desc")},
                       "List of Rooms Numbers"));
    D market = find("frm_mobela_marketcode", "Market code", "rpt_marketcode",
                    {col("Market code", "market_code.market_code"),
                     col("Market code descripti", "market_code.market_code_desc")},
                    "List of market Codes");
    // Replaces the default title of the frame around the column buttons.
    market.selectCaption = s("Select ");
    all.push_back(market);
    all.push_back(find("frm_mobela_listofmenu", "List Of Menu", "rpt_menu",
                       {col("Food Code", "menu.food_Code"), col("Food Name", "menu.food_Name")},
                       "List Of Menu Items"));
    // The two columns come from different tables, department and employee, so the report has to
    // contain both for either search to work.
    D employees =
        find("frm_mobela_employee_department", "Department List", "rpt_employee_department",
             {col("Department name", "department.depttname"), col("Employee Name", "employee.Employee_name")},
             "List of Employees");
    employees.selectCaption = s("Select ");
    all.push_back(employees);
    all.push_back(find("frm_mobela_expanse", "Expense", "rpt_expansehead",
                       {col("Expense code", "Expense_Head.Exp_Code"), col("Head", "Expense_Head.Head")},
                       "List of Expense Heads"));
    D items = find(
        "frm_mobela_listof_miscitem", "Misc_item", "rpt_misc_item",
        {col("Item Code", "Misc_items.Misc_items_Code"), col("Item  Name", "Misc_items.Misc_items_Name")},
        "List of Miscelleneous Charges Head");
    items.selectCaption = s("Select ");
    all.push_back(items);
    // The one find dialog with three columns, so the chosen index runs from 0 to 2 here.
    D guests = find("frm_nolvia_mastguest", "Guest Report", "rpt-nolvia1_guestlist",
                    {col("First Name", "Mast_guest.G_FNAME"), col("City", "Mast_guest.G_CITY"),
                     col("Phone1", "Mast_guest.G_PHONE1")},
                    "Guest list Report");
    guests.selectCaption = s("Select Criteria");
    // Replaces the default text of the print button; the ampersand makes P its shortcut letter.
    guests.printCaption = s("&Print Preview");
    all.push_back(guests);

    // The first report name is used for the detailed choice and the second for the consolidated
    // one. Both are filtered on the same date column and share the period caption.
    all.push_back(period("frm_mobela_kot_waiter_reserchkin", "KOT report", "rpt_kot_waiter_reserchkin",
                         "rpt_kot_waiter_reserchkin_wodet", "KOT.Kdate", "KOT Charges report from Period ",
                         "Selected period is not proper from date must greater than to date"));
    // Follows the same pattern as the KOT dialog above, but filters on the date column of
    // Misc_exp.
    all.push_back(period("frm_mobel_misc_room_reserchkin", "Miscellaneous Charges",
                         "rpt_misc_room_reserchkin", "rpt_misc_room_reserchkin_wodet", "Misc_exp.Kdate",
                         "Miscelleneous Charges report from Period ",
                         "selected period is not proper from date must  greater than to date "));
    // Hotel bills by their own date.
    all.push_back(period("frm_mobel_Hotel_bill_report", "Hotel Bill Report", "rpt_sumel_hotelbill_multiple",
                         "rpt_hotel_bill_report_wodet", "HotelBILL.Bdate", "Hotel Bill report from Period ",
                         "selected period is not proper from date must  greater than to date "));
    // Uses the same table and date column as the voucher list dialog, but selects by period alone
    // and offers a detailed and a consolidated report.
    D receipts =
        period("frm_mobela_reciept_payment", "Reciept Payment", "rpt_reciept_payment",
               "rpt_reciept_payment_wodet", "receipt_payment.Rdate", "Receipt/Payment report from Period ",
               "Selected period is not proper from date must  greater than to date ");
    // The voucher boxes do not depend on the dialog's kind, so a period dialog can carry them as
    // well as a numbers dialog.
    receipts.boxes = D::VoucherBoxes::PaymentFirst;
    all.push_back(receipts);
    D instruments =
        period("frm_mobela_instrument_details", "Instrument details", "rpt_instrument_information", "",
               "receipt_payment.Rdate", "Receipts/payments report (instrument wise) from Period ",
               "Selected period is not proper from date must  greater than to date ");
    // Here the receipts box comes first. The order affects the layout only, since the dialog keeps
    // separate pointers for payments and receipts.
    instruments.boxes = D::VoucherBoxes::ReceiptFirst;
    // Adds the list of payment modes, the only dialog here that has it.
    instruments.modes = true;
    all.push_back(instruments);
    // Their lines in the permissions list; the others have none.
    const std::pair<const char*, const char*> labels[] = {
        {"frm_mobela_HOTELBILLS_list", "Hotel Bills list"},
        {"frm_mobel_Hotel_bill_report", "Hotel Bills Report (Daily/Monthly/Yearly)"},
        {"frm_mobela_PRvouc_list", "Payment/Receipts Vouchers"},
        {"frm_mobela_reciept_payment", "List of Payment/Receipts (Daily/Monthly/Yearly)"},
        {"frm_mobela_instrument_details", "Instrument-Wise Payment/Receipts (Daily/Monthly/Yearly)"},
        {"frm_mobela_Misc_list", "Misc Charges List"},
        {"frm_mobel_misc_room_reserchkin", "Misc Charges (Daily/Monthly/Yearly)"},
        {"frm_mobela_kot_list", "KOT List"},
        {"frm_mobela_kot_waiter_reserchkin", "KOT Reports (Daily/Monthly/Yearly)"},
        {"frm_mobela_phonecall_list", "Telephone Call Detail (Daily/Monthly/Yearly)"},
        {"frm_mobla_roomnumber", "List of Rooms"},
        {"frm_mobela_listofmenu", "List of Menu Items"},
        {"frm_mobela_groupcode", "List of Group of Guest Code"},
        {"frm_mobela_listof_miscitem", "List of Misc Items"},
    };
    // Runs after the whole list is complete, so a label finds its dialog wherever it stands. The
    // comparison is exact, including letter case, and a label whose name matches no dialog is
    // skipped without a message. A dialog without an entry, such as frm_mobelz_discountcode, keeps
    // the default rightsLabel.
    for (D& d : all)
        for (const auto& [name, label] : labels)
            if (d.name == s(name))
                d.rightsLabel = s(label);
    return all;
}

} // namespace

// Callers get the one shared list, not a copy, and it is const, so nobody can alter a dialog's
// description after it is built.
const std::vector<PrintDialogDescriptor>& printDialogs()
{
    // A static local is built on the first call and lives until the program ends. PrintDialog
    // depends on this, because it stores a reference to its descriptor.
    static const std::vector<PrintDialogDescriptor> all = build();
    return all;
}

// Letter case is ignored, so "FRM_MOBELA_KOT_LIST" finds the KOT list dialog. The reference points
// into the shared list and stays valid while the program runs.
const PrintDialogDescriptor& printDialogDescriptor(const QString& name)
{
    for (const PrintDialogDescriptor& d : printDialogs())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    // A reference cannot express "not found", so an unknown name throws, and a caller passing a
    // name from elsewhere must be ready for that.
    throw std::invalid_argument("no print dialog of that name");
}
