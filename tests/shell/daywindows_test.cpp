/*
 * Tests the limits on how far from today a user may date an entry, from the window that edits them
 * to the check that applies them. One test writes rows by hand and asks the check about single
 * dates; another saves through the window, reads the row back and puts it to the same check. The
 * last covers the edit flag that a save must set first. The clock is frozen at kToday, so the day
 * offsets give the same answer on every run.
 */
#include "userwindowsfixture.h"

#include "common/editflag.h"
#include "shell/daywindowright.h"
#include "shell/daywindowstore.h"
#include "shell/usersaddlpropwindow.h"

#include <QRadioButton>

namespace {

const QDate kToday(2025, 6, 15);

class DayWindowsTest : public UserWindowsTest
{
protected:
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // tested for here before going on.
    void SetUp() override
    {
        UserWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Half an hour before midnight, tomorrow is 30 minutes away yet counts as a whole day
        // ahead: limits go by calendar date, not by hours.
        Clock::freeze(QDateTime(kToday, QTime(23, 30)));
    }

    // The KOT columns of a user's row; the other areas stay Null.
    void kotRow(qint64 user, SqlValue allow, SqlValue allDays, SqlValue previous, SqlValue previousDays,
                SqlValue later, SqlValue laterDays)
    {
        // Mind the column names: KOTno_of_daysL holds the count for past days, KOTno_of_days the
        // one for later days. The values are bound by position, so both lists must keep the same
        // order.
        db().exec(
            QStringLiteral("INSERT INTO login_perm_Hotel_extra (log_id, AllowKOTmod_day, KOTmod_all_days, "
                           "KOTmod_dayprev, KOTno_of_daysL, KOTmod_daylater, KOTno_of_days) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {user, allow, allDays, previous, previousDays, later, laterDays});
    }

    int editFlag()
    {
        return db().scalar(QStringLiteral("SELECT add_d FROM transact_m WHERE ID = 1")).toInt();
    }
};

// One question to the check: may this user, at this level, date an entry of this area so many days
// from kToday?
struct DayCase
{
    const char* what;
    qint64 user;
    const char* level;
    DayArea area;
    int daysFromToday; // the entry's date
    bool allowed;
};

} // namespace

TEST_P(DayWindowsTest, CheckerFollowsTheUsersRowAgainstTheServersToday)
{
    // All Days is on here while Allow is off, which shows that Allow decides first.
    kotRow(2, false, true, SqlNull, SqlNull, SqlNull, SqlNull);
    kotRow(3, true, true, true, 0, true, 0);
    // Both bounds are 0 and ticked, so dates 50 days away pass only if All Days overrides them.
    kotRow(4, true, false, true, 0, true, 0);
    kotRow(5, true, false, true, 3, true, 2);
    // The counts differ so that swapped directions would show: 3 back and 2 ahead admit 12 to 17
    // June 2025.
    kotRow(6, true, false, false, 0, false, 0);
    // The counts are 0 but their directions are unticked, so the 0 must not be taken as a bound.
    kotRow(7, true, SqlNull, SqlNull, SqlNull, SqlNull, SqlNull);

    // User 1 has no row and is unlimited. User 5 has one whose Misc columns are Null, and there
    // Misc is refused even today: once a row exists, an area needs its own Allow.
    const DayCase cases[] = {
        {"no row: no limit", 1, "User", DayArea::Kot, -400, true},
        {"Allow off refuses today", 2, "User", DayArea::Kot, 0, false},
        {"admin is never limited", 2, "ADMIN", DayArea::Kot, -400, true},
        {"Admin as the account window writes it", 4, "Admin", DayArea::Kot, 9, true},
        {"All Days ignores the bounds", 3, "User", DayArea::Kot, -50, true},
        {"All Days, future", 3, "User", DayArea::Kot, 50, true},
        {"bound 0 admits today", 4, "User", DayArea::Kot, 0, true},
        {"bound 0 refuses yesterday", 4, "User", DayArea::Kot, -1, false},
        {"bound 0 refuses tomorrow", 4, "User", DayArea::Kot, 1, false},
        {"3 days back is inside", 5, "User", DayArea::Kot, -3, true},
        {"4 days back is outside", 5, "User", DayArea::Kot, -4, false},
        {"2 days ahead is inside", 5, "User", DayArea::Kot, 2, true},
        {"3 days ahead is outside", 5, "User", DayArea::Kot, 3, false},
        {"unbounded directions", 6, "User", DayArea::Kot, -400, true},
        {"unbounded directions, future", 6, "User", DayArea::Kot, 400, true},
        {"Null bounds count as unticked", 7, "User", DayArea::Kot, -30, true},
        {"an area without Allow in the row", 5, "User", DayArea::Misc, 0, false},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DayWindowRight::allows(db(), c.user, QString::fromLatin1(c.level), c.area,
                                         kToday.addDays(c.daysFromToday)),
                  c.allowed);
    }

