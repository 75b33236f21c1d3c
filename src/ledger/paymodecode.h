#pragma once

#include <QString>

#include <array>

// The modes of payment of a receipt or payment line, in the order every mode list shows them. A line
// stores the code (mode_of_pay_int) beside the mode's name (mode_of_pay).
enum class PayModeCode : int
{
    Cash = 0,
    Cheque,
    CreditCard,
    Draft,
    MoneyTransfer,
    TravellersCheque,
    DebitCard,
    CreditVouchers,
    GiftVouchers,
    Others,
    GeneralLedger, // posts to the line's own account
};

struct PayMode
{
    PayModeCode code;
    const char* name;
    // The point-of-sale row's ledger column the mode posts to; none for a G/L Accounts line.
    const char* ledgerColumn;
    // Whether a line of the mode carries an instrument number and its issuing authority.
    bool carriesInstrument;
};

// The one table of the modes, shared by every receipt and voucher and their postings.
inline constexpr std::array<PayMode, 11> kPayModes = {{
    {PayModeCode::Cash, "Cash", "ORDNOcash", false},
    {PayModeCode::Cheque, "Cheque", "ORDNOchq", true},
    {PayModeCode::CreditCard, "Credit Card", "ORDNOCrdCrd", true},
    {PayModeCode::Draft, "Draft", "ORDNOdrft", true},
    {PayModeCode::MoneyTransfer, "Money Transfer", "ORDNOMT", true},
    {PayModeCode::TravellersCheque, "Travellers Cheque", "ORDNOTC", true},
    {PayModeCode::DebitCard, "Debit Card", "ORDNODC", true},
    {PayModeCode::CreditVouchers, "Credit Vouchers", "ORDNOcrdtvch", true},
    {PayModeCode::GiftVouchers, "Gift Vouchers", "ORDNOgft", false},
    {PayModeCode::Others, "Others", "ORDNOoth", true},
    {PayModeCode::GeneralLedger, "G/L Accounts", nullptr, false},
}};

inline constexpr int kGeneralLedgerMode = int(PayModeCode::GeneralLedger);
// The code a line takes for a mode name that is not in the list.
inline constexpr int kUnknownPayMode = int(kPayModes.size());

// The mode's name by its code; empty for a code outside the list.
QString PayModeName(int payModeCode);
// The code of a listed name (ASCII blanks trimmed, letter case ignored); kUnknownPayMode otherwise.
int PayModeCodeOf(const QString& name);
// Whether a line of the code keeps an instrument number and issuing authority.
bool PayModeCarriesInstrument(int payModeCode);
// Whether the code's line number must be masked to its last four digits.
bool PayModeIsCard(int payModeCode);
