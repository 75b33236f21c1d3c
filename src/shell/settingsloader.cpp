/*
 * Copies settings rows and the hotel's own record into the global values that the rest of the
 * program reads. The public loaders differ in which groups they fill, and loadCompanyLines is the
 * hotel and firm loaders run in turn. Column values pass through small helpers that turn dates and
 * times into display text and flags into 0 or 1. In a row that exists, Null texts and flags do
 * overwrite the old value, with empty text and 0.
 */
#include "settingsloader.h"

#include "companystore.h"

#include "common/database.h"
#include "common/session.h"
#include "common/values.h"

namespace {

const QString kServerName = QStringLiteral("SELECT servername FROM MASTER_SETTINGS");
// The ordering makes the row with the lowest settid the one in force if the table holds several.
const QString kBillSettings = QStringLiteral(
    "SELECT settid, fromdate, todate, checkinwobill, FHleaverage, SHLeaverage, FHleaverageA, SHLeaverageA, "
    "shiftroomverif FROM RESERBILLSETTINGS ORDER BY settid");

QString dayText(const Row& row, const char* column)
{
    return formatC(row.date(QString::fromLatin1(column)), QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const Row& row, const char* column)
{
    return formatC(row.dateTime(QString::fromLatin1(column)), QStringLiteral("HH:mm:ss"));
}

// The matching globals are numbers, so a flag is stored as 1 or 0.
int flagValue(const Row& row, const char* column)
{
    return row.flag(QString::fromLatin1(column)) ? 1 : 0;
}

QString text(const Row& row, const char* column)
{
    return row.text(QString::fromLatin1(column)); // Null gives empty text
}

} // namespace

void SettingsLoader::loadInstallationSettings(Database& db)
{
    loadServerName(db);
    loadBillSettings(db);
    loadHotelLines(db);
}

void SettingsLoader::loadServerName(Database& db)
{
    if (const auto row = db.first(kServerName))
        gServerName = asciiTrim(text(*row, "servername"));
}

void SettingsLoader::loadBillSettings(Database& db)
{
    const auto row = db.first(kBillSettings);
    if (!row)
        return;
    gBillSettingsFrom = dayText(*row, "fromdate");
    gBillSettingsTo = dayText(*row, "todate");
    gCheckInWithoutBill = flagValue(*row, "checkinwobill");
    gArrivalGraceTime = timeText(*row, "FHleaverage");
    gDepartureGraceTime = timeText(*row, "SHLeaverage");
    gArrivalGraceOn = flagValue(*row, "FHleaverageA");
    gDepartureGraceOn = flagValue(*row, "SHLeaverageA");
    gShiftRoomVerify = flagValue(*row, "shiftroomverif");
}

// Fills the gHotel values; loadFirmLines copies part of the same record into the separate gFirm
// set, so a new column may need adding in both.
void SettingsLoader::loadHotelLines(Database& db)
{
    const auto row = CompanyStore(db).first();
    if (!row)
        return;
    gHotelName = text(*row, "comp_name");
    gHotelPrintName = text(*row, "c_prtname");
    gHotelAddr1 = text(*row, "addr1");
    gHotelAddr2 = text(*row, "addr2");
    gHotelAddr3 = text(*row, "addr3");
    gHotelPinCode = text(*row, "pin_code");
    gHotelPhone = text(*row, "phone");
    gHotelFax = text(*row, "fax");
    gHotelEmail = text(*row, "email");
    gHotelPanNo = text(*row, "pan_no");
    gHotelPanDate = dayText(*row, "pan_date");
    gHotelStNo = text(*row, "st_no");
    gHotelSTaxDate = dayText(*row, "s_tax_date");
    gHotelCstNo = text(*row, "cst_no");
    gHotelCstDate = dayText(*row, "cs_tax_date");
    gHotelTinNo = text(*row, "tin_no");
    gHotelTinDate = dayText(*row, "tin_date");
}

void SettingsLoader::loadFirmLines(Database& db, const QDate& today)
{
    if (const auto row = CompanyStore(db).first()) {
        gFirmName = text(*row, "comp_name");
        gFirmPrintName = text(*row, "c_prtname");
        gFirmAddr1 = text(*row, "addr1");
        gFirmAddr2 = text(*row, "addr2");
        gFirmAddr3 = text(*row, "addr3");
        gFirmPhone = text(*row, "phone");
    }
    // Stands outside the row test: the financial year is set even when there is no company record.
    const auto [start, end] = financialYear(today);
    gFinYearStart = gFinYearFrom = start;
    gFinYearEnd = gFinYearTo = end;
}

void SettingsLoader::loadCompanyLines(Database& db, const QDate& today)
{
    loadHotelLines(db);
    loadFirmLines(db, today);
}

// January to March belong to the year that began the April before: 15 February 2024 gives 1 April
// 2023 to 31 March 2024, and 1 April 2024 gives 1 April 2024 to 31 March 2025.
std::pair<QDate, QDate> SettingsLoader::financialYear(const QDate& today)
{
    const int startYear = today.month() >= 4 ? today.year() : today.year() - 1;
    return {QDate(startYear, 4, 1), QDate(startYear + 1, 3, 31)};
}
