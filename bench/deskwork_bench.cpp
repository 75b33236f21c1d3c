// Random desk work through the windows' saves until the database holds the documents asked for, then
// the ledger audit once. Prints the operations per second and the audit's time; with --audit-every n the
// audit also runs after every n-th step and the run stops at the first disagreement, printing the seed
// and the steps (the way a failing seed of the audit test is replayed).
//
//   deskwork_bench [--documents 10000] [--rooms 200] [--seed 1]
//   deskwork_bench --seed n --steps n --audit-every 1
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables name a
// server, where the tables go into a schema of their own that is dropped afterwards.

#include "benchdatabase.h"
#include "deskwork.h"

#include "batch/ledgeraudit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <map>

namespace {

QTextStream out(stdout);

qint64 option(const QStringList& args, const char* name, qint64 fallback)
{
    const int at = int(args.indexOf(QString::fromLatin1(name)));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toLongLong() : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 documents = option(args, "--documents", 10000);
    const auto seed = quint32(option(args, "--seed", 1));
    const qint64 steps = option(args, "--steps", 0);
    const qint64 auditEvery = option(args, "--audit-every", 0);
    // A replay (--steps) runs as the audit test does; the long run has rooms enough that the desk keeps
    // working on stays in house, no wipe, which would empty it, and no re-posting batch, which goes over
    // every document each time (its own benchmark times it).
    DeskWork::Options options;
    if (steps == 0)
        options = {
            .rooms = int(option(args, "--rooms", 200)), .guests = 100, .wipeOneIn = 0, .batches = false};

    DeskWork::registerTables();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    bench.becomeProgramConnection();
    Database& db = bench.db();
    DeskWork work(db, seed, options);
    work.prepare();
    out << "seed " << seed << "\n";
    out.flush();

    QElapsedTimer timer;
    timer.start();
    qint64 work_ms = 0;
    qint64 done = 0;
    qint64 live = 0;
    // By kind of operation: how often it ran, and how often a save of it was refused.
    std::map<QString, std::pair<qint64, qint64>> kinds;
    while (steps > 0 ? done < steps : live < documents) {
        QElapsedTimer one;
        one.start();
        work.step();
        work_ms += one.elapsed();
        ++done;
        auto& [ran, refused] = kinds[QString::fromLatin1(work.lastKind())];
        ++ran;
        if (work.steps().constLast().contains(QStringLiteral("refused")))
            ++refused;
        if (auditEvery > 0 && done % auditEvery == 0) {
            const QStringList lines = AuditLedger(db);
            if (!lines.isEmpty()) {
                out << "seed " << seed << ", after step " << done << ":\n"
                    << lines.join(QChar('\n')) << "\nsteps:\n"
                    << work.steps().join(QChar('\n')) << "\n";
                return 2;
            }
        }
        // Counted now and then: the count is no part of the desk's work.
        if (steps == 0 && done % 50 == 0) {
            live = work.documents();
            if (done % 1000 == 0) {
                out << done << " operations, " << live << " documents\n";
                out.flush();
            }
        }
    }
    live = work.documents();
    out << "desk work: " << done << " operations in " << work_ms << " ms, "
        << (work_ms > 0 ? done * 1000.0 / work_ms : 0.0) << " operations per second; " << live
        << " live documents\n";
    for (const auto& [kind, counts] : kinds)
        out << "  " << kind << ": " << counts.first << " (" << counts.second << " with a refusal)\n";
    QStringList calls;
    for (const auto& [which, made] : work.callTally())
        calls << QStringLiteral("%1 recorded during %2 stays, %3 posted")
                     .arg(made.recorded)
                     .arg(which)
                     .arg(made.posted);
    out << "calls: " << calls.join(QStringLiteral("; ")) << "\n";

    for (const char* table : {"KOT", "Misc_exp", "receipt_payment", "HotelBILL", "hotelbilldetail",
                              "gledger_details", "GLEDGER", "RESERVATION_CHECKIN_WALKIN"})
        bench.analyze(QString::fromLatin1(table));
    timer.restart();
    const QStringList lines = AuditLedger(db);
    const qint64 audit = timer.elapsed();
    out << "audit: " << live << " documents in " << audit << " ms, " << lines.size() << " disagreements\n";
    for (const QString& line : lines.mid(0, 20))
        out << "  " << line << "\n";
    return lines.isEmpty() ? 0 : 2;
}
