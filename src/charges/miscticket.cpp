/*
 * Builds the ticket from top to bottom as fixed-width text: head, book and guest lines, date line,
 * item table, totals. TicketText supplies the shared parts, and this code adds the misc bill's own
 * columns. Nothing is calculated here; amounts and net are printed as the bill carries them.
 */
#include "miscticket.h"

#include "common/tickettext.h"
#include "common/values.h"

using TicketText::kMargin;

QStringList miscTicketLines(const MiscTicket& t)
{
    const MiscBill& b = t.bill;
    QStringList lines;
    TicketText::addHead(lines, t.letterhead, t.outletName);
    lines << TicketText::bookAndModeLine(b.bookNo, int(b.mode), t.accountCode, b.roomNo);
    lines << TicketText::guestLine(b.mode == MiscBillMode::RoomService, t.guestName);
    // Date and time are joined into one QDateTime for formatC; the AP in the pattern makes it a
    // 12-hour clock, so 14:05 prints as 02:05 PM.
    lines << kMargin + PadRight(QStringLiteral("DATE : "), 15) + displayDate(b.date) + QStringLiteral("  ") +
                 PadRight(formatC(QDateTime(b.date, b.time), QStringLiteral("hh:mm AP")), 20) +
                 PadRight(b.complimentary ? QStringLiteral("COMPLEMENTARY") : QStringLiteral("BILLED"), 25);
    lines << TicketText::rule();
    // The first five widths (8, 25, 10, 10, 10) are repeated in the item lines below; change both
    // together or the columns part.
    lines << kMargin + PadLeft(QStringLiteral("S. No. "), 8) + PadRight(QStringLiteral("ITEM NAME"), 25) +
                 PadLeft(QStringLiteral("PRICE"), 10) + PadLeft(QStringLiteral("QTY"), 10) +
                 PadLeft(QStringLiteral("AMOUNT"), 10) + CenterText(QStringLiteral("DESCRIPTION"), 18);
    lines << TicketText::rule();
    for (const MiscBillLine& line : b.lines) {
        // Removed lines stay in the bill but are not printed. The serial number comes from the
        // line, so skipping one here does not renumber the rest.
        if (line.removed)
            continue;
        lines << kMargin + PadLeft(numberText(line.sno) + QStringLiteral("  "), 8) +
                     PadRight(line.itemName.toUpper(), 25) + PadLeft(line.price.toString00(), 10) +
                     PadLeft(numberText(line.quantity), 10) + PadLeft(line.amount.toString00(), 10) +
                     QStringLiteral("   ") + PadRight(line.detail, 16);
    }
    std::vector<std::pair<QString, QString>> totals;
    // A zero discount gets no line, while the total is printed even when it is zero.
    if (b.discount > Money())
        totals.emplace_back(QStringLiteral("DISCOUNT : "), b.discount.toString00());
    totals.emplace_back(QStringLiteral("TOTAL BILL AMT : "), b.net.toString00());
    TicketText::addFoot(lines, totals);
    return lines;
}
