// Times the wizards' room list over a house of a few hundred rooms with years of stays.
//
//   wizardrooms_bench [rooms] [years]
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "stays/stays.h"
#include "stays/wizardrooms.h"

#include "masters/masters.h"

#include "benchdatabase.h"
#include "benchstays.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Shared by fill, the database opening and the timing loop, so their lines come out in the order
// they were written.
QTextStream out(stdout);

void fill(Database& db, int rooms, int years, const QDate& first)
{
    // One transaction holds the whole fill; without it SQLite would commit each insert by itself,
    // and filling would take far longer.
    Transaction tx(db);
    db.exec(QStringLiteral("INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES (1, 'STD', "
                           "'Standard'), (2, 'DLX', 'Deluxe')"));
    Statement room(db,
                   QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, RM_TYPE_ID, "
                                  "room_number_ConferenceRoom) VALUES (?, ?, ?, 0)"));
    Statement tariff(
        db, QStringLiteral("INSERT INTO ROOM_TARRIF (room_number_ID, frm_date, to_date, "
                           "Room_tarrif_amt_1_adult_wd, Room_tarrif_amt_2_adult_wd) VALUES (?, ?, ?, "
                           "1500, 2000)"));
    // Odd rooms get type 2 and even ones type 1, so the types split the house evenly: r = 1 is
    // room 101 of type 2, r = 2 is room 102 of type 1.
    for (int r = 1; r <= rooms; ++r) {
        room.run({r, QString::number(100 + r), 1 + r % 2});
        // Each tariff ends the day before the next begins, so a room has one price on every day
        // and no gap: y = 0 runs from 2020-04-01 to 2021-03-31, y = 1 starts on 2021-04-01.
        for (int y = 0; y < years; ++y)
            tariff.run({r, first.addYears(y), first.addYears(y + 1).addDays(-1)});
    }
    const qint64 count = addStayHistory(db, rooms, first, first.addYears(years));
    tx.commit();
    out << count << " stays over " << rooms << " rooms and " << years << " years\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rooms = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    const int years = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;

    registerMastersSchema();
    registerStaysSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    const QDate first(2020, 4, 1);
    fill(bench.db(), rooms, years, first);
    bench.analyze(QStringLiteral("RESERVATION_CHECKIN_WALKIN"));

    // Near the end of the history, where the stays still run.
    const QDate end = first.addYears(years);
    const std::pair<const char*, WizardDisplay> displays[] = {{"Non-Occupied", WizardDisplay::NonOccupied},
                                                              {"Occupied", WizardDisplay::Occupied},
                                                              {"All", WizardDisplay::All}};
    // Type 1 is the Standard type that fill inserts, the one the even-numbered rooms bear.
    const std::pair<const char*, std::optional<qint64>> types[] = {{"every type", std::nullopt},
                                                                   {"one type", 1}};
    for (const auto& [typeName, type] : types)
        for (const auto& [name, display] : displays) {
            const int calls = 5;
            const qint64 statements = bench.db().statementCount();
            QElapsedTimer timer;
            timer.start();
            size_t listed = 0;
            for (int i = 0; i < calls; ++i) {
                // The five calls ask for different days a week apart. With 5 years the end is
                // 2025-04-01, so they start on 2025-02-20 and finish on 2025-03-20; that last stay
                // leaves on 2025-03-23, still inside the last tariff period.
                const QDate day = end.addDays(-40 + 7 * i);
                // Keeps the count of the last call alone, while the time and the statements below
                // are averages over the five.
                listed = ListWizardRooms(bench.db(), QDateTime(day, QTime(14, 0)),
                                         QDateTime(day.addDays(3), QTime(12, 0)), type, display)
                             .size();
            }
            const double ms = double(timer.nsecsElapsed()) / 1e6 / calls;
            out << QStringLiteral("ListWizardRooms %1, %2: %3 ms per list, %4 statements (%5 rooms listed)\n")
                       .arg(QString::fromLatin1(typeName), QString::fromLatin1(name))
                       .arg(ms, 0, 'f', 1)
                       .arg((bench.db().statementCount() - statements) / calls)
                       .arg(listed);
            // Flushed per case, so a slow run shows each result as soon as it is measured.
            out.flush();
        }
    return 0;
}
