#pragma once

#include "common/money.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class Database;

// The payment modes' texts as the registers list them after "All".
QStringList paymentModeTexts();
// The grid's generic order: texts that read as whole numbers first, by value, then the rest as text.
bool genericTextLess(const QString& a, const QString& b);

using RegisterDays = std::optional<std::pair<QDate, QDate>>; // both ends included; none: every day

// The guest vouchers of one kind by type, mode and date.
struct VoucherQuery
{
    enum class Type
    {
        Advance,  // AdvFinal 0, Agnsupp 0
        Separate, // AdvFinal 1, Agnsupp 1
        Final,    // AdvFinal 1, Agnsupp 0
        All,
    };

    QChar kind;
    Type type = Type::All;
    std::optional<QStringList> modes; // none: every line counts
    RegisterDays days;
};

struct VoucherRegisterRow
{
    qint64 id = 0;
    qint64 stayId = 0;
    QVariant number;
    QDateTime date;
    Money amount;      // the lines of the chosen modes
    QStringList modes; // every mode of the voucher, ascending
    QString room;
    QString guest;
    QString grNo;
    QVariant billNo;
    QDateTime billDate;
    qint64 billId = 0;
};

// The stays of the stay registers, each with its segment's live bill.
struct StayQuery
{
    bool lastSegmentsOnly = false;
    std::optional<QStringList> modes; // billed stays whose bill's live vouchers have lines in these modes
    RegisterDays days;                // the first nights the stays' bills date
};

struct StayRegisterRow
{
    qint64 stayId = 0;
    QString grNo;
    QString firstName;
    QString lastName;
    QString age;
    QString nationality;
    QString city;
    QString room;
    Money rent;
    QDateTime realIn;
    QDateTime realOut;
    double persons = 0; // nights + adults + children, as the stay keeps them
    qint64 nextStayId = 0;
    std::optional<QString> shiftedTo; // the next live segment's room, "0" without one
    // The live bill of the segment.
    bool billed = false;
    qint64 billId = 0;
    QVariant billNo;
    QDateTime billDate;
    QDateTime billTime;
    Money totalRent;
    Money luxuryTax;
    double discountRate = 0;
    Money discount;
    Money advance;
    // The nights the bill charged as it stored them (the days its lines charge a room on), whatever the
    // hotel's settings are now; none without a bill or such a line.
    std::optional<qint64> billedNights;
};

// The recorded calls with the misc charge each was posted as.
struct CallQuery
{
    enum class Calls
    {
        All,
        Unbilled,
        Unaccounted,
    };

    std::optional<QStringList> extensions; // none: every extension
    RegisterDays days;                     // calendar days of PHDATE
    Calls calls = Calls::All;
};

struct CallRegisterRow
{
    QString extension;
    QString number;
    QDateTime date;
    QDateTime time;
    QVariant duration;
    QDateTime stamp;
    bool charged = false;
    qint64 chargeId = 0;
    Money amount;
    int chargeMode = 0;
    qint64 stayId = 0;
    QString room;
    QString guest;
    qint64 billId = 0; // the bill the charge's hotelbillno names, cancelled or not
    QVariant billNo;
    QDateTime billDate;
};

// Whether a call is listed under the option, by its charge.
bool callListed(CallQuery::Calls calls, const CallRegisterRow& call);

namespace VoucherRegister {
// Two statements whatever the number of vouchers; by date, then key.
std::vector<VoucherRegisterRow> read(Database& db, const VoucherQuery& query);
// The stored kind of a voucher; empty when there is no such voucher.
QString kindOf(Database& db, qint64 voucherId);
} // namespace VoucherRegister

namespace StayRegister {
// Each stay listed under the day its bill dates its first night, as the bill stored it (its own bill's,
// else its chain's: a moved guest's segments under their chain's); a stay whose bill stored no night,
// or that has none, under the day the bill's rule dates it by today, over its chain from its first
// segment. Real and planned check-in and check-out order the rows.
std::vector<StayRegisterRow> read(Database& db, const StayQuery& query);
} // namespace StayRegister

namespace CallRegister {
// The extensions with a recorded call, trimmed, in the order of their text.
QStringList extensions(Database& db);
// Latest call first, then by extension (numbers first).
std::vector<CallRegisterRow> read(Database& db, const CallQuery& query);
} // namespace CallRegister
