#pragma once

#include "stays/staykind.h"

#include "common/database.h"
#include "common/money.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

// count checked-out stays in rooms 1 to rooms, back to back before the day, each with its saved bill
// as a room bill's save leaves it: the bill naming the stay and the version it claimed, and a day line
// a night with its rent, luxury tax and the rate the tax was worked out at. A third of the stays have
// the tax in their rate, a quarter an extra bed. driftedPercent of them hold a rate 100 below the one
// their bill charged, as an older rate update left them. Written a table at a time, many rows a
// statement, in one transaction.
inline void addBilledStays(Database& db, qint64 count, int driftedPercent, int rooms, const QDate& before)
{
    QRandomGenerator random(7);
    const QDate last = before.addDays(-2);
    const qint64 firstBill =
        db.scalar(QStringLiteral("SELECT MAX(hotelBill_ID) FROM HotelBILL")).toLongLong() + 1;
    const qint64 firstLine =
        db.scalar(QStringLiteral("SELECT MAX(Hotelbilldet_id) FROM hotelbilldetail")).toLongLong() + 1;
    const qint64 firstNumber =
        db.scalar(QStringLiteral("SELECT MAX(reservation_NUMBER) FROM RESERVATION_CHECKIN_WALKIN"))
            .toLongLong() +
        1;
    struct Drawn
    {
        qint64 room = 0;
        QDate in;
        int nights = 0;
        Money rate; // what the bill charged
        Money stored;
        bool taxIncluded = false;
        double beds = 0;
        Money bedRate;
    };
    std::vector<Drawn> drawn(static_cast<std::size_t>(count));
    std::vector<SqlParams> stays;
    for (qint64 i = 0; i < count; ++i) {
        Drawn& d = drawn[std::size_t(i)];
        d.room = 1 + i % rooms;
        d.nights = 1 + int(random.bounded(3));
        d.in = last.addDays(-(3 * i / rooms) - d.nights);
        d.rate = Money::fromUnits(qint64(800 + random.bounded(2200)) * Money::Scale);
        d.taxIncluded = random.bounded(3) == 0;
        if (random.bounded(4) == 0) {
            d.beds = 1;
            d.bedRate = Money::fromUnits(qint64(100 + random.bounded(300)) * Money::Scale);
        }
        d.stored = int(random.bounded(100)) < driftedPercent ? d.rate - Money::fromUnits(100 * Money::Scale)
                                                             : d.rate;
        const QDateTime in(d.in, QTime(14, 0));
        const QDateTime out(d.in.addDays(d.nights), QTime(10, 0));
        stays.push_back({stayTag(StayKind::WalkIn), d.room, 1 + i % std::max(1, rooms / 2), in, out, in, out,
                         d.stored, d.bedRate, d.beds, 1, d.taxIncluded ? 1 : 0, firstBill + i,
                         firstNumber + i, QStringLiteral("H%1").arg(i)});
    }
    Transaction tx(db);
    std::map<qint64, qint64> stayOfBill;
    for (const Row& row : db.insertRows(
             QStringLiteral(
                 "INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, room_number_ID, "
                 "GUEST_NUM, reservation_CHECKIN, reservation_CHKOUT, reservation_realCHECKIN, "
                 "reservation_realCHECKOUT, reservation_rateROOM, reservation_xtrabed_amt, "
                 "reservation_ROOMS, reservation_ADULTS, LTXtraIncl, hotelbillno, reservation_NUMBER, "
                 "grno)"),
             stays, QStringLiteral("reservation_ID, hotelbillno")))
        stayOfBill[row.integer(QStringLiteral("hotelbillno"))] =
            row.integer(QStringLiteral("reservation_ID"));
    stays.clear();
    std::vector<SqlParams> bills;
    std::vector<SqlParams> lines;
    qint64 line = firstLine;
    for (qint64 i = 0; i < count; ++i) {
        const Drawn& d = drawn[std::size_t(i)];
        const qint64 bill = firstBill + i;
        const qint64 stay = stayOfBill.at(bill);
        // A night's rent as the bill worked it out: the rate and its beds, net of the tax it includes.
        const Money dayRent = d.rate + d.bedRate.times(d.beds);
        const Money rent = d.taxIncluded ? dayRent.times(100.0 / 110.0).roundedTo2() : dayRent;
        const Money tax = rent.times(0.10).roundedTo2();
        for (int n = 0; n < d.nights; ++n)
            lines.push_back({line++, bill, d.in.addDays(n), QString::number(100 + d.room), d.room, rent, tax,
                             rent + tax, 1, 10.0});
        const QDate out = d.in.addDays(d.nights);
        bills.push_back({bill, bill, out, QTime(10, 30), stay, QString::number(stay),
                         QStringLiteral("%1:0").arg(stay), 10.0, (rent + tax).times(double(d.nights))});
    }
    db.insertRows(
        QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, Bill_No, Bdate, Btime, reservation_ID, "
                       "reservation_ID_all, stay_versions, luxurytaxrate, grandtotalamt)"),
        bills);
    db.insertRows(
        QStringLiteral("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, date_ofdet, roomno, "
                       "room_number_ID, roomrent_amt, luxurytax, total_amt_amt, males, luxurytaxrate)"),
        lines);
    tx.commit();
}
