#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "batch/repostpasses.h"
#include "billing/billvouchers.h"
#include "kitchen/kotvoucher.h"
#include "ledger/ledgerposter.h"
#include "venues/venuebillkind.h"

namespace {

using RepostBatchTest = EveryDocumentTest;

TEST_P(RepostBatchTest, TwoRunsLeaveEveryVoucherAsItsWindowPostedIt)
{
    // A booking of each venue with its advance and its bill, saved by the venue's own windows.
    QList<qint64> venueBills;
    for (const VenueConfig& venue : venueConfigs()) {
        qint64 guest = 0;
        const qint64 stay =
            addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(2, 10), .kind = venue.tag}, guest);
        saveBookingReceipt(stay, 200, &venue);
        venueBills << saveBill(stay, guest, venueBillWindowKind(venue)).billId;
    }
    const QStringList posted = ledger();
    const QStringList stored = documents();
    // The room's documents' 8, and a booking advance, a bill and its final receipt for each venue.
    ASSERT_EQ(count("gledger_details"), 20) << posted.join(QChar('\n')).toStdString();
    // Each booking's advance is its stay's voucher only.
    EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = 'RESERVATION'")), 5);

    for (int run = 1; run <= 2; ++run) {
        const RepostReport report = runBatch();
        EXPECT_TRUE(report.issues.empty()) << report.lines().join(QChar('\n')).toStdString();
        EXPECT_TRUE(report.setupNotes.isEmpty());
        EXPECT_EQ(report.tally(RepostKind::Tickets).reposted, 2);
        EXPECT_EQ(report.tally(RepostKind::MiscBills).reposted, 1);
        // Receipt, payment, then an advance and a final for the room and each venue.
        EXPECT_EQ(report.tally(RepostKind::Vouchers).reposted, 12);
        EXPECT_EQ(report.tally(RepostKind::Bills).reposted, 5);
        EXPECT_EQ(ledger(), posted) << "run " << run;
        EXPECT_EQ(documents(), stored);
        for (qint64 bill : venueBills)
            EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = ? AND billdet2 = ?"),
                            {kBillVoucherKind, QString::number(bill)}),
                      1);
    }
    // Each header now carries the run's stamp beside the desk's first one.
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD = ? AND time_mod = ? AND UID_ADD = ?"),
                    {kRunner, at(6, 15), kDesk}),
              20);
}

// A run of some kinds inside a caller's transaction, as an upgrade runs it: every voucher it posts is
// there when the caller commits, and the other kinds are left as they were.
TEST_P(RepostBatchTest, ARunOfSomeKindsInsideACallersTransactionKeepsItsVouchers)
{
    const QStringList posted = ledger();
    RepostOptions tickets;
    tickets.kinds = {true, false, false, false};
    db().checkLockOrder(false); // as the upgrade runs
    Transaction upgrade(db());
    const RepostReport report = runBatch({}, {}, tickets);
    upgrade.commit();
    db().checkLockOrder(true);
    EXPECT_EQ(report.tally(RepostKind::Tickets).reposted, 2);
    EXPECT_EQ(report.tally(RepostKind::Bills).done(), 0);
    EXPECT_EQ(ledger(), posted);
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 2);
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL AND billdet1 = 'KOT'")), 2);
}

TEST_P(RepostBatchTest, ComplimentaryDocumentsLoseTheirVoucherWithItsLines)
{
    db().exec(QStringLiteral("UPDATE KOT SET mod_of_bill = 3, mod_of_bill_desc = 'Other Complimentry' "
                             "WHERE KOT_id = ?"),
              {m_cash});
    db().exec(QStringLiteral("UPDATE Misc_exp SET complement_item = 1 WHERE Misc_exp_ID = ?"), {m_misc});
    const RepostReport report = runBatch();
    EXPECT_EQ(report.tally(RepostKind::Tickets).removed, 1);
    EXPECT_EQ(report.tally(RepostKind::MiscBills).removed, 1);
    EXPECT_EQ(
        count("GLEDGER", QStringLiteral("billdet1 = 'KOT' AND billdet2 = ?"), {QString::number(m_cash)}), 0);
    EXPECT_EQ(count("GLEDGER", QStringLiteral("billdet1 = '2'")), 0);
    EXPECT_EQ(count("GLEDGER", QStringLiteral("vcsno NOT IN (SELECT VCSNO FROM gledger_details)")), 0);
}

