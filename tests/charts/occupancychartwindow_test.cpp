/*
 * Drives the occupancy chart windows through their child widgets, found by object name, over a
 * database seeded with one room turnover and a clock frozen at 10:30:41. The fixture swaps the
 * catalogued bill viewer for a plain dialog that notes which bill ids it was handed, so a double
 * click on a row can be checked without the real viewer. The tests then build a window from a
 * descriptor, or open it through the registry, and read back its moment, grids, counters and
 * refresh count. The start date reaches a window through the global gStatusChartDate, which must
 * be set before the window is built.
 */
#include "reportsfixture.h"

#include "charts/charthandover.h"
#include "charts/occupancychartdescriptor.h"
#include "charts/occupancychartwindow.h"

#include "shell/windowcatalogue.h"
#include "shell/windowregistry.h"

#include "common/clock.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Two guest rooms and a hall: room 101 is left by one guest and taken by an arrival on 10 March.
class ChartWindowTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The odd 41 seconds are there to be dropped: the moment tests expect 10:30 exactly.
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(10, 30, 41)));
        addRoomType();
        addRoom(1);
        addRoom(2);
        addRoom(104, 4);
        const QDate d(2025, 3, 10);
        // At 10:30 Leo is still in, since he leaves at 11:00, while Bea's booking for the same
        // room starts that day. She is added second, so her stay is the last one placed on room
        // 101.
        leaving = addStay({StayKind::Reservation, 1, d.addDays(-2), d, at(8, 14), at(10, 11), "Leo"});
        arriving = addStay({StayKind::Reservation, 1, d, d.addDays(2), {}, {}, "Bea"});
        // Keys come from the fixture's counter, so Leo's bill gets id 1 and Bea's id 2; the
        // double-click test relies on these numbers.
        addCharge("KOT", "KOT_id", leaving, at(10, 13));
        addCharge("KOT", "KOT_id", arriving, at(10, 14));
        const QString viewer = QStringLiteral("frm_vuk_status_MISCKOTdetailedDisp");
        registerChartsWindows();
        if (const CataloguedWindow* row = WindowCatalogue::instance().find(viewer))
            m_saved = *row;
        WindowCatalogue::instance().add(
            {.name = viewer, .mode = WindowOpenMode::Modal, .create = [this, viewer](const WindowArgs&) {
                 m_kots << gBillKotIds;
                 auto* dialog = new QDialog;
                 dialog->setObjectName(viewer);
                 return dialog;
             }});
    }

    void TearDown() override
    {
        if (m_saved)
            WindowCatalogue::instance().add(*m_saved);
        // The area is a local of the test body and is already gone here, so the registry must let
        // go of its pointer.
        WindowRegistry::instance().setMdiArea(nullptr);
        ReportsTest::TearDown();
    }

    // A missing child is reported under its name through EXPECT, because ASSERT cannot be used in
    // a function that returns a value; the null is still passed on to the caller.
    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        auto* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // A cell without an item reads as an empty string, so the list has one entry per row and
    // comparisons also check the row count.
    static QStringList column(QTableWidget* grid, int c)
    {
        QStringList cells;
        for (int r = 0; r < grid->rowCount(); ++r)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return cells;
    }

    qint64 leaving = 0, arriving = 0;
    std::optional<CataloguedWindow> m_saved;
    QStringList m_kots;
};

