/*
 * Checks how a status grid is turned into a printed table, split into bands of columns that repeat
 * the heading row and the rooms. The grids are filled by hand, so the band arithmetic is tested
 * without building them from stays or tariffs. Two of the tests also write the table to a PDF
 * under a company heading and read its text back.
 */
#include "companyprintfixture.h"

#include "charts/statusgridprints.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"

#include "common/session.h"

#include <algorithm>

namespace {

using Kind = StatusGridConfig::Kind;

// Three rooms over `days` days from 1 March, room 102 held by one guest from the 3rd to the 14th.
StatusGrid grid(Kind kind, int days, int slots = 1)
{
    StatusGrid g;
    g.config.kind = kind;
    g.config.slotHours = 24 / slots;
    g.from = QDate(2025, 3, 1);
    g.to = g.from.addDays(days - 1);
    g.days = days;
    for (int d = 0; d < days; ++d)
        for (int s = 1; s <= slots; ++s)
            g.columns.push_back({g.from.addDays(d), s * 24 / slots, {}, {}});
    for (int r = 1; r <= 3; ++r)
        g.rooms.push_back({r, QString::number(100 + r), QStringLiteral("Deluxe"), 0});
    // Cells are stored room after room, so an offset of one full row of columns lands in room 102.
    // The loop covers the 3rd to the 14th or the last day, whichever comes first: with 4 days of 4
    // slots it fills columns 8 to 15.
    g.cells.assign(g.rooms.size() * g.columns.size(), {});
    for (int c = 2 * slots; c < std::min(14, days) * slots; ++c)
        g.cells[g.columns.size() + size_t(c)].text =
            kind == Kind::Tariff ? QStringLiteral("1500.00\n2000.00") : QStringLiteral("Sean O'Hara");
    return g;
}

QStringList printedRow(const ReportTable& t, int row)
{
    QStringList texts;
    for (int c = 0; c < t.columnCount(); ++c)
        texts << t.value(row, c).toString();
    return texts;
}

using StatusGridPrintTest = CompanyPrintTest;

TEST_F(StatusGridPrintTest, DayGridInBandsOfTenDays)
{
    const StatusGrid g = grid(Kind::Day, 20);
    const ReportTable t = statusGridPrintTable(g);
    // The 13 columns are ten days, a leading number, the row's label and room_id. The second band
    // starts at row 4, so row 6 is room 102 again, now from the 11th.
    ASSERT_EQ(t.rowCount(), 8); // two bands of the heading row and three rooms
    EXPECT_EQ(t.columnCount(), 13);
    EXPECT_EQ(printedRow(t, 0).mid(1, 3), QStringList({"", "01/Mar/2025", "02/Mar/2025"}));
    EXPECT_EQ(printedRow(t, 4).mid(1, 3), QStringList({"", "11/Mar/2025", "12/Mar/2025"}));
    EXPECT_EQ(printedRow(t, 6).mid(0, 3), QStringList({"2", "102", "Sean O'Hara"}));
    EXPECT_EQ(t.value(6, QStringLiteral("room_id")).toLongLong(), 2);
    EXPECT_EQ(t.value(4, QStringLiteral("room_id")).toLongLong(), 0);

    const QString caption = statusGridPrintCaption(dayStatusGridDescriptor(), g);
    EXPECT_EQ(caption, "Display Reservation Status from 01/Mar/2025 to 20/Mar/2025");
    const QString path = tempPath(QStringLiteral("statusgrid.pdf"));
    ASSERT_TRUE(
        ReportService::writePdf(QStringLiteral("grid"), ReportData(t), ReportFormulas::company(caption), path)
            .ok());
    expectGolden(QStringLiteral("statusgrid"), pdfText(path));
}

TEST_F(StatusGridPrintTest, SlotGridFromTheLabelRowInWholeDays)
{
    const StatusGrid g = grid(Kind::FourSlot, 4, 4);
    const ReportTable t = statusGridPrintTable(g);
    // Sixteen slots do not fit one band, and 12 columns keep three days whole. The second band has
    // the four slots of the last day, so its cells are blank from index 6 on.
    EXPECT_EQ(statusGridBandColumns(g), 12);
    ASSERT_EQ(t.rowCount(), 8);
    EXPECT_EQ(printedRow(t, 0).mid(0, 4), QStringList({"1", "Time", "6.00", "12.00"}));
    EXPECT_EQ(printedRow(t, 4).mid(0, 6), QStringList({"1", "Time", "6.00", "12.00", "18.00", "24.00"}));
    EXPECT_EQ(printedRow(t, 4).at(6), ""); // the last band's unused columns
}

TEST_F(StatusGridPrintTest, TariffGridWithItsOwnLayout)
{
    const StatusGrid g = grid(Kind::Tariff, 5);
    const ReportTable t = statusGridPrintTable(g);
    EXPECT_EQ(printedRow(t, 0).mid(1, 2), QStringList({"Room Number", "01/Mar/2025"}));
    // Row 2 is room 102, and index 4 is the 3rd, the first day with a price: two leading columns
    // and then two empty days.
    EXPECT_EQ(printedRow(t, 2).at(4), "1500.00\n2000.00");
    const QString caption = statusGridPrintCaption(tariffStatusGridDescriptor(), g);
    EXPECT_EQ(caption, "Room Tarrif Report from Period 01/Mar/2025 to 05/Mar/2025");
    const QString path = tempPath(QStringLiteral("tariffgrid.pdf"));
    ASSERT_TRUE(ReportService::writePdf(QStringLiteral("rpt_roomtarrif_report"), ReportData(t),
                                        ReportFormulas::company(caption), path)
                    .ok());
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Room Number")));
}

} // namespace
