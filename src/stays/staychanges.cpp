/*
 * Words the refusal a desk gets when it saves a stay that another desk has saved since.
 * StayChangedRefusal reads the stay as it now stands, StayChangeLines compares it with the image
 * the desk loaded and gives a sentence per difference, and RoomStayLines puts the room in front.
 * The refusal also records whether the current stay may be offered, and WantsStayAsItNowStands
 * puts that question to the clerk.
 */
#include "staychanges.h"

#include "staystore.h"

#include "common/database.h"
#include "common/rowversion.h"
#include "common/uiservice.h"
#include "common/values.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// A planned day, with its time where a venue booking holds one.
QString plannedText(const QDateTime& at)
{
    if (!at.isValid())
        return s("none");
    // Midnight stands for a day without a time, so 14 March 00:00 shows as a date alone and 14
    // March 18:30 with its time.
    return at.time() == QTime(0, 0) ? displayDate(at.date()) : formatC(at, s("dd/MMM/yyyy hh:mm AP"));
}

QString momentText(const QDateTime& at)
{
    return formatC(at, s("dd/MMM/yyyy hh:mm AP"));
}

// Ignores parts of a second, so 10:00:05.100 and 10:00:05.900 count as the same moment. Two
// invalid moments are equal; a valid and an invalid one are not.
bool sameSecond(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

QString personsText(const StayImage& stay)
{
    return s("%1 male, %2 female, %3 children")
        .arg(numberText(stay.males), numberText(stay.females), numberText(stay.children));
}

// Closes each change line and brings the space and the full stop with it, so the sentences before
// it carry neither.
const QString kChangedAt = s(" at another desk.");

} // namespace

QStringList StayChangeLines(const StayImage& before, const StayImage& now, StayAspects aspects)
{
    QStringList lines;
    // A deletion ends the comparison: it is the one line returned, whatever else differs.
    if (aspects.deleted && before.live && !now.live) {
        lines << s("the stay was deleted") + kChangedAt;
        return lines;
    }
    if (aspects.room && before.roomNo != now.roomNo)
        lines << s("the stay was moved to room %1").arg(now.roomNo) + kChangedAt;
    // Needs a next segment now: when next went from 58 back to 0, no line is given.
    if (aspects.movedOn && now.next > 0 && now.next != before.next)
        lines << (now.nextRoomNo.isEmpty() ? s("the guest was moved on to another room")
                                           : s("the guest was moved on to room %1").arg(now.nextRoomNo)) +
                     kChangedAt;
    if (aspects.plannedDays) {
        if (!sameSecond(before.plannedIn, now.plannedIn))
            lines << s("its planned arrival changed from %1 to %2")
                             .arg(plannedText(before.plannedIn), plannedText(now.plannedIn)) +
                         kChangedAt;
        if (!sameSecond(before.plannedOut, now.plannedOut))
            lines << s("its planned departure changed from %1 to %2")
                             .arg(plannedText(before.plannedOut), plannedText(now.plannedOut)) +
                         kChangedAt;
    }
    if (aspects.persons &&
        (before.males != now.males || before.females != now.females || before.children != now.children))
        lines << s("its persons changed from %1 to %2").arg(personsText(before), personsText(now)) +
                     kChangedAt;
    // A real moment recorded, taken back or moved.
    const auto moment = [&](const QDateTime& was, const QDateTime& is, const char* recorded,
                            const char* what) {
        // Past this check at most one of the two moments is invalid, so the branches below can
        // tell a first recording, a removal and a shift apart.
        if (sameSecond(was, is))
            return;
        if (!was.isValid())
            lines << s(recorded) + kChangedAt;
        else if (!is.isValid())
            lines << s("its %1 was taken back").arg(s(what)) + kChangedAt;
        else
            lines << s("its %1 changed from %2 to %3").arg(s(what), momentText(was), momentText(is)) +
                         kChangedAt;
    };
    if (aspects.checkIn)
        moment(before.realIn, now.realIn, "the stay was checked in", "check-in");
    if (aspects.checkOut)
        moment(before.realOut, now.realOut, "the stay was checked out", "check-out");
    if (aspects.rent && before.rent != now.rent)
        lines << s("its rent changed from %1 to %2").arg(before.rent.toString00(), now.rent.toString00()) +
                     kChangedAt;
    return lines;
}

