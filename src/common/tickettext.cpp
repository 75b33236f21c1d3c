/*
 * Builds the lines of a printed ticket as fixed-width text: a margin of 4 and a body of up to 80
 * characters. PadRight, PadLeft and CenterText cut or pad a field to its column, and the
 * TicketText functions join such fields into head, book, guest and foot lines.
 */
#include "tickettext.h"

#include "session.h"
#include "values.h"

#include <cmath>

QString PadRight(const QString& text, int width)
{
    // A width of 0 or less means no column: the text comes back whole.
    if (width <= 0)
        return text;
    if (text.size() < width)
        return text + QString(width - text.size(), u' ');
    return text.left(width);
}

QString PadLeft(const QString& text, int width)
{
    if (width <= 0)
        return text;
    if (text.size() < width)
        return QString(width - text.size(), u' ') + text;
    return text.left(width);
}

QString CenterText(const QString& text, int width)
{
    if (width <= 0)
        return text;
    if (text.size() >= width)
        return text.left(width);
    const int d = width - int(text.size());
    // An odd space is split by rounding half to even: 3 spare blanks give 2 on the left and 1 on
    // the right, 5 give 2 and 3.
    const int left = int(std::nearbyint(d / 2.0));
    return QString(left, u' ') + text + QString(d - left, u' ');
}

namespace TicketText {

QString rule()
{
    return kMargin + QString(80, u'-');
}

void addBlanks(QStringList& lines, int count)
{
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral(" ");
}

QStringList hotelLetterhead()
{
    QStringList city;
    // Blank parts are skipped so that no double blank appears between the others. The result keeps
    // five lines even when some are empty.
    for (const QString& part : {gHotelAddr2, gHotelAddr3, gHotelPinCode})
        if (!asciiTrim(part).isEmpty())
            city << asciiTrim(part);
    return {gHotelName, gHotelPrintName, gHotelAddr1, city.join(u' '), gHotelPhone};
}

void addHead(QStringList& lines, const QStringList& letterhead, const QString& outlet)
{
    for (const QString& line : letterhead)
        lines << kMargin + CenterText(line, 80);
    lines << kMargin;
    lines << kMargin + CenterText(outlet.toUpper(), 80);
    lines << rule();
}

QString bookAndModeLine(const QString& bookNo, int mode, const QString& account, const QString& room)
{
    const QString payment = PadRight(QStringLiteral("PAYMENT MODE : "), 20);
    QString modePart;
    switch (mode) {
    case 0:
        modePart = payment + PadRight(QStringLiteral("CASH"), 20);
        break;
    case 1:
        // The room's label takes 14 columns where the payment label takes 20, so this line is 78
        // wide and the others 84, margin included.
        modePart = PadRight(QStringLiteral("ROOM NO. : "), 14) + PadRight(asciiTrim(room), 20);
        break;
    case 2:
        modePart = payment + PadRight(asciiTrim(account), 20);
        break;
    case 3:
        modePart = payment + PadRight(QStringLiteral("COMPLIMENTRY"), 20);
        break;
    case 4:
        modePart = payment + PadRight(QStringLiteral("CREDIT CARD"), 20);
        break;
    // Another mode leaves the line ending after the book number.
    default:
        break;
    }
    return kMargin + PadRight(QStringLiteral("KOT NO. : "), 20) + PadRight(asciiTrim(bookNo), 20) + modePart;
}

QString guestLine(bool roomService, const QString& guestName)
{
    // The margin alone keeps the ticket's line count the same with and without a guest.
    if (!roomService)
        return kMargin;
    return kMargin + PadRight(QStringLiteral("GUEST NAME : "), 18) + PadRight(asciiTrim(guestName), 50);
}

void addFoot(QStringList& lines, const std::vector<std::pair<QString, QString>>& totals)
{
    addBlanks(lines, 4);
    lines << rule();
    // 4 + 70 + 10 makes 84, so the amounts end under the last hyphen of the rule.
    for (const auto& [label, amount] : totals)
        lines << kMargin + PadLeft(label, 70) + PadLeft(amount, 10);
    addBlanks(lines, 4);
    lines << kMargin + CenterText(QStringLiteral("Guest Signature : "), 40) +
                 CenterText(QStringLiteral("R.S. Incharge"), 40);
    addBlanks(lines, 12);
}

} // namespace TicketText
