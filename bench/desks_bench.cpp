// Many desks at once: N processes, each a workstation doing desk work through the stores the windows
// save with (stays with advances, check-in and out, tickets, misc bills, receipts, room bills with final
// receipts, re-saves, deletes), and now and then saving again, with a note of its own, a record its
// partner desk saves at the same moment. Every desk works on the same day, the simulated clock the
// desks share; tickets, misc bills and receipts are made out on that day, a share of them (5 % by
// default) on the day before, as a clerk enters yesterday's chits. Every document a step saves is a
// save of its own (a moved guest's room change, check-out and bill are three; the build-ups and reads
// around them are none), timed from the call of its store to the store's answer. Prints, by kind of
// save: saves per second, statements per save (and apart from them the transaction control and table
// locks), the time a save holds its first table lock to its end, commit included (ms), and its parts:
// draws (the reads under the lock, the number draw's included), the moves of later numbers for a
// back-dated document, the writes, the commit, and the client's own time between them; the wait for the
// first lock; the save's latency (median and 95th percentile); refusals by message and deadlocks; lost
// updates (a note a desk was told was saved that the stored record no longer carries, nor any later note
// saved over it); then the kinds of the slowest 5 % of all saves, and the ledger audit at the end.
//
//   desks_bench [--desks 8] [--seconds 30] [--rooms 100] [--only receipt] [--pace 2000]
//               [--history 500000] [--receipts 1000000] [--raw 30] [--back-dated 5]
//
// --desks 1,8 runs one desk and then eight on the same database, one after the other, and prints
// how many documents a second eight desks save against one; --desks 1,8,1,8,1,8 alternates the runs
// and averages each count's.
// --only times one kind of save by itself ("receipt", "ticket", "misc bill"...), with no pair re-saves.
// --pace has each desk start a save every so many ms, as a desk's clerk does, instead of one after another.
// --history fills the ledger first with that many vouchers (two lines each) dated before the desks'
// first day, in the series the desks number in; they name no document, and are checked for numbers
// borne twice and taken out again before the audit.
// --receipts fills the cashier's file first with that many receipt and payment vouchers of years gone by
// (half of them voided), with their lines and log copies; they are taken out again before the audit.
// --raw times, after the desks' runs, so many steps of each kind that makes the saves the desks are judged
// by, at one desk: each save against the raw SQL of the same rows on the same database (see
// benchsaves.h), neither with its commit.
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables name a
// server, where the tables go into a schema of their own that is dropped afterwards. The benchmark runs
// itself once per desk with --desk.

#include "benchdatabase.h"
#include "benchdesks.h"
#include "benchsaves.h"
#include "benchstatements.h"
#include "deskwork.h"

#include "batch/ledgeraudit.h"
#include "common/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <map>
#include <set>

namespace {

QTextStream out(stdout);

using Noted = DeskWork::Noted;
const Noted kNoted[] = {Noted::Stay, Noted::Ticket, Noted::MiscBill, Noted::Voucher, Noted::Bill};

// Simulated time runs this many times faster than the wall clock, so stays end within a run.
constexpr qint64 kSpeed = 36000;

// The parts of a save's locked time, and the wait for its first lock, in microseconds.
enum Part
{
    Draws,
    Moves,
    Writes,
    Commit,
    Wait,
    kParts
};

// One kind of save, summed over a desk or over all.
struct Tally
{
    qint64 attempts = 0;
    qint64 saved = 0;
    qint64 statements = 0;
    qint64 controls = 0;     // transaction control and table locks
    qint64 lockedMicros = 0; // from the save's first table lock held to its end, commit included
    qint64 parts[kParts] = {};
    qint64 deadlocks = 0;
    std::vector<qint64> latencies; // of each attempt, in microseconds

