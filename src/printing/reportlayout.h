#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// How a cell's value is written; every format uses the C locale.
enum class ReportFormat
{
    Text,
    Whole,
    Fixed2,
    Money,
    DateSlash,
    DateDash,
    Time,
    DateTime
};

struct ReportLayoutColumn
{
    QString field;
    QString heading;
    double width = 1; // relative to the other columns
    Qt::Alignment align = Qt::AlignLeft;
    ReportFormat format = ReportFormat::Text;
};

// A totals line: sums and counts under their columns, the label in the first free column.
struct ReportTotals
{
    QString label;
    QStringList sum;
    QStringList count;
};

struct ReportGroup
{
    QString field;
    QString header; // a line with {field} and {formula} substitutions
    std::optional<ReportTotals> footer;
};

// Rows of a second table printed under each row of the first, where the linked fields are equal.
struct ReportDetail
{
    QString table;
    std::vector<std::pair<QString, QString>> link; // master field, detail field
    std::vector<ReportLayoutColumn> columns;
    std::optional<ReportTotals> totals;
};

struct ReportPageFooter
{
    QString left;
    QString center;
    QString right;
    bool isEmpty() const { return left.isEmpty() && center.isEmpty() && right.isEmpty(); }
};

// A report's layout, read from its JSON file. Loading checks it: unknown keys, formats, alignments
// or fields are refused with the reason.
struct ReportLayout
{
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // millimetres
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;

    std::map<QString, QString> formulas; // defaults, keyed by the lower-cased name
    QString title;
    QStringList header;
    QString table;           // empty: the first table handed in
    bool allColumns = false; // every column of the table, with the caller's headings and widths
    std::vector<ReportLayoutColumn> columns;
    // The columns' headings print above every row, right after its group headers, instead of once
    // at the top of each page: a bill's totals under their own headings.
    bool headingsWithRows = false;
    std::vector<ReportGroup> groups;
    std::optional<ReportTotals> totals;
    std::vector<ReportDetail> details; // each printed under every row of the table, in order
    ReportPageFooter footer;

    bool declaresFormula(const QString& name) const { return formulas.count(name.toLower()) > 0; }

    static std::optional<ReportLayout> parse(const QByteArray& json, QString* error);
    static std::optional<ReportLayout> load(const QString& path, QString* error);
};

// The names between braces in a line: "{page} of {pages}" gives page and pages.
QStringList substitutionNames(const QString& line);
