#pragma once

#include "shell/commandhandover.h"

#include <QChar>

#include <optional>

// Whom a voucher is with: a guest (GUEST_NUM and the stay set) or a vendor (V_Id set). The voucher
// windows hand it to the voucher picker as the character of gVoucherSearchParty.
enum class VoucherPartyKind
{
    Guest,
    Vendor,
};

inline QChar voucherPartyCharacter(VoucherPartyKind party)
{
    return party == VoucherPartyKind::Vendor ? VoucherParty::Vendor : VoucherParty::Guest;
}

inline std::optional<VoucherPartyKind> voucherPartyOf(QChar character)
{
    if (character == VoucherParty::Guest)
        return VoucherPartyKind::Guest;
    if (character == VoucherParty::Vendor)
        return VoucherPartyKind::Vendor;
    return std::nullopt;
}
