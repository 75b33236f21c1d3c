#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Value conversions with the exact meanings the stored data and the screens rely on.

// Removes ASCII blanks (character 32) from both ends; tags such as character 160 stay.
QString asciiTrim(const QString& text);

// The number in text[from, from + count) when it is all digits, else -1.
int DigitsAt(QStringView text, qsizetype from, qsizetype count);

// The leading number of a text: blanks are skipped, "12A" is 12, "" and "A" are 0.
double leadingNumber(const QString& text);

// Conversion to a whole number with halves to the even number (2.5 is 2, 3.5 is 4).
qint64 toWholeHalfEven(double value);

// The shortest text of a number: 12.5 is "12.5", 3.0 is "3".
QString numberText(double value);

// Display formats, always in the C locale.
QString displayDate(const QDate& date);       // "dd/MMM/yyyy"
QString displayStamp(const QDateTime& stamp); // "dd/MMM/yyyy hh:mm:ss"
QString formatC(const QDateTime& stamp, const QString& pattern);
QString formatC(const QDate& date, const QString& pattern);

// Trims, lower-cases and doubles apostrophes. Values still reach SQL only as bound parameters;
// this keeps the stored form that callers depend on.
QString SqlSafeText(const QString& text);
QString TrimLower(const QString& text);

// Key filters for entry boxes: the key code, or 0 to discard the key.
int NumericKeyFilter(int key, const QString& currentText);
int IntegerKeyFilter(int key, const QString& unused = QString());
int NumberListKeyFilter(int key, const QString& unused = QString());
// A telephone number: digits and the "+", blanks, hyphens and brackets it is written with.
int PhoneKeyFilter(int key, const QString& unused = QString());

// Null handling of field values. A Null variable passed in becomes empty text.
QVariant NullToEmpty(QVariant& value);
QVariant NullToEmpty(const QVariant& value);
QVariant NullToZero(QVariant& value);
QVariant NullToZero(const QVariant& value);

// Called by the stay and booking windows after a bill window they opened has closed; nothing to do.
void ResetHandOver();

// Digits of number padded to width; a negative number in the caller's variable is made positive.
QString FormatZeroPadded(qint64& number, int& width);
// Upper-case text of exactly length characters; a longer text is cut in the caller's variable.
QString FitUpper(QString& text, int& length);

namespace module_teno {
using ::NullToEmpty;
}
