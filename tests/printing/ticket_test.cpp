/*
 * Checks how kitchen and bill tickets reach a file and then the print command. The fixture gives
 * each test a folder path and no command; fakeCommand supplies a script that records its
 * arguments, and ScriptedUi collects what the user would be told. Tickets are written in two ways,
 * whole through TicketPrinter and by file number through TicketFiles, and both must refuse the
 * same obstacles. The last test runs the program itself as different system users, which needs
 * root.
 */
#include "support/scriptedui.h"

#include "printing/ticketfiles.h"
#include "printing/ticketprinter.h"

#include "common/settings.h"
#include "common/tickettext.h"
#include "support/deskprogram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

#include <grp.h>
#include <pwd.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as empty, so checks that wait for its text can simply try
// again.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class TicketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ticket folder's name holds a blank and ";", which must reach the command untouched.
        m_folder = m_dir.filePath(QStringLiteral("tick ets;x"));
        // Only the path is set; the folder is not made here. The test with a linked folder relies
        // on that, since it puts a link at this very path.
        TicketFiles::setFolder(m_folder);
        // The setting can outlast a test, so an empty command is stored to keep one test's script
        // from serving the next.
        AppSettings::setValue(QStringLiteral("tickets/printCommand"), QStringList());
    }

    // A stand-in for the print command: writes the number of its arguments and each one on a line.
    QString fakeCommand(bool executable = true)
    {
        const QString path = m_dir.filePath(QStringLiteral("printticket"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The count comes first because a path split at its blank would otherwise be hard to tell
        // from a whole one. The output goes beside the script, under the script's own path with
        // ".args" added.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n");
        // Linux does not execute a file that is still open for writing, so it is closed before
        // anyone runs it.
        script.close();
        // Without the flag no execute bit is set for anybody, so the file does not count as
        // executable even when the test runs as root.
        script.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    ScriptedUi m_ui;
};

} // namespace

// The path must arrive as a single argument although it holds a blank and a semicolon, which a
// shell would take as separators.
TEST_F(TicketTest, TheCommandReceivesThePathAsItsOneArgument)
{
    const QString command = fakeCommand();
    AppSettings::setValue(QStringLiteral("tickets/printCommand"), QStringList{command});
    ASSERT_TRUE(TicketPrinter::isConfigured());
    const TicketPrinter::Result result = TicketPrinter::print(
        QStringLiteral("KITCHENBILL.txt"), {CenterText(QStringLiteral("KOT"), 10), QStringLiteral("Tea")});
    ASSERT_TRUE(result.started) << result.reason.toStdString();
    const QString ticket = QDir(m_folder).filePath(QStringLiteral("KITCHENBILL.txt"));
    EXPECT_EQ(result.path, ticket);
    // KOT leaves 7 of 10 places free; the odd one goes to the left, giving 4 blanks before and 3
    // after. Every line ends with a line feed, the last one too.
    EXPECT_EQ(readAll(ticket), QStringLiteral("    KOT   \nTea\n"));
    // The command may still be running when print returns. The first wait is for the file to
    // appear, the second for its content, because the shell creates the file before printf fills
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(command + QStringLiteral(".args")), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(readAll(command + QStringLiteral(".args")),
                              QStringLiteral("1\n") + ticket + u'\n', 10000);
    // A ticket that prints is silent; only failures are shown to the user.
    EXPECT_TRUE(m_ui.messages().empty());
}

// Goes through three ways of having no usable command, then prints with the last of them still
// set. The ticket must be written before the start is tried, so that it survives the failure.
TEST_F(TicketTest, WithoutAWorkingCommandTheTicketStaysAndTheUserIsTold)
{
    EXPECT_FALSE(TicketPrinter::isConfigured()) << "no command set";
    AppSettings::setValue(QStringLiteral("tickets/printCommand"), QStringList{fakeCommand(false)});
    EXPECT_FALSE(TicketPrinter::isConfigured()) << "not executable";
    AppSettings::setValue(QStringLiteral("tickets/printCommand"),
                          QStringList{m_dir.filePath(QStringLiteral("none"))});
    EXPECT_FALSE(TicketPrinter::isConfigured()) << "missing";

    const TicketPrinter::Result result =
        TicketPrinter::print(QStringLiteral("MISCBILL.txt"), {QStringLiteral("Laundry")});
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(QFile::exists(result.path));
    EXPECT_TRUE(m_ui.lastText().contains(QStringLiteral("could not be started")));
}

// Uses write, which needs no command. The second text is shorter than the first, so leftovers
// would show if the old file were merely overwritten from its start.
TEST_F(TicketTest, ATicketReplacesThePreviousOneWholeAndNamesStayInTheFolder)
{
    const QString path =
        TicketPrinter::write(QStringLiteral("MISCBILL.txt"), {QStringLiteral("a much longer first ticket")})
            .path;
    TicketPrinter::write(QStringLiteral("MISCBILL.txt"), {QStringLiteral("short")});
    EXPECT_EQ(readAll(path), QStringLiteral("short\n"));
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), QStringList{QStringLiteral("MISCBILL.txt")});
    // A name that leads out of the folder is refused, and the empty path is how the caller learns
    // that nothing was written.
    EXPECT_TRUE(TicketPrinter::write(QStringLiteral("../MISCBILL.txt"), {}).path.isEmpty());
}

