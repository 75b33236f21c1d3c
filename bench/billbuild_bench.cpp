// Times the room bill's day lines of a long stay (a year with five charges a day), then a venue
// bill's calendar days of a 60-day booking: the first build, the mean of warm builds, the statements
// and rows read, and the same statements run raw. Then, on a database of its own, the save of a
// walk-in's room bill through the bill window's store by the stay's nights, a ticket charged each
// night, bills of each length saved one after another: the first (its statements' texts new to the
// connection), the median and fastest of those after the sixth (by when the server has settled on its
// plans of the statements), the statements, and the median against the first length's; once with the
// bills of a length alike, then on a new database with each a night longer than the one before.
// With --split, where each length's settled saves spend their time: each statement's own run (the
// server's work, or SQLite's, binding included), and the rest in the program (rows fetched, work
// between statements), as means a save.
//
// Beside each length, the raw SQL of one such save's rows (see benchsaves.h) and the first save against
// the second. With --receipts, the saves' database holds that many receipt and payment vouchers of years
// gone by first.
//
//   billbuild_bench [days] [--saves 1,30,120,365] [--repeats 12] [--split] [--receipts 1000000]
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "benchdatabase.h"
#include "benchreplay.h"
#include "benchsaves.h"
#include "deskwork.h"

#include "billing/billbuilder.h"
#include "billing/billing.h"
#include "common/clock.h"
#include "common/database.h"
#include "stays/staykind.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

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

