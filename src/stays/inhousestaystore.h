#pragma once

#include "common/database.h"
#include "common/pickdialog.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

// How one stay picker lists the stays a charge may go to. Cells of every row: room, first name,
// last name, real check-in and check-out days, guest number; the key is the stay's id.
struct InHouseStayListing
{
    enum class Rule
    {
        InHouseAt,     // live, checked in at or before the charge's moment, not checked out
        NotCheckedOut, // live and not checked out, or (with a period) of the period
    };
    Rule rule = Rule::InHouseAt;
    bool namesFromGuestMaster = true; // else the stay's own name copies
    bool roomRequired = true;         // false: stays without a room are listed too
    bool byRoom = true;               // else in stay order

    // Per listing.
    QDateTime moment;                          // InHouseAt: the charge's date and time
    std::optional<QDate> periodFrom, periodTo; // NotCheckedOut: the period, when asked for
};

namespace InHouseStayStore {

std::vector<PickRow> list(Database& db, const InHouseStayListing& listing);
// Every stay of a room (exactly), or of the guests whose first name begins with the text, deleted
// and checked-out ones included; both blank: every stay. Names from the guest master; the check-in
// and check-out cells stay blank.
std::vector<PickRow> search(Database& db, const QString& room, const QString& firstName);

} // namespace InHouseStayStore
