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
QString particularsInForce(Database& db, const QString& table, const QString& key, qint64 typeId,
                           const QDate& date)
{
    const auto row =
        db.first(QStringLiteral("SELECT Particulars FROM %1 WHERE v_id = ? AND applicable_from <= ? "
                                "ORDER BY applicable_from, %2 LIMIT 1")
                     .arg(table, key),
                 {typeId, date});
    return row ? row->text(QStringLiteral("Particulars")) : QString();
}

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
    const QString select =
        QStringLiteral("SELECT v_id, Voucher, Book, v_met_num%1 AS method, v_man_prevent_dup%1 AS "
                       "prevent_dup, v_auto_start_num%1 AS start_num FROM Voucher_Type ")
            .arg(c);
    const auto row = keyIsId
                         ? db.first(select + QStringLiteral("WHERE v_id = ?"), {PlainNumberValue(typeKey)})
                         : db.first(select + QStringLiteral("WHERE v_name = ? ORDER BY v_id LIMIT 1"),
                                    {asciiTrim(typeKey)});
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

    const QString set = QString::fromLatin1(names.tableSet);
    const QString restart = particularsInForce(db, QStringLiteral("Voucher_%1Restart_Number").arg(set),
                                               QStringLiteral("r_id"), rules.typeId, date);
    const QString suffix = particularsInForce(db, QStringLiteral("Voucher_%1Suffix_number").arg(set),
                                              QStringLiteral("s_id"), rules.typeId, date);
    const QString prefix = particularsInForce(db, QStringLiteral("Voucher_%1Prefix_number").arg(set),
                                              QStringLiteral("p_id"), rules.typeId, date);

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
