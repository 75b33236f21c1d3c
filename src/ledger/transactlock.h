#pragma once

class Database;

// The one-row edit flag transact_m (ID 1, add_d): set at the start of a save that uses it and
// cleared before that save commits, both inside the caller's transaction. While one workstation's
// save holds the flag's row, another that reaches it waits for that transaction to end.
//
// Usage, inside a save transaction:
//     if (!TakeTransactLock(db)) { ...give up the save... }
//     ...the save...
//     ReleaseTransactLock(db);
//     tx.commit();

// One attempt. True when the row had to be created (with the flag set) or the flag was already set;
// false when this call turned the flag from clear to set, or on any error (nothing is left half done:
// the attempt runs in its own savepoint). After a call without error the flag is set.
bool AcquireTransactLock(Database& db);

// Repeats AcquireTransactLock until it answers true, at most three times; false when the flag could
// not be taken (the table cannot be read or written).
bool TakeTransactLock(Database& db);

// Clears the flag; a missing row stays missing. Database errors reach the caller.
void ReleaseTransactLock(Database& db);
