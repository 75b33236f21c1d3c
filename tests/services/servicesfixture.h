/*
 * Sets up what the guest-services tests share and drives their windows by widget object name. A
 * derived fixture calls this SetUp first, then adds rooms and the stays that refer to them by room
 * id. Tests start with administrator rights; limitTo moves the session to an ordinary user for the
 * rest of the test, and the next SetUp restores the administrator.
 */
#pragma once

#include "common/inuselinks.h"
#include "common/session.h"
#include "services/services.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include <ostream>

// GoogleTest finds this overload by argument type, so a failed comparison prints readable text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The guest services' tables on a fresh database, an administrator logged in, a scripted UI and
// a few rows of the masters and stays they read.
class ServicesTest : public DbTest
{
protected:
    void registerTables() override { registerServicesSchema(); }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // tested again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 7;
        gLoginName = QStringLiteral("desk");
        gUserLevel = QStringLiteral("admin");
    }

    void TearDown() override
    {
        // The global registry outlives the fixture, so entries left in it would reach the next
        // test.
        InUseLinks::global().clear();
        DbTest::TearDown();
    }

    qint64 addRoom(qint64 id, const QString& number)
    {
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
            {id, number});
        return id;
    }

    qint64 addJobCode(const QString& code, const QString& description)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO HouseKeepingJob (HouseKeepingJob_code, HouseKeepingJob_code_desc) "
                           "VALUES (?, ?)"),
            {code, description}, QStringLiteral("HouseKeepingJob_code_id"));
    }

    // A stay in house (checked in, not out) in the room; checked out when `out` is valid.
    qint64 addStay(qint64 roomId, const QString& first, const QString& last, const QDateTime& in,
                   const QDateTime& out = {}, const QString& tag = QString(QChar(160)))
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (room_number_ID, reservation_PI_frstname, "
                           "reservation_PI_lastname, reservation_realCHECKIN, reservation_realCHECKOUT, "
                           "tag_reserv_chkin_walkin, activate_delete) VALUES (?, ?, ?, ?, ?, ?, 0)"),
            {roomId, first, last, in, out.isValid() ? SqlValue(out) : SqlNull, tag},
            QStringLiteral("reservation_ID"));
    }

    // A user without the administrator's pass and with these rights on one window.
    void limitTo(const QString& window, bool add, bool modify, bool view, bool del)
    {
        gUserLevel = QStringLiteral("user");
        // The row is tied to gLoginId, so a first call with only view granted stores key 1, login
        // 7, view and print true, the rest false.
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {++m_rightsKey, gLoginId, window, add, modify, view, del, true});
    }

    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        auto* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Qt ignores click() on a disabled button, so no handler runs then.
    static void click(QWidget& w, const char* name) { find<QPushButton>(w, name)->click(); }
    static void type(QWidget& w, const char* name, const QString& text)
    {
        // setText replaces the whole content and emits textChanged, but not textEdited.
        find<QLineEdit>(w, name)->setText(text);
    }

    ScriptedUi m_ui;
    // Starts at 0 for each test, because GoogleTest builds a new fixture object every time.
    qint64 m_rightsKey = 0;
};
