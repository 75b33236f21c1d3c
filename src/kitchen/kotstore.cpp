/*
 * Saves, loads and deletes tickets together with what hangs on them: lines, raw-material
 * consumption, a log copy and the ledger voucher. A save reads recipes and prepares the voucher
 * first, then locks the tables, tests the stored state again, draws the new keys and writes
 * everything in one transaction that is committed only at the end. The KotSaveRules switch parts
 * on and off: outlet fields, consumption, posting and the day window. The version that load puts
 * in the ticket is what save later uses to notice a change made by someone else.
 */
#include "kotstore.h"

#include "kotarithmetic.h"
#include "kotvoucher.h"

#include "cashier/bookingreceipts.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/discountcheck.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/voucherkeys.h"
#include "masters/namedrecords.h"
#include "shell/daywindowright.h"

#include <QHash>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

KotSaveResult refused(const QString& text, const QString& title = {})
{
    KotSaveResult r;
    r.outcome = KotSaveResult::Outcome::Refused;
    r.text = text;
    r.title = title;
    return r;
}

KotSaveResult refused(const PostingNotice& notice)
{
    return refused(notice.text, notice.title);
}

// A missing, zero or negative key is stored as Null, so the column never holds a 0 that points to
// no row.
SqlValue optionalKey(const std::optional<qint64>& key)
{
    return key && *key > 0 ? SqlValue(*key) : SqlNull;
}

// The recipe lines of the ticket's items (each item's first recipe), read in one statement before
// the save takes its locks.
class Recipes
{
public:
    Recipes() = default;
    Recipes(Database& db, const KotTicket& t)
    {
        QStringList marks;
        SqlParams foods;
        // Each item is asked for once, however many lines carry it; the empty entry put in the map
        // marks it as seen. Removed lines and lines without an item use no material and are passed
        // over.
        for (const KotLine& line : t.lines)
            if (!line.removed && line.foodId > 0 && !m_lines.contains(line.foodId)) {
                m_lines.insert(line.foodId, {});
                marks << s("?");
                foods.push_back(line.foodId);
            }
        // Without this return the query would hold an empty IN list, which is not valid SQL.
        if (foods.empty())
            return;
        QHash<qint64, qint64> first; // each item's first recipe
        for (const Row& r :
             db.select(s("SELECT b.Food_Id, b.receipe_id, d.receipe_id AS detail, d.Raw_material_ID, "
                         "d.quantity, d.sub_amount, d.serialrecord FROM Receipe_BOM b LEFT JOIN "
                         "Receipe_BOM_detail d ON d.receipe_id = b.receipe_id WHERE b.Food_Id IN (") +
                           marks.join(s(", ")) + s(") ORDER BY b.Food_Id, b.receipe_id, d.serialrecord"),
                       foods)) {
            const qint64 food = r.integer(s("Food_Id"));
            const qint64 recipe = r.integer(s("receipe_id"));
            // The rows come ordered by item and recipe, so the first recipe met is the one with
            // the lowest id. If item 4 has recipes 10 and 12, only the lines of 10 are kept. The
            // left join also returns a recipe without lines, so an empty recipe 10 still counts as
            // the first and the item then uses nothing.
            if (!first.contains(food))
                first.insert(food, recipe);
            if (first.value(food) == recipe && !r.isNull(s("detail")))
                m_lines[food].push_back(r);
        }
    }

    // An item without a recipe gives an empty list, so callers need no test of their own.
    std::vector<Row> of(qint64 foodId) const { return m_lines.value(foodId); }

private:
    QHash<qint64, std::vector<Row>> m_lines;
};

// The column order here is the order in which addConsumption pushes its values; the two must
// change together.
const QString kConsumptionInsert = s("INSERT INTO KOTConsumption_detail (KOT_ID, KOT_ID_det, Food_ID, "
                                     "Raw_material_ID, quantity, CONSQuantity, "
                                     "totalCONSQuantity, sub_amount, serialrecord)");

