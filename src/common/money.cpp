#include "money.h"

#include "values.h"

#include <cmath>
#include <cstdlib>

namespace {

qint64 divRoundHalfAway(qint64 units, qint64 step)
{
    qint64 q = units / step;
    qint64 r = units % step;
    if (std::llabs(r) * 2 >= step)
        q += units < 0 ? -1 : 1;
    return q * step;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Money();
    // Through the value's shortest decimal text, so 2.675 is 2.675 and not 2.67499...
    return fromString(QString::number(value, 'g', 15));
}

Money Money::fromString(const QString& text)
{
    const QString t = asciiTrim(text);
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        whole = whole * 10 + (t[i].unicode() - '0');
        ++i;
        ++digits;
    }
    qint64 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            if (fracDigits < 4) {
                frac = frac * 10 + (t[i].unicode() - '0');
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundUp = t[i].unicode() >= '5';
                ++fracDigits;
            }
            ++i;
            ++digits;
        }
    }
    if (i != t.size() || digits == 0) {
        // Exponent forms and loose text: read the leading number as a double.
        const double v = leadingNumber(t);
        return Money(std::llround(v * double(Scale)));
    }
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    qint64 units = whole * Scale + frac + (roundUp ? 1 : 0);
    return Money(negative ? -units : units);
}

Money Money::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    if (value.canConvert<Money>() && value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money(value.toLongLong() * Scale);
    default:
        return fromString(value.toString());
    }
}

Money Money::times(double rate) const
{
    const long double product = static_cast<long double>(m_units) * static_cast<long double>(rate);
    return Money(static_cast<qint64>(std::llroundl(product)));
}

Money Money::roundedTo2() const
{
    return Money(divRoundHalfAway(m_units, 100));
}

Money Money::roundedWhole() const
{
    return Money(floorDiv(m_units + Scale / 2, Scale) * Scale);
}

Money Money::roundedWholeHalfEven() const
{
    qint64 q = floorDiv(m_units, Scale);
    const qint64 r = m_units - q * Scale;
    if (r * 2 > Scale || (r * 2 == Scale && (q % 2 != 0)))
        ++q;
    return Money(q * Scale);
}

QString Money::toString00() const
{
    const qint64 cents = roundedTo2().m_units / 100;
    const qint64 a = std::llabs(cents);
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toDecimalString() const
{
    const qint64 a = std::llabs(m_units);
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 ? QStringLiteral("-") : QString())
        .arg(a / Scale)
        .arg(a % Scale, 4, 10, QLatin1Char('0'));
}
