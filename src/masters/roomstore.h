#pragma once

#include "common/database.h"
#include "common/pickdialog.h"

#include <QString>

#include <optional>
#include <vector>

// The reads the room windows make beside their own record.
namespace RoomStore {

// The room group's code of the id, empty when there is no such group.
QString roomGroupCaption(Database& db, qint64 groupId);
// The room type's description, empty when there is no such type.
QString roomTypeDescription(Database& db, qint64 typeId);
// Room types by code: code, description.
std::vector<PickRow> roomTypeRows(Database& db);
// Rooms and venues by number: number, description.
std::vector<PickRow> roomRows(Database& db);
// The first groups of ROOM_GROUP_TYPE by id, at most count: id and code.
std::vector<std::pair<qint64, QString>> firstRoomGroups(Database& db, int count);
// Writes codes[n] into the group shownIds[n]; a code beyond the shown groups adds a group, unless
// it is blank. Runs inside the caller's transaction.
void saveRoomGroups(Database& db, const std::vector<qint64>& shownIds, const QStringList& codes);
// Whether the room still exists.
bool roomExists(Database& db, qint64 roomId);

// Guest rooms (not venues) by number: number, description.
std::vector<PickRow> guestRoomRows(Database& db);
// The rooms of one VenueKind (0 guest rooms) by number: number, description.
std::vector<PickRow> roomRowsOfKind(Database& db, int venueKind);
// The room with this number (letter case ignored; the first by key); none when no room has it.
std::optional<PickRow> roomByNumber(Database& db, const QString& number);
// The same, of the rooms whose room type exists; none for a room without one.
std::optional<PickRow> typedRoomByNumber(Database& db, const QString& number);
// The room's number; empty when the room is gone.
QString roomNumber(Database& db, qint64 roomId);
// The code of a room type; empty when there is none.
QString roomTypeCode(Database& db, qint64 roomTypeId);

} // namespace RoomStore
