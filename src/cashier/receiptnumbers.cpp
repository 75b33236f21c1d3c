#include "receiptnumbers.h"

#include "common/database.h"
#include "common/nextid.h"

qint64 NextReceiptNo(Database& db, QChar kind, ReceiptSeries series)
{
    const QString table = QStringLiteral("receipt_payment");
    const QString column = QStringLiteral("receipt_No");
    switch (series) {
    case ReceiptSeries::Advance:
    case ReceiptSeries::Final:
        return NextNumberWhere(db, table, column, QStringLiteral("recpt_pay_char = ? AND ADVFinal = ?"),
                               {QString(kind), series == ReceiptSeries::Final ? 1 : 0});
    case ReceiptSeries::Both:
        break;
    }
    return NextNumberWhere(db, table, column, QStringLiteral("recpt_pay_char = ?"), {QString(kind)});
}

qint64 KeepReceiptNoInSeries(Database& db, qint64 voucherId, qint64 receiptNo, const QString& storedKind,
                             QChar kind, ReceiptSeries series)
{
    // Compared exactly: character 160 must not be trimmed away.
    if (storedKind == QString(kind))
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