// The day comes from the handed text and the time from the clock. With no text the day is the
// clock's too, and the step back from 1 March 2024 must land on the leap day.
TEST_P(ChartWindowTest, MomentFromTheHandedDayAtTheServersTime)
{
    gStatusChartDate = QStringLiteral("12/Jan/2026");
    OccupancyChartWindow chart(occupancyChartDescriptor());
    EXPECT_EQ(chart.moment(), QDateTime(QDate(2026, 1, 12), QTime(10, 30)));
    EXPECT_EQ(find<QLabel>(chart, "lblCap")->text(), "Occupancy Status on  12/Jan/2026 10:30");

    gStatusChartDate.clear();
    Clock::freeze(QDateTime(QDate(2024, 3, 1), QTime(23, 50, 10)));
    OccupancyChartWindow today(occupancyChartDescriptor());
    EXPECT_EQ(today.moment(), QDateTime(QDate(2024, 3, 1), QTime(23, 50)));
    find<QPushButton>(today, "cmdPrev")->click();
    EXPECT_EQ(today.moment(), QDateTime(QDate(2024, 2, 29), QTime(23, 50)));
    EXPECT_EQ(find<QLabel>(today, "lblCap")->text(), "Occupancy Status on  29/Feb/2024 23:50");
    EXPECT_EQ(today.refreshCount(), 1); // the move refreshed
    find<QPushButton>(today, "cmdNext")->click();
    EXPECT_EQ(today.moment().date(), QDate(2024, 3, 1));
}

// Room 101 stands in two lists at once, held by Leo and booked by Bea, while 102 is the only
// vacant guest room. The hall, number 204, shows up in none of the three grids.
TEST_P(ChartWindowTest, ChartListsAndCountsAndTheRowsOwnBills)
{
    OccupancyChartWindow chart(occupancyChartDescriptor());
    chart.refresh();
    auto* occupied = find<QTableWidget>(chart, "flx_disp1");
    EXPECT_EQ(column(occupied, 0), (QStringList{"101"}));
    EXPECT_EQ(column(find<QTableWidget>(chart, "flx_disp4"), 0), (QStringList{"101"}));
    EXPECT_EQ(column(find<QTableWidget>(chart, "flx_disp3"), 0), (QStringList{"102"}));
    EXPECT_EQ(find<QLineEdit>(chart, "txtOccupied")->text(), "1");
    EXPECT_EQ(find<QLineEdit>(chart, "txtVaccant")->text(), "1");
    EXPECT_TRUE(occupied->isColumnHidden(1));
    EXPECT_FALSE(occupied->isColumnHidden(2));

    // The departed guest's row shows his own bills, not the arrival's.
    Q_EMIT occupied->cellDoubleClicked(0, 0);
    ASSERT_EQ(m_kots.size(), 1);
    EXPECT_EQ(m_kots[0], "1");
}

TEST_P(ChartWindowTest, ARefusedViewShowsNothing)
{
    // The window name must be the one this descriptor checks rights for. Without the view right
    // only the refresh button is disabled; moving between days stays possible.
    limitTo(QStringLiteral("frm_vuk_OccupancyChartDF"), false);
    OccupancyChartWindow chart(occupancyChartDfDescriptor());
    EXPECT_FALSE(find<QPushButton>(chart, "Cmd_refresh")->isEnabled());
    EXPECT_TRUE(find<QPushButton>(chart, "cmdNext")->isEnabled());
    // Calling refresh directly bypasses the disabled button, so this proves that the right is
    // checked inside refresh as well. The 16 column headings stay, but no row is filled.
    chart.refresh();
    EXPECT_EQ(find<QTableWidget>(chart, "flx_disp1")->rowCount(), 0);
    EXPECT_EQ(find<QTableWidget>(chart, "flx_disp1")->columnCount(), 16);
}