void addConsumption(std::vector<SqlParams>& rows, const Recipes& recipes, qint64 kotId, qint64 lineId,
                    const KotLine& line)
{
    if (line.foodId <= 0)
        return;
    for (const Row& r : recipes.of(line.foodId)) {
        // The recipe quantity is for one portion: 0.25 per portion on a line of 3 is stored as
        // quantity 3, CONSQuantity 0.25 and totalCONSQuantity 0.75. The recipe's sub_amount is
        // multiplied by the line quantity in the same way.
        const double per = r.real(s("quantity"));
        rows.push_back({kotId, lineId, line.foodId,
                        r.isNull(s("Raw_material_ID")) ? SqlNull : SqlValue(r.integer(s("Raw_material_ID"))),
                        line.quantity, per, per * line.quantity, r.real(s("sub_amount")) * line.quantity,
                        r.integer(s("serialrecord"))});
    }
}

// The line's values in the column order the lines and their log copies share.
SqlParams lineValues(const KotTicket& t, const KotLine& line, double sno, bool withVat)
{
    // The line is stored both before and after the discount. The discounted figures come from the
    // ticket's percent, so a discount amount typed by hand does not reach them. Price 20.00,
    // service 2.00 and amount 22.00 at 10 percent become 18.00, 1.80 and 19.80.
    const KotDiscountedLine d = kotDiscounted(line.price, line.service, line.amount, t.discountPercent);
    return {sno,
            line.foodId,
            line.price,
            line.quantity,
            line.servicePercent,
            line.service,
            line.amount,
            t.discountPercent,
            d.price,
            d.service,
            d.amount,
            withVat ? SqlValue(line.vatPercent) : SqlNull,
            withVat ? SqlValue(line.vat) : SqlNull,
            line.complimentary};
}

// These names pair by position with the list that lineValues returns, and lineInsert puts the
// owner's key in front of them, as forKeptLines does with the value.
const QString kLineColumns =
    s("sno, Food_Id, Price, Quantity, tax_rate, tax_Amt, Amount, Discount, PriceDisc, "
      "tax_AmtDisc, AmountDisc, vatpercent, vatamount, comp_itm");

// The head of the insert of kept lines into the lines or their log copies, under the owner's key column.
QString lineInsert(const char* table, const char* ownerKey)
{
    return s("INSERT INTO ") + s(table) + s(" (") + s(ownerKey) + s(", ") + kLineColumns + s(")");
}

// Each kept line with its values, the owner's key first; a removed line keeps its serial number
// unused, so the numbering shows the gap.
template <typename Write> void forKeptLines(const KotTicket& t, qint64 owner, bool withVat, Write&& write)
{
    // The number rises before the removed test, so of three lines with the second removed the
    // others are written as 1 and 3.
    int sno = 0;
    for (const KotLine& line : t.lines) {
        ++sno;
        if (line.removed)
            continue;
        SqlParams values = lineValues(t, line, sno, withVat);
        // Putting the owner first moves the serial number to index 1, which is where save looks
        // for it when it links stored lines to their consumption.
        values.insert(values.begin(), owner);
        write(line, values);
    }
}

// Room-service and complimentary tickets have no settling account; the empty text returned for
// them is written as Null by headerValues.
QString settledAccount(const KotTicket& t)
{
    switch (t.mode) {
    case KotMode::CashBills:
        return s("STACO3");
    case KotMode::GlAccounts:
        return asciiTrim(t.glAccount);
    case KotMode::CreditCard:
        return s("CCC03");
    default:
        return {};
    }
}

// Whether the ticket keeps its stay and guest: a room-service ticket, or any where outlets are not kept.
bool keepsStay(const KotTicket& t, const KotSaveRules& rules)
{
    return !rules.perOutlet || t.mode == KotMode::RoomService;
}

