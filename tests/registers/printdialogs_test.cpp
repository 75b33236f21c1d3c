#include "registersfixture.h"

#include "registers/numberlist.h"
#include "registers/printdialog.h"
#include "registers/printrequest.h"
#include "registers/printsources.h"

#include "printing/reportsources.h"
#include "shell/commandhandover.h"

#include "common/clock.h"
#include "support/formtest.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using D = PrintDialogDescriptor;

QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromLatin1(t);
    return out;
}

TEST(NumberList, ItemsRangesAndRepeats)
{
    struct Case
    {
        const char* text;
        QStringList numbers;
    };
    const Case cases[] = {
        {"1-3,6", texts({"1", "2", "3", "6"})},
        {"3-1", {}},
        {"5-5", texts({"5"})},
        {"1-2-9", texts({"1", "2"})},
        {"-3", texts({"0", "1", "2", "3"})},
        {"4-", {}},
        {"-", texts({"0"})},
        {"1,,2,", texts({"1", "0", "2", "0"})},
        {"007, 7, 12A", texts({"7", "7", "12"})},
        {"2.5-3.5", texts({"2", "3", "4"})}, // bounds to the even neighbour
        {"1.50", texts({"1.5"})},
        {"   ", {}},
        {"9000000000-9000000001", texts({"9000000000", "9000000001"})},
    };
    for (const Case& c : cases) {
        const std::optional<QStringList> numbers = NumberList::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(numbers.has_value()) << c.text;
        EXPECT_EQ(*numbers, c.numbers) << c.text;
    }
    EXPECT_FALSE(NumberList::parse(QStringLiteral("1-10000,5")).has_value());
    EXPECT_FALSE(NumberList::parse(QStringLiteral("-9000000000000000000-9000000000000000000")).has_value());
    EXPECT_EQ(NumberList::parse(QStringLiteral("1-10000"))->size(), 10000);
    EXPECT_EQ(NumberList::wholeNumbers(texts({"3", "1.5", "0"})), (std::vector<qint64>{3, 0}));
}

TEST(PrintRequest, PeriodsNumbersAndTheirCaptions)
{
    const D& kots = printDialogDescriptor(QStringLiteral("frm_mobela_kot_list"));
    PrintChoices c{.from = QDate(2026, 12, 1), .to = QDate(2026, 12, 31)};
    PrintRequest r = buildPrintRequest(kots, c);
    EXPECT_TRUE(r.refusal.isEmpty());
    EXPECT_EQ(r.report, QStringLiteral("KOTBILL_multiplereports"));
    EXPECT_EQ(r.caption, QStringLiteral("KOT Charges report from Period 01/Dec/2026 to 31/Dec/2026"));
    ASSERT_TRUE(r.filter.dates.has_value());
    EXPECT_EQ(r.filter.dates->column, QStringLiteral("KOT.Kdate"));
    EXPECT_TRUE(r.filter.liveOnly);

    c.to = c.from.addDays(-1);
    EXPECT_EQ(buildPrintRequest(kots, c).refusal,
              QStringLiteral("Selected period is not proper from date must greater than to date"));

    c.byNumbers = true; // the period plays no part
    c.numbers = QStringLiteral("1-3,6");
    r = buildPrintRequest(kots, c);
    EXPECT_EQ(r.caption, QStringLiteral("KOT Charges report for KOT No 1, 2, 3, 6"));
    ASSERT_EQ(r.filter.numbers.size(), 1u);
    EXPECT_EQ(r.filter.numbers[0].values, (std::vector<qint64>{1, 2, 3, 6}));
    EXPECT_FALSE(r.filter.dates.has_value());
    for (const char* nothing : {"", "  ", "3-1", "4-"}) {
        c.numbers = QString::fromLatin1(nothing);
        EXPECT_EQ(buildPrintRequest(kots, c).refusal, QStringLiteral("Enter at least one number")) << nothing;
    }

    const D& calls = printDialogDescriptor(QStringLiteral("frm_mobela_phonecall_list"));
    c.numbers = QStringLiteral("0101,12");
    EXPECT_EQ(buildPrintRequest(calls, c).caption,
              QStringLiteral("EPABX Extension report for Extensions 101, 12"));

    const D& bills = printDialogDescriptor(QStringLiteral("frm_mobel_Hotel_bill_report"));
    PrintChoices p{.from = QDate(2026, 12, 1), .to = QDate(2026, 12, 1), .consolidated = true};
    r = buildPrintRequest(bills, p);
    EXPECT_EQ(r.report, QStringLiteral("rpt_hotel_bill_report_wodet"));
    EXPECT_EQ(r.filter.dates->column, QStringLiteral("HotelBILL.Bdate"));
}

