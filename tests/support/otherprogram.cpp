/*
 * Starts a helper program on an SQLite file and turns the lines it prints into an
 * OtherProgramFinds, so a test can see the file from outside its own process.
 * expectTheFileStillHeld() runs it twice, around a write through the test's connection, and checks
 * what it reports. typeFolder() is separate: it types a path and waits on the window's file
 * models.
 */
#include "otherprogram.h"

#include "clerk.h"

#include "common/database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QProcess>
#include <QTest>

OtherProgramFinds runOtherProgram(const QString& file, const QString& query)
{
    QProcess process;
    process.start(QStringLiteral(FO_OTHER_PROGRAM), {file, query});
    OtherProgramFinds finds;
    if (!process.waitForFinished(30000)) {
        finds.error = QStringLiteral("did not end: ") + process.errorString();
        return finds;
    }
    // The first word names the field and the rest is kept whole: "value a b" gives the value "a
    // b". Lines with another first word, such as the empty one after the last newline, are
    // skipped.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        const QString word = line.section(u' ', 0, 0);
        const QString rest = line.section(u' ', 1);
        if (word == u"database")
            finds.database = rest;
        else if (word == u"index")
            finds.index = rest;
        else if (word == u"value")
            finds.value = rest;
        else if (word == u"error")
            finds.error = rest;
    }
    // A failing exit code with no error line, as after wrong arguments, falls back to standard
    // error.
    if (finds.error.isEmpty() && process.exitCode() != 0)
        finds.error = QString::fromUtf8(process.readAllStandardError());
    return finds;
}

void expectTheFileStillHeld(Database& db, const QString& file)
{
    const QString log = file + QStringLiteral("-wal");
    ASSERT_TRUE(QFileInfo::exists(log)) << "the connection keeps no log";
    const OtherProgramFinds look = runOtherProgram(file, QStringLiteral("SELECT COUNT(*) FROM transact_m"));
    EXPECT_EQ(look.database.toStdString(), "held");
    EXPECT_EQ(look.index.toStdString(), "held");
    EXPECT_EQ(look.error.toStdString(), "");
    EXPECT_TRUE(QFileInfo::exists(log))
        << "the other program took itself for the last connection and deleted the log";
    // The row with ID 7 must be new to transact_m, since the count expected below is 1.
    EXPECT_NO_THROW(db.exec(QStringLiteral("INSERT INTO transact_m (ID, add_d) VALUES (?, ?)"), {7, 1}));
    EXPECT_EQ(runOtherProgram(file, QStringLiteral("SELECT COUNT(*) FROM transact_m WHERE ID = 7"))
                  .value.toStdString(),
              "1")
        << "the save went where no other program reads it";
}

void typeFolder(Clerk& clerk, const QString& folder)
{
    const QDir dir(folder);
    clerk.retype(QDir::cleanPath(folder) + u'/');
    // A list holds a file once it has looked the file up, its type read from its first bytes.
    const auto listed = [&] {
        // One model holding each file is enough; for a folder without files the first model
        // already passes.
        for (QFileSystemModel* model : clerk.window().findChildren<QFileSystemModel*>()) {
            bool all = true;
            for (const QString& name : dir.entryList(QDir::Files))
                all = all && model->index(dir.filePath(name)).isValid();
            if (all)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(listed, 10000)) << "the folder was never listed";
}
