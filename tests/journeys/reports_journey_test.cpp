#include "journeyfixture.h"

#include "shell/windowregistry.h"

#include <QPrintPreviewWidget>

namespace {

class ReportsJourney : public SeededJourneyTest
{
protected:
    void beforeTheJourney() override
    {
        walkIn(QStringLiteral("101"));
        checkOutAndBill(QStringLiteral("101"), day(11, 0, 1));
        Clock::freeze(day(18, 0, 1));
        m_ui.clear();
    }
};

} // namespace

// The evening after room 101's check-out: the register and the MIS show its bill, and the daily
// hotel bill report is previewed from its print dialog.
TEST_P(ReportsJourney, TheDaysRegisterMisAndHotelBillReport)
{
    EXPECT_TRUE(registerShows(QStringLiteral("101"))) << "the register does not show room 101";
    // The bill is dated the day it was made out, the 14th: a day back.
    EXPECT_EQ(misCheckOutBillRooms(1), QStringList{QStringLiteral("101")});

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
