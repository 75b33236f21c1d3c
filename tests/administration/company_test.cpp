/*
 * Drives the company details window and checks what it stores in company_details and what it
 * leaves in the shared firm name globals. The first window test types into the boxes, saves, reads
 * the row back, and then activates a main window to see which name it would print. The second puts
 * rows in the table itself, so that the choice of row and the user's rights can be checked without
 * a save. Financial year dates depend on today's date, so the fixture freezes the clock before a
 * window is built.
 */
#include "shell/userwindowsfixture.h"

#include "administration/companywindow.h"
#include "common/optionaldatebox.h"
#include "shell/companystore.h"
#include "shell/mainformhotel.h"
#include "shell/settingsloader.h"

#include <QCoreApplication>

namespace {

class CompanyTest : public UserWindowsTest
{
protected:
    void SetUp() override
    {
        UserWindowsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the clock and login steps would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // February lies before April, so the financial year around this day runs from 1 April 2024
        // to 31 March 2025, the dates the first save is expected to store.
        Clock::freeze(QDateTime(QDate(2025, 2, 10), QTime(9, 0)));
        logInAs(1, "admin");
    }

    Row company(const char* code)
    {
        return stored(QStringLiteral("SELECT * FROM company_details WHERE comp_id = ?"),
                      {QString::fromLatin1(code)});
    }

    static void activate(MainFormHotel& main)
    {
        // sendEvent delivers at once, so the event can live on the stack and the main window needs
        // neither to be shown nor to have real focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&main, &activate);
    }
};

} // namespace

TEST(CompanyCodes, NextCodeIsOneAboveTheLargestNumber)
{
    EXPECT_EQ(CompanyStore::nextCode({}), QStringLiteral("comp_1"));
    // The largest number counts, not the last in the list or the first gap: 1, 7 and 3 give 8,
    // although 2 is free.
    EXPECT_EQ(CompanyStore::nextCode(
                  {QStringLiteral("comp_1"), QStringLiteral("comp_7"), QStringLiteral("comp_3")}),
              QStringLiteral("comp_8"));
}

