/*
 * Plays a hotel front desk against a live database with seeded random work: each step() moves the
 * clock on, draws one weighted operation, runs it through the stores and adds a sentence about it
 * to m_steps. Most operations pick a row by SQL, load it into the entry or document a window would
 * hold, change it and save it through asSave(), which tells an optional watcher when a save starts
 * and ends. A refusal is an ordinary result and goes into the words, while a broken rule of the
 * books throws std::runtime_error out of step(). join(), alone or through prepare(), must come
 * before the first step, because the saves read the login globals, the frozen clock and m_setup. A
 * wipe also clears m_chainNights, the nights remembered from earlier bills of moved guests. The
 * static functions at the end bulk-load ledger and receipt rows beside this work.
 */
#include "deskwork.h"

#include "batch/batchschema.h"
#include "batch/repostbatch.h"
#include "batch/utilitystore.h"
#include "billing/billbuilder.h"
#include "billing/billing.h"
#include "billing/billsource.h"
#include "billing/billtotals.h"
#include "billing/billwindowkind.h"
#include "billing/finalreceipts.h"
#include "billing/roombillstore.h"
#include "billing/stayopening.h"
#include "cashier/cashier.h"
#include "cashier/receiptvoucherstore.h"
#include "cashier/voucherstore.h"
#include "charges/callposting.h"
#include "charges/charges.h"
#include "charges/miscamounts.h"
#include "charges/miscbillstore.h"
#include "charges/miscmarks.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/hotelday.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "kitchen/kitchen.h"
#include "kitchen/kotarithmetic.h"
#include "kitchen/kotmarks.h"
#include "kitchen/kotstore.h"
#include "kitchen/kotticket.h"
#include "ledger/ledgerschema.h"
#include "ledger/paymodecode.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/shellschema.h"
#include "stays/idlist.h"
#include "stays/roomholder.h"
#include "stays/roomshift.h"
#include "stays/staychain.h"
#include "stays/staychangelog.h"
#include "stays/staycheckinout.h"
#include "stays/staydelete.h"
#include "stays/stayfields.h"
#include "stays/stays.h"
#include "stays/staystore.h"
#include "stays/staywindowdescriptor.h"
#include "venues/venues.h"

#include <QLocale>

#include <algorithm>

