#include "wizardrooms.h"

#include "availability.h"

#include "common/database.h"

namespace {

bool roomIsFree(Database& db, qint64 room, const QDateTime& checkIn, const QDateTime& checkOut)
{
    const QDate lastDay = checkOut.date();
    return IsRoomFreeForDates(db, lastDay, checkIn.date(), room, -1) &&
           IsRoomFreeAtTime(db, lastDay, checkIn, room, -1) &&
           IsRoomFreeAtTime(db, lastDay, checkOut, room, -1);
}

} // namespace

std::vector<WizardRoom> ListWizardRooms(Database& db, const QDateTime& checkIn, const QDateTime& checkOut,
                                        std::optional<qint64> roomType, WizardDisplay display)
{
    const QDate day = checkIn.date();
    QString sql = QStringLiteral(
        "SELECT r.room_number_ID, r.room_number_number, t.RM_TYPE_DESC, f.Room_tarrif_amt_1_adult_wd, "
        "f.Room_tarrif_amt_2_adult_wd FROM room_number r INNER JOIN ROOM_TYPE t ON r.RM_TYPE_ID = "
        "t.RM_TYPE_ID "
        "INNER JOIN ROOM_TARRIF f ON r.room_number_ID = f.room_number_ID WHERE f.frm_date <= ? AND "
        "f.to_date >= ? AND r.room_number_ConferenceRoom = 0");
    SqlParams params{day, day};
    if (roomType) {
        sql += QStringLiteral(" AND r.RM_TYPE_ID = ?");
        params.push_back(*roomType);
    }
    sql += QStringLiteral(" ORDER BY r.room_number_number, r.room_number_ID, f.Room_tarrif_id");
    std::vector<WizardRoom> rooms;
    for (const Row& row : db.select(sql, params)) {
        if (display != WizardDisplay::All) {
            const bool free =
                roomIsFree(db, row.integer(QStringLiteral("room_number_ID")), checkIn, checkOut);
            if (free != (display == WizardDisplay::NonOccupied))
                continue;
        }
        rooms.push_back({row.text(QStringLiteral("room_number_number")),
                         row.text(QStringLiteral("RM_TYPE_DESC")),
                         row.money(QStringLiteral("Room_tarrif_amt_1_adult_wd")),
                         row.money(QStringLiteral("Room_tarrif_amt_2_adult_wd"))});
    }
    return rooms;
}