QString StaySavedAgainLine()
{
    return s("the stay was saved again") + kChangedAt;
}

// For room 12, "its rent changed" becomes "Room 12: its rent changed"; without a room it becomes
// "Its rent changed".
QStringList RoomStayLines(const QString& roomNo, const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << (roomNo.isEmpty() ? line.left(1).toUpper() + line.mid(1) : s("Room %1: ").arg(roomNo) + line);
    return out;
}

// Leaves nextRoomNo empty, since only the next segment's id is read from the row;
// StayChangedRefusal looks the room up.
StayImage StayImageOfRow(const Row& row)
{
    StayImage stay;
    stay.id = row.integer(s("reservation_ID"));
    stay.version = RowVersion::of(row);
    stay.live = !row.flag(s("activate_delete"));
    stay.roomNo = row.text(s("room_number_number"));
    stay.rent = row.money(s("reservation_rateROOM"));
    stay.plannedIn = row.dateTime(s("reservation_CHECKIN"));
    stay.plannedOut = row.dateTime(s("reservation_CHKOUT"));
    stay.realIn = row.dateTime(s("reservation_realCHECKIN"));
    stay.realOut = row.dateTime(s("reservation_realCHECKOUT"));
    stay.males = row.real(s("reservation_ADULTS"));
    stay.females = row.real(s("reservation_NIGHTS"));
    stay.children = row.real(s("reservation_CHILDS"));
    stay.next = row.integer(s("change_room_reser_id"));
    return stay;
}

StaySaveRefusal StayChangedRefusal(Database& db, qint64 stayId, const StayImage& loaded, StayOffer offer)
{
    StaySaveRefusal refusal{StayMessages::Changed, QString(), UiService::Icon::None, QString()};
    std::optional<StayImage> now = StayStore::image(db, stayId);
    if (!now)
        return refusal; // gone altogether: nothing to tell or show
    // A next segment deleted since is no move.
    if (const auto nextRoom = now->next > 0 ? StayStore::liveSegmentRoom(db, now->next) : std::nullopt)
        now->nextRoomNo = *nextRoom;
    else
        now->next = 0;
    QStringList lines;
    // Without a loaded image the comparison would run against default fields and report changes
    // nobody made, so only a deletion is looked for.
    if (loaded.id == stayId)
        lines = StayChangeLines(loaded, *now, StayAspects::all());
    else if (!now->live)
        lines << s("the stay was deleted") + kChangedAt;
    if (lines.isEmpty())
        lines << StaySavedAgainLine();
    // Uses the room the desk saw, so a move reads "Room 12: the stay was moved to room 14 at
    // another desk."
    for (const QString& line : RoomStayLines(loaded.id == stayId ? loaded.roomNo : now->roomNo, lines))
        refusal.text += QLatin1Char('\n') + line;
    // A deleted stay is not offered. The room change also needs a stay without a real check-out
    // and without a next segment; next was set to 0 above if that segment has been deleted.
    refusal.offersStayAsItStands =
        now->live && (offer == StayOffer::WhileLive || (!now->realOut.isValid() && now->next <= 0));
    return refusal;
}

// The clerk is not asked when the refusal offers nothing, and the question defaults to No.
bool WantsStayAsItNowStands(const StaySaveRefusal& refusal)
{
    return refusal.offersStayAsItStands &&
           ui().ask({.text = s("Do you want to see the entry as it now stands"),
                     .title = QString(),
                     .icon = UiService::Icon::Question,
                     .buttons = UiService::Buttons::YesNo,
                     .defaultAnswer = UiService::Answer::No}) == UiService::Answer::Yes;
}
