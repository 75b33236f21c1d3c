#pragma once

#include <QStringList>

class Database;

// The outlet debtors, a rule of the ledger audit: where the bill's key of a charge head names the
// account that the head's tickets or misc bills debit for a guest in house, a live bill that posts
// (its guest on file) leaves that account holding nothing for the charges its lines carry, whatever
// their lines: what the charges' vouchers put there and what the bill's vouchers take off it add up
// to nothing. One line per bill and account that does not close.
QStringList AuditOutletDebtors(Database& db);
