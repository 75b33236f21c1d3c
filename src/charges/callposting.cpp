/*
 * Turns the recorded calls that have no bill yet into misc bills and links each call to the bill
 * it made. PostPhoneCalls reads the uncharged rows, the tariffs and the room holders once, and
 * callBill then gives either a bill or a finished outcome for each call. postAsSet saves the bills
 * together in a nested transaction; if it answers false, PostPhoneCall saves them one by one. Both
 * ways read a save's answer through postingOf and end in linkCalls, which touches only rows still
 * uncharged, so a call cannot be linked twice. Outcomes are kept at the call's own index until the
 * final tally.
 */
#include "callposting.h"

#include "miscbill.h"
#include "miscbillstore.h"

#include "common/database.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/values.h"
#include "ledger/postingsetup.h"
#include "ledger/voucherkeys.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <variant>

namespace {

// The bytes are read as Latin-1, so a literal passed here must not hold UTF-8 text beyond ASCII:
// each of its bytes would become a character of its own.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// 5.00 in the integer units of Money, so that callAmount multiplies whole numbers and not doubles.
constexpr qint64 kUnitPriceUnits = 5 * Money::Scale;
constexpr qsizetype kDescriptionLength = 990;

// A null Misc_exp_ID is the mark of an uncharged call, and linkCalls is what fills it. The order
// by PHdetID decides which skipped call counts as the first.
const QString kUncharged = s("SELECT * FROM PHONEdet WHERE Misc_exp_ID IS NULL ORDER BY PHdetID");
constexpr int kListedBilledCalls = 20;
const QString kRooms = s("SELECT room_number_ID, room_number_number, room_number_dataextn FROM room_number "
                         "ORDER BY room_number_ID");

PhoneCallRecord recordOf(const Row& row)
{
    PhoneCallRecord c;
    c.id = row.integer(s("PHdetID"));
    c.ext1 = row.text(s("EXT1"));
    c.ext2 = row.text(s("EXT2"));
    c.t = row.text(s("T"));
    c.number = row.text(s("PHNO"));
    c.date = row.date(s("PHDATE"));
    c.time = row.time(s("PHTIME"));
    c.duration = row.real(s("PHDUR"));
    c.rate = row.real(s("PHRATE"));
    c.units = row.real(s("PHUNITS"));
    c.amount = row.real(s("PHAMT"));
    // The description alone uses this value; PHDATE and PHTIME pick the stay, date the bill and
    // order the set.
    c.start = row.dateTime(s("PHDATETIME"));
    c.remark = row.text(s("PHREM"));
    return c;
}

} // namespace

CallClass callClassOf(const QString& number)
{
    // The longer prefix has to be tested first, as "00" also begins with "0": "0044" is Isd, "022"
    // is Std, and "2345" or an empty number is Local.
    if (number.startsWith(s("00")))
        return CallClass::Isd;
    if (number.startsWith(u'0'))
        return CallClass::Std;
    return CallClass::Local;
}

qint64 callItemOf(CallClass callClass)
{
    switch (callClass) {
    case CallClass::Std:
        return 10;
    case CallClass::Isd:
        return 11;
    case CallClass::Local:
        break;
    }
    return 12;
}

double defaultUnitSeconds(CallClass callClass)
{
    switch (callClass) {
    case CallClass::Std:
        return 5;
    case CallClass::Isd:
        return 15;
    case CallClass::Local:
        break;
    }
    return 60;
}

qint64 callUnits(double durationSeconds, double secondsPerUnit)
{
    // A call of no or negative length costs no units, so its charge is the recorded amount if that
    // is above zero.
    if (durationSeconds <= 0)
        return 0;
    // A started unit counts whole: 61 seconds at 60 per unit give 1.02, so 2 units, while 60
    // seconds give exactly 1.
    const double units = std::ceil(durationSeconds / secondsPerUnit);
    // The bound lies just under the largest qint64, since converting a double beyond the range is
    // undefined. The finite test also stops a NaN duration and a division by zero. refusedFor
    // knows std::overflow_error and words the reason from it.
    if (!std::isfinite(units) || units >= 9.2e18)
        throw std::overflow_error("call too long to count");
    return qint64(units);
}

