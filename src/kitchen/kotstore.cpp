#include "kotstore.h"

#include "kotarithmetic.h"
#include "kotvoucher.h"

#include "cashier/bookingreceipts.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"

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

SqlValue optionalKey(const std::optional<qint64>& key)
{
    return key && *key > 0 ? SqlValue(*key) : SqlNull;
}

// The recipe lines of each item, read once per save.
class Recipes
{
public:
    explicit Recipes(Database& db) : m_db(db) {}

    const std::vector<Row>& of(qint64 foodId)
    {
        const auto found = m_lines.constFind(foodId);
        if (found != m_lines.constEnd())
            return *found;
        std::vector<Row> lines;
        const auto recipe = m_db.first(
            s("SELECT receipe_id FROM Receipe_BOM WHERE Food_Id = ? ORDER BY receipe_id"), {foodId});
        if (recipe)
            lines = m_db.select(s("SELECT Raw_material_ID, quantity, sub_amount, serialrecord FROM "
                                  "Receipe_BOM_detail WHERE receipe_id = ? ORDER BY serialrecord"),
                                {recipe->integer(s("receipe_id"))});
        return *m_lines.insert(foodId, std::move(lines));
    }

private:
    Database& m_db;
    QHash<qint64, std::vector<Row>> m_lines;
};

void writeConsumption(Database& db, Recipes& recipes, qint64 kotId, qint64 lineId, const KotLine& line)
{
    if (line.foodId <= 0)
        return;
    for (const Row& r : recipes.of(line.foodId)) {
        const double per = r.real(s("quantity"));
        db.exec(
            s("INSERT INTO KOTConsumption_detail (KOT_ID, KOT_ID_det, Food_ID, Raw_material_ID, quantity, "
              "CONSQuantity, totalCONSQuantity, sub_amount, serialrecord) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
              "?)"),
            {kotId, lineId, line.foodId,
             r.isNull(s("Raw_material_ID")) ? SqlNull : SqlValue(r.integer(s("Raw_material_ID"))),
             line.quantity, per, per * line.quantity, r.real(s("sub_amount")) * line.quantity,
             r.integer(s("serialrecord"))});
    }
}

