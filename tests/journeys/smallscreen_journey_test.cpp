// The windows that open on their own, at a desk whose screen is 1,024 x 700: every control in reach
// of the mouse and of the keyboard.
#include "journeyfixture.h"

#include "masters/venuekind.h"
#include "stays/staykind.h"
#include "support/screens.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class SmallScreenJourney : public SeededJourneyTest
{
protected:
    void beforeTheJourney() override
    {
        walkIn(QStringLiteral("101"));
        m_ui.clear();
        QScreen* screen = smallScreen();
        ASSERT_NE(screen, nullptr) << "the tests' small screen is not set up";
        // The desk on the small screen, the mouse with it: the windows open there.
        mainWindow().move(screen->availableGeometry().topLeft());
        mainWindow().resize(1024, 700);
        m_mouse = std::make_unique<MouseOnScreen>(screen);
    }

    void TearDown() override
    {
        m_mouse.reset();
        SeededJourneyTest::TearDown();
    }

    // The controls a clerk works: buttons, boxes, lists and grids shown in the window, not the cells
    // of a grid nor the scroll bars.
    static std::vector<QWidget*> controlsOf(QWidget& window)
    {
        std::vector<QWidget*> controls;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                                 qobject_cast<QAbstractItemView*>(w);
            bool inside = false;
            for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
                inside = inside || qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p) ||
                         qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QToolBar*>(p);
            if (control && !inside && w->isVisible() && !qobject_cast<QScrollBar*>(w))
                controls.push_back(w);
        }
        return controls;
    }

    // Whether the window's controls scroll inside it: they need more room than it has.
    static bool scrolls(QWidget& window)
    {
        const auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrollContents"));
        return area &&
               (area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0);
    }

    // The window opens within the small screen; its first, rightmost and lowest controls are each
    // brought into view with the mouse; wherever Tab takes the focus, the focused control is in view;
    // its Exit, scrolled to, closes it.
    void workToTheEdgesAndExit(Clerk& clerk)
    {
        QWidget& window = clerk.window();
        const std::string name = window.objectName().toStdString();
        EXPECT_TRUE(smallScreen()->availableGeometry().contains(window.frameGeometry()))
            << name << " opens at " << window.frameGeometry().width() << " x "
            << window.frameGeometry().height();
        const std::vector<QWidget*> controls = controlsOf(window);
        ASSERT_FALSE(controls.empty()) << name;
        const auto right = [&](QWidget* w) { return w->mapTo(&window, QPoint(w->width(), 0)).x(); };
        const auto bottom = [&](QWidget* w) { return w->mapTo(&window, QPoint(0, w->height())).y(); };
        const auto top = [&](QWidget* w) {
            const QPoint p = w->mapTo(&window, QPoint());
            return std::pair(p.y(), p.x());
        };
        QWidget* rightmost = *std::max_element(controls.begin(), controls.end(),
                                               [&](auto a, auto b) { return right(a) < right(b); });
        QWidget* lowest = *std::max_element(controls.begin(), controls.end(),
                                            [&](auto a, auto b) { return bottom(a) < bottom(b); });
        QWidget* first = *std::min_element(controls.begin(), controls.end(),
                                           [&](auto a, auto b) { return top(a) < top(b); });
        if (scrolls(window))
            m_scrolled << window.objectName();
        for (QWidget* control : {rightmost, lowest, first})
            EXPECT_TRUE(clerk.reach(*control))
                << control->objectName().toStdString() << " of " << name << " is out of reach";

        // Tab through the window: each control the focus moves to is scrolled into view.
        QWidget* before = clerk.focused();
        for (size_t i = 0; i < controls.size(); ++i) {
            clerk.tab();
            QWidget* focused = clerk.focused();
            if (!focused || focused->window() != &window)
                break; // a message or a picker the Tab raised
            if (focused != before)
                EXPECT_TRUE(clerk.inSight(*focused)) << "the focus went out of view to "
                                                     << focused->objectName().toStdString() << " of " << name;
            before = focused;
        }

        QAbstractButton* exit = exitButtonOf(window);
        ASSERT_NE(exit, nullptr) << name;
        m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form", where asked
        clerk.click(*exit);
        m_closed << window.objectName();
    }

    std::unique_ptr<MouseOnScreen> m_mouse;
    QStringList m_scrolled;
    QStringList m_closed;
};

QStringList path(std::initializer_list<const char*> captions)
{
    QStringList list;
    for (const char* caption : captions)
        list << QString::fromLatin1(caption);
    return list;
}

} // namespace

