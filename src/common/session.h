#pragma once

#include <QDate>
#include <QString>

// The login-wide values of the program, all in this one place: set by the start-up, the login and
// the main window, read by every window.

// --- The logged-in user (set by the login, cleared by Log Out) ---
inline qint64 gLoginId = 0; // login.log_id of the logged-in user; 0 when nobody is logged in
inline QString gLoginName;  // the user id exactly as typed at login
inline QString gUserLevel;  // login.level as stored

// --- Installation settings (read when the main window loads) ---
inline QString gServerName; // MASTER_SETTINGS.servername: whose clock is "now"

// Stay and bill settings (RESERBILLSETTINGS).
inline QString gBillSettingsFrom;   // fromdate as "dd/MM/yyyy", empty when not a date
inline QString gBillSettingsTo;     // todate as "dd/MM/yyyy", empty when not a date
inline int gCheckInWithoutBill = 0; // checkinwobill: a checked-in room without a bill counts as occupied
inline QString gArrivalGraceTime;   // FHleaverage as "HH:mm:ss", empty when not a time
inline QString gDepartureGraceTime; // SHLeaverage as "HH:mm:ss", empty when not a time
inline int gArrivalGraceOn = 0;     // FHleaverageA: the bills apply both grace times only when 1
inline int gDepartureGraceOn = 0;   // SHLeaverageA
inline int gShiftRoomVerify = 0;    // shiftroomverif

// The hotel's own lines for ticket headers (company_details, read once when the main window loads).
inline QString gHotelName;
inline QString gHotelPrintName;
inline QString gHotelAddr1;
inline QString gHotelAddr2;
inline QString gHotelAddr3;
inline QString gHotelPinCode;
inline QString gHotelPhone;
inline QString gHotelFax;
inline QString gHotelEmail;
inline QString gHotelPanNo;
inline QString gHotelPanDate; // "dd/MM/yyyy", empty when not a date
inline QString gHotelStNo;
inline QString gHotelSTaxDate;
inline QString gHotelCstNo;
inline QString gHotelCstDate;
inline QString gHotelTinNo;
inline QString gHotelTinDate;

// The company lines of the report formulas (company_details, read at every activation of the main
// window): "compname" is gFirmPrintName, or gFirmName when that is blank; "compaddr1".."compaddr4".
inline QString gFirmName;
inline QString gFirmPrintName;
inline QString gFirmAddr1;
inline QString gFirmAddr2;
inline QString gFirmAddr3;
inline QString gFirmPhone;

// The current financial year, 1 April to 31 March (worked out with the firm lines).
inline QDate gFinYearStart;
inline QDate gFinYearFrom;
inline QDate gFinYearEnd;
inline QDate gFinYearTo;

// --- The workstation (read once when the start-up window closes) ---
inline QString gComputerName;
inline QString gDomainName;
inline QString gNetUserName;
inline QString gWin9xUserName;

// Forgets the logged-in user (Log Out, and between tests).
void clearLoginValues();
// Puts every value of this file back to its state at program start (tests).
void resetSessionValues();
