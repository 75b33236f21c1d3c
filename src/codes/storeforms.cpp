/*
 * Describes the outlet, vendor, employee, raw material and waste masters as data, and builds the
 * search pickers for the first four. Each form names its table, key and fields, the global that
 * receives a picked key, and a function that opens its picker. A picker takes its table and
 * columns from the same form through tableOf, then writes the chosen key into that same global,
 * which is how a pick reaches the form. Forms are reached through the public accessors, while a
 * new dialog is made for each picker call. The waste picker is built along with the waste window,
 * since it lists a join and not a single table.
 */
#include "storeforms.h"

#include "formfields.h"
#include "handoffs.h"
#include "outletforms.h"
#include "outletstore.h"
#include "wastewindow.h"

#include "common/connection.h"
#include "common/handoffpickdialog.h"
#include "common/picktable.h"

namespace {

using namespace FormFields;

// The hint is set by the outlet picker alone, whereas setupOf gives kEnterSome to every picker it
// prepares. kModify is shared by the vendor and waste forms; the other forms keep their default
// refusal text.
const QString kSelectHint = QStringLiteral("Press enter on a record you want to select");
const QString kEnterSome = QStringLiteral("Please eneter some related record to search");
const QString kModify = QStringLiteral("User don't have permission of Modify records");

RecordForm makeOutletMasterForm()
{
    // The choices come from a read function instead of a table description, so the list gets the
    // code order of allChannelChoices: the outlet's name is shown and its Channelid is the value.
    Field channel{.column = QStringLiteral("channelid"),
                  .control = QStringLiteral("cmbChannelId"),
                  .label = QStringLiteral("Channel Id"),
                  .kind = Field::Kind::CodeList,
                  .list = {.read = OutletStore::allChannelChoices}};
    RecordForm f;
    f.window = QStringLiteral("frm_teno_OutletMaster");
    f.caption = QStringLiteral("Outlet Master");
    f.table = QStringLiteral("outletmaster");
    f.keyColumn = QStringLiteral("outletid");
    f.fields = {entry("outletcode", "txtOutLetCode", "Outlet Code", 50, "Channel code should not be blank"),
                entry("outletName", "txtOutLetName", "Outlet Name", 255, "Channel name should not be blank"),
                channel,
                accountList("AccSales", "cmbAccSales", "Acc Sales"),
                accountList("AccDiscount", "cmdAccDiscount", "Acc Discount"),
                accountList("AccSalesTax", "cmbAccSalesTax", "Acc Sales Tax"),
                accountList("AccRoundOff", "cmbAccRoundOff", "Acc RoundOff"),
                accountList("AccServiceCharges", "cmdAccServiceCharges", "Acc Service Charges"),
                accountList("AccHotelDues", "cmbHotelDues", "Acc Hotel Dues"),
                accountList("AccOutletDues", "cmbOutletDues", "Acc Outlet Dues"),
                flag("PriceIncST", "chkIncst", "Price In CST"),
                flag("LuxuryTaxAppl", "chkLuxryTax", "Luxry Tax Applicable"),
                flag("ServiceCharge", "chkServiceTax", "Service Charges"),
                flag("STApplBFDisc", "chkST", "SC Applicable BF Discount"),
                flag("SCApplBFDisc", "chkSC", "SC Applicable BF Discount"),
                flag("FreeFoodVoucher", "chkFood", "Free Food Voucher"),
                flag("SystemGeneratedNo", "chkSystem", "System Generate Number")};
    f.audit = false;
    // Asks for new keys as the largest outletid plus one, so 12 as the largest on file would give
    // 13. The other forms here leave the key source at its default.
    f.keySource = RecordForm::KeySource::LargestPlusOne;
    f.handOff = &gPickedOutletId;
    // Only stored here and run later. Calling makeOutletSearch at this point would ask for
    // outletMasterForm() while that form is still being built; the same holds for the vendor,
    // employee and raw material forms.
    f.searchDialog = [](QWidget* parent) { return makeOutletSearch(parent); };
    f.deleteRule = RecordForm::DeleteRule::CodeOnly;
    return f;
}

RecordForm makeVendorMasterForm()
{
    RecordForm f;
    f.window = QStringLiteral("frm_teno_VendorMaster");
    f.caption = QStringLiteral("Vendor Master");
    f.rightsLabel = QStringLiteral("Vendor Master");
    f.table = QStringLiteral("Vendor");
    f.keyColumn = QStringLiteral("v_id");
    f.fields = {entry("v_code", "txtVendorCode", "Vendor Code", 50, "Vendor code should not be blank"),
                entry("v_name", "txtVendorName", "Vendor Name", 50, "Name should not be blank"),
                entry("v_address", "txtVendorAddress", "Vendor Address", 50),
                entry("v_city", "txtVendorCity", "Vendor City", 0),
                entry("v_state", "txt_state", "Vendor state", 50),
                entry("v_country", "txt_country", "Vendor Country", 0),
                entry("v_phone", "txtVendorPhone", "Vendor Phone", 50),
                entry("v_fax", "txtVendorFax", "Vendor Fax", 10),
                number("v_advance", "txtVendorAdvance", "Vendor Advance"),
                entry("v_remarks", "txtVendorRemarks", "Vendor Remarks", 0)};
    // Must be the variable that makeVendorSearch passes to its dialog, or a pick would never
    // arrive in this form. Each form and its picker are paired in this way.
    f.handOff = &gPickedVendorId;
    f.searchDialog = [](QWidget* parent) { return makeVendorSearch(parent); };
    f.modifyRefusedNotice = kModify;
    f.searchLoad = RecordForm::SearchLoad::KeepEntries;
    return f;
}

RecordForm makeEmployeeMasterForm()
{
    // Shows the department's code but stores its deptt_ID. The field is required, so the list is
    // told to offer no blank choice.
    Field department{.column = QStringLiteral("deptt_ID"),
                     .control = QStringLiteral("cmbEmpDepartmentId"),
                     .label = QStringLiteral("Department Id"),
                     .kind = Field::Kind::CodeList,
                     .required = true,
                     .requiredNotice = QStringLiteral("Department id should not be blank"),
                     .list = {.table = QStringLiteral("department"),
                              .keyColumn = QStringLiteral("deptt_ID"),
                              .textColumn = QStringLiteral("depttCODE"),
                              .blankChoice = false}};
    Field salary = number("Salary", "txtEmpSalary", "Salary", Field::Kind::Amount);
    // The field is copied into f.fields below, so its limit has to be set before that; a later
    // change to this local would not reach the form.
    salary.maxLength = 10;
    RecordForm f;
    f.window = QStringLiteral("frm_teno_EmployeeMaster");
    f.caption = QStringLiteral("Employee Master");
    f.rightsLabel = QStringLiteral("Employee Master");
    f.table = QStringLiteral("employee");
    f.keyColumn = QStringLiteral("Employee_ID");
    f.fields = {
        entry("Employee_CODE", "txtEmpCode", "Employee Code", 50, "Employee code should not be blank"),
        entry("Employee_name", "txtEmpName", "Employee Name", 50, "Employee name should not be blank"),
        entry("Designation", "txtEmpDesignation", "Designation", 50),
        entry("Address", "txtEmpAddress", "Address", 0),
        entry("Contact_No", "txtEmpContact", "Contact Number", 50),
        salary,
        Field{.column = QStringLiteral("date_APPOINT"),
              .control = QStringLiteral("DTPDOA"),
              .label = QStringLiteral("Date of Appointment"),
              .kind = Field::Kind::Date},
        department,
        Field{.column = QStringLiteral("date_leaving"),
              .control = QStringLiteral("DTPDOL"),
              .label = QStringLiteral("Date of Leaving"),
              .kind = Field::Kind::Date}};
    f.handOff = &gPickedEmployeeId;
    f.searchDialog = [](QWidget* parent) { return makeEmployeeSearch(parent); };
    return f;
}

RecordForm makeRawMaterialForm()
{
    RecordForm f;
    f.window = QStringLiteral("frm_teno_RawMaterialKitchenMaster");
    f.caption = QStringLiteral("Raw Material Kitchen Master");
    f.rightsLabel = QStringLiteral("Raw Material Kitchen Master");
    f.table = QStringLiteral("Raw_Material_kitchen");
    f.keyColumn = QStringLiteral("Raw_material_ID");
    // Adjusted as a local first for the same reason as the salary of the employee form: the list
    // of fields takes a copy.
    Field price = number("Price", "txtPrice", "Price", Field::Kind::Amount);
    price.maxLength = 10;
    f.fields = {entry("I_Code", "txtItemCode", "Item Code", 50, "Item code should not be blank"),
                entry("I_Name", "txtItemName", "Item Name", 254, "Name should not be blank"),
                number("Quantity", "txtQuantity", "Quantity"),
                number("Reorder_Level", "txtReorderLevel", "Reorder Level"),
                entry("Unit", "txtUnit", "Unit", 50),
                price};
    f.audit = false;
    f.handOff = &gPickedRawMaterialId;
    f.searchDialog = [](QWidget* parent) { return makeRawMaterialSearch(parent); };
    f.searchLoad = RecordForm::SearchLoad::KeepEntries;
    return f;
}

RecordForm makeWasteMasterForm()
{
    Field quantity = number("Waisted_Quantity", "txtWastedQuantity", "Wasted Quantity");
    quantity.maxLength = 50;
    RecordForm f;
    f.window = QStringLiteral("frm_teno_WasteMaster");
    f.caption = QStringLiteral("Waste Master");
    f.table = QStringLiteral("Waste");
    f.keyColumn = QStringLiteral("waste_id");
    // The material is kept, not typed: the window resolves it from its list when it saves.
    f.fields = {Field{.column = QStringLiteral("Raw_material_ID"), .kind = Field::Kind::CodeList},
                Field{.column = QStringLiteral("Wdate"),
                      .control = QStringLiteral("DTPWDate"),
                      .label = QStringLiteral("Waste Date / Time"),
                      .kind = Field::Kind::DateTime},
                quantity};
    // One material can be wasted many times, so entries are not checked for a repeated code, and
    // the notice for duplicates is emptied along with the check.
    f.uniqueCode = false;
    f.duplicateNotice.clear();
    f.addRefusedNotice = QStringLiteral("User don't have permission of Adding new records");
    // Both refusal texts are set here because this form has its own wording for adding as well as
    // for modifying.
    f.modifyRefusedNotice = kModify;
    f.handOff = &gPickedWasteId;
    f.searchDialog = [](QWidget* parent) { return makeWasteSearch(parent); };
    // Entries are never deleted: "&Delete" has no action.
    for (FormButton& b : f.buttons)
        if (b.action == FormButton::Action::Delete)
            b.action = FormButton::Action::Inert;
    return f;
}

// A picker over one table's code and name that hands back the row's key.
struct PickerSpec
{
    // The pickers fill this struct with designated initialisers, which C++ requires in declaration
    // order, so moving a member means reordering the calls too. The texts are read as Latin-1 by
    // setupOf, which copies them, so the pointers need not outlive that call.
    const char* window;
    const char* caption;
    const char* grid;
    // The column headings, separated by bars, in grid order: serial number, code, name and finally
    // the record's key.
    const char* format;
    PickTable table;
    const char* codeLabel;
    const char* descriptionLabel;
    // The outlet and vendor pickers turn sorting off, the employee picker drops only the sort
    // menu, and the raw material picker keeps both defaults.
    bool sorts = true;
    bool hasSortMenu = true;
    // Object names of the two search boxes. The outlet picker replaces both; the other pickers use
    // these defaults.
    const char* codeControl = "txtCode";
    const char* descriptionControl = "txtDescription";
};

// Turns the short description into the full setup of a dialog. The caller may still add to the
// result before handing it over, as makeOutletSearch does with its hint.
PickSetup setupOf(const PickerSpec& spec)
{
    PickSetup setup;
    setup.window = QString::fromLatin1(spec.window);
    setup.caption = QString::fromLatin1(spec.caption);
    setup.gridName = QString::fromLatin1(spec.grid);
    setup.columns = pickColumns(QString::fromLatin1(spec.format));
    // The table is captured by value because spec is usually a temporary that is gone once the
    // dialog is made, while this function runs later for each listing. The connection is likewise
    // asked for at the time of the query and not stored.
    setup.source = [table = spec.table](const PickQuery& query) {
        return pickRows(gConnection(), table, query);
    };
    setup.sorts = spec.sorts;
    setup.hasSortMenu = spec.hasSortMenu;
    // The code box comes first and the description box second, so an entry's position tells which
    // of the two was filled in.
    setup.searchBoxes = {
        {QString::fromLatin1(spec.codeControl), QString::fromLatin1(spec.codeLabel)},
        {QString::fromLatin1(spec.descriptionControl), QString::fromLatin1(spec.descriptionLabel)}};
    setup.emptySearchNotice = kEnterSome;
    return setup;
}

// Derives the picker's columns from the form, so a renamed table or column is changed in one
// place. For the vendor form this gives Vendor and v_id together with that form's code and
// description columns.
PickTable tableOf(const RecordForm& form)
{
    return PickTable{.table = form.table,
                     .keyColumn = form.keyColumn,
                     .codeColumn = form.code().column,
                     .descriptionColumn = form.description().column};
}

} // namespace

