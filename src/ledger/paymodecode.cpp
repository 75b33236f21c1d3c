#include "paymodecode.h"

#include "common/values.h"

QString PayModeName(int payModeCode)
{
    if (payModeCode < 0 || payModeCode >= kUnknownPayMode)
        return QString();
    return QString::fromLatin1(kPayModes[std::size_t(payModeCode)].name);
}

int PayModeCodeOf(const QString& name)
{
    const QString wanted = asciiTrim(name);
    for (const PayMode& mode : kPayModes)
        if (wanted.compare(QLatin1StringView(mode.name), Qt::CaseInsensitive) == 0)
            return int(mode.code);
    return kUnknownPayMode;
}

bool PayModeCarriesInstrument(int payModeCode)
{
    return payModeCode >= 0 && payModeCode < kUnknownPayMode &&
           kPayModes[std::size_t(payModeCode)].carriesInstrument;
}

bool PayModeIsCard(int payModeCode)
{
    return payModeCode == int(PayModeCode::CreditCard) || payModeCode == int(PayModeCode::DebitCard);
}
