#include "common/schema.h"
#include "common/uiservice.h"
#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/deskprogram.h"
#include "support/otherprogram.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FileLocksTest = DbTest;
using Layer = DeskProgram::Layer;
constexpr Layer kLayers[] = {Layer::Program, Layer::Sqlite};

struct FileStat
{
    mode_t mode = 0;
    uid_t user = 0;
    gid_t group = 0;
    bool operator==(const FileStat&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FileStat& f)
{
    return out << std::oct << f.mode << std::dec << " " << f.user << ":" << f.group;
}

std::optional<FileStat> statOf(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStat{mode_t(info.st_mode & 07777), info.st_uid, info.st_gid};
}

void setOwnerAndMode(const QString& path, uid_t user, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(name.constData(), user, group), 0) << path.toStdString();
    }
    ASSERT_EQ(::chmod(name.constData(), mode), 0) << path.toStdString();
}

// A desk through the layer given, as the user and group given (none: as the test's own), with the umask.
DeskProgram::Options desk(Layer layer, std::optional<uid_t> user = {}, gid_t group = 0,
                          std::optional<mode_t> umask = {})
{
    DeskProgram::Options options;
    options.layer = layer;
    options.user = user;
    options.group = group;
    options.umask = umask;
    return options;
}

// Ids that no user and no group of the system has: users of the test's own, unknown to the system,
// so that nothing is left behind.
uid_t unusedUserId(uid_t from)
{
    while (::getpwuid(from))
        ++from;
    return from;
}
gid_t unusedGroupId(gid_t from)
{
    while (::getgrgid(from))
        ++from;
    return from;
}

// A folder of its own holding a database the program made and closed (only the file is left), with
// the owner and modes given; the folder lets everyone through to it.
class DatabaseFolder
{
public:
    DatabaseFolder(uid_t user, gid_t group, mode_t folderMode, mode_t fileMode)
    {
        EXPECT_TRUE(m_dir.isValid());
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        m_folder = m_dir.filePath(QStringLiteral("hotel"));
        QDir().mkpath(m_folder);
        m_file = m_folder + QStringLiteral("/frontoffice.sqlite");
        ConnectionSettings s;
        s.file = m_file;
        {
            Database made(s);
            EXPECT_TRUE(made.open());
            SchemaInstaller::install(made);
            made.exec(QStringLiteral("INSERT INTO transact_m (ID, add_d) VALUES (?, ?)"), {1, 1});
        }
        setOwnerAndMode(m_file, user, group, fileMode);
        setOwnerAndMode(m_folder, user, group, folderMode);
    }
    // A folder that may only be read keeps its files from the clean-up.
    ~DatabaseFolder() { ::chmod(QFile::encodeName(m_folder).constData(), 0755); }
    QString folder() const { return m_folder; }
    QString file() const { return m_file; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_file;
};

// The program's user of these tests: another one where they run as root, whom the permission bits
// bind as they bind any clerk; the test's own user otherwise.
struct TestUser
{
    std::optional<uid_t> user;
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    TestUser()
    {
        if (::geteuid() == 0) {
            uid = unusedUserId(61000);
            gid = unusedGroupId(61000);
            user = uid;
        }
    }
    DeskProgram::Options on(Layer layer) const { return desk(layer, user, gid); }
};

} // namespace

// Anything in the process that opens and closes one of the database's files (here the type lookup a
// file list makes of each file it lists, which reads the file's first bytes) leaves the connection's
// locks as they were.
TEST_P(FileLocksTest, ReadingTheDatabasesFilesElsewhereInTheProgramLeavesItsLocks)
{
    if (isPostgres())
        return; // a server keeps its own files
    const QString file = settings().file;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString path = file + suffix;
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    }
    expectTheFileStillHeld(db(), file);
}

// The program's file dialog (the call-record import's) shown over the database's folder: the clerk
// types the folder, the dialog lists it, the clerk leaves.
TEST_P(FileLocksTest, TheFileDialogOverTheDatabasesFolderLeavesItsLocks)
{
    if (isPostgres())
        return; // a server keeps its own files
    const QString folder = QFileInfo(settings().file).absolutePath();
    bool shown = false;
    Clerk::onQtModal<QFileDialog>([&](Clerk& dialog) {
        shown = true;
        typeFolder(dialog, folder);
        for (int i = 0; i < 3 && dialog.window().isVisible(); ++i)
            dialog.esc();
    });
    QtUiService desk;
    EXPECT_EQ(desk.chooseOpenFile(QStringLiteral("Select DATA file"), QStringLiteral("All Files (*)")),
              std::nullopt);
    ASSERT_TRUE(shown);
    expectTheFileStillHeld(db(), settings().file);
}

