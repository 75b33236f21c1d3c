#include "companyfields.h"

namespace {

using K = CompanyField::Kind;

const std::vector<CompanyField> kFields = {
    // On show, in Tab order.
    {"comp_name", K::Text, 35, "txtName", "Name :"},
    {"c_prtname", K::PrintName, 255, "txt_prt_name", "Print Name :"},
    {"addr1", K::Text, 254, "Txtaddress1", "H.No./StreetNo."},
    {"addr2", K::Text, 254, "Txtaddress2", "Locality"},
    {"addr3", K::Text, 254, "Txtaddress3", "City:"},
    {"pin_code", K::Text, 10, "Txtpin", "Pin Code :"},
    {"st_no", K::Text, 50, "txtstno", "St No:"},
    {"cst_no", K::Text, 50, "txtcstno", "Cst. No:"},
    {"tin_no", K::Text, 50, "txtstax", "TIN No:"},
    {"pan_no", K::Text, 50, "txtpanno", "Pan No:"},
    {"email", K::Text, 0, "txtEmail", "Email:"},
    {"phone", K::Text, 0, "txtPhone", "Phone :"},
    {"fax", K::Text, 25, "txtFax", "Fax :"},
    {"s_tax_date", K::RegistrationDate, 0, "DTP_stno", "Dtd", "st_no"},
    {"cs_tax_date", K::RegistrationDate, 0, "DTP_cstno", "Dtd", "cst_no"},
    {"tin_date", K::RegistrationDate, 0, "DTP_tinno", "Dtd", "tin_no"},
    {"pan_date", K::RegistrationDate, 0, "DTP_panno", "Dtd", "pan_no"},

    // Kept but not shown.
    {"ys_date", K::YearStart},
    {"ye_Date", K::YearEnd},
    {"Works_addr1", K::Text, 254},
    {"Works_addr2", K::Text, 254},
    {"Works_addr3", K::Text, 254},
    {"Works_pin_code", K::Text, 10},
    {"Works_phone", K::Text},
    {"Works_fax", K::Text, 10},
    {"Works_email", K::Text},
    {"Works_pan_no", K::Text, 50},
    {"Works_st_no", K::Text, 50},
    {"Works_cst_no", K::Text, 50},
    {"Works_tin_no", K::Text, 50},
    {"Works_pan_date", K::RegistrationDate, 0, nullptr, nullptr, "Works_pan_no"},
    {"Works_s_tax_date", K::RegistrationDate, 0, nullptr, nullptr, "Works_st_no"},
    {"Works_cs_tax_date", K::RegistrationDate, 0, nullptr, nullptr, "Works_cst_no"},
    {"Works_tin_date", K::RegistrationDate, 0, nullptr, nullptr, "Works_tin_no"},
    {"cs_tax", K::Text, 50},
    {"cs_st_sta", K::Text, 50},
    {"main_batch", K::Flag},
    {"addl_det", K::Flag},
    {"excise_det", K::Flag},
    {"payterms_det", K::Flag},
    {"CostCenter_det", K::Flag},
    {"GodAlloc_det", K::Flag},
    {"AddlCreat_det", K::Flag},
    {"show_stksta_cha", K::Flag},
    {"show_stksta_inv", K::Flag},
    {"show_crdsta_inv", K::Flag},
    {"show_crdsta_vch", K::Flag},
    {"comp_type", K::CompanyType},
    {"tax_struc", K::TaxStructure},
    {"Excise_CollecAddr", K::Text},
    {"Excise_addr", K::Text},
    {"Excise_ExciseReg", K::Text},
    {"Excise_Range", K::Text},
    {"Excise_Division", K::Text},
    {"Excise_Commissionar", K::Text},
};

} // namespace

const std::vector<CompanyField>& companyFields()
{
    return kFields;
}