TEST_P(RepostBatchTest, MissingKotKeyFailsTicketsAloneWithTheWindowsWords)
{
    const QStringList posted = ledger();
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'KOT'"));
    const RepostReport report = runBatch();
    EXPECT_EQ(report.setupNotes, QStringList{QStringLiteral("posting key 'KOT'")});
    EXPECT_EQ(report.tally(RepostKind::Tickets).failed, 2);
    EXPECT_EQ(report.tally(RepostKind::Bills).reposted, 1);
    ASSERT_EQ(report.issues.size(), 2u);
    for (const RepostIssue& issue : report.issues) {
        EXPECT_TRUE(issue.failed);
        EXPECT_EQ(issue.reason, QStringLiteral("Sorry, Can't save Record"));
        EXPECT_TRUE(issue.date.isValid());
    }
    EXPECT_EQ(ledger(), posted); // the tickets keep their vouchers
}

TEST_P(RepostBatchTest, FailureInOneDocumentRollsBackThatDocumentOnly)
{
    const QString before =
        db().scalar(QStringLiteral("SELECT Gledg_det_id FROM gledger_details WHERE billdet1 = 'PAYREC' AND "
                                   "billdet2 = ?"),
                    {QString::number(m_receipt)})
            .toString();
    // The chunk is run again with a savepoint a document; the progress hears of each document once.
    QList<std::pair<RepostKind, qint64>> heard;
    const RepostReport report = runBatch(
        [&](const RepostProgress& p) {
            EXPECT_FALSE(heard.contains({p.kind, p.id})) << p.id;
            heard << std::pair{p.kind, p.id};
            return true;
        },
        [&](RepostKind kind, qint64 id) {
            if (kind == RepostKind::Vouchers && id == m_receipt)
                db().exec(QStringLiteral("INSERT INTO no_such_table (x) VALUES (1)"));
        });
    int done = 0;
    for (int k = 0; k < kRepostKindCount; ++k)
        done += report.tally(RepostKind(k)).done();
    EXPECT_EQ(heard.size(), done);
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].id, m_receipt);
    EXPECT_TRUE(report.issues[0].failed);
    EXPECT_EQ(report.tally(RepostKind::Vouchers).reposted, 3);
    EXPECT_EQ(report.tally(RepostKind::Bills).reposted, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Gledg_det_id FROM gledger_details WHERE billdet1 = 'PAYREC' "
                                         "AND billdet2 = ?"),
                          {QString::number(m_receipt)})
                  .toString(),
              before);
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD = ?"), {kRunner}), 7);
}

TEST_P(RepostBatchTest, VouchersSentUnderAFailedDocumentAreSentAgain)
{
    // The cash ticket, run after the room-service one, has lost its voucher: its number draw reads the
    // ledger, which sends the room-service ticket's voucher inside the cash ticket's savepoint.
    const QString cash = QString::number(m_cash);
    const QString roomService = QString::number(m_roomService);
    db().exec(QStringLiteral("DELETE FROM GLEDGER WHERE billdet1 = 'KOT' AND billdet2 = ?"), {cash});
    db().exec(QStringLiteral("DELETE FROM gledger_details WHERE billdet1 = 'KOT' AND billdet2 = ?"), {cash});
    const RepostReport report = runBatch({}, [&](RepostKind kind, qint64 id) {
        if (kind == RepostKind::Tickets && id == m_cash)
            db().exec(QStringLiteral("INSERT INTO no_such_table (x) VALUES (1)"));
    });
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].id, m_cash);
    EXPECT_EQ(report.tally(RepostKind::Tickets).reposted, 1);
    EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = 'KOT' AND billdet2 = ? AND UID_MOD = ?"),
                    {roomService, kRunner}),
              1);
    EXPECT_EQ(count("GLEDGER", QStringLiteral("billdet1 = 'KOT' AND billdet2 = ?"), {roomService}), 2);
    EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = 'KOT' AND billdet2 = ?"), {cash}), 0);
}

