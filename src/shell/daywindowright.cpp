#include "daywindowright.h"

#include "rights.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/session.h"
#include "common/uiservice.h"

bool DayWindowRight::admits(const Limits& limits, const QDate& entryDate, const QDate& today)
{
    if (!limits.allow)
        return false;
    if (limits.allDays)
        return true;
    const qint64 daysBeforeToday = entryDate.daysTo(today);
    if (daysBeforeToday < 0)
        return !(limits.boundLater && -daysBeforeToday > limits.laterDays);
    return !(limits.boundPrevious && daysBeforeToday > limits.previousDays);
}

std::optional<DayWindowRight::Limits> DayWindowRight::read(Database& db, qint64 userId, DayArea area)
{
    const DayAreaColumns c = dayAreaColumns(dayAreaInfo(area));
    // Column names come from the area table, never from input.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM login_perm_Hotel_extra WHERE log_id = ? "
                       "ORDER BY logextra_per_ID")
            .arg(c.allow, c.allDays, c.boundPrevious, c.boundLater, c.previousDays, c.laterDays);
    const auto row = db.first(sql, {userId});
    if (!row)
        return std::nullopt;
    return Limits{row->flag(c.allow),      row->flag(c.allDays),         row->flag(c.boundPrevious),
                  row->flag(c.boundLater), row->integer(c.previousDays), row->integer(c.laterDays)};
}

bool DayWindowRight::allows(Database& db, qint64 userId, const QString& level, DayArea area,
                            const QDate& entryDate, const QDate& storedDate)
{
    if (PassesWithoutRights(level) || (!entryDate.isValid() && !storedDate.isValid()))
        return true;
    const auto limits = read(db, userId, area);
    const QDate today = Clock::now().date();
    const auto admitted = [&](const QDate& d) { return !d.isValid() || admits(*limits, d, today); };
    return !limits || (admitted(entryDate) && admitted(storedDate));
}

bool DayWindowRight::allowsVenue(Database& db, qint64 userId, const QString& level, const QString& prefix,
                                 const QDate& entryDate, const QDate& storedDate)
{
    if (PassesWithoutRights(level) || (!entryDate.isValid() && !storedDate.isValid()))
        return true;
    const QString allow = QStringLiteral("Allow%1mod_day").arg(prefix);
    const QString allDays = QStringLiteral("%1mod_all_days").arg(prefix);
    const QString days = QStringLiteral("%1no_of_days").arg(prefix);
    const auto row = db.first(QStringLiteral("SELECT %1, %2, %3 FROM login_perm_Hotel_extra WHERE log_id = ? "
                                             "ORDER BY logextra_per_ID")
                                  .arg(allow, allDays, days),
                              {userId});
    if (!row)
        return true;
    if (!row->flag(allow))
        return false;
    const QDate today = Clock::now().date();
    const auto admitted = [&](const QDate& d) {
        return !d.isValid() || qAbs(d.daysTo(today)) <= row->integer(days);
    };
    return row->flag(allDays) || (admitted(entryDate) && admitted(storedDate));
}

bool DayWindowRight::checkOrRefuse(DayArea area, const QDate& entryDate, const QDate& storedDate)
{
    if (allows(gConnection(), gLoginId, gUserLevel, area, entryDate, storedDate))
        return true;
    ui().notice(kDayWindowRefusal, kDayWindowRefusalTitle);
    return false;
}