namespace {

// A stay saved as its window saves it: with the change log's copy of what the window held (the desk's
// values stand for its boxes), so the rules that read the copies (who was in which room at a minute)
// meet the desk work's stays as they meet a clerk's.
StaySaveResult SaveLikeItsWindow(Database& db, StayEntry e)
{
    // Log values the caller has already filled in are kept as they are. The copy is built only for
    // an entry that writes a change log and brings none.
    if (e.writesChangeLog && e.logValues.isEmpty()) {
        // These four columns are left out of the copy altogether, so no value of the desk's stands
        // in them when the save takes the entry.
        static const QStringList filledBySave{QStringLiteral("reservation_ID"),
                                              QStringLiteral("reservation_NUMBER"), QStringLiteral("id3"),
                                              QStringLiteral("date_of_add3")};
        for (const QString& column : stayLogColumns(e.logWriter)) {
            if (filledBySave.contains(column))
                continue;
            // The tag is held in e.tag and not among e.values, so it needs its own case. Date
            // fields are narrowed to a plain QDate, which drops any time of day. A column that has
            // no stay field, or no value in the entry, stays absent from the copy.
            if (column == QStringLiteral("tag_reserv_chkin_walkin"))
                e.logValues[column] = stayTag(e.tag);
            else if (const Field* f = stayField(column); f && e.values.contains(column))
                e.logValues[column] = f->kind == Field::Kind::Date ? QVariant(e.values.value(column).toDate())
                                                                   : e.values.value(column);
        }
    }
    // The entry came in by value, so the log copy built above never reaches the caller's own
    // entry. A caller that saves again starts from what it loaded.
    return SaveStay(db, std::move(e));
}

// Reads its argument as Latin-1, so the texts passed to it have to stay within that set. Inside
// the loop of fillHistory() a local series named s hides this function, which is why the book name
// there goes through QString::fromLatin1.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Key of the login row that prepare() inserts and that join() puts into gLoginId. The two must
// agree, or the desk's saves would carry a login that has no row.
constexpr qint64 kDesk = 1;
// The misc outlet and the kitchen the hotel added, beside the fixed ones.
constexpr qint64 kAddedOutlet = 8;
constexpr qint64 kAddedKitchen = 9;
// join() freezes the clock here, and taxedStay() counts its tax periods from the same date. Moving
// it therefore moves both the first working day and the day the tax changes.
const QDateTime kStart(QDate(2025, 3, 1), QTime(8, 0));

QString money(Money m)
{
    return m.toString00();
}

// A stay as its window loads it: every field, its side rows and its stamp.
StayEntry loadedEntry(Database& db, const StayWindowDescriptor& d, const Row& row)
{
    StayEntry e = memberEntry(d);
    e.stayId = row.integer(s("reservation_ID"));
    e.typedNumber = row.text(s("reservation_NUMBER"));
    // The stamp must come from the same row as the values below. It is what tells the save which
    // state of the stay this entry was based on, so a stamp read later would hide another desk's
    // save made in between.
    e.loadedVersion = RowVersion::of(row);
    e.billed = row.integer(s("hotelbillno")) > 0;
    e.loadedRealCheckIn = row.dateTime(s("reservation_realCHECKIN"));
    e.loadedRealCheckOut = row.dateTime(s("reservation_realCHECKOUT"));
    // Fields whose column the row lacks are left out of e.values instead of being entered as
    // empty, so a query that selects fewer columns gives a shorter entry.
    for (const Field& f : stayFields())
        if (row.has(f.column))
            e.values[f.column] = f.loaded(row);
    SetStayTerms(e, StayStore::terms(db, e.stayId));
    // The posting day is fixed at loading. If the clock passes midnight before the save, the entry
    // still posts on the day it was loaded unless the caller sets the day again.
    e.postingDay = Clock::workstation().date();
    return e;
}

// A walk-in or reservation as its own window loads it; none when it is gone.
std::optional<StayEntry> loadedStay(Database& db, qint64 id)
{
    // The query does not look at activate_delete, so a stay marked as deleted still loads and only
    // a missing row gives none. Operations that want live stays filter for them in their own pick.
    const auto row = db.first(s("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {id});
    if (!row)
        return std::nullopt;
    // Every tag other than the walk-in one is opened with the reservation descriptor.
    const bool walkIn = row->text(s("tag_reserv_chkin_walkin")) == stayTag(StayKind::WalkIn);
    return loadedEntry(db, walkIn ? walkInWindowDescriptor() : reservationWindowDescriptor(), *row);
}

PendingReceipt receiptOf(QChar kind, const std::vector<std::pair<Money, int>>& lines)
{
    PendingReceipt r{.kind = kind, .date = Clock::now().date(), .time = Clock::now().time()};
    int serial = 0;
    for (const auto& [amount, mode] : lines) {
        r.lines.push_back(
            {.serialNo = ++serial, .amount = amount, .payMode = PayModeName(mode), .payModeCode = mode});
        r.total += amount;
    }
    r.lineCount = int(r.lines.size());
    return r;
}

// A held final's total, paid out below zero.
Money signedTotal(const PendingReceipt& taken)
{
    return taken.kind == VoucherKind::PaidOut ? -taken.total : taken.total;
}

// What Receipts / Payments takes to settle the side, held as the bill window holds it: on the day it is
// taken, whenever the bill was opened.
const PendingReceipt& settleFinal(RoomBillDocument& doc, BillSide side, Money owed, int mode)
{
    // The held finals are brought to today before the amount is worked out, so the amount taken
    // and the slot it goes into belong to the same day.
    MoveFinalsToDay(doc, Clock::workstation().date());
    const FinalToTake take = FinalToSettle(doc, side, owed);
    PendingReceipt& held = HeldFinal(doc, side, take.kind);
    // The held receipt is replaced and not added to, so take.amount has to be the whole receipt
    // and not a difference on top of it. A zero amount leaves the slot holding a receipt without
    // lines. The reference returned is the held slot itself, so a later settlement of that slot
    // changes what the caller sees.
    held = take.amount.isZero() ? receiptOf(take.kind, {}) : receiptOf(take.kind, {{take.amount, mode}});
    return held;
}

QString refusalText(const std::optional<StaySaveRefusal>& refusal)
{
    return refusal ? s("refused: ") + refusal->text : s("saved");
}

// The window's sums over its document, as it hands it to the save.
void windowSums(RoomBillDocument& doc, Money mainReceived)
{
    // The order counts: the net is worked out from the total set just before it, and the total
    // from the lines and the service charge. Run this again after any change to the discount, the
    // advance or the main side's receipts, since the document keeps the old sums until then. Money
    // on the separate side does not enter the net; callers hold it against doc.totals.separate
    // themselves.
    doc.totals = SumChargeColumns(doc.lines);
    doc.roomServices = doc.totals.roomService;
    doc.luxuryTax = doc.totals.luxuryTax;
    doc.salesTax = doc.totals.salesTax;
    doc.total = ShowTotalAmount(doc.lines, doc.serviceCharge);
    doc.net = calculate_nettotal(doc.total, doc.discount, doc.advance, mainReceived);
}

// After a save taken from the offer of a document as it now stands: every column the query reads (what
// the other desk changed) still reads as the other desk left it; throws naming the first that does not.
void checkStillStands(Database& db, const QString& what, const QString& sql, qint64 id,
                      const std::optional<Row>& left)
{
    // No row here means the other desk's save did not go through, so there is nothing that has to
    // survive.
    if (!left)
        return;
    // Values are compared as text, column by column, so a null and an empty string count as the
    // same. A row that has disappeared reads as "gone" in every column and fails on the first one
    // that held anything else.
    const auto now = db.first(sql, {id});
    for (int c = 0; c < left->count(); ++c) {
        const QString was = left->value(c).toString();
        const QString is = now ? now->value(c).toString() : s("gone");
        if (is != was)
            throw std::runtime_error(s("%1, saved as it now stood, undid the other desk's %2: %3, now %4")
                                         .arg(what, left->columnName(c), was, is)
                                         .toStdString());
    }
}

// A moved guest's chain as its bills charge its nights: each segment's room, rate, extra beds and the day
// its period starts, which only the room change and the stay windows change; a check-out leaves it.
QString chainShape(Database& db, const QList<qint64>& chain)
{
    // The text is the key under which checkChainNights() remembers nights. Whatever may rightly
    // change a night's room or rent has to be part of it: a changed segment then starts a new list
    // of nights, where a missing value would make two correct bills look like a disagreement.
    QStringList out;
    for (const BillSegment& g : BillSource::segments(db, chain))
        out << s("%1 room %2 at %3 beds %4 at %5 from %6/%7%8")
                   .arg(g.id)
                   .arg(g.roomId)
                   .arg(money(g.rate))
                   .arg(g.beds)
                   .arg(money(g.bedRate))
                   .arg(g.plannedIn.date().toString(Qt::ISODate), g.realIn.date().toString(Qt::ISODate),
                        g.live ? QString() : s(" deleted"));
    return out.join(s("; "));
}

// The money the stays took on days before a day, each voucher with its kind, number, amount, day and
// whether it is voided: what no later day's save or delete may change.
struct EarlierMoney
{
    QDate before; // today when it was read: the shared clock may pass midnight during the save
    QString text;
};

QString moneyBefore(Database& db, const QList<qint64>& stays, const QDate& day)
{
    // keyMarks() puts the stay keys into params first and the day is pushed after them, the same
    // order in which their placeholders stand in the statement. The day is taken at midnight and
    // compared with "<", so vouchers of that day itself are left out. Sorting by key keeps the
    // text stable, so two readings differ only when a voucher does.
    QStringList out;
    SqlParams params;
    const QString marks = keyMarks(DistinctIds(stays), params);
    params.push_back(QDateTime(day, QTime(0, 0)));
    for (const Row& r :
         db.select(keyedRows(s("v"), s("receipt_payment"), s("reservation_ID"), marks) +
                       s("SELECT recpt_pay_id, recpt_pay_char, ADVFinal, receipt_No, total_amt, Rdate, "
                         "activate_delete FROM v WHERE Rdate < ? ORDER BY recpt_pay_id"),
                   params))
        out << s("%1 %2%3 no %4 %5 of %6%7")
                   .arg(r.integer(s("recpt_pay_id")))
                   .arg(r.text(s("recpt_pay_char")) == QString(VoucherKind::PaidOut) ? s("payment")
                                                                                     : s("receipt"),
                        r.flag(s("ADVFinal")) ? s(" final") : QString())
                   .arg(r.integer(s("receipt_No")))
                   .arg(money(r.money(s("total_amt"))), r.date(s("Rdate")).toString(Qt::ISODate),
                        r.flag(s("activate_delete")) ? s(" voided") : QString());
    return out.join(s("; "));
}

EarlierMoney earlierDaysMoney(Database& db, const QList<qint64>& stays)
{
    // Read this just before the save under test, and give checkEarlierDays() the same stays
    // afterwards. A different list of stays would show up as changed money.
    const QDate today = Clock::workstation().date();
    return {today, moneyBefore(db, stays, today)};
}

// Throws when what the stays took on earlier days is no longer as it was before the step's save.
void checkEarlierDays(Database& db, const QString& what, const QList<qint64>& stays,
                      const EarlierMoney& before)
{
    // Reads up to the day stored with the first reading and not up to today, so vouchers the save
    // wrote on its own day stay out of the comparison.
    const QString now = moneyBefore(db, stays, before.before);
    if (now != before.text)
        throw std::runtime_error(
            s("%1 changed an earlier day's money: %2, now %3").arg(what, before.text, now).toStdString());
}

// What a re-save may still change, oldest first: by kind of DeskWork::Noted.
const char* const kResavable[] = {
    "SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND hotelbillno IS NULL "
    "ORDER BY reservation_ID",
    "SELECT KOT_id FROM KOT WHERE activate_delete = 0 AND hotelbillno IS NULL ORDER BY KOT_id",
    "SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 AND hotelbillno IS NULL ORDER BY Misc_exp_ID",
    // A booking's advance is left out: its booking's save writes it as well, with the booking's own words.
    "SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 AND hotelbillno IS NULL AND ADVFinal "
    "= 0 AND against_reser = 0 ORDER BY recpt_pay_id",
    "SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0 ORDER BY hotelBill_ID",
};

// A live bill as the room bill window loads it; none when it is gone.
std::optional<RoomBillDocument> loadedBill(Database& db, qint64 id)
{
    // Any refusal to load counts as gone, and its reason is dropped. Callers turn none into a
    // sentence and carry on.
    auto loaded = RoomBillStore(db, roomBillWindowKind().store).load(id);
    if (std::holds_alternative<BillStoreRefusal>(loaded))
        return std::nullopt;
    return std::get<RoomBillDocument>(loaded);
}

QString resavable(DeskWork::Noted kind)
{
    // The enum's number is the index into kResavable, and pairSaveKind() and noteOf() index their
    // own tables the same way. A value added to Noted, or moved within it, needs all three tables
    // changed in the same order.
    return s(kResavable[int(kind)]);
}

} // namespace

// The seed fixes the sequence of draws. Book and GR numbers start from numberBase and are raised
// before use, so a base of 0 gives 1 first. The phone-call keys in calls() are counted from the
// same base, so desks sharing a database need bases far enough apart that their ranges do not
// meet.
DeskWork::DeskWork(Database& db, quint32 seed, Options options)
    : m_db(db), m_random(seed), m_options(options), m_book(options.numberBase), m_grNo(options.numberBase)
{
}

// With the batch's upgrade steps: a desk knows the version the program stamps on its databases, so a
// database another process of the same program made is never taken for a newer one.
void DeskWork::registerTables()
{
    registerShellSchema();
    registerRightsSchema();
    registerLedgerSchema();
    registerCashierSchema();
    registerStaysSchema();
    registerKitchenSchema();
    registerChargesSchema();
    registerBillingSchema();
    registerVenuesSchema();
    registerBatchSchema();
}

template <typename Save> auto DeskWork::asSave(const QString& kind, Save&& save) -> decltype(save())
{
    // Without a watcher the save runs directly and its exceptions pass through untouched.
    if (!m_saveWatch)
        return save();
    // An unnamed save takes the name of the operation step() is running. Operations that make a
    // save of another kind, such as a bill step in which the other desk saves a stay again, must
    // name it, or the watcher would count it under the wrong kind.
    const QString named = kind.isEmpty() ? s(m_lastKind) : kind;
    m_saveWatch(named, false);
    try {
        // The result is held so that the end can be reported before it is returned. The callable
        // therefore has to return a value; one returning void would not compile.
        auto result = save();
        m_saveWatch(named, true);
        return result;
    } catch (...) {
        // The end is reported for a save that throws as well, so the watcher is not left with a
        // save that began and did not finish. The exception then goes on to the caller unchanged.
        m_saveWatch(named, true);
        throw;
    }
}

QString DeskWork::pairSaveKind(Noted kind)
{
    static const char* const kNames[] = {"stay", "ticket", "misc bill", "receipt", "bill"};
    return s("%1 by two desks").arg(s(kNames[int(kind)]));
}

// Meant for the first desk on a fresh database: the login, the rooms and the guests go in under
// fixed keys without a test for rows already there. A desk that works on a prepared database calls
// join() alone.
void DeskWork::prepare()
{
    m_db.exec(s("INSERT INTO login (log_id, loginID, level, POSSunddet_id) VALUES (?, 'desk', 'admin', 1)"),
              {kDesk});
    join();
    masters();
}

void DeskWork::join()
{
    // All of this but m_setup is state of the whole process. Joining sets the clock back to kStart
    // even when another desk in the same process has already moved it on.
    gLoginId = kDesk;
    gLoginName = s("desk");
    gUserLevel = s("admin");
    Clock::freeze(kStart);
    m_setup = LoadPostingSetup(m_db, s("1"));
}

// What the wipe empties and the desk needs: rooms, guests, and the outlet the hotel added with its key.
void DeskWork::masters()
{
    Transaction tx(m_db);
    // Room keys run from 1, and number and extension are derived from them: room 4 gets number 104
    // and extension 204. calls() reads that extension back to record calls for a guest's room, and
    // the operations draw room keys from 1 to m_options.rooms, so the keys must have no gaps.
    for (int room = 1; room <= m_options.rooms; ++room)
        m_db.exec(s("INSERT INTO room_number (room_number_ID, room_number_number, room_number_dataextn) "
                    "VALUES (?, ?, ?)"),
                  {room, QString::number(100 + room), QString::number(200 + room)});
    for (int guest = 1; guest <= m_options.guests; ++guest)
        m_db.exec(s("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME, G_LNAME) VALUES (?, ?, ?)"),
                  {guest, s("Guest"), QString::number(guest)});
    // Rooms and guests above are inserted without a test, while the two added outlets and the
    // ledger rows are looked up first. These may still be there when wipe() calls this again, and
    // a second insert would collide or double them.
    if (!m_db.first(s("SELECT Channelid FROM ChannelMaster WHERE Channelid = ?"), {kAddedOutlet}))
        m_db.exec(
            s("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) VALUES (?, 'RSV', "
              "'Room Service Valet', 0)"),
            {kAddedOutlet});
    if (!m_db.first(s("SELECT Channelid FROM ChannelMaster WHERE Channelid = ?"), {kAddedKitchen}))
        m_db.exec(
            s("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) VALUES (?, 'PB', "
              "'Pool Bar', 1)"),
            {kAddedKitchen});
    // The added outlet gets its own copy of the posting rows of entry type 1, with their order
    // numbers and ledger codes, so its misc bills post to the same ledgers as outlet 1. If type 1
    // had no rows, nothing would be copied and no error raised.
    if (!m_db.first(s("SELECT typeofentry FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"),
                    {QString::number(kAddedOutlet)}))
        m_db.exec(s("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno, GCODE) SELECT ?, ordno, GCODE FROM "
                    "STDSETTINGFORLEDGER WHERE typeofentry = '1'"),
                  {QString::number(kAddedOutlet)});
    tx.commit();
}

Money DeskWork::amount(int from, int to)
{
    // Whole units, both ends included: amount(100, 900) draws 0 to 800 and adds 100, giving 100 to
    // 900. The cast comes before the multiplication so that the scaling is done in 64 bits.
    return Money::fromUnits(qint64(from + below(to - from + 1)) * Money::Scale);
}

QDate DeskWork::documentDate()
{
    // With backDatedPercent at zero the first test ends the condition and no number is drawn.
    // Switching the option on therefore shifts every later draw of the same seed, besides dating
    // some documents a day back.
    const QDate today = Clock::now().date();
    return m_options.backDatedPercent > 0 && chance(m_options.backDatedPercent) ? today.addDays(-1) : today;
}

std::optional<qint64> DeskWork::pick(const QString& sql, const SqlParams& params)
{
    // The key must be the first column selected. Callers order their query by that key, so the row
    // picked depends on the draw and not on the order in which the server happens to return rows.
    // An empty result gives none.
    const std::vector<Row> rows = m_db.select(sql, params);
    if (rows.empty())
        return std::nullopt;
    return rows[std::size_t(below(int(rows.size())))].value(0).toLongLong();
}

std::optional<std::pair<qint64, qint64>> DeskWork::chargedStay()
{
    // Three charges in four go to a stay in house that is not billed yet.
    const auto stay = chance(75) ? pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                          "activate_delete = 0 AND reservation_realCHECKIN IS NOT NULL AND "
                                          "reservation_realCHECKOUT IS NULL AND hotelbillno IS NULL ORDER BY "
                                          "reservation_ID"))
                                 : std::nullopt;
    // None stands for a cash customer. The draw that skipped the query and a hotel with nobody in
    // house both end here, so the share of cash charges is one in four or more.
    if (!stay)
        return std::nullopt;
    return std::pair{*stay, m_db.scalar(s("SELECT GUEST_NUM FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                          "reservation_ID = ?"),
                                        {*stay})
                                .toLongLong()};
}

qint64 DeskWork::documents()
{
    // Counts live tickets, misc bills, vouchers and room bills. Stays are not included, and a
    // document marked as deleted drops out of the count.
    qint64 n = 0;
    for (const char* table : {"KOT", "Misc_exp", "receipt_payment", "HotelBILL"})
        n += m_db.scalar(s("SELECT COUNT(*) FROM %1 WHERE activate_delete = 0").arg(s(table))).toLongLong();
    return n;
}

void DeskWork::step()
{
    // The desk's clock moves on between operations, so days pass and stays end.
    if (m_options.ownClock)
        Clock::freeze(Clock::now().addSecs(60 * (10 + below(60))));
    struct Weighted
    {
        int weight;
        const char* kind;
        QString (DeskWork::*run)();
    };
    // The weights add up to 112 when nothing is switched off, so a new stay, at 16, comes up about
    // once in seven steps. The name does more than label the row: it is compared with
    // m_options.only and becomes m_lastKind, under which asSave() reports unnamed saves. Renaming
    // a row changes both.
    static const Weighted kOperations[] = {
        {16, "stay", &DeskWork::newStay},
        {3, "stay re-save", &DeskWork::stayResave},
        {5, "check-in", &DeskWork::checkIn},
        {6, "check-out", &DeskWork::checkOut},
        {3, "room change", &DeskWork::roomChange},
        {1, "room change of billed stay", &DeskWork::billedRoomChange},
        {1, "rate update", &DeskWork::rateUpdate},
        {4, "stay with tax in its rate", &DeskWork::taxedStay},
        {1, "stay delete", &DeskWork::stayDelete},
        {12, "ticket", &DeskWork::ticket},
        {3, "ticket re-save", &DeskWork::ticketResave},
        {2, "ticket delete", &DeskWork::ticketDelete},
        {10, "misc bill", &DeskWork::miscBill},
        {3, "misc bill re-save", &DeskWork::miscResave},
        {2, "misc bill delete", &DeskWork::miscDelete},
        {6, "receipt", &DeskWork::voucher},
        {2, "receipt re-save", &DeskWork::voucherResave},
        {2, "receipt void", &DeskWork::voucherVoid},
        {7, "bill", &DeskWork::bill},
        {2, "bill re-save", &DeskWork::billResave},
        {2, "bill delete", &DeskWork::billDelete},
        {4, "bill of moved guest", &DeskWork::movedGuestBill},
        {4, "marking", &DeskWork::marking},
        {1, "re-posting batch", &DeskWork::batch},
        {2, "calls of in-house stay", &DeskWork::callsInHouse},
        {2, "calls of checked-out stay", &DeskWork::callsCheckedOut},
        {1, "calls of billed stay", &DeskWork::callsBilled},
        {2, "stay under an open bill", &DeskWork::stayUnderOpenBill},
        {2, "advance under an open booking", &DeskWork::advanceUnderOpenBooking},
        {1, "window across a wipe", &DeskWork::windowAcrossWipe},
    };
    QString words;
    if (m_options.wipeOneIn > 0 && below(m_options.wipeOneIn) == 0) {
        m_lastKind = "data wipe";
        words = wipe();
    } else {
        // The batch goes over every document: a long run leaves it out.
        const auto weight = [this](const Weighted& w) {
            // This test comes first, so the named operation runs even when the options below would
            // leave it out. The name has to match a row of the table exactly; with no match every
            // weight is zero and there is nothing to draw from.
            if (m_options.only)
                return qstrcmp(w.kind, m_options.only) == 0 ? 1 : 0;
            if (w.run == &DeskWork::windowAcrossWipe && m_options.wipeOneIn <= 0)
                return 0; // a run without the wipe keeps its documents
            return w.run == &DeskWork::batch && !m_options.batches ? 0 : w.weight;
        };
        int total = 0;
        for (const Weighted& w : kOperations)
            total += weight(w);
        // The draw walks down the table, taking off each weight it passes. With all weights in
        // force, 20 passes the stay (16, leaving 4) and the stay re-save (3, leaving 1) and lands
        // on the check-in, as 1 is below 5. A row of weight 0 can't be hit, because the remainder
        // does not go below zero.
        int drawn = below(total);
        for (const Weighted& w : kOperations) {
            if (drawn < weight(w)) {
                // Set before the operation runs, because the unnamed saves inside it read the
                // name.
                m_lastKind = w.kind;
                words = (this->*w.run)();
                break;
            }
            drawn -= weight(w);
        }
    }
    // The clock is read after the operation, so a step that crossed midnight is noted with the
    // later time. An operation that throws leaves no line.
    m_steps << s("%1 %2: %3").arg(m_steps.size() + 1).arg(Clock::now().toString(s("dd/MM hh:mm")), words);
}

// ---- stays

QString DeskWork::newStay()
{
    return drawnStay(false);
}

QString DeskWork::taxedStay()
{
    // The hotel's periods, once: 10 % on every day to the 2nd, then 12.5 % on a base of 1,500 or more,
    // so that stays run across the change and some days pay no tax.
    if (!m_db.first(s("SELECT std_set_hb_id FROM std_sett_fr_HB"))) {
        const QString period =
            s("INSERT INTO std_sett_fr_HB (period_from, period_to, Luxurytax, LTLimit) VALUES (?, ?, ?, ?)");
        // With kStart at 1 March 2025, the first period runs from 1 February to 2 March at 10 %
        // without a lower limit. The second runs from 3 March to 1 March 2026 at 12.5 % from 1,500
        // up. Room rates are drawn from 800 to 3,000, so from 3 March on some fall below the
        // limit.
        m_db.exec(period, {kStart.date().addMonths(-1), kStart.date().addDays(1), 10.0, Money()});
        m_db.exec(period, {kStart.date().addDays(2), kStart.date().addYears(1), 12.5,
                           Money::fromUnits(1500 * Money::Scale)});
    }
    return drawnStay(true);
}

QString DeskWork::drawnStay(bool taxed)
{
    const bool walkIn = chance(50);
    const StayWindowDescriptor& d = walkIn ? walkInWindowDescriptor() : reservationWindowDescriptor();
    StayEntry e = memberEntry(d);
    const qint64 room = 1 + below(m_options.rooms);
    const qint64 guest = 1 + below(m_options.guests);
    const QDate today = Clock::now().date();
    // A walk-in arrives today, a reservation today or tomorrow. Both are planned for one to three
    // nights, so the departure always lies after the arrival.
    const QDate from = walkIn ? today : today.addDays(below(2));
    const QDate to = from.addDays(1 + below(3));
    e.values = {{s("GUEST_NUM"), guest},
                {s("room_number_ID"), room},
                {s("reservation_CHECKIN"), from},
                {s("reservation_CHKOUT"), to},
                {s("reservation_ADULTS"), 1.0 + below(2)},
                {s("reservation_nationality"), s("Indian")},
                {s("reservation_age"), 30.0},
                {s("reservation_rateROOM"), QVariant::fromValue(amount(800, 3000))},
                {s("grno"), QString::number(++m_grNo)}};
    QString tax;
    if (taxed) {
        // The bed rate gets a fraction on purpose, so that taking the tax out of it does not work
        // on whole amounts alone: 250 and a draw of 37 make 250.37. The multiplication comes
        // before the division by 100, as the other way round would lose the fraction's digits.
        const Money bedRate = amount(100, 400) + Money::fromUnits(qint64(below(100)) * Money::Scale / 100);
        const int beds = 1 + below(2);
        e.values[s("LTXtraIncl")] = true;
        e.values[s("reservation_xtrabed_amt")] = QVariant::fromValue(bedRate);
        // The number of extra beds goes into reservation_ROOMS, whatever the column's name
        // suggests. It is a double, like the other counts in the entry.
        e.values[s("reservation_ROOMS")] = double(beds);
        tax = s(", luxury tax in its rate, %1 extra bed(s) at %2").arg(beds).arg(money(bedRate));
    }
    // A walk-in is in house from the moment it is saved. A reservation is left without a real
    // check-in, which is what lets checkIn() find it at a later step.
    if (walkIn)
        e.values[s("reservation_realCHECKIN")] = Clock::now();
    drawTerms(e, 40, 30);
    QString advance;
    // Six stays in ten bring an advance, paid in mode 0 seven times in ten and otherwise in mode
    // 2. The others keep the empty receipt of a new entry.
    if (chance(60)) {
        e.receipt = receiptOf(VoucherKind::Received, {{amount(100, 900), chance(70) ? 0 : 2}});
        advance = s(" with advance ") + money(e.receipt.total);
    }
    e.setup = m_setup;
    e.postingDay = Clock::workstation().date();
    const StaySaveResult r = asSave([&] { return SaveLikeItsWindow(m_db, e); });
    return s("%1 of guest %2 in room %3, %4 to %5%6%7: %8")
        .arg(walkIn ? s("walk-in") : s("reservation"))
        .arg(guest)
        .arg(room)
        .arg(from.toString(s("dd/MM")), to.toString(s("dd/MM")), tax, advance,
             r.savedId > 0 ? s("saved as stay %1").arg(r.savedId) : refusalText(r.refusal));
}

// Adds to the entry's lists and does not clear them, so an entry that already has terms must be
// emptied first, as stayTerms() does. At 100 percent each list gets exactly one element.
// stayTerms() relies on that when it reads front() of both for its words.
void DeskWork::drawTerms(StayEntry& e, int allowancePercent, int separatePercent)
{
    // Small allowances, so that complimentary charges now and then pass them.
    if (chance(allowancePercent))
        e.freeLimits.push_back(
            {std::array{kRoomServiceOutlet, kAddedKitchen, qint64(3)}[std::size_t(below(3))],
             amount(0, 120)});
    if (chance(separatePercent))
        e.separateBill.push_back(
            QVariant(qint64(std::array{3, 5, int(kAddedOutlet), int(kAddedKitchen)}[std::size_t(below(4))])));
}

QString DeskWork::stayTerms(qint64 stayId)
{
    std::optional<StayEntry> e = loadedStay(m_db, stayId);
    if (!e)
        return s("stay %1 is gone").arg(stayId);
    e->freeLimits.clear();
    e->separateBill.clear();
    drawTerms(*e, 100, 100);
    e->receipt.basis = LoadBookingReceiptBasis(m_db, stayId); // the receipt dialog's find, unchanged
    e->setup = m_setup;
    const StaySaveResult r = asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, *e); });
    return s("stay %1 given %2 free a day on outlet %3 and outlet %4 on a separate bill: %5")
        .arg(stayId)
        .arg(money(e->freeLimits.front().amount))
        .arg(e->freeLimits.front().channelId)
        .arg(e->separateBill.front().toLongLong())
        .arg(r.savedId > 0 ? s("saved") : refusalText(r.refusal));
}

