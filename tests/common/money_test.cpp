/*
 * Pins down an amount type that counts in units of a ten-thousandth: how it reads text, doubles
 * and variants, how it rounds, and where its range ends. Text goes in through a strict reading
 * that may give nothing or a loose one that throws when out of range, and arithmetic throws as
 * well. The checks compare unit counts or decimal text, so a deviation of a single unit shows.
 * Doubles are held to the result of reading their shortest text.
 */
#include "common/money.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

TEST(Money, ReadsDecimalsExactlyAndRoundsToFourPlaces)
{
    EXPECT_EQ(Money::fromString(QStringLiteral("12.3456")).units(), 123456);
    EXPECT_EQ(Money::fromString(QStringLiteral("-0.5")).units(), -5000);
    // The fifth decimal is a tie and goes up: 1.00005 is 10000.5 units and becomes 10001.
    EXPECT_EQ(Money::fromString(QStringLiteral("1.00005")).units(), 10001);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).units(), 3000);
    // A null variant counts as zero, not as an error.
    EXPECT_EQ(Money::fromVariant(QVariant()).units(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("99.99"))).units(), 999900);
    EXPECT_EQ(Money::fromVariant(QVariant(qint64(3))).units(), 30000);
}

// Each 0.1 becomes exactly 1000 units, so ten of them make 10000. Adding the doubles themselves
// would give slightly less than 1.
TEST(Money, SumsStayExact)
{
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromDouble(0.1);
    EXPECT_EQ(sum, Money::fromDouble(1.0));
}

TEST(Money, NamedRoundings)
{
    struct Case
    {
        const char* value;
        const char* to2;
        qint64 whole;
        qint64 wholeEven;
    };
    const Case cases[] = {
        {"2.345", "2.35", 2, 2},     {"2.5", "2.50", 3, 2},     {"3.5", "3.50", 4, 4},
        {"-2.345", "-2.35", -2, -2}, {"-2.5", "-2.50", -2, -2}, {"10.4999", "10.50", 10, 10},
    };
    for (const Case& c : cases) {
        const Money m = Money::fromString(QString::fromLatin1(c.value));
        // Two places round ties away from zero: 2.345 gives 2.35 and -2.345 gives -2.35.
        EXPECT_EQ(m.toString00(), QString::fromLatin1(c.to2)) << c.value;
        // Whole amounts round ties upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2.
        EXPECT_EQ(m.roundedWhole().units() / Money::Scale, c.whole) << c.value;
        // Ties go to the even neighbour here: 2.5 gives 2 and 3.5 gives 4.
        EXPECT_EQ(m.roundedWholeHalfEven().units() / Money::Scale, c.wholeEven) << c.value;
    }
    EXPECT_EQ(Money::fromString(QStringLiteral("100")).times(0.125).toDecimalString(),
              QStringLiteral("12.5000"));
    EXPECT_EQ(Money::fromString(QStringLiteral("0.0003")).times(0.5).units(), 2); // 1.5 units, away from zero
}

TEST(Money, ReadsOnlyAmountsInsideTheRange)
{
    struct Case
    {
        const char* text;
        std::optional<qint64> units;
    };
    // The range is symmetric. -922337203685477.5808 would still fit a qint64 as units but is
    // refused, so negating an amount cannot overflow. Empty text is zero, while text with stray
    // characters gives nothing.
    const Case cases[] = {
        {"922337203685477.5807", Money::MaxUnits},
        {"-922337203685477.5807", -Money::MaxUnits},
        {"922337203685477.58069", Money::MaxUnits}, // rounds onto the last unit
        {"922337203685477.58075", std::nullopt},    // rounds past it
        {"922337203685477.5808", std::nullopt},
        {"-922337203685477.5808", std::nullopt},
        {"999999999999999.9999", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"100000000000000000000000", std::nullopt},
        {"", 0},
        {"12A", std::nullopt},
        {"1.2.3", std::nullopt},
        {" 12.5 ", 125000},
    };
    for (const Case& c : cases) {
        const auto m = Money::parse(QString::fromLatin1(c.text));
        // Maps the amount to its units first, so that a refused text compares as an empty optional
        // and not as zero.
        EXPECT_EQ(m ? std::optional<qint64>(m->units()) : std::nullopt, c.units) << c.text;
    }
    EXPECT_THROW(Money::fromString(QStringLiteral("999999999999999.9999")), MoneyRangeError);
    EXPECT_THROW(Money::fromString(QStringLiteral("9223372036854775807")), MoneyRangeError);
    EXPECT_THROW(Money::fromDouble(1e15), MoneyRangeError);
    // 2^60 fits a qint64, but not once it is multiplied by 10000 to get units.
    EXPECT_THROW(Money::fromVariant(QVariant(qint64(1) << 60)), MoneyRangeError);
    EXPECT_EQ(Money::fromString(QStringLiteral("12A")).units(), 120000); // loose text: its leading number
}

