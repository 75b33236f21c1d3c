// The maintenance utilities' rate update over a hotel's history of saved bills, with desks saving
// beside it. For each count of bills: a new database with the desks' set-up and some desk work, then
// that many bills of checked-out stays written raw as saved bills look (a stay, a bill naming it and
// its claimed version, a day line a night with its rent, tax and the rate it was taxed at), a share of
// them with their stay left at another rate than the bill charged, so that the update has those to
// write. Desks (processes of their own) save at a clerk's pace the whole time: new stays, check-ins
// and check-outs, stay re-saves, tickets, misc bills, receipts and room bills. Prints the update's
// total time and time a bill, the stays it changed, the time of a second run that has nothing left to
// change, and the desks' save latency (median, 95th percentile, largest; and of it the waits for locks
// and the commits) while the first run went on, beside the same before it started.
//
//   rateupdate_bench [--bills 10000,100000] [--drifted 100] [--desks 4] [--pace 500] [--idle 10]
//                    [--rooms 100]
//
// --drifted: the share of bills (per cent) whose stay the update must give a new rate.
// --pace: each desk starts a save every so many ms; --idle: seconds of desk work before the update.
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables name a
// server, where the tables go into a schema of their own that is dropped afterwards. The benchmark runs
// itself once per desk with --desk.

#include "benchbills.h"
#include "benchdatabase.h"
#include "benchdesks.h"
#include "deskwork.h"

#include "batch/utilitystore.h"
#include "common/clock.h"
#include "common/dialect.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

// Simulated time runs this many times faster than the wall clock, so stays end within a run.
constexpr qint64 kSpeed = 36000;

// What a desk does, in turn: the saves that take the stays' or the bills' locks, and the charges.
const char* const kDeskKinds[] = {"stay",   "check-in",  "check-out", "stay re-save",
                                  "ticket", "misc bill", "receipt",   "bill"};

DeskWork::Options deskOptions(int rooms, const char* kind, int numberBase)
{
    return {.rooms = rooms,
            .guests = rooms / 2,
            .wipeOneIn = 0,
            .batches = false,
            .ownClock = false,
            .numberBase = numberBase,
            .only = kind};
}

// One desk: every kind of save from its own desk work, one every pace ms from start until the stop file
// is there; a line a save: when it began (ms since the epoch), its latency (µs), kind and outcome.
int desk(const QStringList& args)
{
    const int number = int(option(args, "--desk", 0));
    const qint64 start = option(args, "--start", 0);
    const qint64 pace = option(args, "--pace", 500);
    const int rooms = int(option(args, "--rooms", 100));
    const QString stop = textOption(args, "--stop");
    BenchDatabase bench;
    QString error;
    if (!bench.join(textOption(args, "--at"), &error)) {
        out << "error\tcannot open the database: " << oneLine(error) << "\n";
        return 1;
    }
    bench.becomeProgramConnection();
    Database& db = bench.db();
    std::vector<std::unique_ptr<DeskWork>> work;
    for (const char* kind : kDeskKinds) {
        const int k = int(work.size());
        work.push_back(
            std::make_unique<DeskWork>(db, quint32(1000 + 10 * number + k),
                                       deskOptions(rooms, kind, (number + 1) * 10000000 + k * 1000000)));
        work.back()->join();
    }
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(option(args, "--from", 0));
    QRandomGenerator random{quint32(number)};
    const qint64 phase = qint64(random.bounded(quint32(pace)));
    QElapsedTimer clock;
    clock.start();
    // Of a save's time: the waits for its locks (SQLite's at the transaction's start) and its commits,
    // in µs.
    qint64 waited = 0;
    qint64 committed = 0;
    db.timeStatements([&](const QString& sql, qint64 nanos) {
        if (Dialect::isLockStatement(sql) || sql.startsWith(QStringLiteral("BEGIN")))
            waited += nanos / 1000;
        else if (sql.startsWith(QStringLiteral("COMMIT")))
            committed += nanos / 1000;
    });
    for (qint64 step = 1;; ++step) {
        const qint64 due = start + phase + step * pace;
        while (QDateTime::currentMSecsSinceEpoch() < due && !QFile::exists(stop))
            QThread::msleep(1);
        if (QFile::exists(stop))
            break;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        Clock::freeze(first.addMSecs((now - start) * kSpeed));
        DeskWork& w = *work[std::size_t(random.bounded(quint32(work.size())))];
        const qint64 began = clock.nsecsElapsed() / 1000;
        waited = committed = 0;
        QString outcome;
        try {
            w.step();
            outcome = outcomeOf(w.steps().constLast());
        } catch (const DbError& e) {
            outcome = e.userText();
        } catch (const std::exception& e) {
            outcome = QString::fromUtf8(e.what());
        }
        if (outcome == u"-")
            continue; // nothing to do
        out << "save\t" << now << "\t" << clock.nsecsElapsed() / 1000 - began << "\t" << waited << "\t"
            << committed << "\t" << w.lastKind() << "\t" << oneLine(outcome) << "\n";
    }
    return 0;
}

// The desks' saves that began between from and to (ms since the epoch), by outcome.
struct Saves
{
    // µs, of those saved: from the first read to the end of the commit, and of that the waits for
    // locks and the commits.
    std::vector<qint64> latencies;
    std::vector<qint64> waits;
    std::vector<qint64> commits;
    std::map<QString, qint64> refusals;
};

