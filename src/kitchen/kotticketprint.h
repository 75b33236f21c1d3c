#pragma once

#include "kotticket.h"

#include <QStringList>

// What the text ticket prints: the ticket as the window shows it, whether saved or not.
struct KotTicketPrint
{
    QStringList letterhead; // the first four lines are printed: hotel, firm, street, city
    QString outletTitle;
    QString waiterName;
    QString guestName;
    KotTicket ticket;
    std::vector<double> lineNumbers; // as the grid shows them, one per line
};

// The ticket's lines, each printed with a line break after it.
QStringList kotTicketLines(const KotTicketPrint& print);