Money callAmount(double recorded, qint64 units)
{
    // The product is checked before it is used, as a wrapped one could come out small or negative
    // and pass for a cheap call.
    qint64 fromUnits = 0;
    if (__builtin_mul_overflow(units, kUnitPriceUnits, &fromUnits))
        throw MoneyRangeError();
    const Money unitsAmount = Money::fromUnits(fromUnits);
    const Money recordedAmount = Money::fromDouble(recorded);
    // With 2 units the floor is 10.00: a recorded 12.40 stands, a recorded 3.00 is raised to
    // 10.00. Rounding comes after the choice, so the range check sees the amount that is billed.
    const Money amount = (recordedAmount > unitsAmount ? recordedAmount : unitsAmount).roundedTo2();
    // Past what a box takes, and what every database stores exactly.
    if (!amount.fitsEntry())
        throw MoneyRangeError();
    return amount;
}

void CallTariffs::add(const CallTariffEntry& entry)
{
    // The first entry of a code stays and later ones with the same code are ignored.
    if (!m_byCode.contains(entry.code))
        m_byCode.insert(entry.code, entry);
}

CallTariffEntry CallTariffs::lookUp(const QString& number) const
{
    // Prefixes are tried from the whole number down to one character, so the first hit is the
    // longest. With codes "0" and "022", the number "0221234" stops at "022". An entry with an
    // empty code is never reached.
    for (qsizetype n = number.size(); n >= 1; --n) {
        const auto found = m_byCode.constFind(number.left(n));
        if (found != m_byCode.constEnd())
            return *found;
    }
    // The default entry has 60 in every rate and empty texts. callBill therefore counts 60-second
    // units for an unlisted number of any class, and callDescription names the hotel's own place.
    return {};
}

CallTariffs CallTariffs::load(Database& db)
{
    CallTariffs tariffs;
    for (const Row& row : db.select(s("SELECT * FROM STDISDtarrifList ORDER BY CODE"))) {
        CallTariffEntry e;
        e.code = row.text(s("CODE"));
        // RATE1 to RATE5 land in rates[0] to rates[4]; callBill prices by rates[0].
        for (int i = 0; i < 5; ++i)
            e.rates[i] = row.real(s("RATE%1").arg(i + 1));
        e.station = row.text(s("STATION"));
        e.country = row.text(s("COUNTRY"));
        e.isd = row.text(s("ISD"));
        e.europe = row.text(s("EUROPE"));
        tariffs.add(e);
    }
    return tariffs;
}

CallPlace CallPlace::fromSettings()
{
    return {
        AppSettings::value(s("telephone/hotelCity"), "FO_HOTEL_CITY", s("LOCAL")).toString().toUpper(),
        AppSettings::value(s("telephone/hotelCountry"), "FO_HOTEL_COUNTRY", s("LOCAL")).toString().toUpper()};
}

QString callDescription(const PhoneCallRecord& call, const CallTariffEntry& tariff, const CallPlace& home)
{
    QString station = tariff.station;
    QString country = tariff.country;
    // The two are replaced as a pair and only when both are blank, so a tariff's station is never
    // shown with the hotel's country. A row with a station alone keeps its empty country.
    if (asciiTrim(station).isEmpty() && asciiTrim(country).isEmpty()) {
        station = home.city;
        country = home.country;
    }
    const QString text = s("CALL FOR ") + station + s(", ") + country + s("\r\n") + s(" DETAILS - TIME : ") +
                         displayStamp(call.start) + s(" PHONE NO : ") + call.number + s(", DURATION : ") +
                         numberText(call.duration) + s(" SECONDS");
    // The cut is made on the finished text, so an overlong place name costs the tail, where the
    // number and duration stand.
    return text.left(kDescriptionLength);
}

ExtensionStays ExtensionStays::load(Database& db, const QDateTime& from, const QDateTime& to)
{
    ExtensionStays stays;
    for (const Row& row : db.select(kRooms)) {
        // Rooms without an extension are left out. Several rooms may carry the same one, so all of
        // them are kept under its key.
        const QString extension = asciiTrim(row.text(s("room_number_dataextn")));
        if (!extension.isEmpty())
            stays.m_rooms.insert(extension.toCaseFolded(),
                                 {row.integer(s("room_number_ID")), row.text(s("room_number_number"))});
    }
    // The holders are read for this range of moments, so ask at() only about moments inside it.
    stays.m_holders = RoomHolders::load(db, from, to);
    return stays;
}