// The progress counts the whole run, from one kind of document on to the next; a cancel stops after the
// document in hand, keeping what is done, and the report says what was left of each kind.
TEST_P(RepostBatchTest, CancelStopsAfterTheCurrentDocumentKeepingWhatIsDoneAndSaysWhatIsLeft)
{
    const int all = int(RepostPasses::live(db(), RepostKind::Tickets).size() +
                        RepostPasses::live(db(), RepostKind::MiscBills).size() +
                        RepostPasses::live(db(), RepostKind::Vouchers).size() +
                        RepostPasses::live(db(), RepostKind::Bills).size());
    const int vouchers = int(RepostPasses::live(db(), RepostKind::Vouchers).size());
    QList<std::pair<int, int>> heard;
    const RepostReport report = runBatch([&](const RepostProgress& p) {
        heard << std::pair{p.done, p.total};
        return p.done < 4;
    });
    EXPECT_EQ(heard, (QList<std::pair<int, int>>{{1, all}, {2, all}, {3, all}, {4, all}}));
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.tally(RepostKind::Tickets).reposted, 2);
    EXPECT_EQ(report.tally(RepostKind::MiscBills).reposted, 1);
    EXPECT_EQ(report.tally(RepostKind::Vouchers).done(), 1);
    EXPECT_EQ(report.left, (std::array<int, kRepostKindCount>{0, 0, vouchers - 1, 1}));
    EXPECT_EQ(report.leftCount(), all - 4);
    EXPECT_TRUE(report.lines().contains(QStringLiteral("Cancelled: %1 left as they were (Receipt/Payment %2, "
                                                       "Hotel bill 1)")
                                            .arg(all - 4)
                                            .arg(vouchers - 1)))
        << report.lines().join(QChar('\n')).toStdString();
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD = ?"), {kRunner}), 4);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

TEST_P(RepostBatchTest, RunnerWithoutVoucherTypeRunsNothing)
{
    db().exec(QStringLiteral("UPDATE login SET POSSunddet_id = NULL WHERE log_id = ?"), {kRunner});
    const QStringList posted = ledger();
    const RepostReport report = runBatch();
    EXPECT_TRUE(report.refused);
    EXPECT_EQ(report.setupNotes,
              QStringList{QStringLiteral("Can't Enter voucher in ledger (Voucher Type Not found)")});
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 0);
    EXPECT_EQ(ledger(), posted);
}

TEST_P(RepostBatchTest, SkipsAreReportedWithNothingWritten)
{
    // A ticket voided after the listing, a bill whose stay list is gone.
    db().exec(QStringLiteral("UPDATE HotelBILL SET reservation_ID_all = '' WHERE hotelBill_ID = ?"),
              {m_bill});
    // A chunk a document, so that the change below stands between two chunks as another desk's
    // would: a chunk run again undoes what was written inside it.
    const RepostReport report = runBatch(
        [&](const RepostProgress& p) {
            if (p.kind == RepostKind::Tickets && p.id == m_roomService) {
                // Another desk's change, made here on the run's own connection between its chunks.
                db().checkLockOrder(false);
                db().exec(QStringLiteral("UPDATE KOT SET activate_delete = 1 WHERE KOT_id = ?"), {m_cash});
                db().checkLockOrder(true);
            }
            return true;
        },
        {}, {.chunkDocuments = 1});
    ASSERT_EQ(report.issues.size(), 2u) << report.lines().join(QChar('\n')).toStdString();
    EXPECT_EQ(report.issues[0].id, m_cash);
    EXPECT_EQ(report.issues[0].reason, QStringLiteral("Deleted since the run began"));
    EXPECT_EQ(report.issues[1].kind, RepostKind::Bills);
    EXPECT_EQ(report.issues[1].reason, QStringLiteral("The bill's stay list is empty or unreadable"));
    EXPECT_FALSE(report.issues[1].failed);
    EXPECT_EQ(report.tally(RepostKind::Tickets).skipped, 1);
    EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = 'HOTEL BILL' AND UID_MOD IS NOT NULL")), 0);
    EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = 'KOT' AND UID_MOD IS NOT NULL")), 1);
}

