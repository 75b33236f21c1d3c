// Builds the occupancy chart, the daily view and the status grids (days, six-hour slots and tariffs
// over 31 days) over a house with 1, 3 and 10 years of stays, and prints each build's time,
// statements and rows read beside the time of the same statements run raw. With --plans, also the
// scans and indexes each statement of the largest history uses.
//
//   status_views_bench [--plans] [rooms] [years ...]     (500 rooms; 1, 3 and 10 years)
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "charts/charts.h"
#include "charts/occupancysnapshot.h"
#include "charts/statusgridbuilder.h"
#include "stays/staykind.h"

#include "common/keptstatements.h"

#include "benchdatabase.h"
#include "benchreplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

// Rooms numbered from 1 (a venue every fiftieth), a tariff a year, stays back to back with gaps,
// the last month's guests in house or arriving, an advance on every tenth stay.
void fill(Database& db, int rooms, int years, const QDate& first, const QDate& today)
{
    QRandomGenerator random(17);
    db.exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
    db.exec(QStringLiteral("DELETE FROM room_number"));
    db.exec(QStringLiteral("DELETE FROM ROOM_TARRIF"));
    db.exec(QStringLiteral("DELETE FROM receipt_payment"));
    db.exec(QStringLiteral("DELETE FROM receipt_payment_details"));
    Statement room(db, QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, "
                                      "room_number_ConferenceRoom) VALUES (?, ?, ?)"));
    Statement tariff(
        db, QStringLiteral("INSERT INTO ROOM_TARRIF (Room_tarrif_id, room_number_ID, frm_date, to_date, "
                           "Room_tarrif_amt_1_adult_wd, Room_tarrif_amt_2_adult_wd) VALUES (?, ?, ?, ?, "
                           "1500, 2000)"));
    Statement stay(
        db, QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                           "room_number_ID, reservation_CHECKIN, reservation_CHKOUT, "
                           "reservation_realCHECKIN, reservation_realCHECKOUT, reservation_PI_frstname, "
                           "reservation_rateROOM) VALUES (?, ?, ?, ?, ?, ?, 'Guest', 1800) RETURNING "
                           "reservation_ID"));
    Statement voucher(
        db, QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, recpt_pay_char, reservation_ID) "
                           "VALUES (?, ?, ?)"));
    Statement line(
        db, QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, amount_p) VALUES (?, "
                           "1, 500)"));
    const QDate last = first.addYears(years);
    qint64 stays = 0, tariffs = 0, vouchers = 0;
    Transaction tx(db);
    for (int r = 1; r <= rooms; ++r) {
        room.run({r, QString::number(100 + r), r % 50 == 0 ? 2 : 0});
        for (int y = 0; y < years + 1; ++y)
            tariff.run({++tariffs, r, first.addYears(y), first.addYears(y + 1).addDays(-1)});
        QDate day = first.addDays(random.bounded(5));
        while (day < last) {
            const QDate leave = day.addDays(1 + random.bounded(6));
            const bool left = leave < today;
            const bool in = day <= today;
            stay.run({stayTag(random.bounded(8) == 0 ? StayKind::WalkIn : StayKind::Reservation), r,
                      QDateTime(day, QTime(0, 0)), QDateTime(leave, QTime(0, 0)),
                      in ? SqlValue(QDateTime(day, QTime(13, 5))) : SqlNull,
                      left ? SqlValue(QDateTime(leave, QTime(10, 40))) : SqlNull});
            qint64 id = 0;
            while (stay.next()) // read to the end, so the statement is done before the commit
                id = stay.row().integer(QStringLiteral("reservation_ID"));
            if (++stays % 10 == 0) {
                voucher.run({++vouchers, QString(QChar(161)), id});
                line.run({vouchers});
            }
            day = leave.addDays(random.bounded(3));
        }
    }
    tx.commit();
    out << stays << " stays over " << rooms << " rooms and " << years << " years\n";
}

