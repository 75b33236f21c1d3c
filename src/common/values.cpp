/*
 * Converts between raw values and the texts the program shows or reads: trimming, lenient number
 * reading, rounding, dates, SQL text, key filters and padding. FormatZeroPadded, FitUpper and the
 * non-const overloads of NullToEmpty and NullToZero may also change the variable they are given,
 * so a caller has to look at both the result and its own variable afterwards.
 */
#include "values.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

QString asciiTrim(const QString& text)
{
    // Only the plain blank is cut; tabs and line breaks at the ends stay.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

double leadingNumber(const QString& text)
{
    // Collects the numeric start of the text in a form strtod reads. "1 234.5kg" gives 1234.5, as
    // blanks are skipped anywhere, and "1d3" gives 1000, as d counts as an exponent mark.
    std::string number;
    bool seenDigit = false;
    bool seenPoint = false;
    bool inExponent = false;
    bool exponentDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // A sign counts only at the start or right after the exponent mark, so "12-3" gives 12.
        if (c >= u'0' && c <= u'9') {
            number += char(c);
            (inExponent ? exponentDigit : seenDigit) = true;
        } else if ((c == u'-' || c == u'+') && (number.empty() || (inExponent && number.back() == 'e'))) {
            number += char(c);
        } else if (c == u'.' && !seenPoint && !inExponent) {
            number += '.';
            seenPoint = true;
        } else if ((c == u'e' || c == u'E' || c == u'd' || c == u'D') && seenDigit && !inExponent) {
            number += 'e';
            inExponent = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0.0;
    // A dangling exponent mark ("12e") counts for nothing.
    while (inExponent && !exponentDigit && !number.empty() && number.back() != 'e')
        number.pop_back();
    if (inExponent && !exponentDigit && !number.empty() && number.back() == 'e')
        number.pop_back();
    return std::strtod(number.c_str(), nullptr);
}

qint64 toWholeHalfEven(double value)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The value has to fit qint64, or
    // the cast is undefined.
    return static_cast<qint64>(std::nearbyint(value));
}

QString numberText(double value)
{
    // Negative zero compares equal too, so it does not print as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3. From 1E+15 upwards the exponent
    // form appears.
    QString text = QString::number(value, 'g', 15);
    return text.replace(u'e', u'E');
}

QString displayDate(const QDate& date)
{
    return formatC(date, QStringLiteral("dd/MMM/yyyy"));
}

QString displayStamp(const QDateTime& stamp)
{
    return formatC(stamp, QStringLiteral("dd/MMM/yyyy hh:mm:ss"));
}

QString formatC(const QDateTime& stamp, const QString& pattern)
{
    // The C locale keeps month names English whatever the system's language; an invalid stamp
    // gives an empty text.
    return stamp.isValid() ? QLocale::c().toString(stamp, pattern) : QString();
}

QString formatC(const QDate& date, const QString& pattern)
{
    return date.isValid() ? QLocale::c().toString(date, pattern) : QString();
}

QString SqlSafeText(const QString& text)
{
    // The doubled quote fits only inside a literal in single quotes, which the caller writes:
    // "Chef's " becomes "chef''s".
    return TrimLower(text).replace(u'\'', QStringLiteral("''"));
}

QString TrimLower(const QString& text)
{
    return asciiTrim(text).toLower();
}

namespace {
constexpr int kBackspace = 8;
constexpr int kComma = 44;
constexpr int kMinus = 45;
constexpr int kPoint = 46;

bool isDigitKey(int key)
{
    return key >= '0' && key <= '9';
}
} // namespace

// The filters return the key to let it through or 0 to drop it. Backspace has to pass, or nothing
// could be deleted.
int NumericKeyFilter(int key, const QString& currentText)
{
    if (isDigitKey(key) || key == kMinus || key == kBackspace)
        return key;
    if (key == kPoint)
        return currentText.contains(u'.') ? 0 : key;
    return 0;
}

int IntegerKeyFilter(int key, const QString&)
{
    return (isDigitKey(key) || key == kMinus || key == kBackspace) ? key : 0;
}

int NumberListKeyFilter(int key, const QString&)
{
    return (isDigitKey(key) || key == kMinus || key == kBackspace || key == kComma) ? key : 0;
}

int PhoneKeyFilter(int key, const QString&)
{
    static const QString kept = QStringLiteral("+-() ");
    // The bound of 128 is tested before the conversion because QChar holds only 16 bits: 65579
    // would be cut to 43, the plus sign.
    return (isDigitKey(key) || key == kBackspace || (key < 128 && kept.contains(QChar(key)))) ? key : 0;
}

QVariant NullToEmpty(QVariant& value)
{
    // A non-const variable comes here and is changed as well; a constant or a temporary takes the
    // other overload.
    if (value.isNull()) {
        value = QStringLiteral("");
        return QStringLiteral("");
    }
    return value;
}

QVariant NullToEmpty(const QVariant& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : value;
}

QVariant NullToZero(QVariant& value)
{
    // The caller gets 0, but the variable itself becomes empty text.
    if (value.isNull()) {
        value = QStringLiteral("");
        return 0;
    }
    return value;
}

QVariant NullToZero(const QVariant& value)
{
    // In Qt 6 a variant holding a null text is not null itself and comes back as it is.
    return value.isNull() ? QVariant(0) : value;
}

void ResetHandOver() {}

namespace {
QString zeroPattern(double number, int width)
{
    if (width <= 0)
        return numberText(number);
    // Whole number, halves away from zero, at least width digits, never cut.
    const double rounded = std::round(number);
    // The sign is dropped: -2.5 rounds to -3 and gives "0003" at width 4, while 12345 stays whole.
    QString digits = QString::number(static_cast<qint64>(std::llabs(static_cast<qint64>(rounded))));
    if (digits.size() < width)
        digits = QString(width - digits.size(), u'0') + digits;
    return digits;
}
} // namespace

QString FormatZeroPadded(qint64& number, int& width)
{
    // The caller's number loses its sign too: -7 at width 3 becomes 7 and returns "007".
    if (number < 0)
        number = -number;
    return zeroPattern(double(number), width);
}

QString FitUpper(QString& text, int& length)
{
    // Cutting changes the caller's text, padding and capitals only the result: "abcdef" at 4
    // becomes "abcd" and returns "ABCD"; "ab" stays and returns "AB" with two blanks.
    if (text.size() > length)
        text = text.left(std::max(length, 0));
    QString result = text;
    if (result.size() < length)
        result += QString(length - result.size(), u' ');
    return result.toUpper();
}

// The caller keeps from + count within the text. In "0712", from 2 and count 2 give 12; a
// character other than 0 to 9 gives -1, and a count of 0 gives 0.
int DigitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}
