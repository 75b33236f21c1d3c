#include "common/session.h"
#include "shell/rights.h"
#include "support/dbtest.h"

namespace {

// A user's row for the window, as the look-up under test reads it: the right it asks and the others.
enum class Stored
{
    NoRow,
    AllTrue,
    AllFalse,
    AllNull,
    OnlyThisFalse, // the asked right false, every other true
    OnlyThisNull,  // the asked right Null, every other true
};

const char* const kRights[] = {"per_add", "per_mod", "per_view", "per_del", "per_print"};

class RightsTest : public DbTest
{
protected:
    void registerTables() override { registerRightsSchema(); }

    void store(qint64 user, const QString& key, Stored s, const QString& asked)
    {
        if (s == Stored::NoRow)
            return;
        SqlParams values{++m_key, user, key};
        for (const char* right : kRights) {
            const bool isAsked = asked == QLatin1String(right);
            if (s == Stored::AllNull || (isAsked && s == Stored::OnlyThisNull))
                values.push_back(SqlNull);
            else
                values.push_back(s == Stored::AllTrue || (!isAsked && s != Stored::AllFalse));
        }
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    }

    qint64 m_key = 0;
};

using Lookup = int (*)(qint64, const QString&, qint64, const QString&);

struct Expect
{
    const char* name;
    Lookup fn;
    const char* right; // the right it reads; the window's look-ups read them all
    // Result for a level below the administrator's, by stored state; "this" states by record id 0 or 7.
    int noRow, allTrue, allFalse, allNull, this0, this7;
};

const Expect kLookups[] = {
    {"IsFormDenied", IsFormDenied, "per_add", -1, 0, -1, -1, 0, 0},
    // Only new records need the add right, only stored ones the print right; either way the user
    // needs a row that opens the window.
    {"IsAddDenied", IsAddDenied, "per_add", -1, 0, -1, -1, -1, 0},
    {"IsModifyDenied", IsModifyDenied, "per_mod", -1, 0, -1, -1, -1, -1},
    {"IsDeleteDenied", IsDeleteDenied, "per_del", -1, 0, -1, -1, -1, -1},
    {"IsViewDenied", IsViewDenied, "per_view", -1, 0, -1, -1, -1, -1},
    {"IsPrintDenied", IsPrintDenied, "per_print", -1, 0, -1, -1, 0, -1},
    {"HasAllRightsOff", HasAllRightsOff, "per_add", 0, 0, -1, 0, 0, 0},
};

} // namespace

// One reading of the rows: no row means in every action what it means in the menu.
TEST_P(RightsTest, TruthTableOfTheLookups)
{
    const QString key = QStringLiteral("frm_teno_AirportMaster");
    const Stored states[] = {Stored::NoRow,   Stored::AllTrue,       Stored::AllFalse,
                             Stored::AllNull, Stored::OnlyThisFalse, Stored::OnlyThisNull};
    for (const Expect& e : kLookups) {
        db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
        qint64 user = 0;
        for (const Stored state : states)
            store(++user, key, state, QString::fromLatin1(e.right));
        user = 0;
        for (const Stored state : states) {
            ++user;
            for (qint64 record : {0, 7}) {
                // Delete and view judge the logged-in user whatever user id they are given.
                gLoginId = user;
                const qint64 asked = (e.fn == IsDeleteDenied || e.fn == IsViewDenied) ? 999 : user;
                const int expected = state == Stored::NoRow      ? e.noRow
                                     : state == Stored::AllTrue  ? e.allTrue
                                     : state == Stored::AllFalse ? e.allFalse
                                     : state == Stored::AllNull  ? e.allNull
                                     : record == 0               ? e.this0
                                                                 : e.this7;
                EXPECT_EQ(e.fn(asked, key, record, QStringLiteral("user")), expected)
                    << e.name << " state " << int(state) << " record " << record;
                for (const char* level : {"admin", "Admin", "ADMIN"})
                    EXPECT_EQ(e.fn(asked, key, record, QString::fromLatin1(level)), 0) << e.name << level;
            }
        }
    }
}

TEST_P(RightsTest, KeysAreTrimmedAndCompareWithoutLetterCase)
{
    store(3, QStringLiteral("frm_teno_AirportMaster"), Stored::OnlyThisFalse, QStringLiteral("per_mod"));
    gLoginId = 3;
    const QString padded = QStringLiteral("  FRM_TENO_AIRPORTMASTER ");
    const QString user = QStringLiteral("user");
    EXPECT_EQ(IsFormDenied(3, padded, 0, user), 0);
    EXPECT_EQ(IsAddDenied(3, padded, 0, user), 0);
    EXPECT_EQ(IsModifyDenied(3, padded, 5, user), -1);
    EXPECT_EQ(IsDeleteDenied(3, padded, 5, user), 0);
    EXPECT_EQ(IsViewDenied(3, padded, 0, user), 0);
    EXPECT_EQ(IsPrintDenied(3, padded, 5, user), 0);
    EXPECT_EQ(IsFormDenied(3, QStringLiteral("frm_teno_OtherMaster"), 0, user), -1);
}

TEST_P(RightsTest, OnlyTheFirstRowCounts)
{
    store(3, QStringLiteral("k"), Stored::AllFalse, QString());
    store(3, QStringLiteral("k"), Stored::AllTrue, QString());
    EXPECT_EQ(IsFormDenied(3, QStringLiteral("k"), 0, QStringLiteral("user")), -1);
    EXPECT_EQ(IsAddDenied(3, QStringLiteral("k"), 0, QStringLiteral("user")), -1);
}

FO_DB_TEST_SUITE(RightsTest);
