#include "voucherlists.h"

#include "common/database.h"

#include <QLocale>
#include <QStringList>

namespace {

const QString kGuestVouchers = QStringLiteral(
    "SELECT r.room_number_number, s.reservation_PI_title, s.reservation_PI_frstname, "
    "s.reservation_PI_lastname, "
    "s.reservation_realCHECKIN, s.reservation_realCHECKOUT, v.receipt_No, v.Rdate, v.Rtime, v.Recd_by, "
    "v.total_amt, v.recpt_pay_id FROM room_number r JOIN RESERVATION_CHECKIN_WALKIN s ON r.room_number_ID = "
    "s.room_number_ID JOIN receipt_payment v ON s.reservation_ID = v.reservation_ID WHERE v.activate_delete "
    "= 0 "
    "AND s.activate_delete = 0 AND v.recpt_pay_char = ? AND v.GUEST_NUM IS NOT NULL AND %1 "
    "ORDER BY v.Rdate, v.Rtime, v.recpt_pay_id");
const QString kVendorVouchers = QStringLiteral(
    "SELECT v.receipt_No, v.Rdate, v.Rtime, v.Recd_by, v.total_amt, v.recpt_pay_id, d.V_code, d.V_Name, "
    "d.V_Address, d.V_City, d.V_state, d.V_country, d.V_Phone FROM receipt_payment v JOIN Vendor d ON v.V_Id "
    "= "
    "d.V_Id WHERE v.activate_delete = 0 AND v.recpt_pay_char = ? AND v.V_Id IS NOT NULL AND %1 "
    "ORDER BY v.Rdate, v.Rtime, v.recpt_pay_id");

QString stamp(const Row& row, const char* column)
{
    const QDateTime value = row.dateTime(QString::fromLatin1(column));
    return value.isValid() ? QLocale::c().toString(value, QStringLiteral("dd/MMM/yyyy hh:mm:ss")) : QString();
}

QString joined(const Row& row, std::initializer_list<const char*> columns)
{
    QStringList parts;
    for (const char* column : columns)
        parts << row.text(QString::fromLatin1(column));
    return parts.join(u' ');
}

} // namespace

std::vector<PickRow> VoucherListStore::inPeriod(QChar kind, VoucherPartyKind party, const QDate& from,
                                                const QDate& to)
{
    return list(kind, party, QStringLiteral("v.Rdate >= ? AND v.Rdate <= ?"), {from, to});
}

std::vector<PickRow> VoucherListStore::byNumber(QChar kind, VoucherPartyKind party, qint64 receiptNo)
{
    return list(kind, party, QStringLiteral("v.receipt_No = ?"), {receiptNo});
}

std::vector<PickRow> VoucherListStore::list(QChar kind, VoucherPartyKind party, const QString& condition,
                                            const SqlParams& params)
{
    // Opened without a kind (not from a voucher window) it lists nothing: no voucher is of no kind, and
    // PostgreSQL refuses the NUL character in text.
    if (kind.isNull())
        return {};
    const bool vendor = party == VoucherPartyKind::Vendor;
    SqlParams bound = {QString(kind)};
    bound.insert(bound.end(), params.begin(), params.end());
    std::vector<PickRow> rows;
    for (const Row& row : m_db.select((vendor ? kVendorVouchers : kGuestVouchers).arg(condition), bound)) {
        const QDate date = row.date(QStringLiteral("Rdate"));
        const QTime time = row.time(QStringLiteral("Rtime"));
        const QString when =
            (date.isValid() ? QLocale::c().toString(date, QStringLiteral("dd/MMM/yyyy")) : QString()) + u' ' +
            (time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : QString());
        QStringList cells;
        if (vendor)
            cells << row.text(QStringLiteral("V_code")) << row.text(QStringLiteral("V_Name"))
                  << joined(row, {"V_Address", "V_City", "V_state", "V_country"})
                  << row.text(QStringLiteral("V_Phone"));
        else
            cells << row.text(QStringLiteral("room_number_number"))
                  << joined(row,
                            {"reservation_PI_title", "reservation_PI_frstname", "reservation_PI_lastname"})
                  << stamp(row, "reservation_realCHECKIN") << stamp(row, "reservation_realCHECKOUT");
        cells << row.text(QStringLiteral("receipt_No")) << when
              << row.money(QStringLiteral("total_amt")).toString00() << row.text(QStringLiteral("Recd_by"));
        rows.push_back({row.integer(QStringLiteral("recpt_pay_id")), cells});
    }
    return rows;
}
