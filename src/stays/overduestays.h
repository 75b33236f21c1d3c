#pragma once

#include <QDate>

class Database;

// The hotel day the overdue check works on: at or before noon by the server's clock, yesterday.
QDate OverdueHotelDay();

// Counts the in-house guest-room stays planned to leave before the current hotel day and, when there
// are any, asks whether to move them all to it. True when they were moved.
bool PromptOverdueStays(Database& db);

// Moves the planned check-out of every in-house guest-room stay of a counted kind planned to leave
// before the day to the day, in one transaction, stamping who and when so that a window that loaded
// such a stay earlier meets the optimistic check. Returns the number of stays moved.
int ExtendOverdueStays(Database& db, const QDate& day);
