/*
 * Sets up the stay tables with a small room table on a test database and writes rows straight into
 * them, so helpers that read stays can be tested without a window. A test describes a stay in a
 * StayRow, stores it with addStay, may join two stays with link or bill one with addBill, and
 * reads the result with stay. Dates come from at and march, which place everything in March 2025.
 */
#pragma once

#include "stays/staykind.h"
#include "stays/stays.h"

#include "common/database.h"
#include "common/schema.h"
#include "common/session.h"
#include "support/dbtest.h"

#include <QDate>
#include <QDateTime>

#include <ostream>

// GoogleTest picks up a PrintTo for a type when it reports a failed comparison, so QString values
// show as quoted text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// at(5, 14) is 14:00 on 5 March 2025. Without a time it gives midnight.
inline QDateTime at(int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second));
}

inline QDate march(int day)
{
    return QDate(2025, 3, day);
}

// Defaults describe a live, unbilled reservation numbered 1. A room or bill number of 0 is stored
// as NULL, so 0 cannot be used as a real key here.
struct StayRow
{
    StayKind kind = StayKind::Reservation;
    qint64 room = 0;
    QDateTime checkIn; // planned
    QDateTime checkOut;
    QDateTime realIn;
    QDateTime realOut;
    bool deleted = false;
    qint64 number = 1;
    qint64 billNo = 0;
};

// The stay tables on a fresh database, with a few rooms: the room tables belong to the masters, so a
// small stand-in carries the columns the stay helpers read.
class StaysTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerStaysSchema();
        SchemaCatalogue::global().add(TableDef(QStringLiteral("room_number"))
                                          .integer(QStringLiteral("room_number_ID"))
                                          .text(QStringLiteral("room_number_number"), 20)
                                          .integer(QStringLiteral("RM_TYPE_ID"))
                                          .integer(QStringLiteral("room_number_ConferenceRoom"))
                                          .text(QStringLiteral("room_number_dataextn"), 20)
                                          .primaryKey({QStringLiteral("room_number_ID")}));
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // The base SetUp may have skipped or failed without ending this one, so the rest is left
        // out then.
        if (IsSkipped() || HasFatalFailure())
            return;
        // User 7 is the session the tests assume. The check-in setting is put back to 0 here and
        // again in TearDown, so a test may change it freely.
        gLoginId = 7;
        gCheckInWithoutBill = 0;
    }

    void TearDown() override
    {
        gCheckInWithoutBill = 0;
        DbTest::TearDown();
    }

    // The number is derived from the id: room 1 becomes "101". The caller picks the id, which must
    // be unique, and the room type stays unset.
    void addRoom(qint64 id, const QString& extension, int venueKind = 0)
    {
        db().exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, "
                                 "room_number_ConferenceRoom, room_number_dataextn) VALUES (?, ?, ?, ?)"),
                  {id, QString::number(100 + id), venueKind, extension});
    }

    // activate_delete is left to its default unless the stay is deleted.
    qint64 addStay(const StayRow& s)
    {
        const qint64 id = db().insertReturningKey(
            QStringLiteral(
                "INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, room_number_ID, "
                "reservation_CHECKIN, reservation_CHKOUT, reservation_realCHECKIN, "
                "reservation_realCHECKOUT, reservation_NUMBER, hotelbillno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {stayTag(s.kind), s.room > 0 ? SqlValue(s.room) : SqlNull, s.checkIn, s.checkOut, s.realIn,
             s.realOut, s.number, s.billNo > 0 ? SqlValue(s.billNo) : SqlNull},
            QStringLiteral("reservation_ID"));
        // A deleted stay is first inserted as a live one and then marked, so the column's default
        // is in use for the others.
        if (s.deleted)
            db().exec(
                QStringLiteral(
                    "UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
                {id});
        return id;
    }

    // The room change from one segment to the next.
    void link(qint64 from, qint64 to)
    {
        // The link is kept on both rows: the earlier one points forward, the later one back. For a
        // chain of three, link(a, b) and link(b, c) leave both pointers set on b.
        db().exec(
            QStringLiteral(
                "UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id = ? WHERE reservation_ID = ?"),
            {to, from});
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id_PAR = ? "
                                 "WHERE reservation_ID = ?"),
                  {from, to});
    }

    // Adds just the bill's row; the stay's own hotelbillno is not touched and has to be given
    // through StayRow::billNo.
    void addBill(qint64 billId, qint64 stayId, bool deleted)
    {
        db().exec(
            QStringLiteral(
                "INSERT INTO HotelBILL (hotelBill_ID, reservation_ID, activate_delete) VALUES (?, ?, ?)"),
            {billId, stayId, deleted ? 1 : 0});
    }

    // Reads the row anew on each call, so it shows changes made since. The id must exist, because
    // the result is dereferenced without a check.
    Row stay(qint64 id)
    {
        return *db().first(
            QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {id});
    }
};
