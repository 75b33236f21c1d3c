// Times the voucher re-posting run over a backlog of tickets, misc bills, receipts and bills spread
// over a number of days, first with no voucher yet (each new voucher drawn in its series, dated before
// the later documents of the kinds posted before it), then again with every voucher there (each
// replaced under its serial and number). Prints each run's documents a second by kind, and for the
// second the statements and rows read per document and where its statements go: each distinct
// statement's share of the run's time. Then the same header and line rows inserted raw into emptied
// ledger tables, for the ratio of the two rates; and last the wait of a start that brings the database
// up from the version before the step that posts the tickets and bills again.
//
//   repost_batch [documents] [days]     (25,000 documents, 20,000 of them tickets and bills, over 60 days)
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "benchdatabase.h"

#include "batch/batchschema.h"
#include "batch/repostbatch.h"
#include "billing/billing.h"
#include "cashier/cashier.h"
#include "charges/charges.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/keptstatements.h"
#include "common/session.h"
#include "kitchen/kitchen.h"
#include "ledger/ledgerschema.h"
#include "shell/shellschema.h"
#include "stays/staykind.h"
#include "venues/venues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace {

QTextStream out(stdout);

// The backlog's last day; its documents run up to it from days before.
const QDate kLastDay(2025, 3, 5);

// Of every ten documents: five tickets, a misc bill, a receipt and three bills.
enum class Fill
{
    Ticket,
    MiscBill,
    Receipt,
    Bill
};

Fill kindOf(qint64 id)
{
    static constexpr std::array<Fill, 10> kMix{Fill::Ticket, Fill::Ticket,   Fill::Ticket,  Fill::Ticket,
                                               Fill::Ticket, Fill::MiscBill, Fill::Receipt, Fill::Bill,
                                               Fill::Bill,   Fill::Bill};
    return kMix[std::size_t(id % 10)];
}

// Documents 1 to count, their days rising with their ids from days before the last day to it, so that
// each kind's documents are spread over the same days.
void fill(Database& db, qint64 count, int days)
{
    Transaction tx(db);
    Statement kot(
        db, QStringLiteral("INSERT INTO KOT (KOT_id, Kot_No, ChannelID, Kdate, Ktime, Kdatetime, Amount, "
                           "NetTotal, mod_of_bill, activate_delete, KOTBOOKno) VALUES (?, ?, 9, ?, ?, ?, ?, "
                           "?, 0, 0, ?)"));
    Statement misc(
        db, QStringLiteral("INSERT INTO Misc_exp (Misc_exp_ID, Misc_exp_No, ChannelId, Kdate, Ktime, "
                           "Kdatetime, Amount, NetTotal, mod_of_bill, activate_delete, miscbookno) VALUES "
                           "(?, ?, 2, ?, ?, ?, ?, ?, 0, 0, ?)"));
    Statement receipt(
        db, QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, "
                           "Rdate, total_amt, activate_delete, GUEST_NUM) VALUES (?, ?, ?, ?, ?, 0, 1)"));
    Statement receiptLine(
        db, QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, "
                           "mode_of_pay_int, amount_p) VALUES (?, 1, 'Cash', 0, ?)"));
    Statement stay(
        db, QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, tag_reserv_chkin_walkin, "
                           "room_number_ID, GUEST_NUM, reservation_realCHECKIN, reservation_realCHECKOUT, "
                           "reservation_rateROOM, hotelbillno) VALUES (?, ?, 1, 1, ?, ?, ?, ?)"));
    Statement bill(
        db, QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, Bill_No, Bdate, Btime, reservation_ID, "
                           "reservation_ID_all, activate_delete, billroomtype) VALUES (?, ?, ?, ?, ?, ?, 0, "
                           "0)"));
    Statement billLine(
        db, QStringLiteral("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, date_ofdet, "
                           "roomno, room_number_ID, roomrent_amt, total_amt_amt) VALUES (?, ?, ?, "
                           "'101', 1, ?, ?)"));
    const Money amount = Money::fromUnits(1250000);
    const auto dayOf = [&](qint64 id) { return kLastDay.addDays((id - 1) * days / count - (days - 1)); };
    // Table by table in the lock order the saves keep: stays, tickets, misc bills, receipts, bills.
    const auto each = [&](Fill kind, const std::function<void(qint64, const QDateTime&)>& write) {
        for (qint64 id = 1; id <= count; ++id)
            if (kindOf(id) == kind)
                write(id, QDateTime(dayOf(id), QTime(9, 0).addSecs(id % 36000)));
    };
    each(Fill::Bill, [&](qint64 id, const QDateTime& at) {
        stay.run({id, stayTag(StayKind::WalkIn), QDateTime(at.date().addDays(-1), QTime(14, 0)),
                  QDateTime(at.date(), QTime(10, 0)), amount, id});
    });
    each(Fill::Ticket, [&](qint64 id, const QDateTime& at) {
        kot.run({id, id, at.date(), at.time(), at, amount, amount, QString::number(id)});
    });
    each(Fill::MiscBill, [&](qint64 id, const QDateTime& at) {
        misc.run({id, id, at.date(), at.time(), at, amount, amount, QString::number(id)});
    });
    each(Fill::Receipt, [&](qint64 id, const QDateTime& at) {
        receipt.run({id, id, QString(QChar(161)), at.date(), amount});
        receiptLine.run({id, amount});
    });
    each(Fill::Bill, [&](qint64 id, const QDateTime& at) {
        bill.run({id, id, at.date(), QTime(12, 0), id, QString::number(id)});
        billLine.run({id, id, at.date().addDays(-1), amount, amount});
    });
    tx.commit();
}

