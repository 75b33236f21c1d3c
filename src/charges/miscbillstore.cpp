/*
 * Saves, loads and soft-deletes misc bills, and keeps each bill's lines, log copy and ledger
 * voucher in step with it. A save turns the bill into rows through the MiscRows builders, works
 * out the newer window's voucher, takes the table locks, checks the stored state again, writes the
 * rows and posts the voucher before it commits. Without the mode option the voucher is made from
 * the stored row after writing instead, through PostMiscBillVoucher. Both routes meet in
 * MiscBillVoucher, which decides whether a bill has a voucher and which accounts its lines carry.
 * The outlet id as kind and the bill id as document id tie a voucher to its bill, so posting and
 * removal must use the same pair.
 */
#include "miscbillstore.h"

#include "miscamounts.h"
#include "miscbillrows.h"
#include "miscnumbers.h"

#include "cashier/bookingreceipts.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/discountcheck.h"
#include "common/field.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/postingsetup.h"
#include "ledger/voucherkeys.h"
#include "masters/namedrecords.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"

namespace {

// Reads the bytes as Latin-1, so literals passed here have to stay within that set; UTF-8 text
// beyond ASCII would come out garbled.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

using MiscRows::kAddRefused;
using MiscRows::kError;
using MiscRows::refused;
const QString kModifyRefused = s("User don't have permission of modifying records");
const QString kDeleteRefused = s("User don't have permission of deleting records");

// Has no filter on activate_delete, so a deleted bill is found too and the callers test the flag
// themselves.
const QString kReadBill = s("SELECT * FROM Misc_exp WHERE Misc_exp_ID = ?");
// Takes the book number first and the bill's own id second, so that a bill does not collide with
// itself when it is saved again. A new bill passes 0.
const QString kBookTakenSql =
    s("SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 AND miscbookno = ? AND Misc_exp_ID <> ? "
      "LIMIT 1");
const QString kDeleteLines = s("DELETE FROM Misc_exp_details WHERE Misc_exp_ID = ?");
// The column order is that of the values in MiscRows::lines. kInsertLogLine names the same columns
// after its own key, which lets one builder fill both tables.
const QString kInsertLines =
    s("INSERT INTO Misc_exp_details (Misc_exp_ID, sno, Misc_items_Id, description, Price, Quantity, Amount, "
      "Discount, PriceDisc, AmountDisc)");
// These sixteen columns match, position by position, the first sixteen values of MiscRows::log;
// change both together. The constant must also stay above the two inserts built from it, since
// constants in one source file are initialised from top to bottom.
const QString kLogColumns = s(
    "Misc_exp_logID, Misc_exp_ID, Misc_exp_No, id, date_of_add, Kdate, Ktime, Kdatetime, GUEST_NUM, Amount, "
    "reservation_ID, Disc_per, Disc_amt, NetTotal, complement_item, seperate_bill");
const QString kInsertLog = s("INSERT INTO Misc_exp_log (") + kLogColumns + s(")");
const QString kInsertLogWithMode = s("INSERT INTO Misc_exp_log (") + kLogColumns +
                                   s(", ChannelId, mod_of_bill, mod_of_bill_desc, taxed_Amount)");
const QString kInsertLogLine =
    s("INSERT INTO Misc_exp_details_log (Misc_exp_logID, sno, Misc_items_Id, description, Price, Quantity, "
      "Amount, Discount, PriceDisc, AmountDisc)");
// The left join keeps a line that has no item, or whose item is no longer in Misc_items; only its
// name is then missing.
const QString kReadLines =
    s("SELECT d.sno, d.Misc_items_Id, d.description, d.Price, d.Quantity, d.Amount, i.Misc_items_Name "
      "FROM Misc_exp_details d LEFT JOIN Misc_items i ON i.Misc_items_ID = d.Misc_items_Id "
      "WHERE d.Misc_exp_ID = ? ORDER BY d.sno");
const QString kGuestName = s("SELECT G_fname, G_lname FROM MAST_GUEST WHERE GUEST_NUM = ?");
const QString kStayRoom =
    s("SELECT r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s INNER JOIN room_number r ON "
      "r.room_number_ID = s.room_number_ID WHERE s.reservation_ID = ?");
const QString kFreeCalls = s("UPDATE PHONEdet SET Misc_exp_ID = NULL WHERE Misc_exp_ID = ?");
const QString kPostedBill =
    s("SELECT m.*, c.ChannelName FROM Misc_exp m LEFT JOIN ChannelMaster c ON c.Channelid = m.ChannelId "
      "WHERE m.Misc_exp_ID = ?");

// Zero and negative ids stand for "none" in the bill and are stored as NULL.
SqlValue idOrNull(qint64 id)
{
    return id > 0 ? SqlValue(id) : SqlNull;
}

SqlValue userOrNull()
{
    return gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
}

// Only a general ledger bill carries an account of its own; for the other modes the account
// follows from the mode, whatever bill.account holds.
QString modeAccount(const MiscBill& bill)
{
    return bill.mode == MiscBillMode::GeneralLedger ? asciiTrim(bill.account)
                                                    : miscBillModeAccount(bill.mode);
}

// The stay and guest the bill names: only room service names them.
std::pair<SqlValue, SqlValue> stayAndGuest(const MiscBill& bill, const MiscSaveOptions& options)
{
    // The mode counts only when the save writes it. With withMode off, the stay and guest are
    // taken from the bill whatever its mode says.
    if (options.withMode && bill.mode != MiscBillMode::RoomService)
        return {SqlNull, SqlNull};
    return {idOrNull(bill.stayId), idOrNull(bill.guestId)};
}

// Whether the user's misc day window admits the day: the day a bill is given, and a stored bill's own.
bool dayWindowAdmits(Database& db, const QDate& day)
{
    return DayWindowRight::allows(db, gLoginId, gUserLevel, DayArea::Misc, day);
}

// The caller supplies logId, drawn beforehand, and it links the log row to its lines. The one flag
// picks both the insert text and the value list, so their column counts agree.
void writeLog(Database& db, const MiscBill& bill, qint64 logId, qint64 billId, qint64 number,
              bool withDateTime, bool withOutletAndMode = false)
{
    db.insertRows(MiscRows::logInsert(withOutletAndMode),
                  {MiscRows::log(bill, logId, billId, number, withDateTime, withOutletAndMode)});
    db.insertRows(kInsertLogLine, MiscRows::lines(logId, bill));
}

} // namespace

