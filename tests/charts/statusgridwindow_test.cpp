#include "reportsfixture.h"

#include "charts/charthandover.h"
#include "charts/statusgriddescriptor.h"
#include "charts/statusgridwindow.h"

#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"
#include "shell/workingoutlet.h"

#include "common/clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// What a stand-in window read of the hand-over values when it opened.
struct Opened
{
    QString window;
    QString room;
    QString date;
    qint64 stayId = 0;
    QString chartDate;
    int filterOn = 0;
    int kotMis = 0;
    QString kots;
};

const char* const kStandIns[] = {
    "frm_vuk_reserv",  "frm_vuk_walkin",           "frm_vuk_notINuse",
    "frm_vuk_Banquet", "frm_teno_payment",         "frm_teno_KOT",
    "frm_teno_MisExp", "frm_teno_Occupancy_Chart", "frm_vuk_status_MISCKOTdetailedDisp",
    kOutletPicker};

// Rooms 101 and 102 with a walk-in in 101 for the nights of the 9th to the 11th; the clock on the 10th.
class StatusGridWindowTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The base set-up can skip or fail, and returning here keeps the rest from working on a
        // fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(10, 30)));
        addRoomType();
        addRoom(1);
        addRoom(2);
        stay = addStay({.kind = StayKind::WalkIn,
                        .room = 1,
                        .plannedIn = QDate(2025, 3, 9),
                        .plannedOut = QDate(2025, 3, 12),
                        .realIn = at(9, 14),
                        .firstName = "Ann"});
        registerChartsWindows();
        for (const char* name : kStandIns)
            m_standIns.add(QString::fromLatin1(name), [this](const QString& window) {
                // The values are copied while the window opens, because the caller resets some of
                // them afterwards: gChartStayId, for one, is back at -1 once a double-click is
                // done.
                m_opened.push_back({window, gChartRoomNumber, gChartDate, gChartStayId, gStatusChartDate,
                                    gChannelFilterOn, gChannelKotMis, gBillKotIds});
                // The picker returns its choice through this global; m_pick left at 0 stands for
                // closing it without a choice.
                if (window == QLatin1String(kOutletPicker))
                    gActiveChannelId = m_pick;
            });
    }

    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        auto* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    static void doubleClick(StatusGridWindow& w, int row, int column)
    {
        // The cell is made current before its position is read, since scrolling to it would change
        // the viewport positions.
        w.setCurrentCell(row, column);
        QTableView* view = w.view();
        // The day's own place: inside a merged run the view's rectangle is the whole run's.
        const QRect cell(view->columnViewportPosition(column), view->rowViewportPosition(row),
                         view->columnWidth(column), view->rowHeight(row));
        // The view opens only the cell the first click of the pair pressed.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static std::pair<int, int> current(StatusGridWindow& w)
    {
        const QModelIndex i = w.view()->currentIndex();
        return {i.row(), i.column()};
    }

    qint64 stay = 0;
    qint64 m_pick = 0;
    StandInWindows m_standIns;
    std::vector<Opened> m_opened;
};

TEST_P(StatusGridWindowTest, DayGridOpensTheStayRebuildsAndRestoresTheCell)
{
    StatusGridWindow w(dayStatusGridDescriptor());
    w.resize(900, 600);
    w.show();
    ASSERT_EQ(w.loaded(), -1);
    EXPECT_EQ(w.grid().slotColumns(), 12); // the 7th to the 18th
    EXPECT_TRUE(find<QCheckBox>(w, "Chkmerged")->isChecked());
    // Showing the window may already have built the grid, so later checks count from here and not
    // from zero.
    const int builds = w.buildCount();

    // The first day of Ann's merged run, the 9th in column 3.
    doubleClick(w, 1, 3);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].window, "frm_vuk_walkin");
    EXPECT_EQ(m_opened[0].room, "101");
    EXPECT_EQ(m_opened[0].stayId, stay);
    EXPECT_EQ(w.buildCount(), builds + 1);
    EXPECT_EQ(m_opened[0].date, "09/Mar/2025");
    EXPECT_EQ(current(w), std::make_pair(1, 3));
    EXPECT_EQ(find<QLabel>(w, "lbldated")->text(), "Dated : 09/Mar/2025");
    EXPECT_EQ(gChartStayId, -1);

    // Enter opens the free room's walk-in and leaves the position to the rebuild.
    w.setCurrentCell(2, 5);
    QTest::keyClick(w.view(), Qt::Key_Return);
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1].window, "frm_vuk_walkin");
    EXPECT_EQ(m_opened[1].date, "11/Mar/2025");
    EXPECT_EQ(m_opened[1].stayId, 0);
    EXPECT_EQ(w.buildCount(), builds + 2);
    EXPECT_NE(current(w), std::make_pair(2, 5));

    // A heading cell opens nothing.
    w.setCurrentCell(0, 4);
    QTest::keyClick(w.view(), Qt::Key_Return);
    EXPECT_EQ(m_opened.size(), 2u);
}

