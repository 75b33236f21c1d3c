/*
 * Checks the sales figures by period, time slot, item, outlet and mode of payment. The period,
 * bill filter and slot functions are tried on tables of cases without a database; the windows are
 * tried on stored bills. A window test stores its bills with bill(), gets a window with outlets
 * and dates set from open(), calls FillList() and compares the grid and totals as text. Changed
 * controls are followed by another FillList() before the grid is read again. The clock stands
 * still at 11 March 2025, 10:00, during the window tests.
 */
#include "kotmiscfixture.h"

#include "registers/salesmembers.h"
#include "registers/salesperiods.h"
#include "registers/statuswindow.h"

#include "common/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Joins each label with the day number of the period's last date, as in "Apr/2025 30", so one
// comparison covers the text, the end and the number of periods.
QStringList periodTexts(const SalesPeriods& p)
{
    QStringList out;
    for (const SalesPeriod& period : p.periods())
        out << period.text + QStringLiteral(" ") + period.last.toString(QStringLiteral("d"));
    return out;
}

} // namespace

TEST(SalesPeriods, MonthsAndDaysBothEndsIncluded)
{
    struct Case
    {
        PeriodUnit unit;
        QDate from;
        QDate to;
        QStringList expected; // text and the last day's number
    };
    // Months are taken whole: 15 March to 10 May gives three full months, and a single day in
    // February 2024 gives the month up to the 29th. A From after To gives no periods at all.
    const Case cases[] = {
        {PeriodUnit::Month,
         QDate(2025, 3, 15),
         QDate(2025, 5, 10),
         {"Mar/2025 31", "Apr/2025 30", "May/2025 31"}},
        {PeriodUnit::Month, QDate(2024, 2, 10), QDate(2024, 2, 10), {"Feb/2024 29"}},
        {PeriodUnit::Month, QDate(2024, 12, 31), QDate(2025, 1, 1), {"Dec/2024 31", "Jan/2025 31"}},
        {PeriodUnit::Day,
         QDate(2024, 2, 28),
         QDate(2024, 3, 1),
         {"28/Feb/2024 28", "29/Feb/2024 29", "01/Mar/2024 1"}},
        {PeriodUnit::Day, QDate(2025, 3, 11), QDate(2025, 3, 10), {}},
        {PeriodUnit::Month, QDate(2025, 5, 1), QDate(2025, 4, 30), {}},
    };
    for (const Case& c : cases) {
        const SalesPeriods p(c.unit, c.from, c.to);
        EXPECT_EQ(periodTexts(p), c.expected) << c.from.toString().toStdString();
    }
    const SalesPeriods months(PeriodUnit::Month, QDate(2025, 3, 15), QDate(2025, 5, 10));
    // The ends are those of the widened months, not the dates passed in. The index counts from 0,
    // so 30 April falls in period 1, and 1 June, a day past the end, gives -1.
    EXPECT_EQ(months.first(), QDate(2025, 3, 1));
    EXPECT_EQ(months.last(), QDate(2025, 5, 31));
    EXPECT_EQ(months.indexOf(QDate(2025, 4, 30)), 1);
    EXPECT_EQ(months.indexOf(QDate(2025, 6, 1)), -1);
    EXPECT_EQ(SalesPeriods(PeriodUnit::Day, QDate(2024, 2, 28), QDate(2024, 3, 1)).indexOf(QDate(2024, 3, 1)),
              2);
}

// The flag tells whether a bill is complimentary, and it may be Null. A Null flag is neither yes
// nor no, so a single ticked box drops the bill. No box ticked means the same as both: nothing is
// filtered out.
TEST(SalesPeriods, IncludeFilterKeepsOneFlagOnlyWhenExactlyOneBoxIsTicked)
{
    const std::optional<bool> yes = true, no = false, null;
    struct Case
    {
        bool general;
        bool complimentary;
        bool keepsYes, keepsNo, keepsNull;
    };
    const Case cases[] = {
        {true, false, false, true, false},
        {false, true, true, false, false},
        {true, true, true, true, true},
        {false, false, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IncludedBill(yes, c.general, c.complimentary), c.keepsYes);
        EXPECT_EQ(IncludedBill(no, c.general, c.complimentary), c.keepsNo);
        EXPECT_EQ(IncludedBill(null, c.general, c.complimentary), c.keepsNull);
    }
}