// Two connections of the program on one file hold it against each other as two workstations do: the
// log stays while either is open, and the last to close folds it into the file.
TEST_P(FileLocksTest, TheLastConnectionToCloseFoldsTheLogIntoTheFile)
{
    if (isPostgres())
        return; // a server keeps its own files
    const QString file = settings().file;
    {
        std::unique_ptr<Database> second = openSecondConnection();
        second->exec(QStringLiteral("INSERT INTO transact_m (ID, add_d) VALUES (?, ?)"), {3, 1});
    }
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM transact_m")).toInt(), 1);
    db().close();
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-shm")));
    const OtherProgramFinds look = runOtherProgram(file, QStringLiteral("SELECT COUNT(*) FROM transact_m"));
    EXPECT_EQ(look.database.toStdString(), "free");
    EXPECT_EQ(look.value.toStdString(), "1");
}

// The log and the shared index are made with the database's group bits whatever the umask, as SQLite's
// own layer makes them: every user of the group the database lets in may use them. Other users get
// nothing: the program takes their bits away from all three, where SQLite's layer gives the side files
// the database's.
TEST_P(FileLocksTest, TheDatabasesFilesKeepItsGroupsBitsAndGiveOthersNothingWhateverTheUmask)
{
    if (isPostgres())
        return; // a server keeps its own files
    for (const mode_t umask : {mode_t(022), mode_t(077)})
        for (const mode_t mode : {mode_t(0664), mode_t(0640)}) {
            std::optional<FileStat> made[2][3]; // by layer: the database, its index, its log
            for (const Layer layer : kLayers) {
                DatabaseFolder folder(::geteuid(), ::getegid(), 0755, mode);
                DeskProgram holder(folder.file(), desk(layer, {}, 0, umask));
                ASSERT_EQ(holder.ask(QStringLiteral("start")).toStdString(), "started");
                int i = 0;
                for (const char* suffix : {"", "-shm", "-wal"})
                    made[int(layer)][i++] = statOf(folder.file() + QLatin1String(suffix));
            }
            const std::string at = "umask " + QString::number(umask, 8).toStdString() + ", database " +
                                   QString::number(mode, 8).toStdString();
            const FileStat database{mode, ::geteuid(), ::getegid()};
            const FileStat programs{mode_t(mode & 0770), ::geteuid(), ::getegid()};
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(made[0][i] && made[1][i]) << at;
                EXPECT_EQ(*made[int(Layer::Program)][i], programs) << at << ", file " << i;
                EXPECT_EQ(*made[int(Layer::Sqlite)][i], database) << at << ", file " << i << " by SQLite";
            }
        }
}

