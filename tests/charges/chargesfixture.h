/*
 * Sets up the database that the charge tests start from, and gives them helpers for stays, counts
 * and money. SetUp signs in a desk user, freezes the clock and inserts items, a room and a guest
 * whose ids the tests use as literals, so changing one here changes expected values there. Tests
 * add their own stays with addStay, since none exists at the start.
 */
#pragma once

#include "charges/charges.h"
#include "charges/miscbill.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "shell/shellschema.h"
#include "support/dbtest.h"

#include <QDateTime>

#include <ostream>

// googletest looks for PrintTo in the namespace of the printed type, so this one has to stay in
// the global namespace beside QString.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline Money money(const char* text)
{
    return Money::fromString(QString::fromLatin1(text));
}

// The charge tables on a fresh database with a few items, a room with an extension and its stays.
class ChargesTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerShellSchema(); // the desk's login and its point-of-sale set-up
        registerChargesSchema();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so without
        // this check the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Has to equal the log_id of the login row inserted below; tests that add rights rows use
        // the same 3.
        gLoginId = 3;
        gLoginName = QStringLiteral("desk");
        gUserLevel = QStringLiteral("admin");
        // The desk's point-of-sale set-up is the seeded one, so window saves post their vouchers.
        db().exec(
            QStringLiteral("INSERT INTO login (log_id, loginID, level, POSSunddet_id) VALUES (3, 'desk', "
                           "'admin', 1)"));
        // With time standing still, stamps can be compared exactly; a test that needs a later one
        // freezes the clock anew.
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(9, 30, 0)));
        // Items 10, 11 and 12 of outlet 3 are the ones that posted calls are booked on, by class
        // of call. Their price is 0 because the amount comes from the call.
        for (const auto& [id, outlet, name, price, tax] :
             std::initializer_list<std::tuple<int, int, const char*, double, double>>{
                 {1, 2, "Shirt wash", 40, 0},
                 {2, 2, "Suit dry clean", 250, 10},
                 {10, 3, "STD call", 0, 0},
                 {11, 3, "ISD call", 0, 0},
                 {12, 3, "Local call", 0, 0}})
            db().exec(
                QStringLiteral("INSERT INTO Misc_items (Misc_items_ID, Misc_items_Code, Misc_items_Name, "
                               "price, tax, channelid) VALUES (?, ?, ?, ?, ?, ?)"),
                {id, QStringLiteral("C%1").arg(id), QString::fromLatin1(name), price, tax, outlet});
        // Calls are logged by extension, so 204 is what leads from a call to room 104.
        db().exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, "
                                 "room_number_dataextn) VALUES (?, ?, ?)"),
                  {1, QStringLiteral("104"), QStringLiteral("204")});
        db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_fname, G_lname) VALUES (?, ?, ?)"),
                  {6, QStringLiteral("Asha"), QStringLiteral("Rao")});
    }

    // A stay on room 1 of guest 6; an invalid check-out keeps it in house.
    qint64 addStay(const QDateTime& in, const QDateTime& out = {}, int guest = 6)
    {
        // Returns the new reservation_ID. The guest's name on the stay is Asha Rao even when
        // another guest number is passed.
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (room_number_ID, GUEST_NUM, "
                           "reservation_realCHECKIN, reservation_realCHECKOUT, reservation_PI_frstname, "
                           "reservation_PI_lastname, tag_reserv_chkin_walkin) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {1, guest, in, out.isValid() ? SqlValue(out) : SqlNull, QStringLiteral("Asha"),
             QStringLiteral("Rao"), QString(QChar(161))},
            QStringLiteral("reservation_ID"));
    }

    qint64 count(const char* sql, const SqlParams& params = {})
    {
        return db().scalar(QString::fromLatin1(sql), params).toLongLong();
    }
};
