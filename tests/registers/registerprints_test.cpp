/*
 * Checks four printed reports by building their data in memory and passing it to expectPdf with a
 * report name, a title line and a short label. The luxury tax list goes from stay rows through
 * form2Rows to registerPrintTable, the room status report goes through two tables of a
 * ScratchStore, and the last two fill a ReportTable directly. The periods in the titles are typed
 * by hand, so a changed date may need its title changed too.
 */
#include "charts/companyprintfixture.h"

#include "registers/registerrows.h"
#include "registers/roomstatusreport.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "printing/scratchstore.h"
#include "stays/staykind.h"

#include "common/session.h"

namespace {

Money m(const char* text)
{
    return Money::fromString(QString::fromLatin1(text));
}

using RegisterPrintTest = CompanyPrintTest;

TEST_F(RegisterPrintTest, LuxuryTaxRegister)
{
    StayRegisterRow billed;
    billed.stayId = 4;
    billed.grNo = QStringLiteral("12");
    billed.firstName = QStringLiteral("Asha");
    billed.lastName = QStringLiteral("Rao");
    billed.age = QStringLiteral("34");
    billed.nationality = QStringLiteral("Indian");
    billed.room = QStringLiteral("205");
    billed.rent = m("1500");
    billed.realIn = QDateTime(QDate(2025, 3, 10), QTime(14, 5));
    billed.realOut = QDateTime(QDate(2025, 3, 12), QTime(10, 30));
    billed.persons = 3;
    billed.billed = true;
    billed.billId = 9;
    billed.billNo = 41;
    billed.billDate = QDateTime(QDate(2025, 3, 12), QTime(0, 0));
    // The bill's day and time travel in two fields: billDate holds the day at midnight, and this
    // one holds 10:31 on the fixed day 1 January 1900.
    billed.billTime = QDateTime(QDate(1900, 1, 1), QTime(10, 31));
    billed.totalRent = m("3000");
    billed.luxuryTax = m("300");
    billed.billedNights = 2;
    // A copy keeps whatever is not overridden, so it comes after the last field of billed is set.
    // The second stay still carries bill id 9 and the amounts; the flag and the empty bill number
    // make it unbilled.
    StayRegisterRow open = billed;
    open.stayId = 5;
    open.grNo = QStringLiteral("9");
    open.firstName = QStringLiteral("Bina");
    open.realOut = QDateTime();
    open.billed = false;
    open.billNo = QVariant();
    const std::vector<StatusRow> rows = form2Rows({billed, open});
    expectPdf("rpt_teno_Form2", ReportData(registerPrintTable(rows, RegisterPrint::Form2)),
              QStringLiteral("Luxury Tax Report From Period 10/Mar/2025 To 12/Mar/2025"), "form2");
}

TEST_F(RegisterPrintTest, RoomStatus)
{
    RoomStatusStay in;
    in.stayId = 1;
    in.roomId = 1;
    in.room = QStringLiteral("101");
    in.kindTag = stayTag(StayKind::WalkIn);
    in.firstName = QStringLiteral("Asha");
    in.lastName = QStringLiteral("Rao");
    in.street = QStringLiteral("2 Hill Road");
    in.city = QStringLiteral("Pune");
    in.state = QStringLiteral("MH");
    in.phone1 = QStringLiteral("555 0101");
    in.plannedIn = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
    in.plannedOut = QDateTime(QDate(2025, 3, 11), QTime(0, 0));
    in.realIn = QDateTime(QDate(2025, 3, 10), QTime(14, 0));
    // The reservation shares its planned dates with the first stay but has no state and no real
    // arrival, so the report covers an arrived guest and an expected one.
    RoomStatusStay booked = in;
    booked.stayId = 2;
    booked.roomId = 2;
    booked.room = QStringLiteral("102");
    booked.kindTag = stayTag(StayKind::Reservation);
    booked.firstName = QStringLiteral("Bina");
    booked.state.clear();
    booked.realIn = QDateTime();
    ScratchStore scratch;
    RoomStatusReport::write(scratch, {in, booked}, QDate(2025, 3, 10), QDate(2025, 3, 11),
                            QDate(2025, 3, 11));
    // RoomStatusReport::write fills both tables, so they are fetched after it; temp goes in first
    // and temp1 is added as the second table.
    ReportData data(scratch.table(QStringLiteral("temp")));
    data.add(scratch.table(QStringLiteral("temp1")));
    expectPdf("rpt_nolvia_checkin", data,
              QStringLiteral("Room status report from Period 10/Mar/2025 to 11/Mar/2025"), "roomstatus");
}

TEST_F(RegisterPrintTest, ListAndInstrumentReports)
{
    ReportTable airports(QStringLiteral("rows"), {QStringLiteral("code"), QStringLiteral("description")});
    airports.addRow({QStringLiteral("GOI"), QStringLiteral("Goa Dabolim")});
    // An apostrophe in both columns puts a quote character through the print path.
    airports.addRow({QStringLiteral("O'H"), QStringLiteral("O'Hare")});
    expectPdf("rpt_airportcode", ReportData(airports), QStringLiteral("List Of Airports"), "airportcode");

    ReportTable lines(QStringLiteral("rows"),
                      {QStringLiteral("mode"), QStringLiteral("docno"), QStringLiteral("docdate"),
                       QStringLiteral("kind"), QStringLiteral("guest"), QStringLiteral("amount")});
    // Cells are matched to the six columns by position. Money is not a built-in QVariant type,
    // hence the fromValue wrapper.
    lines.addRow({QStringLiteral("Cash"), 7, QDate(2026, 12, 1), QStringLiteral("Receipt"),
                  QStringLiteral("Asha"), QVariant::fromValue(m("500"))});
    lines.addRow({QStringLiteral("Draft"), 8, QDate(2026, 12, 2), QStringLiteral("Payment"),
                  QStringLiteral("Bina"), QVariant::fromValue(m("120.5"))});
    expectPdf(
        "rpt_instrument_information", ReportData(lines),
        QStringLiteral("Receipts/payments report (instrument wise) from Period 01/Dec/2026 to 31/Dec/2026"),
        "instrument");
}

} // namespace