TEST_P(ChartWindowTest, DailyViewButtonsLegendAndGuestPanel)
{
    OccupancyChartWindow daily(dailyStatusDescriptor());
    daily.refresh();
    auto* room = find<QPushButton>(daily, "cmd_0");
    EXPECT_EQ(room->text(), "101");
    // Both stays fall on room 101, and the button takes the colour of Bea's booking, the one
    // placed last.
    EXPECT_TRUE(room->styleSheet().contains(occupancyColour(OccupancyState::Reserve).name()));
    EXPECT_EQ(find<QPushButton>(daily, "cmd_2")->text(), "204");
    // Free is the room count less the counted states: 3 rooms, less one reservation and one
    // check-out, gives 1. Room 101 is counted twice, so this is below the two rooms that stand
    // empty.
    EXPECT_EQ(find<QLabel>(daily, "lblFree")->text(), "Free\r\n1");
    EXPECT_EQ(find<QLabel>(daily, "lblCheckin")->text(), "OCCUPIED\r\n0");
    EXPECT_EQ(find<QLabel>(daily, "lblchkout")->text(), "Check-Out\r\n1");
    EXPECT_EQ(find<QTableWidget>(daily, "flx_disp1")->columnCount(), 15);

    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the guest panel is filled before the next line reads it.
    QCoreApplication::sendEvent(room, &enter);
    EXPECT_EQ(find<QLabel>(daily, "lblroomno")->text(), "Room No : 101");
    EXPECT_TRUE(find<QPlainTextEdit>(daily, "txtdetails")->toPlainText().startsWith("Name : Bea Guest"));

    // A second refresh rebuilds the same buttons.
    daily.refresh();
    // The pattern matches only cmd_ followed by digits, one per room; old buttons left beside new
    // ones would raise the count above 3.
    EXPECT_EQ(daily.findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^cmd_\\d+$"))).size(), 3);
    // The rebuild also clears the hovered room from the panel's caption.
    EXPECT_EQ(find<QLabel>(daily, "lblroomno")->text(), "Room No");
}

TEST_P(ChartWindowTest, EscapeAsksBeforeClosing)
{
    OccupancyChartWindow chart(occupantsChartDescriptor());
    chart.show();
    chart.activateWindow();
    // Key events and focus need an active window, so the test stops here if the platform does not
    // grant it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chart));
    find<QTableWidget>(chart, "flx_disp1")->setFocus();
    // The answer is queued before the key press, because the question is asked and answered while
    // the key is being handled.
    m_ui.answerNext(UiService::Answer::No);
    QTest::keyClick(find<QTableWidget>(chart, "flx_disp1"), Qt::Key_Escape);
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages()[0].text, "Do you want to close this form.");
    EXPECT_EQ(m_ui.messages()[0].title, "Close Status");
    EXPECT_EQ(m_ui.messages()[0].defaultAnswer, UiService::Answer::No);
    EXPECT_TRUE(chart.isVisible());
}

TEST_P(ChartWindowTest, RefreshesOnActivationOnlyWhenAnotherChildWasActive)
{
    QMdiArea area;
    WindowRegistry::instance().setMdiArea(&area);
    area.show();
    gStatusChartDate = QStringLiteral("12/Jan/2026");
    auto* chart = qobject_cast<OccupancyChartWindow*>(
        WindowRegistry::instance().open(QStringLiteral("frm_teno_Occupancy_Chart")));
    ASSERT_NE(chart, nullptr);
    // The date was read when the window was built; clearing it here shows that the later checks
    // rest on the window's own moment.
    gStatusChartDate.clear();
    EXPECT_EQ(chart->refreshCount(), 1);
    auto* sub = qobject_cast<QMdiSubWindow*>(chart->parentWidget());

    // A modal window closing hands the same child back: no refresh.
    area.setActiveSubWindow(nullptr);
    area.setActiveSubWindow(sub);
    EXPECT_EQ(chart->refreshCount(), 1);

    // Another child, then this one again: a refresh.
    QWidget* other = WindowRegistry::instance().open(QStringLiteral("frm_vuk_OccupancyChartDF"));
    ASSERT_NE(other, nullptr);
    area.setActiveSubWindow(sub);
    EXPECT_EQ(chart->refreshCount(), 2);

    // A second opening keeps the moment.
    gStatusChartDate = QStringLiteral("01/Feb/2026");
    // The registry returns the existing window, so the new date in the global is not taken up.
    EXPECT_EQ(WindowRegistry::instance().open(QStringLiteral("frm_teno_Occupancy_Chart")), chart);
    EXPECT_EQ(chart->moment().date(), QDate(2026, 1, 12));
    area.closeAllSubWindows();
}

FO_DB_TEST_SUITE(ChartWindowTest);

} // namespace