// The ten boxes are five pairs of start and end hours, and the result is the index of the pair. A
// start belongs to its slot and an end does not: 10:59:59 is in slot 0, 11:00 in slot 1. The
// default last pair, 23 to 7, runs over midnight and so takes both 23:00 and 6:59:59.
TEST(SalesPeriods, SlotOfEachSideOfABoundary)
{
    const SlotBoxes loaded = kDefaultSlotBoxes;
    // Equal start and end hours stand for the whole day. 12:00 also lies within the second pair,
    // 11 to 16, yet slot 0 is expected: the first match wins.
    const SlotBoxes wholeDay{7, 7, 11, 16, 16, 19, 19, 23, 23, 7};
    // An end of 24 reaches to the last second of the day. 6:00 lies outside 7 to 24 and is caught
    // by the next pair, 0 to 0, which again is a whole day.
    const SlotBoxes toMidnight{7, 24, 0, 0, 0, 0, 0, 0, 0, 7};
    // The pairs leave hours uncovered between them: 9:30 falls between 8 to 9 and 10 to 11 and
    // gets -1.
    const SlotBoxes gaps{8, 9, 10, 11, 12, 13, 14, 15, 16, 8};
    struct Case
    {
        const SlotBoxes* boxes;
        QTime time;
        int slot;
    };
    const Case cases[] = {
        {&loaded, QTime(6, 59, 59), 4},      {&loaded, QTime(7, 0), 0},
        {&loaded, QTime(10, 59, 59), 0},     {&loaded, QTime(11, 0), 1},
        {&loaded, QTime(23, 0), 4},          {&loaded, QTime(0, 0), 4},
        {&loaded, QTime(23, 59, 59), 4},     {&loaded, QTime(), 4},
        {&wholeDay, QTime(12, 0), 0},        {&wholeDay, QTime(3, 0), 0},
        {&toMidnight, QTime(23, 59, 59), 0}, {&toMidnight, QTime(6, 0), 1},
        {&gaps, QTime(9, 30), -1},           {&gaps, QTime(8, 59, 59), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotOf(c.time, *c.boxes), c.slot) << c.time.toString().toStdString();
}

TEST(SalesPeriods, SlotBoxEditsCascade)
{
    using B = SlotBoxes;
    struct Case
    {
        int index;
        const char* text;
        B expected;
    };
    // Every case starts from the default boxes. A new end is copied to the start after it, even
    // downwards: 14 in box 3 takes box 4 from 16 to 14. Later boxes are only raised, so 17 in box
    // 1 lifts boxes 2 to 4 and leaves the 19 alone. A new start moves no later end, but box 0
    // carries box 9 with it. Text is read by its leading number and rounded, 13.6h giving 14; no
    // number or a negative one gives 0.
    const Case cases[] = {
        {5, "30", {7, 11, 11, 16, 16, 24, 24, 24, 24, 7}}, // above 24, raised on towards box 8
        {9, "5", {7, 11, 11, 16, 16, 19, 19, 23, 23, 7}},  // box 9 always equals box 0
        {0, "6", {6, 11, 11, 16, 16, 19, 19, 23, 23, 6}},
        {1, "12", {7, 12, 12, 16, 16, 19, 19, 23, 23, 7}},
        {1, "17", {7, 17, 17, 17, 17, 19, 19, 23, 23, 7}},
        {2, "abc", {7, 11, 0, 16, 16, 19, 19, 23, 23, 7}},
        {3, "13.6h", {7, 11, 11, 14, 14, 19, 19, 23, 23, 7}},
        {4, "-3", {7, 11, 11, 16, 0, 19, 19, 23, 23, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditSlotBox(kDefaultSlotBoxes, c.index, QString::fromLatin1(c.text)), c.expected)
            << c.index << " " << c.text;
}

namespace {

// Bills of the room service (5) and kitchen (7) tickets and the misc outlet 4 in March and April.
class SalesTest : public KotMiscTest
{
protected:
    void SetUp() override
    {
        KotMiscTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked
        // for here. TearDown runs even then, which means unfreeze() is also reached when nothing
        // was frozen.
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::freeze(QDateTime(QDate(2025, 3, 11), QTime(10, 0)));
    }
    void TearDown() override
    {
        Clock::unfreeze();
        KotMiscTest::TearDown();
    }

    // Stores the document through the fixture, then sets its time with a separate UPDATE. The
    // outlet decides the table: tickets go to KOT, the rest to Misc_exp, each with its own key
    // column.
    void bill(const ChargeDoc& d, const QTime& time)
    {
        const bool ticket = OutletKeepsTickets(d.outlet, std::nullopt); // the fixed outlets and 4
        ticket ? addKot(d) : addMisc(d);
        db().exec(QStringLiteral("UPDATE %1 SET Ktime = ? WHERE %2 = ?")
                      .arg(ticket ? QStringLiteral("KOT") : QStringLiteral("Misc_exp"),
                           ticket ? QStringLiteral("KOT_id") : QStringLiteral("Misc_exp_ID")),
                  {time, d.id});
    }

    // Sets the window up but does not fill it; the caller does that once its other controls are
    // set.
    std::unique_ptr<StatusWindow> open(const char* name, std::initializer_list<qint64> outlets,
                                       const QDate& from, const QDate& to)
    {
        auto w = std::make_unique<StatusWindow>(statusWindowDescriptor(QString::fromLatin1(name)));
        // Relies on the outlets being listed in id order from 1 without gaps, so that outlet 5 is
        // row 4. The id must be in the list, as the item is used unchecked.
        for (qint64 id : outlets)
            w->outletList()->item(int(id - 1))->setSelected(true);
        w->fromPicker()->setDate(from);
        w->toPicker()->setDate(to);
        return w;
    }

    // Gives one string per row with the cells parted by bars. A cell without an item reads like an
    // empty one, so "2|Feb/2025|||||30.00" means four empty slots and an amount in the fifth.
    static QStringList rowsOf(QTableWidget* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            out << cells.join(u'|');
        }
        return out;
    }

    // The box must exist under exactly this name, because the result of the search is used
    // unchecked.
    QString box(StatusWindow& w, const char* name)
    {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
};

} // namespace

TEST_P(SalesTest, TimeSlotsByMonthOutletByOutlet)
{
    // The first two bills sit on the first and last second of the 7 to 11 slot and add up to
    // 150.50. The bill at 11:00 is already in the next slot.
    bill({.id = 1, .outlet = 5, .date = QDate(2025, 3, 2), .net = "100"}, QTime(7, 0));
    bill({.id = 2, .outlet = 5, .date = QDate(2025, 3, 20), .net = "50.5"}, QTime(10, 59, 59));
    bill({.id = 3, .outlet = 5, .date = QDate(2025, 3, 21), .net = "0"}, QTime(12, 0)); // no amount
    bill({.id = 4, .outlet = 5, .date = QDate(2025, 2, 27), .net = "30"}, QTime(23, 30));
    bill({.id = 5, .outlet = 4, .date = QDate(2025, 3, 5), .net = "20"}, QTime(11, 0));
    // Falls in the widened range but stays out while only general bills count. It is the one row
    // of the daily list further down, where no box is ticked.
    bill({.id = 6, .outlet = 5, .date = QDate(2025, 4, 1), .complimentary = 1, .net = "70"}, QTime(8, 0));
    bill({.id = 7, .outlet = 5, .date = QDate(2025, 4, 2), .deleted = true}, QTime(8, 0));

    auto w = open("frm_vuk_status_MISCKOTTimeWise", {5, 4}, QDate(2025, 2, 15), QDate(2025, 4, 10));
    w->FillList();
    EXPECT_EQ(w->fromPicker()->date(), QDate(2025, 2, 1)); // whole months
    EXPECT_EQ(w->toPicker()->date(), QDate(2025, 4, 30));
    // March first (outlet 4 comes first in the list), then February, which only the later outlet has;
    // April's bill is complimentary.
    EXPECT_EQ(rowsOf(w->grid()), (QStringList{"1|Mar/2025|150.50|20.00|||", "2|Feb/2025|||||30.00"}));
    // The boxes hold the column sums of the slots here, whatever their names suggest: txtCash has
    // 7 to 11, TxtRoomServ 11 to 16 and TxtCredirCards 23 to 7.
    EXPECT_EQ(box(*w, "txtCash"), QStringLiteral("150.50"));
    EXPECT_EQ(box(*w, "TxtRoomServ"), QStringLiteral("20.00"));
    EXPECT_EQ(box(*w, "TxtCredirCards"), QStringLiteral("30.00"));
    EXPECT_EQ(box(*w, "TxtCompl"), QStringLiteral("0.00"));

    // Daily, every bill; a slot box moved shows in the headings at the next refresh.
    w->findChild<QRadioButton*>(QStringLiteral("Opt_month(1)"))->click();
    w->findChild<QCheckBox*>(QStringLiteral("ChkGeneral"))->setChecked(false);
    w->fromPicker()->setDate(QDate(2025, 4, 1));
    QLineEdit* end1 = w->findChild<QLineEdit*>(QStringLiteral("txttime(1)"));
    end1->selectAll();
    // Typed without Enter and without leaving the box, so the limit of 24 and the changes to the
    // later boxes have to take effect while typing.
    QTest::keyClicks(end1, QStringLiteral("30"));
    EXPECT_EQ(end1->text(), QStringLiteral("24"));
    EXPECT_EQ(box(*w, "txttime(8)"), QStringLiteral("24"));
    EXPECT_EQ(box(*w, "txttime(9)"), QStringLiteral("7"));
    w->FillList();
    EXPECT_EQ(w->grid()->horizontalHeaderItem(2)->text(), QStringLiteral("7 to 24"));
    // To still stands at 30 April from the widening above, yet there is a single row: days without
    // sales are left out, and the bill of 2 April is deleted.
    EXPECT_EQ(rowsOf(w->grid()), (QStringList{"1|01/Apr/2025|70.00||||"}));

    // To before From: nothing read.
    w->fromPicker()->setDate(QDate(2025, 4, 11));
    w->toPicker()->setDate(QDate(2025, 4, 10));
    w->FillList();
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_EQ(box(*w, "txtCash"), QStringLiteral("0.00"));
}

// Both dates widen to whole months. That brings in the bill of 2 March, before From, and would
// bring in the one of 9 April too, were it not complimentary.
TEST_P(SalesTest, ItemsPerOutletAndOutletTotalsPerPeriod)
{
    bill({.id = 1, .outlet = 5, .date = QDate(2025, 3, 2), .amount = "40", .net = "40"}, QTime(9, 0));
    bill({.id = 2, .outlet = 7, .date = QDate(2025, 3, 9), .amount = "25", .net = "25"}, QTime(9, 0));
    bill({.id = 3, .outlet = 7, .date = QDate(2025, 4, 9), .complimentary = 1, .amount = "99", .net = "99"},
         QTime(9, 0));
    addKotLine(1, 1, 2, "30");   // Tea
    addKotLine(1, 2, 0.5, "10"); // Soup
    addKotLine(2, 1, 1.25, "25");
    addKotLine(3, 1, 9, "99");

    auto w = open("frm_vuk_status_MISCKOTItemWise", {5, 7}, QDate(2025, 3, 5), QDate(2025, 4, 2));
    w->FillList();
    // Items are summed for each outlet, so Tea of the room service and Tea of the kitchen stay
    // apart. Within an outlet they come by name, Soup before Tea.
    EXPECT_EQ(rowsOf(w->grid()),
              (QStringList{"1|Soup|0.5|10.00||2", "2|Tea|2|30.00||1", "3|Tea|1.25|25.00||1"}));
    auto* outlets = w->findChild<QTableWidget*>(QStringLiteral("b_flexgrid2"));
    EXPECT_EQ(rowsOf(outlets),
              (QStringList{"1|Mar/2025|40.00|Room Service||", "2|Mar/2025|25.00|Kitchen||"}));
    EXPECT_EQ(outlets->horizontalHeaderItem(1)->text(), QStringLiteral("Sales Period"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblsalesper"))->text(),
              QStringLiteral("Total Sales : 65.00"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblsalesamt"))->text(),
              QStringLiteral("Total Sales : 65.00"));
    // The quantities 0.5, 2 and 1.25 make 3.75, and the label shows the sum rounded to a whole
    // number.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblsalesqty"))->text(), QStringLiteral("Total Qty : 4"));

    const ReportTable print = SalesSums::itemPrintTable(w->shownRows());
    ASSERT_EQ(print.rowCount(), 3);
    EXPECT_EQ(print.value(2, QStringLiteral("tempF_3")).toLongLong(), 3);
    // The print table keeps the exact quantity, unlike the rounded total in the label.
    EXPECT_DOUBLE_EQ(print.value(2, QStringLiteral("tempF_1")).toDouble(), 1.25);

    // Only the complimentary bills.
    w->findChild<QCheckBox*>(QStringLiteral("ChkGeneral"))->setChecked(false);
    w->findChild<QCheckBox*>(QStringLiteral("chkComp"))->setChecked(true);
    w->findChild<QRadioButton*>(QStringLiteral("Opt_month(1)"))->click();
    w->fromPicker()->setDate(QDate(2025, 4, 9));
    w->toPicker()->setDate(QDate(2025, 4, 9));
    w->FillList();
    EXPECT_EQ(rowsOf(w->grid()), (QStringList{"1|Tea|9|99.00||1"}));
    EXPECT_EQ(rowsOf(outlets), (QStringList{"1|09/Apr/2025|99.00|Kitchen||"}));
    EXPECT_EQ(outlets->horizontalHeaderItem(1)->text(), QStringLiteral("Sales Date"));

    w->outletList()->clearSelection();
    w->FillList();
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_EQ(outlets->rowCount(), 0);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblsalesamt"))->text(),
              QStringLiteral("Total Sales : 0.00"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblsalesqty"))->text(), QStringLiteral("Total Qty : 0"));

    // No kind on the rows: nothing opens, the question still comes.
    m_ui.answerNext(UiService::Answer::No);
    w->member().activate(*w, 0);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Do you want to refresh data"));
}

TEST_P(SalesTest, ModesAndUsersGroupedIgnoringCaseAndBlanks)
{
    db().exec(
        QStringLiteral("INSERT INTO login (log_id, loginID, name, level) VALUES (9, 'aa', 'aaron', 'user')"));
    // No bill here has a date of its own; the default of ChargeDoc must be 10 March, the only day
    // the window is opened for.
    bill({.id = 1, .outlet = 5, .mode = QStringLiteral("Cash Bills"), .net = "10"}, QTime(9, 0));
    bill({.id = 2, .outlet = 5, .mode = QStringLiteral(" cash bills  "), .net = "5"}, QTime(9, 0));
    bill({.id = 3, .outlet = 5, .mode = QStringLiteral("Credit Card"), .net = "7"}, QTime(9, 0));
    bill({.id = 4, .outlet = 4, .mode = QStringLiteral("CASH BILLS"), .net = "3"}, QTime(9, 0));
    bill({.id = 5, .outlet = 4, .mode = QStringLiteral("G/L Accounts"), .net = "8"},
         QTime(9, 0)); // not chosen
    db().exec(QStringLiteral("UPDATE KOT SET id = 9 WHERE KOT_id = 3"));
    db().exec(QStringLiteral("UPDATE Misc_exp SET id = 99 WHERE Misc_exp_ID = 4")); // no such user

    auto w = open("frm_vuk_status_MISCKOTCatWise", {4, 5}, QDate(2025, 3, 10), QDate(2025, 3, 10));
    w->FillList();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select At Least One Mode of Payment"));
    EXPECT_EQ(w->grid()->rowCount(), 0);

    auto* modes = w->findChild<QListWidget*>(QStringLiteral("cmb_modpay"));
    ASSERT_EQ(modes->count(), 5);
    // The two rows are the cash and credit card modes. G/L Accounts stays unselected, which keeps
    // the 8.00 of bill 5 out.
    modes->item(0)->setSelected(true);
    modes->item(4)->setSelected(true);
    w->FillList();
    // The two room service bills of 10 and 5 become one row of 15.00, although their modes differ
    // in case and blanks; the list's own spelling is shown. The bill of the unknown user 99 is
    // kept, with an empty user cell.
    EXPECT_EQ(rowsOf(w->grid()),
              (QStringList{"Other Charges||Cash Bills|3.00", "Room Service|Asha|Cash Bills|15.00",
                           "Room Service|aaron|Credit Card|7.00"}));
    // Letter case counts: "Asha" before "aaron".
    w->findChild<QRadioButton*>(QStringLiteral("OptReportFormat(1)"))->setChecked(true);
    w->FillList();
    EXPECT_EQ(rowsOf(w->grid()),
              (QStringList{"Other Charges||Cash Bills|3.00", "Room Service|Asha|Cash Bills|15.00",
                           "Room Service|aaron|Credit Card|7.00"}));
    w->findChild<QRadioButton*>(QStringLiteral("OptReportFormat(0)"))->setChecked(true);
    w->FillList();
    EXPECT_EQ(w->grid()->item(2, 0)->text(), QStringLiteral("Room Service"));
    w->outletList()->clearSelection(); // modes but no outlet: an empty list and no message
    // The number of messages is compared because the text of the last one would still be there
    // from earlier and could not show that nothing new was asked.
    const size_t asked = m_ui.messages().size();
    w->FillList();
    EXPECT_EQ(w->grid()->rowCount(), 0);
    EXPECT_EQ(m_ui.messages().size(), asked);
}

TEST_P(SalesTest, ConsolidatedByOutletPeriodAndMode)
{
    bill({.id = 1,
          .outlet = 5,
          .date = QDate(2025, 3, 2),
          .mode = QStringLiteral("Room Service"),
          .net = "10"},
         QTime(9, 0));
    bill({.id = 2,
          .outlet = 5,
          .date = QDate(2025, 3, 3),
          .mode = QStringLiteral(" ROOM service "),
          .net = "5"},
         QTime(9, 0));
    bill({.id = 3, .outlet = 5, .date = QDate(2025, 3, 4), .mode = QStringLiteral("Cash Bills"), .net = "6"},
         QTime(9, 0));
    bill({.id = 4, .outlet = 5, .date = QDate(2025, 3, 5), .mode = QStringLiteral("Cash Bills"), .net = "-6"},
         QTime(9, 0)); // the cash sum is 0: no row
    // A mode that is none of the named ones is counted in the first amount column, so these 2.00
    // show up under txtCash.
    bill({.id = 5, .outlet = 4, .date = QDate(2025, 3, 6), .mode = QStringLiteral("odd"), .net = "2"},
         QTime(9, 0));
    bill({.id = 6,
          .outlet = 4,
          .date = QDate(2025, 3, 7),
          .complimentary = std::nullopt,
          .mode = QStringLiteral("Credit Card"),
          .net = "4"},
         QTime(9, 0)); // a Null flag: only when every bill counts

    auto w =
        open("frm_vuk_status_MISCKOTChannelWiseConsolidat", {5, 4}, QDate(2025, 3, 1), QDate(2025, 3, 31));
    w->FillList();
    EXPECT_EQ(rowsOf(w->grid()), (QStringList{"1|Mar/2025|2.00||||", "2|Mar/2025||15.00|||"}));
    EXPECT_EQ(box(*w, "TxtRoomServ"), QStringLiteral("15.00"));
    EXPECT_EQ(box(*w, "txtCash"), QStringLiteral("2.00"));

    // Now neither box is ticked, so every bill counts, and the one with the Null flag adds a third
    // row.
    w->findChild<QCheckBox*>(QStringLiteral("ChkGeneral"))->setChecked(false);
    w->FillList();
    EXPECT_EQ(w->grid()->rowCount(), 3);
    EXPECT_EQ(box(*w, "TxtCredirCards"), QStringLiteral("4.00"));
    const ReportTable print = SalesSums::periodModePrintTable(w->shownRows());
    // Outlet 4 has two rows for the same month, one for each mode, credit card first. The room
    // service row comes last, and its cash column reads as 0.
    ASSERT_EQ(print.rowCount(), 3);
    EXPECT_EQ(print.value(0, QStringLiteral("tempc_1")).toString(), QStringLiteral("Mar/2025"));
    EXPECT_DOUBLE_EQ(print.value(0, QStringLiteral("tempF_4")).toDouble(), 4.0); // credit card
    EXPECT_DOUBLE_EQ(print.value(2, QStringLiteral("tempF_2")).toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(print.value(2, QStringLiteral("tempF_1")).toDouble(), 0.0);
}

FO_DB_TEST_SUITE(SalesTest);
