/*
 * Checks the tables and captions built for the occupancy and daily status prints, then prints them
 * to PDF and compares the extracted text with golden files. Rows are plain string lists in the
 * order of the chart's columns. The firm's details come from session globals, which must be set
 * before a report's formulas are made.
 */
#include "printing/printingfixture.h"

#include "charts/chartprints.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"

#include "common/session.h"

namespace {

// Gives sixteen cells, with the plan at index 14 and the stay at 15. Some cells carry stray spaces
// on purpose for the checks on how text is copied.
QStringList occupiedRow(const QString& room, const QString& guest, const QString& plan, qint64 stay)
{
    return {room,       "G-1",
            guest,      " Pune",
            "1200.00",  "",
            "",         "08-Mar-2025",
            "14:00",    "M 2 : F 1 : C 0",
            " Indian ", "2",
            "1",        "0",
            plan,       QString::number(stay)};
}

class ChartPrintTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useReportsFolder(QStringLiteral(FO_SOURCE_REPORTS));
        gFirmName = QStringLiteral("Hotel Sea View");
        gFirmPrintName = QStringLiteral("  ");
        gFirmAddr1 = QStringLiteral("1 Beach Road");
        gFirmAddr2 = QStringLiteral(" ");
        gFirmAddr3 = QStringLiteral("Goa");
        gFirmPhone = QStringLiteral("0832 555 0101");
    }
    void TearDown() override
    {
        // The firm's details are process-wide, so they are reset before the next test.
        resetSessionValues();
        PrintingTest::TearDown();
    }

    void expectPdf(const QString& report, const ReportTable& table, const QString& caption,
                   const QString& golden)
    {
        const QString path = tempPath(golden + QStringLiteral(".pdf"));
        // ASSERT_TRUE leaves only this helper: a failed print skips the golden comparison, but the
        // calling test goes on.
        ASSERT_TRUE(
            ReportService::writePdf(report, ReportData(table), ReportFormulas::company(caption), path).ok());
        expectGolden(golden, pdfText(path));
    }
};

// The table follows the room list and not the guest rows. Room 102 has no row and still gets a
// line, with no guest, and of the two rows for 103 the later one wins.
TEST_F(ChartPrintTest, OccupancyLinePerRoomWithTheLastRowOfARoom)
{
    const ReportTable table =
        occupancyPrintTable({"101", "102", "103"}, {occupiedRow("101", "Sean O'Hara", "CP", 1),
                                                    occupiedRow("103", "First Guest", "MAP", 2),
                                                    occupiedRow("103", "Later Guest", "", 3)});
    ASSERT_EQ(table.rowCount(), 3);
    // Text is trimmed and ends in one space: the guest's name gains one, and " Indian " loses only
    // its leading one. The apostrophe passes through unchanged.
    EXPECT_EQ(table.value(0, "tempC_4").toString(), "Sean O'Hara ");
    EXPECT_EQ(table.value(0, "tempC_5").toString(), "Indian ");
    EXPECT_EQ(table.value(1, "tempC_1").toString(), "Occupied rooms");
    EXPECT_TRUE(table.value(1, "tempC_4").isNull());
    EXPECT_EQ(table.value(2, "tempC_4").toString(), "Later Guest ");
    EXPECT_EQ(table.value(2, "tempC_11").toString(), " ");
    EXPECT_EQ(table.value(2, "sno").toInt(), 3);
    expectPdf(QStringLiteral("rpt_Occupancy_report"), table,
              occupancyPrintCaption(QDateTime(QDate(2025, 3, 10), QTime(17, 5))),
              QStringLiteral("occupancy"));
}

TEST_F(ChartPrintTest, OccupantsOnly)
{
    EXPECT_EQ(occupancyPrintCaption(QDateTime(QDate(2025, 3, 10), QTime(9, 5))),
              "Occupancy Chart for Period 10/Mar/2025 09:05:00AM");
    // Uses the same report and table builder as the occupancy chart; only the caption differs.
    expectPdf(QStringLiteral("rpt_Occupancy_report"),
              occupancyPrintTable({"101", "102"}, {occupiedRow("102", "Ana Lim", "EP", 4)}),
              occupantsPrintCaption(), QStringLiteral("occupants"));
}

TEST_F(ChartPrintTest, DailyStatusCopiesTheFifteenColumns)
{
    QStringList first = occupiedRow("101", "Sean O'Hara", "CP", 1);
    // Dropping the plan at index 14 moves the stay into its place, leaving fifteen cells. The
    // stay, 9, is therefore looked for in tempC_15.
    first.removeAt(14);
    QStringList second = occupiedRow("201", "Feast Party", "", 9);
    second.removeAt(14);
    const ReportTable table = dailyStatusPrintTable({first, second});
    ASSERT_EQ(table.columnCount(), 16);
    EXPECT_EQ(table.value(1, "tempC_15").toString(), "9");
    EXPECT_EQ(dailyStatusPrintCaption(QDateTime(QDate(2025, 3, 10), QTime(17, 5))),
              "Daily Reservation Status as on 10/Mar/2025 05:05 pm");
    expectPdf(QStringLiteral("rpt_teno_DailyReservationStatus"), table,
              dailyStatusPrintCaption(QDateTime(QDate(2025, 3, 10), QTime(17, 5))),
              QStringLiteral("dailystatus"));
}

} // namespace