// Run as root, three users beside the database's owner: the first holds the database (the program, or
// SQLite's own layer; the owner, or root); a second of the owner's group opens, reads and saves
// meanwhile, and a third of no group of it gets nothing of it, and is told which right it lacks.
TEST_P(FileLocksTest, AnotherUserOfTheGroupWorksWhileTheFirstHoldsTheDatabase)
{
    if (isPostgres())
        return; // a server keeps its own files
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root can run the program as other system users: the case of a second user "
                        "of the group is left out of this run (CI runs it as root).";
    const uid_t owner = unusedUserId(61000);
    const uid_t second = unusedUserId(owner + 1);
    const uid_t third = unusedUserId(second + 1);
    const gid_t group = unusedGroupId(61000);
    const gid_t otherGroup = unusedGroupId(group + 1);
    std::optional<FileStat> index[2][2]; // by holder (the owner, root) and layer
    std::optional<FileStat> log[2][2];
    for (const bool asRoot : {false, true})
        for (const Layer layer : kLayers) {
            const std::string at =
                std::string(asRoot ? "root" : "the owner") + " holding through " + layerName(layer) + ": ";
            DatabaseFolder folder(owner, group, 0775, 0660);
            DeskProgram first(folder.file(),
                              asRoot ? desk(layer, {}, 0, 022) : desk(layer, owner, group, 022));
            ASSERT_EQ(first.ask(QStringLiteral("start")).toStdString(), "started") << at;
            index[asRoot][int(layer)] = statOf(folder.file() + QStringLiteral("-shm"));
            log[asRoot][int(layer)] = statOf(folder.file() + QStringLiteral("-wal"));

            // As a login gives it: the colleague's own group first, the database's group beside it.
            DeskProgram::Options colleagueDesk =
                desk(Layer::Program, second, unusedGroupId(otherGroup + 1), 022);
            colleagueDesk.groups = {group};
            DeskProgram colleague(folder.file(), colleagueDesk);
            EXPECT_EQ(colleague.ask(QStringLiteral("start")).toStdString(), "started") << at;
            EXPECT_EQ(colleague.ask(QStringLiteral("read SELECT COUNT(*) FROM transact_m")).toStdString(),
                      "value 1")
                << at;
            EXPECT_EQ(colleague.ask(QStringLiteral("save INSERT INTO transact_m (ID, add_d) VALUES (2, 1)"))
                          .toStdString(),
                      "saved")
                << at;
            colleague.ask(QStringLiteral("close"));

            DeskProgram outsider(folder.file(), desk(Layer::Program, third, otherGroup));
            EXPECT_EQ(
                outsider.ask(QStringLiteral("start")).toStdString(),
                QStringLiteral("refused THE DATABASE COULD NOT BE OPENED | SQLite file %1: unable to open "
                               "database file / Error opening database: the program's user (user id %2) "
                               "has no right to read the file %1")
                    .arg(folder.file())
                    .arg(third)
                    .toStdString())
                << at;
        }
    for (const int holder : {0, 1}) {
        ASSERT_TRUE(index[holder][0] && index[holder][1] && log[holder][0] && log[holder][1]);
        EXPECT_EQ(*index[holder][0], *index[holder][1]) << "the index, the program's against SQLite's";
        EXPECT_EQ(*log[holder][0], *log[holder][1]) << "the log, the program's against SQLite's";
        EXPECT_EQ(*index[holder][0], (FileStat{0660, owner, group}));
    }
}

