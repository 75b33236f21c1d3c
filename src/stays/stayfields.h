#pragma once

#include "common/field.h"

#include <vector>

// The blocks of a stay window, each emptied by its own clearing procedure.
namespace StayGroup {
inline const QString General = QStringLiteral("ClearGeneralInformation");
inline const QString Other = QStringLiteral("ClearOtherInformation");
inline const QString Personal = QStringLiteral("ClearPersonalInformation");
inline const QString GuestNotes = QStringLiteral("ClearGuestNotes");
inline const QString Custom = QStringLiteral("ClearCustomFields");
inline const QString Deposits = QStringLiteral("ClearDeposits");
inline const QString ForeignGuest = QStringLiteral("ClearForeignGuestFields");
// Emptied by the window's own "&Referesh" steps rather than a block's procedure.
inline const QString Refresh = QStringLiteral("cmdRefresh");
// Kept by every clearing (the pickers without a check box).
inline const QString Kept = QString();
} // namespace StayGroup

// The tabs of a stay window.
namespace StayTab {
inline const QString General = QStringLiteral("General And pers&onal Info");
inline const QString Other = QStringLiteral("&Other Info");
inline const QString Notes = QStringLiteral("Guest N&otes, Deposits && TO Do Events");
inline const QString Details = QStringLiteral("Other Details");
inline const QString Details1 = QStringLiteral("Other Details1");
} // namespace StayTab

// Every column of the stay table that a stay window shows or writes, once, in the order the save
// writes them: control, caption, tab, value kind, key filter and clearing block. The code ids sit
// in hidden labels (their lists are the window's code lists); the plan is kept by its id.
const std::vector<Field>& stayFields();
const Field* stayField(const QString& column);