TEST_P(RepostBatchTest, RoomServiceTicketWithoutGuestIsSkippedWithItsCheck)
{
    db().exec(QStringLiteral("UPDATE KOT SET GUEST_NUM = NULL WHERE KOT_id = ?"), {m_roomService});
    const RepostReport report = runBatch();
    ASSERT_EQ(report.issues.size(), 1u);
    EXPECT_EQ(report.issues[0].reason, QStringLiteral("Guest should not be blank"));
    EXPECT_EQ(report.tally(RepostKind::Tickets).skipped, 1);
}

TEST_P(RepostBatchTest, SecondHeaderIsListedAndLeft)
{
    const QString serial =
        LedgerPoster(db()).findSerial(QStringLiteral("KOT"), QString::number(m_cash)).value();
    db().exec(
        QStringLiteral("INSERT INTO gledger_details (Gledg_det_id, VCSNO, VoucherNo, billdet1, billdet2) "
                       "VALUES (900, '900', '900', 'KOT', ?)"),
        {QString::number(m_cash)});
    const RepostReport report = runBatch();
    ASSERT_EQ(report.duplicates.size(), 1u);
    EXPECT_EQ(report.duplicates[0].id, m_cash);
    EXPECT_EQ(report.duplicates[0].otherSerials, QStringList{QStringLiteral("900")});
    EXPECT_EQ(count("gledger_details", QStringLiteral("VCSNO = '900'")), 1);
    EXPECT_EQ(count("gledger_details", QStringLiteral("VCSNO = ? AND UID_MOD = ?"), {serial, kRunner}), 1);
}

// Every row of both ledger tables, every column, in key order.
std::vector<QStringList> ledgerRows(Database& db)
{
    std::vector<QStringList> rows;
    for (const char* sql :
         {"SELECT * FROM gledger_details ORDER BY Gledg_det_id", "SELECT * FROM GLEDGER ORDER BY GLID"})
        for (const Row& row : db.select(QString::fromLatin1(sql))) {
            QStringList values;
            for (int i = 0; i < row.count(); ++i)
                values << row.columnName(i) + QChar('=') +
                              (row.value(i).isNull() ? QStringLiteral("null") : row.value(i).toString());
            rows.push_back(values);
        }
    return rows;
}

// Inserts the rows again, each value through the change given.
void insertRows(Database& db, const QString& table, const std::vector<Row>& rows,
                const std::function<QVariant(const QString&, const QVariant&)>& change = {})
{
    for (const Row& row : rows) {
        QStringList columns;
        QStringList marks;
        SqlParams values;
        for (int i = 0; i < row.count(); ++i) {
            columns << row.columnName(i);
            marks << QStringLiteral("?");
            values.push_back(change ? change(row.columnName(i), row.value(i)) : row.value(i));
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QChar(',')), marks.join(QChar(','))),
                values);
    }
}

void restoreLedger(Database& db, const std::vector<Row>& headers, const std::vector<Row>& lines)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM gledger_details"));
    db.exec(QStringLiteral("DELETE FROM GLEDGER"));
    insertRows(db, QStringLiteral("gledger_details"), headers);
    insertRows(db, QStringLiteral("GLEDGER"), lines);
    tx.commit();
}

// A second advance of the stay, as an older desk wrote them, right after the first in the listing.
void copyAdvance(Database& db, qint64 stay)
{
    const qint64 advance = db.scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE "
                                                    "against_reser = 1 AND reservation_ID = ?"),
                                     {stay})
                               .toLongLong();
    const qint64 copy =
        db.scalar(QStringLiteral("SELECT MAX(recpt_pay_id) FROM receipt_payment")).toLongLong() + 1;
    for (const char* table : {"receipt_payment", "receipt_payment_details"}) {
        const QString name = QString::fromLatin1(table);
        insertRows(db, name,
                   db.select(QStringLiteral("SELECT * FROM %1 WHERE recpt_pay_id = ?").arg(name), {advance}),
                   [copy](const QString& column, const QVariant& value) {
                       if (column.compare(QStringLiteral("recpt_pay_id"), Qt::CaseInsensitive) == 0)
                           return QVariant(copy);
                       if (column.compare(QStringLiteral("receipt_No"), Qt::CaseInsensitive) == 0)
                           return QVariant(value.toLongLong() + 100);
                       return value;
                   });
    }
}

