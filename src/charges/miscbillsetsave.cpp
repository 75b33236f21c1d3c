/*
 * Saves a set of new misc bills together, sparing the reads that would be repeated for each bill.
 * prepareNew comes first: it refuses what can be refused without locks and builds the vouchers.
 * saveNew then takes the locks, reads keys and checks in one go, posts the vouchers and writes the
 * bills, their lines and their log copies. The two share a MiscNewBills whose lists run parallel,
 * index i being the same bill in each. A refused bill does not stop the others.
 */
#include "miscbillstore.h"

#include "miscamounts.h"
#include "miscbillrows.h"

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
#include "shell/rights.h"

#include <QHash>
#include <QSet>

#include <map>
#include <stdexcept>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The outlets' names the vouchers narrate, in one read for the set.
QHash<qint64, QString> channelNames(Database& db, const std::vector<MiscBill>& bills)
{
    // The set drops repeats, so each outlet is asked for once. prepareNew returns early on an
    // empty set, so the IN list has at least one mark.
    QSet<qint64> outlets;
    for (const MiscBill& bill : bills)
        outlets.insert(bill.outletId);
    QStringList marks;
    SqlParams params;
    for (const qint64 outlet : outlets) {
        marks << s("?");
        params.push_back(outlet);
    }
    QHash<qint64, QString> names;
    for (const Row& row :
         db.select(s("SELECT Channelid, ChannelName FROM ChannelMaster WHERE Channelid IN (") +
                       marks.join(s(", ")) + s(")"),
                   params))
        names.insert(row.integer(s("Channelid")), row.text(s("ChannelName")));
    return names;
}

} // namespace

// Fills, for each bill, either refused[i] or vouchers[i], and prepared[i] only where there is a
// real voucher to post. saveNew relies on this when it reads vouchers[i] without testing it.
MiscNewBills MiscBillStore::prepareNew(std::vector<MiscBill> bills, const PostingSetup& setup,
                                       const MiscSaveOptions& options)
{
    MiscNewBills set{.bills = std::move(bills), .options = options};
    const std::size_t count = set.bills.size();
    set.refused.resize(count);
    set.vouchers.resize(count);
    set.prepared.resize(count);
    if (count == 0)
        return set;
    // The right, the names and the posting set-up are the same for every bill: each is read once.
    const bool denied = IsAddDenied(gLoginId, options.rightsKey, 0, gUserLevel) != 0;
    const SetupReadAhead ahead(m_db);
    const QHash<qint64, QString> channels =
        options.withMode ? channelNames(m_db, set.bills) : QHash<qint64, QString>();
    const QDate postingDay = Clock::workstation().date();
    LedgerPoster poster(m_db);
    for (std::size_t i = 0; i < count; ++i) {
        const MiscBill& bill = set.bills[i];
        // A bill that already has an id would be given a second one by saveNew, so it is a
        // caller's error and ends the whole set, not just this bill.
        if (bill.id > 0)
            throw std::invalid_argument("only new misc bills are saved as a set");
        // The net tested is worked out afresh from total and discount; bill.net is not looked at
        // here. As this comes before the rights test, a bill with a bad discount reports the
        // discount even to a user who may not add bills.
        if (const auto refusal = discountRefusal(bill.total, bill.discountPercent, bill.discount,
                                                 miscNetAfter(bill.total, bill.discount))) {
            set.refused[i] = MiscRows::refused(*refusal, MiscRows::kError);
            continue;
        }
        if (denied) {
            set.refused[i] = MiscRows::refused(MiscRows::kAddRefused, MiscRows::kError);
            continue;
        }
        // The older window writes no mode, so its bill posts nothing.
        if (!options.withMode) {
            set.vouchers[i] = MiscVoucherRemoved{};
            continue;
        }
        // The bill has no key yet, hence the 0; saveNew puts the real document id into the
        // prepared voucher. The result may also be a notice instead of a voucher, which stays in
        // vouchers[i] and becomes the bill's refusal in saveNew.
        set.vouchers[i] = MiscBillVoucher(m_db, MiscRows::voucherFigures(bill, channels.value(bill.outletId)),
                                          0, setup, postingDay);
        if (const auto* built = std::get_if<LedgerVoucher>(&*set.vouchers[i]))
            set.prepared[i] = poster.prepare(*built);
    }
    return set;
}