// A clerk clicks and keys through a merged run: each acts on the day under the pointer or cursor.
TEST_P(StatusGridWindowTest, AMergedRunIsWorkedDayByDay)
{
    const qint64 kot = addCharge("KOT", "KOT_id", stay, at(10, 13)); // the 10th's hotel day only
    StatusGridWindow w(dayStatusGridDescriptor());
    w.resize(900, 600);
    w.show();
    w.activateWindow();
    // The keys below go to the application's focus widget, which is the view only when this window
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.loaded(), -1);
    QTableView* view = w.view();
    ASSERT_EQ(view->columnSpan(1, 3), 3); // Ann's 9th to 11th, merged
    // Built from the column's own position and width, so it points at one day even where the view
    // draws three as one cell.
    const auto dayCentre = [view](int column) {
        return QRect(view->columnViewportPosition(column), view->rowViewportPosition(1),
                     view->columnWidth(column), view->rowHeight(1))
            .center();
    };
    const auto dated = [&w] { return find<QLabel>(w, "lbldated")->text(); };

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, dayCentre(4));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, dayCentre(4));
    EXPECT_EQ(dated(), "Dated : 10/Mar/2025");
    ASSERT_EQ(QApplication::focusWidget(), view);
    // Right has to move one day inside the merged run, from the 10th to the 11th, and not jump
    // past its end. Two steps left then reach the 9th.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(dated(), "Dated : 11/Mar/2025");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(dated(), "Dated : 09/Mar/2025");

    // The Open buttons take the clicked day.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, dayCentre(4));
    QTest::mouseClick(find<QPushButton>(w, "Cmd_Op_reserv"), Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].window, "frm_vuk_reserv");
    EXPECT_EQ(m_opened[0].date, "10/Mar/2025");

    // With the bill status ticked, a double-click on the 10th shows that day's KOT; on the 9th, none.
    QTest::mouseClick(find<QCheckBox>(w, "ChkdispStatus"), Qt::LeftButton);
    ASSERT_TRUE(find<QCheckBox>(w, "ChkdispStatus")->isChecked());
    // Column 3 is the 9th and column 4 the 10th. The list grows from one entry to two over both
    // double-clicks, so the 9th opened nothing, not even the stay.
    for (int column : {3, 4}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, dayCentre(column));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, dayCentre(column));
    }
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1].window, "frm_vuk_status_MISCKOTdetailedDisp");
    EXPECT_EQ(m_opened[1].kots, QString::number(kot));
}

TEST_P(StatusGridWindowTest, SlotGridKeepsItsGridAfterAWindow)
{
    StatusGridWindow w(slotStatusGridDescriptor());
    w.resize(900, 600);
    w.show();
    ASSERT_EQ(w.grid().slotColumns(), 12);
    const int builds = w.buildCount();
    // Room rows start at 2; room 102 on the 10th's second slot.
    doubleClick(w, 3, 6);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].room, "102");
    EXPECT_EQ(m_opened[0].date, "10/Mar/2025");
    EXPECT_EQ(w.buildCount(), builds);
    EXPECT_EQ(current(w), std::make_pair(3, 6));

    find<QPushButton>(w, "Cmd_Op_reserv")->click();
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1].window, "frm_vuk_reserv");
    EXPECT_EQ(w.buildCount(), builds);
}

