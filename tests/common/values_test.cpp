/*
 * Pins the exact results of small helpers that clean text, filter keystrokes, format numbers and
 * dates, and pad text, by comparing fixed inputs with literal outputs. The tests share no state,
 * so they can run in any order. Several helpers write into the variable they are given, so those
 * tests check both the returned value and what the caller's variable holds afterwards. Where many
 * inputs go through one signature, a local table of cases is walked in a loop and the failing
 * input is printed.
 */
#include "common/money.h"
#include "common/tickettext.h"
#include "common/values.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(SqlSafeText, TrimsLowersAndDoublesApostrophes)
{
    EXPECT_EQ(SqlSafeText(QStringLiteral("  Don't Stop")), QStringLiteral("don''t stop"));
    // QString's == treats a null and an empty string as equal, so this holds whichever of the two
    // comes back.
    EXPECT_EQ(SqlSafeText(QString()), QString());
    EXPECT_EQ(TrimLower(QStringLiteral("  ABC d ")), QStringLiteral("abc d"));
}

TEST(KeyFilters, PassOrDiscardAsEachBoxExpects)
{
    struct Case
    {
        int (*filter)(int, const QString&);
        int key;
        const char* text;
        int expected;
    };
    // A filter gets the key and the text already in the box, and returns the key to let it pass or
    // 0 to discard it. The point depends on that text: "12.5" already has one, so another is
    // dropped, while "125" still takes it. A minus passes even on "-5".
    const Case cases[] = {
        {NumericKeyFilter, '.', "12.5", 0},
        {NumericKeyFilter, '.', "125", '.'},
        {NumericKeyFilter, 13, "", 0},
        {NumericKeyFilter, '-', "-5", '-'},
        {NumericKeyFilter, '7', "", '7'},
        {NumericKeyFilter, 8, "1", 8},
        {NumericKeyFilter, 'a', "", 0},
        {IntegerKeyFilter, '.', "", 0},
        {IntegerKeyFilter, '-', "", '-'},
        {IntegerKeyFilter, ',', "", 0},
        {NumberListKeyFilter, ',', "", ','},
        {NumberListKeyFilter, '.', "", 0},
        {NumberListKeyFilter, '3', "", '3'},
        // A telephone number keeps how it is written; nothing else gets in.
        {PhoneKeyFilter, '+', "", '+'},
        {PhoneKeyFilter, ' ', "+41", ' '},
        {PhoneKeyFilter, '(', "", '('},
        {PhoneKeyFilter, ')', "(0", ')'},
        {PhoneKeyFilter, '-', "", '-'},
        {PhoneKeyFilter, '4', "", '4'},
        {PhoneKeyFilter, 8, "1", 8},
        {PhoneKeyFilter, 'x', "", 0},
        {PhoneKeyFilter, '.', "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter(c.key, QString::fromLatin1(c.text)), c.expected) << c.key << " on " << c.text;
}

TEST(NullHandling, NullBecomesEmptyTextInTheCallersVariable)
{
    QVariant null;
    EXPECT_EQ(NullToZero(null), QVariant(0));
    EXPECT_EQ(null, QVariant(QStringLiteral("")));

    QVariant text(QStringLiteral("12.5"));
    EXPECT_EQ(NullToZero(text), QVariant(QStringLiteral("12.5")));

    // A fresh null is needed: the call above left empty text in the first variable.
    QVariant null2;
    EXPECT_EQ(module_teno::NullToEmpty(null2), QVariant(QStringLiteral("")));
    EXPECT_EQ(null2, QVariant(QStringLiteral("")));
    QVariant number(7);
    EXPECT_EQ(NullToEmpty(number), QVariant(7));
}

TEST(FormatImpliedDecimals, DigitsOfHundredthsAndTheSignClearedInTheCaller)
{
    double amount = -7.2;
    int width = 5;
    EXPECT_EQ(FormatImpliedDecimals(amount, width), QStringLiteral("00720"));
    EXPECT_EQ(amount, 7.2);

    struct Case
    {
        double amount;
        int width;
        const char* expected;
    };
    // The amount is taken in hundredths, rounded and padded with zeros: -3.456 gives 345.6, then
    // 346, then "0346". The width is only a minimum, so 123456.78 keeps its eight digits at width
    // 3.
    const Case cases[] = {
        {12.5, 6, "001250"}, {-3.456, 4, "0346"}, {123456.78, 3, "12345678"}, {1.5, 0, "150"}};
    for (const Case& c : cases) {
        // Copied because the helper changes its amount and the table is const.
        double a = c.amount;
        int w = c.width;
        EXPECT_EQ(FormatImpliedDecimals(a, w), QString::fromLatin1(c.expected)) << c.amount;
    }
}

TEST(FormatZeroPaddedAndFitUpper, ChangeTheCallersArguments)
{
    qint64 n = -42;
    int w = 5;
    EXPECT_EQ(FormatZeroPadded(n, w), QStringLiteral("00042"));
    EXPECT_EQ(n, 42);

    QString text = QStringLiteral("abcdef");
    int len = 4;
    // The result is cut, padded and in capitals, but the caller's text is only cut: it keeps its
    // case and gains no blanks.
    EXPECT_EQ(FitUpper(text, len), QStringLiteral("ABCD"));
    EXPECT_EQ(text, QStringLiteral("abcd"));
    QString shortText = QStringLiteral("ab");
    EXPECT_EQ(FitUpper(shortText, len), QStringLiteral("AB  "));
    EXPECT_EQ(shortText, QStringLiteral("ab"));
}

TEST(TicketText, PadAndCentre)
{
    struct Case
    {
        QString (*fn)(const QString&, int);
        const char* text;
        int width;
        const char* expected;
    };
    // Here d is the width less the text's length. The left side gets d / 2 rounded half to even:
    // 0.5 gives 0, 1.5 gives 2, 2.5 gives 2, 3.5 gives 4. Text that is too long keeps its first
    // characters, also in PadLeft; a width of 0 or -1 cuts nothing.
    const Case cases[] = {
        {PadRight, "0123456789", 20, "0123456789          "},
        {PadLeft, "abcdef", 3, "abc"},
        {PadLeft, "ab", 4, "  ab"},
        {PadRight, "abc", 0, "abc"},
        {CenterText, "ab", 3, "ab "},       // d = 1: the blank goes right
        {CenterText, "ab", 5, "  ab "},     // d = 3
        {CenterText, "ab", 7, "  ab   "},   // d = 5
        {CenterText, "ab", 9, "    ab   "}, // d = 7
        {CenterText, "abcdef", 4, "abcd"},
        {CenterText, "abc", -1, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.expected))
            << c.text << " / " << c.width;
}

TEST(ValueConversions, LeadingNumberWholeNumbersAndTexts)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    // Blanks are skipped even between digits, so " 1 2 " reads as 12. Reading stops at a second
    // point, and an exponent without digits is ignored.
    const Case cases[] = {{"12A", 12}, {"", 0},        {"A12", 0},    {" 1 2 ", 12}, {"-3.5x", -3.5},
                          {".5", 0.5}, {"1.2.3", 1.2}, {"2e3", 2000}, {"12e", 12},   {"+7", 7}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;

    EXPECT_EQ(toWholeHalfEven(2.5), 2);
    EXPECT_EQ(toWholeHalfEven(3.5), 4);
    EXPECT_EQ(toWholeHalfEven(-2.5), -2);
    EXPECT_EQ(toWholeHalfEven(2.6), 3);

    // As a double, 2.675 lies slightly below its decimal form, so rounding the binary value would
    // give 2.67. The expected texts round the decimal form, halves away from zero.
    EXPECT_EQ(format00(2.675), QStringLiteral("2.68"));
    EXPECT_EQ(format00(-1.005), QStringLiteral("-1.01"));
    EXPECT_EQ(format00(0), QStringLiteral("0.00"));
    EXPECT_EQ(numberText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(numberText(3.0), QStringLiteral("3"));
    EXPECT_EQ(numberText(-0.25), QStringLiteral("-0.25"));

    // Character 160 is the no-break space, which QString::trimmed() would remove; asciiTrim must
    // leave it and take only the plain blank at the end.
    const QString tagged = QString(QChar(160)) + QStringLiteral(" x ");
    EXPECT_EQ(asciiTrim(tagged), QString(QChar(160)) + QStringLiteral(" x"));
    EXPECT_EQ(asciiTrim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
}

TEST(ValueConversions, DisplayFormatsUseTheCLocale)
{
    // The English month name must come out whatever the language of the machine.
    EXPECT_EQ(displayDate(QDate(2024, 1, 5)), QStringLiteral("05/Jan/2024"));
    EXPECT_EQ(displayStamp(QDateTime(QDate(2024, 12, 31), QTime(18, 4, 9))),
              QStringLiteral("31/Dec/2024 18:04:09"));
    EXPECT_EQ(displayDate(QDate()), QString());
}
