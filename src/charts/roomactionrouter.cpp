#include "roomactionrouter.h"

#include "charthandover.h"

#include "masters/venuekind.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "stays/chargelists.h"
#include "stays/idlist.h"
#include "stays/staykind.h"
#include "venues/venueconfig.h"

#include "common/uiservice.h"
#include "common/values.h"

namespace {

const QString kBillViewer = QStringLiteral("frm_vuk_status_MISCKOTdetailedDisp");

RoomRoute route(const QString& window, const QString& form)
{
    return {window, window, QStringLiteral("You are not authorised to see the %1 form").arg(form)};
}

RoomRoute route(const char* window, const char* form)
{
    return route(QString::fromLatin1(window), QString::fromLatin1(form));
}

RoomRoute walkInRoute()
{
    return route("frm_vuk_walkin", "walkin");
}

// A venue's booking window, from the venue rows.
RoomRoute venueRoute(const VenueConfig& venue)
{
    return route(venue.bookingWindow, venue.name);
}

// Whatever way an action ends, the next window opened from elsewhere finds nothing of it.
struct HandOverReset
{
    ~HandOverReset()
    {
        gChartRoomNumber.clear();
        gChartDate.clear();
        gChartStayId = -1;
        gChartStayTag.clear();
        gBillKotIds.clear();
        gBillMiscIds.clear();
    }
};

} // namespace

std::optional<RoomRoute> RoomActionRouter::entryRoute(const ChartRoomRecord& record,
                                                      const RoomActionPolicy& policy)
{
    if (record.stayId < 1) {
        if (record.roomVenueKind == int(VenueKind::GuestRoom))
            return walkInRoute();
        if (const VenueConfig* venue = venueConfigOfKind(record.roomVenueKind))
            return venueRoute(*venue);
        return std::nullopt;
    }
    const std::optional<StayKind> kind = stayKindOfTag(asciiTrim(record.stayTag));
    if (kind == StayKind::NotInUse)
        return route("frm_vuk_notINuse", "Not In Use");
    if (kind == StayKind::WalkIn)
        return walkInRoute();
    if (policy.venueStaysOpenVenues && kind)
        if (const VenueConfig* venue = venueConfigOfTag(*kind))
            return venueRoute(*venue);
    return route("frm_vuk_reserv", "Reservation");
}

RoomRoute RoomActionRouter::newEntryRoute(const QString& window)
{
    if (window.compare(QLatin1String("frm_vuk_walkin"), Qt::CaseInsensitive) == 0)
        return walkInRoute();
    if (window.compare(QLatin1String("frm_vuk_notINuse"), Qt::CaseInsensitive) == 0)
        return route("frm_vuk_notINuse", "Not In Use");
    return route("frm_vuk_reserv", "Reservation");
}

RoomRoute RoomActionRouter::billViewerRoute()
{
    return {kBillViewer, kBillViewer,
            QStringLiteral("You are not authorised to see the Bills of this Customer")};
}

RoomRoute RoomActionRouter::kotRoute()
{
    const QString window = QStringLiteral("frm_teno_KOT");
    return {window, window, QStringLiteral("You are not authorised to view the entry form of KOT")};
}

RoomRoute RoomActionRouter::miscRoute()
{
    const QString window = QStringLiteral("frm_teno_MisExp");
    return {window, window, QStringLiteral("You are not authorised to view the entry form of MISCELLENOUS")};
}

RoomRoute RoomActionRouter::receiptRoute()
{
    const QString window = QStringLiteral("frm_teno_payment");
    return {window, window, QStringLiteral("Your are not Authorised person to view this link")};
}

bool RoomActionRouter::allowed(const RoomRoute& route) const
{
    if (route.rightsKey.isEmpty() || CurrentUser::mayOpen(route.rightsKey))
        return true;
    ui().ask({route.refusal, QStringLiteral("Information"), UiService::Icon::Information,
              UiService::Buttons::Ok, UiService::Answer::Ok});
    return false;
}

RoomActionRouter::Outcome RoomActionRouter::open(const RoomRoute& route)
{
    WindowRegistry::instance().open(route.window, WindowOpenMode::Modal);
    return Outcome::Opened;
}

RoomActionRouter::Outcome RoomActionRouter::roomAction(Database& db, const RoomActionTarget& target,
                                                       bool billStatusOnClick, bool allBills)
{
    HandOverReset reset;
    const QDate day = QDate::fromString(asciiTrim(target.date), QStringLiteral("dd/MMM/yyyy"));
    if (asciiTrim(target.roomNumber).isEmpty() || !day.isValid() || target.roomId <= 0)
        return Outcome::Nothing;
    const ChartRoomRecord& record = target.record;
    if (record.stayId >= 1 && billStatusOnClick) {
        if (m_policy.walkInKeyBeforeBillStatus && !allowed(walkInRoute()))
            return Outcome::Refused;
        return billStatus(db, record.stayId, day, allBills);
    }
    const std::optional<RoomRoute> entry = entryRoute(record, m_policy);
    if (!entry)
        return Outcome::Nothing;
    if (m_policy.checksEntryRights && !allowed(*entry))
        return Outcome::Refused;
    gChartRoomNumber = target.roomNumber;
    gChartDate = displayDate(day);
    gChartStayId = record.stayId;
    gChartStayTag = record.stayTag;
    return open(*entry);
}

RoomActionRouter::Outcome RoomActionRouter::billStatus(Database& db, qint64 stayId, const QDate& day,
                                                       bool allBills)
{
    HandOverReset reset;
    if (stayId <= 0 || !day.isValid())
        return Outcome::Nothing;
    const ChargeFilter filter{
        .firstDay = day, .lastDay = day, .allDates = allBills && m_policy.readsAllBills};
    const QList<qint64> kots = KotIdsForStays(db, {stayId}, filter);
    const QList<qint64> miscs = MiscIdsForStays(db, {}, {stayId}, filter);
    if (kots.isEmpty() && miscs.isEmpty())
        return Outcome::Nothing;
    if (m_policy.gatesBillViewer && !allowed(billViewerRoute()))
        return Outcome::Refused;
    gBillKotIds = joinIds(kots);
    gBillMiscIds = joinIds(miscs);
    return open(billViewerRoute());
}

RoomActionRouter::Outcome RoomActionRouter::openNew(const QString& window, const RoomActionTarget& target)
{
    HandOverReset reset;
    if (asciiTrim(target.roomNumber).isEmpty())
        return Outcome::Nothing;
    const RoomRoute entry = newEntryRoute(window);
    if (m_policy.checksEntryRights && !allowed(entry))
        return Outcome::Refused;
    gChartRoomNumber = target.roomNumber;
    gChartDate = target.date;
    gChartStayId = -1;
    return open(entry);
}
