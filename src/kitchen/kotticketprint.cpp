/*
 * Lays a ticket out as padded text rows, from head through food lines to totals, adding up nothing
 * itself: the figures printed are those the ticket carries.
 */
#include "kotticketprint.h"

#include "common/tickettext.h"
#include "common/values.h"

using TicketText::kMargin;

QStringList kotTicketLines(const KotTicketPrint& p)
{
    const KotTicket& t = p.ticket;
    QStringList lines;
    TicketText::addHead(lines, p.letterhead.mid(0, 4), p.outletTitle);
    lines << TicketText::bookAndModeLine(t.bookNo, int(t.mode), t.glAccount, t.roomNumber);
    lines << TicketText::guestLine(t.mode == KotMode::RoomService, p.guestName);
    lines << kMargin + PadRight(QStringLiteral("DATE : "), 15) + PadRight(displayDate(t.date), 11) +
                 QStringLiteral("  ") +
                 PadRight(formatC(QDateTime(t.date, t.time), QStringLiteral("hh:mm AP")), 20);
    lines << kMargin + PadRight(QStringLiteral("WAITER : "), 20) + PadRight(p.waiterName, 20) +
                 PadRight(t.complimentary ? QStringLiteral("COMPLEMENTARY") : QStringLiteral("BILLED"), 25);
    lines << TicketText::rule();
    // These widths (8, 25, 12, 12, 12, 12) must match those of the food rows below, or the columns
    // no longer line up.
    lines << kMargin + PadLeft(QStringLiteral("S. No. "), 8) + PadRight(QStringLiteral("FOOD NAME"), 25) +
                 PadLeft(QStringLiteral("PRICE"), 12) + PadLeft(QStringLiteral("QTY"), 12) +
                 PadLeft(QStringLiteral("SERV. CHAR."), 12) + PadLeft(QStringLiteral("AMOUNT"), 12);
    lines << TicketText::rule();
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const KotLine& line = t.lines[i];
        if (line.removed)
            continue;
        // Numbers are matched by index in the full list, removed lines included, so a skipped line
        // must still advance i. With no numbers given, the position counts: if the second of three
        // lines is removed, the rows show 1 and 3.
        const double sno = i < p.lineNumbers.size() ? p.lineNumbers[i] : double(i + 1);
        lines << kMargin + PadLeft(numberText(sno) + QStringLiteral("  "), 8) + PadRight(line.foodName, 25) +
                     PadLeft(line.price.toString00(), 12) + PadLeft(numberText(line.quantity), 12) +
                     PadLeft(line.service.toString00(), 12) + PadLeft(line.amount.toString00(), 12);
    }
    std::vector<std::pair<QString, QString>> totals{
        {QStringLiteral("SERVICE CHARGES : "), t.service.toString00()}};
    // A zero discount prints no row; the service charge row appears even at zero.
    if (t.discount > Money())
        totals.emplace_back(QStringLiteral("DISCOUNT : "), t.discount.toString00());
    totals.emplace_back(QStringLiteral("TOTAL BILL AMT : "), t.net.toString00());
    TicketText::addFoot(lines, totals);
    return lines;
}