// Every kind of window that opens on its own, opened as the clerk opens it: from the desk's menu or
// toolbar, or from the window named, by its button, once the clerk has done what it needs first.
TEST_P(SmallScreenJourney, EveryWindowOfItsOwnFitsTheScreenAndHasEveryControlInReach)
{
    struct OfItsOwn
    {
        const char* window;
        QStringList menu;                   // the desk's menu that opens it, or the window it opens from
        const char* toolbarEntry = nullptr; // on the toolbar's receipts button instead of a menu
        const char* outlet = nullptr;       // the outlet picked on the way to a ticket window
        const char* from = nullptr;         // the window it opens from ...
        const char* button = nullptr;       // ... by this button
        bool guestFirst = false;            // the guest picked there first
    };
    const QStringList hotelBill = path({"Billing", "Prepare Bill", "Hotel bill"});
    const QStringList walkIn = path({"Services", "Walkin", "By Selection"});
    const QStringList kot = path({"Kitchen/Restrau", "KOT Entry"});
    const std::vector<OfItsOwn> windows{
        {"frm_mobelz_bill", hotelBill},
        {"mobela_frm_bill_DF", path({"Billing", "Prepare Bill", "Hotel Bill For Occupants"})},
        {"frm_mobelz_billConference", path({"Services", "Conference", "Billing"})},
        {"frm_mobelz_billbanquet", path({"Services", "Banquet", "Billing"})},
        {"frm_mobelz_bilLawn", path({"Services", "Lawn", "Billing"})},
        {"frm_mobelz_billHall", path({"Services", "Hall", "Billing"})},
        {"frm_vuk_Conference", path({"Services", "Conference", "Booking"})},
        {"frm_vuk_Banquet", path({"Services", "Banquet", "Booking"})},
        {"frm_vuk_Lawn", path({"Services", "Lawn", "Booking"})},
        {"frm_vuk_Hall", path({"Services", "Hall", "Booking"})},
        {"frm_vuk_walkin", walkIn},
        {"frm_teno_KOT", kot, nullptr, "Room Service"},
        {"frm_teno_MisExp", path({"Misc Items", "Misc Entry"}), nullptr, "Extra Bed"},
        {"frm_teno_payment_bill", path({"Services", "Reservation", "By Selection"}), nullptr, nullptr,
         "frm_vuk_reserv", "Cmd_RECEIPTS", true},
        {"frm_teno_payment", {}, "Receipt Voucher(Guest)"},
        {"frm_teno_ChannelMasterSearch", kot},
        {"frm_teno_HotelBillSearch", hotelBill, nullptr, nullptr, "frm_mobelz_bill", "Cmd_search"},
        {"frm_teno_ReservationSearch_bill", hotelBill, nullptr, nullptr, "frm_mobelz_bill",
         "Cmd_search_reservid"},
        {"frm_teno_ReservationSearchInKOT", kot, nullptr, "Room Service", "frm_teno_KOT", "cmdCustomer"},
        {"frm_teno_GuestMasterSearch", walkIn, nullptr, nullptr, "frm_vuk_walkin", "cmd_select_guest"},
    };
    for (const OfItsOwn& row : windows) {
        SCOPED_TRACE(row.window);
        m_ui.clear();
        if (row.outlet)
            pickOutlet(row.outlet);
        if (row.from)
            Clerk::onModal(m_ui, row.from, [&](Clerk& from) {
                if (row.guestFirst) {
                    pickGuest();
                    from.click("cmd_select_guest");
                }
                from.click(row.button);
                m_ui.answerNext(UiService::Answer::Yes);
                from.click(*exitButtonOf(from.window()));
            });
        Clerk::onModal(m_ui, row.window, [this](Clerk& window) { workToTheEdgesAndExit(window); });
        if (row.toolbarEntry)
            desk().toolMenu("Toolbar1Button8", QString::fromLatin1(row.toolbarEntry));
        else
            desk().menu(row.menu);
        EXPECT_TRUE(m_closed.contains(QString::fromLatin1(row.window)))
            << row.window << " did not open or close";
    }
    // The windows wider than the small screen scroll.
    for (const char* wide : {"frm_mobelz_bill", "mobela_frm_bill_DF", "frm_mobelz_billHall", "frm_teno_KOT"})
        EXPECT_TRUE(m_scrolled.contains(QString::fromLatin1(wide))) << wide;
}

