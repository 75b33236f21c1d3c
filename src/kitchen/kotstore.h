#pragma once

#include "kotticket.h"

#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"

class Database;

// What differs between the ticket windows' saves.
struct KotSaveRules
{
    bool perOutlet = true; // the outlet, mode, book number and VAT are kept; numbers run per outlet
    bool consumes = true;  // raw materials through the recipes
    bool posts = true;     // the ledger voucher, or its removal for a complimentary ticket
    // The user's KOT day window judges the day a ticket is given and a stored ticket's own day, at
    // save and at delete.
    bool dayWindow = true;
};

// How a save or delete ended: written (with the ticket's id and numbers), refused by a rule with
// the words to show, or failed in the database (thrown as DbError, never returned).
struct KotSaveResult
{
    enum class Outcome
    {
        Saved,
        Refused,
    };
    Outcome outcome = Outcome::Refused;
    qint64 id = 0;
    qint64 number = 0;
    QString voucherNumber = {};
    QString text = {};
    QString title = {};

    bool saved() const { return outcome == Outcome::Saved; }
};

// What a save is given besides the ticket.
struct KotSaveContext
{
    KotSaveRules rules = {};
    PostingSetup setup = {};
    QDate postingDay = {}; // the workstation's day, each ledger line's Date
};

namespace KotStore {

// The ticket on screen in one transaction: header, lines, consumption, log copies and the voucher
// (or its removal). Refuses, writing nothing, a loaded ticket deleted, of another outlet, billed or
// changed elsewhere since it was loaded, a book number taken meanwhile, a missing posting key or
// voucher type, and a voucher the poster refuses.
KotSaveResult save(Database& db, const KotTicket& ticket, const KotSaveContext& context);

// The stored ticket with its lines in line order (removed lines are never stored), its guest's name
// and its stay's room; none when there is no such ticket.
std::optional<KotTicket> load(Database& db, qint64 id);

// Marks the ticket deleted and removes its consumption and voucher, all or nothing. Refuses a
// ticket that is billed, deleted already or (with an outlet) of another outlet.
KotSaveResult remove(Database& db, qint64 id, std::optional<qint64> outletId, const KotSaveRules& rules);

// Whether the book number is taken by another live ticket of the outlet.
bool bookNumberTaken(Database& db, qint64 outletId, const QString& bookNo, std::optional<qint64> except);

} // namespace KotStore

// The live tickets' ids in posting order: undated first, then by date and time, then by id.
std::vector<qint64> LiveKotIds(Database& db);
