// Times the room bill's day lines of a long stay (a year with five charges a day), then a venue
// bill's calendar days of a 60-day booking: the first build, the mean of warm builds, the statements
// and rows read, and the same statements run raw.
//
//   billbuild_bench [days]
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "benchdatabase.h"
#include "benchreplay.h"
#include "billing/billbuilder.h"
#include "billing/billing.h"

#include "common/database.h"
#include "stays/staykind.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

QTextStream out(stdout);

qint64 fill(Database& db, int days, const QDate& first, qint64 room, StayKind kind, qint64& key)
{
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (?, ?)"),
            {room, QString::number(100 + room)});
    const qint64 stay = db.insertReturningKey(
        QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, room_number_ID, "
                       "reservation_realCHECKIN, reservation_realCHECKOUT, reservation_rateROOM, "
                       "reservation_ADULTS) VALUES (?, ?, ?, ?, ?, 1)"),
        {stayTag(kind), room, QDateTime(first, QTime(14, 0)), QDateTime(first.addDays(days), QTime(10, 0)),
         Money::fromUnits(10000000)},
        QStringLiteral("reservation_ID"));
    Statement kot(
        db,
        QStringLiteral("INSERT INTO KOT (KOT_id, reservation_ID, ChannelID, Kdate, Ktime, Kdatetime, Amount, "
                       "NetTotal) VALUES (?, ?, 5, ?, ?, ?, ?, ?)"));
    Statement kotLine(db, QStringLiteral("INSERT INTO KOT_details (KOT_ID, Amount) VALUES (?, ?)"));
    Statement misc(
        db, QStringLiteral("INSERT INTO Misc_exp (Misc_exp_ID, reservation_ID, ChannelId, Kdate, Ktime, "
                           "Kdatetime, Amount, NetTotal) VALUES (?, ?, 3, ?, ?, ?, ?, ?)"));
    Statement miscLine(db,
                       QStringLiteral("INSERT INTO Misc_exp_details (Misc_exp_ID, Amount) VALUES (?, ?)"));
    // Tickets before misc bills, the order every save takes these tables in.
    for (int kind = 1; kind >= 0; --kind) {
        for (int d = 0; d < days; ++d) {
            for (int i = kind; i < 5; i += 2) {
                const QDateTime at(first.addDays(d), QTime(15 + i, 15));
                ++key;
                const Money amount = Money::fromUnits(125000);
                (kind ? kot : misc).run({key, stay, at.date(), at.time(), at, amount, amount});
                (kind ? kotLine : miscLine).run({key, amount});
            }
        }
    }
    tx.commit();
    return stay;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int days = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 365;

    registerBillingSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database* db = &bench.db();

    const QDate first(2025, 1, 1);
    qint64 key = 0;
    const qint64 stay = fill(*db, days, first, 1, StayKind::WalkIn, key);
    const qint64 venue = fill(*db, 60, first, 2, StayKind::Banquet, key);
    const auto run = [&](const char* what, qint64 id, int length, BillDays mode) {
        BillBuilder builder(*db, GraceSettings{});
        const QDateTime until(first.addDays(length + 1), QTime(9, 0));
        const auto build = [&] { return builder.build(id, until, {.days = mode}); };
        QElapsedTimer timer;
        timer.start();
        BillBuild result = build();
        const double coldMs = double(timer.nsecsElapsed()) / 1e6;
        // Warm runs, as the second refresh of a bill window finds the prepared statements.
        constexpr int kRuns = 5;
        const qint64 before = db->statementCount();
        const qint64 rowsBefore = db->rowCount();
        timer.restart();
        for (int i = 0; i < kRuns; ++i)
            result = build();
        const double ms = double(timer.nsecsElapsed()) / 1e6 / kRuns;
        StatementReplay replay(*db);
        replay.capture([&] { build(); });
        const double rawMs = replay.replayMs(kRuns);
        if (const auto* refusal = std::get_if<BillRefusal>(&result))
            out << "the bill was refused: " << refusal->message << "\n";
        const qsizetype lines =
            std::holds_alternative<BuiltBill>(result) ? std::get<BuiltBill>(result).lines.size() : -1;
        out << QStringLiteral("%1: %2 day lines, %3 charges: %4 ms (first %5 ms), raw %6 ms (%7 x), %8 "
                              "statements, %9 rows read\n")
                   .arg(QString::fromLatin1(what))
                   .arg(lines)
                   .arg(length * 5)
                   .arg(ms, 0, 'f', 1)
                   .arg(coldMs, 0, 'f', 1)
                   .arg(rawMs, 0, 'f', 1)
                   .arg(rawMs > 0 ? ms / rawMs : 0.0, 0, 'f', 1)
                   .arg((db->statementCount() - before) / kRuns)
                   .arg((db->rowCount() - rowsBefore) / kRuns);
        out.flush();
    };
    run("room bill", stay, days, BillDays::Hotel);
    run("venue bill", venue, 60, BillDays::Calendar);
    return 0;
}