// Hands out a reference to the form and not a copy, so the window and tableOf work from the same
// description. The builder is a template argument, which gives each form its own instance of
// madeOnce.
const RecordForm& outletMasterForm()
{
    return madeOnce<makeOutletMasterForm>();
}

const RecordForm& vendorMasterForm()
{
    return madeOnce<makeVendorMasterForm>();
}

const RecordForm& employeeMasterForm()
{
    return madeOnce<makeEmployeeMasterForm>();
}

const RecordForm& rawMaterialForm()
{
    return madeOnce<makeRawMaterialForm>();
}

// Used by WasteMasterWindow, which passes it to its base class and adds the material controls that
// this form has no entry for.
const RecordForm& wasteMasterForm()
{
    return madeOnce<makeWasteMasterForm>();
}

std::unique_ptr<QDialog> makeOutletSearch(QWidget* parent)
{
    // Kept in a local because the hint is added afterwards; the other pickers here pass the result
    // of setupOf straight on.
    PickSetup setup = setupOf({.window = "frm_teno_OutLetMasterSearch",
                               .caption = "Outlet Master Search",
                               .grid = "MSFlexGridTravelAgent",
                               .format = "^S. No.|^Outlet Code|^Outlet Name|Outlet Id",
                               .table = tableOf(outletMasterForm()),
                               .codeLabel = "Outlet Code",
                               .descriptionLabel = "Outlet Name",
                               .sorts = false,
                               .codeControl = "txtTravelAgentCode",
                               .descriptionControl = "txtTravelAgentDescription"});
    setup.gridHint = kSelectHint;
    // The setup is moved into the dialog and must not be used after this line.
    return std::make_unique<HandOffPickDialog>(std::move(setup), &gPickedOutletId, parent);
}