qint64 DeskWork::chargedWalkIn(int nights, qint64 room)
{
    // Gives a caller a stay it can count on, with fixed guest, rate and length, and throws where
    // other operations would only report a refusal. It moves the clock itself without asking
    // m_options.ownClock. Called on 1 March for three nights, it charges the stay that day and
    // again at 20:00 on 2 and 3 March. The clock is left there, the evening before the planned
    // departure.
    StayEntry e = memberEntry(walkInWindowDescriptor());
    const QDate today = Clock::now().date();
    e.values = {{s("GUEST_NUM"), qint64(1)},
                {s("room_number_ID"), room},
                {s("reservation_CHECKIN"), today},
                {s("reservation_CHKOUT"), today.addDays(nights)},
                {s("reservation_ADULTS"), 1.0},
                {s("reservation_nationality"), s("Indian")},
                {s("reservation_age"), 30.0},
                {s("reservation_rateROOM"), QVariant::fromValue(Money::fromUnits(2000 * Money::Scale))},
                {s("grno"), QString::number(++m_grNo)},
                {s("reservation_realCHECKIN"), Clock::now()}};
    e.setup = m_setup;
    e.postingDay = Clock::workstation().date();
    const StaySaveResult r = asSave(s("stay"), [&] { return SaveLikeItsWindow(m_db, e); });
    if (r.savedId <= 0)
        throw std::runtime_error(("walk-in " + refusalText(r.refusal)).toStdString());
    // The pair has the shape chargedStay() returns, stay key first and guest key second. Handing
    // it over directly makes sure the charges go to this stay and are not drawn as cash.
    const std::pair stay{r.savedId, qint64(1)};
    for (const QString& words : {ticketTo(stay), miscBillTo(stay)})
        if (words.contains(s("refused: ")))
            throw std::runtime_error(words.toStdString());
    // Starts at 1 because the first day's charges are already made, so a stay of one night leaves
    // the clock alone. As with the first charges, a refusal is recognised by the text "refused: "
    // that ticketTo() and miscBillTo() put into their words. Changing that wording there would let
    // a refusal pass unseen here.
    for (int night = 1; night < nights; ++night) {
        Clock::freeze(QDateTime(today.addDays(night), QTime(20, 0)));
        if (const QString words = ticketTo(stay); words.contains(s("refused: ")))
            throw std::runtime_error(words.toStdString());
    }
    return r.savedId;
}

QString DeskWork::stayResave()
{
    const auto id =
        pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND "
               "hotelbillno IS NULL ORDER BY reservation_ID"));
    if (!id)
        return s("no stay to save again");
    StayEntry e = *loadedStay(m_db, *id);
    QString what = s("unchanged");
    // 0 puts a new advance or payment in place, 1 voids the advance with a receipt that has no
    // lines, and 2 leaves the receipt as loaded.
    const int choice = below(3);
    // The receipt dialog opened on the stay: the advance as it found it.
    const BookingReceiptBasis basis = LoadBookingReceiptBasis(m_db, *id);
    if (choice == 0) {
        e.receipt = receiptOf(chance(80) ? VoucherKind::Received : VoucherKind::PaidOut,
                              {{amount(100, 900), 0}, {amount(10, 90), 2}});
        what = s("advance now ") + money(e.receipt.total);
    } else if (choice == 1) {
        e.receipt = receiptOf(VoucherKind::Received, {});
        what = s("advance voided");
    }
    e.receipt.basis = basis;
    e.setup = m_setup;
    // Now and then the other desk saves the stay at another rent while it is open here.
    const QString rentSql =
        s("SELECT reservation_rateROOM FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?");
    std::optional<Row> left;
    // The other desk loads its own copy and saves it before the first one is saved. From then on e
    // carries a stamp older than the row, while its rent is still the one from before.
    if (chance(15)) {
        StayEntry other = *loadedStay(m_db, *id);
        const Money rent = amount(800, 3000);
        other.values[s("reservation_rateROOM")] = QVariant::fromValue(rent);
        other.setup = m_setup;
        const StaySaveResult saved =
            asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, other); });
        // The rent is read back from the database and kept only if that save went through. An
        // empty left later means both that there was no conflict and that there is nothing to
        // check.
        if (saved.savedId > 0)
            left = m_db.first(rentSql, {*id});
        what += s("; meanwhile the other desk's rent %1: %2").arg(money(rent), refusalText(saved.refusal));
    }
    // Read after the other desk's save, so that the comparison covers this desk's save alone.
    const EarlierMoney earlier = earlierDaysMoney(m_db, {*id});
    const StaySaveResult r = asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, e); });
    checkEarlierDays(m_db, s("stay %1 saved again").arg(*id), {*id}, earlier);
    // Refused, the stay is now and then taken as it now stands (what was typed goes with it) and saved.
    QString offer;
    if (left && r.refusal && r.refusal->offersStayAsItStands && chance(50)) {
        // Everything is loaded afresh, receipt basis included. Reusing e would bring back its old
        // stamp and the old rent, which is just what checkStillStands() looks for.
        StayEntry again = *loadedStay(m_db, *id);
        again.receipt.basis = LoadBookingReceiptBasis(m_db, *id);
        again.setup = m_setup;
        offer =
            s("; as it now stands: ") +
            refusalText(asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, again); }).refusal);
        checkStillStands(m_db, s("stay %1").arg(*id), rentSql, *id, left);
    }
    // Now and then the advance is changed again the same day: the day's change vouchers are corrected.
    if (r.savedId > 0 && choice < 2 && chance(30)) {
        // The save just made has changed the row's stamp and possibly its advance, so the second
        // change has to start from a new load and a new basis.
        StayEntry again = *loadedStay(m_db, *id);
        again.receipt = receiptOf(VoucherKind::Received, {{amount(100, 900), 0}});
        again.receipt.basis = LoadBookingReceiptBasis(m_db, *id);
        again.setup = m_setup;
        const EarlierMoney before = earlierDaysMoney(m_db, {*id});
        offer +=
            s("; changed again to %1: ").arg(money(again.receipt.total)) +
            refusalText(asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, again); }).refusal);
        checkEarlierDays(m_db, s("stay %1 saved again the same day").arg(*id), {*id}, before);
    }
    return s("stay %1 saved again, %2: %3%4")
        .arg(*id)
        .arg(what, r.savedId > 0 ? s("saved") : refusalText(r.refusal), offer);
}

QString DeskWork::checkIn()
{
    return movement(true);
}

QString DeskWork::checkOut()
{
    return movement(false);
}

// The check-in window on a stay not yet arrived, or the check-out window on one in house.
QString DeskWork::movement(bool arrival)
{
    // Live and unbilled stays only. An arrival needs a stay with no real check-in, a departure one
    // that has a real check-in and no real check-out, so each movement saved takes the stay out of
    // its own list.
    const auto id =
        pick(arrival ? s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete "
                         "= 0 AND reservation_realCHECKIN IS NULL AND hotelbillno IS NULL ORDER BY "
                         "reservation_ID")
                     : s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete "
                         "= 0 AND reservation_realCHECKIN IS NOT NULL AND reservation_realCHECKOUT IS "
                         "NULL AND hotelbillno IS NULL ORDER BY reservation_ID"));
    const QString what = arrival ? s("check in") : s("check out");
    if (!id)
        return s("no stay to ") + what;
    const Row row =
        *m_db.first(s("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {*id});
    StayEntry e = loadedEntry(m_db, arrival ? checkInWindowDescriptor() : checkOutWindowDescriptor(), row);
    // The real time is the one value changed; all others go back as they were loaded.
    e.values[arrival ? s("reservation_realCHECKIN") : s("reservation_realCHECKOUT")] = Clock::now();
    // Goes through SaveStayMovement() and not SaveLikeItsWindow(), so no copy for the change log
    // is prepared here and no posting setup is put into the entry.
    const StaySaveResult r =
        asSave(arrival ? s("check-in") : s("check-out"), [&] { return SaveStayMovement(m_db, e); });
    return s("%1 of stay %2: %3")
        .arg(arrival ? s("check-in") : s("check-out"))
        .arg(*id)
        .arg(r.savedId > 0 ? s("saved") : refusalText(r.refusal));
}

QString DeskWork::roomChange()
{
    return roomChangeOf(s("reservation_realCHECKOUT IS NULL AND hotelbillno IS NULL"), chance(25));
}

// A billed stay is still: the change is refused and writes nothing.
QString DeskWork::billedRoomChange()
{
    return roomChangeOf(s("hotelbillno IS NOT NULL"));
}

// The maintenance utility's rate update: each billed stay's rate as its bill charged it.
QString DeskWork::rateUpdate()
{
    // Nothing the desk does moves a billed stay's rate from what its bill charged: the update, which
    // gives each the rate that builds its bill's rent again, has none to change.
    // A maintenance run, no desk's save: its transactions write nothing here.
    const int changed = UtilityStore::updateStayRates(m_db);
    if (changed != 0)
        throw std::runtime_error(s("the rate update changed %1 billed stay(s)").arg(changed).toStdString());
    return s("rate update from the bills: no stay changed");
}

QString DeskWork::roomChangeOf(const QString& staysSql, bool underOtherDesk)
{
    // The caller's condition is pasted into the statement as text, so it has to be a fixed
    // fragment that fits after "AND" and before "ORDER BY".
    const auto id = pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 "
                           "AND reservation_realCHECKIN IS NOT NULL AND ") +
                         staysSql + s(" ORDER BY reservation_ID"));
    if (!id)
        return s("no stay to move");
    // The room is drawn from all rooms, including occupied ones and the one the guest is already
    // in. A refusal is therefore a normal outcome of this operation.
    return roomChange(*id, 1 + below(m_options.rooms), Clock::now().date(), underOtherDesk);
}

