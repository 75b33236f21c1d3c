#include "overduestays.h"

#include "staykind.h"

#include "shell/rights.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/hotelday.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <map>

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

// The window whose modify right guards a stay of this kind.
QString stayWindow(const QString& tag)
{
    switch (stayKindOfTag(tag).value_or(StayKind::Reservation)) {
    case StayKind::WalkIn:
        return QStringLiteral("frm_vuk_walkin");
    case StayKind::NotInUse:
        return QStringLiteral("frm_vuk_notINuse");
    default:
        return QStringLiteral("frm_vuk_reserv");
    }
}

} // namespace

QDate OverdueHotelDay()
{
    // Unlike the bills' hotel day, noon itself still counts to the day before here.
    const QDateTime now = Clock::now();
    return now <= HotelDay::start(now.date()) ? now.date().addDays(-1) : now.date();
}

OverdueUpdate PromptOverdueStays(Database& db)
{
    const QDate day = OverdueHotelDay();
    SqlParams params;
    const QString where = overdueCondition(params, day);
    const qint64 count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN WHERE ") + where, params)
            .toLongLong();
    if (count == 0)
        return {};
    const UiService::Answer answer =
        ui().ask({QStringLiteral("Total Under stayed Guest are ") + QString::number(count) +
                      QStringLiteral("\nDo You want to update All to the Current date"),
                  QStringLiteral("Update to date") + displayDate(day), UiService::Icon::Information,
                  UiService::Buttons::OkCancel, UiService::Answer::Ok});
    if (answer != UiService::Answer::Ok)
        return {};
    return ExtendOverdueStays(db, day);
}

OverdueUpdate ExtendOverdueStays(Database& db, const QDate& day)
{
    SqlParams params;
    const QString where = overdueCondition(params, day);
    OverdueUpdate update;
    Transaction tx(db);
    const std::vector<Row> stays = db.select(
        QStringLiteral(
            "SELECT reservation_ID, tag_reserv_chkin_walkin, hotelbillno FROM RESERVATION_CHECKIN_WALKIN "
            "WHERE ") +
            where + QStringLiteral(" ORDER BY reservation_ID"),
        params);
    std::map<QString, bool> mayModify; // by window: the right does not depend on the stay
    for (const Row& stay : stays) {
        const qint64 id = stay.integer(QStringLiteral("reservation_ID"));
        // A billed stay is still until its bill is deleted: a move would leave the bill apart from it.
        if (stay.integer(QStringLiteral("hotelbillno")) > 0) {
            ++update.billed;
            continue;
        }
        const QString window = stayWindow(stay.text(QStringLiteral("tag_reserv_chkin_walkin")));
        auto known = mayModify.find(window);
        if (known == mayModify.end())
            known = mayModify.emplace(window, CurrentUser::mayModify(window, id)).first;
        if (!known->second) {
            ++update.left;
            continue;
        }
        SqlParams set{QDateTime(day, QTime(0, 0)), gLoginId, Clock::now(), id};
        set.insert(set.end(), params.begin(), params.end());
        // A change of the stay as a save's: a window that loaded it earlier is refused, and a bill saved
        // at another desk since the read keeps it.
        update.moved +=
            db.exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHKOUT = ?, "
                                   "id1 = ?, date_of_mod = ?, %1 WHERE reservation_ID = ? AND "
                                   "(hotelbillno IS NULL OR hotelbillno <= 0) AND ")
                            .arg(RowVersion::bump()) +
                        where,
                    set);
    }
    tx.commit();
    return update;
}

QString OverdueUpdateMessage(const OverdueUpdate& update)
{
    if (update.left == 0 && update.billed == 0)
        return QStringLiteral("All Understayed guests are updated to current date");
    QString text = QStringLiteral("Understayed guests updated to current date: %1").arg(update.moved);
    if (update.left > 0)
        text += QStringLiteral("\nNot updated, User don't have permission of modifying records: %1")
                    .arg(update.left);
    if (update.billed > 0)
        text += QStringLiteral("\nNot updated, Bill Created: %1").arg(update.billed);
    return text;
}
