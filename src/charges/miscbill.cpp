#include "miscbill.h"

const QStringList& miscBillModeTexts()
{
    static const QStringList texts = {QStringLiteral("Cash Bills"), QStringLiteral("Room Service"),
                                      QStringLiteral("G/L Accounts"), QStringLiteral("Other Complimentry"),
                                      QStringLiteral("Credit Card")};
    return texts;
}

QString miscBillModeText(MiscBillMode mode)
{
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
        return QString();
    }
}