    void add(const Tally& t)
    {
        attempts += t.attempts;
        saved += t.saved;
        statements += t.statements;
        controls += t.controls;
        lockedMicros += t.lockedMicros;
        for (int p = 0; p < kParts; ++p)
            parts[p] += t.parts[p];
        deadlocks += t.deadlocks;
        latencies.insert(latencies.end(), t.latencies.begin(), t.latencies.end());
    }
};

int desk(const QStringList& args)
{
    const int number = int(option(args, "--desk", 0));
    const qint64 start = option(args, "--start", 0);
    const qint64 seconds = option(args, "--seconds", 30);
    const int rooms = int(option(args, "--rooms", 100));
    const qint64 pace = option(args, "--pace", 0);
    const QByteArray only = textOption(args, "--only").toUtf8();
    BenchDatabase bench;
    QString error;
    if (!bench.join(textOption(args, "--at"), &error)) {
        out << "error\tcannot open the database: " << oneLine(error) << "\n";
        return 1;
    }
    bench.becomeProgramConnection();
    Database& db = bench.db();
    const bool sqlite = db.settings().driver == ConnectionSettings::Driver::Sqlite;
    DeskWork work(db, quint32(1000 + number + 100 * option(args, "--run", 0)),
                  {.rooms = rooms,
                   .guests = rooms / 2,
                   .wipeOneIn = 0,
                   .batches = false,
                   .ownClock = false,
                   .numberBase = (number + 1) * 1000000 + int(option(args, "--run", 0)) * 100000,
                   .only = only.isEmpty() ? nullptr : only.constData(),
                   .backDatedPercent = int(option(args, "--back-dated", 5))});
    work.join();
    // The day the desks work on goes on from where the set-up left it.
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(option(args, "--from", 0));
    QRandomGenerator random{quint32(number)};
    std::map<QString, Tally> tallies;
    std::map<QString, std::map<QString, qint64>> refusals; // by kind of step, then by message
    QStringList notes;
    int noteNo = 0;
    const qint64 phase = pace > 0 ? qint64(random.bounded(quint32(pace))) : 0;
    while (QDateTime::currentMSecsSinceEpoch() < start + phase)
        QThread::msleep(5);
    const qint64 end = start + seconds * 1000;
    QElapsedTimer clock;
    clock.start();
    const auto micros = [&clock] { return clock.nsecsElapsed() / 1000; };
    // The save under way: from the call of its store to the store's answer.
    struct
    {
        bool on = false;
        qint64 statements = 0;
        qint64 controls = 0;
        qint64 deadlocks = 0;
        qint64 lockedFrom = -1;
        qint64 began = 0;
        bool committed = false;
        qint64 parts[kParts] = {};
    } save;
    qint64 commitsOutside = 0; // a save the desk work does not tell as one
    db.setLockObserver([&](const QString&) {
        if (save.on && save.lockedFrom < 0)
            save.lockedFrom = micros();
    });
    work.watchSaves([&](const QString& kind, bool ended) {
        if (!ended) {
            save.on = true;
            save.statements = db.statementCount();
            save.controls = db.controlStatementCount();
            save.deadlocks = db.deadlockCount();
            save.lockedFrom = -1;
            save.committed = false;
            std::fill(std::begin(save.parts), std::end(save.parts), 0);
            save.began = micros();
            return;
        }
        save.on = false;
        const qint64 ended_ = micros();
        Tally& t = tallies[kind];
        ++t.attempts;
        t.saved += save.committed ? 1 : 0;
        t.statements += db.statementCount() - save.statements;
        t.controls += db.controlStatementCount() - save.controls;
        t.deadlocks += db.deadlockCount() - save.deadlocks;
        if (save.lockedFrom >= 0)
            t.lockedMicros += ended_ - save.lockedFrom;
        for (int p = 0; p < kParts; ++p)
            t.parts[p] += save.parts[p];
        t.latencies.push_back(ended_ - save.began);
    });
    db.timeStatements([&](const QString& sql, qint64 nanos) {
        const bool commit = sql == u"COMMIT";
        if (!save.on) {
            commitsOutside += commit ? 1 : 0;
            return;
        }
        save.committed = save.committed || commit;
        const bool begin = sqlite && sql.startsWith(QStringLiteral("BEGIN"));
        if (save.lockedFrom < 0) {
            if (Dialect::isLockStatement(sql) || begin)
                save.parts[Wait] += nanos / 1000;
            // SQLite holds its write lock from the transaction's start.
            if (begin)
                save.lockedFrom = micros();
            return;
        }
        const StatementPart part = PartOf(sql);
        save.parts[part == StatementPart::Draw    ? Draws
                   : part == StatementPart::Move  ? Moves
                   : part == StatementPart::Write ? Writes
                                                  : Commit] += nanos / 1000;
    });
    qint64 step = 0;
    for (qint64 now = QDateTime::currentMSecsSinceEpoch(); now < end;
         now = QDateTime::currentMSecsSinceEpoch()) {
        if (pace > 0) {
            // A clerk's pace: the next step when its time comes, whatever the last one took.
            const qint64 due = start + phase + ++step * pace;
            if (due >= end)
                break;
            while (QDateTime::currentMSecsSinceEpoch() < due)
                QThread::msleep(1);
            now = QDateTime::currentMSecsSinceEpoch();
        }
        // Every desk reads one clock: the desks' saves fall in one another's seconds.
        Clock::freeze(first.addSecs((now - start) * kSpeed / 1000));
        QString kind;
        QString outcome;
        try {
            if (only.isEmpty() && random.bounded(100) < 15) {
                // The pair's record of a kind: both desks of the pair take the same one.
                const int which = int(random.bounded(5));
                kind = DeskWork::pairSaveKind(kNoted[which]);
                const auto id = work.noted(kNoted[which], number / 2);
                if (!id) {
                    outcome = QStringLiteral("-");
                } else {
                    const QString note = QStringLiteral("d%1n%2").arg(number).arg(++noteNo);
                    const DeskWork::NoteSave r =
                        work.saveNote(kNoted[which], *id, note, [] { QThread::msleep(10); });
                    outcome = r.saved ? QString() : r.refusal;
                    if (r.saved)
                        notes
                            << QStringLiteral("note\t%1\t%2\t%3\t%4").arg(which).arg(*id).arg(r.before, note);
                }
            } else {
                work.step();
                kind = QString::fromLatin1(work.lastKind());
                outcome = outcomeOf(work.steps().constLast());
            }
        } catch (const DbError& e) {
            outcome = e.userText();
        } catch (const std::exception& e) {
            outcome = QString::fromUtf8(e.what());
        }
        if (!outcome.isEmpty() && outcome != u"-")
            ++refusals[kind][oneLine(outcome)];
    }
    db.timeStatements({});
    work.watchSaves({});
    for (const auto& [kind, t] : tallies) {
        out << "kind\t" << kind << "\t" << t.attempts << "\t" << t.saved << "\t" << t.statements << "\t"
            << t.deadlocks << "\t" << t.controls << "\t" << t.lockedMicros;
        for (int p = 0; p < kParts; ++p)
            out << "\t" << t.parts[p];
        out << "\n";
        for (qint64 latency : t.latencies)
            out << "latency\t" << kind << "\t" << latency << "\n";
    }
    for (const auto& [kind, byText] : refusals)
        for (const auto& [text, n] : byText)
            out << "refusal\t" << kind << "\t" << n << "\t" << text << "\n";
    out << "outside\t" << commitsOutside << "\n";
    for (const QString& line : notes)
        out << line << "\n";
    return 0;
}

// Saves told saved whose note the record does not carry now, nor any note saved over it later.
qint64 lostUpdates(DeskWork& work, Noted kind, qint64 id, const std::map<QString, QString>& before)
{
    qint64 chain = 0;
    QString note = work.noteOf(kind, id);
    std::set<QString> seen;
    const QString stored = note;
    while (before.count(note) && seen.insert(note).second) {
        ++chain;
        note = before.at(note);
    }
    const qint64 lost = qint64(before.size()) - chain;
    if (lost > 0) {
        QStringList saves;
        for (const auto& [after, was] : before)
            saves << was + QStringLiteral(" -> ") + after;
        out << "lost: " << DeskWork::pairSaveKind(kind) << " " << id << " holds \"" << stored
            << "\"; saved: " << saves.join(QStringLiteral(", ")) << "\n";
    }
    return lost;
}

QString perCent(qint64 part, qint64 whole)
{
    return QString::number(whole ? 100.0 * double(part) / double(whole) : 0.0, 'f', 0) + QStringLiteral(" %");
}

QString perSave(const Tally& t, qint64 sum, double unit = 1.0)
{
    return QString::number(t.attempts ? double(sum) / unit / double(t.attempts) : 0.0, 'f', 1);
}

// One run of the desks: their tallies by kind of save, with lost updates, and the refusals by kind of step.
struct RunResult
{
    std::map<QString, Tally> tallies;
    std::map<QString, qint64> lost;
    std::map<QString, std::map<QString, qint64>> refusals;
    qint64 commitsOutside = 0;
    qint64 lockOrderBreaks = 0;
    bool failed = false;
};

RunResult runDesks(DeskWork& work, const QString& where, int desks, int run, const QStringList& passed,
                   qint64 seconds, const QDateTime& from)
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1000; // every desk open by then
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int d = 0; d < desks; ++d) {
        auto p = std::make_unique<QProcess>();
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{QStringLiteral("--desk"), QString::number(d), QStringLiteral("--at"), where,
                             QStringLiteral("--start"), QString::number(start), QStringLiteral("--from"),
                             QString::number(from.toMSecsSinceEpoch()), QStringLiteral("--run"),
                             QString::number(run)} +
                     passed);
        processes.push_back(std::move(p));
    }
    RunResult result;
    std::map<std::pair<int, qint64>, std::map<QString, QString>> notes; // by kind and record: after → before
    for (auto& p : processes) {
        p->waitForFinished(int((seconds + 600) * 1000));
        result.lockOrderBreaks +=
            QString::fromUtf8(p->readAllStandardError()).count(QStringLiteral("lock order:"));
        for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(QChar('\n'))) {
            const QStringList f = line.split(QChar('\t'));
            if (f[0] == u"kind" && f.size() == 8 + kParts) {
                Tally t;
                t.attempts = f[2].toLongLong();
                t.saved = f[3].toLongLong();
                t.statements = f[4].toLongLong();
                t.deadlocks = f[5].toLongLong();
                t.controls = f[6].toLongLong();
                t.lockedMicros = f[7].toLongLong();
                for (int part = 0; part < kParts; ++part)
                    t.parts[part] = f[8 + part].toLongLong();
                result.tallies[f[1]].add(t);
            } else if (f[0] == u"refusal" && f.size() == 4) {
                result.refusals[f[1]][f[3]] += f[2].toLongLong();
            } else if (f[0] == u"outside" && f.size() == 2) {
                result.commitsOutside += f[1].toLongLong();
            } else if (f[0] == u"latency" && f.size() == 3) {
                result.tallies[f[1]].latencies.push_back(f[2].toLongLong());
            } else if (f[0] == u"note" && f.size() == 5) {
                notes[{f[1].toInt(), f[2].toLongLong()}][f[4]] = f[3];
            } else if (f[0] == u"error") {
                out << line << "\n";
            }
        }
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            out << "a desk ended with " << p->exitCode() << "\n";
            result.failed = true;
        }
    }
    for (const auto& [record, before] : notes)
        result.lost[DeskWork::pairSaveKind(kNoted[record.first])] +=
            lostUpdates(work, kNoted[record.first], record.second, before);
    return result;
}