// The header's columns and values as the ticket on screen gives them.
std::vector<std::pair<QString, SqlValue>> headerValues(const KotTicket& t, const KotSaveRules& rules)
{
    // The Nulls matter on an update: a ticket changed from room service to cash loses its stay and
    // guest here, and so is no longer tied to the room it was first written for.
    const bool roomService = keepsStay(t, rules);
    std::vector<std::pair<QString, SqlValue>> values{
        {s("Kdate"), QDateTime(t.date, QTime(0, 0))},
        {s("Ktime"), t.time},
        {s("Amount"), t.amount},
        {s("taxed_Amount"), t.service},
        {s("Disc_per"), t.discountPercent},
        {s("Disc_amt"), t.discount},
        {s("NetTotal"), t.net},
        {s("reservation_ID"), roomService ? optionalKey(t.stayId) : SqlNull},
        {s("GUEST_NUM"), roomService ? optionalKey(t.guestId) : SqlNull},
        {s("complementary_item"), t.complimentary},
        {s("seperate_bill"), t.separate}};
    // Without outlets these columns are left out of the statement altogether, so an update does
    // not overwrite what they hold.
    if (rules.perOutlet) {
        const QString account = settledAccount(t);
        values.insert(values.end(), {{s("ChannelID"), optionalKey(t.outletId)},
                                     {s("Kdatetime"), QDateTime(t.date, t.time)},
                                     {s("vatamount"), t.vat},
                                     {s("RemarksDesc"), t.remarks},
                                     {s("KOTBOOKno"), asciiTrim(t.bookNo)},
                                     {s("mod_of_bill"), int(t.mode)},
                                     {s("mod_of_bill_desc"), kotModeText(t.mode)},
                                     {s("OrdNo"), account.isEmpty() ? SqlNull : SqlValue(account)}});
        // Other modes leave an earlier card number as it was.
        if (t.mode == KotMode::CreditCard)
            values.push_back({s("CCNO"), maskedCardNumber(t.cardNumber)});
    }
    return values;
}

void insertHeader(Database& db, const KotTicket& t, qint64 id, qint64 number, const KotSaveRules& rules,
                  const QDateTime& now)
{
    // Columns and values grow in step, one of each at a time, and the placeholders are counted
    // from the columns, so a column added without its value would break the insert.
    QStringList columns{s("KOT_id"), s("Kot_No"), s("id"), s("date_of_add"), RowVersion::column()};
    SqlParams params{id, number, gLoginId, now, RowVersion::initial(db, s("KOT"))};
    for (const auto& [column, value] : headerValues(t, rules)) {
        columns << column;
        params.push_back(value);
    }
    const QStringList marks(columns.size(), s("?"));
    db.exec(s("INSERT INTO KOT (") + columns.join(s(", ")) + s(") VALUES (") + marks.join(s(", ")) + s(")"),
            params);
}

void updateHeader(Database& db, const KotTicket& t, qint64 id, const KotSaveRules& rules,
                  const QDateTime& now)
{
    // The ticket's number and the adding user and date are not touched. Nor is the row version set
    // here, because save has already claimed it before this runs.
    QStringList sets{s("id1 = ?"), s("date_of_mod = ?")};
    SqlParams params{gLoginId, now};
    for (const auto& [column, value] : headerValues(t, rules)) {
        sets << column + s(" = ?");
        params.push_back(value);
    }
    // The id goes in last because its placeholder, in the WHERE clause, follows those of the SET
    // list.
    params.push_back(id);
    db.exec(s("UPDATE KOT SET ") + sets.join(s(", ")) + s(" WHERE KOT_id = ?"), params);
}