TEST(Money, ArithmeticReportsInsteadOfWrapping)
{
    const Money top = Money::fromUnits(Money::MaxUnits);
    EXPECT_THROW(top + Money::fromUnits(1), MoneyRangeError);
    // Negating the top amount works; one unit further down is refused.
    EXPECT_THROW(-top - Money::fromUnits(1), MoneyRangeError);
    EXPECT_THROW(top.times(1.5), MoneyRangeError);
    // The fraction .5807 would round up to 922337203685478, which lies past the top.
    EXPECT_THROW(top.roundedWhole(), MoneyRangeError);
    EXPECT_EQ((top - top).units(), 0);
    // A year of large bills adds up exactly until it would pass the range.
    Money year;
    const Money bill = Money::fromString(QStringLiteral("1000000000000.0001"));
    for (int i = 0; i < 365; ++i)
        year += bill;
    EXPECT_EQ(year.toDecimalString(), QStringLiteral("365000000000000.0365"));
    // The range holds 922 such bills. 365 are already in, so 557 more fit and the 558th throws,
    // well inside the 600 rounds.
    EXPECT_THROW(for (int i = 0; i < 600; ++i) year += bill, MoneyRangeError);
}

TEST(Money, ShowsAndReadsItsOwnDecimalText)
{
    for (const char* text :
         {"922337203685477.5807", "123456789012.3456", "-0.0001", "100000000000", "12.5"}) {
        const Money m = Money::fromString(QString::fromLatin1(text));
        // toText drops trailing zeros and a bare point, unlike toDecimalString, which writes 12.5
        // as 12.5000.
        EXPECT_EQ(m.toText(), QString::fromLatin1(text));
        EXPECT_EQ(Money::fromString(m.toText()), m);
    }
    EXPECT_EQ(Money::fromDouble(123456789012.3456).toDecimalString(), QStringLiteral("123456789012.3456"));
    // The double nearest 2.675 lies just below it, so rounding its binary value would give 2.67.
    // Its shortest text is 2.675, a tie that goes up.
    EXPECT_EQ(Money::fromDouble(2.675).toString00(), QStringLiteral("2.68"));
}

// A double is read as its shortest decimal text, whichever way the reading gets there: amounts of
// four places and their neighbouring doubles, ties past the fourth place, and both sides of 2^39,
// where neighbouring doubles start to lie 1/8192 apart.
TEST(Money, ReadsADoubleAsItsShortestText)
{
    // The reference result: format the double as its shortest text, then parse that.
    const auto throughText = [](double v) {
        return Money::fromString(QString::number(v, 'f', QLocale::FloatingPointShortest));
    };
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.00005,
                                  -0.00005,
                                  1.00005,
                                  2.675,
                                  0.1 + 0.2,
                                  1e-9,
                                  1234.56789,
                                  -99.995,
                                  0x1p39 - 0.5,
                                  0x1p39 - 1e-4,
                                  0x1p39,
                                  0x1p39 + 0.0001,
                                  549755813887.9999,
                                  123456789012.3456,
                                  999999999999.99,
                                  -999999999999.99,
                                  5e12 + 0.1};
    // The fixed seed gives the same values on every run.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 20000; ++i) {
        // Amounts stay below 10^12. The random shift of 0 to 49 bits spreads them over many
        // magnitudes; without it nearly all would be large.
        const qint64 units = qint64(random() % 10'000'000'000'000'000ULL) >> (random() % 50);
        const double v = (i % 2 ? -1.0 : 1.0) * double(units) / 1e4;
        // The doubles directly above and below are added, since a shortcut in the reading would
        // most likely slip there.
        values.insert(values.end(), {v, std::nextafter(v, 1e300), std::nextafter(v, -1e300)});
    }
    for (double v : values)
        ASSERT_EQ(Money::fromDouble(v), throughText(v)) << QString::number(v, 'g', 17).toStdString();
}
