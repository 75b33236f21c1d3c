#pragma once

class DbError;

// The short message a code window shows when the database refuses a statement.
void noticeDatabaseError(const DbError& error);