QString DeskWork::roomChange(qint64 stayId, qint64 room, const QDate& from, bool underOtherDesk)
{
    const auto segment = RoomShiftStore::segment(m_db, stayId);
    if (!segment)
        return s("stay %1 has no room to move from").arg(stayId);
    const Row row = *m_db.first(s("SELECT tag_reserv_chkin_walkin FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                  "reservation_ID = ?"),
                                {stayId});
    // Rate and beds are texts because they stand for the window's boxes. The stamp and the stored
    // image of the segment go along, so the save can tell what the window was opened on. The first
    // try enters no extra beds; only the later retry takes over those of the stored segment.
    RoomShift shift{.stayId = stayId,
                    .kind = stayKindOfTag(row.text(s("tag_reserv_chkin_walkin"))).value_or(StayKind::WalkIn),
                    .from = from,
                    // "To" as the window offers it: the planned check-out, or the start for a guest who
                    // stayed on past it.
                    .to =
                        segment->plannedCheckOut.isValid() ? std::max(segment->plannedCheckOut, from) : from,
                    .moment = Clock::now(),
                    .roomId = room,
                    .roomShown = QString(),
                    .rate = money(segment->rate),
                    .extraBedRate = s("0"),
                    .extraBeds = s("0"),
                    .loadedVersion = segment->version,
                    .loaded = segment->image};
    // The other desk stays the guest on past tomorrow at another rent while the window is open.
    QString meanwhile;
    const QString departureAndRent = s("SELECT reservation_CHKOUT, reservation_rateROOM FROM "
                                       "RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?");
    std::optional<Row> left;
    if (underOtherDesk) {
        std::optional<StayEntry> e = loadedStay(m_db, stayId);
        // Counted from the later of the planned departure and today, so that the new departure
        // lies ahead even for a guest who stayed on. Planned for 4 March, today the 2nd and a draw
        // of 2 give 6 March.
        const QDate departure = std::max(segment->plannedCheckOut, Clock::now().date()).addDays(1 + below(3));
        const Money rent = amount(800, 3000);
        e->values[s("reservation_CHKOUT")] = departure;
        e->values[s("reservation_rateROOM")] = QVariant::fromValue(rent);
        e->setup = m_setup;
        const StaySaveResult saved = asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, *e); });
        if (saved.savedId > 0)
            left = m_db.first(departureAndRent, {stayId});
        meanwhile = s("; meanwhile the other desk stays it on to %1 at %2: %3")
                        .arg(departure.toString(Qt::ISODate), money(rent), refusalText(saved.refusal));
    }
    RoomShiftResult r = asSave(s("room change"), [&] { return SaveRoomShift(m_db, shift); });
    // A "Reserve From" before the nights spent is refused naming the first day allowed: the clerk takes
    // that day.
    static const QString firstDayAllowed = s("Period is not proper, Reserve From should not be before ");
    // The allowed day is read out of the refusal's own text, so this depends on the exact opening
    // words and on a date such as 03/Mar/2025. The C locale keeps the month names English whatever
    // the machine is set to. If the wording changes, the move simply stays refused and the retry
    // no longer happens.
    if (r.refusal && r.refusal->text.startsWith(firstDayAllowed)) {
        const QDate named =
            QLocale::c().toDate(r.refusal->text.mid(firstDayAllowed.size()), s("dd/MMM/yyyy"));
        // The day named has to be later than the one refused, otherwise the same move would be
        // refused again for the same reason. Anything else is an error and throws. A move from 1
        // March refused with 03/Mar/2025 is tried once more from the 3rd, with "To" raised to that
        // day if it lay before it.
        if (!named.isValid() || named <= shift.from)
            throw std::runtime_error(s("stay %1: the move from %2 was refused naming %3")
                                         .arg(stayId)
                                         .arg(shift.from.toString(Qt::ISODate), r.refusal->text)
                                         .toStdString());
        meanwhile += s("; from %1 refused, from %2")
                         .arg(shift.from.toString(Qt::ISODate), named.toString(Qt::ISODate));
        shift.from = named;
        shift.to = std::max(shift.to, named);
        r = asSave(s("room change"), [&] { return SaveRoomShift(m_db, shift); });
    }
    // Now and then the clerk takes the stay as it now stands, as the window offers it: every box from the
    // stored segment, the present moment, the room the clerk chose.
    if (left && r.refusal && r.refusal->offersStayAsItStands && chance(50)) {
        // Read again because the segment held above belongs to the state that was refused. Stamp,
        // image and every box must come from this one reading, or the retry would mix two states
        // of the stay.
        const auto now = RoomShiftStore::segment(m_db, stayId);
        const ShiftPeriod period = DefaultShiftPeriod(now->plannedCheckOut, Clock::now().date());
        shift.from = period.from;
        shift.to = period.to;
        shift.moment = Clock::now();
        shift.rate = money(now->rate);
        shift.extraBedRate = money(now->extraBedRate);
        shift.extraBeds = QString::number(qint64(now->extraBeds));
        shift.loadedVersion = now->version;
        shift.loaded = now->image;
        meanwhile += s("; refused: ") + r.refusal->text + s("; as it now stands");
        r = asSave(s("room change"), [&] { return SaveRoomShift(m_db, shift); });
        // The segment in the new room runs to the other desk's departure at its rent.
        if (!r.refusal)
            checkStillStands(m_db, s("stay %1 moved to segment %2").arg(stayId).arg(r.segmentId),
                             departureAndRent, r.segmentId, left);
    }
    // A guest who changes rooms keeps the stay's allowances and separate outlets.
    if (r.split && StayStore::terms(m_db, r.segmentId) != StayStore::terms(m_db, stayId))
        throw std::runtime_error(s("stay %1 moved to segment %2 without its free allowances or separate "
                                   "outlets")
                                     .arg(stayId)
                                     .arg(r.segmentId)
                                     .toStdString());
    return s("stay %1 moves to room %2%3: %4")
        .arg(stayId)
        .arg(shift.roomId)
        .arg(meanwhile, r.refusal ? refusalText(r.refusal) : s("now segment %1").arg(r.segmentId));
}

QString DeskWork::stayDelete()
{
    const auto id =
        pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND "
               "hotelbillno IS NULL ORDER BY reservation_ID"));
    if (!id)
        return s("no stay to delete");
    // The reservation window's texts are handed over for every stay drawn, walk-ins included.
    const auto refusal =
        asSave([&] { return DeleteStay(m_db, *id, false, reservationWindowDescriptor().deleteTexts); });
    return s("delete of stay %1: %2").arg(*id).arg(refusal ? s("refused: ") + refusal->text : s("deleted"));
}

// ---- tickets and misc bills

QString DeskWork::ticket()
{
    return ticketTo(chargedStay());
}

QString DeskWork::ticketTo(const std::optional<std::pair<qint64, qint64>>& stay)
{
    KotTicket t;
    static const qint64 kOutlets[] = {kRoomServiceOutlet, 6, 7, kAddedKitchen};
    t.outletId = kOutlets[below(4)];
    t.date = documentDate();
    t.time = Clock::now().time();
    t.bookNo = QString::number(++m_book);
    // With a stay the ticket is charged to the room and carries stay and guest; without one it is
    // a cash ticket and neither is set. A whole ticket can be complimentary only in the first
    // case, while single lines can be in both.
    if (stay) {
        t.mode = KotMode::RoomService;
        t.stayId = stay->first;
        t.guestId = stay->second;
        t.complimentary = chance(15);
    } else {
        t.mode = KotMode::CashBills;
    }
    std::vector<KotGridLine> grid;
    for (int i = 0, n = 1 + below(3); i < n; ++i) {
        KotLine line;
        line.foodId = 1 + below(5);
        line.price = amount(40, 400);
        line.quantity = 1 + below(2);
        line.servicePercent = chance(30) ? 10 : 0;
        line.vatPercent = chance(30) ? Money::fromUnits(5 * Money::Scale) : Money();
        // Service and amount are rounded to two places before they enter both the line and the
        // grid, and VAT is taken as returned. The totals are then added up from the same figures
        // the lines store, so the ticket's sums agree with its lines. Rounding only at the end
        // could leave them a hundredth apart.
        const KotLineFigures f =
            kotLineFigures(line.price, line.quantity, line.servicePercent, line.vatPercent.toDouble());
        line.service = f.service.roundedTo2();
        line.amount = f.amount.roundedTo2();
        line.vat = f.vat;
        line.complimentary = chance(10);
        grid.push_back({line.service, line.amount, line.vat});
        t.lines.push_back(line);
    }
    t.discountPercent = chance(20) ? 10 : 0;
    const KotTotals totals = kotTotals(grid, t.discountPercent);
    t.service = totals.service;
    t.amount = totals.amount;
    t.discount = totals.discount;
    t.vat = totals.vat;
    t.net = totals.net;
    const KotSaveResult r = asSave(s("ticket"), [&] {
        return KotStore::save(m_db, t, {{}, m_setup, Clock::workstation().date()});
    });
    return s("ticket of outlet %1 %2 for %3%4: %5")
        .arg(*t.outletId)
        .arg(stay ? s("to stay %1").arg(stay->first) : s("in cash"), money(t.net),
             t.complimentary ? s(", complimentary") : QString(),
             r.saved() ? s("saved as ticket %1").arg(r.id) : s("refused: ") + r.text);
}

QString DeskWork::ticketResave()
{
    const auto id =
        pick(s("SELECT KOT_id FROM KOT WHERE activate_delete = 0 AND hotelbillno IS NULL ORDER BY "
               "KOT_id"));
    if (!id)
        return s("no ticket to save again");
    auto t = KotStore::load(m_db, *id);
    QString what = s("unchanged");
    if (chance(50) && !t->lines.empty()) {
        // Switches the discount between none and 10 percent. The lines do not change, so only the
        // discount and the net are taken from the new totals; service, amount and VAT keep their
        // loaded values.
        t->discountPercent = t->discountPercent > 0 ? 0 : 10;
        std::vector<KotGridLine> grid;
        for (const KotLine& line : t->lines)
            grid.push_back({line.service, line.amount, line.vat});
        const KotTotals totals = kotTotals(grid, t->discountPercent);
        t->discount = totals.discount;
        t->net = totals.net;
        what = s("discount %1%").arg(t->discountPercent);
    }
    const KotSaveResult r = asSave([&] {
        return KotStore::save(m_db, *t, {{}, m_setup, Clock::workstation().date()});
    });
    return s("ticket %1 saved again, %2: %3")
        .arg(*id)
        .arg(what, r.saved() ? s("saved") : s("refused: ") + r.text);
}

QString DeskWork::ticketDelete()
{
    // Billed tickets are drawn too, unlike in ticketResave(), so the delete also gets to meet a
    // ticket that is already on a bill.
    const auto id = pick(s("SELECT KOT_id FROM KOT WHERE activate_delete = 0 ORDER BY KOT_id"));
    if (!id)
        return s("no ticket to delete");
    const auto outlet = m_db.scalar(s("SELECT ChannelID FROM KOT WHERE KOT_id = ?"), {*id}).toLongLong();
    const KotSaveResult r = asSave([&] { return KotStore::remove(m_db, *id, outlet, {}); });
    return s("delete of ticket %1: %2").arg(*id).arg(r.saved() ? s("deleted") : s("refused: ") + r.text);
}

QString DeskWork::miscBill()
{
    return miscBillTo(chargedStay());
}

QString DeskWork::miscBillTo(const std::optional<std::pair<qint64, qint64>>& stay)
{
    MiscBill b;
    // Not the list ticketTo() draws from: the misc bills go to outlets 1 to 3 and to the added
    // outlet, whose posting rows masters() copies.
    static const qint64 kOutlets[] = {1, 2, 3, kAddedOutlet};
    b.outletId = kOutlets[below(4)];
    b.date = documentDate();
    b.time = Clock::now().time();
    b.bookNo = QString::number(++m_book);
    if (stay) {
        b.mode = MiscBillMode::RoomService;
        b.stayId = stay->first;
        b.guestId = stay->second;
    } else {
        b.mode = MiscBillMode::Cash;
    }
    for (int i = 0, n = 1 + below(2); i < n; ++i) {
        const Money price = amount(20, 300);
        const double quantity = 1 + below(2);
        const MiscLineAmount a = miscLineAmount(price, quantity, 0);
        // The line's amount comes from miscLineAmount() and the bill's sums below from
        // miscTotals() over these same lines, so lines and totals can't drift apart. Serial
        // numbers start at 1.
        b.lines.push_back({double(i + 1), 1, QString(), price, quantity, a.amount, QString()});
    }
    b.discountPercent = chance(20) ? 10 : 0;
    const MiscTotals totals = miscTotals(b.lines, b.discountPercent);
    b.total = totals.total;
    b.discount = totals.discount;
    b.net = totals.net;
    const MiscSaveResult r = asSave(s("misc bill"), [&] { return MiscBillStore(m_db).save(b, m_setup); });
    return s("misc bill of outlet %1 %2 for %3: %4")
        .arg(b.outletId)
        .arg(stay ? s("to stay %1").arg(stay->first) : s("in cash"), money(b.net),
             r.outcome == MiscSaveResult::Outcome::Saved ? s("saved as misc bill %1").arg(r.billId)
                                                         : s("refused: ") + r.notice.text);
}

QString DeskWork::miscResave()
{
    const auto id =
        pick(s("SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 AND hotelbillno IS NULL "
               "ORDER BY Misc_exp_ID"));
    if (!id)
        return s("no misc bill to save again");
    auto b = MiscBillStore(m_db).load(*id);
    QString what = s("unchanged");
    if (chance(50)) {
        // Here the total is taken over along with the discount and the net, where ticketResave()
        // leaves the ticket's gross figures alone.
        b->discountPercent = b->discountPercent > 0 ? 0 : 10;
        const MiscTotals totals = miscTotals(b->lines, b->discountPercent);
        b->total = totals.total;
        b->discount = totals.discount;
        b->net = totals.net;
        what = s("discount %1%").arg(b->discountPercent);
    }
    const MiscSaveResult r = asSave([&] { return MiscBillStore(m_db).save(*b, m_setup); });
    return s("misc bill %1 saved again, %2: %3")
        .arg(*id)
        .arg(what, r.outcome == MiscSaveResult::Outcome::Saved ? s("saved") : s("refused: ") + r.notice.text);
}

QString DeskWork::miscDelete()
{
    const auto id =
        pick(s("SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 ORDER BY Misc_exp_ID"));
    if (!id)
        return s("no misc bill to delete");
    const auto outlet =
        m_db.scalar(s("SELECT ChannelId FROM Misc_exp WHERE Misc_exp_ID = ?"), {*id}).toLongLong();
    // Success shows as an empty notice; there is no separate flag. The rights key is the one a
    // default MiscSaveOptions holds.
    const MiscNotice notice =
        asSave([&] { return MiscBillStore(m_db).remove(*id, outlet, MiscSaveOptions{}.rightsKey); });
    return s("delete of misc bill %1: %2")
        .arg(*id)
        .arg(notice.empty() ? s("deleted") : s("refused: ") + notice.text);
}

// ---- receipts and payments

