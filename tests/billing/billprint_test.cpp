/*
 * Checks what a bill prints, in two halves. The first fills one document by hand, lets each test
 * adjust it, turns it into report data and compares the text of the resulting PDFs with stored
 * golden texts, once for each pair of layouts. The second seeds receipts in a database and checks
 * the texts and receipt lines that the print reads from there.
 */
#include "billingfixture.h"

#include "billing/billprint.h"
#include "common/session.h"
#include "printing/printingfixture.h"
#include "printing/reportformulas.h"
#include "printing/reportservice.h"

namespace {

// The kind of a receipt is a single character. Character 161 also serves as the removed mark on a
// day line, where it has nothing to do with receipts.
const QChar kReceived(161);
const QChar kPaidOut(160);

BillDayLine dayLine(int day, double rent, double kitchen, double separateKitchen)
{
    BillDayLine line;
    line.day = march(day);
    line.roomNo = QStringLiteral("101");
    line.stayId = 1;
    line.males = 2;
    line.children = 1;
    line.charged.rent = Money::fromDouble(rent);
    line.charged.roomService = Money::fromDouble(kitchen);
    // Luxury tax is a tenth of the rent, so a rent of 1000 carries 100 and a line without rent
    // carries none.
    line.charged.luxuryTax = Money::fromDouble(rent / 10);
    // Summed before the separate amount is set, so that amount has no part in this total.
    line.charged.total = SumDayLine(line);
    line.separate.roomService = Money::fromDouble(separateKitchen);
    return line;
}

// The room bill's layouts and the venue bills' print the same data.
struct BillLayouts
{
    QString main;
    QString separate;
    // The stem of the golden names; a test adds its own ending, as in hotelbill_performa or
    // venuebill_saved.
    QString golden;
};
const BillLayouts kLayouts[] = {
    {QStringLiteral("rpt_teno_hotelbill"), QStringLiteral("rpt_teno_hotelbills"),
     QStringLiteral("hotelbill")},
    {QStringLiteral("rpt_teno_Conferencebill"), QStringLiteral("rpt_teno_Conferencebills"),
     QStringLiteral("venuebill")},
};

// GoogleTest makes a new fixture object for each test, so what one test changes in the document
// does not reach the next.
class BillPrintTest : public PrintingTest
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
        gFirmAddr3 = QStringLiteral("D'Souza Lane, Goa");
        m_doc.billDate = at(4, 11);
        m_doc.guestName = QStringLiteral("Asha Rao");
        m_doc.guestAddress[0] = QStringLiteral("12 Hill Street");
        m_doc.grNo = QStringLiteral("G-7");
        m_doc.checkIn = at(1, 14);
        // Day 1 has kitchen charges on the main bill, day 2 on the separate bill, and day 3 is the
        // line that gets the removed mark.
        m_doc.lines = {dayLine(1, 1000, 150, 0), dayLine(2, 1000, 0, 80), dayLine(3, 0, 40, 0)};
        m_doc.lines[2].roomNo = QStringLiteral("102");
        m_doc.lines[2].removedMark = QString(QChar(161)); // left out everywhere
        // Summed only after the third line has its mark; summed earlier, that line's 40 of room
        // service would be counted.
        m_doc.totals = SumChargeColumns(m_doc.lines);
        m_doc.advance = Money::fromDouble(500);
        m_doc.serviceCharge = Money::fromDouble(25);
        m_doc.total = ShowTotalAmount(m_doc.lines, m_doc.serviceCharge);
        // The document's discount is not set until the next line, so the amount is passed here
        // directly. The two figures have to stay equal, or the printed net would not match the
        // printed discount.
        m_doc.net = calculate_nettotal(m_doc.total, Money::fromDouble(10.4), m_doc.advance, Money());
        m_doc.discount = Money::fromDouble(10.4);
    }
    void TearDown() override
    {
        // The firm's name and address are globals that outlive the fixture; left set, they would
        // carry over into later tests.
        resetSessionValues();
        PrintingTest::TearDown();
    }

    void expectPdf(const QString& layout, const ReportData& data, const QString& golden)
    {
        const QString path = tempPath(golden + QStringLiteral(".pdf"));
        // A failed write leaves only this helper, so the calling loop still goes on to the next
        // layout.
        ASSERT_TRUE(ReportService::writePdf(layout, data, ReportFormulas::company(QString()), path).ok());
        expectGolden(golden, pdfText(path));
    }

    RoomBillDocument m_doc;
};

