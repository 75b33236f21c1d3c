#include "common/money.h"

#include <gtest/gtest.h>

TEST(Money, ReadsDecimalsExactlyAndRoundsToFourPlaces)
{
    EXPECT_EQ(Money::fromString(QStringLiteral("12.3456")).units(), 123456);
    EXPECT_EQ(Money::fromString(QStringLiteral("-0.5")).units(), -5000);
    EXPECT_EQ(Money::fromString(QStringLiteral("1.00005")).units(), 10001);
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Money::fromVariant(QVariant()).units(), 0);
    EXPECT_EQ(Money::fromVariant(QVariant(QStringLiteral("99.99"))).units(), 999900);
    EXPECT_EQ(Money::fromVariant(QVariant(qint64(3))).units(), 30000);
}

TEST(Money, SumsStayExact)
{
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromDouble(0.1);
    EXPECT_EQ(sum, Money::fromDouble(1.0));
}

TEST(Money, NamedRoundings)
{
    struct Case { const char* value; const char* to2; qint64 whole; qint64 wholeEven; };
    const Case cases[] = {
        {"2.345", "2.35", 2, 2},     {"2.5", "2.50", 3, 2},     {"3.5", "3.50", 4, 4},
        {"-2.345", "-2.35", -2, -2}, {"-2.5", "-2.50", -2, -2}, {"10.4999", "10.50", 10, 10},
    };
    for (const Case& c : cases) {
        const Money m = Money::fromString(QString::fromLatin1(c.value));
        EXPECT_EQ(m.toString00(), QString::fromLatin1(c.to2)) << c.value;
        EXPECT_EQ(m.roundedWhole().units() / Money::Scale, c.whole) << c.value;
        EXPECT_EQ(m.roundedWholeHalfEven().units() / Money::Scale, c.wholeEven) << c.value;
    }
    EXPECT_EQ(Money::fromString(QStringLiteral("100")).times(0.125).toDecimalString(), QStringLiteral("12.5000"));
    EXPECT_EQ(Money::fromString(QStringLiteral("0.0003")).times(0.5).units(), 2); // 1.5 units, away from zero
}