QString DeskWork::voucher()
{
    // Any stay that has arrived and is not billed will do, so money is also taken for guests who
    // have checked out and wait for their bill.
    const auto stay =
        pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND "
               "hotelbillno IS NULL AND reservation_realCHECKIN IS NOT NULL ORDER BY reservation_ID"));
    if (!stay)
        return s("no stay to take money for");
    VoucherEntry e;
    e.kind = chance(80) ? VoucherKind::Received : VoucherKind::PaidOut;
    e.party = VoucherPartyKind::Guest;
    // This date can be yesterday's when back-dating is on. The day handed to SaveVoucher() below
    // is a separate value and remains the workstation's.
    e.date = documentDate();
    e.time = Clock::now().time();
    e.stayId = *stay;
    e.guestNum =
        m_db.scalar(s("SELECT GUEST_NUM FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {*stay})
            .toLongLong();
    for (int i = 0, n = 1 + below(2); i < n; ++i) {
        StoredReceiptLine line;
        line.serialNo = i + 1;
        line.amount = amount(50, 700);
        line.payModeCode = chance(70) ? 0 : 2;
        line.payMode = PayModeName(line.payModeCode);
        e.lines.push_back(line);
    }
    const VoucherSaveResult r =
        asSave([&] { return SaveVoucher(m_db, e, m_setup, Clock::workstation().date()); });
    return s("%1 of %2 for stay %3: %4")
        .arg(e.kind == VoucherKind::Received ? s("receipt") : s("payment"), money(VoucherTotal(e.lines)))
        .arg(*stay)
        .arg(r.saved() ? s("saved as voucher %1").arg(r.id) : s("refused: ") + r.refusal->text);
}

QString DeskWork::voucherResave()
{
    // Final receipts are left out, as they are settled through a bill's document. Advances taken
    // for a booking are included here, while windowAcrossWipe() excludes them.
    const auto id =
        pick(s("SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 AND hotelbillno IS "
               "NULL AND ADVFinal = 0 ORDER BY recpt_pay_id"));
    if (!id)
        return s("no voucher to save again");
    const auto v = ReceiptVoucherStore(m_db).load(*id);
    if (!v)
        return s("voucher %1 is gone").arg(*id);
    VoucherEntry e = StoredVoucherEntry(*v);
    QString what = s("unchanged");
    if (chance(50) && !e.lines.empty()) {
        e.lines.front().amount += amount(5, 50);
        what = s("first line now ") + money(e.lines.front().amount);
    }
    const VoucherSaveResult r =
        asSave([&] { return SaveVoucher(m_db, e, m_setup, Clock::workstation().date()); });
    return s("voucher %1 saved again, %2: %3")
        .arg(*id)
        .arg(what, r.saved() ? s("saved") : s("refused: ") + r.refusal->text);
}

QString DeskWork::voucherVoid()
{
    // Vouchers already on a bill are drawn as well, so that the void can also come back with
    // "refused: billed".
    const auto id =
        pick(s("SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 AND ADVFinal = 0 "
               "ORDER BY recpt_pay_id"));
    if (!id)
        return s("no voucher to void");
    const VoidRefusal r = asSave([&] { return ReceiptVoucherStore(m_db).voidVoucher(*id); });
    return s("void of voucher %1: %2")
        .arg(*id)
        .arg(r == VoidRefusal::None     ? s("voided")
             : r == VoidRefusal::Billed ? s("refused: billed")
                                        : s("not found"));
}

// ---- bills

std::variant<RoomBillDocument, QString> DeskWork::billOf(qint64 stayId,
                                                         const std::optional<QDateTime>& picker)
{
    // Works a bill out and leaves the saving to saveBill(), so callers can use it just to look at
    // what a stay would be charged, as movedGuestBill() does before and after a move. The picker
    // stands for a check-out moment chosen in the window; without one the build goes by the stay
    // itself.
    const StayBillOpening opening =
        OpenStayBill(m_db, stayId, Clock::now(), GraceSettings{},
                     BillBuildOptions{.days = roomBillWindowKind().days, .checkOutPicker = picker});
    // A stay that already has a bill is answered first. After that the build must exist and must
    // not be a refusal before it may be read as a built bill. Each of these cases returns words in
    // place of a document.
    if (opening.savedBillId > 0)
        return s("stay %1 is billed already by bill %2").arg(stayId).arg(opening.savedBillId);
    if (!opening.build || std::holds_alternative<BillRefusal>(*opening.build))
        return s("no bill for stay %1: %2")
            .arg(stayId)
            .arg(opening.build ? std::get<BillRefusal>(*opening.build).message : QString());
    const BuiltBill& built = std::get<BuiltBill>(*opening.build);
    RoomBillDocument doc;
    doc.billDate = Clock::now();
    TakeBuiltBill(doc, built);
    if (opening.customer) {
        doc.guestNo = opening.customer->guestNo;
        doc.guestName = opening.customer->name;
    }
    doc.grNo = opening.grNo;
    for (const AdvanceLine& line : opening.advances.lines)
        doc.advanceIds << line.voucherId;
    doc.advance = opening.advances.net;
    TakeFinalReceipts(doc, opening.mainFinals, opening.separateFinals);
    // Comes last because the sums need the lines, the advance and the finals, and ReceivedOnBill()
    // reads the finals put in just above.
    windowSums(doc, ReceivedOnBill(doc, BillSide::Main));
    return doc;
}

BillSaveResult DeskWork::saveBill(RoomBillDocument& doc)
{
    RoomBillStore store(m_db, roomBillWindowKind().store);
    // Only decides the name the watcher gets: a bill that covers more than one segment of a chain
    // is reported apart from an ordinary one. The save is the same for both.
    const bool moved = BillStays(doc.chainIds, doc.stayId).size() > 1;
    return asSave(moved ? s("bill of moved guest") : s("bill"), [&] {
        return store.save(doc, {m_setup, Clock::workstation().date()});
    });
}

QString DeskWork::saveBillOf(qint64 stayId, const std::function<QString()>& between)
{
    auto worked = billOf(stayId);
    if (const auto* words = std::get_if<QString>(&worked))
        return *words;
    RoomBillDocument& doc = std::get<RoomBillDocument>(worked);
    // The nights are compared before any money is touched, so a bill that disagrees with an
    // earlier one of the same chain throws here and is not saved.
    checkChainNights(doc, doc.checkOut && doc.checkOut->isValid() ? s("after check-out") : s("in house"));
    doc.discount = chance(25) ? amount(5, 60) : Money();
    windowSums(doc, ReceivedOnBill(doc, BillSide::Main));
    // Now and then the window stays open over midnight, before the money is taken or between it and
    // the save.
    const int midnight = chance(50) ? 1 : 2;
    // The draw only decides where a crossing may happen. Whether it does is up to overMidnight(),
    // which mostly returns an empty text, so the majority of bills stay on one day at both points.
    QString receipts = midnight == 1 ? overMidnight() : QString();
    // The guest pays what the bill's own final settles, or now and then leaves it on credit; money the
    // hotel owes back is always paid out, as the save asks about more received than due.
    const bool onCredit = !chance(70);
    const int mode = chance(70) ? 0 : 2;
    const bool separateOnCredit = !chance(70);
    // Kept as a lambda because the money may have to be taken twice, the second time after
    // midnight. The decisions on credit and pay mode are drawn outside it, so that both takings
    // follow the same choice.
    const auto takeReceipts = [&] {
        QString words;
        MoveFinalsToDay(doc, Clock::workstation().date());
        // The due is what is payable less what the main side has already received. Payable 5,000
        // with 3,000 received leaves 2,000, which is skipped when the guest leaves on credit.
        // Payable 2,500 with the same 3,000 gives -500, which is paid out either way.
        // settleFinal() gets the full payable and not this difference.
        const Money due = doc.net.netPayable - ReceivedOnBill(doc, BillSide::Main);
        if ((!onCredit || due < Money()) && !due.isZero()) {
            const PendingReceipt& taken = settleFinal(doc, BillSide::Main, doc.net.netPayable, mode);
            windowSums(doc, ReceivedOnBill(doc, BillSide::Main));
            words += s(", final ") + money(signedTotal(taken));
        }
        // The separate side is settled by the same rule against its own total, with pay mode 0
        // throughout. The sums are not run again after it, because the net counts only what the
        // main side received.
        const Money separateDue = doc.totals.separate - ReceivedOnBill(doc, BillSide::Separate);
        if (!separateDue.isZero() && (!separateOnCredit || separateDue < Money())) {
            const PendingReceipt& taken = settleFinal(doc, BillSide::Separate, doc.totals.separate, 0);
            words += s(", separate ") + money(signedTotal(taken));
        }
        return words;
    };
    receipts += takeReceipts();
    if (midnight == 2) {
        // Taken before midnight, saved after it: refused until the money is taken again, that day.
        const QString words = overMidnight();
        // A crossing matters only if the document holds finals dated before it. A bill left wholly
        // on credit holds none and goes straight on to its save.
        if (!words.isEmpty() && HoldsFinalsOfAnotherDay(doc, Clock::workstation().date())) {
            // This save is made to be refused, and the reason has to be "day". A bill that saves,
            // or one refused for another reason, means that finals can be stored on a day they
            // were not taken, and stops the work.
            const BillSaveResult refused = saveBill(doc);
            const auto* refusal = std::get_if<BillStoreRefusal>(&refused);
            if (!refusal || refusal->reason != s("day"))
                throw std::runtime_error(
                    s("bill of stay %1: receipts taken before midnight were saved after it")
                        .arg(stayId)
                        .toStdString());
            receipts += words + s(", refused: ") + refusal->notice.text + s("; taken again") + takeReceipts();
        } else {
            receipts += words;
        }
    }
    // The other desk acts after the money is taken and right before the save, the latest point at
    // which it can still get in between. An empty function means no other desk takes part.
    const QString meanwhile = between ? s("; meanwhile ") + between() : QString();
    receipts += meanwhile;
    const QList<qint64> stays = BillStays(doc.chainIds, doc.stayId);
    // Read after the other desk has had its turn, so its vouchers are not counted against this
    // bill's save.
    const EarlierMoney earlier = earlierDaysMoney(m_db, stays);
    const BillSaveResult r = saveBill(doc);
    checkEarlierDays(m_db, s("bill of stay %1").arg(stayId), stays, earlier);
    if (const auto* refusal = std::get_if<BillStoreRefusal>(&r))
        return s("bill of stay %1%2: refused: %3 (%4)")
            .arg(stayId)
            .arg(meanwhile, refusal->notice.text, refusal->reason);
    return s("bill of stay %1 for %2%3: saved as bill %4")
        .arg(stayId)
        .arg(money(doc.net.netPayable), receipts)
        .arg(std::get<SavedBill>(r).billId);
}

QString DeskWork::overMidnight()
{
    // The empty text means the clock did not move, and saveBillOf() tests for exactly that.
    if (!m_options.ownClock || !chance(12))
        return {};
    // Goes to between 00:05 and 00:54 of the next day. As it sets the process's clock, every later
    // operation works on the new day too.
    Clock::freeze(QDateTime(Clock::now().date().addDays(1), QTime(0, 5 + below(50))));
    return s("; the window left open to %1").arg(Clock::now().toString(s("dd/MM hh:mm")));
}

QString DeskWork::bill()
{
    const auto stay =
        pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND "
               "hotelbillno IS NULL AND reservation_realCHECKIN IS NOT NULL ORDER BY reservation_ID"));
    if (!stay)
        return s("no stay to bill");
    return saveBillOf(*stay);
}

QString DeskWork::billResave()
{
    const auto id =
        pick(s("SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0 ORDER BY hotelBill_ID"));
    if (!id)
        return s("no bill to save again");
    RoomBillStore store(m_db, roomBillWindowKind().store);
    const std::optional<RoomBillDocument> loaded = loadedBill(m_db, *id);
    if (!loaded)
        return s("bill %1 is gone").arg(*id);
    // Works on a copy, so that loaded keeps the number the bill had before anything was typed. The
    // check after the save needs it.
    RoomBillDocument doc = *loaded;
    QString what = s("unchanged");
    if (chance(50)) {
        doc.discount = doc.discount.isZero() ? amount(5, 60) : Money();
        what = s("discount now ") + money(doc.discount);
    }
    // The number box now and then cleared, 0 or below (the bill keeps its number), or a number no bill
    // bore typed: the bill's finals of every day then name the new one.
    if (chance(15)) {
        doc.typedBillNo = -qint64(below(2));
        what += s(", number box %1").arg(doc.typedBillNo);
    } else if (chance(10)) {
        // The highest number is looked for in the log as well as among the bills, so a number a
        // bill carried earlier counts as used. With 40 as the highest, the number typed is 41, 42
        // or 43.
        doc.typedBillNo =
            1 + below(3) +
            m_db.scalar(s("SELECT MAX(n) FROM (SELECT MAX(Bill_No) AS n FROM HotelBILL UNION ALL "
                          "SELECT MAX(Bill_No) FROM HotelBILL_log) b"))
                .toLongLong();
        what += s(", renumbered %1").arg(doc.typedBillNo);
    }
    what += overMidnight();
    // Discount and day may both have changed by now, so the sums are renewed before the money
    // received is held against the new net.
    windowSums(doc, ReceivedOnBill(doc, BillSide::Main));
    // More received than the new due is asked about: the clerk pays the guest back beside what was
    // taken, or corrects the bill's own receipt where the due is still to be received.
    if (ReceivedOnBill(doc, BillSide::Main) > doc.net.netPayable) {
        const PendingReceipt& taken = settleFinal(doc, BillSide::Main, doc.net.netPayable, 0);
        windowSums(doc, ReceivedOnBill(doc, BillSide::Main));
        what += s(", final now ") + money(signedTotal(taken));
    }
    const QList<qint64> stays = BillStays(doc.chainIds, doc.stayId);
    const EarlierMoney earlier = earlierDaysMoney(m_db, stays);
    const BillSaveResult r = asSave([&] { return store.save(doc, {m_setup, Clock::workstation().date()}); });
    checkEarlierDays(m_db, s("bill %1 saved again").arg(*id), stays, earlier);
    if (const auto* refusal = std::get_if<BillStoreRefusal>(&r))
        return s("bill %1 saved again, %2: refused: %3").arg(*id).arg(what, refusal->notice.text);
    const qint64 number = std::get<SavedBill>(r).billNo;
    // A typed number above zero has to be the one saved. With the box cleared, zero or below, the
    // bill must keep the number it was loaded with. Anything else throws.
    if (number != (doc.typedBillNo > 0 ? doc.typedBillNo : loaded->loadedBillNo))
        throw std::runtime_error(
            s("bill %1 saved again, %2: saved as No. %3").arg(*id).arg(what).arg(number).toStdString());
    return s("bill %1 saved again, %2: saved").arg(*id).arg(what);
}

QString DeskWork::billDelete()
{
    const auto id =
        pick(s("SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0 ORDER BY hotelBill_ID"));
    if (!id)
        return s("no bill to delete");
    // Read before the delete, because the stays of the bill are needed afterwards, for the check
    // on earlier days and for building the bill again.
    const Row billed = *m_db.first(
        s("SELECT reservation_ID, reservation_ID_all FROM HotelBILL WHERE hotelBill_ID = ?"), {*id});
    const qint64 stay = billed.integer(s("reservation_ID"));
    // What the bill took on earlier days stays theirs: only its own of the delete's day is voided.
    const QList<qint64> stays = BillStays(billed.text(s("reservation_ID_all")), stay);
    const EarlierMoney earlier = earlierDaysMoney(m_db, stays);
    const auto refusal =
        asSave(s("bill delete"), [&] { return RoomBillStore(m_db, roomBillWindowKind().store).remove(*id); });
    checkEarlierDays(m_db, s("delete of bill %1").arg(*id), stays, earlier);
    if (refusal)
        return s("delete of bill %1: refused: %2").arg(*id).arg(refusal->notice.text);
    if (!chance(50))
        return s("delete of bill %1: deleted").arg(*id);
    return s("delete of bill %1: deleted; rebuilt: %2").arg(*id).arg(saveBillOf(stay));
}

