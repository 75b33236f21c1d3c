// Works out a year's day-by-day stock of 300 raw materials over a year of kitchen tickets with their
// consumption and daily store receipts and returns, then the tickets' sales by time slot day by day
// over the year, and prints the time and statements each took.
//
//   stockstatus_bench [materials]
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "charts/charts.h"
#include "registers/salesmembers.h"
#include "registers/stockstatus.h"
#include "shell/shellschema.h"

#include "benchdatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

QTextStream out(stdout);

void fill(Database& db, int materials, const QDate& first, const QDate& last)
{
    QRandomGenerator random(23);
    Statement material(db,
                       QStringLiteral("INSERT INTO Raw_Material_kitchen (Raw_material_ID, I_Code, I_Name) "
                                      "VALUES (?, ?, ?)"));
    Statement ticket(db, QStringLiteral("INSERT INTO KOT (KOT_ID, ChannelID, Kdate, Ktime, NetTotal, "
                                        "mod_of_bill_desc, complementary_item, activate_delete) "
                                        "VALUES (?, ?, ?, ?, ?, 'Cash Bills', 0, ?)"));
    Statement consumption(db, QStringLiteral("INSERT INTO KOTConsumption_detail (KOT_ID, Raw_material_ID, "
                                             "totalCONSQuantity) VALUES (?, ?, ?)"));
    Statement entry(db, QStringLiteral("INSERT INTO Store_Receipt (Receipt_Voucher_iD, char_iss_rec, Pdate) "
                                       "VALUES (?, ?, ?)"));
    Statement line(db, QStringLiteral("INSERT INTO Store_recpt_detail (Receipt_Voucher_iD, Raw_material_ID, "
                                      "quantity, serialrecord) VALUES (?, ?, ?, ?)"));
    Transaction tx(db);
    for (int m = 1; m <= materials; ++m)
        material.run(
            {m, QStringLiteral("RM%1").arg(m, 4, 10, QChar(u'0')), QStringLiteral("Material %1").arg(m)});
    qint64 tickets = 0, entries = 0, lines = 0;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QDateTime at(day, QTime(0, 0));
        for (int t = 0; t < 60; ++t) {
            const QTime time(int(random.bounded(24)), int(random.bounded(60)));
            ticket.run({++tickets, 5 + t % 3, at, time, Money::fromDouble(random.bounded(5000) / 10.0),
                        t % 40 == 0 ? 1 : 0});
            for (int c = 0; c < 4; ++c)
                consumption.run({tickets, int(random.bounded(materials)) + 1, random.bounded(100) / 50.0});
        }
        for (const auto& [kind, count] : {std::pair{QChar(char16_t(160)), materials / 3},
                                          std::pair{QChar(char16_t(161)), materials / 30}}) {
            entry.run({++entries, QString(kind), at});
            for (int l = 1; l <= count; ++l, ++lines)
                line.run({entries, int(random.bounded(materials)) + 1, double(random.bounded(20)), l});
        }
    }
    tx.commit();
    out << QStringLiteral("filled: %1 materials, %2 tickets, %3 store entries with %4 lines\n")
               .arg(materials)
               .arg(tickets)
               .arg(entries)
               .arg(lines);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int materials = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;

    registerShellSchema(); // the users the sales lists name
    registerChartsSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database& db = bench.db();
    const QDate first(2024, 1, 1);
    const QDate last(2024, 12, 31);
    fill(db, materials, first, last);
    for (const char* table : {"KOT", "KOTConsumption_detail", "Store_Receipt", "Store_recpt_detail"})
        bench.analyze(QString::fromLatin1(table));

    const std::vector<StockMaterial> all = stockMaterials(db);
    const qint64 before = db.statementCount();
    QElapsedTimer timer;
    timer.start();
    const std::vector<MaterialStock> stock = StockStatus(db, all, first.addMonths(1), last);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    size_t days = 0;
    for (const MaterialStock& m : stock)
        days += m.days.size();
    out << QStringLiteral("stock status: %1 ms, %2 statements, %3 material days\n")
               .arg(ms, 0, 'f', 1)
               .arg(db.statementCount() - before)
               .arg(days);

    // The time-slot refresh of every outlet, one row per day of the year.
    DocumentSelection sel;
    sel.outlets = KotMiscDocuments::outlets(db);
    const SalesPeriods periods(PeriodUnit::Day, first, last);
    sel.from = periods.first();
    sel.to = periods.last();
    const qint64 slotsBefore = db.statementCount();
    timer.restart();
    std::array<Money, 5> totals;
    const std::vector<StatusRow> rows = SalesSums::timeSlotRows(KotMiscDocuments::read(db, sel), sel.outlets,
                                                                periods, kDefaultSlotBoxes, totals);
    out << QStringLiteral("daily time slots: %1 ms, %2 statements, %3 rows over %4 outlets\n")
               .arg(double(timer.nsecsElapsed()) / 1e6, 0, 'f', 1)
               .arg(db.statementCount() - slotsBefore)
               .arg(rows.size())
               .arg(sel.outlets.size());
    return 0;
}