std::optional<ExtensionStays::Stay> ExtensionStays::at(const QString& extension,
                                                       const QDateTime& moment) const
{
    // The key is built just as load builds it, so " 12A" finds a room stored as "12a".
    const QString key = asciiTrim(extension).toCaseFolded();
    if (key.isEmpty())
        return std::nullopt;
    std::optional<Stay> found;
    // This is set together with found and compared only once found has a value. The comparison is
    // strict, so of two guests who came at the same moment the one met first stays.
    QDateTime foundSince;
    // constFind gives the first of the entries with this key, and they lie next to each other, so
    // the walk ends at the first different key.
    for (auto it = m_rooms.constFind(key); it != m_rooms.constEnd() && it.key() == key; ++it) {
        const auto holder = m_holders.at(it->id, moment);
        // Rooms that share an extension: the guest who came into a room later holds the line.
        if (holder && (!found || holder->since > foundSince)) {
            found =
                Stay{holder->stayId, holder->guestId, it->number, holder->billed, holder->in, holder->out};
            foundSince = holder->since;
        }
    }
    return found;
}

namespace {

// Both ways of saving pass these same options, so a bill is treated alike whether it goes in with
// the set or alone.
const MiscSaveOptions kCallBillOptions{
    .rightsKey = kCallPostingRightsKey, .withMode = true, .logsOutletAndMode = true};

// The misc bill a call makes, or where it makes none (its stay's bill is saved), what became of it.
std::variant<MiscBill, CallPosting> callBill(const PhoneCallRecord& call, const CallTariffs& tariffs,
                                             const ExtensionStays& stays, const CallPlace& home)
{
    // A call from an extension that no room has, or from a room nobody held at that moment, gives
    // no stay and becomes a complimentary bill.
    const auto stay = stays.at(call.ext2, QDateTime(call.date, call.time));
    // A guest's call is room service on the stay; any other is complimentary and charged to nobody.
    const bool guest = stay && stay->stayId > 0 && stay->guestId > 0;
    // Calls wait for a billed stay run after run: one billed already is not tried again.
    if (guest && stay->billed)
        return CallPosting{.outcome = CallPosting::Outcome::BilledStay, .room = stay->room};

    const CallClass callClass = callClassOf(call.number);
    const CallTariffEntry tariff = tariffs.lookUp(call.number);
    // A tariff row whose first rate is zero or less falls back to the class's default. With a
    // first rate of 30, a call of 61 seconds makes 3 units, so at least 15.00. callAmount and
    // callUnits may throw here, which PostPhoneCalls turns into a refusal of this one call.
    const double unitSeconds = tariff.rates[0] > 0 ? tariff.rates[0] : defaultUnitSeconds(callClass);
    const Money amount = callAmount(call.amount, callUnits(call.duration, unitSeconds));

    MiscBill bill;
    bill.outletId = kTelephoneOutlet;
    bill.date = call.date;
    bill.time = call.time;
    bill.mode = guest ? MiscBillMode::RoomService : MiscBillMode::Complimentary;
    bill.complimentary = !guest;
    // The stay's id is set for guests only, and postingOf relies on that to tell a refusal over a
    // billed stay from any other.
    if (guest) {
        bill.stayId = stay->stayId;
        bill.guestId = stay->guestId;
        bill.roomNo = stay->room;
    }
    // The bill has one line of quantity 1, so the line's price and amount, the net and the total
    // are all the same sum; units appear nowhere on it.
    bill.total = bill.net = amount;
    bill.lines = {
        {1, callItemOf(callClass), QString(), amount, 1, amount, callDescription(call, tariff, home)}};
    return bill;
}

// What a save's answer means for the call.
CallPosting postingOf(const MiscBill& bill, const MiscSaveResult& saved)
{
    // The outcome starts as Posted by default and changes only when the save did not succeed.
    CallPosting posting{.billId = saved.billId, .room = bill.roomNo};
    if (saved.outcome != MiscSaveResult::Outcome::Saved) {
        // A new bill is refused as billed only when its stay's bill is saved.
        posting.outcome = bill.stayId > 0 && saved.notice.text == kBillLockedNotice
                              ? CallPosting::Outcome::BilledStay
                              : CallPosting::Outcome::Refused;
        posting.reason = saved.notice.text;
        posting.billId = 0;
    }
    return posting;
}

// The most calls one statement reads or links: well inside the values a statement binds.
constexpr qsizetype kCallsPerStatement = 2048;

// The calls of those given that are charged by now.
QSet<qint64> chargedCalls(Database& db, const QList<qint64>& calls)
{
    // The ids go in slices: 5000 calls make statements for 2048, 2048 and 904 of them. An empty
    // list runs no statement.
    QSet<qint64> charged;
    for (qsizetype from = 0; from < calls.size(); from += kCallsPerStatement) {
        SqlParams ids;
        const QString marks = keyMarks(calls.mid(from, kCallsPerStatement), ids);
        for (const Row& row :
             db.select(s("SELECT PHdetID FROM PHONEdet WHERE Misc_exp_ID IS NOT NULL AND PHdetID IN (%1)")
                           .arg(marks),
                       ids))
            charged.insert(row.integer(s("PHdetID")));
    }
    return charged;
}

// Links the calls to their bills, a few statements for them all; how many were still uncharged.
qint64 linkCalls(Database& db, const std::vector<std::pair<qint64, qint64>>& links)
{
    qint64 linked = 0;
    for (std::size_t from = 0; from < links.size(); from += std::size_t(kCallsPerStatement)) {
        const std::size_t count = std::min(std::size_t(kCallsPerStatement), links.size() - from);
        QList<qint64> calls;
        for (std::size_t i = from; i < from + count; ++i)
            calls << links[i].first;
        SqlParams params;
        SqlParams ids;
        const QString marks = keyMarks(calls, ids);
        // Each call its own bill; the padding repeats the last call, which the last case gives.
        QString cases;
        // ids may be longer than count because of the padding, so the index is held at the slice's
        // last link: with 3 calls padded to 4, the fourth case repeats the third call and its
        // bill.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto& [call, bill] = links[from + std::min(i, count - 1)];
            // Typed, as the server gives a bare value in a CASE the type of text.
            cases += s(" WHEN ? THEN CAST(? AS BIGINT)");
            params.insert(params.end(), {call, bill});
        }
        // Values bind in the order of their marks in the text: the pairs of the CASE first, then
        // the ids of the IN list.
        params.insert(params.end(), ids.begin(), ids.end());
        // A row charged in the meantime keeps its bill and is missing from the count, which is how
        // the callers notice it.
        linked += db.exec(s("UPDATE PHONEdet SET Misc_exp_ID = CASE PHdetID") + cases +
                              s(" END WHERE Misc_exp_ID IS NULL AND PHdetID IN (") + marks + s(")"),
                          params);
    }
    return linked;
}