TEST_P(StatusGridWindowTest, TariffGridFindsTheStayOnTheDay)
{
    StatusGridWindow w(tariffStatusGridDescriptor());
    w.show();
    ASSERT_EQ(w.grid().slotColumns(), 9);
    EXPECT_EQ(w.grid().text(1, 1), "1500.46\n2000.00");
    const int builds = w.buildCount();
    // This grid starts on the 10th, so column 5 is the 14th. Its cells show prices and not guests,
    // yet the stay of that day is still handed over; a free day gives -1 here, where the day grid
    // gives 0.
    doubleClick(w, 1, 1); // the 10th, Ann's walk-in
    doubleClick(w, 1, 5); // the 14th, free
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0].window, "frm_vuk_walkin");
    EXPECT_EQ(m_opened[0].stayId, stay);
    EXPECT_EQ(m_opened[1].stayId, -1);
    EXPECT_EQ(w.buildCount(), builds);
}

TEST_P(StatusGridWindowTest, OutletSearchClosedWithoutAPick)
{
    StatusGridWindow w(dayStatusGridDescriptor());
    w.show();
    const int builds = w.buildCount();
    // With m_pick at 0 the picker is the one window that opens, and the KOT window does not
    // follow. The grid is rebuilt all the same.
    find<QPushButton>(w, "CMD_KOT")->click();
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].window, QLatin1String(kOutletPicker));
    EXPECT_EQ(m_opened[0].filterOn, -1);
    EXPECT_EQ(m_opened[0].kotMis, 1);
    EXPECT_EQ(w.buildCount(), builds + 1);

    // With an outlet chosen, one click opens two windows, the picker and then the expense window,
    // which brings the list to three. The chosen outlet and the filter are cleared again
    // afterwards.
    m_pick = 4;
    find<QPushButton>(w, "CMD_MISC")->click();
    ASSERT_EQ(m_opened.size(), 3u);
    EXPECT_EQ(m_opened[1].kotMis, 0);
    EXPECT_EQ(m_opened[2].window, "frm_teno_MisExp");
    EXPECT_EQ(gActiveChannelId, 0);
    EXPECT_EQ(gChannelFilterOn, 0);

    find<QPushButton>(w, "CmdReceipt")->click();
    EXPECT_EQ(m_opened.back().window, "frm_teno_payment");
    EXPECT_TRUE(gVoucherKind.isNull());
}

TEST_P(StatusGridWindowTest, ChartOpensOnTheCellsDayElseFrom)
{
    StatusGridWindow w(slotStatusGridDescriptor());
    w.show();
    // Columns 9 to 12 are the 11th, and row 3 is a room. In row 1, the label row, the same column
    // gives no day, so the chart opens on the from date, the 9th.
    w.setCurrentCell(3, 9); // the 11th
    find<QPushButton>(w, "CmdOccupChart")->click();
    w.setCurrentCell(1, 9); // the label row
    find<QPushButton>(w, "CmdOccupChart")->click();
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[0].chartDate, "11/Mar/2025");
    EXPECT_EQ(m_opened[1].chartDate, "09/Mar/2025");
    EXPECT_TRUE(gStatusChartDate.isEmpty());
}

TEST_P(StatusGridWindowTest, LongPeriodAsksAndNoKeepsTheGrid)
{
    StatusGridWindow w(dayStatusGridDescriptor());
    w.show();
    const int columns = w.grid().slotColumns();
    find<QDateEdit>(w, "DTP_to")->setDate(QDate(2025, 3, 22)); // 16 days from the 7th
    // The answer is queued before the refresh because the question comes up during it. No leaves
    // the 12 columns in place; asked again with Yes, the grid grows to the 7th to the 22nd, 16
    // columns.
    m_ui.answerNext(UiService::Answer::No);
    w.refresh();
    ASSERT_FALSE(m_ui.messages().empty());
    EXPECT_EQ(m_ui.messages().back().title, "Too Large Period, CONFIRM");
    EXPECT_EQ(w.grid().slotColumns(), columns);
    EXPECT_EQ(w.loaded(), -1);
    m_ui.answerNext(UiService::Answer::Yes);
    w.refresh();
    EXPECT_EQ(w.grid().slotColumns(), 16);

    // Unticking the merge splits Ann's days again.
    EXPECT_GT(w.view()->columnSpan(1, 3), 1);
    // The tick box acts at once, without another refresh.
    find<QCheckBox>(w, "Chkmerged")->click();
    EXPECT_EQ(w.view()->columnSpan(1, 3), 1);
}

FO_DB_TEST_SUITE(StatusGridWindowTest);

} // namespace
