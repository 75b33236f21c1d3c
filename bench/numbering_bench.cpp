// Times saves of one ledger voucher each (its number drawn, its header and two lines written, the
// commit) over a ledger of 1k, 100k and 1M lines: dated on the series' latest day ("today"), and a day
// before it, which takes the place of the first of the latest day's numbers and moves those up by one.
// The ledger holds four voucher types, 50 vouchers a day each, two lines each; the saves are of the
// first type. Each save is undone afterwards, untimed, so that every save meets the same series.
// Prints per size the median and 95th-percentile save, the ratio of back-dated to today, statements per
// save, the numbers a back-dated save moves, the time of the place and move statements alone, and the
// ratio again with each back-dated save less the statements that read and write the moved numbers'
// rows (what the place costs, its savepoint and the commit of the moves stay in).
// Then a room bill's save over a ledger of each size, in a database of its own set up as the desks'
// (the lines filled in as their history: the series tickets, misc bills and bills post in, receipts,
// payments): a walk-in with a room-service ticket and a misc bill charged to it, billed the next
// morning, its voucher crediting the outlet debtors; each bill deleted afterwards, untimed, so that
// every save meets the same stay. Prints per size the median and 95th-percentile save and statements
// per save. Each table ends with the growth of its saves, the largest size's against the smallest's.
// SQLite, and PostgreSQL when FO_BENCH_PG_HOST (or FO_TEST_PG_HOST) is set.
//
//   numbering_bench [--lines 1000,100000,1000000] [--saves 100] [--explain] [--only vouchers|bill]
//
// --explain (PostgreSQL): the server's auto_explain writes every statement of the largest size's saves
// with the plan it ran under into the server's log (a superuser's connection).

#include "benchdatabase.h"
#include "benchstatements.h"
#include "deskwork.h"

#include "billing/billdebtors.h"
#include "billing/billvouchers.h"
#include "billing/billwindowkind.h"
#include "common/clock.h"
#include "common/database.h"
#include "ledger/ledgerposter.h"
#include "ledger/vouchernumbering.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTypes = 4;
constexpr qint64 kFirstType = 10; // the type saved; the others only fill the ledger
constexpr int kPerDay = 50;
constexpr int kWarmUp = 6; // saves of each date before the timed ones: the server's kept plans settle
const QDate kFirstDay(2016, 1, 1);

