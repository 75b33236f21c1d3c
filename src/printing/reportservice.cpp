/*
 * Produces reports as a preview, on paper or as a PDF. The public calls differ only in the output
 * function they hand to run(), which loads the layout, builds a renderer over the data, checks it
 * and then calls that output. The overloads taking a filter go through runSource() first, which
 * reads the rows and passes them on to run(). Each step answers with a reason text, empty meaning
 * success, and the first non-empty one ends the job and becomes the ReportResult. No state is kept
 * here between calls.
 */
#include "reportservice.h"

#include "reportrenderer.h"
#include "reportsources.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/database.h"
#include "common/guardedcall.h"
#include "common/openingsize.h"
#include "common/ownfiles.h"
#include "common/settings.h"
#include "common/sqlitelocks.h"
#include "common/uiservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <functional>

#include <unistd.h>

namespace {

using Output = std::function<QString(ReportRenderer&)>;

// Shows the notice and returns the same text, so the caller gets what the user saw. A default
// ReportResult, as run() returns, stands for success.
ReportResult fail(const QString& name, const QString& reason)
{
    const QString text = QStringLiteral("Report \"%1\" cannot be printed: %2").arg(name, reason);
    ui().notice(text);
    return {text};
}

// The order matters: the output, which may open a file or a printer, is called only once the
// layout has loaded and check() has found its tables and fields in the data.
ReportResult run(const QString& name, const ReportData& data, const ReportFormulas& formulas,
                 const Output& output)
{
    QString reason;
    std::optional<ReportLayout> layout = ReportService::layout(name, &reason);
    if (!layout)
        return fail(name, reason);
    // The renderer keeps a reference to data, so it must not live beyond this call. The time is
    // taken once, so repaints of a preview share it.
    ReportRenderer renderer(std::move(*layout), data, formulas, Clock::now());
    reason = renderer.check();
    if (reason.isEmpty())
        reason = output(renderer);
    return reason.isEmpty() ? ReportResult{} : fail(name, reason);
}

// The rows are read before the layout is looked for, so a name without a source fails here even if
// its layout is missing too.
ReportResult runSource(const QString& name, const ReportFilter& filter, const ReportFormulas& formulas,
                       const Output& output)
{
    const ReportSources::Source* source = ReportSources::find(name);
    if (!source)
        return fail(name, QStringLiteral("no source gives its rows"));
    // An empty optional means the read did not complete. This path returns the text without going
    // through fail(), so no notice is raised here.
    std::optional<ReportData> data = guardedCall([&] { return (*source)(filter); });
    if (!data)
        return {QStringLiteral("Report \"%1\" cannot be printed: the database refused the read").arg(name)};
    return run(name, *data, formulas, output);
}

// A print written over one of the database's files would destroy the hotel's data; the print
// dialog lists them with the rest of their folder.
QString refuseDatabaseFile(const QString& path)
{
    // With no open connection, or with a driver other than Sqlite, there is no database file to
    // compare with and the path passes.
    const Database* db = connectionIfOpen();
    if (db && db->settings().driver == ConnectionSettings::Driver::Sqlite &&
        isSqliteDatabaseFile(db->settings().file, path))
        return QStringLiteral("\"%1\" is a file of the database").arg(path);
    return QString();
}

// A PDF holds guests' data, which other users are not to read: it is written only into a file of the
// program's own, opened here (never through a link, which would carry it to the link's target) and
// handed to the writer.
QString openPdf(const QString& path, QFile& file)
{
    // Asked before opening, so a refused file is not touched.
    if (QString refused = refuseDatabaseFile(path); !refused.isEmpty())
        return refused;
    QString failed;
    const int fd = OwnFiles::openInPlace(path, &failed);
    // On success the QFile owns the descriptor and closes it with itself; if open() fails it has
    // not taken it over, so it is closed by hand.
    if (fd >= 0 && !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        failed = file.errorString();
        ::close(fd);
    }
    // Covers both failures: a negative descriptor, with the reason from openInPlace(), and a
    // failed open(), with the QFile's own.
    if (!file.isOpen())
        return QStringLiteral("\"%1\" cannot be written: %2").arg(path, failed);
    return QString();
}

QString toPdf(ReportRenderer& renderer, const QString& path)
{
    const QFileInfo info(path);
    // A missing folder is refused, not created.
    if (path.isEmpty() || !info.absoluteDir().exists())
        return QStringLiteral("the folder of \"%1\" does not exist").arg(path);
    // Declared before the writer, so it is destroyed after it: the writer does not own the device
    // and needs it open to its end.
    QFile file(path);
    if (QString refused = openPdf(path, file); !refused.isEmpty())
        return refused;
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setCreator(QCoreApplication::applicationName());
    renderer.applyPageSetup(writer);
    return renderer.render(writer);
}

// The layout's page size, orientation and margins replace those set on the caller's printer.
QString toPrinter(ReportRenderer& renderer, QPrinter& printer)
{
    renderer.applyPageSetup(printer);
    return renderer.render(printer);
}

QString toDefaultPrinter(ReportRenderer& renderer)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QStringLiteral("no printer is set up");
    QPrinter printer(info, QPrinter::HighResolution);
    return toPrinter(renderer, printer);
}

