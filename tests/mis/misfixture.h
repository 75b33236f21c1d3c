/*
 * Writes rows straight into the hotel tables, so that a test can set up known data and then ask a
 * view or window for it. The helpers that insert bills, bill lines, documents and vouchers draw
 * their keys from one counter, m_key, so keys rise in the order of the calls and no two of these
 * rows share one, even across tables. The key returned by addBill is what addBillLine and
 * addVoucherOn take to attach their rows to that bill. Two static helpers turn text into money and
 * read a grid column back for comparison.
 */
#pragma once

#include "charts/reportsfixture.h"

#include <QTableWidget>

// Bills, their lines, tickets, misc bills and vouchers for the management views and analyses.
class MisTest : public ReportsTest
{
protected:
    // Every other field derives from the key and the date, so a test can predict the whole row:
    // key 2 dated 10 March gives bill number 1002, "Guest 2" and a check-in on 8 March.
    qint64 addBill(const QDateTime& date, const char* total, bool deleted = false, const char* discount = "0")
    {
        const qint64 id = ++m_key;
        db().exec(
            QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, Bill_No, Bdate, Btime, Name_guest, "
                           "addr1_guest, Name_billto, addr2_billto, roomNo, checkintime_date, "
                           "grandtotalamt, discountamt, activate_delete) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                           "'101', ?, ?, ?, ?)"),
            {id, id + 1000, date, QDateTime(QDate(1900, 1, 1), date.time()),
             QStringLiteral("Guest ") + QString::number(id), SqlNull, QStringLiteral("Firm"),
             QStringLiteral("Road"), date.addDays(-2), money(total), money(discount), deleted ? 1 : 0});
        return id;
    }

    // A null rent pointer is stored as Null, which differs from passing "0". The room number is
    // the room key plus 100, so key 2 becomes "102".
    void addBillLine(qint64 bill, qint64 room, const QDate& day, const char* rent, const char* total = "0",
                     const char* tax = "0")
    {
        db().exec(
            QStringLiteral("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, room_number_ID, "
                           "roomno, date_ofdet, roomrent_amt, total_amt_amt, luxurytax) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?)"),
            {++m_key, bill, room, QString::number(100 + room), day, rent ? SqlValue(money(rent)) : SqlNull,
             money(total), money(tax)});
    }

    // A ticket or misc bill of an outlet with its mode and flags (-1 stores Null).
    qint64 addDocument(bool ticket, qint64 outlet, const QDateTime& when, const char* net, const char* mode,
                       int complimentary = 0, int separate = 0, qint64 stay = 0)
    {
        const qint64 id = ++m_key;
        const auto flag = [](int f) { return f < 0 ? SqlNull : SqlValue(f); };
        // Both tables take the same values under different column names, so one statement serves
        // both. The net amount fills Amount as well as NetTotal, with no discount. The user is
        // fixed at 7, so a test that expects a user name must call addUser with that id.
        db().exec(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, ChannelID, Kdate, Ktime, Amount, Disc_amt, NetTotal, "
                           "mod_of_bill_desc, %5, seperate_bill, reservation_ID, id, activate_delete) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 7, 0)")
                .arg(ticket ? QStringLiteral("KOT") : QStringLiteral("Misc_exp"),
                     ticket ? QStringLiteral("KOT_id") : QStringLiteral("Misc_exp_ID"),
                     ticket ? QStringLiteral("Kot_No") : QStringLiteral("Misc_exp_No"),
                     ticket ? QStringLiteral("KOTBOOKno") : QStringLiteral("miscbookno"),
                     ticket ? QStringLiteral("complementary_item") : QStringLiteral("complement_item")),
            {id, id + 500, QStringLiteral("B") + QString::number(id), outlet, when.date(),
             QDateTime(QDate(1900, 1, 1), when.time()), money(net), money(net), QString::fromLatin1(mode),
             flag(complimentary), flag(separate), stay > 0 ? SqlValue(stay) : SqlNull});
        return id;
    }

    // A voucher with its lines (mode text, amount); no lines leaves it without any.
    qint64 addVoucherOn(qint64 stay, int kind, const QDate& date,
                        std::vector<std::pair<const char*, const char*>> lines, qint64 bill = 0,
                        bool deleted = false)
    {
        const qint64 id = ++m_key;
        // The kind is a character code, stored as a one-character string. A stay or bill of 0
        // becomes Null, so the voucher then refers to none.
        db().exec(
            QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, "
                           "reservation_ID, Rdate, hotelbillno, Activate_delete) VALUES (?, ?, ?, ?, ?, ?, "
                           "?)"),
            {id, id + 700, QString(QChar(kind)), stay > 0 ? SqlValue(stay) : SqlNull, date,
             bill > 0 ? SqlValue(bill) : SqlNull, deleted ? 1 : 0});
        int sno = 0;
        for (const auto& [mode, amount] : lines)
            db().exec(QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, "
                                     "amount_p) VALUES (?, ?, ?, ?)"),
                      {id, ++sno, QString::fromLatin1(mode), money(amount)});
        return id;
    }

    void addUser(qint64 id, const char* name)
    {
        db().exec(QStringLiteral("INSERT INTO login (log_id, loginID, name) VALUES (?, ?, ?)"),
                  {id, QString::fromLatin1(name), QString::fromLatin1(name)});
    }

    static Money money(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

    // A cell without an item reads as empty text, so the list has one entry for each row and can
    // be compared whole.
    static QStringList column(const QTableWidget& grid, int c)
    {
        QStringList cells;
        for (int r = 0; r < grid.rowCount(); ++r)
            cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        return cells;
    }
};