// Every bill window opens at the small screen with its commands in view below the scrolled bill:
// each whole inside the window and every area it lies in (not under a scroll bar), without scrolling.
TEST_P(SmallScreenJourney, EveryBillOpensWithItsCommandsInView)
{
    const auto wholeInView = [](QWidget& control) {
        if (!control.isVisible())
            return false;
        QRect area = control.rect();
        for (QWidget* w = &control; !w->isWindow(); w = w->parentWidget()) {
            area.translate(w->pos());
            if (!w->parentWidget()->rect().contains(area))
                return false;
        }
        return true;
    };
    const std::pair<const char*, QStringList> bills[] = {
        {"frm_mobelz_bill", path({"Billing", "Prepare Bill", "Hotel bill"})},
        {"mobela_frm_bill_DF", path({"Billing", "Prepare Bill", "Hotel Bill For Occupants"})},
        {"frm_mobelz_billConference", path({"Services", "Conference", "Billing"})},
        {"frm_mobelz_billbanquet", path({"Services", "Banquet", "Billing"})},
        {"frm_mobelz_bilLawn", path({"Services", "Lawn", "Billing"})},
        {"frm_mobelz_billHall", path({"Services", "Hall", "Billing"})},
    };
    for (const auto& [name, menu] : bills) {
        SCOPED_TRACE(name);
        bool opened = false;
        Clerk::onModal(m_ui, name, [&](Clerk& bill) {
            opened = true;
            EXPECT_TRUE(smallScreen()->availableGeometry().contains(bill.window().frameGeometry()));
            for (const char* command :
                 {"Cmd_save", "Cmd_print", "Cmd_delete", "Cmd_RECEIPTS", "Cmd_display_all", "CmdExit"})
                EXPECT_TRUE(wholeInView(bill.get(command))) << command << " is out of view";
            bill.click("CmdExit");
        });
        desk().menu(menu);
        EXPECT_TRUE(opened);
    }
}

// A dish is added to a ticket and the ticket saved with the mouse alone at the small screen: the room
// picked, the dish double-clicked in the list, Add/Change and Save clicked once scrolled to; its preview
// and the preview's print dialog fit the screen too.
TEST_P(SmallScreenJourney, ADishIsAddedToATicketWithTheMouse)
{
    pickOutlet("Room Service");
    int previews = 0;
    const QRect screen = smallScreen()->availableGeometry();
    Clerk::onModal(m_ui, "ReportPreview", [&](Clerk& preview) {
        ++previews;
        EXPECT_TRUE(screen.contains(preview.window().frameGeometry()));
        // Its print dialog, which the preview opens itself, fits too.
        QWidget* print = Clerk::previewPrintButton(preview.window());
        ASSERT_NE(print, nullptr);
        bool printDialog = false;
        Clerk::onQtModal<QPrintDialog>([&](Clerk& printing) {
            printDialog = true;
            EXPECT_TRUE(screen.contains(printing.window().frameGeometry()));
            printing.click(
                *printing.window().findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
        });
        preview.click(*print);
        EXPECT_TRUE(printDialog);
        preview.esc();
    });
    Clerk::onModal(m_ui, "frm_teno_KOT", [&](Clerk& kot) {
        EXPECT_TRUE(scrolls(kot.window())) << "the ticket fits the small screen: nothing to scroll";
        pickInHouseRoom("frm_teno_ReservationSearchInKOT", QStringLiteral("101"));
        kot.click("cmdCustomer");
        EXPECT_EQ(kot.get<QLineEdit>("txtRoomNumber").text(), QStringLiteral("101"));
        kot.click("cmdFSearch");
        auto& list = kot.get<QListWidget>("cmbFoodList");
        kot.doubleClickCell(list, Clerk::rowOf(list, QStringLiteral("TEA")));
        EXPECT_TRUE(kot.get<QLabel>("lblFoodCaption").text().startsWith(QStringLiteral("TEA")));
        kot.fill("txtQuantity", QStringLiteral("3"));
        kot.click("Command10");
        EXPECT_EQ(kot.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("120.00"));
        EXPECT_TRUE(kot.inSight("txt_ttl_amt"));
        kot.click("txtBookNo").type(QStringLiteral("502"));
        m_ui.answerNext(UiService::Answer::Yes); // "Do you want to print this KOT"
        kot.click("cmdAdd");
        expectSavedShown(kot, QStringLiteral("KOT Serial No. 1 saved"));
        m_ui.answerNext(UiService::Answer::Yes);
        kot.click("cmdExit");
    });
    desk().menu(path({"Kitchen/Restrau", "KOT Entry"}));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(
        stored(QStringLiteral("SELECT NetTotal FROM KOT")).money(QStringLiteral("NetTotal")).toString00(),
        QStringLiteral("120.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KOT_details")).toInt(), 1);
    expectLedgerAgrees();
}

