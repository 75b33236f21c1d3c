#pragma once

#include "common/recordform.h"

// The three members of the profile form: guest profiles, the booking windows' guest window and
// company profiles. One field list per table; the members differ by their form's settings.
const RecordForm& guestForm();
const RecordForm& bookingGuestForm();
const RecordForm& companyGuestForm();

inline const QString kGuestTable = QStringLiteral("Mast_guest");
inline const QString kCompanyTable = QStringLiteral("Company_guest");
