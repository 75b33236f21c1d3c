/*
 * Pins everything that could change a printed report, then turns the PDF into text and compares it
 * with a stored reference. SetUp runs before each test and TearDown undoes the folder variable and
 * the frozen clock, while the time zone and default locale stay set for the process. A test writes
 * a PDF, passes it to pdfText and hands the result to expectGolden.
 */
#include "printingfixture.h"

#include "common/clock.h"

#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <ctime>

void PrintingTest::SetUp()
{
    qputenv("TZ", "UTC");
    tzset();
    QLocale::setDefault(QLocale::c());
    Clock::freeze(QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7)));
    // The static initialiser runs once per process, so later tests reuse its result, a failed one
    // included.
    static const bool fontsLoaded = [] {
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                                  QLatin1String(file)) < 0)
                return false;
        return true;
    }();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no report is compared in a
    // fallback font.
    ASSERT_TRUE(fontsLoaded) << "fonts-dejavu-core is needed";
    useReportsFolder(QStringLiteral(FO_TEST_LAYOUTS));
}

void PrintingTest::TearDown()
{
    qunsetenv("FO_REPORTS_FOLDER");
    Clock::unfreeze();
}

void PrintingTest::useReportsFolder(const QString& folder)
{
    qputenv("FO_REPORTS_FOLDER", folder.toLocal8Bit());
}

QString PrintingTest::pdfText(const QString& path)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started. The empty text returned
    // then would satisfy a check that something is absent, so the failure is recorded here.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed (poppler-utils is needed): "
                      << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void PrintingTest::expectGolden(const QString& name, const QString& text)
{
    const QString path = QStringLiteral(FO_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    QFile file(path);
    // In this mode nothing is compared, so a passing run proves nothing about the text.
    if (qEnvironmentVariableIsSet("FO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "no reference " << path.toStdString() << "; run with FO_UPDATE_GOLDEN=1 to write it";
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(file.readAll()).toStdString())
        << "reference " << path.toStdString();
}
