#pragma once

#include <QString>

// Fixed-width text of printed tickets.
QString PadRight(const QString& text, int width);
QString PadLeft(const QString& text, int width);
QString CenterText(const QString& text, int width);

#include <QStringList>

#include <utility>
#include <vector>

// The pieces the text tickets share. Every line but the one-blank lines starts with the margin.
namespace TicketText {

inline const QString kMargin = QStringLiteral("    ");

// The margin and 80 hyphens.
QString rule();
void addBlanks(QStringList& lines, int count);
// The hotel's letterhead from the company record: name, firm, street, city with its postal code,
// telephone.
QStringList hotelLetterhead();
// The letterhead lines centred, a line holding the margin alone, the outlet in capitals, a rule.
void addHead(QStringList& lines, const QStringList& letterhead, const QString& outlet);
// "KOT NO. :" with the book number, then by the mode's list position (cash, room service, G/L,
// complimentary, card) the payment mode or the room.
QString bookAndModeLine(const QString& bookNo, int mode, const QString& account, const QString& room);
// The guest's name for a room-service ticket; the margin alone for any other.
QString guestLine(bool roomService, const QString& guestName);
// After the items: four blanks, a rule, each total (label right in 70, amount right in 10), four
// blanks, the signatures and the blanks that feed the paper out.
void addFoot(QStringList& lines, const std::vector<std::pair<QString, QString>>& totals);

} // namespace TicketText
