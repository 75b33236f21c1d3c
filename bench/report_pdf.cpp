// Writes a register of 20,000 rows to PDF through the generic layout and prints how long the
// layout and the painting took.
#include "printing/reportservice.h"

#include "common/money.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

// Fills a table in memory with made-up rows and hands it, with two formulas, to one
// ReportService::writePdf call, the only work timed. A failed write prints its reason and exits
// with 1.
int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin while being constructed; a
    // value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FO_REPORTS_FOLDER"))
        qputenv("FO_REPORTS_FOLDER", FO_SOURCE_REPORTS);
    QApplication app(argc, argv);
    // An argument that is not a number turns into 0, which leaves the table without rows.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;

    ReportTable table(QStringLiteral("tempc"));
    table.addColumn(QStringLiteral("sno"), QStringLiteral("No."), 40);
    table.addColumn(QStringLiteral("tempD_1"), QStringLiteral("Date"), 90);
    table.addColumn(QStringLiteral("tempC_1"), QStringLiteral("Guest"), 200);
    table.addColumn(QStringLiteral("tempC_2"), QStringLiteral("Room"), 60);
    table.addColumn(QStringLiteral("tempF_1"), QStringLiteral("Amount"), 80);
    const QDate first(2025, 4, 1);
    // The remainders make values repeat: i = 365 gives 1 April 2025 again, room 105 and 3,650,000
    // units.
    for (int i = 0; i < rows; ++i)
        table.addRow(
            {i + 1, first.addDays(i % 365), QStringLiteral("Guest number %1 of the register").arg(i + 1),
             QString::number(100 + i % 60), QVariant::fromValue(Money::fromUnits(10000LL * (i % 977)))});

    ReportFormulas formulas = ReportFormulas();
    formulas.set(QStringLiteral("compname"), QStringLiteral("Benchmark Hotel"));
    formulas.set(QStringLiteral("report caption"), QStringLiteral("Register"));

    // Deletes the folder and the PDF when main returns, so the file's size is read before then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.pdf"));
    QElapsedTimer timer;
    timer.start();
    const ReportResult result =
        ReportService::writePdf(QStringLiteral("grid"), ReportData(table), formulas, path);
    const qint64 ms = timer.elapsed();
    QTextStream out(stdout);
    if (!result) {
        out << "failed: " << result.reason << '\n';
        return 1;
    }
    // Whole division rounds the size down: 2,047 bytes print as 1 KiB.
    out << rows << " rows to PDF in " << ms << " ms (" << QFileInfo(path).size() / 1024 << " KiB)\n";
    return 0;
}
