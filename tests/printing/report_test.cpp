/*
 * Drives the report code from sample tables to finished PDFs and checks the extracted text, partly
 * by single phrases and partly against whole references. The helpers build tables whose sums and
 * dates are known beforehand, and the tests pass them with formulas to ReportService. Other tests
 * feed faulty layouts to the parser, open the preview through the scripted UI, and fetch rows from
 * a registered source. The last one calls the value formatter directly, without the fixture.
 * Registered sources and the firm globals outlive a test, so a test that adds a source removes it
 * again.
 */
#include "printingfixture.h"

#include "common/openingsize.h"

#include "printing/reportlayout.h"
#include "printing/reportrenderer.h"
#include "printing/reportservice.h"
#include "printing/reportsources.h"

#include "common/money.h"
#include "common/session.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTableWidget>

namespace {

const QString kList = QStringLiteral("list");

// Row i is dated i days after 1 March, so 30 rows end on 30 March, and each row carries 0.10, so
// they add up to 3.00. Zero rows give a table with columns only, which the empty report needs.
ReportTable guestList(int rows)
{
    ReportTable table(QStringLiteral("tempc"), {QStringLiteral("sno"), QStringLiteral("tempC_1"),
                                                QStringLiteral("tempD_1"), QStringLiteral("tempF_1")});
    for (int i = 0; i < rows; ++i)
        table.addRow({i + 1, QStringLiteral("Guest %1").arg(i + 1), QDate(2025, 3, 1).addDays(i),
                      QVariant::fromValue(Money::fromString(QStringLiteral("0.10")))});
    return table;
}

// Two stores; the first has two items, each item its receipts in the detail table.
ReportData stockData()
{
    // The amounts are chosen so that each level has its own total: Main gives 625.50 + 4500 =
    // 5125.50, and adding Bar's 960.25 gives 6085.75. The long item name is there to fill more
    // than its column's usual width.
    ReportTable items(QStringLiteral("tempc"),
                      {QStringLiteral("tempI_1"), QStringLiteral("tempC_1"), QStringLiteral("tempC_2"),
                       QStringLiteral("tempD_1"), QStringLiteral("tempF_1"), QStringLiteral("tempF_2")});
    const QDate day(2025, 1, 5);
    items.addRow({1, QStringLiteral("Main"), QStringLiteral("Rice"), day, 12.5,
                  QVariant::fromValue(Money::fromString(QStringLiteral("625.50")))});
    items.addRow({2, QStringLiteral("Main"),
                  QStringLiteral("Oil, refined, in tins of fifteen litres for the kitchen"), day, 3.0,
                  QVariant::fromValue(Money::fromString(QStringLiteral("4500")))});
    items.addRow({3, QStringLiteral("Bar"), QStringLiteral("Soda"), day.addDays(1), 48.0,
                  QVariant::fromValue(Money::fromString(QStringLiteral("960.25")))});
    ReportTable receipts(QStringLiteral("tempc1"), {QStringLiteral("tempI_1"), QStringLiteral("tempC_1"),
                                                    QStringLiteral("tempD_1"), QStringLiteral("tempF_1")});
    // The first column repeats the item's number from the main table. Item 1 has two receipts,
    // 10.0 + 2.5, matching its 12.5; item 3 has one of 48.0; item 2 has none, so an item without
    // detail rows is covered too.
    receipts.addRow({1, QStringLiteral("R-101"), QDateTime(day, QTime(8, 15, 0)), 10.0});
    receipts.addRow({1, QStringLiteral("R-102"), QDateTime(day, QTime(17, 40, 30)), 2.5});
    receipts.addRow({3, QStringLiteral("R-201"), QDateTime(day.addDays(1), QTime(11, 0, 0)), 48.0});
    ReportData data(items);
    data.add(receipts);
    return data;
}

} // namespace

