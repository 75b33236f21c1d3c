#pragma once

#include "reportdata.h"
#include "reportfilter.h"
#include "reportformulas.h"
#include "reportlayout.h"

#include <QString>

#include <optional>

class QPrinter;

// The answer of a print: success, or the reason it failed (already shown to the user).
struct ReportResult
{
    QString reason;

    bool ok() const { return reason.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Prints a report by name: the layout `<name>.json` of the reports folder draws the rows handed in
// (or fetched from the report's registered source for a filter) on the screen's preview, the default
// printer or a PDF file. Every failure is a notice naming the report, and nothing is printed.
class ReportService
{
public:
    // A modal preview through the UI service, as large as the smallest screen, the page fitted to its
    // width; its print button offers the system's printers and a PDF file.
    static ReportResult preview(const QString& name, const ReportData& data, const ReportFormulas& formulas);
    // The default printer, without a dialog.
    static ReportResult print(const QString& name, const ReportData& data, const ReportFormulas& formulas);
    static ReportResult print(const QString& name, const ReportData& data, const ReportFormulas& formulas,
                              QPrinter& printer);
    // The preview or the default printer, as the window's "preview" choice says.
    static ReportResult previewOrPrint(bool preview, const QString& name, const ReportData& data,
                                       const ReportFormulas& formulas);
    static ReportResult writePdf(const QString& name, const ReportData& data, const ReportFormulas& formulas,
                                 const QString& path);

    // The same with the rows of the report's registered source for the filter.
    static ReportResult preview(const QString& name, const ReportFilter& filter,
                                const ReportFormulas& formulas);
    static ReportResult print(const QString& name, const ReportFilter& filter,
                              const ReportFormulas& formulas);
    static ReportResult writePdf(const QString& name, const ReportFilter& filter,
                                 const ReportFormulas& formulas, const QString& path);

    // The reports folder: the setting reports/folder (FO_REPORTS_FOLDER), else Reports beside the program.
    static QString folder();
    // The checked layout of a report; nothing, with the reason, for a refused name, a missing file or
    // a layout the checker refuses.
    static std::optional<ReportLayout> layout(const QString& name, QString* reason);
};
