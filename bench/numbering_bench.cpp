// Draws voucher numbers from a series filled to 1k, 10k and 100k vouchers and prints draws per
// second for plain saves (dated on the latest day) and back-dated ones (the day before), on SQLite
// and, when FO_BENCH_PG_HOST (or FO_TEST_PG_HOST) is set, on PostgreSQL.

#include "common/database.h"
#include "common/schema.h"
#include "ledger/ledgerschema.h"
#include "ledger/vouchernumbering.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 kType = 10;
constexpr int kPerDay = 50;
constexpr int kDraws = 200;
const QDate kFirstDay(2020, 1, 1);

QString env(const char* bench, const char* test, const QString& fallback = QString())
{
    QByteArray v = qgetenv(bench);
    if (v.isEmpty())
        v = qgetenv(test);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

class Bench
{
public:
    explicit Bench(Database& db) : m_db(db) {}

    void prepare()
    {
        SchemaInstaller::install(m_db);
        m_db.exec(QStringLiteral("INSERT INTO Voucher_Type (v_id, v_name, Type, Book, Voucher, v_met_num) "
                                 "VALUES (?, 'Bench Receipts', 'Receipt', 'BENCH', 7, 'Automatic')"),
                  {kType});
    }

    // Vouchers 1..target, kPerDay a day, each with two lines, their numbers' shadows filled.
    void fillTo(qint64 target)
    {
        Transaction tx(m_db);
        constexpr int kBatch = 400;
        while (m_count < target) {
            const qint64 n = std::min<qint64>(kBatch, target - m_count);
            QStringList headerRows, lineRows;
            SqlParams headers, lines;
            for (qint64 i = 0; i < n; ++i) {
                const qint64 serial = ++m_count;
                m_lastDay = kFirstDay.addDays(serial / kPerDay);
                headerRows << QStringLiteral("(?, ?, ?, ?, ?, 1, 7, 'BENCH', ?)");
                headers.insert(headers.end(), {serial, QString::number(serial), serial,
                                               QString::number(serial), serial, m_lastDay});
                for (int line = 0; line < 2; ++line) {
                    lineRows << QStringLiteral("(?, ?, ?, 7, 'BENCH', ?)");
                    lines.insert(lines.end(), {serial * 2 + line, QString::number(serial),
                                               QString::number(serial), m_lastDay});
                }
            }
            m_db.exec(
                QStringLiteral("INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, VoucherNo, "
                               "VoucherNo_num, VoucherNo_moves, voucher, book, pdate) VALUES ") +
                    headerRows.join(u','),
                headers);
            m_db.exec(
                QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, book, pdate) VALUES ") +
                    lineRows.join(u','),
                lines);
        }
        tx.commit();
        // Fresh statistics, as a running database keeps them, so the planner sees the series' size.
        m_db.exec(QStringLiteral("ANALYZE"));
    }

    // Saves of one voucher each: number drawn, header and two lines written, committed.
    double drawsPerSecond(bool backDated)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kDraws; ++i) {
            const QDate date = backDated ? m_lastDay.addDays(-1) : m_lastDay;
            Transaction tx(m_db);
            const NumberingResult r =
                NextVoucherNumber(m_db, {.typeKey = QString::number(kType), .date = date});
            if (r.code != 0 || !r.number)
                throw std::runtime_error("no number drawn");
            const qint64 serial = 1'000'000'000 + (++m_extra);
            m_db.exec(
                QStringLiteral("INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, VoucherNo, "
                               "voucher, book, pdate) VALUES (?, ?, ?, ?, 7, 'BENCH', ?)"),
                {serial, QString::number(serial), serial, *r.number, date});
            for (int line = 0; line < 2; ++line)
                m_db.exec(QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, book, pdate) "
                                         "VALUES (?, ?, ?, 7, 'BENCH', ?)"),
                          {serial * 2 + line, QString::number(serial), *r.number, date});
            tx.commit();
        }
        return kDraws * 1000.0 / std::max<qint64>(1, timer.elapsed());
    }

private:
    Database& m_db;
    qint64 m_count = 0;
    qint64 m_extra = 0;
    QDate m_lastDay = kFirstDay;
};

void run(const QString& name, Database& db)
{
    std::printf("%s\n%10s %14s %18s\n", qPrintable(name), "vouchers", "plain draws/s", "back-dated draws/s");
    Bench bench(db);
    bench.prepare();
    for (qint64 size : {1'000, 10'000, 100'000}) {
        bench.fillTo(size);
        const double plain = bench.drawsPerSecond(false);
        const double back = bench.drawsPerSecond(true);
        std::printf("%10lld %14.1f %18.1f\n", size, plain, back);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerLedgerSchema();
    try {
        QTemporaryDir dir;
        ConnectionSettings lite;
        lite.driver = ConnectionSettings::Driver::Sqlite;
        lite.file = dir.filePath(QStringLiteral("bench.sqlite"));
        {
            Database db(lite);
            QString error;
            if (!db.open(&error))
                throw std::runtime_error(error.toStdString());
            run(QStringLiteral("SQLite"), db);
        }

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
        const QString schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
        QString error;
        {
            Database server(pg);
            if (!server.open(&error))
                throw std::runtime_error(error.toStdString());
            server.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        }
        pg.schema = schema;
        Database db(pg);
        if (!db.open(&error))
            throw std::runtime_error(error.toStdString());
        try {
            run(QStringLiteral("PostgreSQL"), db);
        } catch (...) {
            db.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
            throw;
        }
        db.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