// The run counts its keys on within a chunk; posting each document on its own, every key drawn as
// the largest plus one, gives the same rows: with two advances posted in turn under their stay (the
// second deletes the voucher the chunk just wrote), a voucher deleted beforehand, lines left behind under the
// serial the next new voucher draws, and chunks that end mid-kind.
TEST_P(RepostBatchTest, CountedKeysAreTheKeysOfADrawPerVoucher)
{
    copyAdvance(db(), m_stay);
    db().exec(QStringLiteral("DELETE FROM GLEDGER WHERE billdet1 = '2'"));
    db().exec(QStringLiteral("DELETE FROM gledger_details WHERE billdet1 = '2'"));
    const qint64 nextSerial =
        db().scalar(QStringLiteral("SELECT MAX(vcsno_num) FROM gledger_details")).toLongLong() + 1;
    db().exec(
        QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, cd, debit, credit) VALUES (9000, ?, 'D', 5, 0)"),
        {QString::number(nextSerial)});
    const std::vector<Row> headers = db().select(QStringLiteral("SELECT * FROM gledger_details"));
    const std::vector<Row> lines = db().select(QStringLiteral("SELECT * FROM GLEDGER"));

    asUser(kRunner);
    Clock::freeze(at(6, 15));
    const RepostContext context{LoadPostingSetupForUser(db(), gLoginId), Clock::workstation().date()};
    for (int k = 0; k < kRepostKindCount; ++k) {
        Transaction chunk(db());
        for (const RepostItem& item : RepostPasses::live(db(), RepostKind(k))) {
            Transaction document(db());
            const RepostOutcome outcome = RepostPasses::repost(db(), RepostKind(k), item, context);
            if (outcome.result == RepostOutcome::Result::Reposted ||
                outcome.result == RepostOutcome::Result::Removed)
                document.commit();
        }
        chunk.commit();
    }
    EXPECT_EQ(count("GLEDGER", QStringLiteral("GLID = 9000")), 0);
    const std::vector<QStringList> drawn = ledgerRows(db());

    for (int chunk : {250, 3, 1}) {
        restoreLedger(db(), headers, lines);
        RepostBatch batch(db(), {.chunkDocuments = chunk});
        const RepostReport report = batch.run();
        EXPECT_TRUE(report.issues.empty()) << report.lines().join(QChar('\n')).toStdString();
        EXPECT_EQ(ledgerRows(db()), drawn) << chunk << " documents a chunk";
        EXPECT_EQ(AuditLedger(db()), QStringList{});
    }
    asUser(kDesk);
}

// Each document posted alone in its own savepoint, every number and key drawn from the ledger: the
// rows the run must leave, and the documents it must leave unposted (the failing one rolled back).
struct PostedAlone
{
    std::vector<QStringList> rows;
    QStringList unposted;
    QStringList audit;
};

QString documentName(RepostKind kind, qint64 id)
{
    return QStringLiteral("%1 %2").arg(int(kind)).arg(id);
}

// The document that fails when posted alone; none when its kind is the count of kinds.
struct Failing
{
    RepostKind kind = RepostKind(kRepostKindCount);
    qint64 id = 0;

    bool is(RepostKind k, qint64 document) const { return k == kind && document == id; }
};

PostedAlone postEachAlone(Database& db, Failing failing)
{
    PostedAlone alone;
    const RepostContext context{LoadPostingSetupForUser(db, gLoginId), Clock::workstation().date()};
    for (int k = 0; k < kRepostKindCount; ++k) {
        Transaction chunk(db);
        for (const RepostItem& item : RepostPasses::live(db, RepostKind(k))) {
            Transaction document(db);
            const RepostOutcome outcome = RepostPasses::repost(db, RepostKind(k), item, context);
            using Result = RepostOutcome::Result;
            if ((outcome.result == Result::Reposted || outcome.result == Result::Removed) &&
                !failing.is(RepostKind(k), item.id))
                document.commit();
            else
                alone.unposted << documentName(RepostKind(k), item.id);
        }
        chunk.commit();
    }
    alone.rows = ledgerRows(db);
    alone.audit = AuditLedger(db);
    return alone;
}

