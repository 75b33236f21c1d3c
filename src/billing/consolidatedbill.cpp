/*
 * Builds one bill document out of the live saved bills of several stays and describes the window
 * that shows it. LoadConsolidatedBill passes once over the bill rows to collect ids, numbers and
 * summed charges, takes the address from the first bill's stay, folds the saved day lines into one
 * row per day through MergeDayLine, and hands the document to SumSavedBill last. The joined lists
 * are display text made by JoinedList, while chainIds holds the chains as numbers for the summing.
 * The window kind starts as a copy of the in-house one and is then narrowed.
 */
#include "consolidatedbill.h"

#include "billsource.h"
#include "inhousebill.h"
#include "roombillstore.h"

#include "common/database.h"
#include "common/values.h"
#include "stays/idlist.h"

#include <QDebug>
#include <QRegularExpression>

#include <map>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// A stored chain list is read only when it is one: it was once pasted into statements.
bool isIdList(const QString& text)
{
    // Each comma must stand between two numbers: "12" and "12 , 15 " pass, while an empty text,
    // "12," and "12,,15" do not. Blanks at the end are accepted, so a list written by JoinedList
    // passes too.
    static const QRegularExpression list(s("^ *\\d+( *, *\\d+)* *$"));
    return list.match(text).hasMatch();
}

} // namespace

QString JoinedList(const QStringList& values)
{
    QString text;
    for (const QString& value : values)
        text += value + s(" , ");
    // Three characters were added after the last value and two go, so one blank stays at the end.
    // An empty list stays an empty text.
    text.chop(2);
    return text;
}

void MergeDayLine(BillDayLine& into, const BillDayLine& line)
{
    // The separator also follows the last room, so rooms 101 and 102 give "101 / 102 / ". The
    // row's day and roomId are not touched here; the caller sets them when it starts the row.
    into.roomNo += line.roomNo + s(" / ");
    into.males += line.males;
    into.females += line.females;
    into.children += line.children;
    into.charged += line.charged;
    into.complimentary += line.complimentary;
    into.separate += line.separate;
    into.kotIds += line.kotIds;
    into.miscIds += line.miscIds;
    into.compKotIds += line.compKotIds;
    into.compMiscIds += line.compMiscIds;
    into.sepKotIds += line.sepKotIds;
    into.sepMiscIds += line.sepMiscIds;
}

