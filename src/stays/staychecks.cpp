/*
 * Decides whether a stay entry may be saved, by running an ordered chain of tests and answering
 * with the refusal of the first one that fails. Each kind of entry has its own chain function;
 * CheckStayEntry walks the chain the entry carries, skips links whose condition does not hold, and
 * hands the rest to fails(), which has one case per test. The tests share the entry, a lazily read
 * copy of the stored stay's hold on its room, and the session globals for user and room shift.
 * Order matters twice over: it decides which message the user sees, and one test rewrites the GR
 * number in the entry on its way. The day window functions can also be called on their own,
 * without a chain.
 */
#include "staychecks.h"

#include "availability.h"
#include "staychain.h"
#include "staykind.h"
#include "staysave.h"

#include "common/database.h"
#include "common/session.h"
#include "common/values.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"

namespace {

using Icon = UiService::Icon;
using T = StayCheckTest;
using W = StayCheckWhen;

StaySaveRefusal say(const QString& text, const char* title, Icon icon, const char* focus)
{
    // Fills the refusal by position, so the order must follow the struct's fields;
    // offersStayAsItStands is not given and stays false.
    return {text, QString::fromLatin1(title), icon, QString::fromLatin1(focus)};
}

StaySaveRefusal say(const char* text, const char* title, Icon icon, const char* focus)
{
    return say(QString::fromLatin1(text), title, icon, focus);
}

// A whole link rather than a bare refusal, because the chains that include the bill lock use it
// with the same message and with no condition (Always).
const StayCheck kBilled{T::Billed, BilledStayRefusal()};
const StaySaveRefusal kDayWindow = DayWindowStayRefusal();
const StaySaveRefusal kGuest = say("Select Guest", "", Icon::Information, "cmd_select_guest");
const StaySaveRefusal kPersons =
    say("No of Persons should not be blank", "Error", Icon::Information, "txtAdults");
const StaySaveRefusal kNationality =
    say("Nationality should not be blanked", "Error", Icon::Information, "txt_national");
const StaySaveRefusal kAge = say("Age should not be blanked", "Error", Icon::Information, "txt_age");
const StaySaveRefusal kPlanned = say(StayMessages::Period, "", Icon::Information, "DTPCheckOut");
const StaySaveRefusal kOutWithoutIn =
    say("Cant check out without check in", "", Icon::Information, "DTP_R_chk_OUT");
const StaySaveRefusal kRealPeriod = say(StayMessages::Period, "", Icon::Information, "DTP_R_chk_OUT");
const StaySaveRefusal kRoom = say("Select Room", "", Icon::None, "cmbRoomType");
const StaySaveRefusal kOccupied = say(StayMessages::Occupied, "", Icon::None, "DTP_R_chk_in");
const StaySaveRefusal kBooked = say(StayMessages::Booked, "", Icon::None, "cmbRoomType");
const StaySaveRefusal kShiftedOut = say(StayMessages::Shifted, "", Icon::None, "DTP_R_chk_OUT");
const StaySaveRefusal kShiftedIn = say(StayMessages::Shifted, "", Icon::None, "DTP_R_chk_in");
const StaySaveRefusal kGrMissing =
    say("Gr No should not be blank/Non-Numeric", "Error", Icon::Information, "txtGrNo");
const StaySaveRefusal kGrTaken = say("GR Number No already Exist", "Error", Icon::Information, "txtGrNo");
// The check-in and check-out windows' own texts and the picker each sends the user to.
const StaySaveRefusal kArrivalOutWithoutIn =
    say("cant check out without check in", "", Icon::Information, "DTP_R_chk_in");
const StaySaveRefusal kDepartureOutWithoutIn =
    say("cant check out without check in", "", Icon::Information, "DTP_R_chk_OUT");
const StaySaveRefusal kArrivalRealPeriod = say(StayMessages::Period, "", Icon::Information, "DTP_R_chk_in");
// Empty text and title: the save still stops, since CheckStayEntry returns a refusal, but nothing
// is shown.
const StaySaveRefusal kSilent{};
const StaySaveRefusal kModify =
    say("User don't have permission of modify records", "Error", Icon::Information, "");

QVariant v(const StayEntry& entry, const char* column)
{
    // A column the entry does not hold gives an invalid QVariant, which later reads as 0, an empty
    // string or an invalid date, so the tests treat a missing column like a blank one.
    return entry.values.value(QString::fromLatin1(column));
}

double number(const StayEntry& entry, const char* column)
{
    const QVariant value = v(entry, column);
    return value.typeId() == QMetaType::QString ? leadingNumber(value.toString()) : value.toDouble();
}

qint64 roomOf(const StayEntry& entry)
{
    const QVariant room = v(entry, "room_number_ID");
    // No room becomes 0, the value T::Room refuses with its room <= 0 test.
    return room.isNull() || !room.isValid() ? 0 : room.toLongLong();
}

QDateTime toMinute(const QDateTime& at)
{
    // Drops seconds and milliseconds, so 14:30:45 and 14:30:00 compare as equal; an invalid moment
    // is passed on unchanged.
    return at.isValid() ? QDateTime(at.date(), QTime(at.time().hour(), at.time().minute())) : at;
}

bool dayWindowRefuses(Database& db, DayArea area, const QDateTime& at, const QDateTime& stored)
{
    // Only the days are passed on, so a change of hour within one day makes no difference here.
    // The answer is turned round: true means refused.
    return !DayWindowRight::allows(db, gLoginId, gUserLevel, area, at.date(), stored.date());
}

bool venueDayWindowRefuses(Database& db, const QString& prefix, const QDateTime& at, const QDateTime& stored)
{
    return !DayWindowRight::allowsVenue(db, gLoginId, gUserLevel, prefix, at.date(), stored.date());
}

QString grNumberText(const StayEntry& entry)
{
    // Both GR tests go through this one form, so "0012" and "12" count as the same number when the
    // table is searched.
    return numberText(leadingNumber(v(entry, "grno").toString()));
}

// The GR number held by another live stay, the stay's own room-change chain left out.
bool grNumberTaken(Database& db, const QString& grNo, qint64 stayId)
{
    // The first placeholder is the GR number and the ids follow, so params must be filled in that
    // order.
    QString sql = QStringLiteral("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                 "activate_delete = 0 AND grno = ?");
    SqlParams params{grNo};
    // Starts with the stay's own id, 0 for a new stay, so that the NOT IN list has at least one
    // mark; an empty "NOT IN ()" is a syntax error in common SQL dialects.
    QList<qint64> own{stayId};
    if (stayId > 0)
        own = ChainOfStay(db, stayId).ids;
    QStringList marks;
    // One mark and one parameter are added together to keep the counts equal: a chain of stays 7
    // and 9 gives "NOT IN (?, ?)" with the parameters grNo, 7, 9.
    for (qint64 id : own) {
        marks << QStringLiteral("?");
        params.push_back(id);
    }
    sql += QStringLiteral(" AND reservation_ID NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
    return db.first(sql, params).has_value();
}

// The stored stay as the room checks read it, to tell what a save changes of its hold on the room.
struct StoredHold
{
    qint64 room = 0;
    QDate plannedIn;
    QDate plannedOut;
    QDateTime realIn;
    QDateTime realOut;
};

std::optional<StoredHold> storedHold(Database& db, qint64 stayId)
{
    // An empty result, here and below, means there is nothing to keep: keepsNights and keepsMoment
    // then answer false and the room tests run in full.
    if (stayId <= 0)
        return std::nullopt;
    const auto row = db.first(
        QStringLiteral(
            "SELECT room_number_ID, reservation_CHECKIN, reservation_CHKOUT, reservation_realCHECKIN, "
            "reservation_realCHECKOUT, tag_reserv_chkin_walkin, activate_delete FROM "
            "RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
        {stayId});
    // A row flagged as deleted is treated like a missing one, so its old nights and moments excuse
    // nothing.
    if (!row || row->flag(QStringLiteral("activate_delete")))
        return std::nullopt;
    // A stay of a kind that held no room (the waiting list) holds nothing to keep.
    const auto kind = stayKindOfTag(row->text(QStringLiteral("tag_reserv_chkin_walkin")));
    if (!kind || !isCountedKind(*kind))
        return std::nullopt;
    // Filled by position; the order must stay that of StoredHold's fields.
    return StoredHold{row->integer(QStringLiteral("room_number_ID")),
                      row->date(QStringLiteral("reservation_CHECKIN")),
                      row->date(QStringLiteral("reservation_CHKOUT")),
                      row->dateTime(QStringLiteral("reservation_realCHECKIN")),
                      row->dateTime(QStringLiteral("reservation_realCHECKOUT"))};
}

// A save that keeps the room and the planned nights as stored is never refused for a clash that arose
// since (a guest who stayed on into them): it takes no night it did not hold.
bool keepsNights(const std::optional<StoredHold>& stored, qint64 room, const QDate& plannedIn,
                 const QDate& plannedOut)
{
    // All three must match. With the room and 3 to 6 May stored, saving 3 to 6 May again skips the
    // date test, while 3 to 7 May is tested as a whole, the nights already held included.
    return stored && stored->room == room && stored->plannedIn == plannedIn &&
           stored->plannedOut == plannedOut;
}

// The same for a real moment already saved in the room: the arrival (or departure) was judged when it
// was saved; a guest moved in since, or a booking that met a guest staying on, came after it.
bool keepsMoment(const std::optional<StoredHold>& stored, qint64 room, const QDateTime& moment, bool arrival)
{
    // In another room the moment was not judged before, so an unchanged time does not excuse it.
    if (!stored || stored->room != room)
        return false;
    const QDateTime& kept = arrival ? stored->realIn : stored->realOut;
    // A stay with no stored moment is arriving or leaving for the first time and must be tested.
    // Comparing by the minute lets a stored 14:30:45 match a picker's 14:30:00.
    return kept.isValid() && toMinute(kept) == toMinute(moment);
}

// The stored stay's hold, read once for a run of the checks, when a test first asks.
class StoredHoldRead
{
public:
    // Keeps a reference to the database, so the object must not outlive it; nothing is read until
    // get() is called.
    StoredHoldRead(Database& db, qint64 stayId) : m_db(db), m_stayId(stayId) {}
    const std::optional<StoredHold>& get()
    {
        // The flag is separate from m_hold because an empty hold is a valid answer too; testing
        // m_hold alone would repeat the query for each new or deleted stay.
        if (!m_read) {
            m_hold = storedHold(m_db, m_stayId);
            m_read = true;
        }
        return m_hold;
    }

private:
    Database& m_db;
    qint64 m_stayId = 0;
    bool m_read = false;
    std::optional<StoredHold> m_hold;
};

// Whether the test fails for the entry.
bool fails(Database& db, StayCheckTest test, StayEntry& entry, StoredHoldRead& stored)
{
    // A venue's planned pickers hold moments, a room's days (at midnight).
    const QDateTime plannedStart = v(entry, "reservation_CHECKIN").toDateTime();
    const QDateTime plannedEnd = v(entry, "reservation_CHKOUT").toDateTime();
    const QDate plannedIn = plannedStart.date();
    const QDate plannedOut = plannedEnd.date();
    const QDateTime realIn = v(entry, "reservation_realCHECKIN").toDateTime();
    const QDateTime realOut = v(entry, "reservation_realCHECKOUT").toDateTime();
    const qint64 room = roomOf(entry);
    // The last day for the "TillRealCheckOut" tests. Planned until the 10th but really left on the
    // 8th gives the 8th; without a real check-out it is the 10th.
    const QDate tillRealOut = realOut.isValid() ? realOut.date() : plannedOut;
    switch (test) {
    case T::Billed:
        return entry.billed;
    case T::DayWindows:
        // The planned arrival is judged at midnight of its day. The venue prefix is passed only
        // for entries with venueChecks set; an empty one makes StayDayWindowsRefuse use the room
        // areas.
        return StayDayWindowsRefuse(
            db, {entry.plannedArrivalArea, entry.venueChecks ? entry.venueDayWindowPrefix : QString()},
            {QDateTime(plannedIn, QTime(0, 0)), realIn, realOut}, StoredStayDayMoments(db, entry.stayId));
    case T::CheckInDayWindow:
        return dayWindowRefuses(db, DayArea::CheckIn, realIn,
                                StoredStayDayMoments(db, entry.stayId).realCheckIn);
    case T::CheckOutDayWindow:
        return dayWindowRefuses(db, DayArea::CheckOut, realOut,
                                StoredStayDayMoments(db, entry.stayId).realCheckOut);
    case T::Guest:
        return number(entry, "GUEST_NUM") <= 0;
    case T::Persons:
        // The three counts are judged by their sum alone: 2 + 0 + 1 = 3 passes, and three blanks
        // give 0 and are refused.
        return number(entry, "reservation_ADULTS") + number(entry, "reservation_NIGHTS") +
                   number(entry, "reservation_CHILDS") <=
               0;
    case T::Nationality:
        return asciiTrim(v(entry, "reservation_nationality").toString()).isEmpty();
    case T::Age:
        return number(entry, "reservation_age") == 0;
    case T::PlannedPeriod:
        // Compares moments, not days. A room's pickers sit at midnight, so arrival and departure
        // on the same day pass; a venue booked from 18:00 to 17:00 on one day is refused.
        return plannedEnd < plannedStart;
    case T::CheckOutWithoutCheckIn:
        return realOut.isValid() && !realIn.isValid();
    case T::RealPeriod:
        // secsTo counts whole seconds: 10:00:00 to 10:00:00 gives 0 and is refused, 10:00:01 gives
        // 1 and passes. If either moment is missing there is no period to judge.
        return realOut.isValid() && realIn.isValid() && realIn.secsTo(realOut) < 1;
    case T::Room:
        return room <= 0;
    case T::RoomVacant:
        // Applies only while the guest is in house; once a real check-out is given, the room need
        // not be vacant.
        return realIn.isValid() && !realOut.isValid() && !IsRoomVacant(db, room, entry.stayId);
    // A departure meets only the guests who came: a booking that meets a guest staying on waits.
    case T::FreeAtCheckIn:
        // The conditions run from cheap to costly: without a check-in nothing is read, and a
        // moment kept as stored skips the room query.
        return realIn.isValid() && !keepsMoment(stored.get(), room, realIn, true) &&
               !IsRoomFreeAtTime(db, plannedOut, realIn, room, entry.stayId);
    case T::FreeAtCheckOut:
        return realOut.isValid() && !keepsMoment(stored.get(), room, realOut, false) &&
               !IsRoomFreeOfGuestsAtTime(db, plannedOut, realOut, room, entry.stayId);
    case T::FreeAtCheckInTillRealCheckOut:
        return realIn.isValid() && !keepsMoment(stored.get(), room, realIn, true) &&
               !IsRoomFreeAtTime(db, tillRealOut, realIn, room, entry.stayId);
    case T::FreeAtCheckOutTillRealCheckOut:
        return realOut.isValid() && !keepsMoment(stored.get(), room, realOut, false) &&
               !IsRoomFreeOfGuestsAtTime(db, tillRealOut, realOut, room, entry.stayId);
    case T::ShiftedCheckOut:
        // A missing check-out fails as well, so a moved segment's departure can't be cleared. The
        // comparison is with the value loaded into the window, not with the stored row: loaded
        // 11:00:20 and given 11:00:00 passes.
        return gShiftRoomVerify == 1 && entry.nextSegment > 0 &&
               (!realOut.isValid() || toMinute(realOut) != toMinute(entry.loadedRealCheckOut));
    case T::ShiftedCheckIn:
        // The mirror case for a segment that has a previous one: its check-in must be present and
        // equal to the loaded one by the minute.
        return gShiftRoomVerify == 1 && entry.previousSegment > 0 &&
               (!realIn.isValid() || toMinute(realIn) != toMinute(entry.loadedRealCheckIn));
    case T::GrNumberMissing:
        // The one test that changes the entry, which is why fails() and CheckStayEntry take it as
        // non-const. The rewrite happens only when the number passes.
        if (leadingNumber(v(entry, "grno").toString()) <= 0)
            return true;
        // Kept as the number it holds: "0012" is saved as "12".
        entry.values[QStringLiteral("grno")] = grNumberText(entry);
        return false;
    case T::GrNumberTaken:
        // Converts the number again, so the result doesn't depend on GrNumberMissing having run
        // first.
        return grNumberTaken(db, grNumberText(entry), entry.stayId);
    case T::FreeForDates:
        // A save that keeps the stored room and nights skips the query. The room functions take
        // the end before the start, so the two dates must not be swapped.
        return !keepsNights(stored.get(), room, plannedIn, plannedOut) &&
               !IsRoomFreeForDates(db, plannedOut, plannedIn, room, entry.stayId);
    case T::NoStay:
        return entry.stayId <= 0;
    case T::ModifyRight:
        return IsModifyDenied(gLoginId, entry.window, entry.stayId, gUserLevel) != 0;
    case T::VenueFree:
        // Two point tests, each with the planned end as the limit: first at the end itself, then
        // at the start. One clash is enough to refuse.
        return !IsVenueFreeAtTime(db, plannedEnd, plannedEnd, room, entry.stayId) ||
               !IsVenueFreeAtTime(db, plannedEnd, plannedStart, room, entry.stayId);
    }
    // Reached only by a value without a case above, which then passes. The switch has no default,
    // so compilers that check enum switches can point out a test that was added but not handled.
    return false;
}

} // namespace

StayDayMoments StoredStayDayMoments(Database& db, qint64 stayId)
{
    // A new stay gives three invalid moments, the same answer as a stay that is not on file.
    if (stayId <= 0)
        return {};
    const auto row = db.first(QStringLiteral("SELECT reservation_CHECKIN, reservation_realCHECKIN, "
                                             "reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                             "reservation_ID = ?"),
                              {stayId});
    if (!row)
        return {};
    return {row->dateTime(QStringLiteral("reservation_CHECKIN")),
            row->dateTime(QStringLiteral("reservation_realCHECKIN")),
            row->dateTime(QStringLiteral("reservation_realCHECKOUT"))};
}

bool StayDayWindowsRefuse(Database& db, const StayDayWindows& windows, const StayDayMoments& given,
                          const StayDayMoments& stored)
{
    // A venue prefix switches all three moments to the venue rule, each under its own prefix; the
    // area in windows is then not used. The chain of || stops at the first refusal, so later
    // moments are not looked up.
    if (!windows.venuePrefix.isEmpty())
        return venueDayWindowRefuses(db, windows.venuePrefix, given.plannedArrival, stored.plannedArrival) ||
               venueDayWindowRefuses(db, QStringLiteral("CHKIN"), given.realCheckIn, stored.realCheckIn) ||
               venueDayWindowRefuses(db, QStringLiteral("CHKOUT"), given.realCheckOut, stored.realCheckOut);
    return dayWindowRefuses(db, windows.plannedArrivalArea, given.plannedArrival, stored.plannedArrival) ||
           dayWindowRefuses(db, DayArea::CheckIn, given.realCheckIn, stored.realCheckIn) ||
           dayWindowRefuses(db, DayArea::CheckOut, given.realCheckOut, stored.realCheckOut);
}

StaySaveRefusal DayWindowStayRefusal()
{
    return {kDayWindowRefusal, kDayWindowRefusalTitle, Icon::Information, QString()};
}

StaySaveRefusal BilledStayRefusal()
{
    return {StayMessages::Billed, QString(), Icon::Information, QString()};
}

const StayCheckChain& reservationChecks()
{
    // Built on the first call from copies of the refusal constants above, so it must not be called
    // before those are initialised. venueChecks() is derived from this list: a link added, moved
    // or removed here changes venue bookings too. GrNumberMissing stands before GrNumberTaken so
    // that a blank number is reported as missing and not searched for.
    static const StayCheckChain chain{
        kBilled,
        {T::DayWindows, kDayWindow, W::Confirmed},
        {T::Guest, kGuest, W::Confirmed},
        {T::Persons, kPersons, W::ConfirmedArrived},
        {T::Nationality, kNationality, W::ConfirmedArrived},
        {T::Age, kAge, W::ConfirmedArrived},
        {T::PlannedPeriod, kPlanned},
        {T::CheckOutWithoutCheckIn, kOutWithoutIn, W::Confirmed},
        {T::RealPeriod, kRealPeriod, W::Confirmed},
        {T::Room, kRoom, W::Confirmed},
        {T::RoomVacant, kOccupied, W::Confirmed},
        {T::ShiftedCheckOut, kShiftedOut, W::Confirmed},
        {T::ShiftedCheckIn, kShiftedIn, W::Confirmed},
        {T::GrNumberMissing, kGrMissing, W::ConfirmedArrived},
        {T::GrNumberTaken, kGrTaken, W::ConfirmedArrived},
        {T::FreeAtCheckInTillRealCheckOut, kBooked, W::ConfirmedArrived},
        {T::FreeAtCheckOutTillRealCheckOut, kBooked, W::Confirmed},
        {T::FreeForDates, kBooked, W::Confirmed},
    };
    return chain;
}

const StayCheckChain& waitingChecks()
{
    // No guest, room or day window is asked for; a bill or a reversed period is all that stops
    // this save.
    static const StayCheckChain chain{kBilled, {T::PlannedPeriod, kPlanned}};
    return chain;
}

const StayCheckChain& walkInChecks()
{
    // The links carry no condition, so a walk-in is tested in full even without a real check-in.
    // The room moments run up to the planned departure, and the GR number comes last, after all
    // room tests.
    static const StayCheckChain chain{
        kBilled,
        {T::DayWindows, kDayWindow},
        {T::Guest, kGuest},
        {T::Persons, kPersons},
        {T::Nationality, kNationality},
        {T::Age, kAge},
        {T::PlannedPeriod, kPlanned},
        {T::CheckOutWithoutCheckIn, kOutWithoutIn},
        {T::RealPeriod, kRealPeriod},
        {T::Room, kRoom},
        {T::RoomVacant, kOccupied},
        {T::FreeAtCheckIn, kBooked},
        {T::FreeAtCheckOut, kBooked},
        {T::ShiftedCheckOut, kShiftedOut},
        {T::ShiftedCheckIn, kShiftedIn},
        {T::FreeForDates, kBooked},
        {T::GrNumberMissing, kGrMissing},
        {T::GrNumberTaken, kGrTaken},
    };
    return chain;
}

std::optional<StaySaveRefusal> CheckStayEntry(Database& db, StayEntry& entry)
{
    // False only for a new entry on the waiting list; an existing stay counts as confirmed even
    // when waiting is set.
    const bool confirmed = !entry.waiting || entry.isUpdate();
    // Worked out once before the loop, so all links are filtered by the same answer;
    // ConfirmedArrived needs this and confirmed together.
    const bool arrived = v(entry, "reservation_realCHECKIN").toDateTime().isValid();
    // Created anew for each run, so the hold is read at most once per save attempt and is not
    // carried over to the next.
    StoredHoldRead stored(db, entry.stayId);
    for (const StayCheck& check : entry.checks) {
        if ((check.when == W::Confirmed && !confirmed) ||
            (check.when == W::ConfirmedArrived && !(confirmed && arrived)))
            continue;
        // Returns at once, so later tests don't run. If the GR number was already rewritten by
        // then, the entry keeps the new form despite the refusal.
        if (fails(db, check.test, entry, stored))
            return check.refusal;
    }
    return std::nullopt;
}

const StayCheckChain& venueChecks()
{
    // The reservation's chain without the lodger's details and GR number; a venue is booked to its
    // planned end whatever its real times, and its planned moments must find it free.
    static const StayCheckChain chain = [] {
        // Runs once, on the first call, and keeps the reservation's order: replacements take the
        // place of the link they stand for.
        StayCheckChain venue;
        for (const StayCheck& check : reservationChecks()) {
            switch (check.test) {
            case T::Persons:
            case T::Nationality:
            case T::Age:
            case T::GrNumberMissing:
            case T::GrNumberTaken:
                break;
            case T::FreeAtCheckInTillRealCheckOut:
                // The condition widens from ConfirmedArrived to Confirmed with the same effect,
                // since the test itself passes when there is no real check-in.
                venue.push_back({T::FreeAtCheckIn, kBooked, W::Confirmed});
                break;
            case T::FreeAtCheckOutTillRealCheckOut:
                venue.push_back({T::FreeAtCheckOut, kBooked, W::Confirmed});
                break;
            case T::FreeForDates:
                venue.push_back({T::VenueFree, kBooked, W::Confirmed});
                break;
            default:
                // Anything not named above is taken over with its condition, so a new reservation
                // test reaches venues unless it gets a case here.
                venue.push_back(check);
            }
        }
        return venue;
    }();
    return chain;
}

const StayCheckChain& notInUseChecks()
{
    // No bill, day window, guest or shift link is present, and every link is unconditional.
    static const StayCheckChain chain{
        {T::PlannedPeriod, kPlanned},
        {T::Room, kRoom},
        {T::RoomVacant, kOccupied},
        {T::FreeAtCheckInTillRealCheckOut, kBooked},
        {T::FreeAtCheckOutTillRealCheckOut, kBooked},
        {T::FreeForDates, kBooked},
    };
    return chain;
}

const StayCheckChain& checkInChecks()
{
    // The persons and the day window before the bill lock; the shift guard and the GR number before
    // the room; the check-out moment before the check-in moment.
    static const StayCheckChain chain{
        {T::Persons, kPersons},
        {T::CheckInDayWindow, kDayWindow},
        kBilled,
        {T::CheckOutWithoutCheckIn, kArrivalOutWithoutIn},
        {T::RealPeriod, kArrivalRealPeriod},
        {T::ShiftedCheckOut, kShiftedOut},
        {T::ShiftedCheckIn, kShiftedIn},
        {T::GrNumberMissing, kGrMissing},
        {T::GrNumberTaken, kGrTaken},
        {T::RoomVacant, kOccupied},
        {T::FreeAtCheckOut, kBooked},
        {T::FreeAtCheckIn, kBooked},
        {T::NoStay, kSilent},
        {T::ModifyRight, kModify},
    };
    return chain;
}

const StayCheckChain& checkOutChecks()
{
    // The room tests of the departure come before the shift guard and the GR number.
    static const StayCheckChain chain{
        {T::Persons, kPersons},
        {T::CheckOutDayWindow, kDayWindow},
        kBilled,
        {T::CheckOutWithoutCheckIn, kDepartureOutWithoutIn},
        {T::RealPeriod, kRealPeriod},
        {T::RoomVacant, kOccupied},
        {T::FreeAtCheckOut, kBooked},
        {T::ShiftedCheckOut, kShiftedOut},
        {T::ShiftedCheckIn, kShiftedIn},
        {T::GrNumberMissing, kGrMissing},
        {T::GrNumberTaken, kGrTaken},
        {T::FreeAtCheckIn, kBooked},
        {T::NoStay, kSilent},
        {T::ModifyRight, kModify},
    };
    return chain;
}