// The run's table; the rate of all its saves a second.
double printRun(const RunResult& run, int desks, qint64 seconds)
{
    out << qSetFieldWidth(26) << Qt::left << QStringLiteral("%1 desk%2").arg(desks).arg(desks > 1 ? "s" : "")
        << qSetFieldWidth(8) << Qt::right << "saves"
        << "saves/s"
        << "refused"
        << "stmts"
        << "ctl"
        << "locked"
        << "draws"
        << "moves"
        << "writes"
        << "commit"
        << "client"
        << "wait"
        << "p50"
        << "p95"
        << "dead"
        << "lost" << qSetFieldWidth(0) << "\n";
    out << qSetFieldWidth(26) << Qt::left << "" << qSetFieldWidth(8) << Qt::right << ""
        << ""
        << ""
        << "/save"
        << "/save"
        << "ms"
        << "ms"
        << "ms"
        << "ms"
        << "ms"
        << "ms"
        << "ms"
        << "ms"
        << "ms"
        << ""
        << "" << qSetFieldWidth(0) << "\n";
    Tally all;
    qint64 allLost = 0;
    const auto row = [&](const QString& kind, const Tally& t, const QString& lost) {
        qint64 statementTime = 0;
        for (int p = Draws; p <= Commit; ++p)
            statementTime += t.parts[p];
        out << qSetFieldWidth(26) << Qt::left << kind << qSetFieldWidth(8) << Qt::right << t.saved
            << QString::number(double(t.saved) / double(seconds), 'f', 1) << t.attempts - t.saved
            << perSave(t, t.statements) << perSave(t, t.controls) << perSave(t, t.lockedMicros, 1000.0)
            << perSave(t, t.parts[Draws], 1000.0) << perSave(t, t.parts[Moves], 1000.0)
            << perSave(t, t.parts[Writes], 1000.0) << perSave(t, t.parts[Commit], 1000.0)
            << perSave(t, t.lockedMicros - statementTime, 1000.0) << perSave(t, t.parts[Wait], 1000.0)
            << percentile(t.latencies, 0.5) << percentile(t.latencies, 0.95) << t.deadlocks << lost
            << qSetFieldWidth(0) << "\n";
    };
    for (const auto& [kind, t] : run.tallies) {
        const qint64 lost = run.lost.count(kind) ? run.lost.at(kind) : 0;
        row(kind, t, run.lost.count(kind) ? QString::number(lost) : QString());
        all.add(t);
        allLost += lost;
    }
    row(QStringLiteral("all"), all, QString::number(allLost));
    // The slowest 5 % of all saves, by kind, and the share of its kind's saves each is.
    if (!all.latencies.empty()) {
        std::vector<qint64> sorted = all.latencies;
        std::sort(sorted.begin(), sorted.end());
        const qint64 from = sorted[std::min(sorted.size() - 1, std::size_t(0.95 * double(sorted.size())))];
        std::vector<std::pair<qint64, QString>> slowest;
        qint64 count = 0;
        for (const auto& [kind, t] : run.tallies) {
            const auto n = qint64(std::count_if(t.latencies.begin(), t.latencies.end(),
                                                [from](qint64 micros) { return micros >= from; }));
            if (n > 0)
                slowest.emplace_back(n, kind);
            count += n;
        }
        std::sort(slowest.rbegin(), slowest.rend());
        out << "slowest 5 %: " << count << " saves of " << QString::number(double(from) / 1000.0, 'f', 1)
            << " ms or more:";
        for (const auto& [n, kind] : slowest)
            out << " " << kind << " " << n << " ("
                << QString::number(100.0 * double(n) / double(count), 'f', 0) << " %, "
                << perCent(n, run.tallies.at(kind).attempts) << " of its saves);";
        out << "\n";
    }
    out << "refusals by message:\n";
    for (const auto& [kind, byText] : run.refusals)
        for (const auto& [text, n] : byText)
            out << "  " << kind << ": " << n << " x " << text << "\n";
    out << "commits outside a save told as one: " << run.commitsOutside << "\n";
    out << "lock order breaks logged: " << run.lockOrderBreaks << "\n";
    out.flush();
    return double(all.saved) / double(seconds);
}