QString toPreview(ReportRenderer& renderer, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set only once, before the dialog opens: the paint handler does not repeat it, so a page
    // setup changed in the dialog stays in force.
    renderer.applyPageSetup(printer);
    QPrintPreviewDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(title);
    // As large as the smallest screen the program meets, the page fitted to the width: a window
    // manager may refuse to maximise a dialog, which then opened at its few-pixel size hint.
    dialog.resize(kLargestScreen);
    fitOpeningSize(&dialog);
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->fitToWidth();
    // Overwritten by each paint, so the preview returns the outcome of the last one. The handler
    // captures it and the renderer by reference.
    QString reason;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        // PDF format together with a file name is an export to a file; other targets, the pages on
        // screen included, are painted directly.
        const bool toFile =
            target->outputFormat() == QPrinter::PdfFormat && !target->outputFileName().isEmpty();
        if (!toFile) {
            reason = renderer.render(*target);
            return;
        }
        // The printer would open the file by name itself: the PDF goes into the program's own file.
        QFile file(target->outputFileName());
        reason = openPdf(target->outputFileName(), file);
        if (!reason.isEmpty())
            return;
        QPdfWriter writer(&file);
        writer.setResolution(target->resolution());
        writer.setCreator(QCoreApplication::applicationName());
        // Carries over the page setup as it stands in the dialog, where toPdf() applies the
        // layout's own.
        writer.setPageLayout(target->pageLayout());
        reason = renderer.render(writer);
    });
    ui().showModal(dialog);
    return reason;
}

} // namespace

QString ReportService::folder()
{
    return AppSettings::value(QStringLiteral("reports/folder"), "FO_REPORTS_FOLDER",
                              QCoreApplication::applicationDirPath() + QStringLiteral("/Reports"))
        .toString();
}

// The folder is listed on each call, so a changed layout file takes effect with the next report.
// reason may be null.
std::optional<ReportLayout> ReportService::layout(const QString& name, QString* reason)
{
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // Keeps the lookup inside the report folder: "../x" and "a/b" are refused, and so is "a..b".
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String("..")))
        return refuse(QStringLiteral("the name is not a report name"));
    const QDir dir(folder());
    const QString wanted = name + QStringLiteral(".json");
    // Comparing against the listing ignores case even where the file system does not: "Invoice"
    // finds "invoice.json". The first match decides; if it does not load, no other file is tried.
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files))
        if (file.compare(wanted, Qt::CaseInsensitive) == 0) {
            QString why;
            std::optional<ReportLayout> layout = ReportLayout::load(dir.filePath(file), &why);
            if (!layout)
                return refuse(QStringLiteral("its layout is refused: ") + why);
            return layout;
        }
    return refuse(QStringLiteral("its layout \"%1\" is missing").arg(wanted));
}

ReportResult ReportService::preview(const QString& name, const ReportData& data,
                                    const ReportFormulas& formulas)
{
    // The window title is the "report caption" formula if given, otherwise the report's name.
    const QString title = formulas.value(QStringLiteral("report caption")).value_or(name);
    return run(name, data, formulas, [&](ReportRenderer& r) { return toPreview(r, title); });
}

ReportResult ReportService::previewOrPrint(bool preview, const QString& name, const ReportData& data,
                                           const ReportFormulas& formulas)
{
    // The parameter hides the method of the same name, hence the qualified calls.
    return preview ? ReportService::preview(name, data, formulas)
                   : ReportService::print(name, data, formulas);
}

ReportResult ReportService::print(const QString& name, const ReportData& data, const ReportFormulas& formulas)
{
    return run(name, data, formulas, toDefaultPrinter);
}

ReportResult ReportService::print(const QString& name, const ReportData& data, const ReportFormulas& formulas,
                                  QPrinter& printer)
{
    return run(name, data, formulas, [&](ReportRenderer& r) { return toPrinter(r, printer); });
}

ReportResult ReportService::writePdf(const QString& name, const ReportData& data,
                                     const ReportFormulas& formulas, const QString& path)
{
    // Capturing by reference is enough, as run() calls the output before it returns.
    return run(name, data, formulas, [&](ReportRenderer& r) { return toPdf(r, path); });
}

ReportResult ReportService::preview(const QString& name, const ReportFilter& filter,
                                    const ReportFormulas& formulas)
{
    const QString title = formulas.value(QStringLiteral("report caption")).value_or(name);
    return runSource(name, filter, formulas, [&](ReportRenderer& r) { return toPreview(r, title); });
}

ReportResult ReportService::print(const QString& name, const ReportFilter& filter,
                                  const ReportFormulas& formulas)
{
    return runSource(name, filter, formulas, toDefaultPrinter);
}

ReportResult ReportService::writePdf(const QString& name, const ReportFilter& filter,
                                     const ReportFormulas& formulas, const QString& path)
{
    return runSource(name, filter, formulas, [&](ReportRenderer& r) { return toPdf(r, path); });
}
