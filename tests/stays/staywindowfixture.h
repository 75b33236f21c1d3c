/*
 * Sets up what a stay window test needs: the registered tables and windows, a logged-in user, a
 * frozen clock and a scripted UI. SetUp() prepares these after the database base class has done
 * its part. Tests then add rows through the builders, which return the new keys for linking rows,
 * and open the window last. The static helpers look widgets up by object name and read their text,
 * and the rights helpers turn the default admin into an ordinary user.
 */
#pragma once

#include "codes/codes.h"
#include "common/clock.h"
#include "common/handover.h"
#include "common/schema.h"
#include "common/session.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "shell/shellschema.h"
#include "stays/stays.h"
#include "stays/staywindow.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <ostream>

// GoogleTest finds this by the argument's namespace, so it has to stay in the global one, where
// QString lives. Without it a failed comparison would not print the text in readable form.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A moment in March 2025, the month the fixtures book in.
inline QDateTime at(int day, int hour = 0, int minute = 0)
{
    // With only a day given the time is midnight, so at(12) is 12 March at 00:00.
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

// The stay, master and code tables with their windows, a scripted UI and a few rows to book.
class StayWindowTest : public DbTest
{
protected:
    void registerTables() override
    {
        // The schemas of all modules are registered ahead of the windows.
        registerCodesSchema();
        registerGuestsSchema();
        registerMastersSchema();
        registerStaysSchema();
        registerShellSchema();
        registerCodesWindows();
        registerGuestsWindows();
        registerStaysWindows();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that function, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 7;
        gUserLevel = QStringLiteral("admin");
        // Fixes the present moment, so that default times in the form can be compared exactly,
        // such as 03:45:00 PM.
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(15, 45, 0)));
    }

    std::unique_ptr<StayWindow> openWindow()
    {
        // The window is built but not shown. It reads the hand-over globals while opening, so a
        // test sets them before this call.
        return std::make_unique<StayWindow>(reservationWindowDescriptor());
    }

    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        auto* c = w.findChild<W*>(QString::fromLatin1(name));
        // This check does not stop the test: an unknown name or a wrong widget type is reported
        // with the name, and null is returned.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    static QString textOf(QWidget& w, const char* name)
    {
        // Looks the widget up as a plain QWidget and then tries the three kinds it can read. Any
        // other kind gives an empty string.
        QWidget* c = find(w, name);
        if (auto* box = qobject_cast<QLineEdit*>(c))
            return box->text();
        if (auto* list = qobject_cast<QComboBox*>(c))
            return list->currentText();
        if (auto* label = qobject_cast<QLabel*>(c))
            return label->text();
        return QString();
    }

    qint64 insert(const QString& sql, const SqlParams& params, const char* key)
    {
        return db().insertReturningKey(sql, params, QString::fromLatin1(key));
    }

    qint64 addRoom(const QString& number, const QString& description)
    {
        return insert(QStringLiteral("INSERT INTO room_number (room_number_number, room_number_desc, "
                                     "room_number_ConferenceRoom) VALUES (?, ?, 0)"),
                      {number, description}, "room_number_ID");
    }

    void addTariff(qint64 room, const QDate& from, const QDate& to, double single, double twin,
                   double extraBed)
    {
        // The extra-bed price goes into the column ending in 1_adult_we, despite that name. Both
        // ends of the period are stored as midnight.
        insert(QStringLiteral(
                   "INSERT INTO ROOM_TARRIF (room_number_ID, frm_date, to_date, "
                   "Room_tarrif_amt_1_adult_wd, Room_tarrif_amt_2_adult_wd, Room_tarrif_amt_1_adult_we) "
                   "VALUES (?, ?, ?, ?, ?, ?)"),
               {room, QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)), single, twin, extraBed},
               "Room_tarrif_id");
    }

    // Code rows take the keys the fixture gives (some tables draw theirs as largest plus one).
    qint64 addCode(const char* table, const char* key, const char* code, const char* desc, const QString& c,
                   const QString& d, qint64 id)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the values are bound and may hold quotes, as in D'10.
        db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                      .arg(QString::fromLatin1(table), QString::fromLatin1(key), QString::fromLatin1(code),
                           QString::fromLatin1(desc)),
                  {id, c, d});
        return id;
    }

    qint64 addGuest(const QString& first, const QString& last)
    {
        // The city is the same for every guest, so a test can tell a filled guest block by "Pune".
        return insert(QStringLiteral("INSERT INTO Mast_guest (G_FNAME, G_LNAME, G_CITY) VALUES (?, ?, ?)"),
                      {first, last, QStringLiteral("Pune")}, "GUEST_NUM");
    }

    // The desk becomes a user with every right on the window.
    void grantAll(const char* window)
    {
        gUserLevel = QStringLiteral("user");
        // The key is the row count plus one, so an empty table gives 1. This stays unique as long
        // as rows are only added.
        const qint64 key =
            db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_hotel")).toLongLong() + 1;
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, 1, 1, 1, 1, 1)"),
            {key, gLoginId, QString::fromLatin1(window)});
    }

    // The desk becomes a user whose rights row on the window refuses this one right.
    void denyRight(const char* window, const char* right)
    {
        // Starts from a row with all five rights and then sets one to 0, so passing per_del leaves
        // the other four granted. The right is given by its column name.
        grantAll(window);
        db().exec(QStringLiteral("UPDATE login_perm_hotel SET %1 = 0 WHERE form_name = ?")
                      .arg(QString::fromLatin1(right)),
                  {QString::fromLatin1(window)});
    }

    ScriptedUi m_ui;
};
