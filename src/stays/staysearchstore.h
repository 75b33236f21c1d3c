#pragma once

#include "common/database.h"
#include "common/pickdialog.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

// What the stay search lists by: the caller's kind (blank: any), its check-in or check-out flag,
// and the planned check-in range where the listing uses one.
struct StayListFilter
{
    QString tag; // one character; never trimmed
    bool forCheckIn = false;
    bool forCheckOut = false;
    bool all = false; // "All": every live stay of the kind planned to arrive in the range
    QDate from;
    QDate to;
    // The bill windows' picker: "Select All Reservation" drops the arrival and departure test, and a
    // venue kind (room_number_ConferenceRoom) keeps to rooms of that kind.
    bool selectAll = false;
    std::optional<int> venueKind = {};
    // The bill windows' too: a stay checked out without its bill (at a desk other than the bill's)
    // still waits for it, so it stays on the in-house list.
    bool unbilledDepartures = false;
};

// The stays of the search dialog. Cells: number, room, name, planned from and to, real check-in
// and check-out; the key is the stay's id.
namespace StaySearchStore {

// By number.
std::vector<PickRow> list(Database& db, const StayListFilter& filter);
// Live stays of the given kinds by number (when given) and a first-name prefix (alone) or the whole
// first name (with a number).
std::vector<PickRow> search(Database& db, const QString& number, const QString& firstName,
                            const QStringList& kinds);

} // namespace StaySearchStore