TEST_F(BillPrintTest, UnsavedBillIsPerformaOccupiedWithItsPendingReceipt)
{
    const BillPrintInput in{
        .doc = m_doc,
        .billNo = QStringLiteral("PERFORMA"),
        .advances = QStringLiteral("4 ( 01/Mar/2025 ) / 5* ( 02/Mar/2025 ) "),
        .mainReceipts = {{kReceived, QStringLiteral("Cash"), QString(), Money::fromDouble(1000)},
                         {kReceived, QStringLiteral("G/L Accounts"), QStringLiteral("Bank"),
                          Money::fromDouble(291)}},
        .separateReceipts = {}};
    const ReportData data = BillPrint::mainBill(in);
    // Two rows from three lines, as the marked one is dropped.
    EXPECT_EQ(data.table(QStringLiteral("tempc1"))->rowCount(), 2);
    // The document has no check-out time here, which is what makes the bill read as occupied.
    EXPECT_EQ(data.table(QStringLiteral("tempc"))->value(0, QStringLiteral("tempc_8")).toString(),
              QStringLiteral("Occupied"));
    for (const BillLayouts& layouts : kLayouts)
        expectPdf(layouts.main, data, layouts.golden + QStringLiteral("_performa"));
}

TEST_F(BillPrintTest, SavedBillWithFinalReceiptsAndItsSeparateBill)
{
    // Setting a check-out and a bill-to name is what sets this document apart from the one in the
    // test above.
    m_doc.checkOut = at(3, 10);
    m_doc.billTo = true;
    m_doc.billToName = QStringLiteral("O'Brien Travels");
    const BillPrintInput in{
        .doc = m_doc,
        .billNo = QStringLiteral("17"),
        .advances = QString(),
        .mainReceipts = {{kPaidOut, QStringLiteral("Cash"), QString(), Money::fromDouble(50)}},
        .separateReceipts = {
            {kReceived, QStringLiteral("Cheque"), QStringLiteral("CH-9"), Money::fromDouble(80)}}};
    const ReportData separate = BillPrint::separateBill(in);
    // Day 2 holds the document's only separate amount, 80, and the cheque among the separate
    // receipts is for the same sum.
    EXPECT_EQ(separate.table(QStringLiteral("tempcS"))->value(0, QStringLiteral("tempf_1")).toDouble(), 80.0);
    for (const BillLayouts& layouts : kLayouts) {
        expectPdf(layouts.main, BillPrint::mainBill(in), layouts.golden + QStringLiteral("_saved"));
        expectPdf(layouts.separate, separate, layouts.golden + QStringLiteral("_separate"));
    }
}

class BillPrintStoreTest : public BillingTest
{
};

