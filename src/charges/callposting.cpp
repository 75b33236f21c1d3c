#include "callposting.h"

#include "miscbill.h"
#include "miscbillstore.h"

#include "common/database.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/values.h"
#include "ledger/postingsetup.h"

#include <cmath>
#include <stdexcept>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

constexpr qint64 kUnitPriceUnits = 5 * Money::Scale;
constexpr qsizetype kDescriptionLength = 990;

const QString kUncharged = s("SELECT * FROM PHONEdet WHERE Misc_exp_ID IS NULL ORDER BY PHdetID");
// Linked only while uncharged: a run at another desk may have charged it since this run read it.
const QString kLinkCall = s("UPDATE PHONEdet SET Misc_exp_ID = ? WHERE PHdetID = ? AND Misc_exp_ID IS NULL");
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
    c.start = row.dateTime(s("PHDATETIME"));
    c.remark = row.text(s("PHREM"));
    return c;
}

} // namespace

CallClass callClassOf(const QString& number)
{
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
    if (durationSeconds <= 0)
        return 0;
    const double units = std::ceil(durationSeconds / secondsPerUnit);
    if (!std::isfinite(units) || units >= 9.2e18)
        throw std::overflow_error("call too long to count");
    return qint64(units);
}

Money callAmount(double recorded, qint64 units)
{
    qint64 fromUnits = 0;
    if (__builtin_mul_overflow(units, kUnitPriceUnits, &fromUnits))
        throw MoneyRangeError();
    const Money unitsAmount = Money::fromUnits(fromUnits);
    const Money recordedAmount = Money::fromDouble(recorded);
    return (recordedAmount > unitsAmount ? recordedAmount : unitsAmount).roundedTo2();
}

void CallTariffs::add(const CallTariffEntry& entry)
{
    if (!m_byCode.contains(entry.code))
        m_byCode.insert(entry.code, entry);
}

CallTariffEntry CallTariffs::lookUp(const QString& number) const
{
    for (qsizetype n = number.size(); n >= 1; --n) {
        const auto found = m_byCode.constFind(number.left(n));
        if (found != m_byCode.constEnd())
            return *found;
    }
    return {};
}

