/*
 * Loads installation settings and firm lines from a test database and checks the session globals
 * they fill. Rows are written with plain SQL first, then a SettingsLoader call copies them into
 * globals such as gServerName and gFinYearStart, which the expectations read. Those globals
 * outlive a test, so the fixture resets them around the life of the database.
 */
#include "common/session.h"
#include "shell/settingsloader.h"
#include "shell/shellschema.h"
#include "support/dbtest.h"

#include <QTime>

namespace {

class SettingsLoaderTest : public DbTest
{
protected:
    void registerTables() override { registerShellSchema(); }
    void SetUp() override
    {
        // Done before the database is set up, so values left by an earlier test cannot pass for
        // loaded ones.
        resetSessionValues();
        DbTest::SetUp();
    }
    void TearDown() override
    {
        DbTest::TearDown();
        resetSessionValues();
    }

    void addCompany(const QString& name, const QString& printName)
    {
        // addr3 and tin_date are stored as NULL, so a test can see a missing text and a missing
        // date both become empty strings.
        db().exec(
            QStringLiteral("INSERT INTO company_details (comp_id, comp_name, c_prtname, addr1, addr3, phone, "
                           "pan_no, pan_date, tin_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("comp_1"), name, printName, QStringLiteral("12 Lake Road"), SqlNull,
             QStringLiteral("555 0100"), QStringLiteral("PAN9"), QDate(2020, 6, 15), SqlNull});
    }
};

} // namespace

TEST_P(SettingsLoaderTest, NewDatabaseGivesBlankServerAndSwitchesOff)
{
    gCheckInWithoutBill = 7; // a row that is there overwrites whatever was set
    SettingsLoader::loadInstallationSettings(db());
    EXPECT_EQ(gServerName, QString());
    EXPECT_EQ(gCheckInWithoutBill, 0);
    EXPECT_TRUE(gArrivalGraceTime.isEmpty());
    EXPECT_TRUE(gBillSettingsFrom.isEmpty());
    // No company row: the hotel lines stay as they were.
    EXPECT_TRUE(gHotelName.isEmpty());
}

TEST_P(SettingsLoaderTest, ReadsSettingsWithNullsAsEmptyAndZero)
{
    db().exec(QStringLiteral("UPDATE MASTER_SETTINGS SET servername = ?"), {QStringLiteral("  dbhost  ")});
    // Mixes NULL with real values across dates, times and switches: a NULL todate must give an
    // empty string, while a NULL SHLeaverageA must give 0, the same as the stored 0 in
    // FHleaverageA.
    db().exec(QStringLiteral(
                  "UPDATE RESERBILLSETTINGS SET fromdate = ?, todate = ?, checkinwobill = ?, "
                  "FHleaverage = ?, SHLeaverage = ?, FHleaverageA = ?, SHLeaverageA = ?, shiftroomverif = ?"),
              {QDate(2024, 4, 1), SqlNull, 1, SqlNull, QTime(14, 30, 5), 0, SqlNull, 1});
    addCompany(QStringLiteral("Lakeview Inn"), QString());

    SettingsLoader::loadInstallationSettings(db());
    EXPECT_EQ(gServerName, QStringLiteral("dbhost"));
    EXPECT_EQ(gBillSettingsFrom, QStringLiteral("01/04/2024"));
    EXPECT_EQ(gBillSettingsTo, QString());
    EXPECT_EQ(gCheckInWithoutBill, 1);
    EXPECT_EQ(gArrivalGraceTime, QString());
    EXPECT_EQ(gDepartureGraceTime, QStringLiteral("14:30:05"));
    EXPECT_EQ(gArrivalGraceOn, 0);
    EXPECT_EQ(gDepartureGraceOn, 0);
    EXPECT_EQ(gShiftRoomVerify, 1);

    EXPECT_EQ(gHotelName, QStringLiteral("Lakeview Inn"));
    EXPECT_EQ(gHotelAddr1, QStringLiteral("12 Lake Road"));
    EXPECT_EQ(gHotelAddr3, QString());
    EXPECT_EQ(gHotelPhone, QStringLiteral("555 0100"));
    EXPECT_EQ(gHotelPanDate, QStringLiteral("15/06/2020"));
    EXPECT_EQ(gHotelTinDate, QString());
}

TEST_P(SettingsLoaderTest, FirmLinesFollowEveryActivationButTicketLinesDoNot)
{
    addCompany(QStringLiteral("Lakeview Inn"), QStringLiteral("LAKEVIEW INN & SUITES"));
    SettingsLoader::loadInstallationSettings(db());
    SettingsLoader::loadFirmLines(db(), QDate(2025, 3, 31));
    EXPECT_EQ(gFirmName, QStringLiteral("Lakeview Inn"));
    EXPECT_EQ(gFirmPrintName, QStringLiteral("LAKEVIEW INN & SUITES"));

    // Renames the company after both loads. Repeating just loadFirmLines must refresh gFirmName
    // and leave gHotelName at the old name.
    db().exec(QStringLiteral("UPDATE company_details SET comp_name = ?"), {QStringLiteral("Lakeview Hotel")});
    SettingsLoader::loadFirmLines(db(), QDate(2025, 3, 31));
    EXPECT_EQ(gFirmName, QStringLiteral("Lakeview Hotel"));
    EXPECT_EQ(gHotelName, QStringLiteral("Lakeview Inn"));
}

TEST_P(SettingsLoaderTest, FinancialYearTurnsOnFirstApril)
{
    // 31 March 2025 still belongs to the year that began on 1 April 2024; one day later the start
    // moves to 1 April 2025. No company row is added, so the year must not depend on one.
    SettingsLoader::loadFirmLines(db(), QDate(2025, 3, 31));
    EXPECT_EQ(gFinYearStart, QDate(2024, 4, 1));
    EXPECT_EQ(gFinYearFrom, QDate(2024, 4, 1));
    EXPECT_EQ(gFinYearEnd, QDate(2025, 3, 31));
    EXPECT_EQ(gFinYearTo, QDate(2025, 3, 31));

    SettingsLoader::loadFirmLines(db(), QDate(2025, 4, 1));
    EXPECT_EQ(gFinYearStart, QDate(2025, 4, 1));
    EXPECT_EQ(gFinYearEnd, QDate(2026, 3, 31));
}

FO_DB_TEST_SUITE(SettingsLoaderTest);