// Asking for a number does not reserve it; opening a file under it does, and closing gives it
// back. The test compares with the first number obtained and does not assume that it is 1.
TEST_F(TicketTest, FileNumbersAreReusedOnceClosed)
{
    TicketFiles& files = TicketFiles::instance();
    const int first = files.GetFreeFileNumber(QStringLiteral("ignored"));
    QFile* f = files.openForOutput(first, QStringLiteral("KITCHENBILL.txt"));
    f->write("x");
    // The first number is now in use, so the next one up is offered.
    EXPECT_EQ(files.GetFreeFileNumber(), first + 1);
    files.close(first);
    EXPECT_EQ(files.GetFreeFileNumber(), first);
    EXPECT_TRUE(QFile::exists(QDir(m_folder).filePath(QStringLiteral("KITCHENBILL.txt"))));
    // A bad name throws invalid_argument, whereas a good name whose place is taken throws
    // runtime_error in the tests below.
    EXPECT_THROW(files.openForOutput(first, QStringLiteral("../escape.txt")), std::invalid_argument);
}

// The ticket folder may be one that other users write to: whatever they put under the ticket's name (a
// link to a file of theirs or of the hotel, a link to nothing yet, a folder, a pipe, a file of their
// own) is refused and left as it is, and nothing is written anywhere else. Both ways a ticket is
// written: whole under a fresh name, and by number in its place.
TEST_F(TicketTest, ATicketIsNeverWrittenThroughALinkOrOverAFileOfAnotherUser)
{
    const QString victim = m_dir.filePath(QStringLiteral("guests.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Room 102 Asha Rao\n");
    }
    // This file must not exist at any time: a link points to it, and creating a file through that
    // link would bring it into being.
    const QString absent = m_dir.filePath(QStringLiteral("made-through-the-link.txt"));
    const QString ticket = QDir(m_folder).filePath(QStringLiteral("KITCHENBILL.txt"));
    // Just a number for a foreign owner; chown by root accepts it without an account of that
    // number.
    const uid_t stranger = 61200;
    struct Case
    {
        const char* what;
        std::function<void()> put;
        const char* reason;
        // Each case puts one obstacle where the ticket belongs and names the reason expected. The
        // pipe has a danger of its own: opening one for writing normally waits until somebody
        // reads, so the program could hang instead of refusing.
        bool rootOnly = false;
    } cases[] = {
        {"a link to another file", [&] { QFile::link(victim, ticket); }, "a link stands in its place"},
        {"a link to nothing yet", [&] { QFile::link(absent, ticket); }, "a link stands in its place"},
        {"a folder", [&] { QDir().mkpath(ticket); }, "something other than a file stands in its place"},
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(ticket).constData(), 0666); },
         "something other than a file stands in its place"},
        {"a file of another user",
         [&] {
             QFile file(ticket);
             file.open(QIODevice::WriteOnly);
             file.write("theirs\n");
             file.close();
             ::chown(QFile::encodeName(ticket).constData(), stranger, stranger);
         },
         "a file of another user stands in its place", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rootOnly && ::geteuid() != 0)
            continue; // only root gives a file away; CI runs as root
        // Every case starts with an empty folder, so the obstacle is the only entry in it.
        // Removing the folder takes away a link itself, not the file it points to.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        c.put();
        QFileInfo before(ticket);
        const TicketPrinter::Result result =
            TicketPrinter::print(QStringLiteral("KITCHENBILL.txt"), {QStringLiteral("Room 102 Tea")});
        // An empty path says that no ticket was written. That differs from a command that fails to
        // start, where the path is still given.
        EXPECT_TRUE(result.path.isEmpty());
        EXPECT_FALSE(result.started);
        // The whole message is compared, with both the intended path and the reason, so the user
        // can tell which file is in the way.
        EXPECT_EQ(m_ui.lastText(),
                  QStringLiteral("The ticket could not be written to %1: %2").arg(ticket, c.reason));
        // The second way of writing, by number and in place, reports the same refusal by an
        // exception.
        EXPECT_THROW(TicketFiles::instance().openForOutput(1, QStringLiteral("KITCHENBILL.txt")),
                     std::runtime_error);
        TicketFiles::instance().close(1);

        const QFileInfo after(ticket);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.ownerId(), before.ownerId());
        // The linked file keeps its text, and the missing target of the other link has not been
        // created.
        EXPECT_EQ(readAll(victim), QStringLiteral("Room 102 Asha Rao\n"));
        EXPECT_FALSE(QFileInfo::exists(absent));
        if (c.rootOnly) {
            // Root could write to this file whatever its permissions, so its unchanged text shows
            // that the owner is what counts.
            EXPECT_EQ(readAll(ticket), QStringLiteral("theirs\n"));
        }
        // Nothing of the fresh name is left behind.
        EXPECT_EQ(
            QDir(m_folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("KITCHENBILL.txt")});
    }
}

