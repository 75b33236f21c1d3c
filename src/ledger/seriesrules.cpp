#include "seriesrules.h"

#include "common/database.h"
#include "common/values.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

struct SetupNames
{
    const char* columnSuffix;
    const char* tableSet;
};

SetupNames namesOf(SeriesSetup setup)
{
    switch (setup) {
    case SeriesSetup::Invoice:
        return {"_I", "Invoice_"};
    case SeriesSetup::Challan:
        return {"_C", "Challan_"};
    case SeriesSetup::Ledger:
        break;
    }
    return {"", ""};
}

// The Particulars of the row in force: the earliest applicable_from on or before the date.
QString escapeLike(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return text;
}

bool isWholeNumberText(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^ *[+-]?[0-9]{1,18} *$"));
    return whole.match(text).hasMatch();
}

// A whole number in 64 bits; past them the largest value of the sign.
qint64 saturated(double value)
{
    constexpr double limit = 9.2e18;
    if (!(value < limit))
        return value > 0 ? std::numeric_limits<qint64>::max() : 0;
    if (!(value > -limit))
        return -std::numeric_limits<qint64>::max();
    return qint64(value);
}

} // namespace

qint64 PlainNumberValue(const QString& text)
{
    if (isWholeNumberText(text))
        return asciiTrim(text).toLongLong();
    return saturated(std::nearbyint(leadingNumber(text)));
}

bool IsNumericText(const QString& text)
{
    static const QRegularExpression numeric(
        QStringLiteral("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eEdD][+-]?[0-9]+)?\\s*$"));
    return numeric.match(text).hasMatch();
}

QString PlainNumberPlus(const QString& text, qint64 delta)
{
    if (isWholeNumberText(text))
        return QString::number(asciiTrim(text).toLongLong() + delta);
    return numberText(leadingNumber(text) + double(delta));
}

std::optional<SeriesRules> SeriesRules::load(Database& db, SeriesSetup setup, const QString& typeKey,
                                             bool keyIsId, const QDate& date)
{
    const SetupNames names = namesOf(setup);
    const QString c = QString::fromLatin1(names.columnSuffix);
    const QString set = QString::fromLatin1(names.tableSet);
    // The type and the restart, suffix and prefix in force on the date, in one read.
    const auto inForce = [&set](const char* table, const char* key) {
        return QStringLiteral("(SELECT Particulars FROM Voucher_%1%2 p WHERE p.v_id = t.v_id AND "
                              "p.applicable_from <= ? ORDER BY p.applicable_from, p.%3 LIMIT 1)")
            .arg(set, QString::fromLatin1(table), QString::fromLatin1(key));
    };
    const QString select =
        QStringLiteral("SELECT t.v_id, t.Voucher, t.Book, t.v_met_num%1 AS method, t.v_man_prevent_dup%1 AS "
                       "prevent_dup, t.v_auto_start_num%1 AS start_num, %2 AS restart, %3 AS suffix, %4 AS "
                       "prefix FROM Voucher_Type t ")
            .arg(c, inForce("Restart_Number", "r_id"), inForce("Suffix_number", "s_id"),
                 inForce("Prefix_number", "p_id"));
    const auto row = keyIsId ? db.first(select + QStringLiteral("WHERE t.v_id = ?"),
                                        {date, date, date, PlainNumberValue(typeKey)})
                             : db.first(select + QStringLiteral("WHERE t.v_name = ? ORDER BY t.v_id LIMIT 1"),
                                        {date, date, date, asciiTrim(typeKey)});
    if (!row)
        return std::nullopt;

    SeriesRules rules;
    rules.setup = setup;
    rules.typeId = row->integer(QStringLiteral("v_id"));
    rules.voucherKind = row->value(QStringLiteral("Voucher"));
    rules.book = row->value(QStringLiteral("Book"));
    rules.manualMethod = asciiTrim(row->text(QStringLiteral("method"))).startsWith(u'M', Qt::CaseInsensitive);
    rules.allTypes = row->flag(QStringLiteral("prevent_dup"));
    rules.startNumber =
        row->isNull(QStringLiteral("start_num")) ? 1 : row->integer(QStringLiteral("start_num"));

    const QString restart = row->text(QStringLiteral("restart"));
    const QString suffix = row->text(QStringLiteral("suffix"));
    const QString prefix = row->text(QStringLiteral("prefix"));

    // A restart period puts the date behind the prefix, so each day, month or year is a series of its own.
    QString dateCode;
    const QString period = asciiTrim(restart).left(1).toLower();
    if (period == u"d")
        dateCode = formatC(date, QStringLiteral("yyyyMMdd"));
    else if (period == u"m")
        dateCode = formatC(date, QStringLiteral("yyyyMM"));
    else if (period == u"y")
        dateCode = formatC(date, QStringLiteral("yyyy"));
    rules.prefix = TrimLower(prefix + dateCode);
    rules.suffix = TrimLower(suffix);
    return rules;
}

SqlParams SeriesRules::affixes() const
{
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    return {text(prefix), text(suffix)};
}

QString SeriesRules::compose(qint64 serial) const
{
    return prefix + QString::number(serial) + suffix;
}

QString SeriesRules::likePattern() const
{
    return escapeLike(prefix) + u'%' + escapeLike(suffix);
}

bool SeriesRules::belongs(const QString& number) const
{
    return number.size() > prefix.size() + suffix.size() && number.startsWith(prefix, Qt::CaseInsensitive) &&
           number.endsWith(suffix, Qt::CaseInsensitive);
}

qint64 SeriesRules::plainValue(const QString& number) const
{
    if (setup == SeriesSetup::Ledger)
        return PlainNumberValue(number);
    return saturated(std::trunc(leadingNumber(number)));
}

SeriesRules::Serial SeriesRules::serialOf(const QString& number) const
{
    if (!patterned())
        return {plainValue(number), IsNumericText(number)};
    // The middle part is cut by the lengths the composed numbers carry (trimmed prefix and suffix).
    const qsizetype length = number.size() - prefix.size() - suffix.size();
    const QString middle = length > 0 ? number.mid(prefix.size(), length) : QString();
    return {saturated(std::trunc(leadingNumber(middle))), IsNumericText(middle)};
}

bool SeriesRules::withinRange(const QString& number) const
{
    if (patterned() && !belongs(number))
        return true; // not a number of this series
    const qint64 serial = serialOf(number).value;
    return serial <= kMaxSeriesSerial && serial >= -kMaxSeriesSerial;
}
