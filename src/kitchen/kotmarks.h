#pragma once

#include "stays/chargemarks.h"

// Sets one bill mark on many tickets at once, inside the caller's transaction (see WriteChargeMarks).
ChargeMarkOutcome WriteKotMarks(Database& db, ChargeMark mark, const std::vector<ChargeMarkRow>& rows,
                                qint64 user, const QDateTime& now);