CallTariffs CallTariffs::load(Database& db)
{
    CallTariffs tariffs;
    for (const Row& row : db.select(s("SELECT * FROM STDISDtarrifList ORDER BY CODE"))) {
        CallTariffEntry e;
        e.code = row.text(s("CODE"));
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
    if (asciiTrim(station).isEmpty() && asciiTrim(country).isEmpty()) {
        station = home.city;
        country = home.country;
    }
    const QString text = s("CALL FOR ") + station + s(", ") + country + s("\r\n") + s(" DETAILS - TIME : ") +
                         displayStamp(call.start) + s(" PHONE NO : ") + call.number + s(", DURATION : ") +
                         numberText(call.duration) + s(" SECONDS");
    return text.left(kDescriptionLength);
}

ExtensionStays ExtensionStays::load(Database& db, const QDateTime& from, const QDateTime& to)
{
    ExtensionStays stays;
    for (const Row& row : db.select(kRooms)) {
        const QString extension = asciiTrim(row.text(s("room_number_dataextn")));
        if (!extension.isEmpty())
            stays.m_rooms.insert(extension.toCaseFolded(),
                                 {row.integer(s("room_number_ID")), row.text(s("room_number_number"))});
    }
    stays.m_holders = RoomHolders::load(db, from, to);
    return stays;
}

std::optional<ExtensionStays::Stay> ExtensionStays::at(const QString& extension,
                                                       const QDateTime& moment) const
{
    const QString key = asciiTrim(extension).toCaseFolded();
    if (key.isEmpty())
        return std::nullopt;
    std::optional<Stay> found;
    for (auto it = m_rooms.constFind(key); it != m_rooms.constEnd() && it.key() == key; ++it) {
        const auto holder = m_holders.at(it->id, moment);
        // Rooms that share an extension: the later check-in holds the line.
        if (holder && (!found || holder->in > found->in))
            found =
                Stay{holder->stayId, holder->guestId, it->number, holder->billed, holder->in, holder->out};
    }
    return found;
}

CallPosting PostPhoneCall(Database& db, const PhoneCallRecord& call, const CallTariffs& tariffs,
                          const ExtensionStays& stays, const CallPlace& home, const PostingSetup& setup)
{
    const auto stay = stays.at(call.ext2, QDateTime(call.date, call.time));
    // A guest's call is room service on the stay; any other is complimentary and charged to nobody.
    const bool guest = stay && stay->stayId > 0 && stay->guestId > 0;
    CallPosting posting;
    posting.room = guest ? stay->room : QString();
    // Calls wait for a billed stay run after run: one billed already is not tried again.
    if (guest && stay->billed) {
        posting.outcome = CallPosting::Outcome::BilledStay;
        return posting;
    }

    const CallClass callClass = callClassOf(call.number);
    const CallTariffEntry tariff = tariffs.lookUp(call.number);
    const double unitSeconds = tariff.rates[0] > 0 ? tariff.rates[0] : defaultUnitSeconds(callClass);
    const Money amount = callAmount(call.amount, callUnits(call.duration, unitSeconds));

    MiscBill bill;
    bill.outletId = kTelephoneOutlet;
    bill.date = call.date;
    bill.time = call.time;
    bill.mode = guest ? MiscBillMode::RoomService : MiscBillMode::Complimentary;
    bill.complimentary = !guest;
    if (guest) {
        bill.stayId = stay->stayId;
        bill.guestId = stay->guestId;
        bill.roomNo = stay->room;
    }
    bill.total = bill.net = amount;
    bill.lines = {
        {1, callItemOf(callClass), QString(), amount, 1, amount, callDescription(call, tariff, home)}};

    Transaction one(db);
    const MiscSaveResult saved = MiscBillStore(db).save(
        bill, setup, {.rightsKey = kCallPostingRightsKey, .withMode = true, .logsOutletAndMode = true});
    if (saved.outcome != MiscSaveResult::Outcome::Saved) {
        // A new bill is refused as billed only when its stay's bill is saved.
        posting.outcome = guest && saved.notice.text == kBillLockedNotice ? CallPosting::Outcome::BilledStay
                                                                          : CallPosting::Outcome::Refused;
        posting.reason = saved.notice.text;
        return posting;
    }
    if (db.exec(kLinkCall, {saved.billId, call.id}) != 1) {
        posting.outcome = CallPosting::Outcome::PostedElsewhere;
        return posting;
    }
    one.commit();
    posting.billId = saved.billId;
    return posting;
}

CallPostingRun PostPhoneCalls(Database& db, const CallPlace& home)
{
    CallPostingRun run;
    Transaction tx(db);
    const PostingSetup setup = LoadPostingSetupForUser(db, gLoginId);
    const CallTariffs tariffs = CallTariffs::load(db);
    const ExtensionStays stays = ExtensionStays::load(db);
    for (const Row& row : db.select(kUncharged)) {
        const PhoneCallRecord call = recordOf(row);
        CallPosting posting;
        try {
            posting = PostPhoneCall(db, call, tariffs, stays, home, setup);
        } catch (const DbError& e) {
            if (e.cause() == DbError::Cause::ConnectionLost)
                throw;
            posting.outcome = CallPosting::Outcome::Refused;
            posting.reason = e.userText();
        } catch (const std::overflow_error&) {
            posting.outcome = CallPosting::Outcome::Refused;
            posting.reason = s("its charge is too large");
        } catch (const std::exception&) {
            posting.outcome = CallPosting::Outcome::Refused;
            posting.reason = s("it could not be charged");
        }
        switch (posting.outcome) {
        case CallPosting::Outcome::Posted:
            ++run.posted;
            break;
        case CallPosting::Outcome::BilledStay:
            run.billedStays.push_back({posting.room, QDateTime(call.date, call.time)});
            break;
        case CallPosting::Outcome::Refused:
            if (run.skipped++ == 0)
                run.skipReason = posting.reason;
            break;
        case CallPosting::Outcome::PostedElsewhere:
            break;
        }
    }
    tx.commit();
    return run;
}

QString callPostingNotice(const CallPostingRun& run)
{
    QStringList lines{s("Calls posted: %1").arg(run.posted), s("Calls skipped: %1").arg(run.skipped)};
    if (run.skipped > 0 && !run.skipReason.isEmpty())
        lines.back() += s(" (the first: %1)").arg(run.skipReason);
    if (!run.billedStays.empty()) {
        QStringList calls;
        for (std::size_t i = 0; i < run.billedStays.size() && i < std::size_t(kListedBilledCalls); ++i)
            calls << run.billedStays[i].room + s(", ") + displayStamp(run.billedStays[i].at);
        if (run.billedStays.size() > std::size_t(kListedBilledCalls))
            calls << s("... and %1 more").arg(run.billedStays.size() - std::size_t(kListedBilledCalls));
        lines << s("%1 calls of billed stays not posted: ").arg(run.billedStays.size()) + calls.join(s("; "));
    }
    return lines.join(u'\n');
}
