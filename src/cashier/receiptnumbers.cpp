#include "receiptnumbers.h"

#include "common/database.h"
#include "common/nextid.h"
#include "common/schema.h"

#include <set>
#include <tuple>
#include <unordered_set>

namespace {

// The receipts whose numbers make one series, in either table that keeps them.
std::pair<QString, SqlParams> receiptNoSeries(QChar kind, ReceiptSeries series)
{
    switch (series) {
    case ReceiptSeries::Advance:
    case ReceiptSeries::Final:
        return {QStringLiteral("recpt_pay_char = ? AND ADVFinal = ?"),
                {QString(kind), series == ReceiptSeries::Final ? 1 : 0}};
    case ReceiptSeries::Both:
        break;
    }
    return {QStringLiteral("recpt_pay_char = ?"), {QString(kind)}};
}

const QString kLeftHead =
    QStringLiteral("INSERT INTO receipt_numbers_left (recpt_pay_id, recpt_pay_char, ADVFinal, receipt_No)");
const QString kKeepLeft = kLeftHead + QStringLiteral(" VALUES (?, ?, ?, ?)");

// Log copies an upgrade walks between two reports of how far it has come.
constexpr qint64 kCopiesBetweenReports = 50'000;

} // namespace

qint64 NextReceiptNo(Database& db, QChar kind, ReceiptSeries series)
{
    KeyDraw draw;
    const int at = DrawReceiptNo(draw, kind, series);
    draw.run(db);
    return draw.key(at);
}

int DrawReceiptNo(KeyDraw& draw, QChar kind, ReceiptSeries series)
{
    const auto [condition, params] = receiptNoSeries(kind, series);
    // The numbers the series' vouchers bear, and those its vouchers took with them when they left it.
    return draw.next(
        {{QStringLiteral("receipt_payment"), QStringLiteral("receipt_No"), condition, params},
         {QStringLiteral("receipt_numbers_left"), QStringLiteral("receipt_No"), condition, params}});
}

ReceiptSeries ReceiptSeriesOf(bool final)
{
    return final ? ReceiptSeries::Final : ReceiptSeries::Advance;
}

qint64 KeepReceiptNoInSeries(Database& db, qint64 voucherId, qint64 receiptNo, const QString& storedKind,
                             bool storedFinal, QChar kind, ReceiptSeries series)
{
    const bool sameSeries = series == ReceiptSeries::Both || ReceiptSeriesOf(storedFinal) == series;
    // Compared exactly: character 160 must not be trimmed away.
    if (storedKind == QString(kind) && sameSeries)
        return receiptNo;
    const qint64 number = NextReceiptNo(db, kind, series);
    // The number it leaves stays given in the series it was numbered in.
    if (receiptNo > 0)
        db.exec(kKeepLeft, {voucherId, storedKind, storedFinal, receiptNo});
    db.exec(QStringLiteral("UPDATE receipt_payment SET receipt_No = ? WHERE recpt_pay_id = ?"),
            {number, voucherId});
    return number;
}

void KeepReceiptNumbersLeft(Database& db)
{
    // Each copy of a voucher whose copies bear another number or kind than the voucher now does, in the
    // order the copies were made.
    const std::vector<Row> copies = db.select(QStringLiteral(
        "SELECT l.recpt_pay_id, l.recpt_pay_char, l.receipt_No, v.recpt_pay_char AS now_char, "
        "v.receipt_No AS now_no, v.ADVFinal FROM receipt_payment_log l INNER JOIN receipt_payment v ON "
        "v.recpt_pay_id = l.recpt_pay_id WHERE l.recpt_pay_id IN (SELECT m.recpt_pay_id FROM "
        "receipt_payment_log m INNER JOIN receipt_payment w ON w.recpt_pay_id = m.recpt_pay_id WHERE "
        "m.receipt_No <> w.receipt_No OR m.recpt_pay_char <> w.recpt_pay_char) ORDER BY l.recpt_pay_id, "
        "l.recpt_pay_id_log"));
    std::set<std::tuple<qint64, QString, bool, qint64>> left;
    const QString what = QStringLiteral("Keeping the numbers the receipts left");
    const qint64 total = qint64(copies.size());
    if (total > 0)
        SchemaInstaller::stepProgress(what, 0, total);
    qint64 reported = 0;
    // Walked back from the voucher as it stands: a number changed under the same kind was a move to
    // the other series (the only way a number changed), one under another kind kept the series.
    for (std::size_t end = copies.size(); end > 0;) {
        const qint64 id = copies[end - 1].integer(QStringLiteral("recpt_pay_id"));
        std::size_t begin = end;
        while (begin > 0 && copies[begin - 1].integer(QStringLiteral("recpt_pay_id")) == id)
            --begin;
        const Row& voucher = copies[end - 1];
        QString kind = voucher.value(QStringLiteral("now_char")).toString();
        qint64 number = voucher.integer(QStringLiteral("now_no"));
        bool final = voucher.flag(QStringLiteral("ADVFinal"));
        for (std::size_t i = end; i > begin; --i) {
            const Row& copy = copies[i - 1];
            const QString copyKind = copy.value(QStringLiteral("recpt_pay_char")).toString();
            const qint64 copyNumber = copy.integer(QStringLiteral("receipt_No"));
            if (copyKind == kind && copyNumber == number)
                continue;
            if (copyKind == kind)
                final = !final;
            kind = copyKind;
            number = copyNumber;
            if (number > 0)
                left.insert({id, kind, final, number});
        }
        end = begin;
        if (const qint64 done = total - qint64(end); done - reported >= kCopiesBetweenReports || end == 0) {
            SchemaInstaller::stepProgress(what, done, total);
            reported = done;
        }
    }
    std::vector<SqlParams> rows;
    for (const auto& [id, kind, final, number] : left)
        rows.push_back({id, kind, final, number});
    if (!rows.empty())
        db.insertRows(kLeftHead, rows);
}

