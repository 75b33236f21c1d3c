#include "overduestays.h"

#include "staykind.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/hotelday.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"

namespace {

// In-house stays of counted kinds on guest rooms (venues never move), planned to leave before the day.
QString overdueCondition(SqlParams& params, const QDate& day)
{
    bindCountedKinds(params);
    params.push_back(QDateTime(day, QTime(0, 0)));
    return QStringLiteral("activate_delete = 0") + countedKindsCondition() +
           QStringLiteral(" AND reservation_realCHECKIN IS NOT NULL AND reservation_realCHECKOUT IS NULL"
                          " AND reservation_CHKOUT < ?"
                          " AND room_number_ID IN (SELECT room_number_ID FROM room_number"
                          " WHERE room_number_ConferenceRoom = 0)");
}

} // namespace

QDate OverdueHotelDay()
{
    // Unlike the bills' hotel day, noon itself still counts to the day before here.
    const QDateTime now = Clock::now();
    return now <= HotelDay::start(now.date()) ? now.date().addDays(-1) : now.date();
}

bool PromptOverdueStays(Database& db)
{
    const QDate day = OverdueHotelDay();
    SqlParams params;
    const QString where = overdueCondition(params, day);
    const qint64 count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN WHERE ") + where, params)
            .toLongLong();
    if (count == 0)
        return false;
    const UiService::Answer answer =
        ui().ask({QStringLiteral("Total Under stayed Guest are ") + QString::number(count) +
                      QStringLiteral("\nDo You want to update All to the Current date"),
                  QStringLiteral("Update to date") + displayDate(day), UiService::Icon::Information,
                  UiService::Buttons::OkCancel, UiService::Answer::Ok});
    if (answer != UiService::Answer::Ok)
        return false;
    ExtendOverdueStays(db, day);
    return true;
}

int ExtendOverdueStays(Database& db, const QDate& day)
{
    SqlParams params{QDateTime(day, QTime(0, 0)), gLoginId, Clock::now()};
    const QString where = overdueCondition(params, day);
    Transaction tx(db);
    const int moved = db.exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHKOUT = ?, "
                                             "id1 = ?, date_of_mod = ? WHERE ") +
                                  where,
                              params);
    tx.commit();
    return moved;
}