QString option(const QStringList& args, const char* name, const char* fallback)
{
    const qsizetype at = args.indexOf(QString::fromLatin1(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString::fromLatin1(fallback);
}

// The room bill's and the venue bill's builds.
void builds(Database& database, int days)
{
    Database* db = &database;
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
}

// A statement's shape: its lists of marks and of rows told apart by their length only.
QString shapeOf(const QString& sql)
{
    static const QRegularExpression marks(QStringLiteral("\\?(, \\?)+"));
    static const QRegularExpression rows(QStringLiteral("\\(\\?\\.\\.\\.\\)(, \\(\\?\\.\\.\\.\\))+"));
    QString shape = sql;
    shape.replace(marks, QStringLiteral("?..."));
    shape.replace(rows, QStringLiteral("(?...)..."));
    return shape.size() > 110 ? shape.left(110) + QStringLiteral("...") : shape;
}

// The time of settled saves by statement shape.
struct Split
{
    struct Shape
    {
        qint64 runs = 0;
        qint64 nanos = 0;
    };
    std::map<QString, Shape> shapes;
    qint64 saves = 0;
    qint64 nanos = 0; // of the saves, whole

    double msOf(const QString& shape) const
    {
        const auto it = shapes.find(shape);
        return it == shapes.end() || saves == 0 ? 0.0 : double(it->second.nanos) / 1e6 / double(saves);
    }

    void print(QTextStream& to) const
    {
        if (saves == 0)
            return;
        std::vector<std::pair<QString, Shape>> byTime(shapes.begin(), shapes.end());
        std::sort(byTime.begin(), byTime.end(),
                  [](const auto& a, const auto& b) { return a.second.nanos > b.second.nanos; });
        qint64 inStatements = 0;
        for (const auto& [shape, s] : byTime)
            inStatements += s.nanos;
        const auto ms = [this](qint64 nanos) { return double(nanos) / 1e6 / double(saves); };
        to << QStringLiteral("  in statements %1 ms, in the program %2 ms a save; the costliest:\n")
                  .arg(ms(inStatements), 0, 'f', 2)
                  .arg(ms(nanos - inStatements), 0, 'f', 2);
        for (std::size_t i = 0; i < std::min<std::size_t>(byTime.size(), 12); ++i)
            to << QStringLiteral("  %1 ms  %2 x  %3\n")
                      .arg(ms(byTime[i].second.nanos), 6, 'f', 2)
                      .arg(double(byTime[i].second.runs) / double(saves), 0, 'f', 1)
                      .arg(byTime[i].first);
    }
};

// Each length's bills on stays of their own, each in a room of its own, made out on the evening of
// their last night; spread, each bill of a length a night longer than the one before, as bills come.
bool timeSaves(const QList<int>& lengths, int repeats, bool spread, bool split, qint64 receipts)
{
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return false;
    bench.becomeProgramConnection();
    Database& db = bench.db();
    DeskWork work(
        db, 1, {.rooms = int(lengths.size()) * repeats, .wipeOneIn = 0, .batches = false, .ownClock = false});
    work.prepare();
    if (receipts > 0) {
        QElapsedTimer filled;
        filled.start();
        DeskWork::fillReceipts(db, receipts, Clock::now().date());
        out << receipts << " receipt and payment vouchers of years gone by, filled in "
            << filled.elapsed() / 1000 << " s\n";
    }
    SaveReplay replay(db);
    qint64 room = 0;
    double oneNight = 0;
    for (int nights : lengths) {
        std::vector<double> ms;
        qint64 statements = 0;
        qsizetype lines = 0;
        Split where;
        Split firstWhere;
        double raw = 0;
        constexpr std::size_t kSettling = 6;
        constexpr int kRawRuns = 7;
        for (int i = 0; i < repeats; ++i) {
            const qint64 stay = work.chargedWalkIn(spread ? nights + i : nights, ++room);
            Clock::freeze(QDateTime(Clock::now().date(), QTime(21, 0)));
            auto worked = work.billOf(stay);
            if (const auto* why = std::get_if<QString>(&worked))
                throw std::runtime_error(why->toStdString());
            RoomBillDocument& doc = std::get<RoomBillDocument>(worked);
            lines = doc.lines.size();
            // Statistics as a running server keeps them, which its plans of the save's reads go by.
            if (i == 0)
                for (const char* table : {"GLEDGER", "gledger_details", "KOT", "Misc_exp", "receipt_payment",
                                          "RESERVATION_CHECKIN_WALKIN", "HotelBILL", "hotelbilldetail"})
                    bench.renewStatistics(QString::fromLatin1(table));
            // The raw SQL of the last save's rows, once every shape is known to the connection.
            if (i + 1 == repeats)
                raw = double(replay.rawOf(
                          [&] {
                              RoomBillDocument dry = doc;
                              work.saveBill(dry);
                          },
                          kRawRuns)) /
                      1000.0;
            const qint64 before = db.statementCount();
            const bool settled = std::size_t(i) >= kSettling || std::size_t(repeats) <= kSettling;
            const bool splits = split && (settled || i == 0);
            Split& into = i == 0 && !(std::size_t(repeats) <= kSettling) ? firstWhere : where;
            if (splits)
                db.timeStatements([&into](const QString& sql, qint64 nanos) {
                    Split::Shape& shape = into.shapes[shapeOf(sql)];
                    ++shape.runs;
                    shape.nanos += nanos;
                });
            QElapsedTimer timer;
            timer.start();
            const BillSaveResult r = work.saveBill(doc);
            const qint64 took = timer.nsecsElapsed();
            ms.push_back(double(took) / 1e6);
            if (splits) {
                db.timeStatements({});
                ++into.saves;
                into.nanos += took;
            }
            statements = db.statementCount() - before;
            if (const auto* refusal = std::get_if<BillStoreRefusal>(&r))
                throw std::runtime_error(refusal->notice.text.toStdString());
        }
        const double first = ms.front();
        const std::size_t skipped =
            ms.size() > kSettling ? kSettling : std::min<std::size_t>(1, ms.size() - 1);
        std::vector<double> warm(ms.begin() + std::ptrdiff_t(skipped), ms.end());
        std::sort(warm.begin(), warm.end());
        const double median = warm[warm.size() / 2];
        if (oneNight <= 0)
            oneNight = median;
        out << QStringLiteral(
                   "bill save, %1 nights (%2 day lines, a ticket a night): %3 ms (median of the "
                   "last %4; first %5 ms, fastest %6 ms), %7 statements, %8 x the first length's; raw SQL "
                   "of one save's rows %9 ms (no commit)\n")
                   .arg(spread ? QStringLiteral("%1 to %2").arg(nights).arg(nights + repeats - 1)
                               : QString::number(nights))
                   .arg(spread ? QStringLiteral("up to %1").arg(lines) : QString::number(lines))
                   .arg(median, 0, 'f', 1)
                   .arg(warm.size())
                   .arg(first, 0, 'f', 1)
                   .arg(warm.front(), 0, 'f', 1)
                   .arg(statements)
                   .arg(median / oneNight, 0, 'f', 2)
                   .arg(raw, 0, 'f', 1);
        if (ms.size() > 1) {
            std::vector<double> next(ms.begin() + 1, ms.end());
            std::sort(next.begin(), next.end());
            const double nextMedian = next[next.size() / 2];
            out << QStringLiteral(
                       "  the connection's first save of the length %1 ms against the median of the "
                       "next ones %2 ms: %3 x\n")
                       .arg(first, 0, 'f', 1)
                       .arg(nextMedian, 0, 'f', 1)
                       .arg(first / std::max(0.001, nextMedian), 0, 'f', 2);
        }
        if (const double commit = where.msOf(QStringLiteral("COMMIT")); commit > 0 && raw > 0)
            // The raw run is rolled back, so it leaves its rows to the save: the same rows' commit costs
            // what the save's own commit cost.
            out << QStringLiteral("  raw SQL with the save's own commit %1 ms: the save %2 x\n")
                       .arg(raw + commit, 0, 'f', 2)
                       .arg(median / (raw + commit), 0, 'f', 2);
        where.print(out);
        if (firstWhere.saves > 0) {
            out << QStringLiteral("  the connection's first save:\n");
            firstWhere.print(out);
        }
        out.flush();
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int days = args.size() > 1 && !args[1].startsWith(u'-') ? args[1].toInt() : 365;
    QList<int> lengths;
    for (const QString& n : option(args, "--saves", "1,30,120,365").split(u',', Qt::SkipEmptyParts))
        lengths << n.toInt();
    const int repeats = std::max(1, option(args, "--repeats", "12").toInt());
    const bool split = args.contains(QStringLiteral("--split"));
    const qint64 receipts = option(args, "--receipts", "0").toLongLong();

    DeskWork::registerTables();
    {
        BenchDatabase bench;
        if (!bench.openAndSay(out))
            return 1;
        builds(bench.db(), days);
    }
    out << "bills of each length alike:\n";
    if (!timeSaves(lengths, repeats, false, split, receipts))
        return 1;
    out << "each bill of a length a night longer than the one before:\n";
    return timeSaves(lengths, repeats, true, split, receipts) ? 0 : 1;
}
