#pragma once

#include "common/database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// The largest serial a series gives: eighteen digits, what a number's 64-bit shadow holds with room.
inline constexpr qint64 kMaxSeriesSerial = 999'999'999'999'999'999;

// Which numbering columns of Voucher_Type and which dated prefix, suffix and restart tables a
// series reads: ledger vouchers, invoice-like documents (invoices, material documents, sales
// orders) or challans.
enum class SeriesSetup
{
    Ledger,
    Invoice,
    Challan
};

// The numbering rules of one voucher type on one document date.
class SeriesRules
{
public:
    // Reads the type by v_id (keyIsId) or by v_name, and the prefix, suffix and restart rows in force
    // on the date: of each table the row with the earliest applicable_from on or before the date.
    static std::optional<SeriesRules> load(Database& db, SeriesSetup setup, const QString& typeKey,
                                           bool keyIsId, const QDate& date);

    SeriesSetup setup = SeriesSetup::Ledger;
    qint64 typeId = 0;
    QVariant voucherKind; // Voucher_Type.Voucher, Null when not set
    QVariant book;        // Voucher_Type.Book
    bool manualMethod = false;
    bool allTypes = false; // the series and its duplicate test run over every type together
    qint64 startNumber = 1;
    // The effective prefix (prefix and date code of the restart period) and the suffix as composed
    // numbers carry them: trimmed and lower-cased.
    QString prefix;
    QString suffix;

    bool patterned() const { return !prefix.isEmpty() || !suffix.isEmpty(); }
    // Prefix and suffix as bound values: an absent one is empty text, never Null.
    SqlParams affixes() const;
    QString compose(qint64 serial) const;
    // The LIKE pattern of the series' numbers (prefix, anything, suffix), wildcards of the texts escaped
    // with a backslash.
    QString likePattern() const;
    // A number belongs to a patterned series when it is longer than prefix and suffix together and
    // begins and ends with them, letter case ignored.
    bool belongs(const QString& number) const;

    // What a plain number counts as: ledger vouchers round it to the nearest whole number, halves to
    // even; documents take its leading digits, the fraction cut off.
    qint64 plainValue(const QString& number) const;
    // What a stored number counts as in this series: its value and whether it takes part in moves.
    struct Serial
    {
        qint64 value = 0;
        bool numeric = false;
    };
    Serial serialOf(const QString& number) const;
    // False when the number's serial in this series lies beyond kMaxSeriesSerial (either sign).
    bool withinRange(const QString& number) const;
};

// The number a plain stored number counts as: its leading number, halves to even, in 64 bits
// (a larger one counts as the largest 64-bit value of its sign).
qint64 PlainNumberValue(const QString& text);
// True when the whole text reads as a number (blanks around it allowed).
bool IsNumericText(const QString& text);
// A numeric text moved by delta, written as a whole number when it was one.
QString PlainNumberPlus(const QString& text, qint64 delta);
