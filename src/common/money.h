#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

// An amount outside what Money and the money columns hold, met in reading or in arithmetic.
class MoneyRangeError : public std::overflow_error
{
public:
    MoneyRangeError() : std::overflow_error("amount out of range") {}
};

// An amount of money: a whole count of ten-thousandths of the currency unit.
// Sums are exact; a product with a rate is rounded back to four places.
class Money
{
public:
    static constexpr qint64 Scale = 10000;
    // The largest amount in units, either sign: what a 64-bit count holds, inside NUMERIC(19,4).
    static constexpr qint64 MaxUnits = std::numeric_limits<qint64>::max();
    // The largest amount a box takes, either sign: 99,999,999,999.99, which every database keeps
    // exactly, and whose sums and products with the rates of a bill stay far inside MaxUnits.
    static constexpr qint64 MaxEntryUnits = 999'999'999'999'900;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    // Through the value's shortest decimal text. Throws MoneyRangeError past the range.
    static Money fromDouble(double value);
    // Exact decimal reading ("12.3456", "-0.5"); anything else is read as its leading number.
    // Throws MoneyRangeError past the range.
    static Money fromString(const QString& text);
    // A plain decimal text ("", "12", "-0.5", "1.23456") in range, or nothing: what a box accepts.
    static std::optional<Money> parse(const QString& text);
    // A value read from the database or a box: Null and empty give zero.
    static Money fromVariant(const QVariant& value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    bool isZero() const { return m_units == 0; }
    bool fitsEntry() const { return m_units >= -MaxEntryUnits && m_units <= MaxEntryUnits; }

    Money times(double rate) const;

    // Rounding rules used by documents.
    Money roundedTo2() const;           // halves away from zero
    Money roundedWhole() const;         // below .50 down, from .50 up
    Money roundedWholeHalfEven() const; // halves to the even unit

    QString toString00() const;      // "0.00", halves away from zero
    QString toDecimalString() const; // exact, four places: "12.3400"
    QString toText() const;          // exact, shortest: "12.34", "5"

    // Arithmetic throws MoneyRangeError rather than wrap.
    constexpr Money operator-() const { return Money(-m_units); }
    Money operator+(Money o) const { return Money(checked(m_units, o.m_units)); }
    Money operator-(Money o) const { return Money(checked(m_units, -o.m_units)); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    static qint64 checked(qint64 a, qint64 b)
    {
        qint64 sum = 0;
        if (__builtin_add_overflow(a, b, &sum) || sum < -MaxUnits)
            throw MoneyRangeError();
        return sum;
    }
    qint64 m_units = 0;
};

Q_DECLARE_METATYPE(Money)

// Amount formats of a plain number, rounded in decimal as the money type rounds.
// "0.00" with halves away from zero.
QString format00(double value);
// Digits of amount * 100 padded to width; a negative amount in the caller's variable is made positive.
QString FormatImpliedDecimals(double& amount, int& width);
