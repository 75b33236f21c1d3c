#include "money.h"

#include "values.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace {

// A rounded amount can step past the last unit of the range.
qint64 inRange(__int128 units)
{
    if (units > Money::MaxUnits || units < -Money::MaxUnits)
        throw MoneyRangeError();
    return qint64(units);
}

qint64 divRoundHalfAway(qint64 units, qint64 step)
{
    qint64 q = units / step;
    qint64 r = units % step;
    if (std::llabs(r) * 2 >= step)
        q += units < 0 ? -1 : 1;
    return inRange(__int128(q) * step);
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
    if (std::fabs(value) >= double(MaxUnits) / double(Scale))
        throw MoneyRangeError();
    // Below 2^39 two amounts of four places lie further apart than the value's neighbours, so at most
    // one of them reads back as the value, and that one is its shortest text: found without the text,
    // as a long list of amounts is read.
    if (std::fabs(value) < 0x1p39) {
        const double units = std::nearbyint(value * double(Scale));
        if (units / double(Scale) == value)
            return Money(qint64(units));
    }
    // Through the shortest decimal text that reads back as the value, so 2.675 is 2.675 and not
    // 2.67499..., and an amount of many digits keeps every digit the value holds.
    const auto m = parse(QString::number(value, 'f', QLocale::FloatingPointShortest));
    if (!m)
        throw MoneyRangeError();
    return *m;
}

std::optional<Money> Money::parse(const QString& text)
{
    const QString t = asciiTrim(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Digits are gathered as units (four places) in unsigned 64 bits, so the bound is checked exactly.
    constexpr quint64 limit = quint64(MaxUnits);
    quint64 units = 0;
    int digits = 0;
    int places = -1; // -1 before the point
    bool roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && places < 0) {
            places = 0;
            continue;
        }
        if (c.unicode() < '0' || c.unicode() > '9')
            return std::nullopt;
        ++digits;
        if (places >= 4) {
            if (places == 4)
                roundUp = c.unicode() >= '5';
            ++places;
            continue;
        }
        if (places >= 0)
            ++places;
        if (units > limit / 10)
            return std::nullopt;
        units = units * 10 + quint64(c.unicode() - '0');
        if (units > limit)
            return std::nullopt;
    }
    if (digits == 0 && !t.isEmpty())
        return std::nullopt;
    for (int k = std::max(places, 0); k < 4; ++k) {
        if (units > limit / 10)
            return std::nullopt;
        units *= 10;
    }
    if (roundUp)
        ++units;
    if (units > limit)
        return std::nullopt;
    const qint64 value = qint64(units);
    return Money(negative ? -value : value);
}

Money Money::fromString(const QString& text)
{
    if (const auto m = parse(text))
        return *m;
    const QString t = asciiTrim(text);
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*$"));
    if (plain.match(t).hasMatch())
        throw MoneyRangeError();
    // Exponent forms and loose text: the leading number.
    return fromDouble(leadingNumber(t));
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
    case QMetaType::ULongLong: {
        qint64 units = 0;
        if (__builtin_mul_overflow(value.toLongLong(), Scale, &units) || units < -MaxUnits)
            throw MoneyRangeError();
        return Money(units);
    }
    default:
        return fromString(value.toString());
    }
}

Money Money::times(double rate) const
{
    const long double product = static_cast<long double>(m_units) * static_cast<long double>(rate);
    if (!std::isfinite(product) || std::fabs(product) > static_cast<long double>(MaxUnits))
        throw MoneyRangeError();
    return Money(static_cast<qint64>(std::llroundl(product)));
}

Money Money::roundedTo2() const
{
    return Money(divRoundHalfAway(m_units, 100));
}

Money Money::roundedWhole() const
{
    const __int128 x = __int128(m_units) + Scale / 2;
    return Money(inRange(x - ((x % Scale) + Scale) % Scale));
}

Money Money::roundedWholeHalfEven() const
{
    qint64 q = floorDiv(m_units, Scale);
    const qint64 r = m_units - q * Scale;
    if (r * 2 > Scale || (r * 2 == Scale && (q % 2 != 0)))
        ++q;
    return Money(inRange(__int128(q) * Scale));
}

QString Money::toString00() const
{
    // Put together by hand: grids and registers print thousands of these.
    const qint64 cents = roundedTo2().m_units / 100;
    const qint64 a = std::llabs(cents);
    QString text = QString::number(a / 100);
    if (cents < 0)
        text.prepend(u'-');
    const int c = int(a % 100);
    text += u'.';
    text += QChar(char16_t(u'0' + c / 10));
    text += QChar(char16_t(u'0' + c % 10));
    return text;
}

QString Money::toDecimalString() const
{
    const qint64 a = std::llabs(m_units);
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 ? QStringLiteral("-") : QString())
        .arg(a / Scale)
        .arg(a % Scale, 4, 10, QLatin1Char('0'));
}

QString Money::toText() const
{
    QString text = toDecimalString();
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString format00(double value)
{
    return Money::fromDouble(value).toString00();
}

QString FormatImpliedDecimals(double& amount, int& width)
{
    if (amount < 0)
        amount = -amount;
    if (width <= 0)
        return numberText(amount * 100.0);
    // Times 100 in decimal so that 12.345 gives 1235 as a person would expect.
    qint64 cents = Money::fromDouble(amount).roundedTo2().units() / 100;
    return FormatZeroPadded(cents, width);
}