// Run as root: three users of the hotel's group, each with a group of its own first as a login gives
// it, start one after the other in every order, then all together, in a folder the group may write
// (passing its group on to new files, or not), on a database the group may write or only read (the
// owner alone writing). Each reads and saves as the database lets it; the log and the index each finds
// or makes, and any left behind, are the database's group's with its bits and give others nothing, and
// what a reader made or left keeps no writer out.
TEST_P(FileLocksTest, EveryUserOfTheGroupWorksInEveryOrderWhoeverMadeTheSideFiles)
{
    if (isPostgres())
        return; // a server keeps its own files
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root can run the program as other system users: the users of the group are "
                        "left out of this run (CI runs it as root).";
    const gid_t hotel = unusedGroupId(61000);
    struct User
    {
        uid_t uid;
        gid_t own;
    };
    std::vector<User> users;
    for (uid_t uid = 61000; users.size() < 3; ++uid) {
        uid = unusedUserId(uid);
        users.push_back({uid, unusedGroupId(users.empty() ? hotel + 1 : users.back().own + 1)});
    }
    const auto as = [&](const User& user) {
        DeskProgram::Options options = desk(Layer::Program, user.uid, user.own, 022);
        options.groups = {hotel};
        return options;
    };
    for (const mode_t folderMode : {mode_t(02775), mode_t(0775)})
        for (const mode_t fileMode : {mode_t(0660), mode_t(0640)}) {
            std::vector<int> order = {0, 1, 2};
            do {
                std::string at = "folder " + QString::number(folderMode, 8).toStdString() + ", database " +
                                 QString::number(fileMode, 8).toStdString() + ", order";
                for (const int i : order)
                    at += " " + std::to_string(i);
                DatabaseFolder folder(users[0].uid, hotel, folderMode, fileMode);
                int rows = 1;
                // Every log and index there is the database's group's with its bits; a writer works in
                // files of its own (it made them, or replaced what a reader left).
                const auto expectSideFiles = [&](const std::string& who, bool writer) {
                    for (const char* suffix : {"-wal", "-shm"}) {
                        const std::optional<FileStat> side = statOf(folder.file() + QLatin1String(suffix));
                        if (!side)
                            continue;
                        EXPECT_EQ(side->group, hotel) << who << suffix;
                        EXPECT_EQ(side->mode, mode_t(fileMode & 0770)) << who << suffix;
                        if (writer) {
                            EXPECT_EQ(side->user, users[0].uid) << who << suffix;
                        }
                    }
                };
                const auto work = [&](DeskProgram& clerk, int i, const std::string& who) {
                    const bool writer = i == 0 || (fileMode & 020);
                    EXPECT_EQ(clerk.ask(QStringLiteral("read SELECT COUNT(*) FROM transact_m")).toStdString(),
                              "value " + std::to_string(rows))
                        << who;
                    const QString saved =
                        clerk.ask(QStringLiteral("save INSERT INTO transact_m (ID, add_d) VALUES (%1, 1)")
                                      .arg(rows + 1));
                    if (writer) {
                        EXPECT_EQ(saved.toStdString(), "saved") << who;
                        ++rows;
                    } else
                        EXPECT_TRUE(
                            saved.startsWith(QStringLiteral("refused The database cannot be written")))
                            << who << saved.toStdString();
                    ASSERT_TRUE(statOf(folder.file() + QStringLiteral("-wal"))) << who;
                    ASSERT_TRUE(statOf(folder.file() + QStringLiteral("-shm"))) << who;
                    expectSideFiles(who, writer && fileMode == 0640);
                };
                // One after the other, first on a database whose log and index are still to be made.
                for (const int i : order) {
                    const std::string who = at + ", one after the other, user " + std::to_string(i) + ": ";
                    DeskProgram clerk(folder.file(), as(users[std::size_t(i)]));
                    ASSERT_EQ(clerk.ask(QStringLiteral("start")).toStdString(), "started") << who;
                    work(clerk, i, who);
                    EXPECT_EQ(clerk.ask(QStringLiteral("close")).toStdString(), "closed") << who;
                    expectSideFiles(who + "closed, ", false);
                }
                // Then all at once: each starts while those before it still hold the database, and
                // works again once the last has come.
                std::vector<std::unique_ptr<DeskProgram>> clerks;
                for (const int i : order) {
                    const std::string who = at + ", together, user " + std::to_string(i) + ": ";
                    clerks.push_back(std::make_unique<DeskProgram>(folder.file(), as(users[std::size_t(i)])));
                    ASSERT_EQ(clerks.back()->ask(QStringLiteral("start")).toStdString(), "started") << who;
                    work(*clerks.back(), i, who);
                }
                for (std::size_t k = 0; k < order.size(); ++k)
                    work(*clerks[k], order[k],
                         at + ", together again, user " + std::to_string(order[k]) + ": ");
                clerks.clear();
                ConnectionSettings s;
                s.file = folder.file();
                Database last(s);
                ASSERT_TRUE(last.open()) << at;
                EXPECT_EQ(last.scalar(QStringLiteral("SELECT COUNT(*) FROM transact_m")).toInt(), rows) << at;
            } while (std::next_permutation(order.begin(), order.end()));
        }
}

