/*
 * Gives the masters' tests a logged-in admin, the masters' tables, and helpers that add rows and
 * work widgets. Registration comes first and also fills the process-wide catalogue of in-use
 * links, which TearDown empties again. A test fixture derived from this one must call this SetUp
 * before its own steps and check for a skip afterwards.
 */
#pragma once

#include "common/inuselinks.h"
#include "common/pickdialog.h"
#include "common/schema.h"
#include "common/session.h"
#include "masters/masterhandoffs.h"
#include "masters/masters.h"
#include "support/dbtest.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <ostream>

// GoogleTest finds this by the argument's type, so it has to stand in QString's own namespace, the
// global one. Being in a header it must be inline.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The masters' tables on a fresh database, with a stand-in for the stay table registered the way
// the stay area registers its own: it keeps its rooms and locks their category.
class MastersTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerMastersSchema();
        SchemaCatalogue::global().add(TableDef(QStringLiteral("fixture_stays"))
                                          .identity(QStringLiteral("stay_id"))
                                          .integer(QStringLiteral("room_number_ID")));
        InUseLinks& links = InUseLinks::global();
        const InUseLink use{.table = QStringLiteral("fixture_stays"),
                            .column = QStringLiteral("room_number_ID"),
                            .masterTable = QStringLiteral("room_number"),
                            .masterColumn = QStringLiteral("room_number_ID")};
        links.add(use);
        // The same column is linked twice: once with the default effect, and once as a lock on
        // room_number_ConferenceRoom.
        InUseLink lock = use;
        lock.effect = InUseLink::Effect::LocksField;
        lock.lockedColumn = QStringLiteral("room_number_ConferenceRoom");
        links.add(lock);
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 7;
        gUserLevel = QStringLiteral("admin");
    }

    void TearDown() override
    {
        // The links outlive the test, so without this the next registerTables would add them a
        // second time.
        InUseLinks::global().clear();
        DbTest::TearDown();
    }

    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        return FormTest::find<W>(w, name);
    }

    static void type(QWidget& w, const char* name, const QString& text) { FormTest::type(w, name, text); }

    // The search dialog picks the row whose second column reads this text.
    void pickOnSearch(const char* window, const QString& text) { FormTest::pickOnModal(m_ui, window, text); }

    // The description is made from the code, so "DLX" gives "DLX rooms". Without a group the
    // column is stored as Null.
    qint64 addRoomType(const QString& code, const QVariant& group = QVariant())
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO ROOM_TYPE (RM_TYPE_CODE, RM_TYPE_DESC, "
                           "Room_group_mast_ID) VALUES (?, ?, ?)"),
            {code, code + QStringLiteral(" rooms"), group.isValid() ? SqlValue(group) : SqlNull},
            QStringLiteral("RM_TYPE_ID"));
    }

    // The type is a key returned by addRoomType.
    qint64 addRoom(const QString& number, qint64 type)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO room_number (room_number_number, RM_TYPE_ID, "
                           "room_number_dataextn) VALUES (?, ?, ?)"),
            {number, type, QStringLiteral("201")}, QStringLiteral("room_number_ID"));
    }

    Row stored(const QString& table, const QString& key, qint64 id)
    {
        // The row must exist, since the result is dereferenced unchecked.
        return *db().first(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {id});
    }

    ScriptedUi m_ui;
};
