#include "wizardrooms.h"

#include "availability.h"

#include "common/database.h"

std::vector<WizardRoom> ListWizardRooms(Database& db, const QDateTime& checkIn, const QDateTime& checkOut,
                                        std::optional<qint64> roomType, WizardDisplay display, bool atMoments)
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
    const std::vector<Row> listed = db.select(sql, params);
    // Every room's bookings in one read, asked as each room's own checks would ask them.
    std::optional<RoomBookings> bookings;
    if (display != WizardDisplay::All && !listed.empty())
        bookings.emplace(db, std::min(checkIn.date(), checkOut.date()));
    const QDate lastDay = checkOut.date();
    std::vector<WizardRoom> rooms;
    for (const Row& row : listed) {
        if (bookings) {
            const qint64 room = row.integer(QStringLiteral("room_number_ID"));
            // The check-out is a departure: a booking from that day is a change-over.
            const bool free = bookings->freeForDates(room, lastDay, checkIn.date()) &&
                              (!atMoments || (bookings->freeAtTime(room, lastDay, checkIn) &&
                                              bookings->freeOfGuestsAtTime(room, lastDay, checkOut)));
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
