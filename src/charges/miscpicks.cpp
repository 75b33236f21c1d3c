/*
 * Runs one of two fixed queries over Misc_exp and reshapes the result rows into the picker's eight
 * columns. The date path sorts again after reading, because book numbers arrive as text and have
 * to be compared by value; the number path keeps the query's order by id. Neither path writes to
 * the database.
 */
#include "miscpicks.h"

#include "common/database.h"
#include "common/picktable.h"
#include "common/values.h"

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Left joins keep a bill that has no stay or no room in the list, with those columns empty.
const QString kByDate = s(
    "SELECT m.Misc_exp_ID, m.Amount, m.miscbookno, m.Kdate, m.Ktime, r.room_number_number, "
    "s.reservation_PI_title, s.reservation_PI_frstname, s.reservation_PI_lastname, "
    "s.reservation_realCHECKIN, "
    "s.reservation_realCHECKOUT FROM Misc_exp m LEFT JOIN RESERVATION_CHECKIN_WALKIN s ON s.reservation_ID = "
    "m.reservation_ID LEFT JOIN room_number r ON r.room_number_ID = s.room_number_ID WHERE m.activate_delete "
    "= "
    "0 AND m.ChannelId = ? AND m.Kdate >= ? AND m.Kdate < ? ORDER BY m.Misc_exp_ID");
// The inner joins drop a bill without a stay, and also one whose stay has no room.
const QString kByNumber = s(
    "SELECT m.Misc_exp_ID, m.Misc_exp_No, m.Kdate, m.Ktime, r.room_number_number FROM Misc_exp m INNER JOIN "
    "RESERVATION_CHECKIN_WALKIN s ON s.reservation_ID = m.reservation_ID INNER JOIN room_number r ON "
    "r.room_number_ID = s.room_number_ID WHERE m.Misc_exp_No = ? ORDER BY m.Misc_exp_ID");

QString stamp(const Row& row, const char* column)
{
    return pickStampText(row, s(column));
}

QString time(const Row& row)
{
    return pickTimeText(row, s("Ktime"));
}

} // namespace

std::vector<PickRow> MiscPicks::billsByDate(Database& db, qint64 outletId, const QDate& from, const QDate& to)
{
    std::vector<std::pair<double, PickRow>> rows;
    // Kdate is compared with the day after the last one, exclusive: 1 to 3 March asks for dates
    // before 4 March, so a bill stored with a time on the 3rd still counts.
    for (const Row& row : db.select(kByDate, {outletId, from, to.addDays(1)})) {
        const QString book = row.text(s("miscbookno"));
        const QString name = row.text(s("reservation_PI_title")) + u' ' +
                             row.text(s("reservation_PI_frstname")) + u' ' +
                             row.text(s("reservation_PI_lastname"));
        rows.push_back(
            {leadingNumber(book),
             {row.integer(s("Misc_exp_ID")),
              {book, row.text(s("room_number_number")), name, stamp(row, "reservation_realCHECKIN"),
               stamp(row, "reservation_realCHECKOUT"), displayDate(row.date(s("Kdate"))), time(row),
               row.money(s("Amount")).toString00()}}});
    }
    // Book numbers are digits, so their value orders them; a bill without one comes first.
    return rowsInKeyOrder(std::move(rows));
}

std::vector<PickRow> MiscPicks::billsByNumber(Database& db, const QString& number)
{
    const QString text = asciiTrim(number);
    bool whole = false;
    const qint64 value = text.toLongLong(&whole);
    // The whole text must be a number: an empty box or "12a" gives an empty list without a query.
    if (!whole)
        return {};
    std::vector<PickRow> out;
    // The first column carries the running number here, and the empty texts hold the places of
    // guest, check-in, check-out and amount, which this query does not read.
    for (const Row& row : db.select(kByNumber, {value}))
        out.push_back({row.integer(s("Misc_exp_ID")),
                       {row.text(s("Misc_exp_No")), row.text(s("room_number_number")), QString(), QString(),
                        QString(), displayDate(row.date(s("Kdate"))), time(row), QString()}});
    return out;
}