// Thirty rows are enough to fill three pages, which shows what is repeated on each page and what
// comes once at the end.
TEST_F(PrintingTest, ListOverThreePagesRepeatsHeadingsAndAddsMoneyExactly)
{
    // The print name is set to something else, so the heading shows which of the two names the
    // report takes.
    gFirmName = QStringLiteral("Firm name unused");
    gFirmPrintName = QStringLiteral("Guest's Inn");
    gFirmAddr1 = QStringLiteral("1 Lake Road");
    // Spaces only, between two filled address lines; together with the empty phone below it covers
    // both kinds of blank company data.
    gFirmAddr2 = QStringLiteral("   ");
    gFirmAddr3 = QStringLiteral("Hill Town");
    gFirmPhone = QString();
    const QString pdf = tempPath(QStringLiteral("list.pdf"));
    // The name is matched without regard to letter case.
    ASSERT_TRUE(ReportService::writePdf(QStringLiteral("LIST"), ReportData(guestList(30)),
                                        ReportFormulas::company(QStringLiteral("Guests in March")), pdf));
    const QString text = pdfText(pdf);
    // The column heading occurs once on each page, so its count equals the number of pages.
    EXPECT_EQ(text.count(QStringLiteral("Arrival")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Guest's Inn")));
    EXPECT_FALSE(text.contains(QStringLiteral("Phone")))
        << "a line whose substitutions are all empty is left out";
    // Thirty times 0.10. Adding binary fractions would drift slightly, whereas Money has to reach
    // exactly 3.00.
    EXPECT_TRUE(text.contains(QStringLiteral("3.00")));
    // The last row is 1 March plus 29 days, so finding it shows that the rows run to the end of
    // the data.
    EXPECT_TRUE(text.contains(QStringLiteral("30/Mar/2025")));
    expectGolden(QStringLiteral("list"), text);
}

// Prints the two-store data with both tables, so that group totals, the grand total and detail
// rows appear in one report.
TEST_F(PrintingTest, MasterDetailWithGroupsSubtotalsAndGrandTotal)
{
    ReportFormulas formulas;
    // Only this formula is set; the date in the title is checked against the data's first day, 5
    // January.
    formulas.set(QStringLiteral("compname"), QStringLiteral("Lake View"));
    const QString pdf = tempPath(QStringLiteral("stock.pdf"));
    ASSERT_TRUE(ReportService::writePdf(QStringLiteral("stock"), stockData(), formulas, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Stock from 05/Jan/2025")));
    EXPECT_TRUE(text.contains(QStringLiteral("5125.50"))) << "the store's value subtotal";
    EXPECT_TRUE(text.contains(QStringLiteral("6085.75"))) << "the grand total";
    // The seconds come from the second receipt of item 1, so this text can only be there if the
    // detail rows were printed.
    EXPECT_TRUE(text.contains(QStringLiteral("17:40:30")));
    expectGolden(QStringLiteral("stock"), text);
}

// Follows a widget's contents all the way to paper: sorted rows, a hidden column and cells that
// carry a typed value beside their text.
TEST_F(PrintingTest, GridCopiedAsShownPrintsThroughTheGenericLayout)
{
    // Replaces the test layouts set in SetUp and must come before writePdf, which looks the layout
    // up by name.
    useReportsFolder(QStringLiteral(FO_SOURCE_REPORTS));
    QTableWidget grid(3, 4);
    grid.setHorizontalHeaderLabels(
        {QStringLiteral("Room"), QStringLiteral("Guest"), QStringLiteral("Rent"), QStringLiteral("key")});
    const char* guests[] = {"Mona", "Asha", "Zed"};
    for (int row = 0; row < 3; ++row) {
        auto* room = new QTableWidgetItem;
        // The number is stored as an int and not as text, so that it can be read back with toInt
        // after the copy.
        room->setData(Qt::EditRole, 101 + row);
        grid.setItem(row, 0, room);
        grid.setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(guests[row])));
        auto* rent = new QTableWidgetItem;
        rent->setText(QStringLiteral("1250.50"));
        // The cell shows text while this role holds the amount itself. The copy has to take the
        // amount, or the Money check below would meet a string.
        rent->setData(ReportTable::ValueRole,
                      QVariant::fromValue(Money::fromString(QStringLiteral("1250.5"))));
        grid.setItem(row, 2, rent);
        grid.setItem(row, 3, new QTableWidgetItem(QStringLiteral("hidden key")));
    }
    grid.setColumnHidden(3, true);
    // Ascending by guest, the order becomes Asha, Mona, Zed. Rooms were numbered before sorting,
    // so Asha's 102 moves to row 0 and proves that whole rows are copied in the order shown.
    grid.sortItems(1);

    const ReportTable table = ReportTable::fromView(QStringLiteral("tempc"), grid);
    // Four columns less the hidden one. The copies are named by position from tempC_0, and the
    // upper-case name in the next check shows that column lookup ignores case.
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.value(0, QStringLiteral("TEMPC_1")).toString(), QStringLiteral("Asha"));
    EXPECT_EQ(table.value(0, QStringLiteral("tempC_0")).toInt(), 102);
    EXPECT_EQ(table.value(2, QStringLiteral("tempC_2")).value<Money>(),
              Money::fromString(QStringLiteral("1250.50")));

    ReportFormulas formulas;
    formulas.set(QStringLiteral("compname"), QStringLiteral("Lake View"));
    formulas.set(QStringLiteral("report caption"), QStringLiteral("Rooms let"));
    const QString pdf = tempPath(QStringLiteral("grid.pdf"));
    ASSERT_TRUE(ReportService::writePdf(QStringLiteral("grid"), ReportData(table), formulas, pdf));
    const QString text = pdfText(pdf);
    // The hidden column must be missing from the page as well as from the copied table.
    EXPECT_FALSE(text.contains(QStringLiteral("hidden key")));
    expectGolden(QStringLiteral("grid"), text);
}

// With no rows there is still one page with the title and column headings, but no totals line. The
// formulas are left empty so that the layout's own caption is used.
TEST_F(PrintingTest, EmptyDataPrintsTheHeadingsAlone)
{
    const QString pdf = tempPath(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(ReportService::writePdf(kList, ReportData(guestList(0)), ReportFormulas(), pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Arrival")));
    EXPECT_TRUE(text.contains(QStringLiteral("Guest List"))) << "the caption's layout default";
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("Total")));
}

// Each case breaks one thing and expects three effects: a result that is false with a reason, a
// message naming the report, and no PDF left on disk.
TEST_F(PrintingTest, FailuresAreNoticesNamingTheReportAndPrintNothing)
{
    QDir folder(tempPath(QStringLiteral("reports")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // A good layout goes into the folder so that the case with the lacking table gets as far as
    // checking columns, and does not stop at a missing file.
    QFile::copy(QStringLiteral(FO_TEST_LAYOUTS "/list.json"), folder.filePath(QStringLiteral("list.json")));
    QFile bad(folder.filePath(QStringLiteral("bad.json")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Well-formed JSON with a column the table does have, so the unknown key is the only ground
    // for refusing it.
    bad.write(R"({"columns": [{"field": "sno"}], "colour": "red"})");
    bad.close();
    useReportsFolder(folder.path());

    // The table has neither tempD_1 nor tempF_1, and the expected reason names the former.
    ReportTable lacking(QStringLiteral("tempc"), {QStringLiteral("sno"), QStringLiteral("tempC_1")});
    lacking.addRow({1, QStringLiteral("x")});
    struct Case
    {
        QString name;
        ReportData data;
        const char* reason;
    };
    // The last two names hold a path separator, one of each kind. Their reason differs from "is
    // missing", which shows that such a name is turned down as a name and not looked up as a file.
    const Case cases[] = {
        {QStringLiteral("rpt_missing"), ReportData(guestList(1)), "is missing"},
        {kList, ReportData(lacking), "\"tempD_1\" is not in the table"},
        {QStringLiteral("bad"), ReportData(guestList(1)), "unknown key \"colour\""},
        {QStringLiteral("../list"), ReportData(guestList(1)), "not a report name"},
        {QStringLiteral("sub\\list"), ReportData(guestList(1)), "not a report name"},
    };
    for (const Case& c : cases) {
        // Forget the previous case's message, or lastText could pass on a notice that this case
        // never gave.
        m_ui.clear();
        const QString pdf = tempPath(QStringLiteral("out.pdf"));
        const ReportResult result = ReportService::writePdf(c.name, c.data, ReportFormulas(), pdf);
        EXPECT_FALSE(result) << c.name.toStdString();
        EXPECT_TRUE(result.reason.contains(QLatin1String(c.reason))) << result.reason.toStdString();
        EXPECT_TRUE(m_ui.lastText().contains(QStringLiteral("\"%1\"").arg(c.name)))
            << m_ui.lastText().toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.name.toStdString();
    }

    m_ui.clear();
    // Passing a filter in place of data makes the service ask for a registered source. None is
    // registered for this name here, so even a sound layout cannot be printed.
    const ReportResult unsourced =
        ReportService::writePdf(kList, ReportFilter(), ReportFormulas(), tempPath(QStringLiteral("x.pdf")));
    EXPECT_FALSE(unsourced);
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Report \"list\" cannot be printed: no source gives its rows")));
}

// Each JSON text has one fault, and the reason must quote or describe that fault, so a refusal on
// other grounds does not pass.
TEST_F(PrintingTest, CheckerRefusesUnknownKeysFormatsAndFields)
{
    struct Case
    {
        const char* json;
        const char* reason;
    };
    // The faults cover every level of a layout: keys, column formats and alignment, totals over a
    // column that was not declared, placeholders in the footer, page size, the detail table, a
    // column without its field, and a brace left open in the title.
    const Case cases[] = {
        {R"({"columns": "*", "totals": {"label": "T", "average": ["a"]}})", "unknown key \"average\""},
        {R"({"columns": [{"field": "a", "format": "0.000"}]})", "unknown format \"0.000\""},
        {R"({"columns": [{"field": "a", "align": "middle"}]})", "unknown alignment"},
        {R"({"columns": [{"field": "a"}], "totals": {"sum": ["b"]}})", "\"b\" is not a column"},
        {R"({"columns": [{"field": "a"}], "footer": {"left": "{pagecount}"}})",
         "unknown field \"pagecount\""},
        {R"({"columns": [{"field": "a"}], "page": {"size": "B9"}})", "unknown page size"},
        {R"({"columns": [{"field": "a"}], "detail": {"table": "t", "columns": [{"field": "b"}]}})",
         "names no field"},
        {R"({"columns": [{"heading": "a"}]})", "\"field\" is required"},
        {R"({"columns": [{"field": "a"}], "title": "{compname"})", "unbalanced braces"},
    };
    for (const Case& c : cases) {
        QString reason;
        EXPECT_FALSE(ReportLayout::parse(c.json, &reason)) << c.json;
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.json << " gave " << reason.toStdString();
    }
}

// Loads the layouts from the source folder as well as those made for the tests, so a mistake in a
// real layout shows up without printing it.
TEST_F(PrintingTest, EveryLayoutPassesTheChecker)
{
    for (const QString& folder : {QStringLiteral(FO_SOURCE_REPORTS), QStringLiteral(FO_TEST_LAYOUTS)}) {
        const QStringList files = QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files);
        // Without this check a wrong or empty folder would pass, since the loop below would have
        // nothing to refuse.
        EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& file : files) {
            QString reason;
            EXPECT_TRUE(ReportLayout::load(QDir(folder).filePath(file), &reason))
                << file.toStdString() << ": " << reason.toStdString();
        }
    }
}

// The handler stands in for the user: it measures the dialog while it is open and then accepts it.
// The checks follow once preview has returned.
TEST_F(PrintingTest, PreviewIsAReadableModalThroughTheUiService)
{
    // Starting values that cannot pass the checks below: -1 pages, an invalid size and a different
    // zoom mode. If the handler were not called, the test would fail.
    int pages = -1;
    QSize size;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    m_ui.onModal(QStringLiteral("ReportPreview"), [&](QDialog& dialog) {
        size = dialog.size();
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        zoom = widget->zoomMode();
        // Makes the widget ask for its pages to be painted now; pageCount counts the pages that
        // painting produced.
        widget->updatePreview();
        pages = widget->pageCount();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ReportService::preview(kList, ReportData(guestList(30)), ReportFormulas()));
    EXPECT_EQ(m_ui.modalsShown().size(), 1u);
    // Within the smallest screen, and large enough to read: the page fitted to the width.
    EXPECT_LE(size.width(), kLargestScreen.width());
    EXPECT_LE(size.height(), kLargestScreen.height());
    EXPECT_GE(size.width(), 1000);
    EXPECT_GE(size.height(), 600);
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    // The same 30 rows fill three pages in the PDF test, so the preview has to break pages as the
    // PDF does.
    EXPECT_EQ(pages, 3);
}

// Covers two routes to paper: rows fetched by a source from a filter, and given rows sent to a
// printer the caller has set up.
TEST_F(PrintingTest, PrintsToAPrinterAndFetchesRowsFromTheRegisteredSource)
{
    ReportFilter seen;
    // Registered in upper case and asked for as "list", so source names are matched without regard
    // to case. The source keeps a copy of the filter it receives, to show that it arrives whole.
    ReportSources::add(QStringLiteral("LIST"), [&](const ReportFilter& filter) {
        seen = filter;
        return ReportData(guestList(2));
    });
    ReportFilter filter;
    filter.numbers.push_back({QStringLiteral("Misc_exp_ID"), {7}});
    const QString pdf = tempPath(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // Sending the printer's output to a PDF file lets the test run without a real printer and read
    // the result back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The filter's rows go to a printer given by the caller; the default printer is the same path.
    ASSERT_TRUE(
        ReportService::writePdf(kList, filter, ReportFormulas(), tempPath(QStringLiteral("source.pdf"))));
    ASSERT_EQ(seen.numbers.size(), 1u);
    // The one number put into the filter has to reach the source unchanged.
    EXPECT_EQ(seen.numbers.front().values, std::vector<qint64>{7});
    ASSERT_TRUE(ReportService::print(kList, ReportData(guestList(2)), ReportFormulas(), printer));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Guest 2")));
    EXPECT_TRUE(pdfText(tempPath(QStringLiteral("source.pdf"))).contains(QStringLiteral("Guest 2")));
    // The source refers to a local variable of this test, so it must be gone before the test ends.
    // Leaving it would also give rows to the test that expects none for this name.
    ReportSources::remove(kList);
}

// A plain TEST, so no SetUp pins the locale here and the formatter has to give C-locale text by
// itself.
TEST(ReportFormat, ValuesAreWrittenInTheCLocale)
{
    const QDateTime stamp(QDate(2025, 12, 31), QTime(23, 5, 9));
    struct Case
    {
        QVariant value;
        ReportFormat format;
        const char* expected;
    };
    // The rounding cases are the delicate ones. 2.675 is stored as slightly less than that, yet
    // must give 2.68; -1.005 as Money goes away from zero to -1.01; 2.5 as a whole number gives 2,
    // not 3. Text is converted where it can be: "12A" yields its leading 12, and a date written as
    // text is read and written anew. A null value gives an empty string.
    const Case cases[] = {
        {QVariant(), ReportFormat::Money, ""},
        {2.675, ReportFormat::Fixed2, "2.68"},
        {QVariant::fromValue(Money::fromString(QStringLiteral("-1.005"))), ReportFormat::Money, "-1.01"},
        {2.5, ReportFormat::Whole, "2"},
        {QStringLiteral("12A"), ReportFormat::Whole, "12"},
        {stamp, ReportFormat::DateDash, "31-Dec-2025"},
        {stamp, ReportFormat::Time, "23:05:09"},
        {stamp, ReportFormat::DateTime, "31/Dec/2025 23:05:09"},
        {QDate(2025, 1, 2), ReportFormat::Text, "02/Jan/2025"},
        {QStringLiteral("2025-06-07 10:00:00"), ReportFormat::DateSlash, "07/Jun/2025"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportRenderer::formatValue(c.value, c.format), QString::fromLatin1(c.expected))
            << c.expected;
}
