#pragma once

#include <QDate>
#include <QString>

class Database;

// What an overdue update did: the stays it moved, those it left because the user may not change
// them, and those it left because their bill is saved.
struct OverdueUpdate
{
    int moved = 0;
    int left = 0;
    int billed = 0;

    bool done() const { return moved > 0 || left > 0 || billed > 0; }
};

// The hotel day the overdue check works on: at or before noon by the server's clock, yesterday.
QDate OverdueHotelDay();

// Counts the in-house guest-room stays planned to leave before the current hotel day and, when there
// are any, asks whether to move them all to it; nothing is done when there are none or on Cancel.
OverdueUpdate PromptOverdueStays(Database& db);

// Moves the planned check-out of every in-house guest-room stay of a counted kind planned to leave
// before the day to the day, in one transaction, stamping who and when so that a window that loaded
// such a stay earlier meets the optimistic check. A stay whose bill is saved, or whose own window
// (reservation, walk-in or not in use) the user may not modify, is left as it is.
OverdueUpdate ExtendOverdueStays(Database& db, const QDate& day);

// What the views say once an update has run: that every stay was moved, or how many were left and why.
QString OverdueUpdateMessage(const OverdueUpdate& update);