QString env(const char* bench, const char* test, const QString& fallback = QString())
{
    QByteArray v = qgetenv(bench);
    if (v.isEmpty())
        v = qgetenv(test);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

struct Options
{
    std::vector<qint64> lines{1'000, 100'000, 1'000'000};
    int saves = 100;
    bool explain = false;
    bool vouchers = true;
    bool bills = true;
};

// A share of microseconds, in ms.
double percentile(std::vector<qint64> micros, double share)
{
    if (micros.empty())
        return 0;
    std::sort(micros.begin(), micros.end());
    return double(micros[std::min(micros.size() - 1, std::size_t(share * double(micros.size())))]) / 1000.0;
}

// Saves of one date, in microseconds, with their statements and the place and move statements' time;
// apart, each save less the statements that read and write the numbers it moves, row by row.
struct Timings
{
    std::vector<qint64> micros;
    std::vector<qint64> withoutMovedRows;
    qint64 statements = 0;
    qint64 movesMicros = 0;

    double median() const { return percentile(micros, 0.5); }
    double p95() const { return percentile(micros, 0.95); }
    double medianWithoutMovedRows() const { return percentile(withoutMovedRows, 0.5); }
};

class Bench
{
public:
    Bench(Database& db, const Options& options) : m_db(db), m_options(options) {}

    void prepare()
    {
        for (int t = 0; t < kTypes; ++t)
            m_db.exec(
                QStringLiteral("INSERT INTO Voucher_Type (v_id, v_name, Type, Book, Voucher, v_met_num) "
                               "VALUES (?, ?, 'Receipt', ?, ?, 'Automatic')"),
                {kFirstType + t, QStringLiteral("Bench %1").arg(t), QStringLiteral("BENCH%1").arg(t), 7 + t});
    }

    // Vouchers until the ledger holds the lines: each day kPerDay of every type, in the day's order.
    void fillTo(qint64 lines)
    {
        constexpr int kChunk = 1000;
        const QString headerHead = QStringLiteral(
            "INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, VoucherNo, VoucherNo_num, "
            "VoucherNo_moves, voucher, book, v_id, billdet1, billdet2, pdate)");
        const QString lineHead =
            QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, v_id, book, billdet1, "
                           "billdet2, cd, debit, credit, pdate, ordno)");
        while (m_serial * 2 < lines) {
            Transaction tx(m_db);
            std::vector<SqlParams> headers;
            std::vector<SqlParams> rows;
            for (int i = 0; i < kChunk && m_serial * 2 < lines; ++i) {
                const qint64 serial = ++m_serial;
                const qint64 inDay = (serial - 1) % (kPerDay * kTypes);
                m_lastDay = kFirstDay.addDays((serial - 1) / (kPerDay * kTypes));
                const int type = int(inDay % kTypes);
                const qint64 number = ++m_numbers[type];
                const QString text = QString::number(number);
                const QString book = QStringLiteral("BENCH%1").arg(type);
                headers.push_back({serial, QString::number(serial), serial, text, number, 1, 7 + type, book,
                                   kFirstType + type, QStringLiteral("FILL"), QString::number(serial),
                                   m_lastDay});
                for (int side = 0; side < 2; ++side)
                    rows.push_back({serial * 2 + side, QString::number(serial), text, 7 + type,
                                    kFirstType + type, book, QStringLiteral("FILL"), QString::number(serial),
                                    side ? QStringLiteral("C") : QStringLiteral("D"), side ? 0 : 100,
                                    side ? 100 : 0, m_lastDay,
                                    side ? QStringLiteral("#3") : QStringLiteral("#1")});
            }
            m_db.insertRows(headerHead, headers);
            m_db.insertRows(lineHead, rows);
            tx.commit();
        }
        // Fresh statistics, as a running database's own analysis keeps them.
        m_db.exec(QStringLiteral("ANALYZE gledger_details"));
        m_db.exec(QStringLiteral("ANALYZE GLEDGER"));
    }

    // Saves dated today and back-dated by a day, taking turns; each undone afterwards.
    std::pair<Timings, Timings> time(bool explain)
    {
        Timings today;
        Timings back;
        for (int i = 0; i < kWarmUp; ++i) {
            save(m_lastDay, nullptr);
            save(m_lastDay.addDays(-1), nullptr);
        }
        if (explain)
            explainOn();
        for (int i = 0; i < m_options.saves; ++i) {
            save(m_lastDay, &today);
            save(m_lastDay.addDays(-1), &back);
        }
        if (explain)
            m_db.exec(QStringLiteral("SET auto_explain.log_min_duration = -1"));
        return {today, back};
    }

    // Numbers of the saved type dated after the day before the latest: what a back-dated save moves.
    qint64 moved()
    {
        return m_db
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE voucher = 7 AND book = 'BENCH0' "
                               "AND pdate >= ?"),
                {m_lastDay})
            .toLongLong();
    }

private:
    void explainOn()
    {
        m_db.exec(QStringLiteral("LOAD 'auto_explain'"));
        m_db.exec(QStringLiteral("SET auto_explain.log_min_duration = 0"));
        m_db.exec(QStringLiteral("SET auto_explain.log_analyze = on"));
        m_db.exec(QStringLiteral("SET auto_explain.log_nested_statements = on"));
    }

    void save(const QDate& date, Timings* into)
    {
        const QString document = QString::number(++m_document);
        LedgerVoucher voucher{.kind = QStringLiteral("BENCH"),
                              .documentId = document,
                              .typeId = kFirstType,
                              .date = date,
                              .postingDay = m_lastDay};
        voucher.lines = {{QStringLiteral("By cash"), LedgerLine::Side::Debit,
                          Money::fromUnits(100 * Money::Scale), QStringLiteral("#1")},
                         {QStringLiteral("Received"), LedgerLine::Side::Credit,
                          Money::fromUnits(100 * Money::Scale), QStringLiteral("#3")}};
        qint64 movesNanos = 0;
        qint64 movedRowsNanos = 0;
        m_db.timeStatements([&](const QString& sql, qint64 nanos) {
            if (PartOf(sql) != StatementPart::Move)
                return;
            movesNanos += nanos;
            // All but the place: the reads and writes of the numbers that move, one row each.
            if (!sql.contains(QStringLiteral("MIN(VoucherNo_num")))
                movedRowsNanos += nanos;
        });
        const qint64 statements = m_db.statementCount() + m_db.controlStatementCount();
        QElapsedTimer timer;
        timer.start();
        // As a document's save does: the voucher checked and its rules read before the lock.
        const PreparedVoucher prepared = LedgerPoster(m_db).prepare(voucher);
        PostingResult posted;
        {
            Transaction tx(m_db);
            posted = LedgerPoster(m_db).post(prepared);
            if (!posted.posted())
                throw std::runtime_error("the voucher was not posted");
            tx.commit();
        }
        const qint64 micros = timer.nsecsElapsed() / 1000;
        m_db.timeStatements({});
        if (into) {
            into->micros.push_back(micros);
            into->statements += m_db.statementCount() + m_db.controlStatementCount() - statements;
            into->movesMicros += movesNanos / 1000;
            into->withoutMovedRows.push_back(micros - movedRowsNanos / 1000);
        }
        Transaction undo(m_db);
        LedgerPoster(m_db).removeVoucher(voucher.kind, document);
        CloseVoucherNumberGap(
            m_db, {.number = posted.number, .typeKey = QString::number(kFirstType), .date = date});
        undo.commit();
    }

    Database& m_db;
    const Options& m_options;
    qint64 m_serial = 0;
    qint64 m_numbers[kTypes] = {};
    qint64 m_document = 0;
    QDate m_lastDay = kFirstDay;
};

