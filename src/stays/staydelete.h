#pragma once

#include "staychecks.h"

#include <optional>

class Database;

// Deleting a stay segment: it is marked deleted and its neighbours are linked past it. No change log,
// no exchange command; the side rows stay.

// A member's texts of the delete's refusals, and whether its charges and bill refuse it at all.
struct StayDeleteTexts
{
    bool guardsCharges = true; // else only a missing row refuses
    QString kot = QStringLiteral("KOT Entry exist against this Entry, cant delete");
    QString misc = QStringLiteral("Misc Entry exist against this Entry, cant delete");
    QString receipt = QStringLiteral("Receipt exist against this Entry, cant delete");
    QString missing = QStringLiteral("Record does not exist.");
    QString billed = QStringLiteral("Cannot delete Entry, Bill Created");
};

// The guards in their order: a live ticket, misc bill, then receipt or payment of the segment; the
// row itself (deleted rows count); the bill (the loaded flag or the stored bill number); the user's day
// windows on the stored moments, for a member that has them. A member that does not guard its charges
// asks for the row alone.
std::optional<StaySaveRefusal> StayDeleteRefusal(Database& db, qint64 stayId, bool billed,
                                                 const StayDeleteTexts& texts = {},
                                                 const std::optional<StayDayWindows>& dayWindows = {});

// In one transaction under the stay table's lock and the locks of the charge tables it guards: the
// guards again, so a segment charged, billed or moved at another desk since it was checked is refused,
// then the relinking and the flag.
std::optional<StaySaveRefusal> DeleteStay(Database& db, qint64 stayId, bool billed,
                                          const StayDeleteTexts& texts = {},
                                          const std::optional<StayDayWindows>& dayWindows = {});