Saves savesBetween(const QStringList& lines, qint64 from, qint64 to)
{
    Saves s;
    for (const QString& line : lines) {
        const QStringList f = line.split(QChar('\t'));
        if (f.size() != 7 || f[0] != u"save")
            continue;
        const qint64 began = f[1].toLongLong();
        if (began < from || began >= to)
            continue;
        if (f[6].isEmpty()) {
            s.latencies.push_back(f[2].toLongLong());
            s.waits.push_back(f[3].toLongLong());
            s.commits.push_back(f[4].toLongLong());
        } else {
            ++s.refusals[f[5] + QStringLiteral(": ") + f[6].section(QChar(','), 0, 0)];
        }
    }
    return s;
}

// "p50 / p95 / max" of times in µs, in ms.
QString spread(const std::vector<qint64>& micros)
{
    return QStringLiteral("%1 / %2 / %3 ms")
        .arg(percentile(micros, 0.5), percentile(micros, 0.95), percentile(micros, 1.0));
}

QString latencyText(const Saves& s)
{
    return QStringLiteral("%1 saves, p50 / p95 / max %2; waits for locks %3; commits %4")
        .arg(s.latencies.size())
        .arg(spread(s.latencies), spread(s.waits), spread(s.commits));
}

int run(const QStringList& args, qint64 count)
{
    const int drifted = int(option(args, "--drifted", 100));
    const int desks = int(option(args, "--desks", 4));
    const qint64 pace = option(args, "--pace", 500);
    const qint64 idle = option(args, "--idle", 10);
    const int rooms = int(option(args, "--rooms", 100));
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    bench.becomeProgramConnection();
    Database& db = bench.db();
    DeskWork setup(db, 1, deskOptions(rooms, nullptr, 0));
    setup.prepare();
    // Some desk work first, so that desks find stays in house, to check out and to bill.
    for (const char* kind : kDeskKinds) {
        DeskWork some(db, 2, deskOptions(rooms, kind, 900000000));
        some.join();
        for (int i = 0; i < 30; ++i) {
            Clock::freeze(Clock::now().addSecs(1800));
            some.step();
        }
    }
    QElapsedTimer timer;
    timer.start();
    addBilledStays(db, count, drifted, rooms, Clock::now().date());
    const qint64 seeded = timer.elapsed();
    for (const char* table : {"RESERVATION_CHECKIN_WALKIN", "HotelBILL", "hotelbilldetail"})
        bench.analyze(QString::fromLatin1(table));
    out << count << " bills written in " << seeded << " ms, " << drifted << " % of them to update; " << desks
        << " desk(s), a save every " << pace << " ms each\n";
    out.flush();

    QTemporaryDir stopDir;
    const QString stop = stopDir.filePath(QStringLiteral("stop"));
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1000; // every desk open by then
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int d = 0; d < desks; ++d) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--desk"), QString::number(d), QStringLiteral("--at"), bench.where(),
                  QStringLiteral("--start"), QString::number(start), QStringLiteral("--from"),
                  QString::number(Clock::now().toMSecsSinceEpoch()), QStringLiteral("--pace"),
                  QString::number(pace), QStringLiteral("--rooms"), QString::number(rooms),
                  QStringLiteral("--stop"), stop});
        processes.push_back(std::move(p));
    }
    // The desks' first saves prepare their statements: the time before the update starts after them.
    const qint64 idleFrom = start + 2000;
    while (QDateTime::currentMSecsSinceEpoch() < idleFrom + idle * 1000)
        QThread::msleep(10);

    int bills = 0;
    const qint64 updateFrom = QDateTime::currentMSecsSinceEpoch();
    timer.restart();
    const int changed = UtilityStore::updateStayRates(db, [&](int, int all) { bills = all; });
    const qint64 updated = timer.elapsed();
    const qint64 updateTo = QDateTime::currentMSecsSinceEpoch();
    timer.restart();
    const int again = UtilityStore::updateStayRates(db);
    const qint64 second = timer.elapsed();

    QFile(stop).open(QIODevice::WriteOnly);
    QStringList lines;
    bool failed = false;
    for (auto& p : processes) {
        p->waitForFinished(600000);
        lines += QString::fromUtf8(p->readAllStandardOutput()).split(QChar('\n'));
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            out << "a desk ended with " << p->exitCode() << ": " << p->readAllStandardError() << "\n";
            failed = true;
        }
    }
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("error")))
            out << line << "\n";

    out << "update: " << bills << " bills in " << updated << " ms, "
        << QString::number(bills ? double(updated) / bills : 0.0, 'f', 3) << " ms a bill, " << changed
        << " stays changed\n";
    out << "again: " << second << " ms, " << QString::number(bills ? double(second) / bills : 0.0, 'f', 3)
        << " ms a bill, " << again << " stays changed\n";
    const Saves during = savesBetween(lines, updateFrom, updateTo);
    const Saves before = savesBetween(lines, idleFrom, updateFrom);
    out << "desks while the update ran: " << latencyText(during) << "\n";
    out << "desks before it:            " << latencyText(before) << "\n";
    for (const auto& [text, n] : during.refusals)
        out << "  refused while it ran: " << n << " x " << text << "\n";
    for (const auto& [text, n] : before.refusals)
        out << "  refused before it: " << n << " x " << text << "\n";
    out.flush();
    return failed || again != 0 ? 2 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    DeskWork::registerTables();
    if (args.contains(QStringLiteral("--desk")))
        return desk(args);
    const QString counts = textOption(args, "--bills");
    int result = 0;
    for (const QString& count :
         (counts.isEmpty() ? QStringLiteral("10000,100000") : counts).split(QChar(',')))
        result = std::max(result, run(args, count.toLongLong()));
    return result;
}