// Numbers counted on within a chunk are the numbers each document draws alone, also where a draw
// cannot count: a restart each day (the prefix changes with the date), a back-dated document taking
// the place of a later voucher, a line already bearing the next number, a manual type, and a document
// rolled back after its draw, whose number the next document takes. Back-dated documents of a chunk
// take their places with their moves held for its end, where every number moves once: tickets and
// misc bills over six days without vouchers (each misc bill goes before the later days' tickets), the
// same among vouchers posted already, a place left again by a document rolled back, and a line bearing
// a number a held place gives.
TEST_P(RepostBatchTest, CountedNumbersAreTheNumbersOfADrawPerVoucher)
{
    const auto clearLedger = [this] {
        db().exec(QStringLiteral("DELETE FROM gledger_details"));
        db().exec(QStringLiteral("DELETE FROM GLEDGER"));
    };
    const auto everyScope = [this](const QString& sql, const QString& number) {
        for (const Row& type : db().select(QStringLiteral("SELECT v_id, Voucher, Book FROM Voucher_Type")))
            db().exec(sql, {type.value(QStringLiteral("v_id")), type.value(QStringLiteral("Voucher")),
                            type.value(QStringLiteral("Book")), number});
    };
    // Three tickets and two misc bills on each of the first six days.
    QStringList spreadTickets;
    std::vector<qint64> spreadMiscBills;
    for (int day = 1; day <= 6; ++day) {
        for (int i = 0; i < 3; ++i) {
            KotTicket ticket = ticketOf(KotMode::CashBills, 10 * day + i);
            ticket.date = march(day);
            ticket.time = QTime(9 + i, 0);
            const KotSaveResult saved = KotStore::save(db(), ticket, {{}, m_setup, march(day)});
            ASSERT_TRUE(saved.saved());
            spreadTickets << QString::number(saved.id);
        }
        for (int i = 0; i < 2; ++i) {
            MiscBill bill = miscBillOf(7 * day + i);
            bill.date = march(day);
            const MiscSaveResult saved = MiscBillStore(db()).save(bill, m_setup);
            ASSERT_EQ(saved.outcome, MiscSaveResult::Outcome::Saved);
            spreadMiscBills.push_back(saved.billId);
        }
    }
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool failOne = false;
        RepostKind failKind = RepostKind::Tickets;
        bool movesOnce = false; // a chunk of every document moves each number once, not once a document
    };
    const std::vector<Case> cases{
        {"every voucher new", clearLedger},
        {"a restart each day behind a prefix",
         [&] {
             clearLedger();
             for (const Row& type : db().select(QStringLiteral("SELECT v_id FROM Voucher_Type"))) {
                 const qint64 id = type.integer(QStringLiteral("v_id"));
                 db().exec(QStringLiteral("INSERT INTO Voucher_Restart_Number (r_id, v_id, applicable_from, "
                                          "Particulars) VALUES (?, ?, ?, 'Day')"),
                           {id, id, at(0, 0)});
                 db().exec(QStringLiteral("INSERT INTO Voucher_Prefix_number (p_id, v_id, applicable_from, "
                                          "Particulars) VALUES (?, ?, ?, 'R')"),
                           {id, id, at(0, 0)});
             }
         }},
        {"a later voucher of each kind the new ones go before",
         [&] {
             // The last voucher of each kind and book stays, dated after every document.
             const QString others = QStringLiteral(
                 "VCSNO NOT IN (SELECT MAX(VCSNO) FROM gledger_details GROUP BY voucher, book)");
             db().exec(QStringLiteral("DELETE FROM gledger_details WHERE ") + others);
             db().exec(QStringLiteral("DELETE FROM GLEDGER WHERE vcsno NOT IN (SELECT VCSNO FROM "
                                      "gledger_details)"));
             db().exec(QStringLiteral("UPDATE gledger_details SET pdate = ?"), {at(20, 0)});
         }},
        {"a line bearing the second number",
         [&] {
             clearLedger();
             everyScope(
                 QStringLiteral("INSERT INTO GLEDGER (GLID, v_id, voucher, book, VoucherNo, cd, debit, "
                                "credit) VALUES (9000 + ?, 0, ?, ?, ?, 'D', 0, 0)"),
                 QStringLiteral("2"));
         }},
        {"a manual type",
         [&] {
             clearLedger();
             db().exec(QStringLiteral("UPDATE Voucher_Type SET v_met_num = 'Manual' WHERE v_id = "
                                      "(SELECT MIN(v_id) FROM Voucher_Type)"));
         }},
        {"a document rolled back after its draw", clearLedger, true},
        {"documents over six days without vouchers", clearLedger, false, RepostKind::Tickets, true},
        {"documents over six days among vouchers posted already",
         [&] {
             // The misc bills and every other ticket of the six days lose their vouchers.
             QStringList serials;
             for (const Row& row : db().select(QStringLiteral("SELECT VCSNO, billdet1, billdet2 FROM "
                                                              "gledger_details")))
                 if (row.text(QStringLiteral("billdet1")) == QStringLiteral("2") ||
                     (row.text(QStringLiteral("billdet1")) == kKotVoucherKind &&
                      spreadTickets.indexOf(row.text(QStringLiteral("billdet2"))) % 2 == 1))
                     serials << row.text(QStringLiteral("VCSNO"));
             for (const QString& serial : serials)
                 db().exec(QStringLiteral("DELETE FROM gledger_details WHERE VCSNO = ?"), {serial});
             for (const QString& serial : serials)
                 db().exec(QStringLiteral("DELETE FROM GLEDGER WHERE vcsno = ?"), {serial});
         }},
        {"a back-dated document rolled back after its draw", clearLedger, true, RepostKind::MiscBills},
        {"a line bearing a number a back-dated document takes",
         [&] {
             clearLedger();
             everyScope(
                 QStringLiteral("INSERT INTO GLEDGER (GLID, v_id, voucher, book, VoucherNo, cd, debit, "
                                "credit) VALUES (9000 + ?, 0, ?, ?, ?, 'D', 0, 0)"),
                 QStringLiteral("5"));
         }},
    };
    const std::vector<Row> methods = db().select(QStringLiteral("SELECT v_id, v_met_num FROM Voucher_Type"));
    const std::vector<Row> postedHeaders = db().select(QStringLiteral("SELECT * FROM gledger_details"));
    const std::vector<Row> postedLines = db().select(QStringLiteral("SELECT * FROM GLEDGER"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction arranged(db());
        c.arrange();
        arranged.commit();
        const std::vector<Row> headers = db().select(QStringLiteral("SELECT * FROM gledger_details"));
        const std::vector<Row> lines = db().select(QStringLiteral("SELECT * FROM GLEDGER"));
        asUser(kRunner);
        Clock::freeze(at(6, 15));
        Failing failing;
        if (c.failOne)
            failing = {c.failKind, c.failKind == RepostKind::Tickets ? std::min(m_cash, m_roomService)
                                                                     : spreadMiscBills.at(1)};
        const PostedAlone alone = postEachAlone(db(), failing);
        qsizetype documents = 0;
        for (int k = 0; k < kRepostKindCount; ++k)
            documents += qsizetype(RepostPasses::live(db(), RepostKind(k)).size());
        ASSERT_LT(alone.unposted.size(), documents) << "some documents post";
        for (int chunk : {250, 3, 1}) {
            restoreLedger(db(), headers, lines);
            RepostBatch batch(db(), {.chunkDocuments = chunk});
            batch.afterDocument = [failing](RepostKind kind, qint64 id) {
                if (failing.is(kind, id))
                    throw std::runtime_error("refused");
            };
            qint64 headerMoves = 0;
            db().watchStatements([&](const QString& sql, const SqlParams&) {
                headerMoves += sql.startsWith(QStringLiteral("UPDATE gledger_details SET VoucherNo"));
            });
            const RepostReport report = batch.run();
            db().watchStatements({});
            // The ten misc bills dated before the last day's tickets move the numbers after each day's
            // place once, in one statement a day, not once a bill.
            if (chunk == 250 && c.movesOnce)
                EXPECT_LE(headerMoves, 7);
            QStringList unposted;
            for (const RepostIssue& issue : report.issues)
                unposted << documentName(issue.kind, issue.id);
            EXPECT_EQ(unposted, alone.unposted) << chunk << " documents a chunk";
            EXPECT_EQ(ledgerRows(db()), alone.rows) << chunk << " documents a chunk";
            EXPECT_EQ(AuditLedger(db()), alone.audit);
        }
        asUser(kDesk);
        restoreLedger(db(), postedHeaders, postedLines);
        for (const Row& type : methods)
            db().exec(QStringLiteral("UPDATE Voucher_Type SET v_met_num = ? WHERE v_id = ?"),
                      {type.value(QStringLiteral("v_met_num")), type.value(QStringLiteral("v_id"))});
        db().exec(QStringLiteral("DELETE FROM Voucher_Restart_Number"));
        db().exec(QStringLiteral("DELETE FROM Voucher_Prefix_number"));
    }
}