// A guest in house, one time in two given a free allowance and a separate outlet first, moves to a vacant
// room, in the morning, about noon or later, from the day the room change window offers ("Reserve From"
// tomorrow, or the day after the planned departure for a guest who stayed on), or one time in two from a
// day stepped back as far as the planned arrival (a day before the nights spent is refused naming the
// first day allowed, which the clerk then takes). The nights spent before the move's hotel day must keep
// their room and rent. The bill is worked out in house (the room bill, and the in-house bill to now); then
// the guest stays on, to leave and be billed at a later step, or leaves the new room and is billed, or is
// billed in house. Every bill of the chain must charge each night it shares with the others in the same
// room at the same rent, and run as far as the same guest's would unmoved, to the hotel day of the
// check-out or while in house to the planned departure; no night of the room moved into, from "Reserve
// From" on, is on another bill. A disagreement or a shorter bill stops the work.
QString DeskWork::movedGuestBill()
{
    if (m_options.ownClock && chance(75)) {
        const QTime minute =
            std::array{QTime(9, 0), QTime(11, 59), QTime(12, 0), QTime(12, 1)}[std::size_t(below(4))];
        // The clock only goes forward: if the drawn minute has already passed, the present time
        // stays. The four times lie well before, just before, at and just after noon, where the
        // hotel's day changes.
        if (Clock::now().time() < minute)
            Clock::freeze(QDateTime(Clock::now().date(), minute));
    }
    // A stay whose change_room_reser_id is set has already been moved on to another segment, so
    // only the last segment of a chain is picked.
    const auto stay = pick(
        s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND hotelbillno "
          "IS NULL AND reservation_realCHECKIN IS NOT NULL AND reservation_realCHECKOUT IS NULL AND "
          "(change_room_reser_id IS NULL OR change_room_reser_id <= 0) ORDER BY reservation_ID"));
    if (!stay)
        return s("no guest in house to move");
    // Vacant means that no live stay in house holds the room. The test for a null room inside the
    // subquery is needed: NOT IN over a list that contains a null matches nothing, and no room
    // would ever be found.
    const auto room = pick(s("SELECT room_number_ID FROM room_number WHERE room_number_ID NOT IN (SELECT "
                             "room_number_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND "
                             "reservation_realCHECKIN IS NOT NULL AND reservation_realCHECKOUT IS NULL AND "
                             "room_number_ID IS NOT NULL) ORDER BY room_number_ID"));
    if (!room)
        return s("no vacant room to move stay %1 to").arg(*stay);
    QString words = chance(50) ? stayTerms(*stay) + s("; ") : QString();
    const auto segment = RoomShiftStore::segment(m_db, *stay);
    if (!segment)
        return words + s("stay %1 has no room to move from").arg(*stay);
    QDate from = DefaultShiftPeriod(segment->plannedCheckOut, Clock::now().date()).from;
    // One time in two the clerk steps "Reserve From" back, to a day from the segment's planned first on.
    const QDate plannedIn =
        m_db.first(s("SELECT reservation_CHECKIN FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                   {*stay})
            ->date(s("reservation_CHECKIN"));
    // Planned in on 1 March and today the 4th gives three days between and a draw of 0 to 3, so
    // the move starts on any day from 1 to 4 March. The upper end is today, so this step back does
    // not reach into the future.
    if (plannedIn.isValid() && plannedIn <= Clock::now().date() && chance(50))
        from = plannedIn.addDays(below(int(plannedIn.daysTo(Clock::now().date())) + 1));
    // The nights begun before the move's day keep their room and rent.
    const QDateTime moment = Clock::now();
    std::map<QDate, ChargedNight> spent;
    // The bill is worked out for the very moment of the move, and only its nights before that
    // calendar day are kept. If there is no bill to work out, nothing is remembered and the
    // comparison below finds nothing to object to.
    if (const auto before = billOf(*stay, moment); const auto* doc = std::get_if<RoomBillDocument>(&before))
        for (const BillDayLine& line : doc->lines)
            if (line.day < moment.date())
                spent[line.day] = {line.roomId, line.roomNo, line.charged.rent, s("before the move")};
    words += roomChange(*stay, *room, from);
    const qint64 moved =
        m_db.scalar(s("SELECT change_room_reser_id FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                    {*stay})
            .toLongLong();
    // No following segment means the guest was not moved on, be it that the change was refused or
    // that the stay was not split. The words of roomChange() already say what happened, so the
    // step ends here.
    if (moved <= 0)
        return words;
    // Uses the same moment as the bill before the move, so a difference between the two can only
    // come from the move. Nights that appear on just one of the bills are passed over; those on
    // both must agree in room and rent.
    if (const auto after = billOf(moved, moment); const auto* doc = std::get_if<RoomBillDocument>(&after))
        for (const BillDayLine& line : doc->lines) {
            const auto was = spent.find(line.day);
            if (was != spent.end() &&
                (was->second.roomId != line.roomId || was->second.rent != line.charged.rent))
                throw std::runtime_error(
                    s("stay %1 moved at %2: the night of %3, spent in room %4 at %5, is "
                      "now in room %6 at %7")
                        .arg(*stay)
                        .arg(moment.toString(Qt::ISODate), line.day.toString(Qt::ISODate), was->second.roomNo,
                             money(was->second.rent), line.roomNo, money(line.charged.rent))
                        .toStdString());
        }
    // The guest settles in before leaving the new room or being billed.
    if (m_options.ownClock)
        Clock::freeze(Clock::now().addSecs(60 * (10 + below(60))));
    // The bill is worked out twice while the guest is in house, once without a chosen check-out
    // and once with the present moment. Both go through checkChainNights(), which compares them
    // with each other and with later bills of the same chain.
    for (const auto& [picker, what] : {std::pair{std::optional<QDateTime>(), s("in house")},
                                       std::pair{std::optional(Clock::now()), s("in house to now")}}) {
        const auto inHouse = billOf(moved, picker);
        if (const auto* doc = std::get_if<RoomBillDocument>(&inHouse))
            checkChainNights(*doc, what);
    }
    // One in four stays on and is left to later steps. Of the rest, 1 and 2 check out before the
    // bill, and 3 is billed while still in house.
    const int next = below(4);
    if (next == 0)
        return words + s("; stays on");
    Row row = *m_db.first(s("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {moved});
    if (next <= 2) {
        // Not before the afternoon, so that a morning move's night is on the bill after check-out.
        if (m_options.ownClock && Clock::now().time() < HotelDay::noon())
            Clock::freeze(HotelDay::start(Clock::now().date()).addSecs(60 * (10 + below(60))));
        StayEntry e = loadedEntry(m_db, checkOutWindowDescriptor(), row);
        e.values[s("reservation_realCHECKOUT")] = Clock::now();
        const StaySaveResult r = asSave(s("check-out"), [&] { return SaveStayMovement(m_db, e); });
        words += s("; checks out: %1").arg(r.savedId > 0 ? s("saved") : refusalText(r.refusal));
        // Read again because the check-out may have been refused. The end of the bill is then
        // worked out from what is stored and not from what was tried.
        row = *m_db.first(s("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {moved});
    }
    const QDateTime out = row.dateTime(s("reservation_realCHECKOUT"));
    // After a check-out the bill has to reach the hotel day of that check-out. In house it has to
    // reach the planned departure or tomorrow, whichever comes first: on 3 March with a departure
    // planned for the 6th, the 4th is enough.
    const QDate end = out.isValid()
                          ? HotelDay::of(out)
                          : std::min(row.date(s("reservation_CHKOUT")), Clock::now().date().addDays(1));
    // Worked out once more before the save, so a bill that ends too early stops the work before it
    // is written.
    const auto worked = billOf(moved);
    if (const auto* doc = std::get_if<RoomBillDocument>(&worked))
        if (doc->lines.isEmpty() || doc->lines.last().day < end)
            throw std::runtime_error(
                s("the bill of moved stay %1 ends on %2, before %3")
                    .arg(moved)
                    .arg(doc->lines.isEmpty() ? s("no day") : doc->lines.last().day.toString(Qt::ISODate),
                         end.toString(Qt::ISODate))
                    .toStdString());
    words += s("; ") + saveBillOf(moved);
    // No night of the room moved into, from "Reserve From" on, is on another bill of that room whose
    // stay held the room that night: a late departure's charge for the night the guest left on is
    // money, not a room-night.
    const auto heldBy = [&](qint64 billed, const QDate& night, qint64 room) {
        // A bill is stored under one stay but covers the whole chain, so each segment is asked
        // whether it was the one that held this room. Looking at the billed stay alone would miss
        // a guest who had the room earlier and then moved on.
        for (qint64 id : ChainOfStay(m_db, billed).ids) {
            const auto segment =
                m_db.first(s("SELECT room_number_ID, ") + RoomHolder::columns() +
                               s(" FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                           {id});
            if (!segment || segment->integer(s("room_number_ID")) != room)
                continue;
            // Both ends count as nights held, and a segment without a valid first or last night
            // holds none.
            const ChargedNights held = RoomHolder::of(*segment).nightsHeld(Clock::now());
            if (held.first.isValid() && held.last.isValid() && held.first <= night && night <= held.last)
                return true;
        }
        return false;
    };
    // Covers only the lines charged for the room moved into, from that segment's planned first day
    // on. If the bill was refused just above, there are no such lines and the check passes without
    // doing anything.
    for (const Row& line :
         m_db.select(s("SELECT d.room_number_ID, d.date_ofdet FROM hotelbilldetail d INNER "
                       "JOIN HotelBILL b ON b.hotelBill_ID = d.hotelBill_ID INNER JOIN "
                       "RESERVATION_CHECKIN_WALKIN s ON s.reservation_ID = b.reservation_ID "
                       "WHERE b.activate_delete = 0 AND b.reservation_ID = ? AND "
                       "d.room_number_ID = s.room_number_ID AND d.date_ofdet >= "
                       "s.reservation_CHECKIN"),
                     {moved})) {
        qint64 bills = 0;
        for (const Row& other : m_db.select(
                 s("SELECT DISTINCT b.reservation_ID FROM hotelbilldetail d INNER JOIN HotelBILL b "
                   "ON b.hotelBill_ID = d.hotelBill_ID WHERE b.activate_delete = 0 AND d.date_ofdet = ? "
                   "AND d.room_number_ID = ?"),
                 {line.value(s("date_ofdet")), line.value(s("room_number_ID"))})) {
            const qint64 billed = other.integer(s("reservation_ID"));
            // The guest's own bill counts without a further test, so one is the expected number.
            // Another bill counts only if its guest held the room that night: two guests charged
            // for the same room-night make 2, and the work stops.
            if (billed == moved ||
                heldBy(billed, line.date(s("date_ofdet")), line.integer(s("room_number_ID"))))
                ++bills;
        }
        if (bills > 1)
            throw std::runtime_error(s("stay %1 moved into room %2, whose night of %3 is on %4 bills")
                                         .arg(moved)
                                         .arg(line.integer(s("room_number_ID")))
                                         .arg(line.date(s("date_ofdet")).toString(Qt::ISODate))
                                         .arg(bills)
                                         .toStdString());
    }
    return words;
}

void DeskWork::checkChainNights(const RoomBillDocument& doc, const QString& what)
{
    // Sorted and without repeats, so that the same set of segments always leads to the same key,
    // in whatever order a document lists them. Fewer than two segments means the guest has not
    // moved and there is nothing to compare.
    QList<qint64> chain = doc.chainIds;
    std::sort(chain.begin(), chain.end());
    chain.erase(std::unique(chain.begin(), chain.end()), chain.end());
    if (chain.size() < 2)
        return;
    std::map<QDate, ChargedNight>& nights = m_chainNights[chainShape(m_db, chain)];
    for (const BillDayLine& line : doc.lines) {
        // The first bill to mention a night records its room, rent and occasion, and every later
        // bill is held against that record. If the first has the night of 2 March in room 104 at
        // 2,000 and a later one has it in room 105, the work stops. Nights only one bill has are
        // no conflict. The records last across steps until a wipe.
        const auto [it, first] =
            nights.try_emplace(line.day, ChargedNight{line.roomId, line.roomNo, line.charged.rent, what});
        const ChargedNight& before = it->second;
        if (!first && (before.roomId != line.roomId || before.rent != line.charged.rent))
            throw std::runtime_error(s("the bills of moved stay %1 disagree on the night of %2: %3 in room "
                                       "%4 at %5, %6 in room %7 "
                                       "at %8")
                                         .arg(doc.stayId)
                                         .arg(line.day.toString(Qt::ISODate), before.what, before.roomNo,
                                              money(before.rent), what, line.roomNo, money(line.charged.rent))
                                         .toStdString());
    }
}

// ---- the marking registers, the batch, the wipe

QString DeskWork::marking()
{
    const bool complimentary = chance(50);
    const ChargeMark mark = complimentary ? ChargeMark::Complimentary : ChargeMark::Separate;
    // A few of the listed documents, each ticked or not; the others are not on the list.
    const auto listed = [&](const char* table, const char* key) {
        // The stamp is read together with the key, as the register's list would show both, and
        // goes with the tick to the save. Table and key names are pasted into the statement, so
        // they must be fixed names like the ones passed below.
        std::vector<Row> all = m_db.select(s("SELECT %1 AS id, row_version FROM %2 WHERE "
                                             "activate_delete = 0 AND hotelbillno IS NULL ORDER BY %1")
                                               .arg(s(key), s(table)));
        std::vector<ChargeMarkRow> rows;
        // Takes up to three documents. Each one drawn is removed from the list, so no document can
        // be marked twice in one run; a short list simply ends the loop early.
        for (int n = below(4); n > 0 && !all.empty(); --n) {
            const auto at = all.begin() + below(int(all.size()));
            rows.push_back({at->integer(s("id")), chance(50), RowVersion::of(*at)});
            all.erase(at);
        }
        // Drawn in random order, the rows are handed on in key order, so two desks marking some of
        // the same documents work through them in the same direction.
        std::sort(rows.begin(), rows.end(),
                  [](const ChargeMarkRow& a, const ChargeMarkRow& b) { return a.id < b.id; });
        return rows;
    };
    const std::vector<ChargeMarkRow> tickets = listed("KOT", "KOT_id");
    const std::vector<ChargeMarkRow> bills = listed("Misc_exp", "Misc_exp_ID");
    QStringList marked;
    for (const auto& [word, rows] : {std::pair{"ticket", &tickets}, std::pair{"misc bill", &bills}})
        for (const ChargeMarkRow& row : *rows)
            marked << s("%1 %2 %3").arg(s(word)).arg(row.id).arg(row.marked ? s("on") : s("off"));
    const QString result = asSave([&] {
        // One transaction covers tickets and misc bills. A refusal returns before the commit, so
        // ticket marks already written do not stay behind without those of the misc bills.
        Transaction t(m_db);
        m_db.lockTables({s("KOT"), s("Misc_exp")}); // both marked before either posts, as the register does
        const QDateTime now = Clock::now();
        const ChargeMarkResult k =
            WriteKotMarks(m_db, mark, tickets, {gLoginId, now, m_setup, Clock::workstation().date()});
        // The misc bills are tried only once the tickets are written. Otherwise m repeats the
        // tickets' result, and the test below handles both cases at once.
        const ChargeMarkResult m =
            k.outcome == ChargeMarkOutcome::Written
                ? WriteMiscMarks(m_db, mark, bills, {gLoginId, now, m_setup, Clock::workstation().date()})
                : k;
        if (k.outcome != ChargeMarkOutcome::Written || m.outcome != ChargeMarkOutcome::Written)
            return s("refused: ") + (k.notice ? k.notice->text : m.notice ? m.notice->text : s("stale"));
        t.commit();
        return s("written");
    });
    return s("marking %1 (%2): %3")
        .arg(complimentary ? s("complimentary") : s("separate"), marked.join(s(", ")), result);
}

QString DeskWork::batch()
{
    // Runs outside asSave(), so the watcher is not told of it. Issues are only counted into the
    // words and do not stop the work.
    const RepostReport report = RepostBatch(m_db).run();
    int done = 0;
    for (const RepostTally& t : report.tallies)
        done += t.done();
    return s("re-posting batch over %1 documents, %2 issues").arg(done).arg(report.issues.size());
}

QString DeskWork::wipe()
{
    UtilityStore::wipeData(m_db);
    m_chainNights.clear(); // the keys start again
    // Rooms and guests come back under the same keys as before. The counters for book, GR and call
    // numbers run on, the clock keeps its time, and m_setup remains the one join() loaded.
    masters();
    return s("data wipe");
}

// ---- calls the exchange recorded, and their posting

QString DeskWork::callsInHouse()
{
    return calls("in-house", s("reservation_realCHECKOUT IS NULL AND hotelbillno IS NULL"));
}

QString DeskWork::callsCheckedOut()
{
    return calls("checked-out", s("reservation_realCHECKOUT IS NOT NULL AND hotelbillno IS NULL"));
}

QString DeskWork::callsBilled()
{
    return calls("billed", s("hotelbillno IS NOT NULL"));
}

QString DeskWork::calls(const char* which, const QString& staysSql)
{
    const auto stay =
        pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 "
               "AND reservation_realCHECKIN IS NOT NULL AND ") +
             staysSql + s(" ORDER BY reservation_ID"));
    if (!stay)
        return s("no %1 stay to record calls for").arg(s(which));
    // The extension comes from the room the stay has now, since the calls are recorded by
    // extension and not by guest.
    const Row row = *m_db.first(s("SELECT s.reservation_realCHECKIN, s.reservation_realCHECKOUT, "
                                  "r.room_number_dataextn FROM RESERVATION_CHECKIN_WALKIN s INNER JOIN "
                                  "room_number r ON r.room_number_ID = s.room_number_ID WHERE "
                                  "s.reservation_ID = ?"),
                                {*stay});
    const QDateTime in = row.dateTime(s("reservation_realCHECKIN"));
    // A guest still in house can have called up to now, one who has left only up to the real
    // check-out. The calls below are spread over that span.
    const QDateTime out = row.isNull(s("reservation_realCHECKOUT"))
                              ? Clock::now()
                              : row.dateTime(s("reservation_realCHECKOUT"));
    const QString extension = row.text(s("room_number_dataextn"));
    static const char* const kNumbers[] = {"2345678", "0221234567", "00441234567"};
    QStringList moments;
    std::vector<qint64> recorded;
    for (int i = 0, n = 1 + below(3); i < n; ++i) {
        // A check-out before the check-in would give a negative span, which is cut to zero and
        // puts the call at the check-in itself. Otherwise both ends are possible: a stay of 86,400
        // seconds draws an offset from 0 to 86,400.
        const qint64 span = std::max<qint64>(in.secsTo(out), 0);
        const QDateTime at = in.addSecs(span > 0 ? qint64(m_random.bounded(quint64(span) + 1)) : 0);
        // The key is given explicitly, counted on from the desk's base, and kept, because only
        // these calls are looked up again after the run.
        recorded.push_back(m_options.numberBase + ++m_call);
        m_db.exec(s("INSERT INTO PHONEdet (PHdetID, EXT2, PHNO, PHDATE, PHTIME, PHDUR, PHAMT, PHDATETIME) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {recorded.back(), extension, s(kNumbers[below(3)]), at.date(), at.time(),
                   double(10 + below(600)), 0.0, at});
        moments << at.toString(s("dd/MM hh:mm:ss"));
    }
    // One transaction for the run, its calls' misc bills saved as one set.
    const CallPostingRun run = asSave(s("call posting"), [&] {
        return PostPhoneCalls(m_db, {s("PUNE"), s("INDIA")});
    });
    CallTally& tally = m_callTally[s(which)];
    // The run's own count may include calls that were waiting from earlier steps. The ones
    // recorded here are therefore checked one by one: a call is posted once its row names a misc
    // bill.
    int posted = 0;
    for (qint64 id : recorded)
        if (!m_db.scalar(s("SELECT Misc_exp_ID FROM PHONEdet WHERE PHdetID = ?"), {id}).isNull())
            ++posted;
    tally.recorded += int(recorded.size());
    tally.posted += posted;
    return s("%1 calls from extension %2 during %3 stay %4 at %5, %6 of them posted; the run: %7 posted, %8 "
             "skipped%9, %10 of billed stays not posted")
        .arg(recorded.size())
        .arg(extension, s(which))
        .arg(*stay)
        .arg(moments.join(s(", ")))
        .arg(posted)
        .arg(run.posted)
        .arg(run.skipped)
        .arg(run.skipped > 0 ? s(" (") + run.skipReason + s(")") : QString())
        .arg(run.billedStays.size());
}

// ---- the records two desks save again at once

std::optional<qint64> DeskWork::noted(Noted kind, int n)
{
    // Counts from 0 in key order, oldest first, and gives none past the end. The statements behind
    // resavable() end with their ORDER BY, which is why the limit can simply be added.
    const auto row = m_db.first(resavable(kind) + s(" LIMIT 1 OFFSET ?"), {n});
    if (!row)
        return std::nullopt;
    return row->value(0).toLongLong();
}

// Every kind follows the same course: load, remember the old note, put in the new one, call
// between, save. Since between runs while the loaded record is held, a caller can use it to let a
// second desk load or save the same record. It is not called when the record is gone, so a caller
// waiting in it must not count on being reached. Unlike in saveBillOf(), an empty function is not
// allowed here and would throw.
DeskWork::NoteSave DeskWork::saveNote(Noted kind, qint64 id, const QString& note,
                                      const std::function<void()>& between)
{
    NoteSave r;
    const auto refused = [&](const QString& text) {
        r.refusal = text;
        return r;
    };
    switch (kind) {
    case Noted::Stay: {
        const std::optional<StayEntry> loaded = loadedStay(m_db, id);
        if (!loaded)
            return refused(s("gone"));
        StayEntry e = *loaded;
        r.before = e.values.value(s("reservation_remark")).toString();
        e.values[s("reservation_remark")] = note;
        e.setup = m_setup;
        between();
        const StaySaveResult saved = asSave(pairSaveKind(kind), [&] { return SaveLikeItsWindow(m_db, e); });
        r.saved = saved.savedId > 0;
        if (!r.saved)
            r.refusal = saved.refusal ? saved.refusal->text : s("not saved");
        return r;
    }
    case Noted::Ticket: {
        auto ticket = KotStore::load(m_db, id);
        if (!ticket)
            return refused(s("gone"));
        r.before = ticket->remarks;
        ticket->remarks = note;
        between();
        const KotSaveResult saved = asSave(pairSaveKind(kind), [&] {
            return KotStore::save(m_db, *ticket, {{}, m_setup, Clock::workstation().date()});
        });
        r.saved = saved.saved();
        r.refusal = saved.saved() ? QString() : saved.text;
        return r;
    }
    case Noted::MiscBill: {
        auto bill = MiscBillStore(m_db).load(id);
        // The note of a misc bill is the detail of its first line, so a bill without lines has no
        // place for one and is treated as gone.
        if (!bill || bill->lines.empty())
            return refused(s("gone"));
        r.before = bill->lines.front().detail;
        bill->lines.front().detail = note;
        between();
        const MiscSaveResult saved =
            asSave(pairSaveKind(kind), [&] { return MiscBillStore(m_db).save(*bill, m_setup); });
        r.saved = saved.outcome == MiscSaveResult::Outcome::Saved;
        r.refusal = r.saved ? QString() : saved.notice.text;
        return r;
    }
    case Noted::Voucher: {
        const auto v = ReceiptVoucherStore(m_db).load(id);
        if (!v)
            return refused(s("gone"));
        VoucherEntry e = StoredVoucherEntry(*v);
        r.before = e.description;
        e.description = note;
        between();
        const VoucherSaveResult saved = asSave(
            pairSaveKind(kind), [&] { return SaveVoucher(m_db, e, m_setup, Clock::workstation().date()); });
        r.saved = saved.saved();
        r.refusal = r.saved ? QString() : saved.refusal->text;
        return r;
    }
    case Noted::Bill: {
        RoomBillStore store(m_db, roomBillWindowKind().store);
        auto loaded = store.load(id);
        if (std::holds_alternative<BillStoreRefusal>(loaded))
            return refused(s("gone"));
        RoomBillDocument doc = std::get<RoomBillDocument>(loaded);
        r.before = doc.description;
        doc.description = note;
        between();
        const BillSaveResult saved = asSave(pairSaveKind(kind), [&] {
            return store.save(doc, {m_setup, Clock::workstation().date()});
        });
        const auto* refusal = std::get_if<BillStoreRefusal>(&saved);
        r.saved = !refusal;
        r.refusal = refusal ? refusal->notice.text : QString();
        return r;
    }
    }
    return r;
}

QString DeskWork::noteOf(Noted kind, qint64 id)
{
    static const char* const kNotes[] = {
        "SELECT reservation_remark FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?",
        "SELECT RemarksDesc FROM KOT WHERE KOT_id = ?",
        "SELECT description FROM Misc_exp_details WHERE Misc_exp_ID = ? ORDER BY sno",
        "SELECT description FROM receipt_payment WHERE recpt_pay_id = ?",
        "SELECT description_b FROM HotelBILL WHERE hotelBill_ID = ?",
    };
    // For a misc bill the statement returns every line in order of sno and the first is taken, the
    // same line saveNote() writes to.
    return m_db.scalar(s(kNotes[int(kind)]), {id}).toString();
}

// ---- another desk's save between a window's load and its save

// The bill of a stay in house is worked out; before it is saved, the stay is saved again at the
// other desk with another rate or other persons. The bill's save is refused.
QString DeskWork::stayUnderOpenBill()
{
    const auto stay =
        pick(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND "
               "hotelbillno IS NULL AND reservation_realCHECKIN IS NOT NULL ORDER BY reservation_ID"));
    if (!stay)
        return s("no stay whose bill to open");
    QString changed; // the column the other desk saved
    // The change to the stay is passed in as between, so it happens after the bill is worked out
    // and paid but before it is saved.
    QString words = saveBillOf(*stay, [&] {
        const std::optional<StayEntry> loaded = loadedStay(m_db, *stay);
        if (!loaded)
            return s("its stay is gone");
        StayEntry e = *loaded;
        QString what;
        if (chance(50)) {
            const Money rate = amount(800, 3000);
            e.values[s("reservation_rateROOM")] = QVariant::fromValue(rate);
            what = s("rate ") + money(rate);
        } else {
            const double adults = 1.0 + below(3);
            e.values[s("reservation_ADULTS")] = adults;
            what = s("%1 adults").arg(adults);
        }
        e.setup = m_setup;
        const StaySaveResult r = asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, e); });
        // Set only if the other desk's save went through. The column's name then tells the check
        // below what has to survive.
        if (r.savedId > 0)
            changed = what.startsWith(s("rate")) ? s("reservation_rateROOM") : s("reservation_ADULTS");
        return s("stay %1 saved again at the other desk, %2: %3")
            .arg(*stay)
            .arg(what, r.savedId > 0 ? s("saved") : refusalText(r.refusal));
    });
    // Refused, the bill is now and then taken as it now stands and saved.
    const QString sql = s("SELECT %1 FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?").arg(changed);
    // An empty changed means there was no conflict, and a null hotelbillno means the open bill was
    // not saved; both must hold before the bill is built again. The statement above has no column
    // name until changed is set, so it must not be run outside this test.
    if (!changed.isEmpty() &&
        m_db.scalar(s("SELECT hotelbillno FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {*stay})
            .isNull() &&
        chance(50)) {
        const std::optional<Row> left = m_db.first(sql, {*stay});
        words += s("; as it now stands: ") + saveBillOf(*stay);
        checkStillStands(m_db, s("the bill of stay %1").arg(*stay), sql, *stay, left);
    }
    return s("under its open bill: ") + words;
}

// A booking with a live advance is loaded and its receipt dialog given more lines; before the booking
// is saved, the other desk voids the advance or changes it in the voucher window. The booking's save
// is refused and the advance stays as the other desk left it.
QString DeskWork::advanceUnderOpenBooking()
{
    // A booking with several live advances appears once for each of them and is that much more
    // likely to be drawn.
    const auto stay =
        pick(s("SELECT s.reservation_ID FROM RESERVATION_CHECKIN_WALKIN s INNER JOIN "
               "receipt_payment r ON r.reservation_ID = s.reservation_ID AND r.against_reser = 1 "
               "AND r.activate_delete = 0 WHERE s.activate_delete = 0 AND s.hotelbillno IS NULL "
               "ORDER BY s.reservation_ID"));
    if (!stay)
        return s("no booking with an advance");
    StayEntry e = *loadedStay(m_db, *stay);
    // Names the advance as the receipt dialog found it, and tells the other desk below which
    // voucher to touch. It must not be read again before the save: a fresh basis would already
    // know of the other desk's change, and there would be no conflict left.
    const BookingReceiptBasis basis = LoadBookingReceiptBasis(m_db, *stay);
    e.receipt = receiptOf(VoucherKind::Received, {{amount(100, 900), 0}, {amount(10, 90), 2}});
    e.receipt.basis = basis;
    e.setup = m_setup;
    QString meanwhile;
    if (chance(50)) {
        const VoidRefusal v =
            asSave(s("receipt void"), [&] { return ReceiptVoucherStore(m_db).voidVoucher(basis.voucherId); });
        meanwhile = s("advance %1 voided at the other desk: %2")
                        .arg(basis.voucherId)
                        .arg(v == VoidRefusal::None ? s("voided") : s("refused"));
    } else {
        const auto stored = ReceiptVoucherStore(m_db).load(basis.voucherId);
        if (!stored)
            return s("advance %1 of stay %2 is gone").arg(basis.voucherId).arg(*stay);
        VoucherEntry changed = StoredVoucherEntry(*stored);
        if (!changed.lines.empty())
            changed.lines.front().amount += amount(5, 50);
        const VoucherSaveResult v = asSave(s("receipt re-save"), [&] {
            return SaveVoucher(m_db, changed, m_setup, Clock::workstation().date());
        });
        meanwhile = s("advance %1 changed at the other desk: %2")
                        .arg(basis.voucherId)
                        .arg(v.saved() ? s("saved") : s("refused: ") + v.refusal->text);
    }
    const StaySaveResult r = asSave(s("stay re-save"), [&] { return SaveLikeItsWindow(m_db, e); });
    return s("booking %1 with advance now %2; meanwhile %3; its save: %4")
        .arg(*stay)
        .arg(money(e.receipt.total), meanwhile, r.savedId > 0 ? s("saved") : refusalText(r.refusal));
}

// A ticket, misc bill, receipt or bill is loaded, the oldest of its kind, whose key the wipe gives back
// first; the data is wiped and new documents of every kind are saved. The old window's save is refused.
QString DeskWork::windowAcrossWipe()
{
    const auto oldest = [this](const QString& sql) -> std::optional<qint64> {
        const auto row = m_db.first(sql + s(" LIMIT 1"));
        return row ? std::optional(row->value(0).toLongLong()) : std::nullopt;
    };
    const int kind = below(4);
    // Each branch copies its loaded document into this function, because it has to outlive both
    // the branch and the wipe. The old window's save is called directly and not through asSave(),
    // so the watcher does not hear of it.
    std::function<bool()> oldSave;
    QString what;
    if (kind == 0) {
        const auto id = oldest(s("SELECT KOT_id FROM KOT WHERE activate_delete = 0 AND hotelbillno IS NULL "
                                 "ORDER BY KOT_id"));
        if (!id)
            return s("no ticket to hold open across the wipe");
        auto t = KotStore::load(m_db, *id);
        what = s("ticket %1").arg(*id);
        oldSave = [this, t]() mutable {
            t->remarks = s("the old window");
            return KotStore::save(m_db, *t, {{}, m_setup, Clock::workstation().date()}).saved();
        };
    } else if (kind == 1) {
        const auto id = oldest(s("SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 AND hotelbillno "
                                 "IS NULL ORDER BY Misc_exp_ID"));
        if (!id)
            return s("no misc bill to hold open across the wipe");
        auto b = MiscBillStore(m_db).load(*id);
        what = s("misc bill %1").arg(*id);
        oldSave = [this, b] {
            return MiscBillStore(m_db).save(*b, m_setup).outcome == MiscSaveResult::Outcome::Saved;
        };
    } else if (kind == 2) {
        const auto id =
            oldest(s("SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 AND "
                     "hotelbillno IS NULL AND ADVFinal = 0 AND against_reser = 0 ORDER BY recpt_pay_id"));
        if (!id)
            return s("no voucher to hold open across the wipe");
        const VoucherEntry e = StoredVoucherEntry(*ReceiptVoucherStore(m_db).load(*id));
        what = s("voucher %1").arg(*id);
        oldSave = [this, e] { return SaveVoucher(m_db, e, m_setup, Clock::workstation().date()).saved(); };
    } else {
        const auto id =
            oldest(s("SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0 ORDER BY hotelBill_ID"));
        if (!id)
            return s("no bill to hold open across the wipe");
        const std::optional<RoomBillDocument> loaded = loadedBill(m_db, *id);
        if (!loaded)
            return s("bill %1 is gone").arg(*id);
        RoomBillDocument doc = *loaded;
        what = s("bill %1").arg(*id);
        oldSave = [this, doc]() mutable {
            return std::holds_alternative<SavedBill>(RoomBillStore(m_db, roomBillWindowKind().store)
                                                         .save(doc, {m_setup, Clock::workstation().date()}));
        };
    }
    // The wipe has to come after the load and before the new documents, or no key would be given
    // out a second time. The braces of the list below run its calls from left to right, so the
    // stay exists before its check-in, ticket, misc bill, voucher and bill are tried.
    wipe();
    // New documents take the keys back: a stay in house, then one of each kind.
    QStringList fresh{newStay(), checkIn(), ticket(), miscBill(), voucher(), bill()};
    // The result only goes into the words. No exception is thrown if the old window's save goes
    // through, so whoever reads the step has to judge it.
    const bool saved = oldSave();
    return s("%1 held open across a data wipe; then %2; the old window's save: %3")
        .arg(what, fresh.join(s("; ")), saved ? s("saved") : s("refused"));
}

// ---- history

const QString DeskWork::kHistory = QStringLiteral("HISTORY");

// 200 a day: six in ten in the series the tickets, misc bills and bills post in (the seeded journal
// type), three receipts, one payment.
void DeskWork::fillHistory(Database& db, qint64 vouchers, const QDate& before)
{
    struct Series
    {
        qint64 type;
        qint64 voucher;
        const char* book;
        qint64 number = 0;
    };
    Series series[] = {{3, 3, "JOURNAL"}, {1, 1, "RECEIPT"}, {2, 2, "PAYMENT"}};
    const int shares[] = {3, 3, 3, 3, 3, 3, 1, 1, 1, 2}; // by tenths: which series
    constexpr qint64 kPerDay = 200;
    // The days are counted back so that every voucher lies before the given date. For 1,000
    // vouchers the first day is six days earlier and the last voucher falls two days before it.
    const QDate firstDay = before.addDays(-(vouchers / kPerDay + 1));
    const QString headerHead = QStringLiteral("INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, "
                                              "VoucherNo, VoucherNo_num, VoucherNo_moves, "
                                              "voucher, book, v_id, billdet1, billdet2, pdate)");
    const QString lineHead =
        QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, v_id, book, "
                       "billdet1, billdet2, cd, debit, credit, pdate, Date, ordno)");
    // The serial and both keys go on from the largest present; an empty table gives 0 and so a
    // start at 1. They are read once, before the loop, so nothing else may add ledger rows while
    // the fill runs.
    const qint64 firstSerial =
        db.scalar(QStringLiteral("SELECT MAX(vcsno_num) FROM gledger_details")).toLongLong();
    const qint64 firstHeader =
        db.scalar(QStringLiteral("SELECT MAX(Gledg_det_id) FROM gledger_details")).toLongLong();
    const qint64 firstLine = db.scalar(QStringLiteral("SELECT MAX(GLID) FROM GLEDGER")).toLongLong();
    for (qint64 done = 0; done < vouchers;) {
        // Up to 2,000 vouchers go into one transaction, with twice as many ledger lines. The inner
        // loop advances done as well, so the outer one goes on where the last batch ended and the
        // final batch may be shorter.
        Transaction tx(db);
        std::vector<SqlParams> headers;
        std::vector<SqlParams> lines;
        for (int i = 0; i < 2000 && done < vouchers; ++i, ++done) {
            Series& s = series[shares[done % 10] - 1];
            const QDate day = firstDay.addDays(done / kPerDay);
            const QString serial = QString::number(firstSerial + done + 1);
            const QString number = QString::number(++s.number);
            headers.push_back({firstHeader + done + 1, serial, firstSerial + done + 1, number, s.number, 1,
                               s.voucher, QString::fromLatin1(s.book), s.type, kHistory, serial, day});
            // Each voucher balances: side 0 is a debit of 100 on #1, side 1 a credit of 100 on #3.
            // Line keys go up in pairs, so voucher 0 takes the first and second free key and
            // voucher 1 the third and fourth.
            for (int side = 0; side < 2; ++side)
                lines.push_back({firstLine + 2 * done + side + 1, serial, number, s.voucher, s.type,
                                 QString::fromLatin1(s.book), kHistory, serial,
                                 side ? QStringLiteral("C") : QStringLiteral("D"), side ? 0 : 100,
                                 side ? 100 : 0, day, day,
                                 side ? QStringLiteral("#3") : QStringLiteral("#1")});
        }
        db.insertRows(headerHead, headers);
        db.insertRows(lineHead, lines);
        tx.commit();
    }
    // Fresh statistics, as a running database's own analysis keeps them.
    db.exec(QStringLiteral("ANALYZE gledger_details"));
    db.exec(QStringLiteral("ANALYZE GLEDGER"));
}

// 300 a day, as a busy hotel takes them: nine receipts to one payment, a quarter of them final ones on
// bills, one in twenty against a separate bill; two in three name a stay, each stay about three.
void DeskWork::fillReceipts(Database& db, qint64 vouchers, const QDate& before)
{
    constexpr qint64 kPerDay = 300;
    // Far above any key the desks draw: no save ever reads them as its own.
    constexpr qint64 kGone = 1'000'000'000;
    const QDate firstDay = before.addDays(-(vouchers / kPerDay + 1));
    // Voucher and log keys continue separately from the largest in their own tables. Both are read
    // once, so no desk may take receipts during the fill.
    const qint64 firstId = db.scalar(s("SELECT MAX(recpt_pay_id) FROM receipt_payment")).toLongLong();
    const qint64 firstLog =
        db.scalar(s("SELECT MAX(recpt_pay_id_log) FROM receipt_payment_log")).toLongLong();
    // Each series goes on from its largest number: (kind, final).
    std::map<std::pair<int, int>, qint64> numbers;
    // 160 and 161 are the character codes stored in recpt_pay_char. Final and other vouchers of
    // each are numbered apart, which makes four running numbers.
    for (int kind : {160, 161})
        for (int final : {0, 1})
            numbers[{kind, final}] =
                db.scalar(s("SELECT MAX(receipt_No) FROM receipt_payment WHERE recpt_pay_char = ? AND "
                            "ADVFinal = ?"),
                          {QString(QChar(kind)), final})
                    .toLongLong();
    const QString header = s("recpt_pay_id, receipt_No, id, date_of_add, recpt_pay_char, Rdate, Rtime, "
                             "GUEST_NUM, total_amt, Recd_by, Description, against_reser, hotelBill_ID, "
                             "reservation_ID");
    const QString voucherHead =
        s("INSERT INTO receipt_payment (%1, hotelbillno, ATTACHED_bill, Activate_delete, ADVFinal, Agnsupp, "
          "row_version)")
            .arg(header);
    const QString logHead = s("INSERT INTO receipt_payment_log (recpt_pay_id_log, %1)").arg(header);
    const QString lineColumns =
        s("sno, amount_p, reason, mode_of_pay, mode_of_pay_int, instrumentno, issue_auth, ordno, ledgername, "
          "AdvFinal");
    const QString lineHead = s("INSERT INTO receipt_payment_details (recpt_pay_id, %1)").arg(lineColumns);
    const QString logLineHead =
        s("INSERT INTO receipt_payment_details_log (recpt_pay_id_log, %1)").arg(lineColumns);
    for (qint64 done = 0; done < vouchers;) {
        Transaction tx(db);
        std::vector<SqlParams> rows;
        std::vector<SqlParams> logs;
        std::vector<SqlParams> lines;
        std::vector<SqlParams> logLines;
        for (int i = 0; i < 2000 && done < vouchers; ++i, ++done) {
            const qint64 id = firstId + done + 1;
            const qint64 logId = firstLog + done + 1;
            const int kind = done % 10 == 9 ? 160 : 161;
            const bool final = done % 4 == 3;
            const bool live = done % 2 == 0;
            // One voucher every two minutes from 08:00: the first of a day is at 08:00 and the
            // last, number 299 counted from 0, at 17:58, so a day's vouchers stay within that day.
            const QDateTime at(firstDay.addDays(done / kPerDay), QTime(8, 0).addSecs(done % kPerDay * 120));
            const SqlValue stay = done % 3 == 2 ? SqlNull : SqlValue(kGone + done / 3);
            const SqlValue bill = final ? SqlValue(kGone + done / 4) : SqlNull;
            const qint64 number = ++numbers[{kind, final ? 1 : 0}];
            const Money total = Money::fromUnits((100 + done % 900) * Money::Scale);
            // The values are matched to columns by position and have to follow the order of the
            // header text above. The voucher adds its own columns after them, while the log puts
            // its key in front, so a change to header must be made here too and then reaches both
            // tables.
            const SqlParams shared{id,
                                   number,
                                   1,
                                   at,
                                   QString(QChar(kind)),
                                   at.date(),
                                   at.time(),
                                   kGone + done / 5,
                                   total,
                                   s("Front desk"),
                                   kHistory,
                                   stay.variant().isNull() ? 0 : 1,
                                   bill,
                                   stay};
            SqlParams row = shared;
            row.insert(row.end(),
                       {live && final ? bill : SqlNull, final, live ? 0 : 1, final, done % 20 == 19, 1});
            rows.push_back(std::move(row));
            SqlParams log{logId};
            log.insert(log.end(), shared.begin(), shared.end());
            logs.push_back(std::move(log));
            // One line in four pays half by card.
            const int parts = done % 4 == 1 ? 2 : 1;
            // With two parts each gets half the total. Totals are whole units, so the halves add
            // up again exactly as long as Money::Scale is even. The same line goes to the voucher
            // and to the log, each under its own key.
            for (int sno = 1; sno <= parts; ++sno) {
                const bool card = sno == 2;
                const SqlParams line{sno,          parts == 1 ? total : Money::fromUnits(total.units() / 2),
                                     s("Room"),    card ? s("Credit Card") : s("Cash"),
                                     card ? 2 : 1, card ? SqlValue(s("4242")) : SqlNull,
                                     SqlNull,      SqlNull,
                                     SqlNull,      final};
                SqlParams voucherLine{id};
                voucherLine.insert(voucherLine.end(), line.begin(), line.end());
                lines.push_back(std::move(voucherLine));
                SqlParams logLine{logId};
                logLine.insert(logLine.end(), line.begin(), line.end());
                logLines.push_back(std::move(logLine));
            }
        }
        // Vouchers are inserted before their lines, and log entries before theirs, so no line
        // comes in ahead of the row it refers to. All four tables are filled in one transaction,
        // so a failure does not leave part of a batch.
        db.insertRows(voucherHead, rows);
        db.insertRows(lineHead, lines);
        db.insertRows(logHead, logs);
        db.insertRows(logLineHead, logLines);
        tx.commit();
    }
}

void DeskWork::removeReceiptHistory(Database& db)
{
    Transaction tx(db);
    // The lines carry no mark of their own and are found through their voucher's description, so
    // they must go before the vouchers; the log is cleared in the same order. Any voucher with
    // this description is removed, whoever wrote it. The ledger rows from fillHistory() are not
    // touched.
    db.exec(s("DELETE FROM receipt_payment_details WHERE recpt_pay_id IN (SELECT recpt_pay_id FROM "
              "receipt_payment WHERE Description = ?)"),
            {kHistory});
    db.exec(s("DELETE FROM receipt_payment WHERE Description = ?"), {kHistory});
    db.exec(s("DELETE FROM receipt_payment_details_log WHERE recpt_pay_id_log IN (SELECT recpt_pay_id_log "
              "FROM receipt_payment_log WHERE Description = ?)"),
            {kHistory});
    db.exec(s("DELETE FROM receipt_payment_log WHERE Description = ?"), {kHistory});
    tx.commit();
}