// The largest size's figure against the smallest's.
double growth(double smallest, double largest)
{
    return largest / std::max(0.001, smallest);
}

void run(const QString& name, Database& db, const Options& options, bool explain)
{
    std::printf("%s\n%12s %22s %22s %6s %12s %10s %14s %14s\n", qPrintable(name), "ledger lines",
                "today ms (median/p95)", "back ms (median/p95)", "ratio", "stmts t/b", "moved",
                "moves ms/save", "ratio w/o rows");
    Bench bench(db, options);
    bench.prepare();
    std::vector<std::pair<Timings, Timings>> sizes;
    for (qint64 lines : options.lines) {
        QElapsedTimer fill;
        fill.start();
        bench.fillTo(lines);
        const double filled = double(fill.elapsed()) / 1000.0;
        const auto [today, back] = bench.time(explain && lines == options.lines.back());
        const double n = double(options.saves);
        std::printf("%12lld %10.2f / %9.2f %10.2f / %9.2f %6.2f %5.1f/%5.1f %10lld %14.2f %14.2f   (filled "
                    "in %.0f s)\n",
                    lines, today.median(), today.p95(), back.median(), back.p95(),
                    back.median() / std::max(0.001, today.median()), double(today.statements) / n,
                    double(back.statements) / n, bench.moved(), double(back.movesMicros) / 1000.0 / n,
                    back.medianWithoutMovedRows() / std::max(0.001, today.median()), filled);
        std::fflush(stdout);
        sizes.push_back({today, back});
    }
    const auto& [firstToday, firstBack] = sizes.front();
    const auto& [lastToday, lastBack] = sizes.back();
    std::printf("%12s today %.2f / %.2f, back %.2f / %.2f (median / p95, %lld lines against %lld)\n",
                "growth", growth(firstToday.median(), lastToday.median()),
                growth(firstToday.p95(), lastToday.p95()), growth(firstBack.median(), lastBack.median()),
                growth(firstBack.p95(), lastBack.p95()), options.lines.back(), options.lines.front());
}

// Saves of one stay's bill over a ledger of the lines in the desks' series, each deleted afterwards.
Timings timeBills(Database& db, qint64 lines, int saves)
{
    DeskWork work(db, 7, {.rooms = 4, .guests = 2, .wipeOneIn = 0, .batches = false});
    work.prepare();
    DeskWork::fillHistory(db, lines / 2, Clock::now().date());
    const qint64 stay = work.chargedWalkIn();
    Clock::freeze(QDateTime(Clock::now().date().addDays(1), QTime(10, 0)));
    Timings timings;
    for (int i = 0; i < kWarmUp + saves; ++i) {
        auto worked = work.billOf(stay);
        if (const auto* words = std::get_if<QString>(&worked))
            throw std::runtime_error(words->toStdString());
        RoomBillDocument& doc = std::get<RoomBillDocument>(worked);
        const qint64 statements = db.statementCount() + db.controlStatementCount();
        QElapsedTimer timer;
        timer.start();
        const BillSaveResult saved = work.saveBill(doc);
        const qint64 micros = timer.nsecsElapsed() / 1000;
        if (const auto* refusal = std::get_if<BillStoreRefusal>(&saved))
            throw std::runtime_error(QStringLiteral("the bill was refused: %1 (%2)")
                                         .arg(refusal->notice.text, refusal->reason)
                                         .toStdString());
        const qint64 billId = std::get<SavedBill>(saved).billId;
        if (i >= kWarmUp) {
            timings.micros.push_back(micros);
            timings.statements += db.statementCount() + db.controlStatementCount() - statements;
        }
        if (i == 0) {
            // A bill that credits no outlet debtor times a save without the charges' ledger reads.
            const QStringList accounts = ChargeDebtors(db).accounts();
            QStringList marks;
            SqlParams params{kBillVoucherKind, QString::number(billId)};
            for (const QString& account : accounts) {
                marks << QStringLiteral("?");
                params.push_back(account);
            }
            if (accounts.isEmpty() ||
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER WHERE billdet1 = ? AND billdet2 = ? "
                                         "AND credit > 0 AND ordno IN (%1)")
                              .arg(marks.join(u',')),
                          params)
                        .toLongLong() == 0)
                throw std::runtime_error("the bill credits no outlet debtor");
        }
        if (const auto refusal = RoomBillStore(db, roomBillWindowKind().store).remove(billId))
            throw std::runtime_error(("the bill was not deleted: " + refusal->notice.text).toStdString());
    }
    return timings;
}