TEST(PrintRequest, VoucherKindsAndModes)
{
    const D& receipts = printDialogDescriptor(QStringLiteral("frm_mobela_reciept_payment"));
    const D& instruments = printDialogDescriptor(QStringLiteral("frm_mobela_instrument_details"));
    struct Case
    {
        bool payments, receipts;
        QString kinds; // empty: no kind condition
    };
    const Case cases[] = {{true, true, {}},
                          {false, false, {}},
                          {true, false, QString(QChar(char16_t(160)))},
                          {false, true, QString(QChar(char16_t(161)))}};
    for (const Case& k : cases) {
        const PrintChoices c{.from = QDate(2026, 12, 1),
                             .to = QDate(2026, 12, 31),
                             .payments = k.payments,
                             .receipts = k.receipts};
        for (const D* d : {&receipts, &instruments}) {
            const PrintRequest r = buildPrintRequest(*d, c);
            EXPECT_EQ(r.filter.kinds.has_value(), !k.kinds.isEmpty());
            if (r.filter.kinds)
                EXPECT_EQ(r.filter.kinds->characters, k.kinds);
        }
    }
    PrintChoices c{.from = QDate(2026, 12, 1), .to = QDate(2026, 12, 31)};
    EXPECT_TRUE(buildPrintRequest(instruments, c).filter.numbers.empty()) << "no mode chosen: every mode";
    c.modes = {0, 3};
    const PrintRequest r = buildPrintRequest(instruments, c);
    ASSERT_EQ(r.filter.numbers.size(), 1u);
    EXPECT_EQ(r.filter.numbers[0].values, (std::vector<qint64>{0, 3}));
    EXPECT_EQ(r.report, QStringLiteral("rpt_instrument_information"));
}

class PrintSourceTest : public RegistersTest
{
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerPrintSources();
    }

    QStringList column(const char* report, const ReportFilter& filter, const char* name)
    {
        const ReportData data = (*ReportSources::find(QString::fromLatin1(report)))(filter);
        QStringList out;
        const ReportTable* t = data.first();
        for (int r = 0; r < t->rowCount(); ++r) {
            const QVariant v = t->value(r, QString::fromLatin1(name));
            out << (QString::fromLatin1(name) == QLatin1String("amount") ? Money::fromVariant(v).toString00()
                                                                         : v.toString());
        }
        return out;
    }
};

