#pragma once

#include "common/database.h"
#include "common/session.h"

#include <QStringList>

// The desk becomes a clerk below the administrator's level: every right on the windows, and day windows
// that admit today alone in the areas named by their column prefixes ("MISC", "KOT", "ADV", "CHKIN",
// "CHKOUT", "RESERV", "HotelBill", or the venue bookings' "CONFERENV").
inline void BecomeTodaysClerk(Database& db, qint64 user, const QStringList& windows, const QStringList& areas)
{
    gLoginId = user;
    gUserLevel = QStringLiteral("clerk");
    qint64 key = db.scalar(QStringLiteral("SELECT COUNT(*) FROM login_perm_hotel")).toLongLong();
    for (const QString& window : windows)
        db.exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, 1, 1, 1, 1, 1)"),
            {++key, user, window});
    QStringList columns{QStringLiteral("log_id")};
    SqlParams values{user};
    for (const QString& p : areas) {
        const bool venue = p == QLatin1String("CONFERENV");
        columns << QStringLiteral("Allow%1mod_day").arg(p) << QStringLiteral("%1mod_all_days").arg(p)
                << QStringLiteral("%1no_of_days").arg(p);
        values.insert(values.end(), {1, 0, 0});
        if (!venue) {
            columns << QStringLiteral("%1mod_dayprev").arg(p) << QStringLiteral("%1mod_daylater").arg(p)
                    << QStringLiteral("%1no_of_daysL").arg(p);
            values.insert(values.end(), {1, 1, 0});
        }
    }
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    db.exec(QStringLiteral("INSERT INTO login_perm_Hotel_extra (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}
