// Times the room and venue availability tests over a house of a few hundred rooms with 10,000,
// 100,000 and 1,000,000 stays, and prints the years of history, and for each test its calls per
// second, statements and rows read per call, beside the time of the same statements run raw. With --plans,
// also the scans and indexes each statement uses.
//
//   availability_bench [--plans] [rooms] [stays ...]     (300 rooms; 10k, 100k and 1M stays)
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "stays/availability.h"
#include "stays/staykind.h"
#include "stays/stays.h"

#include "benchdatabase.h"
#include "benchreplay.h"
#include "benchstays.h"

#include "common/keptstatements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <functional>

namespace {

QTextStream out(stdout);
bool g_plans = false;

void time(Database& db, const char* name, int calls, const std::function<void(int)>& call)
{
    call(0); // warm
    const qint64 statements = db.statementCount();
    const qint64 rows = db.rowCount();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        call(i);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double perCall = ms / calls;
    const int replayed = std::min(calls, 200);
    StatementReplay replay(db);
    replay.capture([&] {
        for (int i = 0; i < replayed; ++i)
            call(i);
    });
    const double rawPerCall = replay.replayMs(3) / replayed;
    out << QStringLiteral("  %1 %2 calls/s, %3 ms per call, raw %4 ms (%5 x), %6 statements and %7 rows "
                          "read per call\n")
               .arg(QString::fromLatin1(name), -40)
               .arg(calls / (ms / 1000.0), 8, 'f', 0)
               .arg(perCall, 0, 'f', 3)
               .arg(rawPerCall, 0, 'f', 3)
               .arg(rawPerCall > 0 ? perCall / rawPerCall : 0.0, 0, 'f', 1)
               .arg(double(db.statementCount() - statements - replay.statements()) / calls, 0, 'f', 1)
               .arg(double(db.rowCount() - rows) / (calls + replayed), 0, 'f', 1);
    if (g_plans) {
        StatementReplay one(db);
        one.capture([&] { call(0); });
        out << one.plans().join(u'\n') << "\n";
    }
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    g_plans = args.removeAll(QStringLiteral("--plans")) > 0;
    const int rooms = args.isEmpty() ? 300 : args.takeFirst().toInt();
    std::vector<qint64> sizes;
    for (const QString& a : args)
        sizes.push_back(a.toLongLong());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};

    registerStaysSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database& d = bench.db();
    const QDate first(1990, 4, 1);
    for (qint64 size : sizes) {
        d.exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        QElapsedTimer filling;
        filling.start();
        const QDate end = addStayCount(d, rooms, first, size);
        // The server's own vacuum would have cleared the rows of the size before by now.
        if (d.dialect().kind() == Dialect::Kind::Postgresql)
            d.exec(QStringLiteral("VACUUM RESERVATION_CHECKIN_WALKIN"));
        bench.analyze(QStringLiteral("RESERVATION_CHECKIN_WALKIN"));
        // Each size as a workstation started on it: a server chooses how to run a kept statement by
        // what its first runs cost, which were at the size before.
        keepPrepared(d, false);
        keepPrepared(d, true);
        out << d.scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN")).toLongLong()
            << " stays over " << rooms << " rooms and " << QString::number(first.daysTo(end) / 365.25, 'f', 1)
            << " years (written in " << filling.elapsed() / 1000 << " s)\n";

        // Questions as the wizards and save checks ask them: near the end of the history.
        QRandomGenerator random(42);
        const int calls = 2000;
        std::vector<std::pair<int, QDate>> asks;
        for (int i = 0; i < calls; ++i)
            asks.emplace_back(1 + random.bounded(rooms), end.addDays(-60 + random.bounded(90)));
        time(d, "IsRoomFreeForDates", calls, [&](int i) {
            IsRoomFreeForDates(d, asks[i].second.addDays(3), asks[i].second, asks[i].first, 0);
        });
        time(d, "IsRoomFreeAtTime", calls, [&](int i) {
            IsRoomFreeAtTime(d, asks[i].second.addDays(3), QDateTime(asks[i].second, QTime(14, 0)),
                             asks[i].first, 0);
        });
        time(d, "IsVenueFreeAtTime", calls, [&](int i) {
            IsVenueFreeAtTime(d, QDateTime(asks[i].second, QTime(23, 0)),
                              QDateTime(asks[i].second, QTime(18, 0)), asks[i].first, 0);
        });
        // The venue windows ask twice: the slot from its start, and the moment it ends.
        time(d, "IsVenueFreeAtTime, at its end", calls, [&](int i) {
            IsVenueFreeAtTime(d, QDateTime(asks[i].second, QTime(23, 0)),
                              QDateTime(asks[i].second, QTime(23, 0)), asks[i].first, 0);
        });
        time(d, "StayOnRoomDate", calls, [&](int i) { StayOnRoomDate(d, asks[i].first, asks[i].second); });
        time(d, "IsRoomFreeForDates, every room (room 0)", 20,
             [&](int i) { IsRoomFreeForDates(d, asks[i].second.addDays(3), asks[i].second, 0, 0); });
    }
    return 0;
}