// Results come back in the order of the bills, with the refusals of prepareNew copied in. Needs a
// set filled by prepareNew, and changes it: the document ids are written into its prepared
// vouchers.
std::vector<MiscSaveResult> MiscBillStore::saveNew(MiscNewBills& set)
{
    const MiscSaveOptions& options = set.options;
    std::vector<MiscSaveResult> results(set.bills.size());
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < set.bills.size(); ++i) {
        if (set.refused[i])
            results[i] = *set.refused[i];
        else
            candidates.push_back(i);
    }
    if (candidates.empty())
        return results;

    Transaction tx(m_db);
    // A run already open on this database is used and left to its owner. Only when there is none
    // is one begun here, and only that one is sent at the end.
    std::optional<VoucherKeyRun> ownRun;
    if (!VoucherKeyRun::of(m_db))
        ownRun.emplace(m_db, VoucherWrites::Held);
    const QDateTime now = Clock::now();
    // Taken before the keys are drawn; otherwise another station could draw the same next numbers,
    // or bill a stay between the check and the write.
    m_db.lockTables(saveLocks());

    // What each bill's checks need, read with the keys in one statement under the locks: its stay's bill,
    // its book number and the records it names, each asked once for the set.
    KeyDraw draw;
    // These maps hold positions in the draw, not answers: the answers can be read only after
    // draw.run.
    QHash<qint64, int> stayAt;
    QHash<QString, int> bookAt;
    std::map<std::pair<qint64, qint64>, NamedRecords> named; // by outlet and guest
    for (const std::size_t i : candidates) {
        const MiscBill& bill = set.bills[i];
        if (MiscRows::onStay(bill, options) && !stayAt.contains(bill.stayId))
            stayAt.insert(bill.stayId, draw.read(StayChargeStateSql(), {bill.stayId}));
        if (const auto bookNo = MiscRows::checkedBookNo(bill, options); bookNo && !bookAt.contains(*bookNo))
            bookAt.insert(*bookNo, draw.read(MiscRows::bookTakenSql(), {*bookNo, 0}));
        // Outlet and guest form the key together, so ten bills of one outlet for one guest are
        // checked by a single entry. The guest is 0 where the save names none.
        const std::pair key{bill.outletId, MiscRows::namedGuest(bill, options)};
        if (!named.contains(key)) {
            NamedRecords& records = named[key];
            records.outlet(bill.outletId, bill.outletShown).guest(key.second, bill.guestName);
            records.addTo(m_db, draw);
        }
    }
    const int idAt = draw.next(s("Misc_exp"), s("Misc_exp_ID"));
    const int numberAt = draw.next(s("Misc_exp"), s("Misc_exp_No"));
    const int logAt = draw.next(s("Misc_exp_log"), s("Misc_exp_logID"));
    const int versionAt = RowVersion::initialRead(draw, s("Misc_exp"));
    draw.run(m_db);
    qint64 id = draw.key(idAt);
    qint64 number = draw.key(numberAt);
    qint64 logId = draw.key(logAt);
    // One starting version serves all the new bills.
    const qint64 version = RowVersion::initialOf(draw, versionAt);

    // Whether any of the keys the bills take has a voucher is read once for them all.
    QStringList ahead;
    QList<QDate> datesAhead;
    // Lists the most keys the set can use. With a first id of 101 and three candidates these are
    // 101, 102 and 103; if one bill is refused, 103 goes unused.
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        ahead << QString::number(id + qint64(k));
        datesAhead << set.bills[candidates[k]].date;
    }
    VoucherKeyRun::of(m_db)->documentsAhead(ahead);
    // So are the places their numbers take among later ones.
    VoucherKeyRun::of(m_db)->documentDatesAhead(datesAhead);

    // The bills' rows by the columns they write (a card bill writes its card's digits too).
    std::map<QStringList, std::vector<SqlParams>> headers;
    std::vector<SqlParams> lines;
    std::vector<SqlParams> logs;
    std::vector<SqlParams> logLines;
    // Book numbers accepted earlier in this set. Their bills are not inserted until the end, so
    // the read in the draw cannot know them.
    QSet<QString> booksTaken;
    LedgerPoster poster(m_db);
    for (const std::size_t i : candidates) {
        const MiscBill& bill = set.bills[i];
        // A bill that is not on a stay has no entry in stayAt and passes -1 as its position.
        const StayChargeState stayState =
            StayChargeStateAt(draw, MiscRows::onStay(bill, options) ? stayAt.value(bill.stayId) : -1);
        const auto bookNo = MiscRows::checkedBookNo(bill, options);
        if (stayState == StayChargeState::Billed) {
            results[i] = MiscRows::refused(kBillLockedNotice);
            continue;
        }
        if (stayState == StayChargeState::Deleted) {
            results[i] = MiscRows::refused(kStampNotice);
            continue;
        }
        // Taken by a stored bill or by an earlier one of the set. If two bills both carry book
        // number 55, the first is saved and the second refused; had the first been refused, 55
        // would still be free for the second.
        if (bookNo && (!draw.value(bookAt.value(*bookNo)).isNull() || booksTaken.contains(*bookNo))) {
            results[i] = MiscRows::refused(kBookTaken, MiscRows::kError);
            continue;
        }
        if (const auto gone = named.at({bill.outletId, MiscRows::namedGuest(bill, options)}).missing(draw)) {
            results[i] = MiscRows::refused(*gone);
            continue;
        }
        // Its voucher first: a refused one leaves the bill unwritten and its keys to the next.
        QString voucherNo;
        std::optional<PostingNotice> refusal;
        const MiscVoucher& voucher = *set.vouchers[i];
        if (std::holds_alternative<MiscVoucherRemoved>(voucher)) {
            // Nothing is posted for this bill; the call asks for any voucher under its outlet and
            // key to be removed.
            poster.removeVoucher(QString::number(bill.outletId), QString::number(id));
        } else if (const auto* notice = std::get_if<PostingNotice>(&voucher)) {
            refusal = *notice;
        } else {
            PreparedVoucher& prepared = *set.prepared[i];
            // Must be set before posting, as the voucher was prepared while the bill had no id.
            prepared.voucher.documentId = QString::number(id);
            const PostingResult posted = poster.post(prepared);
            if (posted.posted())
                voucherNo = posted.number;
            else
                refusal = noticeFor(posted.refusal);
        }
        // Only this bill is left out. The transaction goes on for the others, and since the keys
        // are not advanced, the next bill takes the same id and number.
        if (refusal) {
            results[i] = {MiscSaveResult::Outcome::RolledBack, {refusal->text, refusal->title}};
            continue;
        }
        const MiscRows::Header header = MiscRows::newHeader(bill, options, id, number, now, version);
        // Rows with the same columns are gathered because one insertRows call has a single column
        // list. Cash and card bills therefore end up in separate groups.
        headers[header.columns].push_back(header.values);
        const std::vector<SqlParams> billLines = MiscRows::lines(id, bill);
        lines.insert(lines.end(), billLines.begin(), billLines.end());
        logs.push_back(MiscRows::log(bill, logId, id, number, options.withMode, options.logsOutletAndMode));
        // The same lines again, this time under the log copy's key.
        const std::vector<SqlParams> copied = MiscRows::lines(logId, bill);
        logLines.insert(logLines.end(), copied.begin(), copied.end());
        if (bookNo)
            booksTaken.insert(*bookNo);
        results[i] = {MiscSaveResult::Outcome::Saved, {}, id, number, voucherNo};
        // The three keys move only after a bill is accepted, which keeps them free of gaps: if the
        // first of three bills takes 101 and the second is refused, the third gets 102.
        ++id;
        ++number;
        ++logId;
    }
    // Written only after the last bill has been checked, headers before the lines that refer to
    // them.
    for (const auto& [columns, rows] : headers)
        m_db.insertRows(MiscRows::headerInsert(columns), rows);
    m_db.insertRows(MiscRows::linesInsert(), lines);
    m_db.insertRows(MiscRows::logInsert(options.logsOutletAndMode), logs);
    m_db.insertRows(MiscRows::logLinesInsert(), logLines);
    // A run begun here ends here: what it held goes now.
    if (ownRun)
        ownRun->sendHeld();
    // Comes after the held voucher writes are sent, so that vouchers and bills are committed
    // together.
    tx.commit();
    return results;
}
