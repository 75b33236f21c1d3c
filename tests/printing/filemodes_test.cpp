#include "printing/reportservice.h"
#include "printing/ticketfiles.h"
#include "printing/ticketprinter.h"

#include "common/database.h"
#include "common/schema.h"
#include "support/deskprogram.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

ReportData noRows()
{
    return ReportData(
        ReportTable(QStringLiteral("tempc"), {QStringLiteral("sno"), QStringLiteral("tempC_1"),
                                              QStringLiteral("tempD_1"), QStringLiteral("tempF_1")}));
}

} // namespace

// Under the usual umask and a strict one, what the program writes into a folder others may pass
// through (a database or tickets folder set outside the home) gives them nothing: the database with
// its log and shared index, a ticket and a PDF, and the folders it makes for a database and for
// tickets. Where the tests run as root, another system user tries to read each one.
TEST(FileModesTest, TheProgramsFilesAndFoldersGiveOtherUsersNothingWhateverTheUmask)
{
    registerCommonSchema();
    qputenv("FO_REPORTS_FOLDER", FO_TEST_LAYOUTS);
    ScriptedUi ui;
    for (const mode_t umask : {mode_t(022), mode_t(077)}) {
        const std::string at = "umask " + QString::number(umask, 8).toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString open = dir.path();
        const QString readable = dir.filePath(QStringLiteral("readable.txt"));
        QFile(readable).open(QIODevice::WriteOnly);
        ASSERT_EQ(::chmod(QFile::encodeName(readable).constData(), 0644), 0);

        const mode_t previous = ::umask(umask);
        ConnectionSettings here;
        here.file = open + QStringLiteral("/frontoffice.sqlite");
        Database db(here);
        ConnectionSettings below = here;
        below.file = open + QStringLiteral("/data/hotel/frontoffice.sqlite");
        Database made(below);
        for (Database* each : {&db, &made}) {
            ASSERT_TRUE(each->open()) << at;
            SchemaInstaller::install(*each);
            each->exec(QStringLiteral("INSERT INTO transact_m (ID, add_d) VALUES (?, ?)"), {1, 1});
        }
        TicketFiles::setFolder(open);
        const QString ticket =
            TicketPrinter::write(QStringLiteral("KITCHENBILL.txt"), {QStringLiteral("Room 102 Asha Rao")})
                .path;
        TicketFiles::setFolder(open + QStringLiteral("/tickets/kitchen"));
        const QString madeTicket =
            TicketPrinter::write(QStringLiteral("MISCBILL.txt"), {QStringLiteral("Room 102 Asha Rao")}).path;
        const QString pdf = open + QStringLiteral("/list.pdf");
        EXPECT_TRUE(ReportService::writePdf(QStringLiteral("list"), noRows(), ReportFormulas(), pdf)) << at;
        ::umask(previous);

        const mode_t file = 0660 & ~umask;
        const mode_t folder = 0770 & ~umask;
        const std::pair<QString, mode_t> written[] = {
            {here.file, file},
            {here.file + QStringLiteral("-wal"), file},
            {here.file + QStringLiteral("-shm"), file},
            {ticket, file},
            {pdf, file},
            {below.file, file},
            {open + QStringLiteral("/data"), folder},
            {open + QStringLiteral("/data/hotel"), folder},
            {madeTicket, file},
            {open + QStringLiteral("/tickets"), folder},
            {open + QStringLiteral("/tickets/kitchen"), folder},
        };
        for (const auto& [path, mode] : written)
            EXPECT_EQ(modeOf(path), mode)
                << at << ": " << path.toStdString() << " is " << std::oct << modeOf(path);

        if (::geteuid() != 0)
            continue; // only root runs a desk as another system user; CI runs as root
        // A user and group the system does not know: in no group of the test's own.
        DeskProgram::Options stranger;
        for (stranger.user = 61300; ::getpwuid(*stranger.user);)
            ++*stranger.user;
        for (stranger.group = 61300; ::getgrgid(stranger.group);)
            ++stranger.group;
        DeskProgram other(here.file, stranger);
        ASSERT_EQ(other.ask(QStringLiteral("peek ") + readable).toStdString(), "readable") << at;
        for (const auto& [path, mode] : written)
            EXPECT_EQ(other.ask(QStringLiteral("peek ") + path).toStdString(), "refused Permission denied")
                << at << ": " << path.toStdString();
    }
    qunsetenv("FO_REPORTS_FOLDER");
}
