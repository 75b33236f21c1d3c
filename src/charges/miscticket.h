#pragma once

#include "miscbill.h"

#include <QStringList>

// What the text ticket prints: the bill as the window shows it, not as stored.
struct MiscTicket
{
    QStringList letterhead; // hotel, firm, street, city, telephone
    QString outletName;
    QString guestName;
    QString accountCode;
    MiscBill bill;
};

// The ticket's lines, each printed with a line break after it.
QStringList miscTicketLines(const MiscTicket& ticket);
