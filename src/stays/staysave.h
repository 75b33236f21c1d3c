#pragma once

#include "staychangelog.h"
#include "staychanges.h"
#include "staychecks.h"
#include "staykind.h"

#include "cashier/bookingreceipts.h"
#include "common/field.h"
#include "common/money.h"
#include "common/uiservice.h"
#include "ledger/postingsetup.h"
#include "shell/dayareas.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class Database;
struct StayTerms;

// A free-limit line as the save writes it.
struct StayFreeLimit
{
    qint64 channelId = 0;
    Money amount;
};

// What a stay window hands to its save: the member's rules and the entry as shown.
struct StayEntry
{
    // The member.
    QString window; // rights key
    StayKind tag = StayKind::Reservation;
    // Stored kinds an update re-tags as the window's own; any other keeps its tag.
    QList<StayKind> convertsFrom{};
    StayLogWriter logWriter = StayLogWriter::Reservation;
    DayArea plannedArrivalArea = DayArea::Reservation;
    StayCheckChain checks = reservationChecks();
    QString modifyDenied = QStringLiteral("User don't have permission of Modify records");
    QStringList leftOutColumns{}; // stay columns the member neither shows nor writes
    // A venue booking: the day windows by the venue rule over these columns.
    bool venueChecks = false;
    QString venueDayWindowPrefix;
    bool queuesExchangeCommands = true;
    bool writesChangeLog = true;
    bool noGuestIsNull = false; // GUEST_NUM not above 0 is stored as Null rather than 0

    // The entry.
    bool waiting = false;      // a new entry saved onto the waiting list
    qint64 stayId = 0;         // the loaded stay; 0 for a new entry
    QString typedNumber;       // the number box
    qint64 loadedVersion = -1; // the loaded row's version; -1 when none was loaded
    StayImage loaded;          // the stay as loaded, for a refusal to say what changed since
    bool billed = false;       // the loaded stay is billed
    QDateTime loadedRealCheckIn;
    QDateTime loadedRealCheckOut;
    qint64 previousSegment = -1;
    qint64 nextSegment = -1;
    FieldValues values; // by the stay field list
    QString roomShown;  // the room's number as the window shows it
    // To-do lines not removed: the line number (its serial) and the eleven cells from type to infants.
    std::vector<std::pair<int, QStringList>> toDo;
    std::vector<StayFreeLimit> freeLimits;  // not removed, in grid order
    std::vector<QVariant> separateBill;     // outlet ids of the ticked entries; Null for a blank id
    std::map<qint64, QString> outletsShown; // the outlets of both lists as the window shows them, by id
    StayLogValues logValues;                // without the keys and stamps
    // The member's own rows, written after the side rows.
    std::function<void(Database&, qint64 stayId)> writeMemberRows{};

    // The booking receipts handed back by the receipt dialog, and how they post.
    PendingReceipt receipt;
    QString voucherNumber; // the typed voucher number
    PostingSetup setup;
    QDate postingDay;         // the workstation's day
    QString advanceNarration; // the party line's words before the number; empty: the posting's own

    bool isUpdate() const { return stayId > 0; }
};

// The member's check chain over the entry; the first failing check wins. The GR number, when
// checked, is rewritten in the entry as the number it holds.
std::optional<StaySaveRefusal> CheckStayEntry(Database& db, StayEntry& entry);

struct StaySaveResult
{
    std::optional<StaySaveRefusal> refusal;
    qint64 savedId = 0;
    qint64 savedNumber = 0;
};

// Writes the entry in one transaction: the stay row, its side rows, the change log (where the member
// keeps one), the booking
// receipts with their ledger voucher and the exchange commands. The bill lock, the availability
// and the GR number are tested again under the stay table's lock. Any refusal rolls everything back;
// a database error is thrown after the rollback.
StaySaveResult SaveStay(Database& db, StayEntry entry);

// What a save checks once it holds the stay table's lock: the check chain, then whether the room,
// guest and outlets (free limits, separate bills) the entry names are still on file.
std::optional<StaySaveRefusal> CheckStayEntryHeld(Database& db, StayEntry& entry);

// Sets the columns of the stay row to the values, in order.
void UpdateStayRow(Database& db, qint64 stayId, const QStringList& columns, SqlParams values);

// The entry's free limits, separate-bill outlets and to-do lines as rows of the stay, inside the
// caller's transaction (the stay's old rows already deleted).
void WriteStaySideRows(Database& db, const StayEntry& entry, qint64 stayId);
// The stay's free limits and separate-bill outlets as stored, as the entry's own.
void SetStayTerms(StayEntry& entry, const StayTerms& terms);

// Whether any stay row, of any kind and deleted or not, holds the number; or has the id.
bool StayNumberInUse(Database& db, const QString& number);
bool StayIdInUse(Database& db, qint64 stayId);

// The user's twelve posting settings from the login row (all empty without one).
QStringList ReadPosSettings(Database& db, qint64 loginId);