// A database that may only be read: the first start opens and reads it, and leaves behind a shared
// index that may only be read (and that others may not read); every later start opens and reads it as well,
// as SQLite's own layer does, and a save is refused with the file and the right it needs.
TEST_P(FileLocksTest, ADatabaseThatMayOnlyBeReadOpensAndReadsAtEveryStart)
{
    if (isPostgres())
        return; // a server keeps its own files
    const TestUser clerk;
    for (const Layer layer : kLayers) {
        DatabaseFolder folder(clerk.uid, clerk.gid, 0755, 0444);
        for (const int start : {1, 2}) {
            const std::string at = std::string(layerName(layer)) + ", start " + std::to_string(start) + ": ";
            DeskProgram desk(folder.file(), clerk.on(layer));
            EXPECT_EQ(desk.ask(QStringLiteral("start")).toStdString(), "started") << at;
            EXPECT_EQ(desk.ask(QStringLiteral("read SELECT COUNT(*) FROM transact_m")).toStdString(),
                      "value 1")
                << at;
            const QString refused =
                desk.ask(QStringLiteral("save INSERT INTO transact_m (ID, add_d) VALUES (2, 1)"));
            if (layer == Layer::Program)
                EXPECT_TRUE(refused.startsWith(QStringLiteral(
                                "refused The database cannot be written: the program's user")) &&
                            refused.endsWith(
                                QStringLiteral(" has no right to write the file %1.").arg(folder.file())))
                    << at << refused.toStdString();
            else
                EXPECT_EQ(refused.toStdString(), "refused attempt to write a readonly database") << at;
            desk.ask(QStringLiteral("close"));
            const std::optional<FileStat> index = statOf(folder.file() + QStringLiteral("-shm"));
            ASSERT_TRUE(index) << at << "the index is gone";
            // Others get nothing of the program's index; SQLite's layer gives it the database's bits.
            EXPECT_EQ(index->mode, mode_t(layer == Layer::Program ? 0440 : 0444)) << at;
        }
    }
}

// A database that may only be read, and that this program would bring up to date: the start says which
// file and right that needs.
TEST_P(FileLocksTest, AnUpgradeDueOnADatabaseThatMayOnlyBeReadNamesTheFileAndTheRight)
{
    if (isPostgres())
        return; // a server keeps its own files
    const TestUser clerk;
    DatabaseFolder folder(clerk.uid, clerk.gid, 0755, 0644);
    ConnectionSettings older;
    older.file = folder.file();
    {
        Database made(older);
        ASSERT_TRUE(made.open());
        made.exec(QStringLiteral("DROP TABLE MASTER_SETTINGS"));
    }
    setOwnerAndMode(folder.file(), clerk.uid, clerk.gid, 0444);
    DeskProgram desk(folder.file(), clerk.on(Layer::Program));
    const QString message = desk.ask(QStringLiteral("start"));
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("refused The database could not be prepared for the program")) &&
        message.endsWith(QStringLiteral(" has no right to write the file %1.").arg(folder.file())))
        << message.toStdString();
}

// Where neither layer can open the database, the start-up message says the file is there but could not
// be opened (never that it was not found), and names the file and the right that is missing.
TEST_P(FileLocksTest, WhereNeitherLayerOpensTheStartNamesTheFileAndTheRight)
{
    if (isPostgres())
        return; // a server keeps its own files
    const TestUser clerk;
    const struct
    {
        const char* way;
        mode_t folderMode;
        mode_t fileMode;
        int indexMode;     // of an index left beside it; -1: none
        const char* named; // %1 the folder
    } cases[] = {
        {"its log and index are still to be made in a folder that may only be read", 0555, 0444, -1,
         "has no right to make files in the folder %1, where %1/frontoffice.sqlite-wal is to be made"},
        {"its index may not be read", 0755, 0644, 0,
         "has no right to read the file %1/frontoffice.sqlite-shm"},
        {"the file may not be read", 0755, 0200, -1, "has no right to read the file %1/frontoffice.sqlite"},
    };
    for (const auto& c : cases) {
        DatabaseFolder folder(clerk.uid, clerk.gid, 0755, c.fileMode);
        if (c.indexMode >= 0) {
            const QString index = folder.file() + QStringLiteral("-shm");
            QFile(index).open(QIODevice::WriteOnly);
            setOwnerAndMode(index, clerk.uid, clerk.gid, mode_t(c.indexMode));
        }
        setOwnerAndMode(folder.folder(), clerk.uid, clerk.gid, c.folderMode);
        DeskProgram own(folder.file(), clerk.on(Layer::Sqlite));
        EXPECT_TRUE(own.ask(QStringLiteral("start")).startsWith(QStringLiteral("refused "))) << c.way;
        DeskProgram program(folder.file(), clerk.on(Layer::Program));
        const QString message = program.ask(QStringLiteral("start"));
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("refused THE DATABASE COULD NOT BE OPENED | SQLite file ")) &&
            !message.contains(QStringLiteral("NOT FOUND")) &&
            message.contains(QString::fromUtf8(c.named).arg(folder.folder())))
            << c.way << ": " << message.toStdString();
    }
}

FO_DB_TEST_SUITE(FileLocksTest);
