#pragma once

#include "charts/charts.h"
#include "shell/shellschema.h"
#include "shell/windowcatalogue.h"
#include "stays/staykind.h"

#include "common/database.h"
#include "common/money.h"
#include "common/session.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <functional>
#include <vector>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside QString. Without it a failed comparison would print the string as a container of
// characters.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Fixes year and month, so at(10, 14) is 10 March 2025 at 14:00.
inline QDateTime at(int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

// Modal stand-ins for catalogued windows while a test runs: each runs onOpen as it opens, and the
// catalogue gets its own rows back afterwards.
class StandInWindows
{
public:
    void add(const QString& window, std::function<void(const QString&)> onOpen)
    {
        if (const CataloguedWindow* row = WindowCatalogue::instance().find(window))
            m_saved.push_back(*row);
        WindowCatalogue::instance().add(
            {.name = window, .mode = WindowOpenMode::Modal, .create = [window, onOpen](const WindowArgs&) {
                 // The callback runs before the dialog exists, while the hand-over values are
                 // still set.
                 onOpen(window);
                 auto* dialog = new QDialog;
                 dialog->setObjectName(window);
                 return dialog;
             }});
    }

    ~StandInWindows()
    {
        for (const CataloguedWindow& row : m_saved)
            WindowCatalogue::instance().add(row);
    }

private:
    std::vector<CataloguedWindow> m_saved;
};

// Tests fill this by position, as in {kind, room, plannedIn, plannedOut, realIn, realOut, name,
// previous}, so the order of the members must not change and new ones belong at the end.
struct StaySpec
{
    StayKind kind = StayKind::Reservation;
    qint64 room = 0;
    QDate plannedIn;
    QDate plannedOut;
    // Left invalid while the guest has not arrived; realOut likewise until departure.
    QDateTime realIn;
    QDateTime realOut;
    QString firstName;
    qint64 previous = 0;   // the segment a room change continues
    QDateTime plannedInAt; // a venue's planned times, in place of the planned days
    QDateTime plannedOutAt;
};

// The charts' tables on a fresh database, an administrator logged in and a scripted UI.
class ReportsTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerShellSchema();
        registerChartsSchema();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it must be
        // checked here before anything else is prepared. Derived fixtures repeat the check for the
        // same reason.
        if (IsSkipped() || HasFatalFailure())
            return;
        // limitTo writes its permission row for this login id.
        gLoginId = 7;
        gUserLevel = QStringLiteral("admin");
    }

    // Room number 100 + id; a tariff of 1500/2000 for March unless tariffed is false.
    void addRoom(qint64 id, int venueKind = 0, bool tariffed = true)
    {
        // Id 1 becomes number "101" and id 104 becomes "204". The type is fixed at 1, the row
        // addRoomType inserts.
        db().exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, RM_TYPE_ID, "
                                 "room_number_ConferenceRoom) VALUES (?, ?, 1, ?)"),
                  {id, QString::number(100 + id), venueKind});
        // The third decimal of 1500.456 is deliberate input for rounding: the snapshot shows
        // 1500.46. A room without a tariff shows zero rent.
        if (tariffed)
            db().exec(
                QStringLiteral("INSERT INTO ROOM_TARRIF (Room_tarrif_id, room_number_ID, frm_date, to_date, "
                               "Room_tarrif_amt_1_adult_wd, Room_tarrif_amt_2_adult_wd) VALUES (?, ?, ?, ?, "
                               "1500.456, 2000)"),
                {id, id, QDate(2025, 3, 1), QDate(2025, 3, 31)});
    }

    void addRoomType()
    {
        db().exec(QStringLiteral(
            "INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES (1, 'DLX', 'Deluxe')"));
    }

    qint64 addStay(const StaySpec& s)
    {
        // The fixed 2, 1 and 0 for ADULTS, NIGHTS and CHILDS appear in the chart as "M 2 : F 1 : C
        // 0". Valid planned times win over the planned days.
        const qint64 id = db().insertReturningKey(
            QStringLiteral(
                "INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, room_number_ID, "
                "reservation_CHECKIN, reservation_CHKOUT, reservation_realCHECKIN, "
                "reservation_realCHECKOUT, reservation_PI_frstname, reservation_PI_lastname, "
                "reservation_PI_city, reservation_rateROOM, reservation_ADULTS, reservation_NIGHTS, "
                "reservation_CHILDS, reservation_nationality, grno, change_room_reser_id_PAR) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, 'Guest', 'Pune', 1200, 2, 1, 0, 'Indian', ?, ?)"),
            {stayTag(s.kind), s.room,
             s.plannedInAt.isValid() ? SqlValue(s.plannedInAt) : SqlValue(s.plannedIn),
             s.plannedOutAt.isValid() ? SqlValue(s.plannedOutAt) : SqlValue(s.plannedOut), s.realIn,
             s.realOut, s.firstName, QStringLiteral("G-") + s.firstName,
             s.previous > 0 ? SqlValue(s.previous) : SqlNull},
            QStringLiteral("reservation_ID"));
        // A room change is linked both ways. The new row already points back to the earlier
        // segment; the forward link needs the new key, so it can only follow the insert, and the
        // earlier segment must be added first.
        if (s.previous > 0)
            db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id = ? WHERE "
                                     "reservation_ID = ?"),
                      {id, s.previous});
        return id;
    }

    // The kind is a character code, stored as a one-character string. For one stay, 1000 and
    // 500.25 of kind 161, 200 of kind 160 and a deleted 300 give an advance of 1300.25.
    void addVoucher(qint64 stayId, int kind, const char* amount, bool deleted = false)
    {
        const qint64 id = ++m_key;
        db().exec(QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, recpt_pay_char, reservation_ID, "
                                 "Activate_delete) VALUES (?, ?, ?, ?)"),
                  {id, QString(QChar(kind)), stayId, deleted ? 1 : 0});
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment_details (recpt_pay_id, sno, amount_p) VALUES (?, 1, ?)"),
                  {id, Money::fromString(QString::fromLatin1(amount))});
    }

    // Table and key column are spliced into the text because SQL cannot bind identifiers, so pass
    // only literals. Date and time go into separate columns.
    qint64 addCharge(const char* table, const char* key, qint64 stayId, const QDateTime& when)
    {
        const qint64 id = ++m_key;
        db().exec(
            QStringLiteral("INSERT INTO %1 (%2, reservation_ID, Kdate, Ktime, activate_delete) VALUES (?, ?, "
                           "?, ?, 0)")
                .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
            {id, stayId, when.date(), when.time()});
        return id;
    }

    // A user who is not the administrator, with the view right on one window (or none).
    void limitTo(const QString& window, bool view)
    {
        // The level must drop from admin for the permission row to matter. Naming an unrelated
        // window leaves the user without rights on the ones under test.
        gUserLevel = QStringLiteral("user");
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, 0, 0, ?, 0, 0)"),
            {++m_key, gLoginId, window, view});
    }

    ScriptedUi m_ui;
    // Raised before use, so the first key is 1. Sharing it keeps KOT and Misc_exp ids distinct,
    // and a mix-up between the two lists shows.
    qint64 m_key = 0;
};