TEST_P(RepostBatchTest, ListingPutsUndatedFirstThenDateThenId)
{
    const qint64 undated = saveTicket(KotMode::CashBills, 10);
    db().exec(QStringLiteral("UPDATE KOT SET Kdatetime = NULL WHERE KOT_id = ?"), {undated});
    db().exec(QStringLiteral("UPDATE KOT SET Kdatetime = ? WHERE KOT_id = ?"), {at(1, 8), m_roomService});
    std::vector<qint64> ids;
    for (const RepostItem& item : RepostPasses::live(db(), RepostKind::Tickets))
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<qint64>{undated, m_roomService, m_cash}));
}

FO_DB_TEST_SUITE(RepostBatchTest);

} // namespace

namespace {

class RepostVolumeTest : public RepostTest
{
protected:
    // Statements the run spends per ticket over n tickets posted once already.
    double statementsPerTicket(int n)
    {
        for (int i = 0; i < n; ++i)
            saveTicket(KotMode::CashBills, 10 + i);
        const qint64 before = db().statementCount();
        const RepostReport report = runBatch();
        EXPECT_EQ(report.tally(RepostKind::Tickets).reposted, n);
        return double(db().statementCount() - before) / n;
    }
};

TEST_P(RepostVolumeTest, StatementsPerDocumentDoNotGrowWithTheRun)
{
    const double small = statementsPerTicket(20);
    db().exec(QStringLiteral("DELETE FROM gledger_details"));
    db().exec(QStringLiteral("DELETE FROM GLEDGER"));
    db().exec(QStringLiteral("DELETE FROM KOT"));
    const double large = statementsPerTicket(200);
    // The run's own set-up is spread thinner over more tickets; nothing per ticket may grow.
    EXPECT_LE(large, small);
    EXPECT_GT(large, small - 2);
}

TEST_P(RepostVolumeTest, ALedgerGrownFromNothingHasItsStatisticsRenewedAsItDoubles)
{
    for (int i = 0; i < 12; ++i)
        saveTicket(KotMode::CashBills, 10 + i);
    db().exec(QStringLiteral("DELETE FROM GLEDGER"));
    db().exec(QStringLiteral("DELETE FROM gledger_details"));
    QStringList renewed;
    db().watchStatements([&](const QString& sql, const SqlParams&) {
        if (sql.startsWith(QStringLiteral("ANALYZE")))
            renewed << sql + (db().inTransaction() ? QStringLiteral(" inside a chunk") : QString());
    });
    const RepostReport report = runBatch({}, {}, {.chunkDocuments = 2, .smallLedger = 2});
    db().watchStatements({});
    EXPECT_EQ(report.tally(RepostKind::Tickets).reposted, 12);
    // Renewed when the run has taken the ledger from 2 to 4 and to 8, never inside a chunk.
    const QStringList expected{QStringLiteral("ANALYZE gledger_details"), QStringLiteral("ANALYZE GLEDGER"),
                               QStringLiteral("ANALYZE gledger_details"), QStringLiteral("ANALYZE GLEDGER")};
    EXPECT_EQ(renewed, expected);
}

FO_DB_TEST_SUITE(RepostVolumeTest);

} // namespace
