#include "callposting.h"

#include "miscbill.h"
#include "miscnumbers.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/values.h"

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
const QString kInsertBill = s(
    "INSERT INTO Misc_exp (Misc_exp_ID, Misc_exp_No, id, date_of_add, ChannelId, Kdate, Ktime, mod_of_bill, "
    "mod_of_bill_desc, reservation_ID, GUEST_NUM, complement_item, seperate_bill, Amount, NetTotal, "
    "taxed_Amount, Disc_per, Disc_amt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLine =
    s("INSERT INTO Misc_exp_details (Misc_exp_ID, sno, Misc_items_Id, description, Price, "
      "Quantity, Amount) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLog = s(
    "INSERT INTO Misc_exp_log (Misc_exp_logID, Misc_exp_ID, Misc_exp_No, id, date_of_add, ChannelId, Kdate, "
    "Ktime, mod_of_bill, mod_of_bill_desc, reservation_ID, GUEST_NUM, complement_item, seperate_bill, "
    "Amount, "
    "taxed_Amount, Disc_per, Disc_amt, NetTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, "
    "?)");
const QString kInsertLogLine = s("INSERT INTO Misc_exp_details_log (Misc_exp_logID, sno, Misc_items_Id, "
                                 "description, Price, Quantity, Amount) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kLinkCall = s("UPDATE PHONEdet SET Misc_exp_ID = ? WHERE PHdetID = ?");
const QString kStays =
    s("SELECT s.reservation_ID, s.GUEST_NUM, s.reservation_realCHECKIN, s.reservation_realCHECKOUT, "
      "r.room_number_dataextn FROM RESERVATION_CHECKIN_WALKIN s INNER JOIN room_number r ON "
      "r.room_number_ID = s.room_number_ID WHERE s.activate_delete = 0 AND s.reservation_realCHECKIN IS NOT "
      "NULL ORDER BY s.reservation_realCHECKIN, s.reservation_ID");

SqlValue userOrNull()
{
    return gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
}

// A guest's call is room service on the stay; any other is complimentary and charged to nobody.
struct CallMode
{
    bool guest = false;
    int code() const { return int(guest ? MiscBillMode::RoomService : MiscBillMode::Complimentary); }
    QString text() const { return miscBillModeText(MiscBillMode(code())); }
};

SqlValue idOrNull(qint64 id)
{
    return id > 0 ? SqlValue(id) : SqlNull;
}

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

ExtensionStays ExtensionStays::load(Database& db)
{
    ExtensionStays stays;
    for (const Row& row : db.select(kStays)) {
        const QString extension = asciiTrim(row.text(s("room_number_dataextn")));
        if (extension.isEmpty())
            continue;
        stays.m_byExtension.insert(extension.toCaseFolded(),
                                   {row.integer(s("reservation_ID")), row.integer(s("GUEST_NUM")),
                                    row.dateTime(s("reservation_realCHECKIN")),
                                    row.dateTime(s("reservation_realCHECKOUT"))});
    }
    return stays;
}

std::optional<ExtensionStays::Stay> ExtensionStays::at(const QString& extension,
                                                       const QDateTime& moment) const
{
    const QString key = asciiTrim(extension).toCaseFolded();
    if (key.isEmpty() || !moment.isValid())
        return std::nullopt;
    std::optional<Stay> found;
    for (auto it = m_byExtension.constFind(key); it != m_byExtension.constEnd() && it.key() == key; ++it) {
        const Stay& stay = *it;
        if (stay.in > moment || (stay.out.isValid() && stay.out < moment))
            continue;
        // Two stays over one moment (a room change on the minute): the later check-in holds the room.
        if (!found || stay.in > found->in)
            found = stay;
    }
    return found;
}

qint64 PostPhoneCall(Database& db, const PhoneCallRecord& call, const CallTariffs& tariffs,
                     const ExtensionStays& stays, const CallPlace& home)
{
    const auto stay = stays.at(call.ext2, QDateTime(call.date, call.time));
    const CallMode mode{stay && stay->stayId > 0 && stay->guestId > 0};
    const qint64 stayId = mode.guest ? stay->stayId : -1;
    const qint64 guestId = mode.guest ? stay->guestId : -1;

    const CallClass callClass = callClassOf(call.number);
    const CallTariffEntry tariff = tariffs.lookUp(call.number);
    const double unitSeconds = tariff.rates[0] > 0 ? tariff.rates[0] : defaultUnitSeconds(callClass);
    const Money amount = callAmount(call.amount, callUnits(call.duration, unitSeconds));
    const QString description = callDescription(call, tariff, home);

    const qint64 id = NextMiscExpId(db);
    const qint64 number = NextMiscExpNo(db);
    db.exec(kInsertBill, {id, number, userOrNull(), Clock::now(), kTelephoneOutlet, call.date, call.time,
                          mode.code(), mode.text(), idOrNull(stayId), idOrNull(guestId), !mode.guest, false,
                          amount, amount, Money(), 0.0, Money()});
    db.exec(kInsertLine, {id, 1, callItemOf(callClass), description, amount, 1, amount});
    LogPhoneCallCharge(db, id, number, call, guestId, stayId, description, amount);
    return id;
}

void LogPhoneCallCharge(Database& db, qint64 billId, qint64 number, const PhoneCallRecord& call,
                        qint64 guestId, qint64 stayId, const QString& description, Money amount)
{
    const CallMode mode{guestId > 0 && stayId > 0};
    const qint64 logId = NextMiscExpLogId(db);
    db.exec(kInsertLog,
            {logId, billId, number, userOrNull(), Clock::now(), kTelephoneOutlet, call.date, call.time,
             mode.code(), mode.text(), idOrNull(mode.guest ? stayId : 0), idOrNull(mode.guest ? guestId : 0),
             !mode.guest, false, amount, Money(), 0.0, Money(), amount});
    db.exec(kInsertLogLine, {logId, 1, callItemOf(callClassOf(call.number)), description, amount, 1, amount});
}

CallPostingRun PostPhoneCalls(Database& db, const CallPlace& home)
{
    CallPostingRun run;
    Transaction tx(db);
    const CallTariffs tariffs = CallTariffs::load(db);
    const ExtensionStays stays = ExtensionStays::load(db);
    for (const Row& row : db.select(kUncharged)) {
        const PhoneCallRecord call = recordOf(row);
        try {
            Transaction one(db);
            const qint64 billId = PostPhoneCall(db, call, tariffs, stays, home);
            db.exec(kLinkCall, {billId, call.id});
            one.commit();
            ++run.posted;
        } catch (const DbError& e) {
            if (e.cause() == DbError::Cause::ConnectionLost)
                throw;
            ++run.skipped;
        } catch (const std::exception&) {
            ++run.skipped;
        }
    }
    tx.commit();
    return run;
}
