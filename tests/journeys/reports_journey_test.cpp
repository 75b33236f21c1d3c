#include "journeyfixture.h"

#include "shell/windowregistry.h"

#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QTableWidget>

namespace {

class ReportsJourney : public JourneyTest
{
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        logInAdministrator();
        seedHotel();
        openMainWindow();
        walkIn(QStringLiteral("101"));
        checkOutAndBill(QStringLiteral("101"), day(11, 0, 1));
        Clock::freeze(day(18, 0, 1));
        m_ui.clear();
    }

    static bool gridHolds(const QTableWidget& grid, const QString& text)
    {
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                if (grid.item(r, c) && grid.item(r, c)->text() == text)
                    return true;
        return false;
    }
};

} // namespace

// The evening after room 101's check-out: the register and the MIS show its bill, and the daily
// hotel bill report is previewed from its print dialog.
TEST_P(ReportsJourney, TheDaysRegisterMisAndHotelBillReport)
{
    desk().menu({QStringLiteral("Reports"), QStringLiteral("Misc. Reports"), QStringLiteral("Register")});
    QWidget* registerWindow = WindowRegistry::instance().find(QStringLiteral("frm_vuk_status_Register"));
    ASSERT_NE(registerWindow, nullptr);
    {
        Clerk registers(*registerWindow);
        auto& modes = registers.get<QListWidget>("cmb_for");
        // "All" is chosen when the window opens; a click would take it back.
        EXPECT_TRUE(modes.item(Clerk::rowOf(modes, QStringLiteral("All")))->isSelected());
        registers.click("cmdShow");
        auto& grid = registers.get<QTableWidget>("b_flexgrid1");
        EXPECT_GT(grid.rowCount(), 0);
        EXPECT_TRUE(gridHolds(grid, QStringLiteral("101"))) << "the register does not show room 101";
        registers.click("cmdFindVoucher"); // "&Close"
    }

    desk().menu({QStringLiteral("Reports"), QStringLiteral("Misc. Reports"), QStringLiteral("MIS Report")});
    QWidget* mis = WindowRegistry::instance().find(QStringLiteral("frm_teno_Mis"));
    ASSERT_NE(mis, nullptr);
    {
        Clerk management(*mis);
        auto& views = management.get<QListWidget>("lst1");
        management.clickCell(views, Clerk::rowOf(views, QStringLiteral("Check-Out Bills")));
        // The bill is dated the hotel day of the check-out, the 14th: a day back.
        management.click("cmdPrev");
        management.click("cmdRefresh");
        auto& grid = management.get<QTableWidget>("MSFlexdisp");
        ASSERT_EQ(grid.rowCount(), 1);
        EXPECT_EQ(grid.item(0, 7)->text(), QStringLiteral("101")); // "Room No(s)"
        management.click("cmdExit");
    }

    int pages = 0;
    Clerk::onModal(m_ui, "ReportPreview", [&](Clerk& preview) {
        auto* view = preview.window().findChild<QPrintPreviewWidget*>();
        view->updatePreview();
        pages = view->pageCount();
        preview.esc();
    });
    desk().menu({QStringLiteral("Reports"), QStringLiteral("Peridical/Daily reports"),
                 QStringLiteral("Hotel Bill Report"), QStringLiteral("Daily")});
    QWidget* printDialog = WindowRegistry::instance().find(QStringLiteral("frm_mobel_Hotel_bill_report"));
    ASSERT_NE(printDialog, nullptr);
    {
        // The daily report from the bill's day: the "From" day stepped back with the arrow.
        Clerk dialog(*printDialog);
        dialog.click("from_date").key(Qt::Key_Home).key(Qt::Key_Down);
        dialog.click("cmd_print");
        dialog.click("Cmd_close");
    }
    EXPECT_EQ(pages, 1) << m_ui.lastText().toStdString();
}

FO_DB_TEST_SUITE(ReportsJourney);
