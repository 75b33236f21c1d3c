/*
 * Supplies what sets the in-house bill apart from the room bill: its list of occupied rooms, a
 * check-out made by the save, and blanked print fields. The window kind starts as a copy of the
 * room bill's and hooks the other functions in. RoomBillStore::save runs the check-out inside its
 * transaction, after the table locks and before its own checks, so a later refusal leaves no
 * check-out behind.
 */
#include "inhousebill.h"

#include "common/database.h"
#include "printing/reporttable.h"
#include "stays/exchangequeue.h"
#include "stays/staychecks.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

std::vector<InHouseRoomEntry> InHouseRoomList(Database& db, const QList<qint64>& groupFilter)
{
    QString sql =
        s("SELECT r.reservation_ID, r.room_number_ID, n.room_number_number FROM "
          "RESERVATION_CHECKIN_WALKIN r INNER JOIN room_number n ON n.room_number_ID = "
          "r.room_number_ID WHERE n.room_number_ConferenceRoom = 0 AND r.reservation_realCHECKIN IS "
          "NOT NULL AND r.reservation_realCHECKOUT IS NULL AND r.activate_delete = 0");
    SqlParams params;
    // An empty filter means every stay in house, those without a group included;
    // GroupBillStore::rooms returns nothing for an empty list instead.
    if (!groupFilter.isEmpty()) {
        QStringList marks;
        // One mark and one value are added together, so three groups give IN (?, ?, ?) with the
        // values in the same order.
        for (qint64 group : groupFilter) {
            marks << s("?");
            params.push_back(group);
        }
        sql += s(" AND r.group_code_id IN (%1)").arg(marks.join(s(", ")));
    }
    // Every row here has a NULL check-out, so the order comes down to room number, then stay id.
    sql += s(" ORDER BY n.room_number_number, r.reservation_realCHECKOUT DESC, r.reservation_ID");
    std::vector<InHouseRoomEntry> out;
    for (const Row& row : db.select(sql, params))
        out.push_back({row.integer(s("reservation_ID")), row.integer(s("room_number_ID")),
                       row.text(s("room_number_number"))});
    return out;
}

// The refusals about another desk's check-out apply to a new bill only (loadedId 0 or less); a
// saved bill writes its check-out again. The period check covers both and compares whole seconds:
// check-in 14:00:00 with check-out 13:59:59 is refused, while equal times pass.
std::optional<BillStoreRefusal> CheckOutWithBill(Database& db, const RoomBillDocument& doc)
{
    // Worked out from a stay already checked out (at another desk): that check-out and its exchange
    // command stand, and the stays' versions, checked next, hold them as the bill saw them.
    if (doc.loadedId <= 0 && doc.stayCheckedOut)
        return std::nullopt;
    const std::optional<Row> stay =
        db.first(s("SELECT reservation_realCHECKIN, reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN "
                   "WHERE reservation_ID = ?"),
                 {doc.stayId});
    // A stay row that is not found is refused like one already checked out.
    if (doc.loadedId <= 0 && (!stay || !stay->isNull(s("reservation_realCHECKOUT"))))
        return StaleBillRefusal({s("The stay was checked out at another desk.")});
    // A segment never ends before it began, whatever the window let through.
    if (stay && doc.checkOut && doc.checkOut->isValid() && !stay->isNull(s("reservation_realCHECKIN")) &&
        doc.checkOut->toSecsSinceEpoch() < stay->dateTime(s("reservation_realCHECKIN")).toSecsSinceEpoch())
        return BillStoreRefusal{{StayMessages::Period, QString()}, s("check-out before check-in")};
    // This statement leaves row_version alone, because the save claims the stays afterwards by the
    // versions the bill was worked out from. A missing or invalid check-out is written as NULL.
    db.exec(s("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE reservation_ID = ?"),
            {doc.checkOut && doc.checkOut->isValid() ? SqlValue(*doc.checkOut) : SqlNull, doc.stayId});
    // After the check-out, so the room reads as vacant unless another stay is in it.
    QueueExtensionCommands(db, doc.stayId);
    return std::nullopt;
}

// Goes by table name and leaves tables of other names untouched.
void BlankInHouseMainBill(ReportTable& table)
{
    if (table.name() == s("tempc")) {
        for (int row = 0; row < table.rowCount(); ++row)
            table.set(row, s("tempc_12"), QVariant());
    } else if (table.name() == s("tempc1")) {
        for (int row = 0; row < table.rowCount(); ++row)
            table.set(row, s("tempD_1"), QVariant());
    }
}

const BillWindowKind& inHouseBillWindowKind()
{
    static const BillWindowKind kind = [] {
        BillWindowKind k = roomBillWindowKind();
        k.key = s("mobela_frm_bill_DF");
        k.caption = s("Hotel Bill (ONLY OCCUPANTS)");
        // The copied store still holds the room bill's rights key, so it has to be replaced as
        // well as k.key.
        k.store.rightsKey = k.key;
        k.store.beforeSave = CheckOutWithBill;
        // A separate mini-bar amount alone then does not tick the separate bill for printing when
        // a bill is loaded: 50.00 there with no other separate charge leaves printSeparate false.
        k.store.miniBarTicksSeparate = false;
        k.blankPrintFields = BlankInHouseMainBill;
        k.grid = kInHouseBillGrid;
        k.inHouseRooms = true;
        k.checksOut = true;
        k.finalsInBoxes = false;
        k.serviceRateRecomputes = true;
        k.captions = {{s("Room /Kichen Service"), s("Room/Kitchen Services")},
                      {s("Room/Kitchen Service"), s("Room /Kitchen Service")},
                      {s("Laundary"), s("Laun dary")},
                      {s("Misc Chgs"), s("Misc Charg")}};
        k.hidden = {s("Cmd_search"),       s("Cmd_search_reservid"), s("txtrcpt"),
                    s("txtrcptsupp"),      s("txtGuestno"),          s("txt_room_services"),
                    s("txt_disc_rate"),    s("Txt_schargrate"),      s("Txt_luxurytaxrate"),
                    s("Txt_salestaxrate"), s("Txt_luxurytaxAmt"),    s("Txt_salestaxAmt"),
                    s("txt_grnd_ttl_amt")};
        return k;
    }();
    return kind;
}