// The ledger rows as they stand, every column, to insert again.
std::vector<Row> rowsOf(Database& db, const char* table)
{
    return db.select(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)));
}

void insertRaw(Database& db, const char* table, const std::vector<Row>& rows, int chunk)
{
    if (rows.empty())
        return;
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < rows.front().count(); ++i) {
        columns << rows.front().columnName(i);
        marks << QStringLiteral("?");
    }
    Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(QString::fromLatin1(table), columns.join(QStringLiteral(", ")),
                                  marks.join(QStringLiteral(", "))));
    std::unique_ptr<Transaction> tx;
    int n = 0;
    for (const Row& row : rows) {
        if (!tx)
            tx = std::make_unique<Transaction>(db);
        SqlParams values;
        for (int i = 0; i < row.count(); ++i)
            values.push_back(row.value(i));
        insert.run(values);
        if (++n % chunk == 0) {
            tx->commit();
            tx.reset();
        }
    }
    if (tx)
        tx->commit();
}

// Runs the batch over every document, timing each kind, and prints its rates, its statements and rows
// per document and where its statements go: each distinct statement's share of the run's time, from
// its start to the next one's (the work the program does after a statement is charged to it).
double timedRun(Database& db, const QString& title)
{
    struct Spent
    {
        qint64 count = 0;
        qint64 ns = 0;
    };
    std::map<QString, Spent> spent;
    QElapsedTimer clock;
    clock.start();
    QString running;
    qint64 runningSince = 0;
    const auto charge = [&](const QString& next) {
        const qint64 now = clock.nsecsElapsed();
        if (!running.isEmpty()) {
            Spent& s = spent[running];
            ++s.count;
            s.ns += now - runningSince;
        }
        running = next;
        runningSince = now;
    };
    db.watchStatements([&](const QString& sql, const SqlParams&) { charge(sql); });

    QElapsedTimer timer;
    timer.start();
    const qint64 statementsBefore = db.statementCount();
    const qint64 controlsBefore = db.controlStatementCount();
    const qint64 rowsBefore = db.rowCount();
    std::array<qint64, kRepostKindCount> kindMs{};
    qint64 last = 0;
    RepostKind current = RepostKind::Tickets;
    const RepostReport report = RepostBatch(db).run([&](const RepostProgress& p) {
        if (p.kind != current) {
            kindMs[std::size_t(current)] += timer.elapsed() - last;
            last = timer.elapsed();
            current = p.kind;
        }
        return true;
    });
    const qint64 total = timer.elapsed();
    charge(QString());
    db.watchStatements({});
    const qint64 statements = db.statementCount() - statementsBefore;
    const qint64 controls = db.controlStatementCount() - controlsBefore;
    const qint64 rows = db.rowCount() - rowsBefore;
    kindMs[std::size_t(current)] += total - last;
    out << title << ":\n";
    int done = 0;
    for (int k = 0; k < kRepostKindCount; ++k) {
        const RepostTally& t = report.tallies[std::size_t(k)];
        done += t.done();
        out << "  " << repostKindName(RepostKind(k)) << ": " << t.done() << " documents (" << t.reposted
            << " re-posted, " << t.skipped << " skipped, " << t.failed << " failed), "
            << (kindMs[std::size_t(k)] > 0 ? t.done() * 1000.0 / kindMs[std::size_t(k)] : 0.0)
            << " per second\n";
    }
    const double runRate = total > 0 ? done * 1000.0 / total : 0;
    out << "  run: " << done << " documents in " << total << " ms, " << runRate << " per second, "
        << double(statements) / done << " statements (and " << double(controls) / done
        << " savepoints, commits and locks) and " << double(rows) / done << " rows read per document\n";
    std::vector<std::pair<QString, Spent>> top(spent.begin(), spent.end());
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.second.ns > b.second.ns; });
    out << "  where the run's time goes (runs per document, ms, share of the run, statement):\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(top.size(), 15); ++i)
        out << QStringLiteral("    %1 %2 %3%  %4\n")
                   .arg(double(top[i].second.count) / done, 6, 'f', 2)
                   .arg(double(top[i].second.ns) / 1e6, 9, 'f', 0)
                   .arg(100.0 * double(top[i].second.ns) / 1e6 / double(total), 5, 'f', 1)
                   .arg(top[i].first.left(110));
    out.flush();
    return runRate;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 documents = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 25000;
    const int days = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 60;
    registerBatchSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database& db = bench.db();
    db.exec(QStringLiteral(
        "INSERT INTO login (log_id, loginID, level, POSSunddet_id) VALUES (1, 'admin', 'admin', 1)"));
    db.exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_fname, G_lname) VALUES (1, 'Asha', 'Rao')"));
    db.exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (1, '101')"));
    gLoginId = 1;
    gLoginName = QStringLiteral("admin");
    gUserLevel = QStringLiteral("admin");
    Clock::freeze(QDateTime(kLastDay.addDays(1), QTime(9, 0)));

    // Statistics as a running database keeps them: the server's own, none on SQLite, where the program
    // takes none (counted, the tickets' stays, mostly none, look like one key of every row).
    const auto analyze = [&](std::initializer_list<const char*> tables) {
        for (const char* table : tables)
            bench.renewStatistics(QString::fromLatin1(table));
    };
    fill(db, documents, days);
    analyze({"KOT", "Misc_exp", "receipt_payment", "HotelBILL"});
    out << documents << " documents over " << days << " days\n";
    // What one statement costs at least here, for the documents a second below: a read of one row by
    // its key, prepared once, as most of a document's reads are.
    {
        constexpr int kReads = 5000;
        const KeepPrepared kept(db);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kReads; ++i)
            db.first(QStringLiteral("SELECT KOT_id, Kdate FROM KOT WHERE KOT_id = ?"),
                     {qint64(i % documents + 1)});
        out << "a read of one row by its key: " << double(timer.nsecsElapsed()) / kReads / 1000 << " us\n";
    }
    // The first run's ledger grows from nothing, so it shows whether the run keeps its plans sound as
    // the tables grow.
    timedRun(db, QStringLiteral("without vouchers"));
    analyze({"gledger_details", "GLEDGER"});
    const double runRate = timedRun(db, QStringLiteral("with every voucher there"));

    const std::vector<Row> headers = rowsOf(db, "gledger_details");
    const std::vector<Row> lines = rowsOf(db, "GLEDGER");
    db.exec(QStringLiteral("DELETE FROM gledger_details"));
    db.exec(QStringLiteral("DELETE FROM GLEDGER"));
    QElapsedTimer timer;
    timer.start();
    insertRaw(db, "gledger_details", headers, 250);
    insertRaw(db, "GLEDGER", lines, 250 * 3);
    const qint64 raw = timer.elapsed();
    const double rawRate = raw > 0 ? headers.size() * 1000.0 / raw : 0;
    out << "raw: " << headers.size() << " headers and " << lines.size() << " lines in " << raw << " ms, "
        << rawRate << " vouchers per second\n";
    out << "run / raw: " << (rawRate > 0 ? runRate / rawRate : 0) << "\n";

    // A start that upgrades the database from the version before the step that posts the tickets and
    // bills again: the wait before its login window, with the upgrade's limit on the documents it posts,
    // then with every document under the limit, where its time bounds it.
    constexpr int kRepostStep = 42;
    const qint64 ticketsAndBills = db.scalar(QStringLiteral("SELECT COUNT(*) FROM KOT")).toLongLong() +
                                   db.scalar(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")).toLongLong();
    const int limit = upgradeRepostLimit();
    Clock::unfreeze(); // the start's time runs
    for (const int documentsPosted : {limit, int(ticketsAndBills)}) {
        setUpgradeRepostLimit(documentsPosted);
        db.exec(QStringLiteral("DELETE FROM schema_version WHERE version >= ?"), {kRepostStep});
        timer.restart();
        const SchemaUpgrade upgrade = SchemaInstaller::install(db);
        const qint64 wait = timer.elapsed();
        out << "upgrading start from version " << upgrade.from << " to " << upgrade.to << " over "
            << ticketsAndBills << " tickets and bills, posting at most " << documentsPosted << ": " << wait
            << " ms\n";
        for (const SchemaWorkLeft& left : SchemaInstaller::workLeft(db))
            out << "  left: " << left.what << "\n";
    }
    setUpgradeRepostLimit(limit);
    return 0;
}
