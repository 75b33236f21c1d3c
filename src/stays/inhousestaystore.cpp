/*
 * Reads stays from the database as rows for the pick dialog. list builds its query from the
 * listing's rule and options, while search looks up by room or guest name and applies none of
 * them. Both select the same column aliases and go through pickRow, which fixes the order of the
 * cells. Placeholders and bound values are added together, so their order has to match.
 */
#include "inhousestaystore.h"

#include "common/likepattern.h"
#include "common/values.h"

namespace {

// An invalid moment becomes an empty cell, as for a guest who has not yet checked out.
QString day(const Row& row, const QString& column)
{
    const QDateTime value = row.dateTime(column);
    return value.isValid() ? displayDate(value.date()) : QString();
}

// The cells are read by position when a stay is handed over, so their order must not change.
// withDays is false for search, whose SELECT does not fetch the two day columns; they must not be
// read from its rows.
PickRow pickRow(const Row& row, bool withDays)
{
    const QString in = QStringLiteral("reservation_realCHECKIN");
    const QString out = QStringLiteral("reservation_realCHECKOUT");
    return {row.integer(QStringLiteral("reservation_ID")),
            {row.text(QStringLiteral("room_number_number")), row.text(QStringLiteral("first_name")),
             row.text(QStringLiteral("last_name")), withDays ? day(row, in) : QString(),
             withDays ? day(row, out) : QString(), row.text(QStringLiteral("guest_num"))}};
}

// Midnight at the start of a day, as a period's ends are compared.
QDateTime dayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

namespace InHouseStayStore {

std::vector<PickRow> list(Database& db, const InHouseStayListing& listing)
{
    // Either choice yields the same three aliases, so the rest of the query and pickRow need not
    // know where the names came from.
    const QString names = listing.namesFromGuestMaster
                              ? QStringLiteral("g.G_FNAME AS first_name, g.G_LNAME AS last_name, "
                                               "g.GUEST_NUM AS guest_num")
                              : QStringLiteral("s.reservation_PI_frstname AS first_name, "
                                               "s.reservation_PI_lastname AS last_name, "
                                               "s.GUEST_NUM AS guest_num");
    // The inner join drops stays that have no matching room; the left join keeps them with a null
    // room number.
    QString sql =
        QStringLiteral("SELECT s.reservation_ID, r.room_number_number, %1, s.reservation_realCHECKIN, "
                       "s.reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN s %2 "
                       "room_number r ON r.room_number_ID = s.room_number_ID")
            .arg(names, listing.roomRequired ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT JOIN"));
    // This inner join also filters: a stay whose guest number is not in Mast_guest is not listed.
    if (listing.namesFromGuestMaster)
        sql += QStringLiteral(" INNER JOIN Mast_guest g ON g.GUEST_NUM = s.GUEST_NUM");
    sql += QStringLiteral(" WHERE s.activate_delete = 0");
    SqlParams params;
    if (listing.rule == InHouseStayListing::Rule::InHouseAt) {
        // Checked in on an earlier day, or on the charge's day at or before its time (to the second).
        const QDateTime moment = listing.moment.addMSecs(-listing.moment.time().msec());
        sql += QStringLiteral(" AND s.reservation_realCHECKIN IS NOT NULL AND s.reservation_realCHECKIN < ?"
                              " AND s.reservation_realCHECKOUT IS NULL");
        // An exclusive bound one second on takes in the whole second of the charge: for 14:30:15
        // the limit is 14:30:16, so a check-in stored as 14:30:15.900 still counts.
        params.push_back(moment.addSecs(1));
    } else if (listing.periodFrom && listing.periodTo) {
        // Either the booked dates lie wholly inside the period or the real stay overlaps it. For 6
        // to 14 May, a booking from 7 to 9 May meets the first test, and a guest in house since 2
        // May meets the second. This branch does not exclude stays that have checked out.
        sql += QStringLiteral(" AND ((s.reservation_CHECKIN >= ? AND s.reservation_CHKOUT <= ?)"
                              " OR (s.reservation_realCHECKIN <= ? AND (s.reservation_realCHECKOUT >= ?"
                              " OR s.reservation_realCHECKOUT IS NULL)))");
        const QDateTime from = dayStart(*listing.periodFrom);
        const QDateTime to = dayStart(*listing.periodTo);
        // The overlap test compares check-in with the period's end and check-out with its start,
        // so the last two values are the other way round from the first two.
        params.insert(params.end(), {from, to, to, from});
    } else {
        // Also taken when only one end of the period is set.
        sql += QStringLiteral(" AND s.reservation_realCHECKOUT IS NULL");
    }
    // The stay id settles ties between stays of one room, keeping the order the same from one
    // listing to the next.
    sql += listing.byRoom ? QStringLiteral(" ORDER BY r.room_number_number, s.reservation_ID")
                          : QStringLiteral(" ORDER BY s.reservation_ID");
    std::vector<PickRow> rows;
    for (const Row& row : db.select(sql, params))
        rows.push_back(pickRow(row, true));
    return rows;
}

// The room takes precedence: when both texts are given, the first name is ignored. Blanks around
// either text are trimmed first, so a text of blanks counts as not given.
std::vector<PickRow> search(Database& db, const QString& room, const QString& firstName)
{
    const QString r = asciiTrim(room);
    const QString f = asciiTrim(firstName);
    QString sql = QStringLiteral(
        "SELECT s.reservation_ID, r.room_number_number, g.G_FNAME AS first_name, g.G_LNAME AS last_name, "
        "g.GUEST_NUM AS guest_num FROM RESERVATION_CHECKIN_WALKIN s "
        "INNER JOIN room_number r ON r.room_number_ID = s.room_number_ID "
        "INNER JOIN Mast_guest g ON g.GUEST_NUM = s.GUEST_NUM");
    SqlParams params;
    if (!r.isEmpty()) {
        sql += QStringLiteral(" WHERE r.room_number_number = ? ORDER BY s.reservation_ID");
        params.push_back(r);
    } else if (!f.isEmpty()) {
        // The escape text has to follow the LIKE operand directly, ahead of the ORDER BY.
        sql += QStringLiteral(" WHERE g.G_FNAME LIKE ?") + kLikeEscape +
               QStringLiteral(" ORDER BY g.G_FNAME, s.reservation_ID");
        params.push_back(likePrefixPattern(f));
    } else {
        sql += QStringLiteral(" ORDER BY s.reservation_ID");
    }
    std::vector<PickRow> rows;
    for (const Row& row : db.select(sql, params))
        rows.push_back(pickRow(row, false));
    return rows;
}

} // namespace InHouseStayStore
