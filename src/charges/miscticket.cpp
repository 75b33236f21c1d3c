#include "miscticket.h"

#include "common/session.h"
#include "common/tickettext.h"
#include "common/values.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QString kIndent = s("    ");

QString rule()
{
    return kIndent + QString(80, u'-');
}

QString modePart(const MiscTicket& t)
{
    const QString payment = PadRight(s("PAYMENT MODE : "), 20);
    switch (t.bill.mode) {
    case MiscBillMode::Cash:
        return payment + PadRight(s("CASH"), 20);
    case MiscBillMode::GeneralLedger:
        return payment + PadRight(asciiTrim(t.accountCode), 20);
    case MiscBillMode::RoomService:
        return PadRight(s("ROOM NO. : "), 14) + PadRight(asciiTrim(t.bill.roomNo), 20);
    case MiscBillMode::CreditCard:
        return payment + PadRight(s("CREDIT CARD"), 20);
    case MiscBillMode::Complimentary:
        break;
    }
    return payment + PadRight(s("COMPLIMENTRY"), 20);
}

void blanks(QStringList& lines, int count)
{
    for (int i = 0; i < count; ++i)
        lines << s(" ");
}

} // namespace

std::array<QString, 5> hotelLetterhead()
{
    QStringList city;
    for (const QString& part : {gHotelAddr2, gHotelAddr3, gHotelPinCode})
        if (!asciiTrim(part).isEmpty())
            city << asciiTrim(part);
    return {gHotelName, gHotelPrintName, gHotelAddr1, city.join(u' '), gHotelPhone};
}

QStringList miscTicketLines(const MiscTicket& t)
{
    const MiscBill& b = t.bill;
    QStringList lines;
    for (const QString& line : t.letterhead)
        lines << kIndent + CenterText(line, 80);
    lines << kIndent;
    lines << kIndent + CenterText(t.outletName.toUpper(), 80);
    lines << rule();
    lines << kIndent + PadRight(s("KOT NO. : "), 20) + PadRight(asciiTrim(b.bookNo), 20) + modePart(t);
    lines << (b.mode == MiscBillMode::RoomService
                  ? kIndent + PadRight(s("GUEST NAME : "), 18) + PadRight(asciiTrim(t.guestName), 50)
                  : kIndent);
    lines << kIndent + PadRight(s("DATE : "), 15) + displayDate(b.date) + s("  ") +
                 PadRight(formatC(QDateTime(b.date, b.time), s("hh:mm AP")), 20) +
                 PadRight(b.complimentary ? s("COMPLEMENTARY") : s("BILLED"), 25);
    lines << rule();
    lines << kIndent + PadLeft(s("S. No. "), 8) + PadRight(s("ITEM NAME"), 25) + PadLeft(s("PRICE"), 10) +
                 PadLeft(s("QTY"), 10) + PadLeft(s("AMOUNT"), 10) + CenterText(s("DESCRIPTION"), 18);
    lines << rule();
    for (const MiscBillLine& line : b.lines) {
        if (line.removed)
            continue;
        lines << kIndent + PadLeft(numberText(line.sno) + s("  "), 8) +
                     PadRight(line.itemName.toUpper(), 25) + PadLeft(line.price.toString00(), 10) +
                     PadLeft(numberText(line.quantity), 10) + PadLeft(line.amount.toString00(), 10) +
                     s("   ") + PadRight(line.detail, 16);
    }
    blanks(lines, 4);
    lines << rule();
    if (b.discount > Money())
        lines << kIndent + PadLeft(s("DISCOUNT : "), 70) + PadLeft(b.discount.toString00(), 10);
    lines << kIndent + PadLeft(s("TOTAL BILL AMT : "), 70) + PadLeft(b.net.toString00(), 10);
    blanks(lines, 4);
    lines << kIndent + CenterText(s("Guest Signature : "), 40) + CenterText(s("R.S. Incharge"), 40);
    blanks(lines, 12);
    return lines;
}
