#include "receiptnumbers.h"

#include "common/database.h"
#include "common/nextid.h"

namespace {

// The receipts whose numbers make one series.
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

} // namespace

qint64 NextReceiptNo(Database& db, QChar kind, ReceiptSeries series)
{
    const auto [condition, params] = receiptNoSeries(kind, series);
    return NextNumberWhere(db, QStringLiteral("receipt_payment"), QStringLiteral("receipt_No"), condition,
                           params);
}

int DrawReceiptNo(KeyDraw& draw, QChar kind, ReceiptSeries series)
{
    const auto [condition, params] = receiptNoSeries(kind, series);
    return draw.next(QStringLiteral("receipt_payment"), QStringLiteral("receipt_No"), condition, params);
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
    db.exec(QStringLiteral("UPDATE receipt_payment SET receipt_No = ? WHERE recpt_pay_id = ?"),
            {number, voucherId});
    return number;
}

qint64 NextReceiptVoucherId(Database& db)
{
    return NextTableId(db, QStringLiteral("receipt_payment"), QStringLiteral("recpt_pay_id"));
}

qint64 NextReceiptLogId(Database& db)
{
    return NextTableId(db, QStringLiteral("receipt_payment_log"), QStringLiteral("recpt_pay_id_log"));
}