namespace MiscRows {

// Tells save() whether there is a stay whose billing state must be read. A cash bill with stayId
// 12 gives false under withMode, because that stay is not written.
bool onStay(const MiscBill& bill, const MiscSaveOptions& options)
{
    return !stayAndGuest(bill, options).first.variant().isNull();
}

// Gives 0 when the header will store no guest, so save() checks the guest's record only if the
// bill is going to refer to it.
qint64 namedGuest(const MiscBill& bill, const MiscSaveOptions& options)
{
    return stayAndGuest(bill, options).second.variant().isNull() ? 0 : bill.guestId;
}

// An empty result means there is no number to test for uniqueness, not that the bill is refused;
// checkBookNo is what reports NotNumeric. The text is trimmed just as header() trims it, so " 105
// " is compared in the form it is stored in.
std::optional<QString> checkedBookNo(const MiscBill& bill, const MiscSaveOptions& options)
{
    const QString bookNo = asciiTrim(bill.bookNo);
    if (!options.withMode || bookNo.isEmpty() ||
        !std::all_of(bookNo.begin(), bookNo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return bookNo;
}

const QString& bookTakenSql()
{
    return kBookTakenSql;
}

// Columns and values grow side by side and must stay the same length and order, because both the
// insert and the update in save() are built from them. Without withMode the mode, book and account
// columns are left out of the list, so an update does not touch them.
Header header(const MiscBill& bill, const MiscSaveOptions& options)
{
    const auto [stay, guest] = stayAndGuest(bill, options);
    Header h{{s("ChannelId"), s("Kdate"), s("Ktime"), s("GUEST_NUM"), s("reservation_ID"), s("Amount"),
              s("taxed_Amount"), s("Disc_per"), s("Disc_amt"), s("NetTotal"), s("complement_item"),
              s("seperate_bill")},
             {bill.outletId, bill.date, bill.time, guest, stay, bill.total.roundedTo2(),
              bill.totalTax.roundedTo2(), bill.discountPercent, bill.discount.roundedTo2(),
              bill.net.roundedTo2(), bill.complimentary, bill.separate}};
    if (options.withMode) {
        const QString account = modeAccount(bill);
        h.columns << s("Kdatetime") << s("miscbookno") << s("mod_of_bill") << s("mod_of_bill_desc")
                  << s("OrdNo");
        h.values.insert(h.values.end(),
                        {QDateTime(bill.date, bill.time), asciiTrim(bill.bookNo), int(bill.mode),
                         miscBillModeText(bill.mode), account.isEmpty() ? SqlNull : SqlValue(account)});
        // CCNO joins the list only for a card bill, and load() likewise reads it back only for
        // that mode.
        if (bill.mode == MiscBillMode::CreditCard) {
            h.columns << s("CCNO");
            h.values.push_back(cardLastFour(bill.cardLast));
        }
    }
    return h;
}

Header newHeader(const MiscBill& bill, const MiscSaveOptions& options, qint64 id, qint64 number,
                 const QDateTime& now, qint64 version)
{
    Header h = header(bill, options);
    // The five columns put in front here and the five values put in front below must keep the same
    // order. They are set once, on insert; an update does not list them, so the bill keeps its id,
    // number and creator.
    h.columns =
        QStringList{s("Misc_exp_ID"), s("Misc_exp_No"), s("id"), s("date_of_add"), RowVersion::column()} +
        h.columns;
    h.values.insert(h.values.begin(), {id, number, userOrNull(), now, version});
    return h;
}

QString headerInsert(const QStringList& columns)
{
    return s("INSERT INTO Misc_exp (") + columns.join(s(", ")) + s(")");
}

std::vector<SqlParams> lines(qint64 key, const MiscBill& bill)
{
    std::vector<SqlParams> rows;
    for (const MiscBillLine& line : bill.lines)
        if (!line.removed)
            rows.push_back({key, line.sno, idOrNull(line.itemId), line.detail, line.price.roundedTo2(),
                            line.quantity, line.amount.roundedTo2(), bill.discountPercent,
                            miscDiscounted(line.price, bill.discountPercent),
                            miscDiscounted(line.amount, bill.discountPercent)});
    return rows;
}

const QString& linesInsert()
{
    return kInsertLines;
}

const QString& logLinesInsert()
{
    return kInsertLogLine;
}

// The guest and stay come straight from the bill, without the mode rule of stayAndGuest, so the
// log can name a stay that the header row leaves NULL.
SqlParams log(const MiscBill& bill, qint64 logId, qint64 billId, qint64 number, bool withDateTime,
              bool withOutletAndMode)
{
    SqlParams values{logId,
                     billId,
                     number,
                     userOrNull(),
                     Clock::now(),
                     bill.date,
                     bill.time,
                     withDateTime ? SqlValue(QDateTime(bill.date, bill.time)) : SqlNull,
                     idOrNull(bill.guestId),
                     bill.total.roundedTo2(),
                     idOrNull(bill.stayId),
                     bill.discountPercent,
                     bill.discount.roundedTo2(),
                     bill.net.roundedTo2(),
                     bill.complimentary,
                     bill.separate};
    // These four values follow the order of the extra columns in kInsertLogWithMode.
    if (withOutletAndMode)
        values.insert(values.end(), {bill.outletId, int(bill.mode), miscBillModeText(bill.mode),
                                     bill.totalTax.roundedTo2()});
    return values;
}

const QString& logInsert(bool withOutletAndMode)
{
    return withOutletAndMode ? kInsertLogWithMode : kInsertLog;
}

// Rounds each sum and picks the account as header() does, so that a voucher made before the write
// agrees with the row written afterwards. The deleted flag keeps its default of false, as only a
// live bill is saved.
MiscVoucherFigures voucherFigures(const MiscBill& bill, const QString& channelName)
{
    return {.outletId = bill.outletId,
            .mode = int(bill.mode),
            .complimentary = bill.complimentary,
            .account = modeAccount(bill),
            .total = bill.total.roundedTo2(),
            .tax = bill.totalTax.roundedTo2(),
            .discount = bill.discount.roundedTo2(),
            .net = bill.net.roundedTo2(),
            .channelName = channelName,
            .bookNo = asciiTrim(bill.bookNo),
            .date = bill.date};
}

} // namespace MiscRows

// The result is looked up by its exact spelling among the posting accounts, so these strings must
// match the stored keys. Outlet 3 gives the telephone key; outlet 9, or 0, falls to the shared
// one.
QString MiscRoomServiceKey(qint64 outletId)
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

// An empty number is accepted, because a bill may go without one. This takes no lock itself, so Ok
// holds only for the moment of asking; save() asks again under its locks.
MiscBookNoCheck MiscBillStore::checkBookNo(const QString& bookNo, qint64 currentId)
{
    const QString text = asciiTrim(bookNo);
    if (text.isEmpty())
        return MiscBookNoCheck::Ok;
    // The plain range also turns away digits of other scripts, which QChar::isDigit would accept,
    // as well as signs and decimal points.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return MiscBookNoCheck::NotNumeric;
    return m_db.first(kBookTakenSql, {text, currentId}) ? MiscBookNoCheck::Taken : MiscBookNoCheck::Ok;
}

// An id of 0 or less means a new bill; otherwise the stored bill is rewritten. The order matters:
// checks that need no lock come first, then the locks, then the checks another desk could upset,
// then the writes, the voucher and the commit.
MiscSaveResult MiscBillStore::save(const MiscBill& bill, const PostingSetup& setup,
                                   const MiscSaveOptions& options)
{
    // The net handed to the check is worked out afresh from the total and the discount, not taken
    // from bill.net.
    if (const auto refusal = discountRefusal(bill.total, bill.discountPercent, bill.discount,
                                             miscNetAfter(bill.total, bill.discount)))
        return refused(*refusal, kError);
    // Returns between here and tx.commit() leave the transaction uncommitted, which is how a
    // refused voucher also undoes the bill rows already written.
    Transaction tx(m_db);
    const QDateTime now = Clock::now();
    // The posting day comes from the workstation's clock, while the time stamps in the rows use
    // Clock::now(); the two are kept apart on purpose of the ledger lines' Date.
    const QDate postingDay = Clock::workstation().date();
    qint64 id = bill.id;
    qint64 number = 0;
    if (id <= 0) {
        if (IsAddDenied(gLoginId, options.rightsKey, 0, gUserLevel) != 0)
            return refused(kAddRefused, kError);
    } else if (IsModifyDenied(gLoginId, options.rightsKey, id, gUserLevel) != 0) {
        return refused(kModifyRefused, kError);
    }
    // This judges the day the bill is being given; the stored day is judged under the lock. If the
    // window admits only the 8th to the 10th, moving a bill from the 3rd to the 10th passes here
    // and is stopped there.
    if (options.dayWindow && !dayWindowAdmits(m_db, bill.date))
        return refused(kDayWindowRefusal, kDayWindowRefusalTitle);
    // The newer window writes every figure its voucher is made of, so the voucher is made before the
    // locks from what is on screen (what it refuses is told after what the locks decide); the older
    // window's is made from the stored bill once written.
    std::optional<MiscVoucher> voucher;
    std::optional<PreparedVoucher> prepared;
    if (options.withMode) {
        const auto channel =
            m_db.first(s("SELECT ChannelName FROM ChannelMaster WHERE Channelid = ?"), {bill.outletId});
        // A new bill has no id yet, so its voucher is built with document id 0, and the real id is
        // put in just before posting.
        voucher = MiscBillVoucher(
            m_db, MiscRows::voucherFigures(bill, channel ? channel->text(s("ChannelName")) : QString()),
            qMax<qint64>(id, 0), setup, postingDay);
        // prepared is filled exactly when the voucher is a LedgerVoucher; the posting branch at
        // the end dereferences it on the strength of that.
        if (const auto* built = std::get_if<LedgerVoucher>(&*voucher))
            prepared = LedgerPoster(m_db).prepare(*built);
    }

    m_db.lockTables(saveLocks());
    if (id > 0) {
        // Read again under the lock: another desk may have billed, deleted or changed it.
        const auto row = m_db.first(kReadBill, {id});
        // The outlet has to match because the voucher is filed under it. A bill moved to another
        // outlet would leave its old voucher behind under the old kind.
        if (!row || row->flag(s("activate_delete")) || row->integer(s("ChannelId")) != bill.outletId)
            return refused(kGoneNotice);
        if (row->integer(s("hotelbillno")) > 0)
            return refused(kBillLockedNotice);
        if (options.dayWindow && !dayWindowAdmits(m_db, row->date(s("Kdate"))))
            return refused(kDayWindowRefusal, kDayWindowRefusalTitle);
        // Set against the version that load() put in the bill, so a caller editing a bill must
        // hand loadedVersion back unchanged. A failed claim means the row has changed since it was
        // loaded.
        if (!RowVersion::claim(m_db, s("Misc_exp"), s("Misc_exp_ID"), id, bill.loadedVersion))
            return refused(kStampNotice);
        number = row->integer(s("Misc_exp_No"));
    }
    // Read with the keys, under the locks: a bill made for the stay since the bill was opened would
    // leave this charge out of it (the bill's save takes this table's lock too), and a book number
    // another desk took meanwhile.
    KeyDraw draw;
    // An index of -1 marks a read that was not asked for. The book check below tests for it before
    // it looks at the draw.
    const int stayAt = MiscRows::onStay(bill, options) ? draw.read(StayChargeStateSql(), {bill.stayId}) : -1;
    const auto bookNo = MiscRows::checkedBookNo(bill, options);
    const int bookTaken = bookNo ? draw.read(kBookTakenSql, {*bookNo, qMax<qint64>(id, 0)}) : -1;
    NamedRecords named;
    named.outlet(bill.outletId, bill.outletShown).guest(MiscRows::namedGuest(bill, options), bill.guestName);
    named.addTo(m_db, draw);
    // The bill's id and number are drawn only for a new bill, so idAt and numberAt may be used
    // only in that branch. The log id is needed by each save, as an edit also adds a log copy.
    const int idAt = id <= 0 ? draw.next(s("Misc_exp"), s("Misc_exp_ID")) : -1;
    const int numberAt = id <= 0 ? draw.next(s("Misc_exp"), s("Misc_exp_No")) : -1;
    const int logAt = draw.next(s("Misc_exp_log"), s("Misc_exp_logID"));
    // A new bill's voucher is new too: its keys come with the bill's.
    std::optional<VoucherKeyDraw> voucherKeys;
    // Voucher keys join this draw only for a new bill whose preparation was not refused, and only
    // when no key run is alive on the database. In the other cases prepared->keys is left as
    // prepare() set it.
    if (id <= 0 && prepared && prepared->refusal == PostingRefusal::None && !VoucherKeyRun::of(m_db))
        voucherKeys.emplace(draw, true, prepared->rules);
    // The reads and keys registered above have values only after this call; the checks and
    // draw.key() below depend on it.
    draw.run(m_db);
    const StayChargeState stayState = StayChargeStateAt(draw, stayAt);
    if (stayState == StayChargeState::Billed)
        return refused(kBillLockedNotice);
    if (stayState == StayChargeState::Deleted)
        return refused(kStampNotice);
    if (bookTaken >= 0 && !draw.value(bookTaken).isNull())
        return refused(kBookTaken, kError);
    if (const auto gone = named.missing(draw))
        return refused(*gone);

    // Only now does id become the real one. Tests of "id <= 0" meaning a new bill must therefore
    // stand above this block.
    if (id <= 0) {
        id = draw.key(idAt);
        number = draw.key(numberAt);
        const MiscRows::Header row =
            MiscRows::newHeader(bill, options, id, number, now, RowVersion::initial(m_db, s("Misc_exp")));
        m_db.insertRows(MiscRows::headerInsert(row.columns), {row.values});
    } else {
        MiscRows::Header row = MiscRows::header(bill, options);
        QStringList sets{s("id1 = ?"), s("date_of_mod = ?")};
        for (const QString& column : row.columns)
            sets << column + s(" = ?");
        // The values follow the placeholders from left to right: user and time for id1 and
        // date_of_mod, then the header's values in column order, and last the id for the WHERE
        // clause.
        row.values.insert(row.values.begin(), {userOrNull(), now});
        row.values.push_back(id);
        m_db.exec(s("UPDATE Misc_exp SET ") + sets.join(s(", ")) + s(" WHERE Misc_exp_ID = ?"), row.values);
        // The lines are replaced as a whole: the old set goes here and the insert after this block
        // writes the current one. That is how a line removed on screen disappears from the table.
        m_db.exec(kDeleteLines, {id});
    }
    m_db.insertRows(kInsertLines, MiscRows::lines(id, bill));
    // withMode also decides the log's Kdatetime, by the same rule header() follows for the bill's
    // own row.
    writeLog(m_db, bill, draw.key(logAt), id, number, options.withMode, options.logsOutletAndMode);

    MiscPosting posting;
    // Without a ready voucher, PostMiscBillVoucher reads the bill back from the table, so this has
    // to come after the header has been written.
    if (!voucher) {
        posting = PostMiscBillVoucher(m_db, id, setup, postingDay);
    } else if (std::holds_alternative<MiscVoucherRemoved>(*voucher)) {
        // A bill that was changed to complimentary may still have a voucher from an earlier save,
        // and it goes here.
        LedgerPoster(m_db).removeVoucher(QString::number(bill.outletId), QString::number(id));
    } else if (const auto* notice = std::get_if<PostingNotice>(&*voucher)) {
        // This notice was known before the locks but is told only now, so a bill that is gone,
        // changed or already billed is reported ahead of a posting setup problem.
        posting.refusal = *notice;
    } else {
        prepared->voucher.documentId = QString::number(id);
        if (voucherKeys)
            prepared->keys = voucherKeys->keys(m_db);
        const PostingResult posted = LedgerPoster(m_db).post(*prepared);
        if (posted.posted())
            posting.voucherNo = posted.number;
        else
            posting.refusal = noticeFor(posted.refusal);
    }
    if (posting.refusal)
        return {MiscSaveResult::Outcome::RolledBack, {posting.refusal->text, posting.refusal->title}};
    tx.commit();
    return {MiscSaveResult::Outcome::Saved, {}, id, number, posting.voucherNo};
}

// One list shared by save() and by callers that lock beforehand, so both take the same tables. It
// covers the log and the ledger as well as the bill.
const QStringList& MiscBillStore::saveLocks()
{
    static const QStringList tables{s("Misc_exp"), s("Misc_exp_log"), s("gledger_details"), s("GLEDGER")};
    return tables;
}

// Draws its own log id, unlike save(), which gets it with its other keys. It writes the shorter
// log form, without outlet, mode and tax.
void SaveRecords_log(Database& db, const MiscBill& bill, qint64 billId, qint64 number, bool withDateTime)
{
    writeLog(db, bill, NextMiscExpLogId(db), billId, number, withDateTime);
}

// Gives nothing only when the row does not exist. Deleted and already billed bills are returned
// too, with deleted and billedBy set for the caller to judge.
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
    // The range test comes before the cast, so a stored 7 or -1 reads as cash, like a NULL,
    // instead of becoming an enum value the switches do not know.
    b.mode = row->isNull(s("mod_of_bill")) || mode < 0 || mode > 4 ? MiscBillMode::Cash : MiscBillMode(mode);
    // OrdNo is filled for other modes as well, with an account that follows from the mode, so it
    // is brought back only for these two.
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
    // Lines are numbered afresh from 1 in stored order: a bill saved with sno 1 and 3 loads as 1
    // and 2, and its next save stores those numbers.
    int n = 0;
    for (const Row& line : m_db.select(kReadLines, {billId}))
        b.lines.push_back({double(++n), line.integer(s("Misc_items_Id")), line.text(s("Misc_items_Name")),
                           line.money(s("Price")), line.real(s("Quantity")), line.money(s("Amount")),
                           line.text(s("description"))});
    return b;
}

// Repeats save()'s checks on the stored row under the lock: still live, of this outlet, not
// billed, and on a day the window admits. An empty notice means the delete was committed.
MiscNotice MiscBillStore::remove(qint64 billId, qint64 outletId, const QString& rightsKey, bool dayWindow)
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
    if (dayWindow && !dayWindowAdmits(m_db, row->date(s("Kdate"))))
        return {kDayWindowRefusal, kDayWindowRefusalTitle};
    // The row and its lines stay in the tables. Since the book number query looks only at live
    // bills, the deleted bill's number can be used again.
    m_db.exec(s("UPDATE Misc_exp SET activate_delete = ? WHERE Misc_exp_ID = ?"), {true, billId});
    // The calls it charged are charged by nothing now: the next posting run charges them again.
    m_db.exec(kFreeCalls, {billId});
    // outletId was compared with the stored ChannelId above, so it is the kind the voucher was
    // filed under.
    LedgerPoster(m_db).removeVoucher(QString::number(outletId), QString::number(billId));
    tx.commit();
    return {};
}