void writeLog(Database& db, const KotTicket& t, qint64 logId, qint64 newNumber, const KotSaveRules& rules,
              const QDateTime& now)
{
    // The log gets a row of its own for each save, with the ticket's figures as they are at that
    // moment. Its Kot_no holds the number for a new ticket and 0 for a change, as passed in by
    // save.
    db.exec(s("INSERT INTO KOT_log (KOT_logID, Kot_no, id, date_of_add, Kdate, Ktime, Kdatetime, Amount, "
              "taxed_Amount, Disc_per, Disc_amt, NetTotal, vatamount, complementary_item, seperate_bill) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {logId, newNumber, gLoginId, now, QDateTime(t.date, QTime(0, 0)), t.time,
             rules.perOutlet ? SqlValue(QDateTime(t.date, t.time)) : SqlNull, t.amount, t.service,
             t.discountPercent, t.discount, t.net, rules.perOutlet ? SqlValue(t.vat) : SqlNull,
             t.complimentary, t.separate});
    std::vector<SqlParams> lines;
    // The log lines are built by the same walk as the ticket's lines, under the log's key, so
    // serial numbers and figures agree between the two.
    forKeptLines(t, logId, rules.perOutlet,
                 [&](const KotLine&, const SqlParams& values) { lines.push_back(values); });
    db.insertRows(lineInsert("KOT_details_log", "KOT_logID"), lines);
}

// Tests the row as it is in the database now, not the ticket as it was opened, since it may have
// been deleted or billed in between. With outlets, the stored outlet must be the ticket's; without
// them, a ticket that belongs to an outlet is refused.
std::optional<KotSaveResult> refusalOfStored(const Row& row, const KotTicket& t, const KotSaveRules& rules)
{
    const bool otherOutlet = rules.perOutlet
                                 ? row.integer(s("ChannelID")) != t.outletId.value_or(0)
                                 : !row.isNull(s("ChannelID")) && row.integer(s("ChannelID")) != 0;
    if (row.flag(s("activate_delete")) || otherOutlet)
        return refused(s("Cannot modify Entry, KOT deleted or of another outlet"));
    if (row.integer(s("hotelbillno")) > 0)
        return refused(s("Cannot modify Entry, Bill Created"));
    return std::nullopt;
}

// Whether the user's KOT day window admits the day, where the window has one: the day a ticket is
// given, and a stored ticket's own.
bool dayWindowAdmits(Database& db, const KotSaveRules& rules, const QDate& day)
{
    return !rules.dayWindow || DayWindowRight::allows(db, gLoginId, gUserLevel, DayArea::Kot, day);
}

// The read of another live ticket of the outlet that bears the book number.
std::pair<QString, SqlParams> bookNumberRead(qint64 outletId, const QString& bookNo,
                                             std::optional<qint64> except)
{
    // Deleted tickets are left out, so the book number of a deleted ticket can be used again.
    // bookNumberTaken and save share this text, which keeps the early test and the one under the
    // locks the same.
    QString sql = s("SELECT KOT_id FROM KOT WHERE KOTBOOKno = ? AND activate_delete = 0 AND ChannelID = ?");
    SqlParams params{asciiTrim(bookNo), outletId};
    // A new ticket has no id, or 0, and then there is no row to leave out.
    if (except && *except > 0) {
        sql += s(" AND KOT_id <> ?");
        params.push_back(*except);
    }
    return {sql + s(" LIMIT 1"), params};
}

} // namespace

