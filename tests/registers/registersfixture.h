/*
 * Extends ReportsTest with helpers that insert bills and vouchers straight into the tables and
 * change single columns of stays. Callers describe a record in a BillSpec or VoucherSpec, leave
 * the rest at the defaults, and get the new key back. Keys come from the shared counter m_key, and
 * records refer to each other by key, so a stay is added before its bill and a bill before the
 * vouchers that name it.
 */
#pragma once

#include "charts/reportsfixture.h"

#include "registers/registerstore.h"

#include <utility>
#include <vector>

// Stays, their bills, vouchers and calls for the registers.
class RegistersTest : public ReportsTest
{
protected:
    struct BillSpec
    {
        qint64 stay = 0;
        qint64 number = 0;
        int kind = 0;
        bool deleted = false;
        QDateTime in;
        QDateTime out;
        std::vector<std::pair<QDate, qint64>> nights = {}; // its day lines: the day and the room
    };

    // Amounts and issue time are the same for every bill: rent 3000, luxury tax 300, discount 250,
    // advance 1000, issued 12 March 2025 at 11:30. Tests compare against these, as with 250.00 and
    // 1000.00 in the guest register, so changing one here changes their expected text.
    qint64 addBill(const BillSpec& b)
    {
        const qint64 id = ++m_key;
        db().exec(
            QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, reservation_ID, Bill_No, Bdate, Btime, "
                           "billroomtype, activate_delete, totalroomrent, luxurytaxamt, discountrate, "
                           "discountamt, advancerecd, checkintime_date, checkouttime_date) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, 3000, 300, 10, 250, 1000, ?, ?)"),
            {id, b.stay, b.number, QDateTime(QDate(2025, 3, 12), QTime(0, 0)),
             QDateTime(QDate(1900, 1, 1), QTime(11, 30)), b.kind, b.deleted ? 1 : 0, b.in, b.out});
        for (const auto& [day, room] : b.nights)
            db().exec(
                QStringLiteral("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, date_ofdet, "
                               "room_number_ID) VALUES (?, ?, ?, ?)"),
                {++m_key, id, QDateTime(day, QTime(0, 0)), room});
        return id;
    }

    struct VoucherSpec
    {
        qint64 stay = 0;
        QChar kind = QChar(char16_t(161));
        QDate date = QDate(2025, 3, 10);
        std::vector<std::pair<const char*, const char*>> lines; // mode, amount
        qint64 bill = 0;
        bool deleted = false;
    };

    // The key doubles as the receipt number. A bill of 0 is stored as NULL, and the lines are
    // numbered from 1 in the order given.
    qint64 addModeVoucher(const VoucherSpec& v)
    {
        const qint64 id = ++m_key;
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, Rdate, "
                      "reservation_ID, hotelbillno, Activate_delete, ADVFinal, Agnsupp) VALUES (?, ?, ?, "
                      "?, ?, ?, ?, 0, 0)"),
                  {id, id, QString(v.kind), QDateTime(v.date, QTime(0, 0)), v.stay,
                   v.bill > 0 ? SqlValue(v.bill) : SqlNull, v.deleted ? 1 : 0});
        int sno = 0;
        for (const auto& [mode, amount] : v.lines)
            db().exec(QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, "
                                     "amount_p) VALUES (?, ?, ?, ?)"),
                      {id, ++sno, QString::fromLatin1(mode), Money::fromString(QString::fromLatin1(amount))});
        return id;
    }

    void setEntryNo(qint64 stay, const QString& grno)
    {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET grno = ? WHERE reservation_ID = ?"),
                  {grno, stay});
    }

    // The row is flagged and not removed, so vouchers and later segments that point to the stay
    // keep a valid id.
    void deleteStay(qint64 stay)
    {
        db().exec(QStringLiteral(
                      "UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
                  {stay});
    }
};
