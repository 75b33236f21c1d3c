/*
 * Puts the login-wide globals back to their start values at two depths: a log-out forgets just the
 * user, while the full reset does that first and then empties the settings, hotel, company,
 * workstation and financial year values.
 */
#include "session.h"

void clearLoginValues()
{
    gLoginId = 0;
    gLoginName.clear();
    gUserLevel.clear();
}

void resetSessionValues()
{
    clearLoginValues();
    gServerName.clear();

    gBillSettingsFrom.clear();
    gBillSettingsTo.clear();
    gCheckInWithoutBill = 0;
    gArrivalGraceTime.clear();
    gDepartureGraceTime.clear();
    gArrivalGraceOn = 0;
    gDepartureGraceOn = 0;
    gShiftRoomVerify = 0;

    // Pointers, so that the loop clears the globals themselves and not copies.
    for (QString* v :
         {&gHotelName,     &gHotelPrintName, &gHotelAddr1,   &gHotelAddr2, &gHotelAddr3,   &gHotelPinCode,
          &gHotelPhone,    &gHotelFax,       &gHotelEmail,   &gHotelPanNo, &gHotelPanDate, &gHotelStNo,
          &gHotelSTaxDate, &gHotelCstNo,     &gHotelCstDate, &gHotelTinNo, &gHotelTinDate, &gFirmName,
          &gFirmPrintName, &gFirmAddr1,      &gFirmAddr2,    &gFirmAddr3,  &gFirmPhone,    &gComputerName,
          &gDomainName,    &gNetUserName,    &gWin9xUserName})
        v->clear();

    gFinYearStart = gFinYearFrom = gFinYearEnd = gFinYearTo = QDate();
}
