#pragma once

#include "common/money.h"
#include "stays/roomholders.h"

#include <QDate>
#include <QDateTime>
#include <QMultiHash>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

class Database;
struct PostingSetup;

// The posting runs under the right of the call import, whose users may post the calls.
inline const QString kCallPostingRightsKey = QStringLiteral("frm_nolva_telephone_data_imp");

// One recorded call of PHONEdet.
struct PhoneCallRecord
{
    qint64 id = 0; // PHdetID
    QString ext1;
    QString ext2; // the extension that called
    QString t;
    QString number; // PHNO
    QDate date;
    QTime time;
    double duration = 0; // seconds
    double rate = 0;
    double units = 0;
    double amount = 0; // the charge the exchange recorded
    QDateTime start;
    QString remark;
};

// The tariff row chosen for a call; with none every text is empty and every rate 60.
struct CallTariffEntry
{
    QString code{};
    double rates[5] = {60, 60, 60, 60, 60};
    QString station{};
    QString country{};
    QString isd{};
    QString europe{};
};

enum class CallClass
{
    Local,
    Std, // a leading "0"
    Isd, // a leading "00"
};

CallClass callClassOf(const QString& number);
// The misc item that carries a class's calls (the telephone outlet's items 10 to 12).
qint64 callItemOf(CallClass callClass);
// Seconds per unit when the tariff gives none.
double defaultUnitSeconds(CallClass callClass);

// Units rounded up; 0 seconds are 0 units.
qint64 callUnits(double durationSeconds, double secondsPerUnit);
// The greater of the recorded charge and the units at 5.00, to cents; past what an amount box takes it
// throws MoneyRangeError.
Money callAmount(double recorded, qint64 units);

// The dialling codes, read once: the longest code that begins a number wins.
class CallTariffs
{
public:
    void add(const CallTariffEntry& entry);
    CallTariffEntry lookUp(const QString& number) const;
    static CallTariffs load(Database& db);

private:
    QHash<QString, CallTariffEntry> m_byCode;
};

// The place named when the tariff names none: the hotel's own city and country (settings).
struct CallPlace
{
    QString city;
    QString country;
    static CallPlace fromSettings();
};

QString callDescription(const PhoneCallRecord& call, const CallTariffEntry& tariff, const CallPlace& home);

// The stays that held the rooms of an extension, read once per run through the stays' own rule of who
// holds a room at a minute.
class ExtensionStays
{
public:
    struct Stay
    {
        qint64 stayId = 0;
        qint64 guestId = 0;
        QString room;        // its number, as the posting names it
        bool billed = false; // its bill was saved when the stays were read
        QDateTime in;
        QDateTime out; // invalid while in house
    };
    // For calls from `from` to `to` (invalid: no bound).
    static ExtensionStays load(Database& db, const QDateTime& from = {}, const QDateTime& to = {});
    // The stay that held a room of the extension at the moment's minute.
    std::optional<Stay> at(const QString& extension, const QDateTime& moment) const;

private:
    struct Room
    {
        qint64 id = 0;
        QString number;
    };
    QMultiHash<QString, Room> m_rooms; // by extension, case folded
    RoomHolders m_holders;
};

// What became of one call.
struct CallPosting
{
    enum class Outcome
    {
        Posted,
        BilledStay,      // the stay's bill is saved: the call stays unposted
        Refused,         // not charged; reason says why
        PostedElsewhere, // a run at another desk charged it meanwhile
    };
    Outcome outcome = Outcome::Posted;
    qint64 billId = 0;
    QString room = {}; // the stay's room, when there is a stay
    QString reason = {};
};

// A call of a billed stay, left unposted.
struct UnpostedCall
{
    QString room;
    QDateTime at;
};

struct CallPostingRun
{
    int posted = 0;
    int skipped = 0;
    QString skipReason; // why the first skipped call was not charged
    std::vector<UnpostedCall> billedStays;
};

// Charges every call not yet charged in one transaction: their bills saved as one set, in the order of
// the calls' moments, so that their vouchers' numbers follow it and the numbers of later vouchers move
// once for them all. A call that cannot be worked out or is refused is skipped and counted, and a call of
// a stay whose bill is saved stays unposted and is listed (both in PHdetID order); the others commit.
// Where the set cannot be saved whole, each call is saved alone, in a savepoint of its own.
CallPostingRun PostPhoneCalls(Database& db, const CallPlace& home = CallPlace::fromSettings());
// One call saved as a misc bill of the telephone outlet through the misc bill's own save (its locks,
// log copy and voucher), then linked to it, in a transaction of its own. The stay is picked from
// `stays`: a stay billed then is not tried, and the save refuses one whose bill was saved since.
CallPosting PostPhoneCall(Database& db, const PhoneCallRecord& call, const CallTariffs& tariffs,
                          const ExtensionStays& stays, const CallPlace& home, const PostingSetup& setup);
// What the run tells the clerk.
QString callPostingNotice(const CallPostingRun& run);
