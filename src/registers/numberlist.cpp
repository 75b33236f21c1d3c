/*
 * Expands typed text into number texts, up to a limit, and picks out those that are whole numbers.
 */
#include "numberlist.h"

#include "common/values.h"

#include <algorithm>

namespace {

// A range bound as a whole number, kept inside 64 bits.
qint64 bound(const QString& text)
{
    // Clamping comes first because a larger double would not fit the 64-bit result.
    return toWholeHalfEven(std::clamp(leadingNumber(text), -9.0e18, 9.0e18));
}

} // namespace

std::optional<QStringList> NumberList::parse(const QString& text)
{
    QStringList numbers;
    if (asciiTrim(text).isEmpty())
        return numbers;
    for (const QString& item : text.split(QLatin1Char(','))) {
        const int dash = item.indexOf(QLatin1Char('-'));
        if (dash < 0) {
            numbers << numberText(leadingNumber(item));
        } else {
            const int second = item.indexOf(QLatin1Char('-'), dash + 1);
            const qint64 from = bound(item.left(dash));
            // For "1-3-9" the dashes are at 1 and 3, so one character is taken and the bound is 3.
            const qint64 to = bound(item.mid(dash + 1, second < 0 ? -1 : second - dash - 1));
            if (from > to)
                continue;
            // Tested before the loop, in doubles so the difference cannot overflow. On an empty
            // list "1-10000" passes (9999 < 10000) and "1-10001" is refused.
            if (double(to) - double(from) >= double(kMaxNumbers - numbers.size()))
                return std::nullopt;
            for (qint64 n = from; n <= to; ++n)
                numbers << QString::number(n);
        }
        if (numbers.size() > kMaxNumbers)
            return std::nullopt;
    }
    return numbers;
}

std::vector<qint64> NumberList::wholeNumbers(const QStringList& numbers)
{
    std::vector<qint64> whole;
    for (const QString& n : numbers) {
        bool ok = false;
        // Texts such as "2.5" fail here and are dropped.
        const qint64 value = n.toLongLong(&ok);
        if (ok)
            whole.push_back(value);
    }
    return whole;
}