std::unique_ptr<QDialog> makeVendorSearch(QWidget* parent)
{
    // The dialog stores the key itself, so the callback ignores its first argument and adds only
    // the code and name. Cells are counted without the serial number: 0 is the code and 1 the
    // name, and value() gives an empty text if a cell is absent.
    return std::make_unique<HandOffPickDialog>(
        setupOf({.window = "frm_teno_VendorSearch",
                 .caption = "Vendor Search",
                 .grid = "MSFlexGridVendor",
                 .format = "^S. No.|^Vendor Code|^Vendor Name|Vendor Id",
                 .table = tableOf(vendorMasterForm()),
                 .codeLabel = "Vendor Code",
                 .descriptionLabel = "Vendor Description",
                 .sorts = false}),
        &gPickedVendorId, parent, [](qint64, const QStringList& cells) {
            gPickedVendorCode = cells.value(0);
            gPickedVendorName = cells.value(1);
        });
}

std::unique_ptr<QDialog> makeEmployeeSearch(QWidget* parent)
{
    // Emptied as soon as the picker is made, so closing it without a pick leaves no employee from
    // an earlier search behind. The other pickers here do not reset their variable at this point.
    gPickedEmployeeId.clear();
    return std::make_unique<HandOffPickDialog>(setupOf({.window = "frm_teno_EmployeeSearch",
                                                        .caption = "Employee Search",
                                                        .grid = "MSFlexGridEmployee",
                                                        .format = "^S No|^Employee Code|^Employee Name|",
                                                        .table = tableOf(employeeMasterForm()),
                                                        .codeLabel = "Employee Code",
                                                        .descriptionLabel = "Employee Desc.",
                                                        .hasSortMenu = false}),
                                               &gPickedEmployeeId, parent);
}

// Takes every default of PickerSpec: sorting, the sort menu and the usual names of the search
// boxes.
std::unique_ptr<QDialog> makeRawMaterialSearch(QWidget* parent)
{
    return std::make_unique<HandOffPickDialog>(setupOf({.window = "frm_teno_RawMaterialKitchenSearch",
                                                        .caption = "Raw Material Kitchen Search",
                                                        .grid = "MSFlexGridRawMaterial",
                                                        .format = "^S No|^Item Code|^Item Name|RM id",
                                                        .table = tableOf(rawMaterialForm()),
                                                        .codeLabel = "Item Code",
                                                        .descriptionLabel = "Item Code Description"}),
                                               &gPickedRawMaterialId, parent);
}
