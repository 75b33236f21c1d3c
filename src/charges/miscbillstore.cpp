#include "miscbillstore.h"

#include "miscamounts.h"
#include "miscnumbers.h"

#include "cashier/bookingreceipts.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/field.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/postingsetup.h"
#include "shell/rights.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QString kAddRefused = s("User don't have permission of adding new records");
const QString kModifyRefused = s("User don't have permission of modifying records");
const QString kDeleteRefused = s("User don't have permission of deleting records");
const QString kError = s("Error");

const QString kReadBill = s("SELECT * FROM Misc_exp WHERE Misc_exp_ID = ?");
const QString kBookTakenSql =
    s("SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 AND miscbookno = ? AND Misc_exp_ID <> ? "
      "LIMIT 1");
const QString kInsertBill =
    s("INSERT INTO Misc_exp (Misc_exp_ID, Misc_exp_No, id, date_of_add, ChannelId, Kdate, Ktime, GUEST_NUM, "
      "reservation_ID, Amount, taxed_Amount, Disc_per, Disc_amt, NetTotal, complement_item, seperate_bill) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateBill =
    s("UPDATE Misc_exp SET id1 = ?, date_of_mod = ?, ChannelId = ?, Kdate = ?, Ktime = ?, GUEST_NUM = ?, "
      "reservation_ID = ?, Amount = ?, taxed_Amount = ?, Disc_per = ?, Disc_amt = ?, NetTotal = ?, "
      "complement_item = ?, seperate_bill = ? WHERE Misc_exp_ID = ?");
const QString kUpdateMode = s("UPDATE Misc_exp SET Kdatetime = ?, miscbookno = ?, mod_of_bill = ?, "
                              "mod_of_bill_desc = ?, OrdNo = ? WHERE Misc_exp_ID = ?");
const QString kUpdateCard = s("UPDATE Misc_exp SET CCNO = ? WHERE Misc_exp_ID = ?");
const QString kDeleteLines = s("DELETE FROM Misc_exp_details WHERE Misc_exp_ID = ?");
const QString kInsertLine =
    s("INSERT INTO Misc_exp_details (Misc_exp_ID, sno, Misc_items_Id, description, Price, Quantity, Amount, "
      "Discount, PriceDisc, AmountDisc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLog =
    s("INSERT INTO Misc_exp_log (Misc_exp_logID, Misc_exp_ID, Misc_exp_No, id, date_of_add, Kdate, Ktime, "
      "Kdatetime, GUEST_NUM, Amount, reservation_ID, Disc_per, Disc_amt, NetTotal, complement_item, "
      "seperate_bill) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLogLine =
    s("INSERT INTO Misc_exp_details_log (Misc_exp_logID, sno, Misc_items_Id, description, Price, Quantity, "
      "Amount, Discount, PriceDisc, AmountDisc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kReadLines =
    s("SELECT d.sno, d.Misc_items_Id, d.description, d.Price, d.Quantity, d.Amount, i.Misc_items_Name "
      "FROM Misc_exp_details d LEFT JOIN Misc_items i ON i.Misc_items_ID = d.Misc_items_Id "
      "WHERE d.Misc_exp_ID = ? ORDER BY d.sno");
const QString kGuestName = s("SELECT G_fname, G_lname FROM MAST_GUEST WHERE GUEST_NUM = ?");
const QString kStayRoom =
    s("SELECT r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s INNER JOIN room_number r ON "
      "r.room_number_ID = s.room_number_ID WHERE s.reservation_ID = ?");
const QString kPostedBill =
    s("SELECT m.*, c.ChannelName FROM Misc_exp m LEFT JOIN ChannelMaster c ON c.Channelid = m.ChannelId "
      "WHERE m.Misc_exp_ID = ?");

SqlValue idOrNull(qint64 id)
{
    return id > 0 ? SqlValue(id) : SqlNull;
}

SqlValue userOrNull()
{
    return gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
}

SqlParams lineValues(qint64 key, const MiscBillLine& line, double discountPercent)
{
    return {key,
            line.sno,
            idOrNull(line.itemId),
            line.detail,
            line.price.roundedTo2(),
            line.quantity,
            line.amount.roundedTo2(),
            discountPercent,
            miscDiscounted(line.price, discountPercent),
            miscDiscounted(line.amount, discountPercent)};
}

// The stay and guest a mode keeps: only room service names them.
std::pair<SqlValue, SqlValue> stayAndGuest(const MiscBill& bill, const MiscSaveOptions& options)
{
    if (options.withMode && bill.mode != MiscBillMode::RoomService)
        return {SqlNull, SqlNull};
    return {idOrNull(bill.stayId), idOrNull(bill.guestId)};
}

QString modeAccount(const MiscBill& bill)
{
    return bill.mode == MiscBillMode::GeneralLedger ? asciiTrim(bill.account)
                                                    : miscBillModeAccount(bill.mode);
}

MiscSaveResult refused(const QString& text, const QString& title = QString())
{
    return {MiscSaveResult::Outcome::Refused, {text, title}};
}

// The room-service debit key of an outlet; any outlet beyond the four fixed ones shares one.
QString roomServiceKey(qint64 outletId)
{
    switch (outletId) {
    case 1:
        return s("RoomServiceMISCxtarbed");
    case 2:
        return s("RoomServiceMISClaundry");
    case 3:
        return s("RoomServiceMISCtelephone");
    case 4:
        return s("RoomServiceMISCothercharges");
    default:
        return s("RoomServiceMISC");
    }
}

ModeLedger keyLedger(Database& db, const QString& key)
{
    const auto account = PostingKeyAccount(db, key);
    return account ? ModeLedger{account->account, account->group} : ModeLedger{};
}

} // namespace

MiscBookNoCheck MiscBillStore::checkBookNo(const QString& bookNo, qint64 currentId)
{
    const QString text = asciiTrim(bookNo);
    if (text.isEmpty())
        return MiscBookNoCheck::Ok;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return MiscBookNoCheck::NotNumeric;
    return m_db.first(kBookTakenSql, {text, currentId}) ? MiscBookNoCheck::Taken : MiscBookNoCheck::Ok;
}

MiscSaveResult MiscBillStore::save(const MiscBill& bill, const PostingSetup& setup,
                                   const MiscSaveOptions& options)
{
    Transaction tx(m_db);
    m_db.lockTable(s("Misc_exp"));
    const QDateTime now = Clock::now();
    qint64 id = bill.id;
    qint64 number = 0;
    const auto [stay, guest] = stayAndGuest(bill, options);
    if (id <= 0) {
        if (IsAddDenied(gLoginId, options.rightsKey, 0, gUserLevel) != 0)
            return refused(kAddRefused, kError);
    } else {
        if (IsModifyDenied(gLoginId, options.rightsKey, id, gUserLevel) != 0)
            return refused(kModifyRefused, kError);
        // Read again under the lock: another desk may have billed, deleted or changed it.
        const auto row = m_db.first(kReadBill, {id});
        if (!row || row->flag(s("activate_delete")) || row->integer(s("ChannelId")) != bill.outletId)
            return refused(kGoneNotice);
        if (row->integer(s("hotelbillno")) > 0)
            return refused(kBillLockedNotice);
        if (!RowVersion::claim(m_db, s("Misc_exp"), s("Misc_exp_ID"), id, bill.loadedVersion))
            return refused(kStampNotice);
        number = row->integer(s("Misc_exp_No"));
    }
    // A bill made for the stay since the bill was opened would leave this charge out of it.
    if (!stay.variant().isNull() && StayHasBill(m_db, bill.stayId))
        return refused(kBillLockedNotice);
    if (options.withMode && checkBookNo(bill.bookNo, qMax<qint64>(id, 0)) == MiscBookNoCheck::Taken)
        return refused(kBookTaken, kError);

    const SqlParams amounts = {
        bill.total.roundedTo2(), bill.totalTax.roundedTo2(), bill.discountPercent, bill.discount.roundedTo2(),
        bill.net.roundedTo2(),   bill.complimentary,         bill.separate};
    if (id <= 0) {
        id = NextMiscExpId(m_db);
        number = NextMiscExpNo(m_db);
        SqlParams p = {id, number, userOrNull(), now, bill.outletId, bill.date, bill.time, guest, stay};
        p.insert(p.end(), amounts.begin(), amounts.end());
        m_db.exec(kInsertBill, p);
    } else {
        SqlParams p = {userOrNull(), now, bill.outletId, bill.date, bill.time, guest, stay};
        p.insert(p.end(), amounts.begin(), amounts.end());
        p.push_back(id);
        m_db.exec(kUpdateBill, p);
        m_db.exec(kDeleteLines, {id});
    }
    if (options.withMode) {
        const QString account = modeAccount(bill);
        m_db.exec(kUpdateMode,
                  {QDateTime(bill.date, bill.time), asciiTrim(bill.bookNo), int(bill.mode),
                   miscBillModeText(bill.mode), account.isEmpty() ? SqlNull : SqlValue(account), id});
        if (bill.mode == MiscBillMode::CreditCard)
            m_db.exec(kUpdateCard, {cardLastFour(bill.cardLast), id});
    }
    for (const MiscBillLine& line : bill.lines)
        if (!line.removed)
            m_db.exec(kInsertLine, lineValues(id, line, bill.discountPercent));
    SaveRecords_log(m_db, bill, id, number, options.withMode);

    const MiscPosting posting = PostMiscBillVoucher(m_db, id, setup, Clock::workstation().date());
    if (posting.refusal)
        return {MiscSaveResult::Outcome::RolledBack, {posting.refusal->text, posting.refusal->title}};
    tx.commit();
    return {MiscSaveResult::Outcome::Saved, {}, id, number, posting.voucherNo};
}

void SaveRecords_log(Database& db, const MiscBill& bill, qint64 billId, qint64 number, bool withDateTime)
{
    const qint64 logId = NextMiscExpLogId(db);
    db.exec(kInsertLog,
            {logId, billId, number, userOrNull(), Clock::now(), bill.date, bill.time,
             withDateTime ? SqlValue(QDateTime(bill.date, bill.time)) : SqlNull, idOrNull(bill.guestId),
             bill.total.roundedTo2(), idOrNull(bill.stayId), bill.discountPercent, bill.discount.roundedTo2(),
             bill.net.roundedTo2(), bill.complimentary, bill.separate});
    for (const MiscBillLine& line : bill.lines)
        if (!line.removed)
            db.exec(kInsertLogLine, lineValues(logId, line, bill.discountPercent));
}

std::optional<MiscBill> MiscBillStore::load(qint64 billId)
{
    const auto row = m_db.first(kReadBill, {billId});
    if (!row)
        return std::nullopt;
    MiscBill b;
    b.id = billId;
    b.number = row->integer(s("Misc_exp_No"));
    b.outletId = row->integer(s("ChannelId"));
    b.date = row->date(s("Kdate"));
    b.time = row->time(s("Ktime"));
    b.stayId = row->integer(s("reservation_ID"));
    b.guestId = row->integer(s("GUEST_NUM"));
    b.total = row->money(s("Amount"));
    b.totalTax = row->money(s("taxed_Amount"));
    b.discountPercent = row->real(s("Disc_per"));
    b.discount = row->money(s("Disc_amt"));
    b.net = row->money(s("NetTotal"));
    b.bookNo = row->text(s("miscbookno"));
    const qint64 mode = row->integer(s("mod_of_bill"));
    b.mode = row->isNull(s("mod_of_bill")) || mode < 0 || mode > 4 ? MiscBillMode::Cash : MiscBillMode(mode);
    if (b.mode == MiscBillMode::GeneralLedger || b.mode == MiscBillMode::CreditCard)
        b.account = row->text(s("OrdNo"));
    if (b.mode == MiscBillMode::CreditCard)
        b.cardLast = row->text(s("CCNO"));
    b.complimentary = row->flag(s("complement_item"));
    b.separate = row->flag(s("seperate_bill"));
    b.billedBy = row->integer(s("hotelbillno"));
    b.deleted = row->flag(s("activate_delete"));
    b.loadedVersion = RowVersion::of(*row);
    if (b.guestId > 0)
        if (const auto guest = m_db.first(kGuestName, {b.guestId}))
            b.guestName = guest->text(s("G_fname")) + s("  ") + guest->text(s("G_lname"));
    if (b.stayId > 0)
        if (const auto room = m_db.first(kStayRoom, {b.stayId}))
            b.roomNo = room->text(s("room_number_number"));
    int n = 0;
    for (const Row& line : m_db.select(kReadLines, {billId}))
        b.lines.push_back({double(++n), line.integer(s("Misc_items_Id")), line.text(s("Misc_items_Name")),
                           line.money(s("Price")), line.real(s("Quantity")), line.money(s("Amount")),
                           line.text(s("description"))});
    return b;
}

MiscNotice MiscBillStore::remove(qint64 billId, qint64 outletId, const QString& rightsKey)
{
    Transaction tx(m_db);
    m_db.lockTable(s("Misc_exp"));
    if (IsDeleteDenied(gLoginId, rightsKey, billId, gUserLevel) != 0)
        return {kDeleteRefused, kError};
    const auto row = m_db.first(kReadBill, {billId});
    if (!row || row->flag(s("activate_delete")) || row->integer(s("ChannelId")) != outletId)
        return {kGoneDeleteNotice, {}};
    if (row->integer(s("hotelbillno")) > 0)
        return {kBillLockedDeleteNotice, {}};
    m_db.exec(s("UPDATE Misc_exp SET activate_delete = ? WHERE Misc_exp_ID = ?"), {true, billId});
    LedgerPoster(m_db).removeVoucher(QString::number(outletId), QString::number(billId));
    tx.commit();
    return {};
}

QString MiscBillStore::accountName(const QString& account)
{
    return AccountName(m_db, account).value_or(QString());
}

MiscPosting PostMiscBillVoucher(Database& db, qint64 billId, const PostingSetup& setup,
                                const QDate& postingDay)
{
    const auto row = db.first(kPostedBill, {billId});
    if (!row)
        return {};
    const qint64 outletId = row->integer(s("ChannelId"));
    const QString kind = QString::number(outletId);
    const QString documentId = QString::number(billId);
    LedgerPoster poster(db);
    const qint64 modeCode = row->integer(s("mod_of_bill"));
    const bool paying = !row->isNull(s("mod_of_bill")) && modeCode != int(MiscBillMode::Complimentary) &&
                        !row->flag(s("complement_item")) && !row->flag(s("activate_delete"));
    if (!paying) {
        poster.removeVoucher(kind, documentId);
        return {};
    }
    const auto sales = PostingKeyAccount(db, kind);
    if (!sales)
        return {missingPostingKeyNotice()};
    const qint64 typeId = setup.value(s("v_id")).toLongLong();
    if (typeId <= 0)
        return {missingVoucherTypeNotice()};

    ModeLedger debit;
    switch (MiscBillMode(modeCode)) {
    case MiscBillMode::Cash:
        debit = setup.modes[0];
        break;
    case MiscBillMode::CreditCard:
        debit = setup.modes[1];
        break;
    case MiscBillMode::GeneralLedger:
        debit.account = asciiTrim(row->text(s("OrdNo")));
        debit.group = AccountGroup(db, debit.account).value_or(QString());
        break;
    default:
        debit = keyLedger(db, roomServiceKey(outletId));
        break;
    }
    const Money total = row->money(s("Amount")).roundedTo2();
    const Money tax = row->money(s("taxed_Amount")).roundedTo2();
    const Money discount = row->money(s("Disc_amt")).roundedTo2();
    const Money net = row->money(s("NetTotal")).roundedTo2();
    const QString head = s("By ") + row->text(s("ChannelName"));
    const QString bookNo = row->text(s("miscbookno"));
    const QString narration = head + s("  Entry No : ") + bookNo;

    LedgerVoucher voucher{.kind = kind,
                          .documentId = documentId,
                          .typeId = typeId,
                          .date = row->date(s("Kdate")),
                          .postingDay = postingDay};
    using Side = LedgerLine::Side;
    voucher.lines.push_back(
        {head + s("  entry No : ") + bookNo, Side::Debit, net, debit.account, debit.group});
    if (discount > Money()) {
        const ModeLedger disc = keyLedger(db, s("DISCMISC"));
        voucher.lines.push_back({narration, Side::Debit, discount, disc.account, disc.group});
    }
    voucher.lines.push_back({narration, Side::Credit, total - tax, sales->account, sales->group});
    if (tax > Money()) {
        const ModeLedger taxLedger = keyLedger(db, s("SERVTAXMISC"));
        voucher.lines.push_back({narration, Side::Credit, tax, taxLedger.account, taxLedger.group});
    }
    const PostingResult posted = poster.post(voucher);
    if (!posted.posted())
        return {noticeFor(posted.refusal)};
    return {std::nullopt, posted.number};
}

std::vector<qint64> LiveMiscBillIds(Database& db)
{
    std::vector<qint64> ids;
    // Undated bills first on both dialects, then by moment and id.
    for (const Row& r :
         db.select(s("SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 ORDER BY CASE "
                     "WHEN Kdatetime IS NULL THEN 0 ELSE 1 END, Kdatetime, Misc_exp_ID")))
        ids.push_back(r.integer(s("Misc_exp_ID")));
    return ids;
}
