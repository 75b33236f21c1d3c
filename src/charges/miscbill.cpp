/*
 * Turns a misc bill's mode into its text and account code, and checks the fields that mode
 * requires.
 */
#include "miscbill.h"

#include "common/values.h"

const QStringList& miscBillModeTexts()
{
    static const QStringList texts = {QStringLiteral("Cash Bills"), QStringLiteral("Room Service"),
                                      QStringLiteral("G/L Accounts"), QStringLiteral("Other Complimentry"),
                                      QStringLiteral("Credit Card")};
    return texts;
}

QString miscBillModeText(MiscBillMode mode)
{
    // A mode outside the list gives an empty text, since QStringList::value checks the range.
    return miscBillModeTexts().value(int(mode));
}

QString miscBillModeAccount(MiscBillMode mode)
{
    switch (mode) {
    case MiscBillMode::Cash:
        return QStringLiteral("STACO3");
    case MiscBillMode::CreditCard:
        return QStringLiteral("CCC03");
    default:
        // Empty for room service, G/L and complimentary bills.
        return QString();
    }
}

QString miscModeFieldRefusal(const MiscBill& b)
{
    if (b.mode == MiscBillMode::RoomService) {
        // The guest is tested before the room, so a bill lacking both names the guest.
        if (b.guestId <= 0)
            return QStringLiteral("Guest should not be blank");
        if (asciiTrim(b.roomNo).isEmpty())
            return QStringLiteral("Room number should not be blank");
    }
    if (b.mode == MiscBillMode::CreditCard && asciiTrim(b.cardLast).isEmpty())
        return QStringLiteral("Credit card number should not be blank");
    return {};
}