// The saves a hotel's desks are judged by: an unmoved and a moved guest's bill, a re-saved bill, a receipt,
// a ticket, a misc bill, a call posting, a room change.
const char* const kJudgedSaves[] = {"bill",   "bill of moved guest", "bill re-save", "receipt",
                                    "ticket", "misc bill",           "call posting", "room change"};

// Desk work at one desk until each of those saves came so many times (or the steps ran out), each save
// against the raw SQL of the same rows.
void printRaw(Database& db, int rooms, qint64 each)
{
    SaveReplay replay(db);
    DeskWork one(
        db, 77,
        {.rooms = rooms, .guests = rooms / 2, .wipeOneIn = 0, .batches = false, .numberBase = 90000000});
    const QDateTime now = Clock::now(); // the set-up's own day is long past
    one.join();
    Clock::freeze(now);
    const auto enough = [&] {
        return std::all_of(std::begin(kJudgedSaves), std::end(kJudgedSaves), [&](const char* kind) {
            const auto found = replay.times().find(QString::fromLatin1(kind));
            return found != replay.times().end() && qint64(found->second.program.size()) >= each;
        });
    };
    for (qint64 step = 0; step < 80 * each && !enough(); ++step)
        replay.step(one);
    out << "at one desk, each save against the raw SQL of the same rows (ms, no commit in either):\n";
    out << qSetFieldWidth(26) << Qt::left << "kind of save" << qSetFieldWidth(10) << Qt::right << "saves"
        << "p50"
        << "p95"
        << "raw p50"
        << "raw p95" << qSetFieldWidth(0) << "\n";
    for (const auto& [kind, t] : replay.times())
        out << qSetFieldWidth(26) << Qt::left << kind << qSetFieldWidth(10) << Qt::right
            << qint64(t.program.size()) << percentile(t.program, 0.5) << percentile(t.program, 0.95)
            << percentile(t.raw, 0.5) << percentile(t.raw, 0.95) << qSetFieldWidth(0) << "\n";
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    DeskWork::registerTables();
    if (args.contains(QStringLiteral("--desk")))
        return desk(args);

    QList<int> deskCounts;
    for (const QString& count :
         (textOption(args, "--desks").isEmpty() ? QStringLiteral("8") : textOption(args, "--desks"))
             .split(QChar(',')))
        deskCounts << count.toInt();
    const qint64 seconds = option(args, "--seconds", 30);
    const int rooms = int(option(args, "--rooms", 100));
    const QString only = textOption(args, "--only");
    const qint64 history = option(args, "--history", 0);
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    bench.becomeProgramConnection();
    Database& db = bench.db();
    DeskWork work(db, 1, {.rooms = rooms, .guests = rooms / 2, .wipeOneIn = 0, .batches = false});
    work.prepare();
    if (history > 0) {
        QElapsedTimer timer;
        timer.start();
        DeskWork::fillHistory(db, history, Clock::now().date());
        out << "history: " << history << " vouchers, " << 2 * history << " lines, filled in "
            << timer.elapsed() / 1000 << " s\n";
    }
    const qint64 receipts = option(args, "--receipts", 0);
    if (receipts > 0) {
        QElapsedTimer timer;
        timer.start();
        DeskWork::fillReceipts(db, receipts, Clock::now().date());
        out << "receipts: " << receipts << " vouchers of years gone by, half of them voided, filled in "
            << timer.elapsed() / 1000 << " s\n";
    }
    // One kind timed alone still needs what the others make (stays in house for receipts and room
    // charges): some mixed desk work first.
    if (!only.isEmpty())
        for (int i = 0; i < 300; ++i)
            work.step();
    const QStringList passed{
        QStringLiteral("--seconds"),    QString::number(seconds),
        QStringLiteral("--rooms"),      QString::number(rooms),
        QStringLiteral("--only"),       only,
        QStringLiteral("--pace"),       QString::number(option(args, "--pace", 0)),
        QStringLiteral("--back-dated"), QString::number(option(args, "--back-dated", 5))};
    out << seconds << " s a run" << (only.isEmpty() ? QString() : ", " + only + " only")
        << (option(args, "--pace", 0) > 0
                ? QStringLiteral(", a save every %1 ms a desk").arg(option(args, "--pace", 0))
                : QString())
        << "\n";
    out.flush();

    // The desks' day goes on from the set-up's, run after run.
    QDateTime from = Clock::now();
    bool failed = false;
    qint64 deadlocks = 0;
    qint64 lost = 0;
    std::vector<double> rates;
    for (int run = 0; run < deskCounts.size(); ++run) {
        // Fresh statistics before the desks start, as a running database's own analysis keeps them: the
        // desks hold the ledger's locks nearly all the time, and the server's analysis skips locked
        // tables.
        if (db.settings().driver == ConnectionSettings::Driver::Sqlite)
            db.exec(QStringLiteral("ANALYZE"));
        else
            for (const TableDef& table : SchemaCatalogue::global().tables())
                bench.analyze(Dialect::identifier(table.name()));
        const RunResult result = runDesks(work, bench.where(), deskCounts[run], run, passed, seconds, from);
        from = from.addSecs(seconds * kSpeed);
        Clock::freeze(from);
        rates.push_back(printRun(result, deskCounts[run], seconds));
        failed = failed || result.failed;
        for (const auto& [kind, t] : result.tallies)
            deadlocks += t.deadlocks;
        for (const auto& [kind, n] : result.lost)
            lost += n;
    }
    // Runs of the same count are taken together: one run against one other is within the machine's
    // own swings, which alternating runs (1,8,1,8,...) even out.
    std::map<int, std::vector<double>> byCount;
    for (int run = 0; run < deskCounts.size(); ++run)
        byCount[deskCounts[run]].push_back(rates[run]);
    const auto mean = [](const std::vector<double>& values) {
        double sum = 0;
        for (const double v : values)
            sum += v;
        return sum / double(values.size());
    };
    for (const auto& [count, countRates] : byCount) {
        if (count == deskCounts[0])
            continue;
        out << count << " desks save "
            << QString::number(mean(countRates) / std::max(0.001, mean(byCount[deskCounts[0]])), 'f', 2)
            << " x the documents a second of " << deskCounts[0];
        if (countRates.size() > 1 || byCount[deskCounts[0]].size() > 1)
            out << " (" << countRates.size() << " runs against " << byCount[deskCounts[0]].size()
                << ", saves a second averaged)";
        out << "\n";
    }

    if (const qint64 each = option(args, "--raw", 0); each > 0)
        printRaw(db, rooms, each);

    if (receipts > 0)
        DeskWork::removeReceiptHistory(db);
    if (history > 0) {
        const qint64 twice =
            db.scalar(
                  QStringLiteral("SELECT COUNT(*) FROM (SELECT voucher, book, VoucherNo FROM gledger_details "
                                 "WHERE VoucherNo IS NOT NULL GROUP BY voucher, book, VoucherNo HAVING "
                                 "COUNT(*) > 1) twice"))
                .toLongLong();
        out << "numbers borne twice, history included: " << twice << "\n";
        failed = failed || twice > 0;
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM gledger_details WHERE billdet1 = ?"), {DeskWork::kHistory});
        db.exec(QStringLiteral("DELETE FROM GLEDGER WHERE billdet1 = ?"), {DeskWork::kHistory});
        tx.commit();
    }
    QElapsedTimer timer;
    timer.start();
    const QStringList lines = AuditLedger(db);
    out << "audit: " << lines.size() << " disagreements in " << timer.elapsed() << " ms\n";
    for (const QString& line : lines.mid(0, 20))
        out << "  " << line << "\n";
    return lines.isEmpty() && deadlocks == 0 && lost == 0 && !failed ? 0 : 2;
}