// The line's values in the column order the lines and their log copies share.
SqlParams lineValues(const KotTicket& t, const KotLine& line, double sno, bool withVat)
{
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

const QString kLineColumns =
    s("sno, Food_Id, Price, Quantity, tax_rate, tax_Amt, Amount, Discount, PriceDisc, "
      "tax_AmtDisc, AmountDisc, vatpercent, vatamount, comp_itm");

// The insert of a kept line into the lines or their log copies, under the owner's key column.
QString lineInsert(const char* table, const char* ownerKey)
{
    return s("INSERT INTO ") + s(table) + s(" (") + s(ownerKey) + s(", ") + kLineColumns +
           s(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// Each kept line with its values, the owner's key first; a removed line keeps its serial number
// unused, so the numbering shows the gap.
template <typename Write> void forKeptLines(const KotTicket& t, qint64 owner, bool withVat, Write&& write)
{
    int sno = 0;
    for (const KotLine& line : t.lines) {
        ++sno;
        if (line.removed)
            continue;
        SqlParams values = lineValues(t, line, sno, withVat);
        values.insert(values.begin(), owner);
        write(line, values);
    }
}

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

void writeHeader(Database& db, const KotTicket& t, qint64 id, const KotSaveRules& rules)
{
    const bool roomService = !rules.perOutlet || t.mode == KotMode::RoomService;
    QString sql = s("UPDATE KOT SET Kdate = ?, Ktime = ?, Amount = ?, taxed_Amount = ?, Disc_per = ?, "
                    "Disc_amt = ?, NetTotal = ?, reservation_ID = ?, GUEST_NUM = ?, complementary_item = ?, "
                    "seperate_bill = ?");
    SqlParams params{QDateTime(t.date, QTime(0, 0)),
                     t.time,
                     t.amount,
                     t.service,
                     t.discountPercent,
                     t.discount,
                     t.net,
                     roomService ? optionalKey(t.stayId) : SqlNull,
                     roomService ? optionalKey(t.guestId) : SqlNull,
                     t.complimentary,
                     t.separate};
    if (rules.perOutlet) {
        sql += s(
            ", ChannelID = ?, Kdatetime = ?, vatamount = ?, RemarksDesc = ?, KOTBOOKno = ?, mod_of_bill = ?, "
            "mod_of_bill_desc = ?, OrdNo = ?");
        const QString account = settledAccount(t);
        params.insert(params.end(), {optionalKey(t.outletId), QDateTime(t.date, t.time), t.vat, t.remarks,
                                     asciiTrim(t.bookNo), int(t.mode), kotModeText(t.mode),
                                     account.isEmpty() ? SqlNull : SqlValue(account)});
        // Other modes leave an earlier card number as it was.
        if (t.mode == KotMode::CreditCard) {
            sql += s(", CCNO = ?");
            params.push_back(maskedCardNumber(t.cardNumber));
        }
    }
    sql += s(" WHERE KOT_id = ?");
    params.push_back(id);
    db.exec(sql, params);
}

void writeLog(Database& db, const KotTicket& t, qint64 newNumber, const KotSaveRules& rules,
              const QDateTime& now)
{
    const qint64 logId = NextTableId(db, s("KOT_log"), s("KOT_logID"));
    db.exec(s("INSERT INTO KOT_log (KOT_logID, Kot_no, id, date_of_add, Kdate, Ktime, Kdatetime, Amount, "
              "taxed_Amount, Disc_per, Disc_amt, NetTotal, vatamount, complementary_item, seperate_bill) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {logId, newNumber, gLoginId, now, QDateTime(t.date, QTime(0, 0)), t.time,
             rules.perOutlet ? SqlValue(QDateTime(t.date, t.time)) : SqlNull, t.amount, t.service,
             t.discountPercent, t.discount, t.net, rules.perOutlet ? SqlValue(t.vat) : SqlNull,
             t.complimentary, t.separate});
    forKeptLines(t, logId, rules.perOutlet, [&](const KotLine&, const SqlParams& values) {
        db.exec(lineInsert("KOT_details_log", "KOT_logID"), values);
    });
}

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

} // namespace

namespace KotStore {

bool bookNumberTaken(Database& db, qint64 outletId, const QString& bookNo, std::optional<qint64> except)
{
    QString sql = s("SELECT KOT_id FROM KOT WHERE KOTBOOKno = ? AND activate_delete = 0 AND ChannelID = ?");
    SqlParams params{asciiTrim(bookNo), outletId};
    if (except && *except > 0) {
        sql += s(" AND KOT_id <> ?");
        params.push_back(*except);
    }
    return db.first(sql, params).has_value();
}

KotSaveResult save(Database& db, const KotTicket& t, const KotSaveContext& context)
{
    const KotSaveRules& rules = context.rules;
    Transaction tx(db);
    db.lockTable(s("KOT"));
    const QDateTime now = Clock::now();
    const bool loaded = t.id && *t.id > 0;

    if (loaded) {
        const auto row =
            db.first(s("SELECT ChannelID, activate_delete, hotelbillno FROM KOT WHERE KOT_id = ?"), {*t.id});
        if (!row)
            return refused(s("Cannot modify Entry, KOT deleted or of another outlet"));
        if (auto refusal = refusalOfStored(*row, t, rules))
            return *refusal;
        if (!RowVersion::claim(db, s("KOT"), s("KOT_id"), *t.id, t.loadedVersion))
            return refused(s("Cant Modify Record, Someone has changes record"));
    }
    // A bill made for the stay since the ticket was opened would leave this charge out of it.
    if (t.stayId && StayHasBill(db, *t.stayId))
        return refused(s("Cannot modify Entry, Bill Created"));
    const qint64 outlet = t.outletId.value_or(0);
    if (rules.perOutlet && (!asciiTrim(t.bookNo).isEmpty() || outlet == kRoomServiceOutlet) &&
        bookNumberTaken(db, outlet, t.bookNo, t.id))
        return refused(s("KOT Book No already Exist"), s("Error"));

    KotSaveResult result;
    qint64 id = 0;
    qint64 number = t.number;
    if (loaded) {
        id = *t.id;
        number = db.scalar(s("SELECT Kot_No FROM KOT WHERE KOT_id = ?"), {id}).toLongLong();
        db.exec(s("DELETE FROM KOTConsumption_detail WHERE KOT_ID = ?"), {id});
        db.exec(s("DELETE FROM KOT_details WHERE KOT_ID = ?"), {id});
        db.exec(s("UPDATE KOT SET id1 = ?, date_of_mod = ? WHERE KOT_id = ?"), {gLoginId, now, id});
    } else {
        id = NextTableId(db, s("KOT"), s("KOT_id"));
        // Deleted tickets keep their numbers, so none is used twice.
        number = rules.perOutlet ? NextNumberWhere(db, s("KOT"), s("Kot_No"), s("ChannelID = ?"), {outlet})
                                 : NextTableId(db, s("KOT"), s("Kot_No"));
        db.exec(s("INSERT INTO KOT (KOT_id, Kot_No, id, date_of_add) VALUES (?, ?, ?, ?)"),
                {id, number, gLoginId, now});
    }
    writeHeader(db, t, id, rules);

    Recipes recipes(db);
    forKeptLines(t, id, rules.perOutlet, [&](const KotLine& line, const SqlParams& values) {
        const qint64 lineId =
            db.insertReturningKey(lineInsert("KOT_details", "KOT_ID"), values, s("KOT_ID_det"));
        if (rules.consumes)
            writeConsumption(db, recipes, id, lineId, line);
    });
    writeLog(db, t, loaded ? 0 : number, rules, now);

    QString voucherNumber;
    if (rules.posts) {
        const KotPosting posted = PostKotVoucher(db, t, id, context.setup, context.postingDay);
        if (posted.refusal)
            return refused(*posted.refusal);
        voucherNumber = posted.voucherNumber;
    }
    tx.commit();
    result.outcome = KotSaveResult::Outcome::Saved;
    result.id = id;
    result.number = number;
    result.voucherNumber = voucherNumber;
    return result;
}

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
    t.mode = KotMode(std::clamp<qint64>(row->integer(s("mod_of_bill")), 0, 4));
    if (const auto mode = kotModeOf(asciiTrim(row->text(s("mod_of_bill_desc")))))
        t.mode = *mode;
    t.bookNo = row->text(s("KOTBOOKno"));
    t.remarks = row->text(s("RemarksDesc"));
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

KotSaveResult remove(Database& db, qint64 id, std::optional<qint64> outletId, const KotSaveRules& rules)
{
    Transaction tx(db);
    const auto row =
        db.first(s("SELECT ChannelID, activate_delete, hotelbillno FROM KOT WHERE KOT_id = ?"), {id});
    const bool otherOutlet = row && (rules.perOutlet ? row->integer(s("ChannelID")) != outletId.value_or(0)
                                                     : row->integer(s("ChannelID")) != 0);
    if (!row || row->flag(s("activate_delete")) || otherOutlet)
        return refused(s("Cannot delete Entry, KOT deleted or of another outlet"));
    if (row->integer(s("hotelbillno")) > 0)
        return refused(s("Cannot delete Entry, Bill Created"));
    db.exec(s("UPDATE KOT SET activate_delete = 1 WHERE KOT_id = ?"), {id});
    if (rules.consumes)
        db.exec(s("DELETE FROM KOTConsumption_detail WHERE KOT_ID = ?"), {id});
    if (rules.posts)
        LedgerPoster(db).removeVoucher(kKotVoucherKind, QString::number(id));
    tx.commit();
    KotSaveResult r;
    r.outcome = KotSaveResult::Outcome::Saved;
    r.id = id;
    return r;
}

} // namespace KotStore

std::vector<qint64> LiveKotIds(Database& db)
{
    std::vector<qint64> ids;
    // Undated tickets first on both dialects, then by moment and id.
    for (const Row& r : db.select(s("SELECT KOT_id FROM KOT WHERE activate_delete = 0 ORDER BY CASE WHEN "
                                    "Kdatetime IS NULL THEN 0 ELSE 1 END, Kdatetime, KOT_id")))
        ids.push_back(r.integer(s("KOT_id")));
    return ids;
}
