#pragma once

#include <QDate>

#include <utility>

class Database;

// Fills the login-wide settings values from the settings tables and the hotel's own record. A table
// without rows leaves its values as they were.
class SettingsLoader
{
public:
    // When the main window loads: the server name, the stay and bill settings, the ticket-header lines.
    static void loadInstallationSettings(Database& db);
    // At every activation of the main window: the report company lines and the financial year.
    static void loadFirmLines(Database& db, const QDate& today);
    // At login and after the hotel's record is saved: the ticket-header and report company lines, so
    // that no print depends on the main window having been activated.
    static void loadCompanyLines(Database& db, const QDate& today);

    // 1 April to 31 March: the year that holds today.
    static std::pair<QDate, QDate> financialYear(const QDate& today);

private:
    static void loadServerName(Database& db);
    static void loadBillSettings(Database& db);
    static void loadHotelLines(Database& db);
};
