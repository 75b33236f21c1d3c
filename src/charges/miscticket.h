#pragma once

#include "miscbill.h"

#include <QStringList>

#include <array>

// What the text ticket prints: the bill as the window shows it, not as stored.
struct MiscTicket
{
    std::array<QString, 5> letterhead; // hotel, firm, street, city, telephone
    QString outletName;
    QString guestName;
    QString accountCode;
    MiscBill bill;
};

// The hotel's five letterhead lines from the company record.
std::array<QString, 5> hotelLetterhead();

// The ticket's lines, each printed with a line break after it.
QStringList miscTicketLines(const MiscTicket& ticket);
