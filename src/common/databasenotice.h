#pragma once

#include <QString>

class DbError;

// The short message a window shows when the database refuses a read or a write: the window's own
// sentence (or a general one) and the cause in words (DbError::userText).
void showDatabaseRefusal(const DbError& error, const QString& lead = QString());