    // checkOrRefuse is given no user; it judges the one logged in, here the user with 3 days back
    // and 2 ahead.
    logInAs(5, "User");
    EXPECT_TRUE(DayWindowRight::checkOrRefuse(DayArea::Kot, kToday));
    EXPECT_TRUE(m_ui.messages().empty());
    EXPECT_FALSE(DayWindowRight::checkOrRefuse(DayArea::Kot, kToday.addDays(-10)));
    // Fatal on purpose, since the next lines index the first message.
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages()[0].text, QStringLiteral("Cannot create/modify Entry"));
    EXPECT_EQ(m_ui.messages()[0].title, QStringLiteral("Permission not granted"));
}

TEST_P(DayWindowsTest, WindowSavesWhatItShowsAndLoadsItBack)
{
    // The admin is logged in, while the gRightsUser globals name the account being edited.
    logInAs(1, "admin");
    gRightsUserId = 5;
    gRightsUserName = QStringLiteral("clerk");
    {
        UsersAddlPropWindow w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Users Additional Properties CLERK"));
        EXPECT_FALSE(ticked(w, QStringLiteral("chkAllowKOT")));
        // isHidden() tells a control's own state; isVisible() would also be false whenever the
        // window itself is not on screen.
        EXPECT_TRUE(control(w, QStringLiteral("optAllDaysKOT"))->isHidden());
        EXPECT_TRUE(control(w, QStringLiteral("txtPreviousDaysKOT"))->isHidden());

        click(w, QStringLiteral("chkAllowKOT"));
        click(w, QStringLiteral("optLimitedDaysKOT"));
        EXPECT_FALSE(control(w, QStringLiteral("txtPreviousDaysKOT"))->isHidden());
        type(w, QStringLiteral("txtPreviousDaysKOT"), QStringLiteral("3"));
        tick(w, QStringLiteral("chkPreviousKOT"), true);
        type(w, QStringLiteral("txtLaterDaysKOT"), QStringLiteral("2"));
        tick(w, QStringLiteral("chkLaterKOT"), true);
        // Ticking Allow is enough: All Days comes preselected, as ADVmod_all_days shows below.
        click(w, QStringLiteral("chkAllowADV")); // All Days
        click(w, QStringLiteral("chkAllowHotelBill"));
        click(w, QStringLiteral("optLimitedDaysHotelBill"));
        type(w, QStringLiteral("txtPreviousDaysHotelBill"), QStringLiteral("7 days")); // any text: its number
        click(w, QStringLiteral("cmdSave"));
        EXPECT_EQ(m_ui.lastText(), QStringLiteral(" Users additional details for clerk saved successfully"));
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }

    const Row row = stored(QStringLiteral("SELECT * FROM login_perm_Hotel_extra WHERE log_id = 5"));
    EXPECT_EQ(row.integer(QStringLiteral("KOTno_of_daysL")),
              3); // the count beside "Previous" bounds the past
    EXPECT_EQ(row.integer(QStringLiteral("KOTno_of_days")), 2);
    EXPECT_TRUE(row.flag(QStringLiteral("KOTmod_day")));
    EXPECT_FALSE(row.flag(QStringLiteral("KOTmod_all_days")));
    EXPECT_TRUE(row.flag(QStringLiteral("ADVmod_all_days")));
    // With All Days chosen the count is stored as Null, not 0, which would read as a bound of
    // today.
    EXPECT_TRUE(row.isNull(QStringLiteral("ADVno_of_days")));
    EXPECT_FALSE(row.flag(QStringLiteral("AllowMISCmod_day")));
    // An area left unticked is written as an explicit false.
    EXPECT_FALSE(row.isNull(QStringLiteral("AllowMISCmod_day")));
    EXPECT_EQ(row.integer(QStringLiteral("HotelBillno_of_daysL")), 7);
    // The venue columns no window writes allow.
    EXPECT_TRUE(row.flag(QStringLiteral("AllowCONFERENVmod_day")));
    EXPECT_TRUE(row.flag(QStringLiteral("CONFERENVmod_all_days")));
    EXPECT_EQ(row.integer(QStringLiteral("CONFERENVno_of_days")), 0);
    EXPECT_EQ(editFlag(), 0); // set during the save, clear after it

    // What the entry windows make of it.
    EXPECT_TRUE(DayWindowRight::allows(db(), 5, QStringLiteral("User"), DayArea::Kot, kToday.addDays(-3)));
    // The saved 3 back and 2 ahead end at 12 and 17 June, so 11 and 18 June are refused.
    EXPECT_FALSE(DayWindowRight::allows(db(), 5, QStringLiteral("User"), DayArea::Kot, kToday.addDays(-4)));
    EXPECT_FALSE(DayWindowRight::allows(db(), 5, QStringLiteral("User"), DayArea::Kot, kToday.addDays(3)));
    EXPECT_FALSE(DayWindowRight::allows(db(), 5, QStringLiteral("User"), DayArea::Misc, kToday));

    // Opened again it shows the same; unticking Allow keeps no option.
    {
        UsersAddlPropWindow w;
        EXPECT_TRUE(ticked(w, QStringLiteral("chkAllowKOT")));
        EXPECT_TRUE(ticked(w, QStringLiteral("optLimitedDaysKOT")));
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("txtPreviousDaysKOT"))->text(), QStringLiteral("3"));
        EXPECT_TRUE(ticked(w, QStringLiteral("chkLaterKOT")));
        EXPECT_TRUE(ticked(w, QStringLiteral("optAllDaysADV")));
        EXPECT_FALSE(ticked(w, QStringLiteral("chkAllowMISC")));
        // The box was loaded ticked, so this click clears it.
        click(w, QStringLiteral("chkAllowKOT"));
        EXPECT_TRUE(control(w, QStringLiteral("optLimitedDaysKOT"))->isHidden());
        click(w, QStringLiteral("cmdSave"));
    }
    UsersAddlPropWindow w;
    EXPECT_FALSE(ticked(w, QStringLiteral("chkAllowKOT")));
    EXPECT_FALSE(ticked(w, QStringLiteral("optAllDaysKOT")));
    EXPECT_FALSE(ticked(w, QStringLiteral("optLimitedDaysKOT")));
    // The second save replaced the user's row instead of adding another.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_Hotel_extra")).toInt(), 1);
}

