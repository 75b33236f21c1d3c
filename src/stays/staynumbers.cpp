#include "staynumbers.h"

#include "common/database.h"
#include "common/nextid.h"

qint64 NextStayNumber(Database& db, StayKind kind)
{
    return NextNumberWhere(db, QStringLiteral("RESERVATION_CHECKIN_WALKIN"),
                           QStringLiteral("reservation_NUMBER"),
                           QStringLiteral("tag_reserv_chkin_walkin = ?"), {stayTag(kind)});
}

QString voucherTag(VoucherKind kind)
{
    return QString(QChar(char16_t(kind)));
}

qint64 NextReceiptNo(Database& db, VoucherKind kind, ReceiptSeries series)
{
    const QString table = QStringLiteral("receipt_payment");
    const QString column = QStringLiteral("receipt_No");
    switch (series) {
    case ReceiptSeries::Advance:
    case ReceiptSeries::Final:
        return NextNumberWhere(db, table, column, QStringLiteral("recpt_pay_char = ? AND ADVFinal = ?"),
                               {voucherTag(kind), series == ReceiptSeries::Final ? 1 : 0});
    case ReceiptSeries::Both:
        break;
    }
    return NextNumberWhere(db, table, column, QStringLiteral("recpt_pay_char = ?"), {voucherTag(kind)});
}
