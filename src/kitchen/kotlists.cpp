/*
 * Reads the menu, waiter, table, ticket, food and guest lists that the ticket windows and their
 * pickers show. Each function builds one SELECT, binds the typed values as parameters and turns
 * the rows into picker rows or small structs, keeping no state between calls. twoBoxSearch
 * supplies the condition for the food and customer searches, and the caller picks the sort order
 * from its byCode flag. Where a code could occur twice, the queries order by the key as well, so
 * the same row is found each time.
 */
#include "kotlists.h"

#include "kotticket.h"

#include "codes/outletforms.h"
#include "common/database.h"
#include "common/likepattern.h"
#include "common/picktable.h"
#include "common/values.h"

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The values follow the field order of KotMenuItem, so the tax column becomes the service percent
// and VatPercent the VAT percent. Changing the order of the struct's fields means changing this
// list too.
KotMenuItem menuItemOf(const Row& r)
{
    return {r.integer(s("food_ID")), r.text(s("food_CODE")), r.text(s("food_NAME")),
            r.money(s("price")),     r.real(s("tax")),       r.real(s("VatPercent"))};
}

const QString kMenuColumns = s("SELECT food_ID, food_CODE, food_NAME, price, tax, VatPercent FROM menu");

// The query must have one placeholder, for the code, and name its columns id and description. The
// first row is taken, so the query's ORDER BY settles which one wins when a code is held twice.
std::optional<KotCodeRow> codeRow(Database& db, const QString& sql, const QString& code)
{
    const auto row = db.first(sql, {asciiTrim(code)});
    if (!row)
        return std::nullopt;
    return KotCodeRow{row->integer(s("id")), row->text(s("description"))};
}

// The query must give its column the alias code, as the rows are read by that name.
QStringList codes(Database& db, const QString& sql)
{
    QStringList out;
    for (const Row& r : db.select(sql))
        out << r.text(s("code"));
    return out;
}

QString stamp(const Row& row, const char* column)
{
    return pickStampText(row, s(column));
}

QString timeText(const Row& row)
{
    return pickTimeText(row, s("Ktime"));
}

// ROOM NO and Guest Name of a listed ticket follow its mode of bill.
std::pair<QString, QString> roomAndGuest(const Row& r)
{
    const QString mode = r.text(s("mod_of_bill_desc"));
    // A text that kotModeOf does not recognise becomes -1, which matches no case, so the function
    // falls out of the switch and leaves both columns blank.
    switch (kotModeOf(mode).value_or(KotMode(-1))) {
    case KotMode::RoomService:
        return {r.text(s("room_number_number")), r.text(s("reservation_PI_title")) + u' ' +
                                                     r.text(s("reservation_PI_frstname")) + u' ' +
                                                     r.text(s("reservation_PI_lastname"))};
    case KotMode::GlAccounts:
        return {mode, r.text(s("PARNAM"))};
    case KotMode::CreditCard:
        return {mode, s("Credit Card No :- ") + r.text(s("CCNO"))};
    case KotMode::CashBills:
    case KotMode::OtherComplimentary:
        return {mode, QString()};
    }
    return {};
}

} // namespace