// A banquet booked at the small screen with the mouse: a dish double-clicked from the food list into
// the services, and the new booking saved by "Save and Create Bill", which opens its bill; the bill
// saved, the booking is billed and the ledger agrees.
TEST_P(SmallScreenJourney, ANewBanquetTakesADoubleClickedDishAndIsSavedIntoItsBill)
{
    Clock::freeze(day(23));
    Clerk::onModal(m_ui, "frm_vuk_Banquet", [&](Clerk& booking) {
        pickGuest();
        booking.click("cmd_select_guest");
        booking.chooseByMouse("cmbRoomType", QStringLiteral("BQ1"));
        booking.fill("txt_rateROOM", QStringLiteral("20000"));
        booking.fill("txtAdults", QStringLiteral("50"));

        booking.openTabOf("cmdFSearch").click("cmdFSearch");
        auto& dishes = booking.get<QListWidget>("cmbFoodList");
        booking.doubleClickCell(dishes, Clerk::rowOf(dishes, QStringLiteral("SOUP")));
        EXPECT_TRUE(booking.get<QLabel>("lblFoodCaption").text().startsWith(QStringLiteral("SOUP")));
        EXPECT_EQ(booking.get<QLineEdit>("TxtservRate").text(), QStringLiteral("120.00"));
        EXPECT_FALSE(dishes.isVisible()) << "the food list stays open after the pick";
        booking.fill("txtservqty", QStringLiteral("50"));
        booking.click("Command4");

        takeReceipt(booking, QStringLiteral("5000"));
        // Held from six to the present eleven o'clock.
        booking.openTabOf("DTP_R_chk_in_holds");
        typeMoment(booking, "DTP_R_chk_in_holds", day(18));
        booking.click("DTP_R_chk_OUT_holds");

        bool billed = false;
        Clerk::onModal(m_ui, "frm_mobelz_billbanquet", [&](Clerk& bill) {
            billed = true;
            const qint64 saved =
                scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN"))
                    .toLongLong();
            EXPECT_EQ(bill.get<QLabel>("lbl_reserid").text(), QString::number(saved));
            EXPECT_TRUE(bill.get<QLineEdit>("first_name").text().startsWith(QStringLiteral("Asha")))
                << bill.get<QLineEdit>("first_name").text().toStdString();
            m_ui.answerNext(UiService::Answer::Yes); // the balance is paid at the desk later
            m_ui.answerNext(UiService::Answer::No);  // "Do you want to print this Bill"
            bill.click("Cmd_save");
            bill.click("CmdExit");
        });
        booking.click("Command1"); // Save and Create Bill
        EXPECT_TRUE(billed) << "no bill opened; the desk said: " << m_ui.lastText().toStdString();
        EXPECT_EQ(booking.window().windowTitle(), QStringLiteral("Banquet Entry : "));
        booking.esc();
    });
    desk().menu(path({"Services", "Banquet", "Booking"}));

    const Row stay =
        stored(QStringLiteral("SELECT reservation_NUMBER, hotelbillno FROM RESERVATION_CHECKIN_WALKIN WHERE "
                              "tag_reserv_chkin_walkin = ?"),
               {stayTag(StayKind::Banquet)});
    EXPECT_EQ(stay.integer(QStringLiteral("reservation_NUMBER")), 1);
    EXPECT_GT(stay.integer(QStringLiteral("hotelbillno")), 0);
    const Row service =
        stored(QStringLiteral("SELECT RESERVATION_Services_QTY, RESERVATION_Services_AMT FROM "
                              "RESERVATION_SERVICES"));
    EXPECT_EQ(service.integer(QStringLiteral("RESERVATION_Services_QTY")), 50);
    EXPECT_EQ(service.money(QStringLiteral("RESERVATION_Services_AMT")).toString00(),
              QStringLiteral("6000.00"));
    const Row bill = stored(QStringLiteral("SELECT totalroomrent, advancerecd FROM HotelBILL WHERE "
                                           "billroomtype = ?"),
                            {int(VenueKind::Banquet)});
    EXPECT_EQ(bill.money(QStringLiteral("totalroomrent")).toString00(), QStringLiteral("20000.00"));
    EXPECT_EQ(bill.money(QStringLiteral("advancerecd")).toString00(), QStringLiteral("5000.00"));
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(SmallScreenJourney);
