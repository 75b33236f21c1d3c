#pragma once

#include "kotticket.h"

#include <optional>

class Database;

// The control a refused save puts the cursor on.
enum class KotField
{
    None,
    Date,
    BookNo,
    GuestSearch,
    CardNumber,
    ItemSearch,
};

// Why a ticket may not be saved: the words, the title (empty: the program's own, no icon) and
// where the user mends it.
struct KotRefusal
{
    QString text;
    QString title;
    KotField field = KotField::None;
};

// What the checks read beside the ticket.
struct KotCheckInput
{
    bool perOutlet = true; // the full window; the supplementary one checks only guest, room and lines
    qint64 userId = 0;
    QString userLevel;
    int lineCount = 0; // grid lines, removed ones counted
    QDate storedDate;  // a loaded ticket's day as stored, judged with the day it is given
};

// A book number is numeric: an optional sign and digits, no decimal point.
bool kotBookNoIsNumeric(const QString& bookNo);

// The save checks in their order, the first that fails: bill lock, day window, stay moment, book
// number, the mode's fields, lines. Nothing is written.
std::optional<KotRefusal> kotSaveRefusal(Database& db, const KotTicket& ticket, const KotCheckInput& input);

// The mode's own fields: a room-service ticket's guest and room, a card ticket's card number.
std::optional<KotRefusal> kotModeFieldRefusal(const KotTicket& ticket);
