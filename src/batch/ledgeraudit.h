#pragma once

#include <QStringList>

class Database;

// The ledger audit: every disagreement between the documents and the ledger, one line each naming the
// document (or voucher) and the rule it breaks; empty when they agree. The rules: every voucher balanced
// to the cent, its lines under a header, naming a live document of its kind, one voucher per document and
// kind; every live document's voucher equal, line for line, to what its own posting gives now (run as the
// re-posting batch runs it, for the current login's point-of-sale set-up); every charge and receipt of a
// billed stay locked by the bill of its stay and carried once on that bill's lines, no live bill naming a
// deleted stay, no lock naming a bill that is not live; every posted call a misc bill of the telephone
// outlet, with its voucher where the bill pays; no number used twice within its series, but for those
// an older version used twice while no other document joins them (RecordOlderDuplicateNumbers); where
// the bill's charge keys name the outlets' debtor accounts (the seeded set-up), a billed stay's charges
// leave nothing on them (AuditOutletDebtors).
// Every live bill's stays hold the versions its last save left them at: none was saved again without
// the bill (its lines are the bill's own, hand corrections and earlier settings and tariffs included).
// No live unbilled ticket, misc bill or receipt names a deleted stay: no bill would ever carry it.
// No billed, checked-out stay took more than its bill charged: its receipts less its payments exceed
// it only where money was taken twice. A guest group's billed stays are read as one, once none of its
// guests is still in the house.
// Everything runs inside a transaction that is rolled back: the audit writes nothing.
QStringList AuditLedger(Database& db);

// The upgrade's record of the numbers used twice as it found them, each with the documents that use it:
// what an older version left, which the audit leaves out.
void RecordOlderDuplicateNumbers(Database& db);
