#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>

// An amount of money: a whole count of ten-thousandths of the currency unit.
// Sums are exact; a product with a rate is rounded back to four places.
class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static Money fromDouble(double value);
    // Exact decimal reading ("12.3456", "-0.5"); anything else is read as its leading number.
    static Money fromString(const QString& text);
    // A value read from the database or a box: Null and empty give zero.
    static Money fromVariant(const QVariant& value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    bool isZero() const { return m_units == 0; }

    Money times(double rate) const;

    // Rounding rules used by documents.
    Money roundedTo2() const;             // halves away from zero
    Money roundedWhole() const;           // below .50 down, from .50 up
    Money roundedWholeHalfEven() const;   // halves to the even unit

    QString toString00() const;           // "0.00", halves away from zero
    QString toDecimalString() const;      // exact, four places: "12.3400"

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

Q_DECLARE_METATYPE(Money)