TEST_P(BillPrintStoreTest, NumberAdvancesAndSavedFinals)
{
    const qint64 stay = addStay({.realIn = at(1, 14)});
    // Receipt 1 is an advance paid out on the 2nd, receipt 2 an advance received on the 1st, and
    // receipt 3 a final received on the 3rd. Their printed numbers are 11, 12 and 13.
    for (const auto& [id, kind, final, day] :
         {std::tuple{1, kPaidOut, 0, 2}, std::tuple{2, kReceived, 0, 1}, std::tuple{3, kReceived, 1, 3}}) {
        db().exec(QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, "
                                 "reservation_ID, Rdate, ADVFinal, Agnsupp) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                  {id, 10 + id, QString(kind), stay, march(day), final});
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, "
                      "instrumentno, issue_auth, amount_p) VALUES (?, 1, 'G/L Accounts', '#4', 'Bank', ?)"),
                  {id, Money::fromDouble(30)});
    }
    // Advances are listed by date and not by key, so 12 of the 1st precedes 11 of the 2nd. The
    // star marks money paid out, and 13 is missing because it is a final.
    EXPECT_EQ(BillPrint::advancesText(db(), {stay}),
              QStringLiteral("12 ( 01/Mar/2025 ) / 11* ( 02/Mar/2025 ) "));
    EXPECT_EQ(BillPrint::advancesText(db(), {}), QString());
    RoomBillDocument bill;
    bill.chainIds = {stay};
    const auto finals = BillPrint::receiptLines(db(), bill, BillSide::Main);
    // Fatal on purpose, since the next line reads the first element.
    ASSERT_EQ(finals.size(), 1);
    // For a G/L Accounts line the reference is the issue_auth text, not the instrument number #4.
    EXPECT_EQ(finals[0].reference, QStringLiteral("Bank"));
    // The stored final has Agnsupp 0, so it belongs to the main side alone.
    EXPECT_TRUE(BillPrint::receiptLines(db(), bill, BillSide::Separate).isEmpty());
    // Bill 9's own final of 40, taken on the 5th: a receipt taken again at the bill that day prints in
    // its place, after the final taken before the bill; on a later day the 40 stands as taken, and the
    // receipt of that day prints beside it.
    db().exec(
        QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, recpt_pay_char, reservation_ID, ADVFinal, "
                       "Agnsupp, hotelBill_ID, Rdate) VALUES (4, ?, ?, 1, 0, 9, ?)"),
        {QString(kReceived), stay, at(5, 10)});
    db().exec(QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, amount_p) "
                             "VALUES (4, 1, 'Cash', 40)"));
    const PendingReceipt again{.lines = {{.serialNo = 1, .amount = Money::fromDouble(70), .payMode = "Cash"}},
                               .lineCount = 1,
                               .kind = kReceived,
                               .total = Money::fromDouble(70)};
    // Changes the shared bill through its capture, but sets all three fields on each call, so the
    // order of the calls below does not matter.
    const auto amounts = [&](const PendingReceipt& pending, const QDate& day = march(5)) {
        bill.loadedId = 9;
        bill.finalsDay = day;
        bill.mainReceipt = pending;
        QStringList out;
        for (const PrintedReceiptLine& line : BillPrint::receiptLines(db(), bill, BillSide::Main))
            out << line.amount.toString00();
        return out;
    };
    // With nothing pending both stored finals print: the 30 taken without a bill first, then the
    // 40 of bill 9.
    EXPECT_EQ(amounts(PendingReceipt{}), (QStringList{QStringLiteral("30.00"), QStringLiteral("40.00")}));
    // The 40 was taken at 10:00 on the 5th and the finals' day is the 5th, so the pending 70
    // replaces it.
    EXPECT_EQ(amounts(again), (QStringList{QStringLiteral("30.00"), QStringLiteral("70.00")}));
    EXPECT_EQ(amounts(again, march(6)),
              (QStringList{QStringLiteral("30.00"), QStringLiteral("40.00"), QStringLiteral("70.00")}));

    // A number already given comes back as it is, spaces included, and is not looked up or
    // trimmed.
    EXPECT_EQ(BillPrint::billNumber(db(), QStringLiteral(" 42 "), 0), QStringLiteral(" 42 "));
    EXPECT_EQ(BillPrint::billNumber(db(), QString(), 0), QStringLiteral("PERFORMA"));
    // No bill is stored under 99, so an unknown key reads the same as no key.
    EXPECT_EQ(BillPrint::billNumber(db(), QString(), 99), QStringLiteral("PERFORMA"));
}

// Tests written with TEST_P run only once their suite is instantiated, so the store test depends
// on this line.
FO_DB_TEST_SUITE(BillPrintStoreTest);

} // namespace
