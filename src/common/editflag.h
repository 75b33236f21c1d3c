#pragma once

class Database;

// The one-row edit flag of transact_m (row ID 1), set while a save that uses it is under way.
// Both run on the caller's open transaction when there is one.

// -1 when the flag was already set or its row had to be created, 0 when this call turned it from
// clear to set. Any database error gives 0 and leaves the caller's transaction usable, so a caller
// cannot tell an error from a fresh set: callers that repeat until -1 must bound their attempts.
int AcquireTransactLock(Database& db);
int AcquireTransactLock();
// Clears the flag; a missing row stays missing. Database errors reach the caller.
void ReleaseTransactLock(Database& db);
void ReleaseTransactLock();