TEST_P(PrintSourceTest, FindTextMatchesLiterallyByCriterionAndColumn)
{
    const char* rows[][2] = {
        {"GOI", "Goa Dabolim"}, {"BOM", "Mumbai"}, {"B_M", "100% Air"}, {"O'H", "O'Hare"}, {"XGO", "Agra"}};
    qint64 id = 0;
    for (const auto& row : rows)
        db().exec(QStringLiteral(
                      "INSERT INTO airport_code (airport_id, airport_code, airport_desc) VALUES (?, ?, ?)"),
                  {++id, QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
    const D& d = printDialogDescriptor(QStringLiteral("frm_mobela_listof_airport"));
    using M = ReportFilter::Match;
    struct Case
    {
        int column;
        M match;
        const char* text;
        QStringList codes;
    };
    const Case cases[] = {
        {0, M::StartWith, " go ", texts({"GOI"})},
        {0, M::StartWith, "x", texts({"XGO"})},
        {0, M::EndWith, "o", texts({"XGO"})},
        {0, M::Phrase, "_", texts({"B_M"})},
        {1, M::Phrase, "%", texts({"B_M"})},
        {1, M::Exact, "o'hare", texts({"O'H"})},
        {1, M::Exact, "O'", texts({})},
        {1, M::All, "goa;agra", texts({"GOI", "XGO"})},
        {1, M::All, "goa;;zz", texts({"B_M", "BOM", "GOI", "O'H", "XGO"})}, // an empty part matches all
        {1, M::StartWith, "", texts({"B_M", "BOM", "GOI", "O'H", "XGO"})},
    };
    for (const Case& c : cases) {
        const PrintRequest r = buildPrintRequest(
            d, {.column = c.column, .match = c.match, .findText = QString::fromLatin1(c.text)});
        EXPECT_EQ(column("rpt_airportcode", r.filter, "code"), c.codes) << c.text;
    }
}

TEST_P(PrintSourceTest, VouchersLiveByKindAndModeAndCallsByExtensionText)
{
    addRoom(1);
    const qint64 stay = addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QStringLiteral("Asha")});
    addModeVoucher({.stay = stay, .lines = {{"Cash", "100"}, {"Draft", "5"}}});
    addModeVoucher({.stay = stay, .kind = QChar(char16_t(160)), .lines = {{"Cheque", "40"}}});
    addModeVoucher({.stay = stay, .lines = {{"Cash", "70"}}, .deleted = true});
    db().exec(
        QStringLiteral("UPDATE receipt_payment_details SET mode_of_pay_int = 3 WHERE mode_of_pay = 'Draft'"));
    db().exec(QStringLiteral(
        "UPDATE receipt_payment_details SET mode_of_pay_int = 1 WHERE mode_of_pay = 'Cheque'"));
    db().exec(
        QStringLiteral("UPDATE receipt_payment_details SET mode_of_pay_int = 0 WHERE mode_of_pay = 'Cash'"));

    const D& instruments = printDialogDescriptor(QStringLiteral("frm_mobela_instrument_details"));
    PrintChoices c{.from = QDate(2025, 3, 10), .to = QDate(2025, 3, 10)};
    EXPECT_EQ(column("rpt_instrument_information", buildPrintRequest(instruments, c).filter, "amount").size(),
              3);
    c.receipts = false;
    EXPECT_EQ(column("rpt_instrument_information", buildPrintRequest(instruments, c).filter, "kind"),
              texts({"Payment"}));
    c.receipts = true;
    c.modes = {0, 3};
    EXPECT_EQ(column("rpt_instrument_information", buildPrintRequest(instruments, c).filter, "mode"),
              texts({"Cash", "Draft"}));
    const D& consolidated = printDialogDescriptor(QStringLiteral("frm_mobela_reciept_payment"));
    EXPECT_EQ(
        column("rpt_reciept_payment_wodet",
               buildPrintRequest(consolidated, {.from = c.from, .to = c.to, .consolidated = true}).filter,
               "amount"),
        texts({"105.00", "40.00"}));

    db().exec(
        QStringLiteral("INSERT INTO PHONEdet (PHdetID, EXT2, PHDATE, PHDATETIME) VALUES (1, '101', ?, ?), "
                       "(2, '0101', ?, ?), (3, '12', ?, ?)"),
        {at(10), at(10, 9), at(10), at(10, 10), at(10), at(10, 11)});
    const D& calls = printDialogDescriptor(QStringLiteral("frm_mobela_phonecall_list"));
    EXPECT_EQ(column("rpt_TeleroomDetails",
                     buildPrintRequest(calls, {.byNumbers = true, .numbers = QStringLiteral("0101")}).filter,
                     "extension"),
              texts({"101"}));
}

TEST_P(PrintSourceTest, DialogOpensOnTheMenuPeriodAndEmptiesTheFindBoxAfterPrinting)
{
    Clock::freeze(QDateTime(QDate(2028, 2, 10), QTime(9, 0)));
    gReportPeriod = QStringLiteral("1");
    PrintDialog kots(printDialogDescriptor(QStringLiteral("frm_mobela_kot_list")));
    EXPECT_EQ(FormTest::find<QDateEdit>(kots, "from_date")->date(), QDate(2028, 2, 1));
    EXPECT_EQ(FormTest::find<QDateEdit>(kots, "to_date")->date(), QDate(2028, 2, 29));
    EXPECT_FALSE(FormTest::find<QLineEdit>(kots, "txt_bill_no")->isEnabled());
    FormTest::find<QRadioButton>(kots, "Opt_pattern(1)")->setChecked(true);
    EXPECT_TRUE(FormTest::find<QLineEdit>(kots, "txt_bill_no")->isEnabled());
    EXPECT_FALSE(FormTest::find<QDateEdit>(kots, "from_date")->isEnabled());
    FormTest::find<QPushButton>(kots, "cmd_print")->click();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Enter at least one number")));

    PrintDialog guests(printDialogDescriptor(QStringLiteral("frm_nolvia_mastguest")));
    FormTest::type(guests, "txt_find", QStringLiteral("asha"));
    FormTest::find<QPushButton>(guests, "Cmd_refresh")->click();
    EXPECT_TRUE(FormTest::find<QLineEdit>(guests, "txt_find")->text().isEmpty());
    Clock::unfreeze();
    gReportPeriod.clear();
}

FO_DB_TEST_SUITE(PrintSourceTest);

} // namespace