namespace KotLists {

// With code "12" alone the condition is an equality on the code; with name "Tea" alone it is a
// LIKE on the prefix; with both it is two equalities. The column names are joined into the SQL
// text, since a placeholder cannot stand for a column, so callers must pass fixed names and no
// typed text.
TwoBoxSearch twoBoxSearch(const PickQuery& query, const char* codeColumn, const char* nameColumn)
{
    const QString code = asciiTrim(query.search.value(0));
    const QString name = asciiTrim(query.search.value(1));
    TwoBoxSearch out;
    if (!code.isEmpty() && name.isEmpty()) {
        out.where = s(" WHERE ") + s(codeColumn) + s(" = ?");
        out.params = {code};
    } else if (code.isEmpty() && !name.isEmpty()) {
        // The escape clause belongs to the pattern: likePrefixPattern prepares the typed text for
        // it, so the two must be kept together.
        out.where = s(" WHERE ") + s(nameColumn) + s(" LIKE ?") + kLikeEscape;
        out.params = {likePrefixPattern(name)};
        // Only the search by name alone clears the flag; both boxes filled, or both blank, still
        // count as a search by code for the sort order.
        out.byCode = false;
    } else if (!code.isEmpty()) {
        out.where = s(" WHERE ") + s(codeColumn) + s(" = ? AND ") + s(nameColumn) + s(" = ?");
        out.params = {code, name};
    }
    return out;
}

std::vector<PickRow> outletMenu(Database& db, qint64 outletId)
{
    std::vector<PickRow> out;
    // The outlet goes through menuOutletOf first, because an outlet may sell another one's menu.
    for (const Row& r : db.select(kMenuColumns + s(" WHERE channelid = ? ORDER BY food_CODE, food_ID"),
                                  {menuOutletOf(outletId)}))
        out.push_back({r.integer(s("food_ID")), {r.text(s("food_CODE")), r.money(s("price")).toString00()}});
    return out;
}

std::optional<KotMenuItem> menuItem(Database& db, qint64 foodId)
{
    const auto r = db.first(kMenuColumns + s(" WHERE food_ID = ?"), {foodId});
    return r ? std::optional(menuItemOf(*r)) : std::nullopt;
}

std::optional<KotMenuItem> menuItemByCode(Database& db, const QString& code)
{
    const auto r = db.first(kMenuColumns + s(" WHERE food_CODE = ? ORDER BY food_ID"), {asciiTrim(code)});
    return r ? std::optional(menuItemOf(*r)) : std::nullopt;
}

QStringList waiterNumbers(Database& db)
{
    return codes(db, s("SELECT waiterno AS code FROM waiter_master ORDER BY waiter_id"));
}

std::optional<KotCodeRow> waiter(Database& db, const QString& number)
{
    return codeRow(
        db,
        s("SELECT waiter_id AS id, waitername AS description FROM waiter_master WHERE waiterno = ? "
          "ORDER BY waiter_id"),
        number);
}

QStringList tableNumbers(Database& db)
{
    return codes(db, s("SELECT table_no AS code FROM tables_k ORDER BY table_id"));
}

std::optional<KotCodeRow> table(Database& db, const QString& number)
{
    return codeRow(
        db,
        s("SELECT table_id AS id, table_description AS description FROM tables_k WHERE table_no = ? "
          "ORDER BY table_id"),
        number);
}

std::vector<PickRow> ticketsByDate(Database& db, std::optional<qint64> outletId, const QDate& from,
                                   const QDate& to)
{
    // The ledger account is joined only where the ticket's mode is GL accounts. Card and cash
    // tickets also carry a value in OrdNo, and the extra condition keeps an account name from
    // being fetched for them.
    QString sql =
        s("SELECT k.KOT_id, k.KOTBOOKno, k.Kdate, k.Ktime, k.Amount, k.mod_of_bill_desc, k.CCNO, "
          "o.PARNAM, r.room_number_number, w.reservation_PI_title, w.reservation_PI_frstname, "
          "w.reservation_PI_lastname, w.reservation_realCHECKIN, w.reservation_realCHECKOUT "
          "FROM KOT k LEFT JOIN RESERVATION_CHECKIN_WALKIN w ON w.reservation_ID = k.reservation_ID "
          "LEFT JOIN room_number r ON r.room_number_ID = w.room_number_ID "
          "LEFT JOIN \"order\" o ON o.ORDNO = k.OrdNo AND k.mod_of_bill_desc = ? "
          "WHERE k.activate_delete = 0 AND k.Kdate >= ? AND k.Kdate < ? AND ");
    // The mode text comes first because its placeholder stands in the join, ahead of the dates.
    // The upper bound is the day after the last one and is excluded: for 1 to 3 March it is
    // "before 4 March", so a Kdate with a time on the 3rd still counts.
    SqlParams params{kotModeText(KotMode::GlAccounts), from, to.addDays(1)};
    if (outletId) {
        sql += s("k.ChannelID = ?");
        params.push_back(*outletId);
    } else {
        // Tickets without an outlet may hold either Null or 0, so both are looked for.
        sql += s("(k.ChannelID IS NULL OR k.ChannelID = 0)");
    }
    sql += s(" ORDER BY k.KOT_id");

    // Null book numbers first, then by the leading number, a blank one as 0.
    std::vector<std::pair<std::pair<bool, double>, PickRow>> rows;
    for (const Row& r : db.select(sql, params)) {
        // The flag is the first half of the sort key: false sorts before true, which puts tickets
        // with a Null book number ahead of one whose blank number reads as 0.
        const bool hasBook = !r.isNull(s("KOTBOOKno"));
        const QString book = r.text(s("KOTBOOKno"));
        const auto [room, guest] = roomAndGuest(r);
        rows.push_back(
            {{hasBook, leadingNumber(book)},
             {r.integer(s("KOT_id")),
              {book, room, guest, stamp(r, "reservation_realCHECKIN"), stamp(r, "reservation_realCHECKOUT"),
               displayDate(r.date(s("Kdate"))), timeText(r), r.money(s("Amount")).toString00()}}});
    }
    return rowsInKeyOrder(std::move(rows));
}

std::vector<PickRow> ticketsByNumber(Database& db, const QString& number)
{
    bool whole = false;
    const qint64 value = asciiTrim(number).toLongLong(&whole);
    // Text that is not a whole number, or is too large for 64 bits, gives an empty list without
    // asking the database.
    if (!whole)
        return {};
    std::vector<PickRow> out;
    // The inner joins drop tickets that have no stay or room. The blank cells keep the eight
    // columns of ticketsByDate, so both lists fit the same grid.
    for (const Row& r :
         db.select(s("SELECT k.KOT_id, k.Kot_No, k.Kdate, k.Ktime, r.room_number_number FROM KOT k "
                     "INNER JOIN RESERVATION_CHECKIN_WALKIN w ON w.reservation_ID = "
                     "k.reservation_ID INNER JOIN room_number r ON r.room_number_ID = "
                     "w.room_number_ID WHERE k.Kot_No = ? ORDER BY k.KOT_id"),
                   {value}))
        out.push_back({r.integer(s("KOT_id")),
                       {r.text(s("Kot_No")), r.text(s("room_number_number")), QString(), QString(), QString(),
                        displayDate(r.date(s("Kdate"))), timeText(r), QString()}});
    return out;
}

std::vector<PickRow> foodRows(Database& db, const PickQuery& query)
{
    const TwoBoxSearch search = twoBoxSearch(query, "food_CODE", "food_NAME");
    // An empty search list means the window is only listing, and gives name order. A search that
    // was made with both boxes blank also lists everything, but in code order.
    const bool listing = query.search.isEmpty();
    const QString order =
        listing || !search.byCode ? s(" ORDER BY food_NAME, food_ID") : s(" ORDER BY food_CODE, food_ID");
    std::vector<PickRow> out;
    for (const Row& r : db.select(kMenuColumns + search.where + order, search.params))
        out.push_back({r.integer(s("food_ID")),
                       {r.text(s("food_CODE")), r.text(s("food_NAME")), r.money(s("price")).toString00(),
                        r.text(s("tax"))}});
    return out;
}

std::vector<PickRow> customerRows(Database& db, const PickQuery& query)
{
    const TwoBoxSearch search = twoBoxSearch(query, "GUEST_CODE", "G_FNAME");
    // With no search made the flag keeps its default of true, so the plain list comes in code
    // order.
    const QString order =
        search.byCode ? s(" ORDER BY GUEST_CODE, GUEST_NUM") : s(" ORDER BY G_FNAME, GUEST_NUM");
    std::vector<PickRow> out;
    for (const Row& r :
         db.select(s("SELECT GUEST_NUM, GUEST_CODE, G_FNAME, G_LNAME FROM Mast_guest") + search.where + order,
                   search.params))
        out.push_back({r.integer(s("GUEST_NUM")),
                       {r.text(s("GUEST_CODE")), r.text(s("G_FNAME")) + u' ' + r.text(s("G_LNAME"))}});
    return out;
}

} // namespace KotLists
