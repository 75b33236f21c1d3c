/*
 * Reads the picker's rows from the stay table, either by filter or by typed number and name. Both
 * queries start from the same select, append their conditions as " AND ..." text and end in the
 * same row builder, so listed and found stays look alike. Parameters are bound by position: each
 * condition must push its value in the order its question mark enters the text.
 */
#include "staysearchstore.h"

#include "common/likepattern.h"
#include "common/values.h"

namespace {

// Ends in a WHERE clause so that conditions can simply be appended. The left join keeps a stay
// that has no room; its room cell has no number to show.
const QString kSelect = QStringLiteral(
    "SELECT s.reservation_ID, s.reservation_NUMBER, s.reservation_PI_frstname, s.reservation_PI_lastname, "
    "s.reservation_CHECKIN, s.reservation_CHKOUT, s.reservation_realCHECKIN, s.reservation_realCHECKOUT, "
    "r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s LEFT JOIN room_number r "
    "ON r.room_number_ID = s.room_number_ID WHERE s.activate_delete = 0");

// A missing date and time gives an empty cell, so a stay not yet checked in shows a blank there.
QString stamp(const Row& row, const char* column)
{
    const QDateTime value = row.dateTime(QString::fromLatin1(column));
    return value.isValid() ? formatC(value, QStringLiteral("dd/MMM/yyyy hh:mm AP")) : QString();
}

QString day(const Row& row, const char* column)
{
    const QDateTime value = row.dateTime(QString::fromLatin1(column));
    return value.isValid() ? displayDate(value.date()) : QString();
}

// The stay's id becomes the row key, and the seven cells follow the order of the dialog's headings
// from "Reservation Code" to "CheckOUT". Changing one order means changing the other.
std::vector<PickRow> rows(Database& db, const QString& sql, const SqlParams& params)
{
    std::vector<PickRow> found;
    for (const Row& row : db.select(sql, params))
        found.push_back(
            {row.integer(QStringLiteral("reservation_ID")),
             {row.text(QStringLiteral("reservation_NUMBER")), row.text(QStringLiteral("room_number_number")),
              row.text(QStringLiteral("reservation_PI_frstname")) + u' ' +
                  row.text(QStringLiteral("reservation_PI_lastname")),
              day(row, "reservation_CHECKIN"), day(row, "reservation_CHKOUT"),
              stamp(row, "reservation_realCHECKIN"), stamp(row, "reservation_realCHECKOUT")}});
    return found;
}

} // namespace

namespace StaySearchStore {

std::vector<PickRow> list(Database& db, const StayListFilter& filter)
{
    QString sql = kSelect;
    SqlParams params;
    bool range = true;
    // Adds the text and its value together so the two stay in step.
    auto byKind = [&] {
        sql += QStringLiteral(" AND s.tag_reserv_chkin_walkin = ?");
        params.push_back(filter.tag);
    };
    if (filter.forCheckIn) {
        byKind();
        if (!filter.selectAll)
            sql += QStringLiteral(
                " AND s.reservation_realCHECKIN IS NULL AND s.reservation_realCHECKOUT IS NULL");
    } else if (filter.forCheckOut) {
        // Departures are not narrowed by kind. With unbilledDepartures a checked-in stay is listed
        // while it has no real check-out or its bill number is null or 0; a stay that has left
        // with bill 57 drops out.
        if (!filter.selectAll)
            sql += filter.unbilledDepartures
                       ? QStringLiteral(
                             " AND s.reservation_realCHECKIN IS NOT NULL AND (s.reservation_realCHECKOUT "
                             "IS NULL OR COALESCE(s.hotelbillno, 0) = 0)")
                       : QStringLiteral(" AND s.reservation_realCHECKIN IS NOT NULL AND "
                                        "s.reservation_realCHECKOUT IS NULL");
    } else {
        if (!asciiTrim(filter.tag).isEmpty())
            byKind();
        // Without "All" the list holds stays not yet checked out, whatever their planned dates.
        // With it, departed stays are included but the date range applies.
        if (!filter.all) {
            sql += QStringLiteral(" AND s.reservation_realCHECKOUT IS NULL");
            range = false;
        }
    }
    // Testing a joined room column also drops stays without a room, as their null never equals the
    // kind.
    if (filter.venueKind && *filter.venueKind >= 0) {
        sql += QStringLiteral(" AND r.room_number_ConferenceRoom = ?");
        params.push_back(*filter.venueKind);
    }
    // The upper bound is the midnight after the last day, exclusive: for the 6th to the 14th, an
    // arrival at 23:59 on the 14th is listed and one at 00:00 on the 15th is not.
    if (range) {
        // Whole days at both ends.
        sql += QStringLiteral(" AND s.reservation_CHECKIN >= ? AND s.reservation_CHECKIN < ?");
        params.push_back(QDateTime(filter.from, QTime(0, 0)));
        params.push_back(QDateTime(filter.to.addDays(1), QTime(0, 0)));
    }
    sql += QStringLiteral(" ORDER BY s.reservation_NUMBER, s.reservation_ID");
    return rows(db, sql, params);
}

std::vector<PickRow> search(Database& db, const QString& number, const QString& firstName,
                            const QStringList& kinds)
{
    const QString n = asciiTrim(number);
    const QString f = asciiTrim(firstName);
    QString sql = kSelect;
    SqlParams params;
    // No kinds means no condition, since an empty IN list is not valid SQL in general. Two kinds
    // give "IN (?, ?)".
    if (!kinds.isEmpty()) {
        QStringList marks;
        for (const QString& kind : kinds) {
            marks << QStringLiteral("?");
            params.push_back(kind);
        }
        sql += QStringLiteral(" AND s.tag_reserv_chkin_walkin IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    if (!n.isEmpty()) {
        sql += QStringLiteral(" AND s.reservation_NUMBER = ?");
        params.push_back(qint64(leadingNumber(n)));
    }
    // A number already narrows the result, so the name must then match whole. Alone, "Jo" also
    // finds "John".
    if (!f.isEmpty() && !n.isEmpty()) {
        sql += QStringLiteral(" AND s.reservation_PI_frstname = ?");
        params.push_back(f);
    } else if (!f.isEmpty()) {
        sql += QStringLiteral(" AND s.reservation_PI_frstname LIKE ?") + kLikeEscape;
        params.push_back(likePrefixPattern(f));
    }
    // The id settles the order among equal names or numbers.
    sql += n.isEmpty() ? QStringLiteral(" ORDER BY s.reservation_PI_frstname, s.reservation_ID")
                       : QStringLiteral(" ORDER BY s.reservation_NUMBER, s.reservation_ID");
    // A found row fills the columns as a listed one does, each under its heading.
    return rows(db, sql, params);
}

} // namespace StaySearchStore