// Can be run again without harm: once a link is cleared, its row no longer matches. remove()
// clears the links of the bills it deletes itself.
void FreeCallsOfDeletedCharges(Database& db)
{
    db.exec(s("UPDATE PHONEdet SET Misc_exp_ID = NULL WHERE Misc_exp_ID IN (SELECT Misc_exp_ID FROM Misc_exp "
              "WHERE activate_delete = ?)"),
            {true});
}

QString MiscBillStore::accountName(const QString& account)
{
    return AccountName(m_db, account).value_or(QString());
}

// The first test asks whether a mode is present, not whether it is non-zero, so a stored mode of 0
// still counts as one.
bool MiscVoucherFigures::pays() const
{
    return mode && *mode != int(MiscBillMode::Complimentary) && !complimentary && !deleted;
}

// Only reads and builds; posting or removing is left to the caller. A bill that does not pay is
// settled before any account is looked up, so missing posting keys do not stop it from losing its
// voucher.
MiscVoucher MiscBillVoucher(Database& db, const MiscVoucherFigures& f, qint64 billId,
                            const PostingSetup& setup, const QDate& postingDay)
{
    const QString kind = QString::number(f.outletId);
    if (!f.pays())
        return MiscVoucherRemoved{};
    const qint64 modeCode = *f.mode;
    const QString debitKey = MiscRoomServiceKey(f.outletId);
    // Cash, card and general ledger bills find their debit account elsewhere, so the room service
    // key is fetched only for the remaining modes.
    const bool byKey = modeCode != int(MiscBillMode::Cash) && modeCode != int(MiscBillMode::CreditCard) &&
                       modeCode != int(MiscBillMode::GeneralLedger);
    QStringList keys{kind};
    if (byKey)
        keys << debitKey;
    // Tested after rounding, as the lines below are: a discount of 0.004 becomes 0.00 and asks for
    // neither a key nor a line.
    if (f.discount.roundedTo2() > Money())
        keys << s("DISCMISC");
    if (f.tax.roundedTo2() > Money())
        keys << s("SERVTAXMISC");
    const QHash<QString, PostingAccount> accounts = PostingKeyAccounts(db, keys);
    // A key that was not found gives an empty account and group rather than a notice; the notice
    // just below is for the sales key alone.
    const auto keyLedger = [&accounts](const QString& key) {
        const auto found = accounts.constFind(key);
        return found == accounts.constEnd() ? ModeLedger{} : ModeLedger{found->account, found->group};
    };
    if (!accounts.contains(kind))
        return missingPostingKeyNotice();
    const PostingAccount sales = accounts.value(kind);
    // Text that is empty or not a number converts to 0, so it ends in the same notice as a missing
    // type.
    const qint64 typeId = setup.value(s("v_id")).toLongLong();
    if (typeId <= 0)
        return missingVoucherTypeNotice();

    ModeLedger debit;
    // The position in setup.modes matters: the first entry is the cash ledger and the second the
    // card ledger.
    switch (MiscBillMode(modeCode)) {
    case MiscBillMode::Cash:
        debit = setup.modes[0];
        break;
    case MiscBillMode::CreditCard:
        debit = setup.modes[1];
        break;
    case MiscBillMode::GeneralLedger:
        debit.account = asciiTrim(f.account);
        // An account for which no group is found keeps its name and gets an empty group.
        debit.group = AccountGroup(db, debit.account).value_or(QString());
        break;
    default:
        debit = keyLedger(debitKey);
        break;
    }
    const Money total = f.total.roundedTo2();
    const Money tax = f.tax.roundedTo2();
    const Money discount = f.discount.roundedTo2();
    const Money net = f.net.roundedTo2();
    const QString head = s("By ") + f.channelName;
    const QString narration = head + s("  Entry No : ") + f.bookNo;

    LedgerVoucher voucher{.kind = kind,
                          .documentId = QString::number(billId),
                          .typeId = typeId,
                          .date = f.date,
                          .postingDay = postingDay};
    using Side = LedgerLine::Side;
    // The debits are the net and the discount, the credits the sales and the tax, so the voucher
    // balances when net is total less discount. With total 1180, tax 180, discount 100 and net
    // 1080, it debits 1080 and 100 and credits 1000 and 180, which is 1180 on each side.
    voucher.lines.push_back(
        {head + s("  entry No : ") + f.bookNo, Side::Debit, net, debit.account, debit.group});
    if (discount > Money()) {
        const ModeLedger disc = keyLedger(s("DISCMISC"));
        voucher.lines.push_back({narration, Side::Debit, discount, disc.account, disc.group});
    }
    // The total includes the tax, so the tax is taken out of the sales credit and gets its own
    // line when there is any.
    voucher.lines.push_back({narration, Side::Credit, total - tax, sales.account, sales.group});
    if (tax > Money()) {
        const ModeLedger taxLedger = keyLedger(s("SERVTAXMISC"));
        voucher.lines.push_back({narration, Side::Credit, tax, taxLedger.account, taxLedger.group});
    }
    return voucher;
}

