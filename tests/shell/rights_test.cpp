#include "common/session.h"
#include "shell/rights.h"
#include "support/dbtest.h"

namespace {

enum class Stored
{
    NoRow,
    True,
    False,
    Null
};

class RightsTest : public DbTest
{
protected:
    void registerTables() override { registerRightsSchema(); }

    void store(qint64 user, const QString& key, Stored s)
    {
        if (s == Stored::NoRow)
            return;
        const SqlValue v = s == Stored::True ? SqlValue(1) : s == Stored::False ? SqlValue(0) : SqlNull;
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {++m_key, user, key, v, v, v, v, v});
    }

    qint64 m_key = 0;
};

using Lookup = int (*)(qint64, const QString&, qint64, const QString&);

struct Expect
{
    const char* name;
    Lookup fn;
    // Result for a non-admin level, by stored state and record id (0 or 7).
    int noRow, yes, no0, no7, null;
};

const Expect kLookups[] = {
    {"IsFormDenied", IsFormDenied, -1, 0, -1, -1, -1},
    {"IsAddDenied", IsAddDenied, 0, 0, -1, 0, 0},
    {"IsModifyDenied", IsModifyDenied, 0, 0, -1, -1, 0},
    {"IsDeleteDenied", IsDeleteDenied, 0, 0, -1, -1, 0},
    {"IsViewDenied", IsViewDenied, 0, 0, -1, -1, 0},
    {"IsPrintDenied", IsPrintDenied, 0, 0, 0, -1, 0},
    {"HasAllRightsOff", HasAllRightsOff, 0, 0, -1, -1, 0},
};

} // namespace

TEST_P(RightsTest, TruthTableOfTheLookups)
{
    const QString key = QStringLiteral("frm_teno_AirportMaster");
    const std::pair<Stored, qint64> users[] = {
        {Stored::NoRow, 1}, {Stored::True, 2}, {Stored::False, 3}, {Stored::Null, 4}};
    for (const auto& [state, user] : users)
        store(user, key, state);

    for (const Expect& e : kLookups) {
        for (const auto& [state, user] : users) {
            for (qint64 record : {0, 7}) {
                // Delete and view judge the logged-in user whatever user id they are given.
                gLoginId = user;
                const qint64 asked = (e.fn == IsDeleteDenied || e.fn == IsViewDenied) ? 999 : user;
                int expected = 0;
                switch (state) {
                case Stored::NoRow:
                    expected = e.noRow;
                    break;
                case Stored::True:
                    expected = e.yes;
                    break;
                case Stored::False:
                    expected = record == 0 ? e.no0 : e.no7;
                    break;
                case Stored::Null:
                    expected = e.null;
                    break;
                }
                for (const char* level : {"user", "Admin"})
                    EXPECT_EQ(e.fn(asked, key, record, QString::fromLatin1(level)), expected)
                        << e.name << " level " << level << " user " << user << " record " << record;
                EXPECT_EQ(e.fn(asked, key, record, QStringLiteral("admin")), 0) << e.name << " admin";
            }
        }
    }
}

TEST_P(RightsTest, KeysCompareWithoutLetterCaseAndSomeAreTrimmed)
{
    store(3, QStringLiteral("frm_teno_AirportMaster"), Stored::False);
    gLoginId = 3;
    const QString padded = QStringLiteral("  FRM_TENO_AIRPORTMASTER ");
    EXPECT_EQ(IsFormDenied(3, padded, 0, QStringLiteral("user")), -1); // found (trimmed), all false
    EXPECT_EQ(HasAllRightsOff(3, padded, 0, QStringLiteral("user")), -1);
    EXPECT_EQ(IsDeleteDenied(3, padded, 0, QStringLiteral("user")), -1);
    EXPECT_EQ(IsViewDenied(3, padded, 0, QStringLiteral("user")), -1);
    EXPECT_EQ(IsAddDenied(3, padded, 0, QStringLiteral("user")), 0); // not trimmed: no row
    EXPECT_EQ(IsModifyDenied(3, padded, 0, QStringLiteral("user")), 0);
    EXPECT_EQ(IsPrintDenied(3, padded, 5, QStringLiteral("user")), 0);
    EXPECT_EQ(IsModifyDenied(3, QStringLiteral("FRM_TENO_AIRPORTMASTER"), 0, QStringLiteral("user")), -1);
}

TEST_P(RightsTest, OnlyTheFirstRowCounts)
{
    store(3, QStringLiteral("k"), Stored::False);
    store(3, QStringLiteral("k"), Stored::True);
    EXPECT_EQ(IsFormDenied(3, QStringLiteral("k"), 0, QStringLiteral("user")), -1);
}

FO_DB_TEST_SUITE(RightsTest);
