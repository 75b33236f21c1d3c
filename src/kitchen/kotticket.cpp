/*
 * Maps ticket modes to their texts and back through one list, and masks card numbers.
 */
#include "kotticket.h"

#include "common/values.h"

const QStringList& kotModeTexts()
{
    // The order must match KotMode's values, because both lookups use the position as the mode.
    static const QStringList texts{QStringLiteral("Cash Bills"), QStringLiteral("Room Service"),
                                   QStringLiteral("G/L Accounts"), QStringLiteral("Other Complimentry"),
                                   QStringLiteral("Credit Card")};
    return texts;
}

QString kotModeText(KotMode mode)
{
    return kotModeTexts().value(int(mode));
}

std::optional<KotMode> kotModeOf(const QString& text)
{
    const qsizetype at = kotModeTexts().indexOf(text);
    return at < 0 ? std::nullopt : std::optional(KotMode(at));
}

QString maskedCardNumber(const QString& number)
{
    const QString trimmed = asciiTrim(number);
    if (trimmed.isEmpty())
        return {};
    // Masking twice changes nothing: XXXX1234 stays XXXX1234.
    return QStringLiteral("XXXX") + trimmed.right(4);
}
