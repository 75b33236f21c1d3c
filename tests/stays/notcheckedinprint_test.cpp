/*
 * Checks the printed list of stays that are not checked in: its caption, the table built from the
 * grid's lines, and the finished PDF. The fixture points the report service at the source reports
 * and fills in the firm's details, then expectPdf writes a PDF and compares its text with a stored
 * golden text. Captions and table cells are also tested directly, without printing.
 */
#include "printing/printingfixture.h"

#include "stays/notcheckedin.h"

#include "common/session.h"
#include "printing/reportformulas.h"
#include "printing/reportservice.h"

namespace {

// Builds one grid line. The cells go by position, so their order must match what
// notCheckedInPrintTable reads. The blanks around "Indian" are deliberate: the table is expected
// to give the word without them.
QStringList line(const QString& room, const QString& guest, const QString& plan, qint64 stay)
{
    return {room,
            "",
            guest,
            " Pune",
            "1200.00",
            "",
            "",
            "12-Mar-2025",
            "14-Mar-2025",
            "M 2 : F 1 : C 0",
            " Indian ",
            "2",
            "1",
            "0",
            plan,
            QString::number(stay)};
}

} // namespace

class NotCheckedInPrintTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useReportsFolder(QStringLiteral(FO_SOURCE_REPORTS));
        gFirmName = QStringLiteral("Hotel Sea View");
        gFirmAddr1 = QStringLiteral("1 Beach Road");
        gFirmAddr2 = QStringLiteral(" ");
        gFirmPhone = QStringLiteral("0832 555 0101");
    }
    void TearDown() override
    {
        // The firm's details are globals and would otherwise carry over into later tests.
        resetSessionValues();
        PrintingTest::TearDown();
    }

    // The golden name serves twice, as the name of the temporary PDF and as the key of the
    // expected text, so each printing test needs its own.
    void expectPdf(const std::vector<QStringList>& lines, const NotCheckedInFilter& filter,
                   const QString& golden)
    {
        const QString path = tempPath(golden + QStringLiteral(".pdf"));
        ASSERT_TRUE(ReportService::writePdf(QStringLiteral("rpt_Reservation_report"),
                                            ReportData(notCheckedInPrintTable(lines)),
                                            ReportFormulas::company(notCheckedInPrintCaption(filter)), path)
                        .ok());
        expectGolden(golden, pdfText(path));
    }
};

TEST_F(NotCheckedInPrintTest, CaptionsFollowTheBoxes)
{
    EXPECT_EQ(notCheckedInPrintCaption({true, false}), "Reservation Chart for All Reservations");
    EXPECT_EQ(notCheckedInPrintCaption({false, true}), "Waiting List for All Waiting");
    // Ticking both boxes and ticking neither give the same caption.
    EXPECT_EQ(notCheckedInPrintCaption({true, true}), "Reservation and Waiting Chart");
    EXPECT_EQ(notCheckedInPrintCaption({false, false}), "Reservation and Waiting Chart");
}

TEST_F(NotCheckedInPrintTest, LinesPrintTrimmedInListOrder)
{
    const std::vector<QStringList> lines{line("101", "Sean O'Hara ", "CP", 4), line("", "No Room", "", 5)};
    const ReportTable table = notCheckedInPrintTable(lines);
    ASSERT_EQ(table.rowCount(), 2);
    // Rows count from 0 but the printed serial from 1, so row 1 carries 2.
    EXPECT_EQ(table.value(1, "sno").toInt(), 2);
    EXPECT_EQ(table.value(1, "tempI_1").toInt(), 2);
    EXPECT_EQ(table.value(0, "tempC_1").toString(), "Occupied rooms");
    EXPECT_EQ(table.value(0, "tempC_4").toString(), "Sean O'Hara");
    EXPECT_EQ(table.value(0, "tempC_5").toString(), "Indian");
    EXPECT_EQ(table.value(0, "tempC_11").toString(), "CP");
    expectPdf(lines, {true, false}, QStringLiteral("notcheckedin"));
}

TEST_F(NotCheckedInPrintTest, AnEmptyListPrintsItsHeadings)
{
    // No lines must still produce a valid PDF, not an error.
    expectPdf({}, {false, true}, QStringLiteral("notcheckedin_empty"));
}
