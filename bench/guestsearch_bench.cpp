// Times the guest search's list over a large guest file, and the filling of its grid.
//
//   guestsearch_bench [profiles]
//
// SQLite in a temporary file by default; FO_DB_DRIVER=postgresql and the other FO_DB_* variables
// name a server, where the tables go into a schema of their own that is dropped afterwards.

#include "masters/guests.h"
#include "masters/gueststore.h"

#include "benchdatabase.h"

#include "common/pickdialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTableView>
#include <QTextStream>

#include <functional>

namespace {

QTextStream out(stdout);

// Two letters from the table and three to seven random lowercase ones: a name of 5 to 9
// characters. The O' entry puts an apostrophe into some names, and so possibly into the search
// prefixes.
QString randomName(QRandomGenerator& random)
{
    static const char* const starts[] = {"An", "Bo", "Ca", "De", "El", "Fa", "Gu", "Ha", "Ir", "Jo", "Ka",
                                         "Lu", "Ma", "Ni", "Ol", "Pe", "Ra", "Sa", "Te", "Va", "O'"};
    QString name = QString::fromLatin1(starts[random.bounded(int(std::size(starts)))]);
    for (int i = 0, n = 3 + random.bounded(5); i < n; ++i)
        name += QChar(u'a' + random.bounded(26));
    return name;
}

// Averages over the calls, so calls must be above zero. Each call gets its index, to search for
// something different, and returns its row count, which shows how much work the time stands for.
void time(const char* name, int calls, const std::function<size_t(int)>& call)
{
    QElapsedTimer timer;
    timer.start();
    size_t rows = 0;
    for (int i = 0; i < calls; ++i)
        rows += call(i);
    // Read before the line is put together, so that formatting and output stay out of the figure.
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    out << QStringLiteral("%1 %2 ms per call, %3 rows per call\n")
               .arg(QString::fromLatin1(name), -36)
               .arg(ms / calls, 10, 'f', 2)
               .arg(double(rows) / calls, 0, 'f', 0);
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform when QApplication is constructed, so this has to come first. Offscreen
    // lets the grid be built without a display; a platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int profiles = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    registerGuestsSchema();
    BenchDatabase bench;
    if (!bench.openAndSay(out))
        return 1;
    Database* db = &bench.db();

    // A fixed seed: runs with the same number of profiles get the same names and prefixes, and
    // their times can be compared.
    QRandomGenerator random(17);
    {
        Statement insert(
            *db, QStringLiteral("INSERT INTO Mast_guest (GUEST_CODE, G_TITLE, G_FNAME, G_LNAME, "
                                "G_Street, G_CITY, G_COUNTRY, G_PHONE1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        // One transaction for all the rows, as a commit for each would make the filling far
        // slower.
        Transaction tx(*db);
        for (int i = 1; i <= profiles; ++i)
            insert.run({QStringLiteral("G%1").arg(i), QStringLiteral("Mr."), randomName(random),
                        randomName(random), QStringLiteral("%1 Sea Road").arg(i), QStringLiteral("Goa"),
                        QStringLiteral("India"), QString::number(9800000000LL + i)});
        tx.commit();
    }
    bench.analyze(QStringLiteral("Mast_guest"));
    out << profiles << " profiles\n";

    Database& d = *db;
    std::vector<QString> prefixes;
    // Two letters from the table and two random ones, 21 * 676 = 14196 combinations: among 100000
    // profiles a prefix fits about 7 last names.
    for (int i = 0; i < 50; ++i)
        prefixes.push_back(randomName(random).left(4));
    time("last-name prefix (4 letters)", 50,
         [&](int i) { return GuestStore::guests(d, QStringLiteral("G_LNAME"), prefixes[size_t(i)]).size(); });
    // Cut to two letters, only the table's entry is left, so one prefix fits about 100000 / 21,
    // some 4760 first names.
    time("first-name prefix (2 letters)", 20, [&](int i) {
        return GuestStore::guests(d, QStringLiteral("G_FNAME"), prefixes[size_t(i)].left(2)).size();
    });
    time("every profile", 3, [&](int) { return GuestStore::guests(d, QString(), QString()).size(); });
    // The grid of the search, filled with rows already read.
    const std::vector<PickRow> all = GuestStore::guests(d, QString(), QString());
    time("grid of every profile", 3, [&](int) {
        PickSetup setup;
        setup.window = QStringLiteral("bench_grid");
        setup.columns = pickColumns(
            QStringLiteral("^Serial No.|^Guest Code|^Guest Name|^Address|^Country|^Phone No|^Guest_id"));
        // Returns a copy of the rows, so the time covers that copy and the dialog's construction
        // and destruction, but no query.
        setup.source = [&](const PickQuery&) { return all; };
        PickDialog dialog(setup);
        return size_t(dialog.grid()->rowCount());
    });
    return 0;
}