// The run's calls that make bills, saved together: the bills in the order of their moments, so that
// their numbers and vouchers' numbers follow it, each back-dated number moved once for them all. False,
// with nothing kept, where a statement failed or a call was charged past the check under the locks.
bool postAsSet(Database& db, const std::vector<PhoneCallRecord>& calls, std::vector<std::size_t> billed,
               std::vector<MiscBill> bills, const PostingSetup& setup, std::vector<CallPosting>& postings)
{
    // billed and bills run in parallel, so positions are sorted here and not either list.
    // billed[k] is in turn an index into calls and postings.
    std::vector<std::size_t> order(billed.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const PhoneCallRecord& x = calls[billed[a]];
        const PhoneCallRecord& y = calls[billed[b]];
        // The id decides between calls of the same minute or second, so equal moments still get a
        // fixed order.
        return std::tuple(x.date, x.time, x.id) < std::tuple(y.date, y.time, y.id);
    });
    std::vector<MiscBill> sorted;
    std::vector<std::size_t> sortedCalls;
    for (const std::size_t k : order) {
        // The bills are moved out and cannot be used again; should the set fail, PostPhoneCall
        // works each one out anew from its call.
        sorted.push_back(std::move(bills[k]));
        sortedCalls.push_back(billed[k]);
    }
    Transaction set(db);
    try {
        MiscBillStore store(db);
        MiscNewBills prepared = store.prepareNew(std::move(sorted), setup, kCallBillOptions);
        // The locks must be held before the charged calls are read, or another run could charge
        // one between the reading and the saving.
        db.lockTables(MiscBillStore::saveLocks());
        // Read under the locks every posting run takes: a run at another desk may have charged some since.
        QList<qint64> ids;
        for (const std::size_t c : sortedCalls)
            ids << calls[c].id;
        const QSet<qint64> chargedSince = chargedCalls(db, ids);
        for (std::size_t k = 0; k < sortedCalls.size(); ++k)
            if (chargedSince.contains(calls[sortedCalls[k]].id))
                prepared.leaveOut(k);
        // The results are read by position: saved[k] and prepared.bills[k] belong to
        // sortedCalls[k], with the places of left-out bills still counted.
        const std::vector<MiscSaveResult> saved = store.saveNew(prepared);
        std::vector<std::pair<qint64, qint64>> links;
        for (std::size_t k = 0; k < sortedCalls.size(); ++k) {
            CallPosting& posting = postings[sortedCalls[k]];
            if (chargedSince.contains(calls[sortedCalls[k]].id)) {
                posting.outcome = CallPosting::Outcome::PostedElsewhere;
                continue;
            }
            posting = postingOf(prepared.bills[k], saved[k]);
            // A refused call gets no link, so its row stays uncharged and the next run takes it up
            // again.
            if (posting.outcome == CallPosting::Outcome::Posted)
                links.emplace_back(calls[sortedCalls[k]].id, posting.billId);
        }
        // Leaving before the commit takes the saved bills back, so no bill remains without its
        // call. The outcomes already written to postings are then wrong, and PostPhoneCalls
        // overwrites each of them.
        if (linkCalls(db, links) != qint64(links.size()))
            return false;
        set.commit();
        return true;
    } catch (const DbError& e) {
        // Without a connection, saving the calls one by one is pointless, so this error goes up
        // and ends the run; any other database error leads to the single saves.
        if (e.cause() == DbError::Cause::ConnectionLost)
            throw;
        return false;
    }
}

