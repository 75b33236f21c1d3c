#pragma once

class DbError;

// The short message a window shows when the database refuses a read or a write.
void showDatabaseRefusal(const DbError& error);
