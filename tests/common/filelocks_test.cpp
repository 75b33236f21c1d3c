#include "common/uiservice.h"
#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/otherprogram.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

using FileLocksTest = DbTest;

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

FO_DB_TEST_SUITE(FileLocksTest);
