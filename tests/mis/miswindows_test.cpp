/*
 * Drives the management windows through their own widgets, found by object name, and reads the
 * results back from the grids. Rows are inserted and the clock is frozen before a window is built,
 * because the date picker starts at the current time. The tests cover choosing and refreshing a
 * view, moving the date, breaking a mode row down, printing, and what a user without the view or
 * print right gets.
 */
#include "misfixture.h"

#include "mis/consolidatedbillswindow.h"
#include "mis/mis.h"
#include "mis/miswindow.h"
#include "mis/rentanalysiswindow.h"

#include "shell/windowcatalogue.h"

#include "common/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class MisWindowsTest : public MisTest
{
protected:
    void SetUp() override
    {
        MisTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The odd seconds show that the picker takes over the exact time, while the print title
        // stops at the minute.
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(10, 30, 41)));
        addRoomType();
        addRoom(1, 0, false);
        addRoom(2, 0, false);
    }

    // A wrong name is recorded as a failure that states it, and null is returned; ASSERT_NE cannot
    // be used in a function that returns a value.
    template <typename W = QWidget> static W* find(QWidget& w, const char* name)
    {
        auto* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Serves push buttons and radio buttons alike and works on a window that is not shown. A
    // disabled button ignores it.
    static void click(QWidget& w, const char* name) { find<QAbstractButton>(w, name)->click(); }
};

TEST_P(MisWindowsTest, MisRefreshRunsTheChosenViewAndTheArrowsOnlyMoveTheDate)
{
    registerMisWindows();
    const CataloguedWindow* row = WindowCatalogue::instance().find(QStringLiteral("frm_teno_Mis"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mode, WindowOpenMode::MdiChild);

    const qint64 bill = addBill(at(10, 0), "75");
    addBill(at(9, 0), "5");
    MisWindow w;
    auto* grid = find<QTableWidget>(w, "MSFlexdisp");
    auto* picker = find<QDateTimeEdit>(w, "dtpFrom");
    EXPECT_EQ(picker->dateTime(), Clock::now());
    EXPECT_TRUE(find(w, "cmdPrint")->isEnabled());
    EXPECT_EQ(find<QListWidget>(w, "lst2")->count(), 5);

    // No view is chosen yet, so a refresh leaves the grid without columns.
    click(w, "cmdRefresh");
    EXPECT_EQ(grid->columnCount(), 0);

    auto* views = find<QListWidget>(w, "lst1");
    views->setCurrentRow(0);
    click(w, "cmdRefresh");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 11)->text(), QString::number(bill));
    EXPECT_TRUE(grid->isColumnHidden(11));
    EXPECT_EQ(grid->item(0, 10)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));

    // One step back also drops the time, from 10:30:41 on the 10th to midnight on the 9th. The
    // grid keeps the old bill until the next refresh.
    click(w, "cmdPrev");
    EXPECT_EQ(picker->dateTime(), QDateTime(QDate(2025, 3, 9), QTime(0, 0)));
    EXPECT_EQ(grid->item(0, 11)->text(), QString::number(bill));
    click(w, "cmdRefresh");
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 10)->text(), QStringLiteral("5.00"));

    views->setCurrentRow(1);
    click(w, "cmdRefresh");
    EXPECT_EQ(grid->columnCount(), 19);
    // The 9th has no documents, so the collection shows just its blank line and its totals.
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(w.outlets().size(), 6u);
}

TEST_P(MisWindowsTest, AnalysisOptionsRunItUnderTheViewRight)
{
    const qint64 b = addBill(at(10, 0), "0");
    addBillLine(b, 2, QDate(2025, 3, 10), "100");
    RentAnalysisWindow w(occupancyFrequencyDescriptor());
    auto* grid = find<QTableWidget>(w, "MSflx_toDOevents");
    // A child widget counts as visible only once its window is shown, so without this the last
    // visibility check could not hold.
    w.show();
    click(w, "opt_bas1");
    EXPECT_FALSE(find(w, "Chkincexist")->isVisible());
    // Choosing the option runs the analysis by itself, without the refresh button. One line of 100
    // on one day gives room 102 a count of 1 and an average rent of 100.000.
    click(w, "optRoomWise1");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("101"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLineEdit>(w, "txtAveRent")->text(), QStringLiteral("100.000"));
    click(w, "opt_bas0");
    EXPECT_TRUE(find(w, "Chkincexist")->isVisible());

    // The right is withdrawn before the second window is built. Its refresh button is then
    // disabled, and the option that filled the first grid leaves this one empty.
    limitTo(QStringLiteral("frm_Teno_OccupancyFrequency"), false);
    RentAnalysisWindow refused(occupancyFrequencyDescriptor());
    EXPECT_FALSE(find(refused, "cmdRefresh")->isEnabled());
    click(refused, "optRoomWise1");
    EXPECT_EQ(find<QTableWidget>(refused, "MSflx_toDOevents")->rowCount(), 0);
}

