/*
 * Moves a stay segment to another room, either by rewriting its row or by closing it and opening a
 * new row linked to it. The change window takes its picture of the segment from
 * RoomShiftStore::segment, its dates from DefaultShiftPeriod, and hands back a RoomShift.
 * CheckRoomShift answers with the first refusal it meets. SaveRoomShift locks the stay table,
 * reads the segment again, claims its version, repeats those checks and then writes. The order
 * matters: what is read before the lock may be stale by the time of the write, and the log row is
 * built from the stay row after it has been written.
 */
#include "roomshift.h"

#include "availability.h"
#include "common/rowversion.h"
#include "roomholder.h"
#include "segmentcarry.h"
#include "staychangelog.h"
#include "staynumbers.h"
#include "staystore.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"
#include "masters/namedrecords.h"
#include "shell/rights.h"

#include <QLocale>

namespace {

using Icon = UiService::Icon;

const QString kStayTable = QStringLiteral("RESERVATION_CHECKIN_WALKIN");
const QString kPeriod = QStringLiteral("Period is not proper, select proper period");
const QString kBooked = QStringLiteral("This Room is already booked in this period/Date.");

// The columns a new segment takes unchanged from the one it follows. The extra-bed count and rate
// are left out: the window's boxes give them.
const QStringList& copiedColumns()
{
    // Built once, at the first call, and shared by later calls.
    static const QStringList columns = [] {
        QStringList c;
        // SaveRoomShift joins these names into one text and uses it both as the INSERT list and as
        // the SELECT list, so their order is free but each must be a column of the stay table.
        // Dates, room, rate, number, kind tag and links are absent because the UPDATE after the
        // insert sets them. A column named in neither place starts at the table's default, which
        // is how the old segment's real check-out and bill number stay behind.
        for (const char* name : {"reservation_DATEofRESERV",
                                 "act_service_charges",
                                 "grno",
                                 "Discount",
                                 "discountperamt",
                                 "LTXtraIncl",
                                 "CGuest_num",
                                 "CompanyStatus",
                                 "reservation_NIGHTS",
                                 "reservation_ADULTS",
                                 "reservation_CHILDS",
                                 "Discount_code_id",
                                 "room_change_id",
                                 "rate_code_id",
                                 "group_code_id",
                                 "RM_TYPE_ID",
                                 "reservation_OI_holdtype",
                                 "TRAVEL_AGENT_ID",
                                 "market_code_id",
                                 "airport_id",
                                 "reservation_rel_with_lodg",
                                 "reservation_nationality",
                                 "reservation_age",
                                 "reservation_pra",
                                 "reservation_dt_ap_arriv",
                                 "reservation_from_lodg_arrv",
                                 "reservation_reas_visit",
                                 "reservation_prob_dur_stay_in",
                                 "reservation_nat_accom",
                                 "reservation_next_proc",
                                 "reservation_passport",
                                 "reservation_addr_ind",
                                 "reservation_emp_ind",
                                 "reservation_no_dt_cert",
                                 "reservation_remark",
                                 "reservation_discount_TYPE",
                                 "reservation_weekday",
                                 "reservation_weekday_overriderates",
                                 "reservation_weekend",
                                 "reservation_deposits",
                                 "reservation_taxINCIDENTIALS",
                                 "charge_frm_day_reserv",
                                 "reservation_ASSIGNED",
                                 "GUEST_NUM",
                                 "reservation_PI_title",
                                 "reservation_PI_frstname",
                                 "reservation_PI_lastname",
                                 "reservation_PI_street",
                                 "reservation_PI_city",
                                 "reservation_PI_state",
                                 "reservation_PI_country",
                                 "reservation_PI_zip",
                                 "reservation_PI_phone1",
                                 "reservation_PI_phone2",
                                 "reservation_PI_reference",
                                 "reservation_OI_number",
                                 "reservation_OI_expDATE",
                                 "reservation_OI_nameONcard",
                                 "reservation_OI_DIRECT_BILL",
                                 "reservation_OI_DIRECT_Company",
                                 "reservation_OI_madeBY",
                                 "reservation_OI_emil_addr",
                                 "reservation_OI_lettersent",
                                 "reservation_OI_sentINbatch",
                                 "reservation_OI_language",
                                 "reservation_CF_arrivalTIME",
                                 "reservation_CF_arrivalFLIGHT",
                                 "reservation_CF_departureTIME",
                                 "reservation_CF_departureFLIGHT",
                                 "reservation_CF_SCUBAlesson",
                                 "reservation_guestNOTES",
                                 "reservation_housekeeping",
                                 "reservation_deposit_AMOUNT",
                                 "reservation_deposit_voucher"})
            c << QString::fromLatin1(name);
        return c;
    }();
    return columns;
}

// The title comes last here, as it is rarely given, but second in StaySaveRefusal. An empty focus
// names no field to go back to.
StaySaveRefusal refusal(const QString& text, Icon icon, const char* focus = "", const QString& title = {})
{
    return {text, title, icon, QString::fromLatin1(focus)};
}

// An invalid date stays an invalid moment, which orNull then stores as NULL instead of a made-up
// time.
QDateTime day(const QDate& date, int hour = 0, int minute = 0)
{
    return date.isValid() ? QDateTime(date, QTime(hour, minute)) : QDateTime();
}

SqlValue orNull(const QDateTime& at)
{
    return at.isValid() ? SqlValue(at) : SqlNull;
}

// A box's value when the whole box reads as a number, else 0.
double typedNumber(const QString& text)
{
    // Read by the C locale, whatever the desk's settings: "12.50" gives 12.5, while "12,50" or "12
    // net" does not read as a whole and gives 0.
    bool ok = false;
    const double value = asciiTrim(text).toDouble(&ok);
    return ok ? value : 0;
}

QDate endOf(const RoomShift& shift)
{
    return shift.to.isValid() ? shift.to : shift.from;
}

// Seconds are dropped before moments are compared or stored. A change at 10:15:40 checked at
// 10:15:05 counts as the same minute and is not refused as lying in the future. An invalid moment
// passes through unchanged.
QDateTime toMinute(const QDateTime& at)
{
    return at.isValid() ? QDateTime(at.date(), QTime(at.time().hour(), at.time().minute())) : at;
}

// The C locale keeps the month names and AM/PM in English on every desk: 14:07 is shown as 02:07
// PM.
QString displayMinute(const QDateTime& at)
{
    return QLocale::c().toString(toMinute(at), QStringLiteral("dd/MMM/yyyy hh:mm AP"));
}

// A move is made for the moment it names. The moment has passed and the guest was in the room by then;
// "Reserve From" is the first night the guest begins in the new room, the moment's calendar day: the
// nights begun before it were spent in the old room (from an earlier day only while the segment has
// charged none of them, a first-day move made in place), and a later day would bill nights in a room
// the guest has left and hold it after the guest is gone.
std::optional<StaySaveRefusal> checkMoment(Database& db, const RoomHolder& held, const RoomShift& shift)
{
    // Without a moment there is nothing to hold "Reserve From" against, so the limits below are
    // skipped, as are the two room checks by time in CheckRoomShift.
    if (!shift.moment.isValid())
        return std::nullopt;
    const QDateTime now = Clock::now();
    if (toMinute(shift.moment) > toMinute(now))
        return refusal(QStringLiteral("Date & Time of Change should not be after %1").arg(displayMinute(now)),
                       Icon::Information, "DTP_change_date");
    // The guest came into the room at the check-in, or at the last move made in place.
    QDateTime cameIn = held.realIn;
    // The later of the two moments counts. A guest who checked in on Monday at 14:00 and was moved
    // in place on Tuesday at 09:00 cannot be moved again as of Tuesday 08:30, when the present
    // room was not yet theirs.
    if (const QDateTime moved = LastRoomChangeMoment(db, shift.stayId); moved.isValid() && moved > cameIn)
        cameIn = moved;
    if (cameIn.isValid() && toMinute(shift.moment) < toMinute(cameIn))
        return refusal(
            QStringLiteral("Date & Time of Change should not be before %1").arg(displayMinute(cameIn)),
            Icon::Information, "DTP_change_date");
    const QDate firstAllowed = held.firstDayToMoveFrom(shift.moment);
    // An invalid first day sets no lower limit here; CheckRoomShift has already held the start
    // against the planned check-in.
    if (firstAllowed.isValid() && shift.from < firstAllowed)
        return refusal(QStringLiteral("Period is not proper, Reserve From should not be before %1")
                           .arg(displayDate(firstAllowed)),
                       Icon::Information, "from_date");
    const QDate lastAllowed = shift.moment.date();
    // This limit binds a guest who has really checked in: with a moment of 10 May 18:00, a start
    // on 10 May passes and 11 May is refused. Without a real check-in a later start passes here.
    if (held.realIn.isValid() && shift.from > lastAllowed)
        return refusal(QStringLiteral("Period is not proper, Reserve From should not be after %1")
                           .arg(displayDate(lastAllowed)),
                       Icon::Information, "from_date");
    return std::nullopt;
}

// What the checks and the save need of the stay row. CheckRoomShift reads its own copy, so a call
// from the window and a call under the save's lock each judge the row as it stands then.
struct Segment
{
    RoomHolder holder;
    qint64 room = 0;
    qint64 number = 0;
    // The segment opened by an earlier split of this one; 0 or less means none.
    qint64 next = 0;
    // Above 0 the segment counts as billed, and a live one is refused.
    qint64 billNo = 0;
    bool live = false;
};

// Deleted rows too: the checks and the save judge them themselves.
std::optional<Segment> readSegment(Database& db, qint64 id)
{
    // The first text ends in a comma because the holder's columns follow it directly;
    // RoomHolder::of then builds the holder from this same row, with no second read.
    const auto row =
        db.first(QStringLiteral("SELECT room_number_ID, reservation_NUMBER, change_room_reser_id, "
                                "hotelbillno, activate_delete, ") +
                     RoomHolder::columns() +
                     QStringLiteral(" FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                 {id});
    if (!row)
        return std::nullopt;
    Segment s;
    s.holder = RoomHolder::of(*row);
    s.room = row->integer(QStringLiteral("room_number_ID"));
    s.number = row->integer(QStringLiteral("reservation_NUMBER"));
    s.next = row->integer(QStringLiteral("change_room_reser_id"));
    s.billNo = row->integer(QStringLiteral("hotelbillno"));
    // The stored flag marks a deleted row, so it is turned round here.
    s.live = !row->flag(QStringLiteral("activate_delete"));
    return s;
}

// Changed at another desk since the window opened: deleted, checked out, shifted already or saved.
// Otherwise the segment moves on to its next version.
bool changedElsewhere(Database& db, const Segment& s, const RoomShift& shift)
{
    // A link to a next segment blocks the shift only while a live room is found for that segment.
    // Once the next one is gone, the old link alone does not stop a new shift.
    if (!s.live || s.holder.realOut.isValid() ||
        (s.next > 0 && StayStore::liveSegmentRoom(db, s.next).has_value()))
        return true;
    // The claim comes last because it changes the row: a segment turned away above keeps its
    // version. If a later check refuses, the save ends without its commit and the claim is undone.
    return !RowVersion::claim(db, kStayTable, QStringLiteral("reservation_ID"), shift.stayId,
                              shift.loadedVersion);
}

void copyToDo(Database& db, qint64 from, qint64 to)
{
    const QStringList& columns = stayToDoColumns(); // the serial last
    // The stored serial is left out of the read because the copies get new ones: rows with serials
    // 2, 5 and 9 arrive as 1, 2 and 3, in the same order.
    const QStringList kept = columns.mid(0, columns.size() - 1);
    const auto rows =
        db.select(QStringLiteral("SELECT %1 FROM RESERVATION_TODO_EVENTS WHERE reservation_ID = ? ORDER BY "
                                 "RESERVATION_TODOEVNTS_SERIAL_RECORDS")
                      .arg(kept.join(QStringLiteral(", "))),
                  {from});
    QStringList marks;
    // One mark more than there are columns, for the reservation_ID that ends the insert's list.
    marks.fill(QStringLiteral("?"), columns.size() + 1);
    const QString insert =
        QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (%1, reservation_ID) VALUES (%2)")
            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    int serial = 0;
    for (const Row& row : rows) {
        SqlParams params;
        // An empty column is passed on as NULL, so the copy does not turn it into a blank or a
        // zero.
        for (const QString& column : kept)
            params.push_back(row.isNull(column) ? SqlNull : SqlValue(row.value(column)));
        // Parameters are bound by place: the kept columns, then the serial, then the new segment's
        // id, just as the insert names them.
        params.push_back(++serial);
        params.push_back(to);
        db.exec(insert, params);
    }
}

// A guest who only changes rooms keeps the stay's terms: the old segment's free allowances and
// separately billed outlets go on to the new one, keyed as the stay windows key them.
void copyTerms(Database& db, qint64 from, qint64 to)
{
    // The entry serves only to carry the terms from the read to the writer; its other fields keep
    // their defaults.
    StayEntry carried;
    SetStayTerms(carried, StayStore::terms(db, from));
    WriteStaySideRows(db, carried, to);
}

// The log row: the segment as saved (in place, the planned check-in it keeps), marked as the shift's.
void writeShiftLog(Database& db, const RoomShift& shift, qint64 segmentId, qint64 number)
{
    // Read back from the table, so the log holds what was stored and not what was typed. It must
    // therefore run after the stay row's last update in either branch of the save.
    const auto row = db.first(
        QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {segmentId});
    const TableDef* table = SchemaCatalogue::global().find(kStayTable);
    StayLogValues values;
    for (const QString& column : stayLogColumns(StayLogWriter::RoomChange)) {
        const ColumnDef* def = table ? table->column(column) : nullptr;
        // The id and the number go to WriteStayChangeLog as arguments of their own. A log column
        // that the stay table's definition does not know is skipped too, and so gets a value only
        // if it is set below.
        if (!def || !row || column == u"reservation_ID" || column == u"reservation_NUMBER" ||
            column == u"id3" || column == u"date_of_add3")
            continue;
        // Date columns are taken as real date-times, the others as the row gives them.
        values[column] =
            def->type == ColumnType::DateTime ? QVariant(row->dateTime(column)) : row->value(column);
    }
    // These values are set after the loop so that they win over the copied ones. The real check-in
    // logged is noon of "Reserve From"; the minute of the change goes into room_change_moment.
    values[QStringLiteral("reservation_realCHECKIN")] = day(shift.from, 12);
    values[QStringLiteral("reservation_realCHECKOUT")] = QDateTime();
    values[QStringLiteral("tag_reserv_chkin_walkin")] = stayTag(shift.kind);
    values[QStringLiteral("change_room")] = true;
    // The segment the shift started from. For a move in place that is the logged segment itself,
    // for a split it is the closed one.
    values[QStringLiteral("change_room_reser_id_PAR")] = QString::number(shift.stayId);
    // The moment the guest changed rooms, which the save may follow by hours.
    values[QStringLiteral("room_change_moment")] = toMinute(shift.moment);
    WriteStayChangeLog(db, StayLogWriter::RoomChange, segmentId, number, values);
}

} // namespace

// With a change on 10 May, a planned check-out on 14 May gives 10 to 14 May; one on 10 May or 8
// May, or none, gives 10 to 10 May.
ShiftPeriod DefaultShiftPeriod(const QDate& plannedCheckOut, const QDate& changeDay)
{
    return {changeDay,
            plannedCheckOut.isValid() && plannedCheckOut > changeDay ? plannedCheckOut : changeDay};
}

namespace RoomShiftStore {

std::optional<ShiftedSegment> segment(Database& db, qint64 stayId)
{
    // The group is joined loosely, so a segment without a group is still found. The whole stay row
    // is selected because the version and the image below are taken from it.
    const auto row = db.first(
        QStringLiteral(
            "SELECT s.*, r.room_number_number, g.group_code, g.group_code_desc FROM "
            "RESERVATION_CHECKIN_WALKIN s "
            "INNER JOIN room_number r ON r.room_number_ID = s.room_number_ID "
            "LEFT JOIN group_code g ON g.group_code_id = s.group_code_id WHERE s.reservation_ID = ?"),
        {stayId});
    if (!row)
        return std::nullopt;
    ShiftedSegment s;
    s.id = stayId;
    s.number = row->integer(QStringLiteral("reservation_NUMBER"));
    s.roomNumber = row->text(QStringLiteral("room_number_number"));
    s.roomId = row->integer(QStringLiteral("room_number_ID"));
    s.rate = row->money(QStringLiteral("reservation_rateROOM"));
    s.extraBedRate = row->money(QStringLiteral("reservation_xtrabed_amt"));
    s.extraBeds = row->real(QStringLiteral("reservation_ROOMS"));
    s.guestName = row->text(QStringLiteral("reservation_PI_title")) + QLatin1Char(' ') +
                  row->text(QStringLiteral("reservation_PI_frstname")) + QLatin1Char(' ') +
                  row->text(QStringLiteral("reservation_PI_lastname"));
    s.group = row->text(QStringLiteral("group_code_desc")) + QStringLiteral(" ( ") +
              row->text(QStringLiteral("group_code"));
    s.plannedCheckOut = row->date(QStringLiteral("reservation_CHKOUT"));
    // Version and image come from the same read, so the version the save checks belongs to exactly
    // the values a refusal is compared with.
    s.version = RowVersion::of(*row);
    s.image = StayImageOfRow(*row);
    return s;
}

} // namespace RoomShiftStore

std::optional<StaySaveRefusal> CheckRoomShift(Database& db, const RoomShift& shift)
{
    // One and the same day for both ends is allowed: 10 to 10 May passes, 10 to 9 May is refused.
    if (shift.to.isValid() && shift.from.daysTo(shift.to) < 0)
        return refusal(kPeriod, Icon::Information, "from_date");
    const auto segment = readSegment(db, shift.stayId);
    if (!segment)
        return refusal(QStringLiteral("Sorry Previous reservation does not exist."), Icon::None);
    if (segment->live && segment->billNo > 0)
        return BilledStayRefusal();
    const RoomHolder& held = segment->holder;
    // Compared by day: with a planned check-in on 10 May at 14:00, a start on 10 May passes and 9
    // May does not.
    if (held.plannedIn.isValid() && shift.from < held.plannedIn.date())
        return refusal(kPeriod, Icon::Information, "from_date");
    if (auto refused = checkMoment(db, held, shift))
        return refused;
    // Settled before the room checks below, which need a real room id.
    if (shift.roomId <= 0)
        return refusal(QStringLiteral("Select Room"), Icon::None, "cmbRoomType");
    if (!IsRoomVacant(db, shift.roomId, 0))
        return refusal(QStringLiteral("Room is already Occupied/not Billed, cant Checkin new Guest"),
                       Icon::None);
    // The guest's own segments left out: a move back to the first room meets other stays only. The room
    // left is a departure: a booking there waits.
    if (shift.moment.isValid() &&
        !IsRoomFreeAtTime(db, endOf(shift), shift.moment, shift.roomId, shift.stayId))
        return refusal(kBooked, Icon::None, "cmbRoomType");
    // This asks about the room being left, not the chosen one, and looks for other guests there
    // between "Reserve From" and the moment.
    if (shift.moment.isValid() &&
        !IsRoomFreeOfGuestsAtTime(db, shift.from, shift.moment, segment->room, shift.stayId))
        return refusal(QStringLiteral("Previous Room is already booked in this period/Date."), Icon::None,
                       "cmbRoomType");
    // Asked with or without a moment, by days instead of by time. The end of the period goes in
    // before its start.
    if (!IsRoomFreeForDates(db, endOf(shift), shift.from, shift.roomId, shift.stayId))
        return refusal(kBooked, Icon::None, "cmbRoomType");
    // Asked at each call, so the save does not lean on the answer the window got earlier.
    if (IsAddDenied(gLoginId, QStringLiteral("frm_vuk_change_room"), 0, gUserLevel))
        return refusal(QStringLiteral("User don't have permission of Shift Room"), Icon::Information, "",
                       QStringLiteral("Error"));
    return std::nullopt;
}

RoomShiftResult SaveRoomShift(Database& db, const RoomShift& shift)
{
    // Each return before a commit leaves the transaction open to be rolled back, so a refusal
    // needs no clean-up of its own.
    Transaction tx(db);
    // Taken before the first read: otherwise another desk could bill, move or book between the
    // reading and the writing.
    db.lockTable(kStayTable);
    RoomShiftResult result;
    // If the row is gone, the next two tests are passed over and CheckRoomShift gives the refusal.
    // Past that check the segment is known to exist, which the uses of old further down rely on.
    const auto old = readSegment(db, shift.stayId);
    // Billed at another desk since the pick: the bill's save moved the segment's version on too, but
    // the bill is what the clerk is told of.
    if (old && old->live && old->billNo > 0) {
        result.refusal = BilledStayRefusal();
        return result;
    }
    if (old && changedElsewhere(db, *old, shift)) {
        result.refusal = StayChangedRefusal(db, shift.stayId, shift.loaded, StayOffer::WhileInHouseUnmoved);
        return result;
    }
    // Under the lock: what another desk booked since the window's checks.
    if (auto refused = CheckRoomShift(db, shift)) {
        result.refusal = refused;
        return result;
    }
    // The room may have gone from the masters while the window was open. The number the clerk saw
    // goes along with the id, and the text that comes back is the refusal.
    if (const auto gone = NamedRecords().room(shift.roomId, shift.roomShown).missing(db)) {
        result.refusal = refusal(*gone, Icon::Information);
        return result;
    }
    const SqlValue room = shift.roomId > 0 ? SqlValue(shift.roomId) : SqlNull;
    // Rounded to two decimals before it is stored: "120.456" becomes 120.46. An empty or
    // unreadable box is stored as 0.
    const Money rate = Money::fromDouble(typedNumber(shift.rate)).roundedTo2();
    const Money extraBedRate = Money::fromDouble(typedNumber(shift.extraBedRate)).roundedTo2();
    const double extraBeds = leadingNumber(shift.extraBeds);
    // In place only while no night has been charged to the segment: a night already charged stays in
    // the room and at the rent that held it, so the move splits.
    const QDate firstNight = old->holder.firstNight();
    // With 10 May as the first charged night, a start on 10 May changes the row in place, while 11
    // May splits and leaves the night of the 10th with the old room and its rate. With no such
    // night the move is made in place.
    const bool inPlace = !firstNight.isValid() || shift.from <= firstNight;
    if (inPlace) {
        // The planned check-in never moves later: a stay charged from its planned day keeps those nights.
        const QDateTime& kept = old->holder.plannedIn;
        // A check-in planned for 8 May stays there when the move starts on 10 May. A start before
        // the planned day was refused above, so the start's own midnight is used just where no
        // planned check-in is stored.
        const QDateTime plannedIn = kept.isValid() && kept.date() <= shift.from ? kept : day(shift.from);
        // The real check-in is not touched: the guest arrived when they arrived. Nothing in this
        // row tells when the room changed, so the log row written next is what keeps the moment.
        db.exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHECKIN = ?, "
                               "reservation_CHKOUT = ?, room_number_ID = ?, reservation_rateROOM = ?, "
                               "reservation_xtrabed_amt = ?, reservation_ROOMS = ? WHERE reservation_ID = ?"),
                {plannedIn, day(endOf(shift)), room, rate, extraBedRate, extraBeds, shift.stayId});
        writeShiftLog(db, shift, shift.stayId, old->number);
        tx.commit();
        result.segmentId = shift.stayId;
        result.segmentNumber = old->number;
        return result;
    }