// A call that could not be worked out or saved: skipped, and why.
CallPosting refusedFor(const std::exception& error)
{
    CallPosting posting{.outcome = CallPosting::Outcome::Refused};
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        posting.reason = db->userText();
    else if (dynamic_cast<const std::overflow_error*>(&error))
        posting.reason = s("its charge is too large");
    else
        posting.reason = s("it could not be charged");
    return posting;
}

} // namespace

CallPosting PostPhoneCall(Database& db, const PhoneCallRecord& call, const CallTariffs& tariffs,
                          const ExtensionStays& stays, const CallPlace& home, const PostingSetup& setup)
{
    auto made = callBill(call, tariffs, stays, home);
    if (auto* posting = std::get_if<CallPosting>(&made))
        return *posting;
    const MiscBill& bill = std::get<MiscBill>(made);
    // Opened only once there is a bill to save. Within PostPhoneCalls this is a savepoint, so a
    // return without commit undoes this call alone.
    Transaction one(db);
    CallPosting posting = postingOf(bill, MiscBillStore(db).save(bill, setup, kCallBillOptions));
    if (posting.outcome != CallPosting::Outcome::Posted)
        return posting;
    // No row changed means the call was charged in the meantime; the bill just saved is dropped
    // with the uncommitted transaction, so the call is not billed twice.
    if (linkCalls(db, {{call.id, posting.billId}}) != 1)
        return {.outcome = CallPosting::Outcome::PostedElsewhere, .room = posting.room};
    one.commit();
    return posting;
}

