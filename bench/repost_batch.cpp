// Times the voucher re-posting run over tickets, misc bills, receipts and bills, half of them posted
// already, then the same header and line rows inserted raw into emptied ledger tables, and prints
// the ratio of the two rates, the statements and rows read per document, and where the run's
// statements go: each distinct statement's share of the run's time, by kind of document.
//
//   repost_batch [documents]     (10,000)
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
#include <map>
#include <memory>

namespace {

QTextStream out(stdout);

const QDate kDay(2025, 3, 5);

// Documents ids from first to last of each kind: ticket, misc bill, receipt, bill in turn.
void fill(Database& db, qint64 first, qint64 last)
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
    // Table by table in the lock order the saves keep: stays, tickets, misc bills, receipts, bills.
    const auto each = [&](qint64 kind, const std::function<void(qint64, const QDateTime&)>& write) {
        for (qint64 id = first; id <= last; ++id)
            if (id % 4 == kind)
                write(id, QDateTime(kDay, QTime(9, 0).addSecs(id % 36000)));
    };
    each(3, [&](qint64 id, const QDateTime&) {
        stay.run({id, stayTag(StayKind::WalkIn), QDateTime(kDay.addDays(-1), QTime(14, 0)),
                  QDateTime(kDay, QTime(10, 0)), amount, id});
    });
    each(0, [&](qint64 id, const QDateTime& at) {
        kot.run({id, id, kDay, at.time(), at, amount, amount, QString::number(id)});
    });
    each(1, [&](qint64 id, const QDateTime& at) {
        misc.run({id, id, kDay, at.time(), at, amount, amount, QString::number(id)});
    });
    each(2, [&](qint64 id, const QDateTime&) {
        receipt.run({id, id, QString(QChar(161)), kDay, amount});
        receiptLine.run({id, amount});
    });
    each(3, [&](qint64 id, const QDateTime&) {
        bill.run({id, id, kDay, QTime(12, 0), id, QString::number(id)});
        billLine.run({id, id, kDay.addDays(-1), amount, amount});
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 documents = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 10000;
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
    Clock::freeze(QDateTime(kDay.addDays(1), QTime(9, 0)));

    // Half posted already: the first half is run once before the second is written. That run's ledger
    // grows from nothing, so it shows whether the run keeps its plans sound as the tables grow.
    fill(db, 1, documents / 2);
    QElapsedTimer setupTimer;
    setupTimer.start();
    const RepostReport setup = RepostBatch(db).run({});
    int setupDone = 0;
    for (const RepostTally& t : setup.tallies)
        setupDone += t.done();
    out << "first half over an empty ledger: " << setupDone << " documents, "
        << (setupTimer.elapsed() > 0 ? setupDone * 1000.0 / setupTimer.elapsed() : 0.0) << " per second\n";
    fill(db, documents / 2 + 1, documents);
    for (const char* table :
         {"KOT", "Misc_exp", "receipt_payment", "HotelBILL", "gledger_details", "GLEDGER"})
        bench.analyze(QString::fromLatin1(table));

    // Each statement's time, from its start to the next one's: the work the program does after a
    // statement is charged to it.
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
    int done = 0;
    for (int k = 0; k < kRepostKindCount; ++k) {
        const RepostTally& t = report.tallies[std::size_t(k)];
        done += t.done();
        out << repostKindName(RepostKind(k)) << ": " << t.done() << " documents (" << t.reposted
            << " re-posted, " << t.skipped << " skipped, " << t.failed << " failed), "
            << (kindMs[std::size_t(k)] > 0 ? t.done() * 1000.0 / kindMs[std::size_t(k)] : 0.0)
            << " per second\n";
    }
    const double runRate = total > 0 ? done * 1000.0 / total : 0;
    out << "run: " << done << " documents in " << total << " ms, " << runRate << " per second, "
        << double(statements) / done << " statements (and " << double(controls) / done
        << " savepoints, commits and locks) and " << double(rows) / done << " rows read per document\n";
    std::vector<std::pair<QString, Spent>> top(spent.begin(), spent.end());
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.second.ns > b.second.ns; });
    out << "where the run's time goes (runs per document, ms, share of the run, statement):\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(top.size(), 25); ++i)
        out << QStringLiteral("  %1 %2 %3%  %4\n")
                   .arg(double(top[i].second.count) / done, 6, 'f', 2)
                   .arg(double(top[i].second.ns) / 1e6, 9, 'f', 0)
                   .arg(100.0 * double(top[i].second.ns) / 1e6 / double(total), 5, 'f', 1)
                   .arg(top[i].first.left(110));

    const std::vector<Row> headers = rowsOf(db, "gledger_details");
    const std::vector<Row> lines = rowsOf(db, "GLEDGER");
    db.exec(QStringLiteral("DELETE FROM gledger_details"));
    db.exec(QStringLiteral("DELETE FROM GLEDGER"));
    timer.restart();
    insertRaw(db, "gledger_details", headers, 250);
    insertRaw(db, "GLEDGER", lines, 250 * 3);
    const qint64 raw = timer.elapsed();
    const double rawRate = raw > 0 ? headers.size() * 1000.0 / raw : 0;
    out << "raw: " << headers.size() << " headers and " << lines.size() << " lines in " << raw << " ms, "
        << rawRate << " vouchers per second\n";
    out << "run / raw: " << (rawRate > 0 ? runRate / rawRate : 0) << "\n";
    return 0;
}
