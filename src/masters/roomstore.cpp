/*
 * Runs the small queries and the one write that the room windows need outside their own record.
 * The list functions hand their SQL and column names to the local rows(), which turns the result
 * into pick-list entries, and the two lookups by room number share firstRoomNumbered(). The
 * functions keep no state of their own: the caller passes in the database each time. The
 * single-value lookups answer a missing row with an empty text, so a caller cannot tell it from a
 * stored blank.
 */
#include "roomstore.h"

namespace RoomStore {

QString roomGroupCaption(Database& db, qint64 groupId)
{
    const auto row = db.first(
        QStringLiteral("SELECT room_grp_type FROM ROOM_GROUP_TYPE WHERE Room_group_mast_ID = ?"), {groupId});
    return row ? row->text(QStringLiteral("room_grp_type")) : QString();
}

QString roomTypeDescription(Database& db, qint64 typeId)
{
    const auto row =
        db.first(QStringLiteral("SELECT RM_TYPE_DESC FROM ROOM_TYPE WHERE RM_TYPE_ID = ?"), {typeId});
    return row ? row->text(QStringLiteral("RM_TYPE_DESC")) : QString();
}

namespace {

// Builds a pick entry from each result row: the key column becomes its id, the code and
// description columns its two shown texts. The three names must be among the columns the SQL
// selects, and the order of the entries is the order of the query.
std::vector<PickRow> rows(Database& db, const QString& sql, const QString& key, const QString& code,
                          const QString& description, const SqlParams& params = {})
{
    std::vector<PickRow> result;
    for (const Row& row : db.select(sql, params))
        result.push_back({row.integer(key), {row.text(code), row.text(description)}});
    return result;
}

} // namespace

std::vector<PickRow> roomTypeRows(Database& db)
{
    // The id as second sort key keeps types with equal codes in a fixed order.
    return rows(db,
                QStringLiteral("SELECT RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC FROM ROOM_TYPE "
                               "ORDER BY RM_TYPE_CODE, RM_TYPE_ID"),
                QStringLiteral("RM_TYPE_ID"), QStringLiteral("RM_TYPE_CODE"), QStringLiteral("RM_TYPE_DESC"));
}

std::vector<PickRow> roomRows(Database& db)
{
    return rows(db,
                QStringLiteral("SELECT room_number_ID, room_number_number, room_number_desc FROM room_number "
                               "ORDER BY room_number_number, room_number_ID"),
                QStringLiteral("room_number_ID"), QStringLiteral("room_number_number"),
                QStringLiteral("room_number_desc"));
}

std::vector<std::pair<qint64, QString>> firstRoomGroups(Database& db, int count)
{
    std::vector<std::pair<qint64, QString>> groups;
    for (const Row& row :
         db.select(QStringLiteral("SELECT Room_group_mast_ID, room_grp_type FROM ROOM_GROUP_TYPE "
                                  "ORDER BY Room_group_mast_ID LIMIT ?"),
                   {count}))
        groups.emplace_back(row.integer(QStringLiteral("Room_group_mast_ID")),
                            row.text(QStringLiteral("room_grp_type")));
    return groups;
}

// Pairs codes with groups by position, so shownIds must keep the order in which the groups were
// shown. With shownIds {4, 7} and codes {"A", "", "C"}, group 4 becomes "A", group 7 is blanked
// and "C" is inserted as a new group.
void saveRoomGroups(Database& db, const std::vector<qint64>& shownIds, const QStringList& codes)
{
    for (qsizetype n = 0; n < codes.size(); ++n) {
        // A shown group is updated even when its code is empty; only the surplus entries are
        // skipped when blank.
        if (n < qsizetype(shownIds.size()))
            db.exec(
                QStringLiteral("UPDATE ROOM_GROUP_TYPE SET room_grp_type = ? WHERE Room_group_mast_ID = ?"),
                {codes[n], shownIds[size_t(n)]});
        else if (!codes[n].isEmpty())
            db.exec(QStringLiteral("INSERT INTO ROOM_GROUP_TYPE (room_grp_type) VALUES (?)"), {codes[n]});
    }
}

bool roomExists(Database& db, qint64 roomId)
{
    return db
        .first(QStringLiteral("SELECT room_number_ID FROM room_number WHERE room_number_ID = ?"), {roomId})
        .has_value();
}

std::vector<PickRow> guestRoomRows(Database& db)
{
    return roomRowsOfKind(db, 0);
}

std::vector<PickRow> roomRowsOfKind(Database& db, int venueKind)
{
    return rows(db,
                QStringLiteral("SELECT room_number_ID, room_number_number, room_number_desc FROM room_number "
                               "WHERE room_number_ConferenceRoom = ? ORDER BY room_number_number, "
                               "room_number_ID"),
                QStringLiteral("room_number_ID"), QStringLiteral("room_number_number"),
                QStringLiteral("room_number_desc"), {venueKind});
}

namespace {

// The first room (by key) with the number; joined to its room type when only typed rooms count.
std::optional<PickRow> firstRoomNumbered(Database& db, const QString& number, bool typedOnly)
{
    // The placeholder %1 takes only one of two fixed texts, while the number itself is bound as a
    // parameter. The join text ends in a space because WHERE follows %1 directly. Being an inner
    // join, it drops a room whose RM_TYPE_ID matches no type, so a later room with the same number
    // can be the one found.
    const auto row =
        db.first(QStringLiteral("SELECT r.room_number_ID, r.room_number_number, r.room_number_desc "
                                "FROM room_number r %1WHERE r.room_number_number = ? "
                                "ORDER BY r.room_number_ID")
                     .arg(typedOnly ? QStringLiteral("INNER JOIN ROOM_TYPE t ON t.RM_TYPE_ID = "
                                                     "r.RM_TYPE_ID ")
                                    : QString()),
                 {number});
    if (!row)
        return std::nullopt;
    return PickRow{
        row->integer(QStringLiteral("room_number_ID")),
        {row->text(QStringLiteral("room_number_number")), row->text(QStringLiteral("room_number_desc"))}};
}

} // namespace

std::optional<PickRow> roomByNumber(Database& db, const QString& number)
{
    return firstRoomNumbered(db, number, false);
}

std::optional<PickRow> typedRoomByNumber(Database& db, const QString& number)
{
    return firstRoomNumbered(db, number, true);
}

QString roomNumber(Database& db, qint64 roomId)
{
    const auto row = db.first(
        QStringLiteral("SELECT room_number_number FROM room_number WHERE room_number_ID = ?"), {roomId});
    return row ? row->text(QStringLiteral("room_number_number")) : QString();
}

QString roomTypeCode(Database& db, qint64 roomTypeId)
{
    const auto row =
        db.first(QStringLiteral("SELECT RM_TYPE_CODE FROM ROOM_TYPE WHERE RM_TYPE_ID = ?"), {roomTypeId});
    return row ? row->text(QStringLiteral("RM_TYPE_CODE")) : QString();
}

} // namespace RoomStore