ConsolidatedBill LoadConsolidatedBill(Database& db, const QList<qint64>& stayIds)
{
    ConsolidatedBill out;
    // Without stays there is nothing to put in the IN list, so the empty result goes back before
    // any query.
    if (stayIds.isEmpty())
        return out;
    RoomBillDocument& d = out.doc;
    SqlParams params;
    // inList fills params as it builds the text, so it has to run before the select that uses
    // both.
    const QString in = inList(stayIds, params);
    QList<qint64> billIds;
    QStringList ids, stays, chains, numbers, grNos;
    for (const Row& row :
         db.select(s("SELECT hotelBill_ID, Bill_No, reservation_ID, reservation_ID_all, grno, "
                     "description_b, schargeamt, discountamt, schargerate, luxurytaxrate, "
                     "salestaxrate, discountrate FROM HotelBILL WHERE activate_delete = 0 AND "
                     "reservation_ID%1 ORDER BY hotelBill_ID")
                       .arg(in),
                   params)) {
        const qint64 id = row.integer(s("hotelBill_ID"));
        billIds << id;
        ids << QString::number(id);
        stays << QString::number(row.integer(s("reservation_ID")));
        const QString chain = row.text(s("reservation_ID_all"));
        // Only a well-formed list reaches the text list and ParseIdList. A blank one is passed
        // over silently and anything else is logged, but the bill itself still counts in the sums.
        if (isIdList(chain)) {
            chains << chain;
            d.chainIds += ParseIdList(chain);
        } else if (!asciiTrim(chain).isEmpty()) {
            qWarning() << "consolidated bill: bill" << id << "skipped a chain list that is not one of ids";
        }
        numbers << QString::number(row.integer(s("Bill_No")));
        grNos << row.text(s("grno"));
        d.description += s("  ") + row.text(s("description_b"));
        d.serviceCharge += row.money(s("schargeamt"));
        d.discount += row.money(s("discountamt"));
        d.serviceRate += row.real(s("schargerate"));
        d.luxuryRate += row.real(s("luxurytaxrate"));
        d.salesRate += row.real(s("salestaxrate"));
        d.discountRate += row.real(s("discountrate"));
    }
    if (billIds.isEmpty())
        return out;
    out.billIds = JoinedList(ids);
    out.stayIds = JoinedList(stays);
    out.billNos = JoinedList(numbers);
    d.chainList = JoinedList(chains);
    d.grNo = JoinedList(grNos);
    // The rows came ordered by hotelBill_ID, and ids and stays grew together, so both values
    // belong to the bill with the lowest id.
    d.loadedId = billIds.first();
    d.stayId = stays.first().toLongLong();
    // Bills of one chain can each store the same list, so repeats are removed before SumSavedBill
    // reads by these ids.
    d.chainIds = DistinctIds(d.chainIds);
    d.stayCheckedOut = true;

    // The group's address, of the first bill's stay; no guest name.
    if (const auto group =
            db.first(s("SELECT g.group_code_desc, g.Group_Address1, g.Group_Address2 FROM "
                       "RESERVATION_CHECKIN_WALKIN r INNER JOIN group_code g ON g.group_code_id = "
                       "r.group_code_id WHERE r.reservation_ID = ?"),
                     {d.stayId})) {
        d.guestAddress[0] = group->text(s("group_code_desc"));
        d.guestAddress[1] = group->text(s("Group_Address1"));
        d.guestAddress[2] = group->text(s("Group_Address2"));
    }

    // One row per day, standing where the day first came.
    std::map<QDate, qsizetype> rowOfDay;
    for (const BillDayLine& line : SavedBillLines(db, billIds, true)) {
        // The map holds positions rather than references, because appending to d.lines may move
        // its rows. Lines for the 3rd in room 101, the 4th in 101 and the 3rd in 102 give two
        // rows: the 3rd at 0 with "101 / 102 / " and the 4th at 1 with "101 / ".
        const auto [at, fresh] = rowOfDay.try_emplace(line.day, d.lines.size());
        if (fresh) {
            // A new row starts with only its day and the first line's room id. The amounts come
            // from the merge below, which runs for the first line too, so copying them here would
            // count that line twice.
            BillDayLine day;
            day.day = line.day;
            day.roomId = line.roomId;
            d.lines << day;
        }
        MergeDayLine(d.lines[at->second], line);
    }
    SumSavedBill(db, d, d.chainIds, false);
    return out;
}

const BillWindowKind& consolidatedBillWindowKind()
{
    static const BillWindowKind kind = [] {
        BillWindowKind k = inHouseBillWindowKind();
        k.key = s("mobela_frm_bill_Print");
        k.caption = s("Consolidated BILL Preparation");
        // Drops the store settings copied from the in-house kind. The rights key has to be set
        // after this, or the reset would wipe it.
        k.store = {};
        k.store.rightsKey = k.key;
        k.mainLayout = s("rpt_teno_hotelbillcons");
        k.mainPrintCaption = s("Consolidated Hotel Bill");
        k.inHouseRooms = false;
        k.checksOut = false;
        k.consolidated = true;
        // No editing, receipts, searches or bill-to party: look, correct the foot, print.
        k.hidden += {s("Cmd_save"),
                     s("Cmd_delete"),
                     s("Cmd_RECEIPTS"),
                     s("Command10"),
                     s("Command12"),
                     s("cmd_del6"),
                     s("Chkbillto"),
                     s("Chkpassverif"),
                     s("Chkrecptforseperatebill"),
                     s("cmb_roomno"),
                     s("DTPsubdet"),
                     s("Lblid"),
                     s("TxtRmKtc"),
                     s("txtMiniBar"),
                     s("TxtRmrnt"),
                     s("txttelecall"),
                     s("Txt_laund"),
                     s("Txt_miscch"),
                     s("txtXtrabed"),
                     s("txt_servcharg"),
                     s("txt_luxurytax"),
                     s("txt_salestax"),
                     s("TxtttlAmt"),
                     s("TxtM"),
                     s("TxtF"),
                     s("TxtC"),
                     s("txt_bill_to"),
                     s("txt_bt_addr1"),
                     s("txt_bt_addr2"),
                     s("txt_bt_addr3"),
                     s("lbl_hotelbill_id"),
                     s("lbl_reserid"),
                     s("lbl_reserv_id_all")};
        return k;
    }();
    return kind;
}
