/*
 * Checks that InUse notices when other tables refer to a master record, which blocks its deletion
 * and may lock some of its columns. Each case names a master, a key and an action that inserts one
 * referring row. The loop asks InUse before and after that action, so the row itself must cause
 * the change in the answer. All cases share one database, and rows from earlier cases stay in
 * place.
 */
#include "staysfixture.h"

#include "common/inuselinks.h"
#include "common/recordform.h"

#include <functional>

namespace {

// The masters come with their own areas; small stand-ins hold the keys and the locked columns.
class StayLinksTest : public StaysTest
{
protected:
    void registerTables() override
    {
        // The base tables are registered first, then three masters are added with little more than
        // their keys. KotMis is included because two outlet cases expect it to be locked.
        StaysTest::registerTables();
        SchemaCatalogue& catalogue = SchemaCatalogue::global();
        catalogue.add(TableDef(QStringLiteral("Mast_guest"))
                          .integer(QStringLiteral("GUEST_NUM"))
                          .primaryKey({QStringLiteral("GUEST_NUM")}));
        catalogue.add(TableDef(QStringLiteral("Company_guest"))
                          .integer(QStringLiteral("CGuest_num"))
                          .primaryKey({QStringLiteral("CGuest_num")}));
        catalogue.add(TableDef(QStringLiteral("ChannelMaster"))
                          .integer(QStringLiteral("Channelid"))
                          .integer(QStringLiteral("KotMis"))
                          .primaryKey({QStringLiteral("Channelid")}));
    }

    static RecordForm form(const char* table, const char* key)
    {
        return RecordForm{.table = QString::fromLatin1(table), .keyColumn = QString::fromLatin1(key)};
    }
};

struct Case
{
    const char* what;
    RecordForm master;
    // Must differ between cases on the same master: the rows of earlier cases remain, so a
    // repeated key would already be in use at the first check.
    qint64 key;
    std::function<void()> use;
    QStringList locked;
};

} // namespace

TEST_P(StayLinksTest, UsesRefuseTheDeleteAndLockFields)
{
    const RecordForm room = form("room_number", "room_number_ID");
    const RecordForm guest = form("Mast_guest", "GUEST_NUM");
    const RecordForm company = form("Company_guest", "CGuest_num");
    const RecordForm outlet = form("ChannelMaster", "Channelid");
    // Returns a function instead of running the statement, so building the case list inserts
    // nothing. The parameters are captured by value because they must outlive this call.
    auto sql = [this](const char* statement, SqlParams params) {
        return [this, statement, params] { db().exec(QString::fromLatin1(statement), params); };
    };
    const QString kind = QStringLiteral("KotMis");
    // Blocking a delete and locking columns are separate results. A free limit or separate bill
    // only holds the outlet, while a ticket or misc bill also locks KotMis. The ticket is inserted
    // with activate_delete 1 and still counts.
    const std::vector<Case> cases = {
        // A deleted stay still counts: its history names the room.
        {"a stay's room",
         room,
         1,
         [this] { addStay({.room = 1, .deleted = true}); },
         {QStringLiteral("room_number_ConferenceRoom")}},
        {"a stay's guest",
         guest,
         5,
         sql("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, GUEST_NUM) VALUES ('x', ?)",
             {5}),
         {}},
        {"a stay's company",
         company,
         3,
         sql("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, CGuest_num) VALUES ('x', ?)",
             {3}),
         {}},
        {"the company of a walk-in",
         company,
         4,
         sql("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, Comp_NUM) VALUES ('x', ?)",
             {4}),
         {}},
        {"a free limit's outlet",
         outlet,
         10,
         sql("INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, reservation_ID, ChannelId) VALUES "
             "(1, 1, ?)",
             {10}),
         {}},
        {"a separate bill's outlet",
         outlet,
         11,
         sql("INSERT INTO RESERVATION_OUTLETBILL (reserv_sep_id, reservation_ID, ChannelId) VALUES (1, 1, ?)",
             {11}),
         {}},
        {"a ticket's outlet",
         outlet,
         12,
         sql("INSERT INTO KOT (KOT_id, reservation_ID, ChannelID, activate_delete) VALUES (1, 1, ?, 1)",
             {12}),
         {kind}},
        {"a misc bill's outlet",
         outlet,
         13,
         sql("INSERT INTO Misc_exp (Misc_exp_ID, reservation_ID, ChannelId) VALUES (1, 1, ?)", {13}),
         {kind}},
        {"a receipt's guest",
         guest,
         6,
         sql("INSERT INTO receipt_payment (recpt_pay_id, GUEST_NUM) VALUES (1, ?)", {6}),
         {}},
    };
    for (const Case& c : cases) {
        // The same object answers before and after the insert, so it must not keep an earlier
        // answer.
        InUse inUse(db(), c.master);
        EXPECT_FALSE(inUse.deleteHolder(c.key, {}).has_value()) << c.what;
        EXPECT_TRUE(inUse.lockedColumns(c.key, {}).isEmpty()) << c.what;
        c.use();
        EXPECT_TRUE(inUse.deleteHolder(c.key, {}).has_value()) << c.what;
        EXPECT_EQ(inUse.lockedColumns(c.key, {}), c.locked) << c.what;
        // For outlet 10 this asks about 110, which shows that the match is on the key and not on
        // the table merely having rows.
        EXPECT_FALSE(inUse.deleteHolder(c.key + 100, {}).has_value()) << c.what; // a row nobody names
    }
}

FO_DB_TEST_SUITE(StayLinksTest);
