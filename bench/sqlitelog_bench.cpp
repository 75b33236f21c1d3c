// The SQLite log under desks that save and desks that read: writer processes do desk work back to back
// (or one save every --pace ms), reader processes each hold a read transaction for --read-ms every
// second, reading the ledger, and the -wal file's size is taken every quarter second. Prints, per run,
// the saves, the file's size every 5 s and its peak; then each rule's peaks side by side.
//
//   sqlitelog_bench [--writers 2] [--readers 1] [--read-ms 200] [--seconds 40] [--pace 0]
//                   [--rules program,sqlite]
//
// --rules runs once per rule named, each on a new file, in the order given (program,sqlite,program,sqlite
// alternates them): "program" copies the log as every connection of the program does, "sqlite" gives
// the writers SQLite's own rule back (a copy after every commit once the log holds a thousand pages).
// The benchmark runs itself once per desk with --writer or --reader.

#include "benchdatabase.h"
#include "deskwork.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

qint64 option(const QStringList& args, const char* name, qint64 fallback)
{
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toLongLong() : fallback;
}

QString textOption(const QStringList& args, const char* name, const QString& fallback = {})
{
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

void waitUntil(qint64 msecsSinceEpoch)
{
    while (QDateTime::currentMSecsSinceEpoch() < msecsSinceEpoch)
        QThread::msleep(1);
}

// One desk saving: prints how many saves it made and how many failed.
int writer(const QStringList& args)
{
    const int number = int(option(args, "--writer", 0));
    const qint64 start = option(args, "--start", 0);
    const qint64 end = start + option(args, "--seconds", 40) * 1000;
    const qint64 pace = option(args, "--pace", 0);
    BenchDatabase bench;
    QString error;
    if (!bench.join(textOption(args, "--at"), &error)) {
        out << "error\t" << error << "\n";
        return 1;
    }
    bench.becomeProgramConnection();
    Database& db = bench.db();
    if (textOption(args, "--rule") == u"sqlite")
        db.exec(QStringLiteral("PRAGMA wal_autocheckpoint=1000"));
    DeskWork work(
        db, quint32(2000 + number),
        {.rooms = 100, .guests = 50, .wipeOneIn = 0, .batches = false, .numberBase = (number + 1) * 1000000});
    work.join();
    waitUntil(start);
    qint64 saves = 0;
    qint64 failed = 0;
    for (qint64 step = 1; QDateTime::currentMSecsSinceEpoch() < end; ++step) {
        if (pace > 0)
            waitUntil(start + step * pace);
        try {
            work.step();
            ++saves;
        } catch (const std::exception&) {
            ++failed;
        }
    }
    out << "saves\t" << saves << "\t" << failed << "\n";
    return 0;
}

// One desk reading: each second a read transaction over the ledger, held for --read-ms.
int reader(const QStringList& args)
{
    const qint64 start = option(args, "--start", 0);
    const qint64 end = start + option(args, "--seconds", 40) * 1000;
    const qint64 holdMs = option(args, "--read-ms", 200);
    const qint64 phase = 137 * option(args, "--reader", 0) % 1000;
    BenchDatabase bench;
    QString error;
    if (!bench.join(textOption(args, "--at"), &error)) {
        out << "error\t" << error << "\n";
        return 1;
    }
    QSqlQuery query(bench.db().handle());
    qint64 reads = 0;
    for (qint64 second = 0; start + phase + second * 1000 < end; ++second) {
        waitUntil(start + phase + second * 1000);
        query.exec(QStringLiteral("BEGIN"));
        QElapsedTimer held;
        held.start();
        do {
            query.exec(QStringLiteral("SELECT COUNT(*), SUM(debit) FROM GLEDGER"));
            query.next();
            ++reads;
            QThread::msleep(10);
        } while (held.elapsed() < holdMs);
        query.finish();
        query.exec(QStringLiteral("COMMIT"));
    }
    out << "reads\t" << reads << "\n";
    return 0;
}

struct Run
{
    QString rule;
    qint64 saves = 0;
    qint64 failed = 0;
    std::vector<qint64> sizes; // the -wal file's bytes, every quarter second
};

Run runOnce(const QString& rule, const QStringList& args)
{
    Run run{rule};
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return run;
    bench.becomeProgramConnection();
    DeskWork work(bench.db(), 1, {.rooms = 100, .guests = 50, .wipeOneIn = 0, .batches = false});
    work.prepare();
    // The set-up's log is copied and its file emptied: the sizes taken are the desks' own.
    bench.db().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 seconds = option(args, "--seconds", 40);
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1000; // every desk open by then
    const QStringList common{QStringLiteral("--at"),      bench.where(),
                             QStringLiteral("--start"),   QString::number(start),
                             QStringLiteral("--seconds"), QString::number(seconds),
                             QStringLiteral("--rule"),    rule,
                             QStringLiteral("--pace"),    QString::number(option(args, "--pace", 0)),
                             QStringLiteral("--read-ms"), QString::number(option(args, "--read-ms", 200))};
    std::vector<std::unique_ptr<QProcess>> desks;
    const auto launch = [&](const char* role, qint64 count) {
        for (qint64 d = 0; d < count; ++d) {
            auto p = std::make_unique<QProcess>();
            p->start(QCoreApplication::applicationFilePath(),
                     QStringList{QString::fromLatin1(role), QString::number(d)} + common);
            desks.push_back(std::move(p));
        }
    };
    launch("--writer", option(args, "--writers", 2));
    launch("--reader", option(args, "--readers", 1));
    const QString log = bench.where() + QStringLiteral("-wal");
    waitUntil(start);
    for (qint64 tick = 1; tick <= seconds * 4; ++tick) {
        waitUntil(start + tick * 250);
        run.sizes.push_back(QFileInfo(log).size());
    }
    for (auto& p : desks) {
        p->waitForFinished(60000);
        for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(QChar('\n'))) {
            const QStringList f = line.split(QChar('\t'));
            if (f[0] == u"saves" && f.size() == 3) {
                run.saves += f[1].toLongLong();
                run.failed += f[2].toLongLong();
            } else if (f[0] == u"error") {
                out << line << "\n";
            }
        }
    }
    return run;
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    DeskWork::registerTables();
    if (args.contains(QStringLiteral("--writer")))
        return writer(args);
    if (args.contains(QStringLiteral("--reader")))
        return reader(args);

    const qint64 seconds = option(args, "--seconds", 40);
    out << option(args, "--writers", 2) << " desks saving"
        << (option(args, "--pace", 0) > 0 ? QStringLiteral(" every %1 ms").arg(option(args, "--pace", 0))
                                          : QStringLiteral(" back to back"))
        << ", " << option(args, "--readers", 1) << " reading " << option(args, "--read-ms", 200)
        << " ms each second, " << seconds << " s a run\n";
    std::map<QString, std::vector<qint64>> peaks;
    for (const QString& rule :
         textOption(args, "--rules", QStringLiteral("program,sqlite")).split(QChar(','))) {
        const Run run = runOnce(rule, args);
        const qint64 peak = run.sizes.empty() ? 0 : *std::max_element(run.sizes.begin(), run.sizes.end());
        peaks[rule].push_back(peak);
        out << rule << ": " << run.saves << " saves ("
            << QString::number(double(run.saves) / double(seconds), 'f', 1) << "/s), " << run.failed
            << " failed; -wal MB every 5 s:";
        for (std::size_t at = 19; at < run.sizes.size(); at += 20)
            out << " " << megabytes(run.sizes[at]);
        out << "; peak " << megabytes(peak) << " MB\n";
        out.flush();
    }
    for (const auto& [rule, values] : peaks) {
        out << rule << " peaks (MB):";
        for (const qint64 v : values)
            out << " " << megabytes(v);
        out << "\n";
    }
    return 0;
}
