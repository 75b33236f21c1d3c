#pragma once

#include "stays/chargemarks.h"

// Sets one bill mark on many misc bills at once, inside the caller's transaction (see WriteChargeMarks).
// A bill whose complimentary mark turned has its voucher posted again (or removed) as its own save
// posts it; a refused posting refuses the marking, the caller rolling it back.
ChargeMarkResult WriteMiscMarks(Database& db, ChargeMark mark, const std::vector<ChargeMarkRow>& rows,
                                const ChargeMarkContext& context);
