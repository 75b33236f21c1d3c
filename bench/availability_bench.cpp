// Times the room availability tests over a house of a few hundred rooms with years of stays.
//
//   availability_bench [rooms] [years]
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "stays/availability.h"
#include "stays/staykind.h"
#include "stays/stays.h"

#include "benchdatabase.h"
#include "benchstays.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <functional>

namespace {

QTextStream out(stdout);

void fill(Database& db, int rooms, int years, const QDate& first)
{
    Transaction tx(db);
    const qint64 count = addStayHistory(db, rooms, first, first.addYears(years));
    tx.commit();
    out << count << " stays over " << rooms << " rooms and " << years << " years\n";
}

void time(const char* name, int calls, const std::function<void(int)>& call)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        call(i);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    out << QStringLiteral("%1 %2 calls/s (%3 ms per call)\n")
               .arg(QString::fromLatin1(name), -44)
               .arg(calls / (ms / 1000.0), 10, 'f', 0)
               .arg(ms / calls, 0, 'f', 3);
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rooms = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    const int years = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;

    registerStaysSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database* db = &bench.db();

    const QDate first(2020, 4, 1);
    fill(*db, rooms, years, first);
    bench.analyze(QStringLiteral("RESERVATION_CHECKIN_WALKIN"));

    // Questions as the wizards and save checks ask them: near the end of the history.
    QRandomGenerator random(42);
    const QDate end = first.addYears(years);
    const int calls = 2000;
    std::vector<std::pair<int, QDate>> asks;
    for (int i = 0; i < calls; ++i)
        asks.emplace_back(1 + random.bounded(rooms), end.addDays(-60 + random.bounded(90)));
    Database& d = *db;
    time("IsRoomFreeForDates", calls,
         [&](int i) { IsRoomFreeForDates(d, asks[i].second.addDays(3), asks[i].second, asks[i].first, 0); });
    time("IsRoomFreeAtTime", calls, [&](int i) {
        IsRoomFreeAtTime(d, asks[i].second.addDays(3), QDateTime(asks[i].second, QTime(14, 0)), asks[i].first,
                         0);
    });
    time("IsRoomFreeAtTime without the SQL pre-filter", 100, [&](int i) {
        availability_detail::roomFreeAtTime(d, asks[i].second.addDays(3),
                                            QDateTime(asks[i].second, QTime(14, 0)), asks[i].first, 0, false);
    });
    time("IsVenueFreeAtTime", calls, [&](int i) {
        IsVenueFreeAtTime(d, QDateTime(asks[i].second, QTime(23, 0)), QDateTime(asks[i].second, QTime(18, 0)),
                          asks[i].first, 0);
    });
    time("IsVenueFreeAtTime without the SQL pre-filter", 100, [&](int i) {
        availability_detail::venueFreeAtTime(d, QDateTime(asks[i].second, QTime(23, 0)),
                                             QDateTime(asks[i].second, QTime(18, 0)), asks[i].first, 0,
                                             false);
    });
    time("IsRoomFreeForDates, every room (room 0)", 20,
         [&](int i) { IsRoomFreeForDates(d, asks[i].second.addDays(3), asks[i].second, 0, 0); });
    return 0;
}
