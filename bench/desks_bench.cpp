// Many desks at once: N processes, each a workstation doing desk work through the stores the windows
// save with (stays with advances, check-in and out, tickets, misc bills, receipts, room bills with final
// receipts, re-saves, deletes), and now and then saving again, with a note of its own, a record its
// partner desk saves at the same moment. Prints, by kind of save: saves per second, statements per
// save (and apart from them the transaction control and table locks), the time a save holds its
// first table lock to its end, commit included (ms), refusals by message and deadlocks; lost updates (a note
// a desk was told was saved that the stored record no longer carries, nor any later note saved over it); and
// the ledger audit at the end.
//
//   desks_bench [--desks 8] [--seconds 30] [--rooms 100] [--only receipt]
//
// --only times one kind of save by itself ("receipt", "ticket", "misc bill"...), with no pair re-saves.
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables name a
// server, where the tables go into a schema of their own that is dropped afterwards. The benchmark runs
// itself once per desk with --desk.

#include "benchdatabase.h"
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

#include <map>
#include <set>

namespace {

QTextStream out(stdout);

using Noted = DeskWork::Noted;
const Noted kNoted[] = {Noted::Stay, Noted::Ticket, Noted::MiscBill, Noted::Voucher, Noted::Bill};
const char* const kNotedNames[] = {"stay", "ticket", "misc bill", "receipt", "bill"};

// Simulated time runs this many times faster than the wall clock, so stays end within a run.
constexpr qint64 kSpeed = 36000;

qint64 option(const QStringList& args, const char* name, qint64 fallback)
{
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toLongLong() : fallback;
}

QString textOption(const QStringList& args, const char* name)
{
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

QString oneLine(QString text)
{
    return text.replace(QChar('\n'), QChar(' ')).replace(QChar('\t'), QChar(' '));
}

// One kind of save, summed over a desk or over all.
struct Tally
{
    qint64 attempts = 0;
    qint64 saved = 0;
    qint64 statements = 0;
    qint64 controls = 0;     // transaction control and table locks
    qint64 lockedMicros = 0; // from the save's first table lock held to its end, commit included
    qint64 deadlocks = 0;
    std::map<QString, qint64> refusals;
};

// The outcome a desk-work step's words tell: empty when saved, "-" when there was nothing to do.
QString outcomeOf(const QString& step)
{
    const QString words = step.section(QStringLiteral(": "), 1);
    const qsizetype refused = words.lastIndexOf(QStringLiteral("refused: "));
    if (refused >= 0) {
        QString text = words.mid(refused + 9);
        if (text.endsWith(QChar(')')) && text.contains(QStringLiteral(" ("))) // a bill's reason
            text.truncate(text.lastIndexOf(QStringLiteral(" (")));
        return text;
    }
    if (words.startsWith(QStringLiteral("no bill for stay")))
        return words.section(QStringLiteral(": "), 1);
    if (words.startsWith(QStringLiteral("no ")) || words.contains(QStringLiteral(" is gone")) ||
        words.contains(QStringLiteral("billed already")) ||
        words.contains(QStringLiteral("no room to move")) || words.endsWith(QStringLiteral("not found")))
        return QStringLiteral("-");
    return {};
}

int desk(const QStringList& args)
{
    const int number = int(option(args, "--desk", 0));
    const qint64 start = option(args, "--start", 0);
    const qint64 seconds = option(args, "--seconds", 30);
    const int rooms = int(option(args, "--rooms", 100));
    const QByteArray only = textOption(args, "--only").toUtf8();
    BenchDatabase bench;
    QString error;
    if (!bench.join(textOption(args, "--at"), &error)) {
        out << "error\tcannot open the database: " << oneLine(error) << "\n";
        return 1;
    }
    bench.becomeProgramConnection();
    Database& db = bench.db();
    DeskWork work(db, quint32(1000 + number),
                  {.rooms = rooms,
                   .guests = rooms / 2,
                   .wipeOneIn = 0,
                   .batches = false,
                   .ownClock = false,
                   .numberBase = (number + 1) * 1000000,
                   .only = only.isEmpty() ? nullptr : only.constData()});
    work.join();
    const QDateTime first = Clock::now();
    QRandomGenerator random{quint32(number)};
    std::map<QString, Tally> tallies;
    QStringList notes;
    int noteNo = 0;
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::msleep(5);
    const qint64 end = start + seconds * 1000;
    QElapsedTimer clock;
    clock.start();
    qint64 lockedFrom = -1;
    db.setLockObserver([&](const QString&) {
        if (lockedFrom < 0)
            lockedFrom = clock.nsecsElapsed() / 1000;
    });
    for (qint64 now = start; now < end; now = QDateTime::currentMSecsSinceEpoch()) {
        // Every desk reads one clock: the desks' saves fall in one another's seconds.
        Clock::freeze(first.addSecs((now - start) * kSpeed / 1000));
        const qint64 statements = db.statementCount();
        const qint64 controls = db.controlStatementCount();
        const qint64 deadlocks = db.deadlockCount();
        lockedFrom = -1;
        QString kind;
        QString outcome;
        try {
            if (only.isEmpty() && random.bounded(100) < 15) {
                // The pair's record of a kind: both desks of the pair take the same one.
                const int which = int(random.bounded(5));
                kind = QStringLiteral("%1 by two desks").arg(QString::fromLatin1(kNotedNames[which]));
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
        if (outcome == u"-")
            continue;
        Tally& t = tallies[kind];
        ++t.attempts;
        t.statements += db.statementCount() - statements;
        t.controls += db.controlStatementCount() - controls;
        if (lockedFrom >= 0)
            t.lockedMicros += clock.nsecsElapsed() / 1000 - lockedFrom;
        t.deadlocks += db.deadlockCount() - deadlocks;
        if (outcome.isEmpty())
            ++t.saved;
        else
            ++t.refusals[oneLine(outcome)];
    }
    for (const auto& [kind, t] : tallies) {
        out << "kind\t" << kind << "\t" << t.attempts << "\t" << t.saved << "\t" << t.statements << "\t"
            << t.deadlocks << "\t" << t.controls << "\t" << t.lockedMicros << "\n";
        for (const auto& [text, n] : t.refusals)
            out << "refusal\t" << kind << "\t" << n << "\t" << text << "\n";
    }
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
        out << "lost: " << kNotedNames[int(kind)] << " " << id << " holds \"" << stored
            << "\"; saved: " << saves.join(QStringLiteral(", ")) << "\n";
    }
    return lost;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    DeskWork::registerTables();
    if (args.contains(QStringLiteral("--desk")))
        return desk(args);

    const int desks = int(option(args, "--desks", 8));
    const qint64 seconds = option(args, "--seconds", 30);
    const int rooms = int(option(args, "--rooms", 100));
    const QString only = textOption(args, "--only");
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    bench.becomeProgramConnection();
    Database& db = bench.db();
    DeskWork work(db, 1, {.rooms = rooms, .guests = rooms / 2, .wipeOneIn = 0, .batches = false});
    work.prepare();
    // One kind timed alone still needs what the others make (stays in house for receipts and room
    // charges): some mixed desk work first.
    if (!only.isEmpty())
        for (int i = 0; i < 300; ++i)
            work.step();
    out << desks << " desks for " << seconds << " s" << (only.isEmpty() ? QString() : ", " + only + " only")
        << "\n";
    out.flush();

    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1000; // every desk open by then
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int d = 0; d < desks; ++d) {
        auto p = std::make_unique<QProcess>();
        p->start(app.applicationFilePath(),
                 {QStringLiteral("--desk"), QString::number(d), QStringLiteral("--at"), bench.where(),
                  QStringLiteral("--start"), QString::number(start), QStringLiteral("--seconds"),
                  QString::number(seconds), QStringLiteral("--rooms"), QString::number(rooms),
                  QStringLiteral("--only"), only});
        processes.push_back(std::move(p));
    }
    std::map<QString, Tally> tallies;
    std::map<std::pair<int, qint64>, std::map<QString, QString>> notes; // by kind and record: after → before
    qint64 lockOrderBreaks = 0;
    for (auto& p : processes) {
        p->waitForFinished(int((seconds + 600) * 1000));
        lockOrderBreaks += QString::fromUtf8(p->readAllStandardError()).count(QStringLiteral("lock order:"));
        for (const QString& line : QString::fromUtf8(p->readAllStandardOutput()).split(QChar('\n'))) {
            const QStringList f = line.split(QChar('\t'));
            if (f[0] == u"kind" && f.size() == 8) {
                Tally& t = tallies[f[1]];
                t.attempts += f[2].toLongLong();
                t.saved += f[3].toLongLong();
                t.statements += f[4].toLongLong();
                t.deadlocks += f[5].toLongLong();
                t.controls += f[6].toLongLong();
                t.lockedMicros += f[7].toLongLong();
            } else if (f[0] == u"refusal" && f.size() == 4) {
                tallies[f[1]].refusals[f[3]] += f[2].toLongLong();
            } else if (f[0] == u"note" && f.size() == 5) {
                notes[{f[1].toInt(), f[2].toLongLong()}][f[4]] = f[3];
            } else if (f[0] == u"error") {
                out << line << "\n";
            }
        }
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            out << "a desk ended with " << p->exitCode() << "\n";
    }

    std::map<QString, qint64> lost;
    for (const auto& [record, before] : notes)
        lost[QStringLiteral("%1 by two desks").arg(QString::fromLatin1(kNotedNames[record.first]))] +=
            lostUpdates(work, kNoted[record.first], record.second, before);

    out << qSetFieldWidth(24) << Qt::left << "kind" << qSetFieldWidth(10) << Qt::right << "saves"
        << "saves/s"
        << "refused"
        << "stmts/save"
        << "ctl/save"
        << "locked ms"
        << "deadlocks"
        << "lost" << qSetFieldWidth(0) << "\n";
    const auto perSave = [](const Tally& t, qint64 sum, double unit = 1.0) {
        return QString::number(t.attempts ? double(sum) / unit / double(t.attempts) : 0.0, 'f', 1);
    };
    Tally all;
    qint64 allLost = 0;
    for (const auto& [kind, t] : tallies) {
        out << qSetFieldWidth(24) << Qt::left << kind << qSetFieldWidth(10) << Qt::right << t.saved
            << QString::number(double(t.saved) / double(seconds), 'f', 1) << t.attempts - t.saved
            << perSave(t, t.statements) << perSave(t, t.controls) << perSave(t, t.lockedMicros, 1000.0)
            << t.deadlocks << (lost.count(kind) ? QString::number(lost[kind]) : QStringLiteral(""))
            << qSetFieldWidth(0) << "\n";
        all.attempts += t.attempts;
        all.saved += t.saved;
        all.statements += t.statements;
        all.controls += t.controls;
        all.lockedMicros += t.lockedMicros;
        all.deadlocks += t.deadlocks;
        allLost += lost.count(kind) ? lost[kind] : 0;
    }
    out << qSetFieldWidth(24) << Qt::left << "all" << qSetFieldWidth(10) << Qt::right << all.saved
        << QString::number(double(all.saved) / double(seconds), 'f', 1) << all.attempts - all.saved
        << perSave(all, all.statements) << perSave(all, all.controls)
        << perSave(all, all.lockedMicros, 1000.0) << all.deadlocks << allLost << qSetFieldWidth(0) << "\n";
    out << "refusals by message:\n";
    for (const auto& [kind, t] : tallies)
        for (const auto& [text, n] : t.refusals)
            out << "  " << kind << ": " << n << " x " << text << "\n";
    out << "lock order breaks logged: " << lockOrderBreaks << "\n";

    QElapsedTimer timer;
    timer.start();
    const QStringList lines = AuditLedger(db);
    out << "audit: " << lines.size() << " disagreements in " << timer.elapsed() << " ms\n";
    for (const QString& line : lines.mid(0, 20))
        out << "  " << line << "\n";
    return lines.isEmpty() && all.deadlocks == 0 && allLost == 0 ? 0 : 2;
}