TEST_P(CompanyTest, FirstSaveAddsComp1AndTheMainWindowPrintsItsNameAtTheNextActivation)
{
    CompanyWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Company Details"));
    EXPECT_EQ(w.code(), QString());

    // Three spaces count as no name, so the save stops at the message and the code stays empty for
    // the real first save below.
    type(w, QStringLiteral("txtName"), QStringLiteral("   "));
    click(w, QStringLiteral("cmdOK"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Please Enter Company Name "));

    type(w, QStringLiteral("txtName"), QStringLiteral(" Lakeview Inn "));
    type(w, QStringLiteral("txt_prt_name"), QStringLiteral(" LAKEVIEW INN & SUITES"));
    // The three tax lines cover each half-filled case: a number with its date, a date without a
    // number, and a number without a date.
    type(w, QStringLiteral("txtstno"), QStringLiteral("ST-1"));
    control<OptionalDateBox>(w, QStringLiteral("DTP_stno"))->setDate(QDate(2020, 1, 5));
    control<OptionalDateBox>(w, QStringLiteral("DTP_cstno"))
        ->setDate(QDate(2021, 2, 6));                           // no number beside it
    type(w, QStringLiteral("txtstax"), QStringLiteral("TIN9")); // number without a date
    m_ui.clear();
    click(w, QStringLiteral("cmdOK"));
    EXPECT_EQ(m_ui.texts(),
              (QStringList{QStringLiteral("Do You want to Save Company Details"),
                           QStringLiteral("Company Added successfully & Company Code is comp_1")}));
    EXPECT_EQ(w.code(), QStringLiteral("comp_1"));

    Row row = company("comp_1");
    EXPECT_EQ(row.text(QStringLiteral("comp_name")), QStringLiteral("Lakeview Inn"));
    EXPECT_EQ(row.text(QStringLiteral("c_prtname")), QStringLiteral(" LAKEVIEW INN & SUITES")); // as typed
    EXPECT_EQ(row.text(QStringLiteral("data_add")), QStringLiteral("data_comp_1"));
    // 10 February 2025 is before April, so the year starts in 2024 and not in the calendar year.
    EXPECT_EQ(row.date(QStringLiteral("ys_date")), QDate(2024, 4, 1));
    EXPECT_EQ(row.date(QStringLiteral("ye_Date")), QDate(2025, 3, 31));
    EXPECT_EQ(row.integer(QStringLiteral("comp_type")), 2);
    EXPECT_EQ(row.integer(QStringLiteral("tax_struc")), 0);
    EXPECT_FALSE(row.flag(QStringLiteral("main_batch")));
    EXPECT_TRUE(row.isNull(QStringLiteral("addr1")));
    EXPECT_TRUE(row.isNull(QStringLiteral("Works_addr1")));
    // Only the date with a number beside it is stored. The date typed into DTP_cstno is dropped
    // because its number is empty, and tin_date stays null because no date was given.
    EXPECT_EQ(row.date(QStringLiteral("s_tax_date")), QDate(2020, 1, 5));
    EXPECT_TRUE(row.isNull(QStringLiteral("cs_tax_date")));
    EXPECT_TRUE(row.isNull(QStringLiteral("tin_date")));
    // The save itself reads the lines again: no print waits for the main window's focus.
    EXPECT_EQ(gFirmName, QStringLiteral("Lakeview Inn"));
    EXPECT_EQ(gHotelPrintName, QStringLiteral(" LAKEVIEW INN & SUITES"));

    MainFormHotel main;
    activate(main);
    EXPECT_EQ(gFirmPrintName, QStringLiteral(" LAKEVIEW INN & SUITES"));
    EXPECT_EQ(gFirmName, QStringLiteral("Lakeview Inn"));

    // A change rewrites the row on show; the next activation follows it.
    type(w, QStringLiteral("txt_prt_name"), QStringLiteral("LAKEVIEW"));
    m_ui.clear();
    // The window still holds comp_1 from the first save, so the same button now asks to modify and
    // updates that row instead of adding comp_2.
    click(w, QStringLiteral("cmdOK"));
    EXPECT_EQ(m_ui.texts(), (QStringList{QStringLiteral("Do You Want To Modify Company Details"),
                                         QStringLiteral("Company Details Modified successfully")}));
    EXPECT_EQ(gFirmPrintName, QStringLiteral("LAKEVIEW"));
    activate(main);
    EXPECT_EQ(gFirmPrintName, QStringLiteral("LAKEVIEW"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM company_details")).toInt(), 1);
}

TEST_P(CompanyTest, EveryReaderTakesTheLowestCodeAndTheRightsGuardTheSave)
{
    // comp_10 goes in first and also sorts before comp_2 as text, so a reader that used insertion
    // order or plain text order would show Later Name. Only comparing the numbers, 2 below 10,
    // gives Hotel Name.
    db().exec(
        QStringLiteral("INSERT INTO company_details (comp_id, comp_name) VALUES ('comp_10', 'Later Name')"));
    db().exec(
        QStringLiteral("INSERT INTO company_details (comp_id, comp_name) VALUES ('comp_2', 'Hotel Name')"));
    SettingsLoader::loadFirmLines(db(), QDate(2025, 2, 10));
    EXPECT_EQ(gFirmName, QStringLiteral("Hotel Name"));
    {
        CompanyWindow w;
        EXPECT_EQ(w.code(), QStringLiteral("comp_2"));
        // A stored row without a financial year shows April to March of the calendar years.
        EXPECT_EQ(w.values().value(QStringLiteral("ys_date")).toDate(), QDate(2025, 4, 1));
        // These defaults take the calendar year of the frozen day, 2025, and so differ from the
        // 2024 start that a first save stores on the same day.
        EXPECT_EQ(w.values().value(QStringLiteral("ye_Date")).toDate(), QDate(2026, 3, 31));
    }

    // A user who may add but not modify.
    db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod) "
                             "VALUES (1, 4, 'frm_dask_company', 1, 0)"));
    logInAs(4, "User");
    CompanyWindow w;
    // The right to add is enough to enable the button. The window has comp_2 loaded, so the click
    // is a change, and the missing right to modify is met only then.
    EXPECT_TRUE(control(w, QStringLiteral("cmdOK"))->isEnabled());
    click(w, QStringLiteral("cmdOK"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of modifying records"));
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Error"));

    // A user who may not add finds Save off.
    db().exec(QStringLiteral("UPDATE login_perm_hotel SET per_add = 0, per_mod = 1"));
    // There is no new login after the update, so the window has to find the changed rights in the
    // table. The right to modify alone does not enable the button.
    CompanyWindow refused;
    EXPECT_FALSE(control(refused, QStringLiteral("cmdOK"))->isEnabled());
}

FO_DB_TEST_SUITE(CompanyTest);
