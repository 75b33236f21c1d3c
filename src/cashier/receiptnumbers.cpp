#include "receiptnumbers.h"

#include "common/database.h"
#include "common/nextid.h"

#include <set>
#include <tuple>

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
    }
    std::vector<SqlParams> rows;
    for (const auto& [id, kind, final, number] : left)
        rows.push_back({id, kind, final, number});
    if (!rows.empty())
        db.insertRows(kLeftHead, rows);
}

void KeepReceiptNumbersInBothSeries(Database& db)
{
    using Given = std::tuple<qint64, QString, bool, qint64>; // voucher, kind, final, number
    const auto given = [](const Row& r, bool final) {
        return Given{r.integer(QStringLiteral("recpt_pay_id")),
                     r.value(QStringLiteral("recpt_pay_char")).toString(), final,
                     r.integer(QStringLiteral("receipt_No"))};
    };
    std::set<Given> counted;
    // Where the numbers are already counted: the series a voucher is in and those its moves left.
    for (const Row& r : db.select(QStringLiteral(
             "SELECT recpt_pay_id, recpt_pay_char, ADVFinal, receipt_No FROM receipt_payment UNION ALL "
             "SELECT recpt_pay_id, recpt_pay_char, ADVFinal, receipt_No FROM receipt_numbers_left")))
        counted.insert(given(r, r.flag(QStringLiteral("ADVFinal"))));
    std::vector<SqlParams> rows;
    for (const Row& r : db.select(QStringLiteral(
             "SELECT recpt_pay_id, recpt_pay_char, receipt_No FROM receipt_payment WHERE receipt_No > 0 "
             "UNION ALL SELECT recpt_pay_id, recpt_pay_char, receipt_No FROM receipt_payment_log WHERE "
             "receipt_No > 0")))
        for (const bool final : {false, true})
            if (const Given g = given(r, final); counted.insert(g).second)
                rows.push_back({std::get<0>(g), std::get<1>(g), final, std::get<3>(g)});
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