CallPostingRun PostPhoneCalls(Database& db, const CallPlace& home)
{
    // This outer transaction holds the whole run: an exception that leaves the function keeps none
    // of the bills, even those whose inner transaction was committed.
    Transaction tx(db);
    // The run's vouchers count their keys on and go to the ledger together, the numbers they take among
    // later ones moved once for them all.
    VoucherKeyRun keys(db, VoucherWrites::Held);
    const PostingSetup setup = LoadPostingSetupForUser(db, gLoginId);
    const CallTariffs tariffs = CallTariffs::load(db);
    std::vector<PhoneCallRecord> calls;
    QDateTime first;
    QDateTime last;
    for (const Row& row : db.select(kUncharged)) {
        calls.push_back(recordOf(row));
        // A call with an invalid moment does not move the range. If no call has a valid one, both
        // ends stay invalid, which ExtensionStays::load takes as no bound.
        const QDateTime at(calls.back().date, calls.back().time);
        if (at.isValid()) {
            first = first.isValid() ? std::min(first, at) : at;
            last = last.isValid() ? std::max(last, at) : at;
        }
    }
    const ExtensionStays stays = ExtensionStays::load(db, first, last);

    // One place for each call, at the same index. The default outcome is Posted, so every path
    // below must write its place or the call would be counted as charged.
    std::vector<CallPosting> postings(calls.size());
    std::vector<std::size_t> billed;
    std::vector<MiscBill> bills;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            auto made = callBill(calls[i], tariffs, stays, home);
            if (auto* posting = std::get_if<CallPosting>(&made)) {
                postings[i] = *posting;
                continue;
            }
            // The index and the bill are added together, as postAsSet pairs the two lists by
            // position.
            billed.push_back(i);
            bills.push_back(std::get<MiscBill>(std::move(made)));
        } catch (const std::exception& e) {
            postings[i] = refusedFor(e);
        }
    }
    // Where the set cannot be saved whole, each call is saved alone, so that only a failing one is skipped.
    if (!postAsSet(db, calls, billed, std::move(bills), setup, postings)) {
        // These go in PHdetID order, as billed was filled, and not by moment as in the set.
        for (const std::size_t i : billed) {
            try {
                postings[i] = PostPhoneCall(db, calls[i], tariffs, stays, home, setup);
            } catch (const DbError& e) {
                if (e.cause() == DbError::Cause::ConnectionLost)
                    throw;
                postings[i] = refusedFor(e);
            } catch (const std::exception& e) {
                postings[i] = refusedFor(e);
            }
        }
    }

    CallPostingRun run;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const CallPosting& posting = postings[i];
        switch (posting.outcome) {
        case CallPosting::Outcome::Posted:
            ++run.posted;
            break;
        case CallPosting::Outcome::BilledStay:
            run.billedStays.push_back({posting.room, QDateTime(calls[i].date, calls[i].time)});
            break;
        case CallPosting::Outcome::Refused:
            // The count is zero only at the first refusal, so later reasons are not kept.
            if (run.skipped++ == 0)
                run.skipReason = posting.reason;
            break;
        // Counted neither as posted nor as skipped, so the figures can add up to less than the
        // calls read.
        case CallPosting::Outcome::PostedElsewhere:
            break;
        }
    }
    // Inside a caller's transaction the commit is a savepoint's, which sends nothing held by itself.
    keys.sendHeld();
    tx.commit();
    return run;
}

QString callPostingNotice(const CallPostingRun& run)
{
    QStringList lines{s("Calls posted: %1").arg(run.posted), s("Calls skipped: %1").arg(run.skipped)};
    // The last line is still the one of the skipped calls here, so the reason must be added before
    // the billed stays get their line.
    if (run.skipped > 0 && !run.skipReason.isEmpty())
        lines.back() += s(" (the first: %1)").arg(run.skipReason);
    if (!run.billedStays.empty()) {
        QStringList calls;
        for (std::size_t i = 0; i < run.billedStays.size() && i < std::size_t(kListedBilledCalls); ++i)
            calls << run.billedStays[i].room + s(", ") + displayStamp(run.billedStays[i].at);
        // With 23 such calls, 20 are listed and the text ends in "... and 3 more".
        if (run.billedStays.size() > std::size_t(kListedBilledCalls))
            calls << s("... and %1 more").arg(run.billedStays.size() - std::size_t(kListedBilledCalls));
        // The count is filled in before the list is joined on, so a percent sign in a room's
        // number is not taken for a placeholder.
        lines << s("%1 calls of billed stays not posted: ").arg(run.billedStays.size()) + calls.join(s("; "));
    }
    return lines.join(u'\n');
}
