#pragma once

#include "stays/staykind.h"

#include "common/database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QStringList>

// Years of back-to-back stays in rooms 1 to rooms: one to six nights each with up to three free days
// between, checked in and out except the last month's. Runs in the caller's transaction; returns
// how many stays it wrote.
inline qint64 addStayHistory(Database& db, int rooms, const QDate& first, const QDate& last)
{
    QRandomGenerator random(17);
    Statement insert(db,
                     QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                                    "room_number_ID, reservation_CHECKIN, reservation_CHKOUT, "
                                    "reservation_realCHECKIN, reservation_realCHECKOUT, reservation_NUMBER) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    qint64 count = 0;
    for (int room = 1; room <= rooms; ++room) {
        QDate day = first.addDays(random.bounded(5));
        while (day < last) {
            const int nights = 1 + random.bounded(6);
            const QDate leave = day.addDays(nights);
            const bool past = leave < last.addDays(-30);
            insert.run({stayTag(StayKind::Reservation), room, QDateTime(day, QTime(0, 0)),
                        QDateTime(leave, QTime(0, 0)),
                        past ? SqlValue(QDateTime(day, QTime(13, 5))) : SqlNull,
                        past ? SqlValue(QDateTime(leave, QTime(10, 40))) : SqlNull, ++count});
            day = leave.addDays(random.bounded(4));
        }
    }
    return count;
}

// The same history for about the number of stays asked for, written a hundred rows a statement in
// one transaction; returns the day the history ends.
inline QDate addStayCount(Database& db, int rooms, const QDate& first, qint64 stays)
{
    // A stay and its gap take five days on average.
    const QDate last = first.addDays(qMax<qint64>(30, stays * 5 / rooms));
    constexpr int kRowsPerStatement = 100;
    const QString row = QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    const QString head = QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                                        "room_number_ID, reservation_CHECKIN, reservation_CHKOUT, "
                                        "reservation_realCHECKIN, reservation_realCHECKOUT, "
                                        "reservation_NUMBER) VALUES ");
    Statement full(db, head + QStringList(kRowsPerStatement, row).join(QStringLiteral(", ")));
    SqlParams values;
    const auto flush = [&](bool all) {
        if (values.size() == size_t(7 * kRowsPerStatement)) {
            full.run(values);
            values.clear();
        } else if (all && !values.empty()) {
            Statement rest(db, head + QStringList(int(values.size() / 7), row).join(QStringLiteral(", ")));
            rest.run(values);
            values.clear();
        }
    };
    QRandomGenerator random(17);
    qint64 count = 0;
    Transaction tx(db);
    for (int room = 1; room <= rooms; ++room) {
        QDate day = first.addDays(random.bounded(5));
        while (day < last) {
            const QDate leave = day.addDays(1 + random.bounded(6));
            const bool past = leave < last.addDays(-30);
            values.insert(values.end(),
                          {stayTag(StayKind::Reservation), room, QDateTime(day, QTime(0, 0)),
                           QDateTime(leave, QTime(0, 0)),
                           past ? SqlValue(QDateTime(day, QTime(13, 5))) : SqlNull,
                           past ? SqlValue(QDateTime(leave, QTime(10, 40))) : SqlNull, ++count});
            flush(false);
            day = leave.addDays(random.bounded(4));
        }
    }
    flush(true);
    tx.commit();
    return last;
}