// Per size a database of its own, as the desks set it up, with the ledger filled to the size.
void runBills(const QString& name, const ConnectionSettings& settings, const Options& options)
{
    std::printf("%s, room bill\n%12s %22s %12s\n", qPrintable(name), "ledger lines", "bill ms (median/p95)",
                "stmts");
    std::vector<Timings> sizes;
    for (qint64 lines : options.lines) {
        BenchDatabase bench;
        QString error;
        if (!bench.open(settings, &error))
            throw std::runtime_error(error.toStdString());
        // The stays' saves read the user's rights through the program's connection.
        bench.becomeProgramConnection();
        QElapsedTimer fill;
        fill.start();
        const Timings t = timeBills(bench.db(), lines, options.saves);
        std::printf("%12lld %10.2f / %9.2f %12.1f   (filled and timed in %.0f s)\n", lines, t.median(),
                    t.p95(), double(t.statements) / double(options.saves), double(fill.elapsed()) / 1000.0);
        std::fflush(stdout);
        sizes.push_back(t);
    }
    std::printf("%12s %.2f / %.2f (median / p95, %lld lines against %lld)\n", "growth",
                growth(sizes.front().median(), sizes.back().median()),
                growth(sizes.front().p95(), sizes.back().p95()), options.lines.back(), options.lines.front());
}

Options parse(const QStringList& args)
{
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--lines" && i + 1 < args.size()) {
            options.lines.clear();
            for (const QString& size : args[++i].split(u','))
                options.lines.push_back(size.toLongLong());
        } else if (args[i] == u"--saves" && i + 1 < args.size()) {
            options.saves = args[++i].toInt();
        } else if (args[i] == u"--explain") {
            options.explain = true;
        } else if (args[i] == u"--only" && i + 1 < args.size()) {
            options.vouchers = args[i + 1] == u"vouchers";
            options.bills = args[++i] == u"bill";
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DeskWork::registerTables();
    const Options options = parse(app.arguments());
    try {
        const auto runAll = [&](const QString& name, const ConnectionSettings& settings, bool explain) {
            if (options.vouchers) {
                BenchDatabase bench;
                QString error;
                if (!bench.open(settings, &error))
                    throw std::runtime_error(error.toStdString());
                run(name, bench.db(), options, explain);
            }
            if (options.bills)
                runBills(name, settings, options);
        };
        ConnectionSettings lite;
        lite.driver = ConnectionSettings::Driver::Sqlite;
        runAll(QStringLiteral("SQLite"), lite, false);

        const QString host = env("FO_BENCH_PG_HOST", "FO_TEST_PG_HOST");
        if (host.isEmpty()) {
            std::printf("PostgreSQL left out: set FO_BENCH_PG_HOST (and _PORT, _USER, _DB).\n");
            return 0;
        }
        ConnectionSettings pg;
        pg.driver = ConnectionSettings::Driver::Postgresql;
        pg.host = host;
        pg.port = env("FO_BENCH_PG_PORT", "FO_TEST_PG_PORT", QStringLiteral("5432")).toInt();
        pg.user = env("FO_BENCH_PG_USER", "FO_TEST_PG_USER", QStringLiteral("postgres"));
        pg.database = env("FO_BENCH_PG_DB", "FO_TEST_PG_DB", QStringLiteral("postgres"));
        pg.password = env("FO_BENCH_PG_PASSWORD", "FO_TEST_PG_PASSWORD");
        runAll(QStringLiteral("PostgreSQL"), pg, options.explain);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
