#include "printing/reportservice.h"

#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/otherprogram.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace {

using PrintFolderTest = DbTest;

ReportData noRows()
{
    return ReportData(
        ReportTable(QStringLiteral("tempc"), {QStringLiteral("sno"), QStringLiteral("tempC_1"),
                                              QStringLiteral("tempD_1"), QStringLiteral("tempF_1")}));
}

// Esc until the dialog is gone: the first closes a list of completions that is open.
void leave(Clerk& clerk)
{
    for (int i = 0; i < 3 && clerk.window().isVisible(); ++i)
        clerk.esc();
    EXPECT_FALSE(clerk.window().isVisible());
}

// The clerk prints the preview that comes next to a PDF file: chooses the PDF printer, types the file
// into its box and confirms, answering Yes where the dialog asks whether to overwrite the file.
void printThePreviewToFile(ScriptedUi& ui, const QString& file)
{
    Clerk::onModal(ui, "ReportPreview", [file](Clerk& preview) {
        QWidget* print = Clerk::previewPrintButton(preview.window());
        ASSERT_NE(print, nullptr);
        Clerk::onQtModal<QPrintDialog>([file](Clerk& box) {
            box.chooseByMouse("printers", QStringLiteral("Print to File (PDF)"));
            box.fill("filename", file);
            if (QFileInfo::exists(file))
                Clerk::onQtModal<QMessageBox>([](Clerk& question) {
                    question.click(*qobject_cast<QMessageBox*>(&question.window())->button(QMessageBox::Yes));
                });
            box.click(*box.window().findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        });
        preview.click(*print);
    });
}

} // namespace

// A bill's Print, then the preview's print: the clerk chooses the PDF file, types the database's folder
// into its "Output file" box and opens the box's file dialog there too, then leaves both.
TEST_P(PrintFolderTest, ThePrintDialogsFileBoxOverTheDatabasesFolderLeavesItsLocks)
{
    if (isPostgres())
        return; // a server keeps its own files
    qputenv("FO_REPORTS_FOLDER", FO_TEST_LAYOUTS);
    const QString folder = QFileInfo(settings().file).absolutePath();
    ScriptedUi ui;
    bool printing = false;
    bool browsing = false;
    Clerk::onModal(ui, "ReportPreview", [&](Clerk& preview) {
        QWidget* print = Clerk::previewPrintButton(preview.window());
        ASSERT_NE(print, nullptr);
        Clerk::onQtModal<QPrintDialog>([&](Clerk& box) {
            printing = true;
            box.chooseByMouse("printers", QStringLiteral("Print to File (PDF)"));
            box.click("filename");
            typeFolder(box, folder);
            if (QApplication::activePopupWidget())
                box.esc();
            Clerk::onQtModal<QFileDialog>([&](Clerk& files) {
                browsing = true;
                typeFolder(files, folder);
                leave(files);
            });
            box.click("fileBrowser");
            leave(box);
        });
        preview.click(*print);
        leave(preview);
    });
    ReportService::preview(QStringLiteral("list"), noRows(), ReportFormulas());
    qunsetenv("FO_REPORTS_FOLDER");
    ASSERT_TRUE(printing);
    ASSERT_TRUE(browsing);
    expectTheFileStillHeld(db(), settings().file);
}

// The print dialog offers the database's files with the rest of their folder: a print into one of them
// is refused before anything is written, and the database stays whole.
TEST_P(PrintFolderTest, APrintIntoAFileOfTheDatabaseIsRefusedAndTheDatabaseKept)
{
    if (isPostgres())
        return; // a server keeps its own files
    qputenv("FO_REPORTS_FOLDER", FO_TEST_LAYOUTS);
    const QString file = settings().file;
    ScriptedUi ui;
    printThePreviewToFile(ui, file);
    EXPECT_FALSE(ReportService::preview(QStringLiteral("list"), noRows(), ReportFormulas()));
    EXPECT_TRUE(ui.lastText().endsWith(QStringLiteral("is a file of the database")))
        << ui.lastText().toStdString();
    // Written without a dialog, into any of its files.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        EXPECT_FALSE(
            ReportService::writePdf(QStringLiteral("list"), noRows(), ReportFormulas(), file + suffix))
            << suffix.toStdString();
    qunsetenv("FO_REPORTS_FOLDER");
    expectTheFileStillHeld(db(), file);
}

// The clerk prints the preview to a PDF file under the usual umask: the file, which holds guests' data,
// gives other users nothing, also where its folder lets them through.
TEST(PrintToFileTest, APdfPrintedFromThePreviewGivesOtherUsersNothing)
{
    qputenv("FO_REPORTS_FOLDER", FO_TEST_LAYOUTS);
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ScriptedUi ui;
    printThePreviewToFile(ui, pdf);
    const mode_t previous = ::umask(022);
    const ReportResult printed = ReportService::preview(QStringLiteral("list"), noRows(), ReportFormulas());
    ::umask(previous);
    qunsetenv("FO_REPORTS_FOLDER");
    EXPECT_TRUE(printed.ok()) << printed.reason.toStdString();
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &info), 0);
    EXPECT_GT(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0640));
}

// A link put at the PDF's name (to a user's file, or to nothing yet) or a folder there is refused and
// left as it is, written without a dialog and from the preview alike: the user's file keeps its text
// and its bits, and the link's target is never made.
TEST(PrintToFileTest, APdfIsNeverWrittenThroughALinkOrOverAFolder)
{
    qputenv("FO_REPORTS_FOLDER", FO_TEST_LAYOUTS);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QString victim = dir.filePath(QStringLiteral("guests.txt"));
    const QString absent = dir.filePath(QStringLiteral("made-through-the-link.pdf"));
    const struct
    {
        const char* what;
        std::function<void()> put;
        const char* reason;
        bool preview;
    } cases[] = {
        {"a link to a user's file", [&] { QFile::link(victim, pdf); }, "a link stands in its place", true},
        {"a link to nothing yet", [&] { QFile::link(absent, pdf); }, "a link stands in its place", false},
        {"a folder", [&] { QDir().mkpath(pdf); }, "something other than a file stands in its place", false},
    };
    ScriptedUi ui;
    for (const auto& c : cases)
        for (const bool preview : {false, true}) {
            if (preview && !c.preview)
                continue; // the print dialog itself refuses the name
            SCOPED_TRACE(std::string(c.what) + (preview ? ", from the preview" : ""));
            QFile::remove(pdf);
            QDir(pdf).removeRecursively();
            {
                QFile file(victim);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("Room 102 Asha Rao\n");
            }
            ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
            c.put();
            ReportResult printed;
            if (preview) {
                printThePreviewToFile(ui, pdf);
                printed = ReportService::preview(QStringLiteral("list"), noRows(), ReportFormulas());
            } else
                printed = ReportService::writePdf(QStringLiteral("list"), noRows(), ReportFormulas(), pdf);
            EXPECT_FALSE(printed.ok());
            EXPECT_TRUE(printed.reason.endsWith(QString::fromLatin1(c.reason)))
                << printed.reason.toStdString();
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("Room 102 Asha Rao\n"));
            struct stat info = {};
            ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, mode_t(0644));
            EXPECT_FALSE(QFileInfo::exists(absent));
        }
    qunsetenv("FO_REPORTS_FOLDER");
}

FO_DB_TEST_SUITE(PrintFolderTest);