namespace KotStore {

// Gives an early answer for the window, without a lock. It can be out of date by the time of the
// save, which therefore makes the same read again.
bool bookNumberTaken(Database& db, qint64 outletId, const QString& bookNo, std::optional<qint64> except)
{
    const auto [sql, params] = bookNumberRead(outletId, bookNo, except);
    return db.first(sql, params).has_value();
}

// Works in this order: tests that need no lock, reads that can be made before it, the locks, tests
// of the stored state, key draw, header, lines, consumption, log, voucher. Each refusal returns
// before the commit at the end, also those found after rows have been written.
KotSaveResult save(Database& db, const KotTicket& t, const KotSaveContext& context)
{
    const KotSaveRules& rules = context.rules;
    if (const auto refusal = discountRefusal(t.amount, t.discountPercent, t.discount,
                                             kotNetAmount(t.amount, t.discount, t.vat)))
        return refused(*refusal, s("Error"));
    // This judges the day the ticket is being given. The day it was stored with is judged further
    // down, once the row has been read under the lock, so a ticket cannot be moved out of a closed
    // day.
    if (!dayWindowAdmits(db, rules, t.date))
        return refused(kDayWindowRefusal, kDayWindowRefusalTitle);
    Transaction tx(db);
    const QDateTime now = Clock::now();
    const bool loaded = t.id && *t.id > 0;
    const qint64 outlet = t.outletId.value_or(0);

    // Read before the locks, as no other desk's save changes them: the recipes, the posting keys and
    // the voucher's type with its numbering rules. What they refuse is told after what the locks decide.
    const Recipes recipes = rules.consumes ? Recipes(db, t) : Recipes();
    // A ticket that is not chargeable must have no voucher, so one posted earlier is taken out
    // later on and none is prepared now.
    const bool removesVoucher = rules.posts && !kotIsChargeable(t);
    std::optional<PostingNotice> keyRefusal;
    std::optional<PreparedVoucher> voucher;
    if (rules.posts && !removesVoucher) {
        // A new ticket has no id yet and passes 0; the real document id is filled in just before
        // posting. The result is either a voucher or a notice, and the notice is kept for later so
        // that the refusals found under the locks are told first.
        const auto built = kotVoucher(db, t, loaded ? *t.id : 0, context.setup, context.postingDay);
        if (const auto* notice = std::get_if<PostingNotice>(&built))
            keyRefusal = *notice;
        else
            voucher = LedgerPoster(db).prepare(std::get<LedgerVoucher>(built));
    }

    // The log table is locked as well because its next key is drawn from it below. The ledger
    // tables are added only when this save posts.
    QStringList locks{s("KOT"), s("KOT_log")};
    if (rules.posts)
        locks << s("gledger_details") << s("GLEDGER");
    db.lockTables(locks);
    std::optional<Row> stored;
    if (loaded) {
        stored = db.first(
            s("SELECT ChannelID, activate_delete, hotelbillno, Kot_No, Kdate FROM KOT WHERE KOT_id = ?"),
            {*t.id});
        if (!stored)
            return refused(s("Cannot modify Entry, KOT deleted or of another outlet"));
        if (auto refusal = refusalOfStored(*stored, t, rules))
            return *refusal;
        if (!dayWindowAdmits(db, rules, stored->date(s("Kdate"))))
            return refused(kDayWindowRefusal, kDayWindowRefusalTitle);
        // Claims the row for the version the ticket was loaded with. If someone saved it since,
        // the versions differ and the claim fails, which keeps this save from overwriting their
        // change.
        if (!RowVersion::claim(db, s("KOT"), s("KOT_id"), *t.id, t.loadedVersion))
            return refused(s("Cant Modify Record, Someone has changes record"));
    }
    // Read with the keys, under the locks: a bill made for the stay since the ticket was opened would
    // leave this charge out of it (the bill's save takes this table's lock too), and a book number
    // another desk took meanwhile.
    KeyDraw draw;
    // KeyDraw gathers reads and answers each with an index; the values exist only after draw.run
    // below. An index of -1 stands for a read that was not asked for.
    const bool onStay = t.stayId && *t.stayId > 0;
    const int stayAt = onStay ? draw.read(StayChargeStateSql(), {*t.stayId}) : -1;
    int bookTaken = -1;
    // The same condition as in kotSaveRefusal: a blank number is looked up only for the
    // room-service outlet.
    if (rules.perOutlet && (!asciiTrim(t.bookNo).isEmpty() || outlet == kRoomServiceOutlet)) {
        const auto [sql, params] = bookNumberRead(outlet, t.bookNo, t.id);
        bookTaken = draw.read(sql, params);
    }
    NamedRecords named;
    // A 0 is passed where the ticket does not keep a guest or an outlet, so the names are checked
    // only for records this save will refer to.
    named.guest(keepsStay(t, rules) ? t.guestId.value_or(0) : 0, t.guestName)
        .outlet(rules.perOutlet ? outlet : 0, t.outletShown);
    named.addTo(db, draw);
    int idAt = -1;
    int numberAt = -1;
    if (!loaded) {
        idAt = draw.next(s("KOT"), s("KOT_id"));
        // Deleted tickets keep their numbers, so none is used twice.
        numberAt = rules.perOutlet ? draw.next(s("KOT"), s("Kot_No"), s("ChannelID = ?"), {outlet})
                                   : draw.next(s("KOT"), s("Kot_No"));
    }
    // Drawn for changes as well as for new tickets, since each save writes its own log row.
    const int logAt = draw.next(s("KOT_log"), s("KOT_logID"));
    std::optional<VoucherKeyDraw> voucherKeys;
    // A new ticket's voucher is new too: its keys come with the ticket's.
    if (!loaded && voucher && voucher->refusal == PostingRefusal::None && !VoucherKeyRun::of(db))
        voucherKeys.emplace(draw, true, voucher->rules);
    // From here on the drawn values can be read. The tests that follow come before the first
    // write, so a billed stay, a taken book number or a missing record stops the save with nothing
    // changed.
    draw.run(db);
    const StayChargeState stay = StayChargeStateAt(draw, stayAt);
    if (stay == StayChargeState::Billed)
        return refused(s("Cannot modify Entry, Bill Created"));
    if (stay == StayChargeState::Deleted)
        return refused(s("Cant Modify Record, Someone has changes record"));
    // The index is tested first because the read may not have been asked for; a value that is not
    // Null is the id of another ticket with the same number.
    if (bookTaken >= 0 && !draw.value(bookTaken).isNull())
        return refused(s("KOT Book No already Exist"), s("Error"));
    if (const auto gone = named.missing(draw))
        return refused(*gone);

    const qint64 id = loaded ? *t.id : draw.key(idAt);
    const qint64 number = loaded ? stored->integer(s("Kot_No")) : draw.key(numberAt);
    if (loaded) {
        // Lines are not matched with the old ones but deleted and written anew, so they get new
        // KOT_ID_det keys on a change. The consumption rows hold those keys and have to be
        // replaced along with the lines.
        db.exec(s("DELETE FROM KOTConsumption_detail WHERE KOT_ID = ?"), {id});
        db.exec(s("DELETE FROM KOT_details WHERE KOT_ID = ?"), {id});
        updateHeader(db, t, id, rules, now);
    } else {
        insertHeader(db, t, id, number, rules, now);
    }

    std::vector<SqlParams> lines;
    QHash<int, const KotLine*> bySerial;
    // The map remembers which line each serial number belongs to. It holds pointers into t.lines,
    // which is not altered during the save.
    forKeptLines(t, id, rules.perOutlet, [&](const KotLine& line, const SqlParams& values) {
        lines.push_back(values);
        bySerial.insert(values[1].variant().toInt(), &line);
    });
    if (rules.consumes) {
        // The database gives each line its key, which the consumption rows need, so the insert is
        // asked to return it with the serial number. The serial number then leads back to the line
        // through bySerial, whatever order the rows come back in.
        std::vector<Row> keys =
            db.insertRows(lineInsert("KOT_details", "KOT_ID"), lines, s("KOT_ID_det, sno"));
        // Consumption in the lines' order.
        std::sort(keys.begin(), keys.end(),
                  [](const Row& a, const Row& b) { return a.real(s("sno")) < b.real(s("sno")); });
        std::vector<SqlParams> used;
        for (const Row& key : keys)
            if (const KotLine* line = bySerial.value(int(key.real(s("sno")))))
                addConsumption(used, recipes, id, key.integer(s("KOT_ID_det")), *line);
        db.insertRows(kConsumptionInsert, used);
    } else {
        db.insertRows(lineInsert("KOT_details", "KOT_ID"), lines);
    }
    writeLog(db, t, draw.key(logAt), loaded ? 0 : number, rules, now);

    KotSaveResult result;
    // One of three things happens when the save posts: the voucher of a ticket that is no longer
    // chargeable is removed, the notice kept from the preparation is returned, or the prepared
    // voucher is posted. When it does not post, none of the conditions holds.
    if (removesVoucher) {
        LedgerPoster(db).removeVoucher(kKotVoucherKind, QString::number(id));
    } else if (keyRefusal) {
        return refused(*keyRefusal);
    } else if (voucher) {
        // The ticket's id is known only now for a new ticket. It is the link by which load and
        // remove find the voucher again.
        voucher->voucher.documentId = QString::number(id);
        // The keys are set only when they were drawn with the ticket's own; otherwise the voucher
        // goes to post without them.
        if (voucherKeys)
            voucher->keys = voucherKeys->keys(db);
        const PostingResult posted = LedgerPoster(db).post(*voucher);
        // A refused posting returns before the commit, so the ticket is not kept without its
        // voucher.
        if (!posted.posted())
            return refused(noticeFor(posted.refusal));
        result.voucherNumber = posted.number;
    }
    tx.commit();
    result.outcome = KotSaveResult::Outcome::Saved;
    result.id = id;
    result.number = number;
    return result;
}

// Puts the ticket together from the header, guest, room, voucher number and lines. Deleted and
// billed tickets are loaded too and only flagged, so the caller has to look at those flags;
// nullopt means there is no such row.
std::optional<KotTicket> load(Database& db, qint64 id)
{
    const auto row = db.first(s("SELECT * FROM KOT WHERE KOT_id = ?"), {id});
    if (!row)
        return std::nullopt;
    KotTicket t;
    t.id = id;
    t.number = row->integer(s("Kot_No"));
    if (!row->isNull(s("ChannelID")))
        t.outletId = row->integer(s("ChannelID"));
    t.date = row->date(s("Kdate"));
    t.time = row->time(s("Ktime"));
    // The number is held within 0 to 4 before the cast, so a stored 9 is read as 4 and not as a
    // mode that does not exist. The mode text, where it is recognised, then takes precedence over
    // the number.
    t.mode = KotMode(std::clamp<qint64>(row->integer(s("mod_of_bill")), 0, 4));
    if (const auto mode = kotModeOf(asciiTrim(row->text(s("mod_of_bill_desc")))))
        t.mode = *mode;
    t.bookNo = row->text(s("KOTBOOKno"));
    t.remarks = row->text(s("RemarksDesc"));
    // Keys of 0 are left unset, so the lookups of guest and room below are made only for real
    // ones.
    if (row->integer(s("reservation_ID")) > 0)
        t.stayId = row->integer(s("reservation_ID"));
    if (row->integer(s("GUEST_NUM")) > 0)
        t.guestId = row->integer(s("GUEST_NUM"));
    if (t.mode == KotMode::GlAccounts || t.mode == KotMode::CreditCard)
        t.glAccount = row->text(s("OrdNo"));
    if (t.mode == KotMode::CreditCard)
        t.cardNumber = row->text(s("CCNO"));
    t.complimentary = row->flag(s("complementary_item"));
    t.separate = row->flag(s("seperate_bill"));
    t.amount = row->money(s("Amount"));
    t.service = row->money(s("taxed_Amount"));
    t.discountPercent = row->real(s("Disc_per"));
    t.discount = row->money(s("Disc_amt"));
    t.vat = row->money(s("vatamount"));
    t.net = row->money(s("NetTotal"));
    // Must travel with the ticket unchanged until it is saved, as save claims the row with it.
    t.loadedVersion = RowVersion::of(*row);
    t.billed = row->integer(s("hotelbillno")) > 0;
    t.deleted = row->flag(s("activate_delete"));

    if (t.guestId) {
        if (const auto guest =
                db.first(s("SELECT G_FNAME, G_LNAME FROM Mast_guest WHERE GUEST_NUM = ?"), {*t.guestId}))
            t.guestName = guest->text(s("G_FNAME")) + s("  ") + guest->text(s("G_LNAME"));
    }
    if (t.stayId)
        t.roomNumber = db.scalar(s("SELECT r.room_number_number FROM RESERVATION_CHECKIN_WALKIN w "
                                   "INNER JOIN room_number r ON r.room_number_ID = w.room_number_ID "
                                   "WHERE w.reservation_ID = ?"),
                                 {*t.stayId})
                           .toString();
    if (const auto number = LedgerPoster(db).findNumber(kKotVoucherKind, QString::number(id)))
        t.voucherNumber = *number;

    // The left join keeps a line whose item is no longer in the menu. Sorting by sno restores the
    // order in which the lines were entered.
    for (const Row& r :
         db.select(s("SELECT d.*, m.food_NAME AS food_name FROM KOT_details d LEFT JOIN menu m "
                     "ON m.food_ID = d.Food_Id WHERE d.KOT_ID = ? ORDER BY d.sno, d.KOT_ID_det"),
                   {id})) {
        KotLine line;
        line.foodId = r.integer(s("Food_Id"));
        line.foodName = r.text(s("food_name"));
        line.price = r.money(s("Price"));
        line.quantity = r.real(s("Quantity"));
        line.servicePercent = r.real(s("tax_rate"));
        line.service = r.money(s("tax_Amt"));
        line.amount = r.money(s("Amount"));
        line.vatPercent = r.money(s("vatpercent"));
        line.vat = r.money(s("vatamount"));
        line.complimentary = r.flag(s("comp_itm"));
        t.lines.push_back(line);
    }
    return t;
}

// Deleting only marks the ticket: header and lines stay, and so does its number. The consumption
// and the ledger voucher are really removed, each when the rules say the ticket has them. A ticket
// that is billed, already deleted, of another outlet or outside the day window is refused first.
KotSaveResult remove(Database& db, qint64 id, std::optional<qint64> outletId, const KotSaveRules& rules)
{
    Transaction tx(db);
    // Read under the lock a bill's save takes too: a bill saved between this read and the delete would
    // keep a deleted ticket on its lines.
    db.lockTable(s("KOT"));
    const auto row =
        db.first(s("SELECT ChannelID, activate_delete, hotelbillno, Kdate FROM KOT WHERE KOT_id = ?"), {id});
    // The row is tested before it is read, because the ticket may not exist; a missing row then
    // falls into the refusal below. Without outlets, only a ticket whose outlet is 0 may be
    // deleted.
    const bool otherOutlet = row && (rules.perOutlet ? row->integer(s("ChannelID")) != outletId.value_or(0)
                                                     : row->integer(s("ChannelID")) != 0);
    if (!row || row->flag(s("activate_delete")) || otherOutlet)
        return refused(s("Cannot delete Entry, KOT deleted or of another outlet"));
    if (row->integer(s("hotelbillno")) > 0)
        return refused(s("Cannot delete Entry, Bill Created"));
    if (!dayWindowAdmits(db, rules, row->date(s("Kdate"))))
        return refused(kDayWindowRefusal, kDayWindowRefusalTitle);
    db.exec(s("UPDATE KOT SET activate_delete = 1 WHERE KOT_id = ?"), {id});
    if (rules.consumes)
        db.exec(s("DELETE FROM KOTConsumption_detail WHERE KOT_ID = ?"), {id});
    // Within the same transaction as the mark, so a deleted ticket and its voucher go together.
    if (rules.posts)
        LedgerPoster(db).removeVoucher(kKotVoucherKind, QString::number(id));
    tx.commit();
    KotSaveResult r;
    r.outcome = KotSaveResult::Outcome::Saved;
    r.id = id;
    return r;
}

} // namespace KotStore

// Billed tickets are included, since only the deletion mark is tested. The id as last sort key
// gives tickets of the same moment a fixed order.
std::vector<qint64> LiveKotIds(Database& db)
{
    std::vector<qint64> ids;
    // Undated tickets first on both dialects, then by moment and id.
    for (const Row& r : db.select(s("SELECT KOT_id FROM KOT WHERE activate_delete = 0 ORDER BY CASE WHEN "
                                    "Kdatetime IS NULL THEN 0 ELSE 1 END, Kdatetime, KOT_id")))
        ids.push_back(r.integer(s("KOT_id")));
    return ids;
}
