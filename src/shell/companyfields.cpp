/*
 * Describes the company table and its window as one RecordForm, from which loading, saving and the
 * controls are derived. Small builder functions each make one sort of Field, and shown() adds a
 * control and a label to those that appear in the window. makeForm puts them together once, and
 * companyForm and companyFields hand out references to that single copy. The list of registration
 * dates stands beside it and ties date columns to number columns by name, so a renamed column has
 * to be changed in both places.
 */
#include "companyfields.h"

namespace {

constexpr int kDefaultCompanyType = 2;  // "General Inventory"
constexpr int kDefaultTaxStructure = 0; // "Bill Wise"

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

// Stored trimmed, Null when nothing is left.
Field text(const char* column, int limit = 0)
{
    // The limit stays 0 where the list states no length, as for email and phone.
    return Field{.column = latin(column), .maxLength = limit, .blankIsNull = true};
}

// Stored exactly as typed.
Field printName(const char* column, int limit)
{
    // With trimming off, spaces at either end of the print name are kept, and the blank-to-Null
    // rule of text() is not set.
    return Field{.column = latin(column), .maxLength = limit, .trims = false};
}

// Makes a date column, used for the financial year as well as for the registration dates.
Field date(const char* column)
{
    return Field{.column = latin(column), .kind = Field::Kind::Date};
}

Field flag(const char* column)
{
    return Field{.column = latin(column), .kind = Field::Kind::Flag};
}

// A list's position, kept as a number.
Field listPosition(const char* column, int byDefault)
{
    // The default is what a blank entry starts with: comp_type begins at 2 and tax_struc at 0.
    return Field{.column = latin(column), .kind = Field::Kind::CodeList, .defaultValue = byDefault};
}

// Works on its own copy of the field and returns it, so it can wrap any of the builders above. A
// field that never passes through here keeps no control name or label and is only carried along.
Field shown(Field field, const char* control, const char* label)
{
    field.control = latin(control);
    field.label = latin(label);
    return field;
}

// Every field listed here except the key is also written by CompanyStore, which builds its INSERT
// and UPDATE from this list. A new entry therefore needs a column of that name in company_details,
// or saving fails.
RecordForm makeForm()
{
    using A = FormButton::Action;
    // Designated initializers must follow the order in which RecordForm declares its members, so
    // these entries cannot be rearranged freely.
    return RecordForm{
        .window = QStringLiteral("frm_dask_company"),
        .caption = QStringLiteral("Company Details"),
        .table = QStringLiteral("company_details"),
        .keyColumn = QStringLiteral("comp_id"),
        .fields =
            {
                shown(Field{.column = QStringLiteral("comp_id"), .kind = Field::Kind::Key}, "dcmbCode",
                      "Comp. Code:"),
                // On show, in Tab order.
                shown(text("comp_name", 35), "txtName", "Name :"),
                shown(printName("c_prtname", 255), "txt_prt_name", "Print Name :"),
                shown(text("addr1", 254), "Txtaddress1", "H.No./StreetNo."),
                shown(text("addr2", 254), "Txtaddress2", "Locality"),
                shown(text("addr3", 254), "Txtaddress3", "City:"),
                shown(text("pin_code", 10), "Txtpin", "Pin Code :"),
                shown(text("st_no", 50), "txtstno", "St No:"),
                shown(text("cst_no", 50), "txtcstno", "Cst. No:"),
                shown(text("tin_no", 50), "txtstax", "TIN No:"),
                shown(text("pan_no", 50), "txtpanno", "Pan No:"),
                shown(text("email"), "txtEmail", "Email:"),
                shown(text("phone"), "txtPhone", "Phone :"),
                shown(text("fax", 25), "txtFax", "Fax :"),
                shown(date("s_tax_date"), "DTP_stno", "Dtd"),
                shown(date("cs_tax_date"), "DTP_cstno", "Dtd"),
                shown(date("tin_date"), "DTP_tinno", "Dtd"),
                shown(date("pan_date"), "DTP_panno", "Dtd"),

                // Kept but not shown.
                date("ys_date"),
                date("ye_Date"),
                text("Works_addr1", 254),
                text("Works_addr2", 254),
                text("Works_addr3", 254),
                text("Works_pin_code", 10),
                text("Works_phone"),
                text("Works_fax", 10),
                text("Works_email"),
                text("Works_pan_no", 50),
                text("Works_st_no", 50),
                text("Works_cst_no", 50),
                text("Works_tin_no", 50),
                date("Works_pan_date"),
                date("Works_s_tax_date"),
                date("Works_cs_tax_date"),
                date("Works_tin_date"),
                text("cs_tax", 50),
                text("cs_st_sta", 50),
                flag("main_batch"),
                flag("addl_det"),
                flag("excise_det"),
                flag("payterms_det"),
                flag("CostCenter_det"),
                flag("GodAlloc_det"),
                flag("AddlCreat_det"),
                flag("show_stksta_cha"),
                flag("show_stksta_inv"),
                flag("show_crdsta_inv"),
                flag("show_crdsta_vch"),
                listPosition("comp_type", kDefaultCompanyType),
                listPosition("tax_struc", kDefaultTaxStructure),
                text("Excise_CollecAddr"),
                text("Excise_addr"),
                text("Excise_ExciseReg"),
                text("Excise_Range"),
                text("Excise_Division"),
                text("Excise_Commissionar"),
            },
        .audit = false,
        // The name is tested, after the question, by the window itself.
        .duplicateNotice = QString(),
        .reopensConnection = true,
        .buttons = {{A::Save, QStringLiteral("cmdOK"), QStringLiteral("&Save")},
                    {A::Close, QStringLiteral("cmdClose"), QStringLiteral("C&lose")}},
        .escAsks = false,
    };
}

} // namespace

const RecordForm& companyForm()
{
    // Built on the first call and kept until the program ends. References and pointers to its
    // fields therefore stay valid, which CompanyStore relies on when it collects pointers to them.
    static const RecordForm form = makeForm();
    return form;
}

const std::vector<Field>& companyFields()
{
    return companyForm().fields;
}

const std::vector<std::pair<QString, QString>>& companyRegistrationDates()
{
    // Each pair reads date column, then number column. With st_no blank, CompanyStore stores
    // s_tax_date without a date, even if one was entered. The financial year dates ys_date and
    // ye_Date are absent because they depend on no number.
    static const std::vector<std::pair<QString, QString>> dates = {
        {QStringLiteral("s_tax_date"), QStringLiteral("st_no")},
        {QStringLiteral("cs_tax_date"), QStringLiteral("cst_no")},
        {QStringLiteral("tin_date"), QStringLiteral("tin_no")},
        {QStringLiteral("pan_date"), QStringLiteral("pan_no")},
        {QStringLiteral("Works_pan_date"), QStringLiteral("Works_pan_no")},
        {QStringLiteral("Works_s_tax_date"), QStringLiteral("Works_st_no")},
        {QStringLiteral("Works_cs_tax_date"), QStringLiteral("Works_cst_no")},
        {QStringLiteral("Works_tin_date"), QStringLiteral("Works_tin_no")},
    };
    return dates;
}
