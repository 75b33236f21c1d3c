/*
 * Prices logged telephone calls and turns them into misc bills, first through the free functions
 * and then on a database. The plain tests feed literals to the class, unit, amount, tariff and
 * description functions and to the notice text. The database tests write rows to PHONEdet with
 * addCall, run PostPhoneCalls and follow PHONEdet.Misc_exp_ID to the bill, its line, its voucher
 * and its log copies. That column carries the state between runs: a call where it is empty is
 * still to be charged, one where it is set is left alone. The last test drives the same posting
 * through the menu command and its question.
 */
#include "chargesfixture.h"

#include "charges/callposting.h"
#include "charges/telephoneimportwindow.h"

#include "support/scriptedui.h"

namespace {

QDateTime march(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
}

TEST(CallPosting, ClassesUnitsAndAmounts)
{
    // Leading zeros decide the class: two give Isd, one gives Std, as 022 shows, and none gives
    // Local. An empty number is Local too.
    EXPECT_EQ(callClassOf(QStringLiteral("0044")), CallClass::Isd);
    EXPECT_EQ(callClassOf(QStringLiteral("0")), CallClass::Std);
    EXPECT_EQ(callClassOf(QStringLiteral("022")), CallClass::Std);
    EXPECT_EQ(callClassOf(QStringLiteral("")), CallClass::Local);
    EXPECT_EQ(callClassOf(QStringLiteral("9")), CallClass::Local);
    // A started unit counts in full: 61 seconds over a unit of 60 make 2 units, exactly 60 make 1,
    // and 0 seconds make none.
    EXPECT_EQ(callUnits(61, 60), 2);
    EXPECT_EQ(callUnits(60, 60), 1);
    EXPECT_EQ(callUnits(0, 60), 0);
    // Five million million units do not fit 32 bits, so the count has to stay a 64-bit number all
    // the way.
    EXPECT_EQ(callUnits(5e12, 1), 5'000'000'000'000);
    // The first argument is the charge recorded with the call, the second the units at 5.00 each,
    // and the larger sum is taken: 12.50 beats 2 x 5.00 = 10.00.
    EXPECT_EQ(callAmount(12.5, 2).toString00(), QStringLiteral("12.50"));
    EXPECT_EQ(callAmount(10, 2).toString00(), QStringLiteral("10.00"));
    EXPECT_EQ(callAmount(0, 0).toString00(), QStringLiteral("0.00"));
    // A charge past what a box takes is refused, before any database could refuse it.
    EXPECT_EQ(callAmount(99'999'999'999.99, 0).toString00(), QStringLiteral("99999999999.99"));
    EXPECT_THROW(callAmount(100'000'000'000.0, 0), MoneyRangeError);

    CallTariffs tariffs;
    // Both codes begin 02, so the lookups below show that the longest matching code wins whatever
    // shorter one also fits: 02221234 matches 02 and 0222 and gets CITY, while 0231234 matches 02
    // alone and gets NEAR.
    tariffs.add({.code = QStringLiteral("02"), .station = QStringLiteral("NEAR")});
    tariffs.add({.code = QStringLiteral("0222"), .station = QStringLiteral("CITY")});
    EXPECT_EQ(tariffs.lookUp(QStringLiteral("02221234")).station, QStringLiteral("CITY"));
    EXPECT_EQ(tariffs.lookUp(QStringLiteral("0231234")).station, QStringLiteral("NEAR"));
    // No code fits 033, so a default tariff comes back whose first rate is 60, the unit length in
    // seconds, and not 0.
    EXPECT_EQ(tariffs.lookUp(QStringLiteral("0331234")).rates[0], 60);

    PhoneCallRecord call;
    call.number = QStringLiteral("0331234");
    call.duration = 61;
    call.start = march(10, 15, 2);
    // With an empty tariff the description has no place of its own to name and falls back to this
    // home place.
    const CallPlace home{QStringLiteral("PUNE"), QStringLiteral("INDIA")};
    EXPECT_EQ(
        callDescription(call, {}, home),
        QStringLiteral("CALL FOR PUNE, INDIA\r\n DETAILS - TIME : 10/Mar/2025 15:02:00 PHONE NO : 0331234, "
                       "DURATION : 61 SECONDS"));
    // The text is cut at 990 characters, however long the logged number is; 2000 digits would
    // otherwise run far past that.
    call.number = QString(2000, u'9');
    EXPECT_EQ(callDescription(call, {}, home).size(), 990);
}

TEST(CallPosting, NoticeListsTheCallsOfBilledStays)
{
    CallPostingRun run;
    run.posted = 3;
    run.skipped = 1;
    run.skipReason = QStringLiteral("its charge is too large");
    // A waiting call is a pair of the room number and the moment of the call, and the notice
    // prints them in the order they were added.
    run.billedStays = {{QStringLiteral("104"), march(10, 15, 2)}, {QStringLiteral("105"), march(11, 9)}};
    EXPECT_EQ(
        callPostingNotice(run),
        QStringLiteral("Calls posted: 3\nCalls skipped: 1 (the first: its charge is too large)\n2 calls of "
                       "billed stays not posted: 104, 10/Mar/2025 15:02:00; 105, 11/Mar/2025 09:00:00"));
    // Twenty are listed, then how many more.
    run.billedStays.resize(23, {QStringLiteral("106"), march(12, 8)});
    const QString many = callPostingNotice(run);
    EXPECT_TRUE(many.contains(QStringLiteral("\n23 calls of billed stays not posted: 104, ")));
    // Of the 20 listed calls two are the earlier 104 and 105, which leaves 18 of room 106; 23 - 20
    // gives the 3 more below.
    EXPECT_EQ(many.count(QStringLiteral("106, 12/Mar/2025 08:00:00")), 18);
    EXPECT_TRUE(many.endsWith(QStringLiteral("08:00:00; ... and 3 more")));
    // An empty run drops both the reason in brackets and the whole line about billed stays, but
    // keeps the two counts.
    EXPECT_EQ(callPostingNotice({}), QStringLiteral("Calls posted: 0\nCalls skipped: 0"));
}

class CallPostingTest : public ChargesTest
{
protected:
    // Logs one call, with its moment stored both as separate date and time and as one PHDATETIME.
    // Misc_exp_ID is left out, which marks the call as not yet charged. The row goes in with
    // duration 0 and gets its real one in a second step. A recorded charge of 0 leaves the price
    // to the units.
    void addCall(int id, const char* extension, const char* number, const QDateTime& at, double seconds,
                 double recorded = 0)
    {
        db().exec(QStringLiteral("INSERT INTO PHONEdet (PHdetID, EXT2, PHNO, PHDATE, PHTIME, PHDUR, PHAMT, "
                                 "PHDATETIME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, QString::fromLatin1(extension), QString::fromLatin1(number), at.date(), at.time(), 0,
                   recorded, at});
        // The call logger writes these rows, not this program, so a duration may lie past our entry range.
        writeAsAnotherProgram(QStringLiteral("UPDATE PHONEdet SET PHDUR = ? WHERE PHdetID = ?"),
                              {seconds, id});
    }
};

TEST_P(CallPostingTest, CallsBecomeBillsOfTheStayInHouseAtTheCall)
{
    // Room 1 is occupied from the 9th 12:00 to the 11th 10:00 and again from the 11th 12:00. The
    // two empty hours are where the "between stays" call falls.
    const qint64 departed = addStay(march(9, 12), march(11, 10));
    db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_fname) VALUES (7, 'Ravi')"));
    const qint64 next = addStay(march(11, 12), {}, 7);
    db().exec(
        QStringLiteral("INSERT INTO STDISDtarrifList (CODE, STATION, COUNTRY, RATE1) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("04"), QStringLiteral("FAR"), QStringLiteral("LAND"), 30});
    // Rate 0 means the code sets no unit length, so the one of the call's class applies; the place
    // of the code is still used.
    db().exec(
        QStringLiteral("INSERT INTO STDISDtarrifList (CODE, STATION, COUNTRY, RATE1) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("0441"), QStringLiteral("NEAR"), QStringLiteral("LAND"), 0});
    struct Case
    {
        const char* name;
        const char* extension;
        const char* number;
        QDateTime at;
        double seconds;
        double recorded;
        qint64 stay; // 0: complimentary
        qint64 item;
        const char* amount;
    };
    // Amounts are units at 5.00. A local call of 61 seconds is 2 units of 60, so 10.00. 0499999
    // matches code 04 with a 30 second unit: 3 units, 15.00. 0441555 matches 0441, whose rate is
    // 0, and the class length gives 13 units, 65.00. The call at 10:00:30 still belongs to the
    // stay that checked out at 10:00:00, while one at 11:00 has no stay and becomes complimentary.
    const Case cases[] = {
        {"local, 61 s", "204", "2345678", march(10, 15), 61, 0, departed, 12, "10.00"},
        {"local, 60 s", "204", "2345678", march(10, 16), 60, 0, departed, 12, "5.00"},
        {"longest code, class units", "204", "0441555", march(10, 17), 61, 0, departed, 10, "65.00"},
        {"shorter code's rate", "204", "0499999", march(10, 18), 61, 0, departed, 10, "15.00"},
        {"recorded charge wins", "204", "001234", march(10, 19), 0, 12.5, departed, 11, "12.50"},
        {"units win a tie", "204", "2345678", march(10, 20), 61, 10, departed, 12, "10.00"},
        {"the check-out's minute", "204", "2345678", march(11, 10).addSecs(30), 30, 0, departed, 12, "5.00"},
        {"between stays", "204", "2345678", march(11, 11), 30, 0, 0, 12, "5.00"},
        {"next occupant", "204", "2345678", march(11, 13), 30, 0, next, 12, "5.00"},
        {"unknown extension", "999", "2345678", march(10, 15), 30, 0, 0, 12, "5.00"},
    };
    // Call ids follow the order of the cases from 1, so the checking loop can restart at 0 and
    // find the call of each case again.
    int id = 0;
    for (const Case& c : cases)
        addCall(++id, c.extension, c.number, c.at, c.seconds, c.recorded);
    addCall(++id, "204", "2345678", march(10, 15), 1e18); // too dear to count: skipped
    addCall(++id, "204", "2345678", march(10, 15), 30);
    db().exec(QStringLiteral("UPDATE PHONEdet SET Misc_exp_ID = 77 WHERE PHdetID = ?"),
              {id}); // charged before

    const CallPlace home{QStringLiteral("PUNE"), QStringLiteral("INDIA")};
    const CallPostingRun run = PostPhoneCalls(db(), home);
    // Twelve calls are logged: ten cases, one that is too dear and one charged before. The last is
    // counted neither as posted nor as skipped.
    EXPECT_EQ(run.posted, 10);
    EXPECT_EQ(run.skipped, 1);
    EXPECT_EQ(run.skipReason, QStringLiteral("its charge is too large"));

    id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner joins find a row only if the posting wrote the bill number back to the call
        // and gave the bill a line.
        const auto bill = db().first(
            QStringLiteral(
                "SELECT m.*, d.Misc_items_Id, d.Amount AS lineamount, d.description FROM PHONEdet p "
                "INNER JOIN Misc_exp m ON m.Misc_exp_ID = p.Misc_exp_ID INNER JOIN Misc_exp_details d "
                "ON d.Misc_exp_ID = m.Misc_exp_ID WHERE p.PHdetID = ?"),
            {++id});
        ASSERT_TRUE(bill);
        EXPECT_EQ(bill->integer(QStringLiteral("ChannelId")), 3);
        EXPECT_EQ(bill->integer(QStringLiteral("reservation_ID")), c.stay);
        // Mode 1 is room service, for a call with a stay; mode 3 is complimentary, for one
        // without.
        EXPECT_EQ(bill->integer(QStringLiteral("mod_of_bill")), c.stay ? 1 : 3);
        EXPECT_EQ(bill->flag(QStringLiteral("complement_item")), c.stay == 0);
        EXPECT_EQ(bill->integer(QStringLiteral("Misc_items_Id")), c.item);
        EXPECT_EQ(bill->money(QStringLiteral("NetTotal")).toString00(), QString::fromLatin1(c.amount));
        EXPECT_EQ(bill->money(QStringLiteral("lineamount")).toString00(), QString::fromLatin1(c.amount));
        EXPECT_EQ(bill->date(QStringLiteral("Kdate")), c.at.date());
        // Saved as a misc bill is: a guest's call with its voucher, its log copy naming outlet and mode.
        const QString billId = bill->text(QStringLiteral("Misc_exp_ID"));
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM gledger_details WHERE billdet1 = '3' AND billdet2 = ?", {billId}),
            c.stay ? 1 : 0);
        const auto log = db().first(
            QStringLiteral(
                "SELECT ChannelId, mod_of_bill, mod_of_bill_desc FROM Misc_exp_log WHERE Misc_exp_ID = ?"),
            {billId});
        ASSERT_TRUE(log);
        EXPECT_EQ(log->integer(QStringLiteral("ChannelId")), 3);
        EXPECT_EQ(log->text(QStringLiteral("mod_of_bill_desc")),
                  c.stay ? QStringLiteral("Room Service") : QStringLiteral("Other Complimentry"));
    }
    // The code's own station and country go into the text when a tariff matches, in place of the
    // home place.
    EXPECT_TRUE(
        db().first(QStringLiteral("SELECT description FROM Misc_exp_details WHERE description LIKE ?"),
                   {QStringLiteral("CALL FOR NEAR, LAND%")}));
    // Ten log rows for ten posted calls: the skipped call leaves no log copy behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp_log"), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp_details_log"), 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PHONEdet WHERE Misc_exp_ID = 77"), 1);

    // A second run finds only the call that failed.
    const CallPostingRun again = PostPhoneCalls(db(), home);
    EXPECT_EQ(again.posted, 0);
    EXPECT_EQ(again.skipped, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 10);
}

// A user whose rights row for the call import refuses adding posts nothing; each call says why.
TEST_P(CallPostingTest, TheImportsAddRightGuardsThePosting)
{
    addStay(march(9, 12));
    addCall(1, "204", "2345678", march(10, 15), 61);
    gUserLevel = QStringLiteral("User");
    // The row belongs to login 3, the one the fixture signs in. It allows viewing but not adding,
    // so the refusal comes from the add right alone.
    db().exec(
        QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_view) "
                       "VALUES (1, 3, ?, 0, 1)"),
        {kCallPostingRightsKey});
    const CallPostingRun run = PostPhoneCalls(db(), {QStringLiteral("PUNE"), QStringLiteral("INDIA")});
    EXPECT_EQ(run.posted, 0);
    EXPECT_EQ(run.skipped, 1);
    EXPECT_EQ(run.skipReason, QStringLiteral("User don't have permission of adding new records"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 0);
    // The refused call keeps an empty Misc_exp_ID, so a later run with the right in place can
    // still take it up.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PHONEdet WHERE Misc_exp_ID IS NULL"), 1);
}

// The Utilities command asks first, then tells what it posted and which calls wait for a billed stay.
TEST_P(CallPostingTest, TheCommandTellsWhichCallsOfBilledStaysWait)
{
    const qint64 stay = addStay(march(9, 12));
    // A hotelbillno on the stay marks it as billed. A call of that stay is then neither charged to
    // it nor made complimentary, but reported as waiting.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = 5 WHERE reservation_ID = ?"),
        {stay});
    addCall(1, "204", "2345678", march(10, 15), 61);
    // Extension 999 belongs to no room, so this call has no billed stay to wait for and is the one
    // that gets posted.
    addCall(2, "999", "2345678", march(10, 16), 61);
    ScriptedUi ui;
    // The answer is queued before the command runs, because the command asks its question while it
    // is running. After No, nothing may be written.
    ui.answerNext(UiService::Answer::No);
    postTelephoneCallsFromMenu();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 0);
    ui.answerNext(UiService::Answer::Yes);
    postTelephoneCallsFromMenu();
    // The notice names room 104, not the extension 204 that the log holds.
    EXPECT_EQ(ui.lastText(), QStringLiteral("Calls posted: 1\nCalls skipped: 0\n1 calls of billed stays not "
                                            "posted: 104, 10/Mar/2025 15:00:00"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PHONEdet WHERE Misc_exp_ID IS NULL AND PHdetID = 1"), 1);
}

// The bodies written with TEST_P run only once their suite is instantiated, so a new database
// suite needs a line like this too.
FO_DB_TEST_SUITE(CallPostingTest);

} // namespace
