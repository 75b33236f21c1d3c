#pragma once

#include "billwindowkind.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

class Database;

// One line of the in-house bill's room list; the blank first line holds -1 and -1.
struct InHouseRoomEntry
{
    qint64 stayId = -1;
    qint64 roomId = -1;
    QString roomNo;
};

// The live guest-room stays with a real check-in and no real check-out, of the groups when any are
// given, by room number and stay; a room with two such stays is listed twice.
std::vector<InHouseRoomEntry> InHouseRoomList(Database& db, const QList<qint64>& groupFilter);

// The in-house bill's part of the save, first in its transaction: the stay's real check-out from
// the picker and the room's exchange command. A new bill of a stay checked out since it was worked
// out is refused; one worked out from the stay as checked out at another desk keeps that check-out.
std::optional<BillStoreRefusal> CheckOutWithBill(Database& db, const RoomBillDocument& doc);

// The print of the in-house and group bills: the main bill's description and its lines' date values
// are left out; the separate bill keeps both.
void BlankInHouseMainBill(ReportTable& table);

const BillWindowKind& inHouseBillWindowKind(); // mobela_frm_bill_DF
