#pragma once

#include "common/handover.h"

#include <QString>

class Database;

// The account code (ORDNO) and group code (GCODE) of the ledger account of a posting.
inline QString gPostingOrdNo;
inline QString gPostingGCode;
inline void clearPostingLedger()
{
    gPostingOrdNo.clear();
    gPostingGCode.clear();
}
inline const bool kPostingLedgerClears = HandOver::onClear(clearPostingLedger);

// Finds the ledger of a party, kind "c" customer, "s" supplier, "g" guest or "v" vendor (blanks and
// letter case ignored), by its party tag, or creates it when create is set: titled by the party's
// name (asking for another title through the UI service when a ledger already bears it), with the
// party's address and contacts, under the group of groupCode when useGroup is set and the group
// exists, else under "d31" with fixed flags. Returns "1" when the ledger exists or was created and
// leaves its code and group in gPostingOrdNo and gPostingGCode; empty text (and both values empty)
// when it does not exist and was not to be created. Throws std::invalid_argument for another kind
// and std::runtime_error when the party is not in its master table (nothing written).
QString CreatePartyLedger(Database& db, const QString& partyCode, const QString& partyName,
                          const QString& kind, const QString& groupCode, bool useGroup, bool create);

// Adds a plain ledger under the account group of that name, with the group's code and flags.
// False, with nothing written, when no group bears the name.
bool InsertLedgerUnderGroup(Database& db, const QString& ledgerName, const QString& groupName);
