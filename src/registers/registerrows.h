#pragma once

#include "kotmiscrows.h"
#include "registerstore.h"

#include "printing/reporttable.h"

#include <vector>

// The registers' grid rows, window-free.
std::vector<StatusRow> voucherRegisterRows(const std::vector<VoucherRegisterRow>& vouchers);
std::vector<StatusRow> form2Rows(std::vector<StayRegisterRow> stays);
std::vector<StatusRow> guestRegisterRows(const std::vector<StayRegisterRow>& stays);
std::vector<StatusRow> callRegisterRows(const std::vector<CallRegisterRow>& calls);
// The sum of the listed charges.
Money callTotal(const std::vector<StatusRow>& rows);

// The print tables of the registers, from the rows as shown (their empty and total rows left out),
// sno numbering the lines from 1.
enum class RegisterPrint
{
    Vouchers,
    Form2,
    GuestRegister,
    Calls,
};
ReportTable registerPrintTable(const std::vector<StatusRow>& rows, RegisterPrint print);
