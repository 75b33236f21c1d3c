#pragma once

#include "billing/roombillstore.h"
#include "common/database.h"
#include "common/money.h"
#include "ledger/postingsetup.h"

#include <QRandomGenerator>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <variant>

class Database;
struct StayEntry;

// Desk work drawn at random from a seed, through the stores the windows save with: stays with their
// advances, check-in and check-out, room changes (the stay's allowances and separate outlets carried, every
// bill of a moved guest's chain charging a night as the others do), tickets, misc bills on the fixed outlets
// and on one the hotel added, receipts and payments and their voids, bills with final receipts and separate
// bills, bill deletes and rebuilds, the marking registers, re-saves, deletes, the re-posting batch,
// calls the exchange recorded during in-house, checked-out and billed stays with the call posting, and,
// now and then, the data wipe; and another desk's save between a window's load and its save: a stay
// saved again under its open bill, a booking's advance voided or changed under the open booking, a stay
// saved again or extended under an open stay or room change window, a document window open across the
// wipe; a refused stay, bill or room change now and then taken as it now stands and saved, which must keep
// what the other desk changed. Every step is told in words, so that a run can be read and replayed.
class DeskWork
{
public:
    struct Options
    {
        int rooms = 12;
        int guests = 8;
        int wipeOneIn = 500;        // one step in this many empties the working tables
        bool batches = true;        // the re-posting batch among the operations
        bool ownClock = true;       // each step moves the clock on; otherwise the caller sets it
        int numberBase = 0;         // book and GR numbers drawn after it: desks at once use their own ranges
        const char* only = nullptr; // one kind of operation alone ("receipt"), to time it by itself
        // Tickets, misc bills and receipts dated the day before, as a clerk enters yesterday's chits.
        int backDatedPercent = 0;
    };

    // The records two desks save again at once, each writing a note of its own into it: the stay's
    // remark, the ticket's remarks, the misc bill's first line, the voucher's and the bill's description.
    enum class Noted
    {
        Stay,
        Ticket,
        MiscBill,
        Voucher,
        Bill,
    };
    struct NoteSave
    {
        QString before; // the note the desk loaded
        bool saved = false;
        QString refusal; // why not
    };

    DeskWork(Database& db, quint32 seed, Options options);
    DeskWork(Database& db, quint32 seed) : DeskWork(db, seed, Options{}) {}

    // The tables the work saves into; registered before the database is installed.
    static void registerTables();

    // The kind of document history vouchers name: none that posts, so the audit leaves them to the
    // check of numbers borne twice, and they are taken out before it.
    static const QString kHistory;
    // Fills the ledger with that many vouchers (two lines each) dated before the day, in the series
    // the desks number in, and analyses it afresh.
    static void fillHistory(Database& db, qint64 vouchers, const QDate& before);
    // Fills the cashier's file with that many receipt and payment vouchers dated before the day, half of
    // them voided, each with its lines and its log copy, numbered in the series the desks number in; they
    // name stays, bills and guests of years gone by (no live record), and no ledger voucher: they are
    // taken out again (removeReceiptHistory) before the audit. No statistics are gathered.
    static void fillReceipts(Database& db, qint64 vouchers, const QDate& before);
    static void removeReceiptHistory(Database& db);

    // The hotel's set-up rows, the desk's login and the clock: once, on a new database.
    void prepare();
    // As prepare() for a database another desk prepared: the desk's login and set-up only.
    void join();
    // One operation; its words (what it did, or what refused it) are added to steps().
    void step();
    // What the last step was, as a short name ("ticket", "bill re-save", ...).
    const char* lastKind() const { return m_lastKind; }

    // The n-th oldest record of the kind that a re-save may still change; none when there are fewer.
    std::optional<qint64> noted(Noted kind, int n);
    // Loads the record, writes the note into it and saves it again through its store; `between` runs
    // after the load, before the save.
    NoteSave saveNote(Noted kind, qint64 id, const QString& note, const std::function<void()>& between);
    // The note the record holds now.
    QString noteOf(Noted kind, qint64 id);
    const QStringList& steps() const { return m_steps; }
    // By kind of stay ("in-house", "checked-out", "billed"): the calls recorded during one, and how many
    // of them the posting run right after charged.
    struct CallTally
    {
        int recorded = 0;
        int posted = 0;
    };
    const std::map<QString, CallTally>& callTally() const { return m_callTally; }
    // The live documents that post: tickets, misc bills, receipts and payments, bills.
    qint64 documents();