bool g_plans = false;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times a build after one warming run (as a window's second refresh finds the caches), then its
// statements raw, and prints both with the count it returns followed by the word found. Builds and
// raw runs take turns and each side's median is shown: on a shared machine a burst of other work
// then falls on either side alike.
void time(Database& db, const char* name, const char* found, int runs, const std::function<qint64()>& build)
{
    build();
    StatementReplay replay(db);
    replay.capture([&] { build(); });
    const qint64 before = db.statementCount();
    const qint64 rowsBefore = db.rowCount();
    qint64 count = 0;
    std::vector<double> program;
    std::vector<double> raw;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        count = build();
        program.push_back(double(timer.nsecsElapsed()) / 1e6);
        raw.push_back(replay.replayMs(1));
    }
    const double ms = median(program);
    const double rawMs = median(raw);
    out << QStringLiteral("  %1 %2 ms per build, raw %3 ms (%4 x), %5 statements, %6 rows read, %7 %8\n")
               .arg(QString::fromLatin1(name), -12)
               .arg(ms, 8, 'f', 2)
               .arg(rawMs, 7, 'f', 2)
               .arg(rawMs > 0 ? ms / rawMs : 0.0, 0, 'f', 1)
               .arg((db.statementCount() - before) / runs)
               .arg((db.rowCount() - rowsBefore) / runs)
               .arg(count)
               .arg(QString::fromLatin1(found));
    if (g_plans)
        out << replay.plans().join(u'\n') << "\n";
    out.flush();
}
void timeChart(Database& db, const char* name, const QDateTime& moment, const SnapshotConfig& config)
{
    time(db, name, "occupied", 31,
         [&] { return qint64(OccupancySnapshot::build(db, moment, config).occupied.size()); });
}

// A month of the grid from the day.
void timeGrid(Database& db, const char* name, const QDate& from, const StatusGridConfig& config)
{
    time(db, name, "stays painted", 15,
         [&] { return qint64(StatusGridBuilder::build(db, from, from.addDays(30), config).stays.size()); });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    g_plans = args.removeAll(QStringLiteral("--plans")) > 0;
    const int rooms = args.isEmpty() ? 500 : args.takeFirst().toInt();
    std::vector<int> histories;
    for (const QString& a : args)
        histories.push_back(a.toInt());
    if (histories.empty())
        histories = {1, 3, 10};

    registerChartsSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database& db = bench.db();
    for (int years : histories) {
        const QDate first(2022, 4, 1);
        const QDate today = first.addYears(years).addDays(-20);
        const QDateTime moment(today, QTime(10, 30));
        fill(db, rooms, years, first, today);
        for (const char* table : {"RESERVATION_CHECKIN_WALKIN", "room_number", "ROOM_TARRIF",
                                  "receipt_payment", "receipt_payment_details"}) {
            // The server's own vacuum would have cleared the rows of the history before by now.
            if (db.dialect().kind() == Dialect::Kind::Postgresql)
                db.exec(QStringLiteral("VACUUM %1").arg(QString::fromLatin1(table)));
            bench.analyze(QString::fromLatin1(table));
        }
        // Each history as a workstation started on it: a server chooses how to run a kept statement
        // by what its first runs cost, which were on the shorter history before.
        keepPrepared(db, false);
        keepPrepared(db, true);
        timeChart(db, "chart", moment, {});
        timeChart(db, "daily view", moment, {.withVenues = true, .leaveOutWaiting = true});
        const QDate from = today.addDays(-10);
        timeGrid(db, "day grid", from, {.kind = StatusGridConfig::Kind::Day});
        timeGrid(db, "6h slots", from, {.kind = StatusGridConfig::Kind::Slot, .slotHours = 6});
        timeGrid(db, "tariff grid", from, {.kind = StatusGridConfig::Kind::Tariff});
    }
    return 0;
}