TEST_P(DayWindowsTest, EditFlagIsSetOnceAndASaveWithoutItStopsAfterAFewTries)
{
    // Acquire returns 0 only to the call that turns an existing flag from clear to set; creating
    // the row or finding the flag already set gives -1.
    EXPECT_EQ(AcquireTransactLock(db()), -1); // the row had to be created
    ReleaseTransactLock(db());
    EXPECT_EQ(editFlag(), 0);
    EXPECT_EQ(AcquireTransactLock(db()), 0); // turned from clear to set
    EXPECT_EQ(AcquireTransactLock(db()), -1);
    db().exec(QStringLiteral("DELETE FROM transact_m"));
    ReleaseTransactLock(db()); // a missing row stays missing
    // Looks for the row itself, because the flag's value would not show whether release had put a
    // row back.
    EXPECT_FALSE(db().first(QStringLiteral("SELECT ID FROM transact_m")));

    // The flag cannot be read at all: the save gives up with a message instead of spinning.
    db().exec(QStringLiteral("DROP TABLE transact_m"));
    logInAs(1, "admin");
    gRightsUserId = 5;
    gRightsUserName = QStringLiteral("clerk");
    UsersAddlPropWindow w;
    click(w, QStringLiteral("chkAllowKOT"));
    click(w, QStringLiteral("cmdSave"));
    EXPECT_TRUE(m_ui.lastText().startsWith(QStringLiteral("The edit flag of the database could not be set")));
    EXPECT_NE(w.result(), QDialog::Accepted);
    // Giving up leaves nothing behind: no rights row, and no open transaction to block later work
    // on this connection.
    EXPECT_FALSE(db().first(QStringLiteral("SELECT log_id FROM login_perm_Hotel_extra")));
    EXPECT_FALSE(db().inTransaction());
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the fixture has to be named
// here.
FO_DB_TEST_SUITE(DayWindowsTest);
