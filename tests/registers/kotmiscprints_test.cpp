#include "charts/companyprintfixture.h"

#include "registers/kotmiscrows.h"
#include "registers/statuswindowdescriptor.h"

#include "printing/reportformulas.h"
#include "printing/reportservice.h"

#include "common/session.h"

namespace {

KotMiscDocument charge(const char* kind, qint64 id, StatusOutlet outlet, qint64 number, const char* mode,
                       const char* net, const char* room)
{
    KotMiscDocument d;
    d.kind = QString::fromLatin1(kind);
    d.id = id;
    d.outlet = outlet;
    d.number = number;
    d.bookNo = QString::number(number * 100);
    d.date = QDate(2025, 3, 10);
    d.time = QTime(13, 5);
    d.mode = QString::fromLatin1(mode);
    d.net = Money::fromString(QString::fromLatin1(net));
    d.amount = d.net;
    d.postedBy = QStringLiteral("Asha");
    d.room = QString::fromLatin1(room);
    d.complimentary = false;
    d.separate = false;
    return d;
}

std::vector<KotMiscDocument> stayCharges()
{
    KotMiscDocument call =
        charge("Misc", 21, {3, QStringLiteral("Telephone Charges")}, 1, "Room Service", "12.50", "101");
    call.lines.push_back(
        {QStringLiteral("Call"), 1.0, call.net, QStringLiteral("0832 555 0101\r\n3 min"), 0, {}});
    KotMiscDocument tea =
        charge("KOT", 11, {5, QStringLiteral("Room Service")}, 2, "Room Service", "40", "101");
    tea.lines.push_back({QStringLiteral("Tea"), 2.0, tea.net, {}, 5, {}});
    KotMiscDocument wash =
        charge("Misc", 22, {8, QStringLiteral("Guest's Laundry")}, 5, "Cash Bills", "30", "");
    wash.lines.push_back({QStringLiteral("Wash"), 3.0, Money::fromString(QStringLiteral("10")), {}, 0, {}});
    wash.lines.push_back({QStringLiteral("Press"), 1.0, Money::fromString(QStringLiteral("20")), {}, 0, {}});
    return {call, tea, wash};
}

class KotMiscPrintTest : public CompanyPrintTest
{
protected:
    void SetUp() override
    {
        CompanyPrintTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gFirmPhone = QStringLiteral("0832 555 0101");
    }
};

TEST_F(KotMiscPrintTest, StayTelephoneDetails)
{
    const std::vector<StatusRow> rows = documentRows(stayCharges(), {.lines = true, .linesCarryKeys = true});
    expectPdf("CustomerTeleDetails", viewerPrintTable(rows, true), viewerPrintCaption(rows, true),
              "teledetails");
}

TEST_F(KotMiscPrintTest, StatusWithMarking)
{
    expectPdf("rpt_teno_MiscKotStatus", markingPrintTable(markingRows(stayCharges())),
              QStringLiteral("Detailed KOT/Misc Report as on    ") +
                  periodText(QDate(2025, 3, 10), QStringLiteral("   To   "), QDate(2025, 3, 11)),
              "misckotstatus");
}

TEST_F(KotMiscPrintTest, CheckingOfBillsOnTheGenericLayout)
{
    const StatusWindowDescriptor& d = statusWindowDescriptor(QStringLiteral("frm_vuk_status_MISCKOTCOB"));
    const GridFormat format(d.format, d.shares, d.divisor);
    expectPdf("grid", gridPrintTable(lineRows(stayCharges()), format), d.caption, "checkingofbills");
}

} // namespace