// A ticket folder that is itself a link (to a folder anyone may write) is refused both ways, never
// followed: nothing reaches the link's folder.
TEST_F(TicketTest, ATicketFolderThatIsALinkIsRefused)
{
    const QString elsewhere = m_dir.filePath(QStringLiteral("open to all"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Set explicitly, because the umask limits the mode a new folder gets.
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0777), 0);
    // The link takes the ticket folder's own path, so the obstacle is the folder and not the file
    // inside it.
    ASSERT_TRUE(QFile::link(elsewhere, m_folder));
    // Only write is called here, so the refusal is read from the result and no print command is
    // involved.
    const TicketPrinter::Result result =
        TicketPrinter::write(QStringLiteral("KITCHENBILL.txt"), {QStringLiteral("Room 102 Tea")});
    EXPECT_TRUE(result.path.isEmpty());
    EXPECT_EQ(result.reason, QStringLiteral("The ticket could not be written to %1: a link stands in the "
                                            "folder's place")
                                 .arg(QDir(m_folder).filePath(QStringLiteral("KITCHENBILL.txt"))));
    EXPECT_THROW(TicketFiles::instance().openForOutput(1, QStringLiteral("KITCHENBILL.txt")),
                 std::runtime_error);
    TicketFiles::instance().close(1);
    // The link has to remain a link. The listing after it also asks for hidden and system entries,
    // so dot files, pipes and dangling links would show in the target folder.
    EXPECT_TRUE(QFileInfo(m_folder).isSymLink());
    EXPECT_EQ(
        QDir(elsewhere).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

// Run as root: two users of the hotel's group (each with its own group first, as a login gives it)
// share a ticket folder the group may write, one that passes its group on to new files and one that
// does not. Each one's ticket replaces the other's, both ways a ticket is written, and is the group's
// own, closed to others; a file of a user outside the group under the name stays refused and whole.
TEST(SharedTicketFolderTest, ATicketFolderOfTheGroupServesEveryUserOfIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root runs the program as other system users (CI runs it as root).";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A temporary folder is created for its owner alone. Other users must be able to pass through
    // it to reach the ticket folders inside.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // Takes the first group number from here up that the system does not use, so no real group
    // gets access.
    gid_t hotel = 61400;
    while (::getgrgid(hotel))
        ++hotel;
    struct User
    {
        uid_t uid;
        gid_t own;
    };
    std::vector<User> users;
    // Three numbers free both as user and as group. The first two become members of the shared
    // group; the third only ever owns a file and does not run the program.
    for (uid_t id = hotel + 1; users.size() < 3; ++id)
        if (!::getpwuid(id) && !::getgrgid(id))
            users.push_back({id, id});
    const User& outsider = users[2];
    const auto desk = [&](const User& user) {
        DeskProgram::Options options;
        options.user = user.uid;
        options.group = user.own;
        // The shared group is an additional one, so a new file does not get it by default. The
        // umask takes write permission from group and others, as is usual for a login.
        options.groups = {hotel};
        options.umask = 022;
        return options;
    };
    // With 02770 new files inherit the folder's group. With 0770 they start with the user's own
    // group, so the program has to give them the shared one itself; both modes must end the same.
    for (const mode_t folderMode : {mode_t(02770), mode_t(0770)})
        for (const char* way : {"ticket", "ticket-in-place"}) {
            const std::string at = "folder " + QString::number(folderMode, 8).toStdString() + ", " + way;
            // Each combination gets a folder of its own, so the outsider's file left by one round
            // does not block the next. The number in the name is decimal, 1528 for 02770.
            const QString folder = dir.filePath(QStringLiteral("tickets-%1-%2").arg(folderMode).arg(way));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 0, hotel), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
            // Set before the program is started, since a process receives its environment at the
            // start.
            qputenv("FO_TICKET_FOLDER", QFile::encodeName(folder));
            const QString ticket = QDir(folder).filePath(QStringLiteral("KITCHENBILL.txt"));
            // The first turn creates the ticket, the second replaces the other user's, and the
            // third takes it back. The text follows the turn, Room 100 or Room 101, so a stale
            // ticket would be noticed.
            for (const int turn : {0, 1, 0}) {
                const User& user = users[std::size_t(turn)];
                DeskProgram clerk(QStringLiteral("unused.sqlite"), desk(user));
                const QString text = QStringLiteral("Room 10%1 Tea").arg(turn);
                EXPECT_EQ(clerk.ask(QString::fromLatin1(way) + QStringLiteral(" KITCHENBILL.txt ") + text)
                              .toStdString(),
                          "written")
                    << at << ", user " << turn;
                // lstat looks at the entry itself, so a link in the ticket's place would not be
                // mistaken for the file behind it.
                struct stat info = {};
                ASSERT_EQ(::lstat(QFile::encodeName(ticket).constData(), &info), 0) << at;
                // An ordinary user cannot take over another's file, so a changed owner means that
                // a new file has replaced the old one.
                EXPECT_EQ(info.st_uid, user.uid) << at << ", user " << turn;
                EXPECT_EQ(info.st_gid, hotel) << at << ", user " << turn;
                // Readable by the group and closed to others. The mask includes the special bits,
                // so a set-group bit on the file would fail as well.
                EXPECT_EQ(info.st_mode & 07777, mode_t(0640)) << at << ", user " << turn;
                EXPECT_EQ(readAll(ticket), text + u'\n') << at << ", user " << turn;
            }
            // The last turn left "Room 100 Tea". Handing that file to the outsider, group
            // included, turns the same name into an obstacle.
            ASSERT_EQ(::chown(QFile::encodeName(ticket).constData(), outsider.uid, outsider.own), 0);
            DeskProgram clerk(QStringLiteral("unused.sqlite"), desk(users[1]));
            // The second member may write to the folder and could replace the entry, so it is the
            // program that must refuse because of the owner.
            EXPECT_TRUE(clerk.ask(QString::fromLatin1(way) + QStringLiteral(" KITCHENBILL.txt Room 101 Tea"))
                            .endsWith(QStringLiteral("a file of another user stands in its place")))
                << at;
            struct stat info = {};
            ASSERT_EQ(::lstat(QFile::encodeName(ticket).constData(), &info), 0) << at;
            EXPECT_EQ(info.st_uid, outsider.uid) << at;
            // Still the text of the last successful turn and not the refused Room 101.
            EXPECT_EQ(readAll(ticket), QStringLiteral("Room 100 Tea\n")) << at;
        }
    // The variable belongs to the whole test process, so it is removed before other tests use
    // their own folders.
    qunsetenv("FO_TICKET_FOLDER");
}