    // A walk-in in house in the room, with no advance, and a room-service ticket and a misc bill charged
    // to it, drawn as step() draws them; its id. Throws when a save is refused. For more nights the clock
    // then moves on a day at a time, a ticket charged each evening.
    qint64 chargedWalkIn(int nights = 1, qint64 room = 1);
    // The stay's bill as the room bill window works it out, with no discount nor receipts; why not in
    // words when the stay is billed already or has nothing to bill.
    // With a picker: the in-house bill's, to that moment.
    std::variant<RoomBillDocument, QString> billOf(qint64 stayId,
                                                   const std::optional<QDateTime>& picker = {});
    // Saves the bill through the room bill window's store, as the desk does.
    BillSaveResult saveBill(RoomBillDocument& doc);
    // Told as each document's save through its store begins (ended false) and as it ends, with the kind
    // of save: lets a benchmark time every save a step makes on its own (a moved guest's room change,
    // check-out and bill are three), apart from the reads and build-ups around them.
    using SaveWatch = std::function<void(const QString& kind, bool ended)>;
    void watchSaves(SaveWatch watch) { m_saveWatch = std::move(watch); }
    // The kind of save of a record two desks save again at once: "ticket by two desks".
    static QString pairSaveKind(Noted kind);

private:
    using Operation = std::function<QString()>;

    void masters();
    int below(int n) { return int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    Money amount(int from, int to);
    // The date a ticket, misc bill or receipt is made out on: the desk's day, or now and then the day before.
    QDate documentDate();
    std::optional<qint64> pick(const QString& sql, const SqlParams& params = {});
    // A stay in house and not billed, with its guest, for a charge; none for a cash sale.
    std::optional<std::pair<qint64, qint64>> chargedStay();

    QString newStay();
    // A stay whose rate includes luxury tax, with extra beds, under the hotel's luxury tax periods.
    QString taxedStay();
    QString drawnStay(bool taxed);
    // Now and then a free allowance and a separately billed outlet on the entry.
    void drawTerms(StayEntry& e, int allowancePercent, int separatePercent);
    // The stay window saves the stay again with an allowance and a separate outlet drawn afresh.
    QString stayTerms(qint64 stayId);
    QString stayResave();
    QString checkIn();
    QString checkOut();
    QString movement(bool arrival);
    QString roomChange();
    QString billedRoomChange();
    QString rateUpdate();
    // The room change window on one of the arrived stays the condition lists.
    QString roomChangeOf(const QString& staysSql, bool underOtherDesk = false);
    // The room change window on the stay, to the room from the day; under another desk, the stay is saved
    // there with a later departure and another rent while the window is open.
    QString roomChange(qint64 stayId, qint64 room, const QDate& from, bool underOtherDesk = false);
    QString stayDelete();
    QString ticket();
    QString ticketTo(const std::optional<std::pair<qint64, qint64>>& stay);
    QString ticketResave();
    QString ticketDelete();
    QString miscBill();
    QString miscBillTo(const std::optional<std::pair<qint64, qint64>>& stay);
    QString miscResave();
    QString miscDelete();
    QString voucher();
    QString voucherResave();
    QString voucherVoid();
    QString bill();
    QString billResave();
    QString billDelete();
    QString movedGuestBill();
    QString marking();
    QString batch();
    QString wipe();
    QString callsInHouse();
    QString callsCheckedOut();
    QString callsBilled();
    // Calls recorded from the room of one of the stays the query lists, during it, then posted.
    QString calls(const char* which, const QString& staysSql);
    // Another desk's save between a window's load and its save.
    QString stayUnderOpenBill();
    QString advanceUnderOpenBooking();
    QString windowAcrossWipe();

    // Every night a bill of a moved guest's chain shares with the bills worked out for the chain before
    // (while its segments' rooms, rates and periods stay as they were) is charged in the same room at the
    // same rent; throws when one is not. The bill's nights are kept for the next.
    void checkChainNights(const RoomBillDocument& doc, const QString& what);
    // between: another desk's work after the bill is worked out, before it is saved; its words follow.
    QString saveBillOf(qint64 stayId, const std::function<QString()>& between = {});
    // Now and then a bill window is left open over midnight: the clock moves on to the small hours of a
    // later day. Its words, empty when it did not.
    QString overMidnight();

    // Runs a document's save, told to the watch under its kind of save (the step's own when none).
    template <typename Save> auto asSave(const QString& kind, Save&& save) -> decltype(save());
    template <typename Save> auto asSave(Save&& save) -> decltype(save())
    {
        return asSave(QString(), std::forward<Save>(save));
    }

    Database& m_db;
    QRandomGenerator m_random;
    Options m_options;
    PostingSetup m_setup;
    QStringList m_steps;
    int m_book = 0;
    int m_grNo = 0;
    qint64 m_call = 0; // the exchange's call keys, after the number base
    std::map<QString, CallTally> m_callTally;
    const char* m_lastKind = "";
    SaveWatch m_saveWatch;
    struct ChargedNight
    {
        qint64 roomId = 0;
        QString roomNo;
        Money rent;
        QString what; // the bill that charged it first
    };
    // By the chain's shape: each night as its bills charged it.
    std::map<QString, std::map<QDate, ChargedNight>> m_chainNights;
};
