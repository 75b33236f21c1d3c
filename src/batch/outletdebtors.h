#pragma once

#include <QStringList>

class Database;

// The outlet debtors of the seeded set-up, a rule of the ledger audit: where the bill's key of a charge
// head names the account that the head's tickets or misc bills debit for a guest in house, a live bill
// that posts (its guest on file) takes off that account what its charged and separate-bill charges put
// there, so the account carries nothing for them. Set aside on both sides: a ticket's complimentary
// lines (its net counts them, the bill does not), and what the bill charges that never passed through
// the account (complimentary charges beyond their allowance, charges without a voucher there). One
// line per bill and account that does not close.
QStringList AuditOutletDebtors(Database& db);