    const QStringList& copied = copiedColumns();
    const QString list = copied.join(QStringLiteral(", "));
    // The new row begins as a copy made inside the database, the list standing in for both marks
    // of the statement. It has no room, dates or number from the old row until the update below
    // fills them.
    const qint64 id = db.insertReturningKey(
        QStringLiteral(
            "INSERT INTO RESERVATION_CHECKIN_WALKIN (%1) SELECT %1 FROM RESERVATION_CHECKIN_WALKIN "
            "WHERE reservation_ID = ?")
            .arg(list),
        {shift.stayId}, QStringLiteral("reservation_ID"));
    const qint64 number = NextStayNumber(db, shift.kind);
    // One value closes the old segment and opens the new one, so there is neither a gap nor an
    // overlap between the two rooms. With no moment, both are stored as NULL.
    const QDateTime moment = toMinute(shift.moment);
    // The last two parameters are easily swapped: the old segment goes into the backward link, and
    // the new row's id picks the row to update.
    db.exec(QStringLiteral(
                "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_NUMBER = ?, id = ?, date_of_add = ?, "
                "reservation_CHECKIN = ?, reservation_CHKOUT = ?, reservation_realCHECKIN = ?, "
                "tag_reserv_chkin_walkin = ?, room_number_ID = ?, reservation_rateROOM = ?, "
                "reservation_xtrabed_amt = ?, reservation_ROOMS = ?, change_room = 1, "
                "change_room_reser_id_PAR = ? WHERE reservation_ID = ?"),
            {number, gLoginId, Clock::now(), day(shift.from), day(endOf(shift)), orNull(moment),
             stayTag(shift.kind), room, rate, extraBedRate, extraBeds, shift.stayId, id});
    // The old segment's planned check-out falls on the day before the new start: a start on 12 May
    // gives 11 May 11:59, while its real check-out is the moment itself. The forward link
    // completes the pair that the chain walks follow, and makes a second shift of this segment
    // count as changed elsewhere.
    db.exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ?, "
                           "reservation_CHKOUT = ?, change_room_reser_id = ? WHERE reservation_ID = ?"),
            {orNull(moment), orNull(day(shift.from.addDays(-1), 11, 59)), id, shift.stayId});
    // The copies need the new row's id, so they follow the insert. An error in one of them also
    // undoes the split, since nothing is committed yet.
    copyToDo(db, shift.stayId, id);
    SegmentCarry::run(db, shift.stayId, id);
    copyTerms(db, shift.stayId, id);
    writeShiftLog(db, shift, id, number);
    tx.commit();
    result.segmentId = id;
    result.segmentNumber = number;
    // Tells the caller that segmentId is a new segment; after a move in place it is the id that
    // was passed in.
    result.split = true;
    return result;
}