MiscPosting PostMiscBillVoucher(Database& db, qint64 billId, const PostingSetup& setup,
                                const QDate& postingDay)
{
    const auto row = db.first(kPostedBill, {billId});
    // A bill that does not exist gives an empty result: no refusal and no voucher number.
    if (!row)
        return {};
    MiscVoucherFigures f{.outletId = row->integer(s("ChannelId")),
                         .complimentary = row->flag(s("complement_item")),
                         .deleted = row->flag(s("activate_delete")),
                         .account = row->text(s("OrdNo")),
                         .total = row->money(s("Amount")),
                         .tax = row->money(s("taxed_Amount")),
                         .discount = row->money(s("Disc_amt")),
                         .net = row->money(s("NetTotal")),
                         .channelName = row->text(s("ChannelName")),
                         .bookNo = row->text(s("miscbookno")),
                         .date = row->date(s("Kdate"))};
    // A NULL mode has to stay an empty optional, because that is what makes pays() false. Read as
    // a plain number, it could pass for a real mode.
    if (!row->isNull(s("mod_of_bill")))
        f.mode = row->integer(s("mod_of_bill"));
    const MiscVoucher voucher = MiscBillVoucher(db, f, billId, setup, postingDay);
    LedgerPoster poster(db);
    // Reached for deleted and complimentary bills and those without a mode, so calling this again
    // after such a change clears the voucher the bill had. The empty result counts as success.
    if (std::holds_alternative<MiscVoucherRemoved>(voucher)) {
        poster.removeVoucher(QString::number(f.outletId), QString::number(billId));
        return {};
    }
    if (const auto* notice = std::get_if<PostingNotice>(&voucher))
        return {*notice};
    const PostingResult posted = poster.post(std::get<LedgerVoucher>(voucher));
    if (!posted.posted())
        return {noticeFor(posted.refusal)};
    return {std::nullopt, posted.number};
}

std::vector<qint64> LiveMiscBillIds(Database& db)
{
    // Undated means that Kdatetime is NULL, as it is for a new bill saved without withMode, even
    // if its Kdate is filled. The id settles ties between bills of the same moment, so the order
    // is the same on each run.
    std::vector<qint64> ids;
    // Undated bills first on both dialects, then by moment and id.
    for (const Row& r :
         db.select(s("SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 ORDER BY CASE "
                     "WHEN Kdatetime IS NULL THEN 0 ELSE 1 END, Kdatetime, Misc_exp_ID")))
        ids.push_back(r.integer(s("Misc_exp_ID")));
    return ids;
}