void KeepReceiptNumbersInBothSeries(Database& db)
{
    // A series by its kind and final flag; kinds compared exactly, as character 160 must not be trimmed.
    QHash<QString, int> kinds;
    const auto series = [&kinds](const QVariant& kind, bool final) {
        const QString text = kind.toString();
        auto found = kinds.constFind(text);
        if (found == kinds.constEnd())
            found = kinds.insert(text, int(kinds.size()));
        return 2 * *found + (final ? 1 : 0);
    };
    struct Number
    {
        int series;
        qint64 number;
        bool operator==(const Number&) const = default;
    };
    struct NumberHash
    {
        std::size_t operator()(const Number& n) const
        {
            return std::hash<qint64>()(n.number) * 31 + std::size_t(n.series);
        }
    };
    // The numbers each series already holds, by a voucher in it or a number left there: a copy of them
    // would only meet them.
    std::unordered_set<Number, NumberHash> held;
    for (const Row& r : db.select(QStringLiteral(
             "SELECT recpt_pay_char, ADVFinal, receipt_No FROM receipt_payment UNION ALL SELECT "
             "recpt_pay_char, ADVFinal, receipt_No FROM receipt_numbers_left")))
        held.insert({series(r.value(0), r.value(1).toLongLong() != 0), r.value(2).toLongLong()});

    const qint64 top =
        db.scalar(QStringLiteral(
                      "SELECT MAX(recpt_pay_id) FROM (SELECT MAX(recpt_pay_id) AS recpt_pay_id FROM "
                      "receipt_payment UNION ALL SELECT MAX(recpt_pay_id) FROM receipt_payment_log) t"))
            .toLongLong();
    const QString what = QStringLiteral("Keeping the receipts' numbers in both series");
    constexpr qint64 kVouchersAtOnce = 50'000;
    std::vector<SqlParams> rows;
    // Walked by vouchers, a stretch of them at a time, through the key of either table.
    for (qint64 from = 1; from <= top; from += kVouchersAtOnce) {
        SchemaInstaller::stepProgress(what, from - 1, top);
        const qint64 to = std::min(top, from + kVouchersAtOnce - 1);
        std::set<std::tuple<qint64, int, qint64>> kept; // voucher, series, number
        for (const Row& r : db.select(
                 QStringLiteral("SELECT recpt_pay_id, recpt_pay_char, receipt_No FROM receipt_payment WHERE "
                                "recpt_pay_id >= ? AND recpt_pay_id <= ? AND receipt_No > 0 UNION ALL SELECT "
                                "recpt_pay_id, recpt_pay_char, receipt_No FROM receipt_payment_log WHERE "
                                "recpt_pay_id >= ? AND recpt_pay_id <= ? AND receipt_No > 0"),
                 {from, to, from, to})) {
            const qint64 id = r.value(0).toLongLong();
            const qint64 number = r.value(2).toLongLong();
            for (const bool final : {false, true}) {
                const int in = series(r.value(1), final);
                if (!held.contains({in, number}) && kept.insert({id, in, number}).second)
                    rows.push_back({id, r.value(1).toString(), final, number});
            }
        }
    }
    SchemaInstaller::stepProgress(what, top, top);
    if (!rows.empty())
        db.insertRows(kLeftHead, rows);
}

qint64 NextReceiptVoucherId(Database& db)
{
    return NextTableId(db, QStringLiteral("receipt_payment"), QStringLiteral("recpt_pay_id"));
}

qint64 NextReceiptLogId(Database& db)
{
    return NextTableId(db, QStringLiteral("receipt_payment_log"), QStringLiteral("recpt_pay_id_log"));
}
