#include "charts/reportsfixture.h"

#include "charts/occupancychartdescriptor.h"
#include "charts/occupancychartwindow.h"
#include "charts/statusgriddescriptor.h"
#include "charts/statusgridwindow.h"
#include "registers/printdialog.h"
#include "registers/printdialogdescriptor.h"
#include "registers/registers.h"
#include "registers/roomstatuswindow.h"
#include "registers/statuswindow.h"
#include "registers/statuswindowdescriptor.h"
#include "registers/stockstatuswindow.h"

#include "shell/workingoutlet.h"

#include "common/clock.h"
#include "support/clerk.h"

#include <QPushButton>

#include <memory>

namespace {

using Open = std::function<std::unique_ptr<QWidget>()>;

// Wraps a view and its descriptor as a factory, so a test can set the rights first and make the
// view afterwards, as often as it needs. The descriptor is captured by reference and has to
// outlive the factory, so no temporary may be passed.
template <typename W, typename D> Open window(const D& descriptor)
{
    return [&descriptor] { return std::make_unique<W>(descriptor); };
}

// A desk user, not the administrator, whose rights rows change while the views stay open: each
// action asks its right when it runs.
class ViewRightsTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The overdue update moves a stay to this day, so stays planned out on the 8th are two
        // days over.
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(15, 0)));
        addRoomType();
        addRoom(1);
        addRoom(2);
        gUserLevel = QStringLiteral("user");
        registerChartsWindows();
        registerRegistersWindows();
        qputenv("FO_REPORTS_FOLDER", QByteArrayLiteral(FO_SOURCE_REPORTS));
        for (const char* name : {"frm_teno_KOT", "frm_teno_MisExp", "frm_teno_payment", kOutletPicker})
            m_standIns.add(QString::fromLatin1(name), [this](const QString& w) { m_opened << w; });
        // Answers the preview in the user's place: the title is noted and Rejected ends the
        // dialog, so no test waits for someone to close it.
        m_ui.onModal(QStringLiteral("ReportPreview"), [this](QDialog& preview) {
            m_previews << preview.windowTitle();
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override
    {
        qunsetenv("FO_REPORTS_FOLDER");
        ReportsTest::TearDown();
    }

    // The user's one rights row on a window: modify and print as given, the other three as others.
    void rights(const QString& window, bool others, bool modify, bool print)
    {
        // The old row goes first, so a window has one row however often a test changes its rights,
        // and no earlier row can contradict it.
        db().exec(QStringLiteral("DELETE FROM login_perm_hotel WHERE form_name = ?"), {window});
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {++m_key, gLoginId, window, others, modify, others, others, print});
    }

    // Finds a button by its object name. A missing one fails the test under that name and returns
    // null; the fatal ASSERT macros can be used only in functions returning void.
    static QPushButton* button(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    QDate plannedOut(qint64 stay)
    {
        return db()
            .first(QStringLiteral("SELECT reservation_CHKOUT FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                  "reservation_ID = ?"),
                   {stay})
            ->date(QStringLiteral("reservation_CHKOUT"));
    }

    StandInWindows m_standIns;
    QStringList m_opened;
    QStringList m_previews;
};

TEST_P(ViewRightsTest, EachActionAsksItsRightWhenItRuns)
{
    // Print: allowed, then refused once the print right is taken away.
    const std::vector<std::pair<QString, Open>> prints = {
        {occupancyChartDescriptor().window, window<OccupancyChartWindow>(occupancyChartDescriptor())},
        {occupancyChartDfDescriptor().window, window<OccupancyChartWindow>(occupancyChartDfDescriptor())},
        {occupantsChartDescriptor().window, window<OccupancyChartWindow>(occupantsChartDescriptor())},
        {dailyStatusDescriptor().window, window<OccupancyChartWindow>(dailyStatusDescriptor())},
        {dayStatusGridDescriptor().window, window<StatusGridWindow>(dayStatusGridDescriptor())},
        {slotStatusGridDescriptor().window, window<StatusGridWindow>(slotStatusGridDescriptor())},
        {fourSlotStatusGridDescriptor().window, window<StatusGridWindow>(fourSlotStatusGridDescriptor())},
        {tariffStatusGridDescriptor().window, window<StatusGridWindow>(tariffStatusGridDescriptor())},
        {QStringLiteral("frm_mobel_Consumption"), [] { return std::make_unique<StockStatusWindow>(); }},
    };
    for (const auto& [key, open] : prints) {
        SCOPED_TRACE(key.toStdString());
        rights(key, true, true, true);
        const std::unique_ptr<QWidget> w = open();
        w->show();
        m_previews.clear();
        m_ui.clear();
        button(*w, "cmd_print")->click();
        EXPECT_EQ(m_previews.size(), 1) << m_ui.texts().join(u'|').toStdString();
        // The view stays open and m_previews is not cleared, so a count still at 1 after the
        // second click means that no further preview came.
        rights(key, true, true, false);
        button(*w, "cmd_print")->click();
        EXPECT_EQ(m_previews.size(), 1);
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of printing records"));
    }

    // The stay grids' window buttons: opened, then refused once every right on the window is off.
    struct Button
    {
        const char* name;
        // The right is asked on this window, but another may come up first: CMD_KOT and CMD_MISC
        // lead to the outlet picker, and only CmdReceipt to the window itself.
        const char* window;
        const char* opens;
        const char* refusal;
    };
    const Button buttons[] = {
        {"CMD_KOT", "frm_teno_KOT", kOutletPicker, "You are not authorised to view the entry form of KOT"},
        {"CMD_MISC", "frm_teno_MisExp", kOutletPicker,
         "You are not authorised to view the entry form of MISCELLENOUS"},
        {"CmdReceipt", "frm_teno_payment", "frm_teno_payment",
         "Your are not Authorised person to view this link"},
    };
    for (const StatusGridDescriptor* d :
         {&dayStatusGridDescriptor(), &slotStatusGridDescriptor(), &fourSlotStatusGridDescriptor()}) {
        // Given anew for each grid, because the loop below ends with every right on these three
        // windows taken away.
        for (const Button& b : buttons)
            rights(QString::fromLatin1(b.window), true, true, true);
        StatusGridWindow w(*d);
        w.show();
        for (const Button& b : buttons) {
            SCOPED_TRACE((d->window + QStringLiteral(" ") + QString::fromLatin1(b.name)).toStdString());
            m_opened.clear();
            button(w, b.name)->click();
            EXPECT_EQ(m_opened, QStringList{QString::fromLatin1(b.opens)});
            rights(QString::fromLatin1(b.window), false, false, false);
            m_opened.clear();
            m_ui.clear();
            button(w, b.name)->click();
            EXPECT_TRUE(m_opened.isEmpty());
            EXPECT_EQ(m_ui.lastText(), QString::fromLatin1(b.refusal));
        }
    }

    // The overdue update: a walk-in whose window the user may not modify is left, the reservation
    // moves to the hotel day, wherever the update runs.
    const qint64 walkIn = addStay({.kind = StayKind::WalkIn,
                                   .room = 1,
                                   .plannedIn = QDate(2025, 3, 5),
                                   .plannedOut = QDate(2025, 3, 8),
                                   .realIn = at(5, 14),
                                   .firstName = "Wes"});
    const qint64 reservation = addStay({.kind = StayKind::Reservation,
                                        .room = 2,
                                        .plannedIn = QDate(2025, 3, 6),
                                        .plannedOut = QDate(2025, 3, 8),
                                        .realIn = at(6, 14),
                                        .firstName = "Rae"});
    rights(QStringLiteral("frm_vuk_walkin"), false, false, false);
    rights(QStringLiteral("frm_vuk_reserv"), true, true, true);
    // The last member picks how the update starts: null stands for the question a view asks as it
    // loads, a name for a click on that button afterwards.
    const std::vector<std::tuple<QString, Open, const char*>> updates = {
        {dailyStatusDescriptor().window, window<OccupancyChartWindow>(dailyStatusDescriptor()), nullptr},
        {dailyStatusDescriptor().window, window<OccupancyChartWindow>(dailyStatusDescriptor()),
         "Cmd_Updresv"},
        {dayStatusGridDescriptor().window, window<StatusGridWindow>(dayStatusGridDescriptor()), nullptr},
        {dayStatusGridDescriptor().window, window<StatusGridWindow>(dayStatusGridDescriptor()),
         "Cmd_Updresv"},
        {slotStatusGridDescriptor().window, window<StatusGridWindow>(slotStatusGridDescriptor()), nullptr},
        {fourSlotStatusGridDescriptor().window, window<StatusGridWindow>(fourSlotStatusGridDescriptor()),
         "Cmd_Updresv"},
    };
    for (const auto& [key, open, updateButton] : updates) {
        SCOPED_TRACE((key + QString::fromLatin1(updateButton ? " button" : " load")).toStdString());
        // Puts both stays back to 8 March. The round before moved the reservation to the 10th;
        // left there it would not be overdue, and the message below would count 1 guest instead of
        // 2.
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHKOUT = ?"),
                  {QDate(2025, 3, 8)});
        std::unique_ptr<QWidget> w;
        if (updateButton) {
            // Declined, so that both stays are still overdue when the button is clicked; otherwise
            // the load would already have done the work.
            m_ui.answerNext(UiService::Answer::Cancel); // the question as the view loads
            w = open();
            EXPECT_EQ(plannedOut(reservation), QDate(2025, 3, 8));
        }
        // Drops the question asked on loading, so the texts compared below come from the tested
        // update alone.
        m_ui.clear();
        if (updateButton)
            button(*w, updateButton)->click();
        else
            w = open();
        EXPECT_EQ(plannedOut(walkIn), QDate(2025, 3, 8));
        EXPECT_EQ(plannedOut(reservation), QDate(2025, 3, 10));
        // Two are overdue and one may be modified, hence 1 updated and 1 left. Comparing the whole
        // list also fixes the order and rules out a further message.
        EXPECT_EQ(
            m_ui.texts(),
            (QStringList{QStringLiteral("Total Under stayed Guest are 2\nDo You want to update All to the "
                                        "Current date"),
                         QStringLiteral("Understayed guests updated to current date: 1\nNot updated, "
                                        "User don't have permission of modifying records: 1")}));
    }
}

// Every register, list and print dialog prints only with its print right, asked as the print runs:
// Print shows what the print would answer, and a right taken away while the window is open refuses
// the clerk's Print with its words.
TEST_P(ViewRightsTest, EveryRegisterAsksItsPrintRightAsItPrints)
{
    struct Printing
    {
        QString key;
        Open open;
        const char* button;
    };
    std::vector<Printing> windows;
    for (const auto* list : {&kotMiscStatusWindows(), &registerStatusWindows(), &salesStatusWindows()})
        for (const StatusWindowDescriptor& d : *list)
            if (!d.raiseOpen)
                windows.push_back({d.name, window<StatusWindow>(d), "cmd_print"});
    // The button depends on the kind: a Find dialog prints from Cmd_refresh, the others from
    // cmd_print.
    for (const PrintDialogDescriptor& d : printDialogs())
        windows.push_back({d.name, window<PrintDialog>(d),
                           d.kind == PrintDialogDescriptor::Kind::Find ? "Cmd_refresh" : "cmd_print"});
    windows.push_back({QStringLiteral("frm_nolvia_checkin"),
                       [] { return std::make_unique<RoomStatusWindow>(); }, "cmdsearch"});
    const QString refused = QStringLiteral("User don't have permission of printing records");
    for (const Printing& p : windows) {
        SCOPED_TRACE(p.key.toStdString());
        rights(p.key, true, true, true);
        const std::unique_ptr<QWidget> w = p.open();
        w->show();
        QPushButton* print = button(*w, p.button);
        ASSERT_NE(print, nullptr);
        EXPECT_TRUE(print->isEnabled());
        // With the right in place only the refusal is ruled out; the click may end in a preview or
        // in another message, and the check accepts either.
        m_ui.clear();
        Clerk(*w).click(*print);
        EXPECT_FALSE(m_ui.saw(refused));

        // The right goes while the window is open and its button was enabled, so the click itself
        // has to ask again. The refusal must be the last message, and no preview may come.
        rights(p.key, true, true, false);
        m_previews.clear();
        m_ui.clear();
        Clerk(*w).click(*print);
        EXPECT_EQ(m_ui.lastText(), refused);
        EXPECT_TRUE(m_previews.isEmpty());
        // A window opened after the right is gone shows its button disabled from the start, where
        // the earlier one could still be clicked.
        const std::unique_ptr<QWidget> again = p.open();
        EXPECT_FALSE(button(*again, p.button)->isEnabled());
    }
}

FO_DB_TEST_SUITE(ViewRightsTest);

} // namespace