TEST_P(MisWindowsTest, AClickOnAModeRowBreaksItDown)
{
    const qint64 b = addBill(at(10, 0), "0");
    addBillLine(b, 1, QDate(2025, 3, 10), "100", "100", "10");
    // Tied to the bill and to no stay, so the amount can reach the mode row through the bill
    // alone.
    addVoucherOn(0, 161, QDate(2025, 3, 10), {{"Cash", "100"}}, b);
    ConsolidatedBillsWindow w;
    auto* modes = find<QTableWidget>(w, "MSflx_toDOevents");
    auto* types = find<QTableWidget>(w, "MSflx_toDOevents1");
    EXPECT_EQ(modes->rowCount(), 11);
    EXPECT_EQ(types->rowCount(), 1);
    click(w, "cmdShow");
    ASSERT_EQ(modes->rowCount(), 13);
    EXPECT_EQ(modes->item(0, 4)->text(), QStringLiteral("100.00"));

    w.show();
    const auto clickRow = [&](int row) {
        // The click goes to the viewport, since visualItemRect gives its position in viewport
        // coordinates.
        QTest::mouseClick(modes->viewport(), Qt::LeftButton, {},
                          modes->visualItemRect(modes->item(row, 0)).center());
    };
    clickRow(0);
    ASSERT_EQ(types->rowCount(), 3);
    EXPECT_EQ(types->item(0, 3)->text(), QStringLiteral("10.00"));
    // A click on the last row leaves the breakdown at its three rows.
    clickRow(12);
    EXPECT_EQ(types->rowCount(), 3);
}

// "&Print" previews the view on show through the grid layout, titled with its name and day.
TEST_P(MisWindowsTest, PrintPreviewsTheShownViewAfterThePrintRight)
{
    qputenv("FO_REPORTS_FOLDER", QByteArrayLiteral(FO_SOURCE_REPORTS));
    QStringList titles;
    // Answers the modal preview at once, so the test does not wait for a user, and keeps its title
    // as proof that it opened.
    m_ui.onModal(QStringLiteral("ReportPreview"), [&](QDialog& preview) {
        titles << preview.windowTitle();
        return int(QDialog::Rejected);
    });
    addBill(at(10, 0), "75");
    MisWindow w;
    click(w, "cmdPrint"); // no view shown yet
    auto* views = find<QListWidget>(w, "lst1");
    views->setCurrentRow(0);
    click(w, "cmdRefresh");
    click(w, "cmdPrint");
    views->setCurrentRow(4);
    click(w, "cmdRefresh");
    click(w, "cmdPrint");
    // Two titles for three clicks, as the first had nothing to print. The bill view is titled with
    // the day alone, the occupancy view with the minute as well.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Check-Out Bills : 10/Mar/2025"),
                                   QStringLiteral("Occupancy Chart : 10/Mar/2025 10:30 AM")}));

    // A print right taken away since the window opened.
    gUserLevel = QStringLiteral("user");
    db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                             "per_view, per_del, per_print) VALUES (1, ?, 'frm_teno_Mis', 1, 1, 1, 1, 0)"),
              {gLoginId});
    // The window is still the one opened with the right, so the refusal shows that the right is
    // read at each click: no third title, just the message.
    click(w, "cmdPrint");
    // The variable belongs to the whole process and would otherwise carry over into later tests.
    qunsetenv("FO_REPORTS_FOLDER");
    EXPECT_EQ(titles.size(), 2);
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of printing records"));
}

FO_DB_TEST_SUITE(MisWindowsTest);

} // namespace
