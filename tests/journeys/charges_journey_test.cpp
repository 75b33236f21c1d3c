#include "journeyfixture.h"

#include "common/markedlinegrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <functional>

namespace {

class ChargesJourney : public SeededJourneyTest
{
protected:
    void beforeTheJourney() override
    {
        walkIn(QStringLiteral("101"));
        m_ui.clear();
    }

    // The item list of a ticket window, opened from its Search: the entry reached with the arrows.
    static void arrowTo(Clerk& window, QListWidget& list, const QString& text)
    {
        const int row = Clerk::rowOf(list, text);
        ASSERT_GE(row, 0) << text.toStdString();
        for (int guard = 0; guard < 20 && list.currentRow() != row; ++guard)
            window.key(list.currentRow() < row ? Qt::Key_Down : Qt::Key_Up);
    }

    // The preview opens readable within the smallest screen; the clerk closes it with Esc.
    void expectReadablePreview()
    {
        Clerk::onModal(m_ui, "ReportPreview", [this](Clerk& preview) {
            ++m_previews;
            EXPECT_LE(preview.window().width(), 1366);
            EXPECT_LE(preview.window().height(), 768);
            EXPECT_GE(preview.window().width(), 1000);
            EXPECT_GE(preview.window().height(), 600);
            EXPECT_EQ(preview.window().findChild<QPrintPreviewWidget*>()->zoomMode(),
                      QPrintPreviewWidget::FitToWidth);
            preview.esc();
        });
    }

    // A figure typed into a discount box, and what the percent, amount and net boxes then show.
    struct DiscountTyped
    {
        const char* box;
        const char* text;
        const char* percent;
        const char* amount;
        const char* net;
    };
    static void typeDiscounts(Clerk& window, std::initializer_list<DiscountTyped> typed)
    {
        for (const DiscountTyped& t : typed) {
            SCOPED_TRACE(std::string(t.box) + " " + t.text);
            window.fill(t.box, QString::fromLatin1(t.text));
            EXPECT_EQ(window.get<QLineEdit>("txtdiscperc").text(), QString::fromLatin1(t.percent));
            EXPECT_EQ(window.get<QLineEdit>("txtdiscount").text(), QString::fromLatin1(t.amount));
            EXPECT_EQ(window.get<QLineEdit>("txtnetamount").text(), QString::fromLatin1(t.net));
        }
    }

    // A room service ticket for room 101: the clerk's work on it, then its book number, its save
    // without a print, and Esc.
    void ticketForRoom101(const char* bookNo, const std::function<void(Clerk&)>& work)
    {
        pickOutlet("Room Service");
        Clerk::onModal(m_ui, "frm_teno_KOT", [&](Clerk& kot) {
            pickInHouseRoom("frm_teno_ReservationSearchInKOT", QStringLiteral("101"));
            kot.click("cmdCustomer");
            work(kot);
            kot.fill("txtBookNo", QString::fromLatin1(bookNo));
            m_ui.answerNext(UiService::Answer::No); // "Do you want to print this KOT"
            kot.click("cmdAdd");
            expectSavedShown(kot, QStringLiteral("KOT Serial No. 1 saved"));
            kot.esc();
        });
        desk().menu({QStringLiteral("Kitchen/Restrau"), QStringLiteral("KOT Entry")});
    }

    // The dish double-clicked in the ticket's item list.
    static void pickDish(Clerk& kot, const char* code)
    {
        auto& list = kot.get<QListWidget>("cmbFoodList");
        kot.click("cmdFSearch");
        kot.doubleClickCell(list, Clerk::rowOf(list, QString::fromLatin1(code)));
    }

    int m_previews = 0;
};

} // namespace

// A kitchen ticket for room 101: outlet, room, two dishes picked from the list by Enter and by a
// double click, saved and previewed; a misc charge the same way.
TEST_P(ChargesJourney, AKitchenTicketAndAMiscChargeForARoomPickedFromTheirItemLists)
{
    pickOutlet("Room Service");
    expectReadablePreview();
    Clerk::onModal(m_ui, "frm_teno_KOT", [&](Clerk& kot) {
        pickInHouseRoom("frm_teno_ReservationSearchInKOT", QStringLiteral("101"));
        kot.click("cmdCustomer");
        EXPECT_EQ(kot.get<QLineEdit>("txtRoomNumber").text(), QStringLiteral("101"));

        auto& list = kot.get<QListWidget>("cmbFoodList");
        // Soup by the arrows and Enter.
        kot.click("cmdFSearch");
        EXPECT_EQ(kot.focused(), &list);
        arrowTo(kot, list, QStringLiteral("SOUP"));
        kot.enter();
        EXPECT_TRUE(kot.get<QLabel>("lblFoodCaption").text().startsWith(QStringLiteral("SOUP")));
        EXPECT_EQ(kot.focusedName(), QStringLiteral("txtQuantity"));
        kot.type(QStringLiteral("2"));
        kot.click("Command10");
        // Esc closes the list and goes back to its Search, without asking to close the form.
        kot.click("cmdFSearch").esc();
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(kot.focusedName(), QStringLiteral("cmdFSearch"));
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        // Tea by a double click.
        kot.click("cmdFSearch");
        kot.doubleClickCell(list, Clerk::rowOf(list, QStringLiteral("TEA")));
        EXPECT_TRUE(kot.get<QLabel>("lblFoodCaption").text().startsWith(QStringLiteral("TEA")));
        kot.fill("txtQuantity", QStringLiteral("3"));
        kot.click("Command10");
        EXPECT_EQ(kot.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("360.00"));

        kot.fill("txtBookNo", QStringLiteral("501"));
        kot.click("cmdAdd"); // "Do you want to print this KOT": Yes, through the preview
        EXPECT_EQ(kot.get<QLineEdit>("txtRoomNumber").text(), QString());
        expectSavedShown(kot, QStringLiteral("KOT Serial No. 1 saved"));
        kot.esc();
    });
    desk().menu({QStringLiteral("Kitchen/Restrau"), QStringLiteral("KOT Entry")});
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Do you want to print this KOT")));
    EXPECT_EQ(m_previews, 1);
    EXPECT_EQ(savedText(), QStringLiteral("KOT Serial No. 1 saved"));
    const Row ticket =
        stored(QStringLiteral("SELECT k.NetTotal, r.room_number_number FROM KOT k INNER JOIN "
                              "RESERVATION_CHECKIN_WALKIN s ON s.reservation_ID = k.reservation_ID "
                              "INNER JOIN room_number r ON r.room_number_ID = s.room_number_ID"));
    EXPECT_EQ(ticket.money(QStringLiteral("NetTotal")).toString00(), QStringLiteral("360.00"));
    EXPECT_EQ(ticket.text(QStringLiteral("room_number_number")), QStringLiteral("101"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KOT_details")).toInt(), 2);

    // The misc charge: an extra bed, picked by Enter, and a cot by a double click.
    m_ui.clear();
    pickOutlet("Extra Bed");
    Clerk::onModal(m_ui, "frm_teno_MisExp", [&](Clerk& misc) {
        misc.chooseByMouse("cmbModeOfPayment", QStringLiteral("Room Service"));
        pickInHouseRoom("frm_teno_ReservationSearchInMisc", QStringLiteral("101"));
        misc.click("cmdCustomer");
        EXPECT_EQ(misc.get<QLineEdit>("txtRoomNumber").text(), QStringLiteral("101"));
        auto& list = misc.get<QListWidget>("cmbFoodList");
        misc.click("cmdFSearch");
        arrowTo(misc, list, QStringLiteral("Extra bed"));
        misc.enter();
        EXPECT_EQ(misc.focusedName(), QStringLiteral("txtQuantity"));
        misc.type(QStringLiteral("1"));
        misc.click("Command10");
        misc.click("cmdFSearch").esc();
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        misc.click("cmdFSearch");
        misc.doubleClickCell(list, Clerk::rowOf(list, QStringLiteral("Baby cot")));
        misc.fill("txtQuantity", QStringLiteral("2"));
        misc.click("Command10");
        misc.fill("txtBookNo", QStringLiteral("71"));
        misc.click("cmdAdd");
        EXPECT_EQ(misc.get<QLineEdit>("txtRoomNumber").text(), QString());
        expectSavedShown(misc, QStringLiteral("Misc Bill No. 1 saved"));
        misc.esc();
    });
    desk().menu({QStringLiteral("Misc Items"), QStringLiteral("Misc Entry")});
    EXPECT_EQ(savedText(), QStringLiteral("Misc Bill No. 1 saved"));
    EXPECT_EQ(stored(QStringLiteral("SELECT NetTotal FROM Misc_exp"))
                  .money(QStringLiteral("NetTotal"))
                  .toString00(),
              QStringLiteral("900.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Misc_exp_details")).toInt(), 2);
    expectLedgerAgrees();
}

// A cash misc bill worked by the keys alone: the book number typed, the item list opened from its
// Search, the item taken with the arrows and Enter, the line added by Alt+A, and Alt+S saves the bill as
// shown (its "Search" answers another letter).
TEST_P(ChargesJourney, AMiscBillWorkedByTheKeysSavesByAltS)
{
    pickOutlet("Extra Bed");
    QString net;
    Clerk::onModal(m_ui, "frm_teno_MisExp", [&](Clerk& misc) {
        misc.tabTo("txtBookNo").type(QStringLiteral("72"));
        auto& list = misc.get<QListWidget>("cmbFoodList");
        misc.tabTo("cmdFSearch").key(Qt::Key_Space);
        ASSERT_EQ(misc.focused(), &list);
        arrowTo(misc, list, QStringLiteral("Extra bed"));
        misc.enter();
        EXPECT_EQ(misc.focusedName(), QStringLiteral("txtQuantity"));
        misc.type(QStringLiteral("2"));
        misc.alt('a');
        EXPECT_EQ(misc.get<MarkedLineGrid>("MSflx_toDOevents").lineCount(), 1);
        net = misc.get<QLineEdit>("txtnetamount").text();
        misc.alt('s');
        expectSavedShown(misc, QStringLiteral("Misc Bill No. 1 saved"));
        misc.esc();
    });
    desk().menu({QStringLiteral("Misc Items"), QStringLiteral("Misc Entry")});
    ASSERT_FALSE(net.isEmpty());
    const Row bill = stored(QStringLiteral("SELECT miscbookno, NetTotal FROM Misc_exp"));
    EXPECT_EQ(bill.text(QStringLiteral("miscbookno")), QStringLiteral("72"));
    EXPECT_EQ(bill.money(QStringLiteral("NetTotal")).toString00(), net);
    expectLedgerAgrees();
}

// A misc bill at the desk: a line whose Add/Change would take the bill past 99,999,999,999.99 is refused
// with a message naming the total, the bill and the line's entry staying as they were; a discount takes
// no minus and none above the amount (or 100 percent), and the net stays what the bill comes to less
// the discount.
TEST_P(ChargesJourney, AMiscBillRefusesATotalPastTheRangeAndADiscountBelowZeroOrAboveTheAmount)
{
    pickOutlet("Extra Bed");
    Clerk::onModal(m_ui, "frm_teno_MisExp", [&](Clerk& misc) {
        auto& list = misc.get<QListWidget>("cmbFoodList");
        const auto addBed = [&] {
            misc.click("cmdFSearch");
            misc.doubleClickCell(list, Clerk::rowOf(list, QStringLiteral("Extra bed")));
            misc.fill("txtPrice", QStringLiteral("60000000000"));
            misc.fill("txtQuantity", QStringLiteral("1"));
            misc.click("Command10");
        };
        addBed();
        EXPECT_EQ(misc.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("60000000000.00"));
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::Yes); // "Duplicate Item Code, do you want to enter."
        addBed();
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Total Amount: the amount is out of range"));
        EXPECT_EQ(misc.get<MarkedLineGrid>("MSflx_toDOevents").lineCount(), 1);
        EXPECT_EQ(misc.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("60000000000.00"));
        EXPECT_EQ(misc.get<QLineEdit>("txtAmount").text(), QStringLiteral("60000000000.00"));
        EXPECT_TRUE(misc.get<QLabel>("lblFoodCaption").text().startsWith(QStringLiteral("Extra bed")));

        m_ui.clear();
        misc.fill("txtdiscount", QStringLiteral("-10"));
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Discount cannot be negative")});
        EXPECT_EQ(misc.get<QLineEdit>("txtdiscount").text(), QStringLiteral("10"));
        EXPECT_EQ(misc.get<QLineEdit>("txtnetamount").text(), QStringLiteral("59999999990.00"));

        const QStringList more{QStringLiteral("Discount cannot be more than the amount")};
        m_ui.clear();
        misc.fill("txtdiscount", QStringLiteral("60000000000.01"));
        EXPECT_EQ(misc.get<QLineEdit>("txtdiscount").text(), QStringLiteral("60000000000.0"));
        EXPECT_EQ(m_ui.texts(), more);
        EXPECT_EQ(misc.get<QLineEdit>("txtnetamount").text(), QStringLiteral("0.00"));
        m_ui.clear();
        misc.fill("txtdiscperc", QStringLiteral("150"));
        EXPECT_EQ(misc.get<QLineEdit>("txtdiscperc").text(), QStringLiteral("15"));
        EXPECT_EQ(m_ui.texts(), more);
        EXPECT_EQ(misc.get<QLineEdit>("txtnetamount").text(), QStringLiteral("51000000000.00"));
        m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
        misc.esc();
    });
    desk().menu({QStringLiteral("Misc Items"), QStringLiteral("Misc Entry")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Misc_exp")).toInt(), 0);
}

// A misc bill's discount boxes agree whichever the clerk types in: a percent gives the amount, an amount
// gives the percent that gives it back, and the bill stores the pair as shown.
TEST_P(ChargesJourney, AMiscBillsDiscountPercentAndAmountAgreeWhicheverIsTyped)
{
    pickOutlet("Extra Bed");
    Clerk::onModal(m_ui, "frm_teno_MisExp", [&](Clerk& misc) {
        auto& list = misc.get<QListWidget>("cmbFoodList");
        misc.click("cmdFSearch");
        misc.doubleClickCell(list, Clerk::rowOf(list, QStringLiteral("Extra bed")));
        misc.fill("txtPrice", QStringLiteral("275"));
        misc.fill("txtQuantity", QStringLiteral("1"));
        misc.click("Command10");
        ASSERT_EQ(misc.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("275.00"));
        typeDiscounts(misc, {{"txtdiscperc", "10", "10", "27.50", "247.50"},
                             {"txtdiscount", "30", "10.91", "30", "245.00"},
                             {"txtdiscperc", "30", "30", "82.50", "192.50"},
                             {"txtdiscount", "100", "36.364", "100", "175.00"}});
        misc.fill("txtBookNo", QStringLiteral("72"));
        misc.click("cmdAdd");
        expectSavedShown(misc, QStringLiteral("Misc Bill No. 1 saved"));
        misc.esc();
    });
    desk().menu({QStringLiteral("Misc Items"), QStringLiteral("Misc Entry")});
    const Row bill = stored(QStringLiteral("SELECT Amount, Disc_per, Disc_amt, NetTotal FROM Misc_exp"));
    const Money total = bill.money(QStringLiteral("Amount"));
    const double percent = bill.real(QStringLiteral("Disc_per"));
    EXPECT_DOUBLE_EQ(percent, 36.364);
    EXPECT_EQ(bill.money(QStringLiteral("Disc_amt")).toString00(), QStringLiteral("100.00"));
    EXPECT_EQ(total.times(0.01 * percent).roundedTo2(), bill.money(QStringLiteral("Disc_amt")));
    EXPECT_EQ(bill.money(QStringLiteral("NetTotal")).toString00(), QStringLiteral("175.00"));
    expectLedgerAgrees();
}

// A misc line picked back is worked with its own item's tax: the extra bed (10 %) picked after the cot (no
// tax) and given a second night shows, and stores, twice its price with its tax.
TEST_P(ChargesJourney, AMiscLinePickedBackIsWorkedWithItsOwnItemsTax)
{
    db().exec(QStringLiteral("UPDATE Misc_items SET tax = 10 WHERE Misc_items_Code = 'BED'"));
    pickOutlet("Extra Bed");
    Clerk::onModal(m_ui, "frm_teno_MisExp", [&](Clerk& misc) {
        auto& list = misc.get<QListWidget>("cmbFoodList");
        auto& grid = misc.get<MarkedLineGrid>("MSflx_toDOevents");
        for (const char* item : {"Extra bed", "Baby cot"}) {
            misc.click("cmdFSearch");
            misc.doubleClickCell(list, Clerk::rowOf(list, QString::fromLatin1(item)));
            misc.fill("txtQuantity", QStringLiteral("1"));
            misc.click("Command10");
        }
        ASSERT_EQ(grid.cell(1, 6), QStringLiteral("550.00"));
        m_ui.answerNext(UiService::Answer::Yes); // "Do you want to edit item Extra bed"
        misc.clickCell(grid, 0, 3);
        EXPECT_EQ(misc.get<QLineEdit>("txtAmount").text(), QStringLiteral("550.00"));
        misc.fill("txtQuantity", QStringLiteral("2"));
        EXPECT_EQ(misc.get<QLineEdit>("txtAmount").text(), QStringLiteral("1100.00"));
        misc.click("Command10");
        EXPECT_EQ(misc.get<QLineEdit>("txtnetamount").text(), QStringLiteral("1300.00"));
        misc.fill("txtBookNo", QStringLiteral("73"));
        misc.click("cmdAdd");
        expectSavedShown(misc, QStringLiteral("Misc Bill No. 1 saved"));
        misc.esc();
    });
    desk().menu({QStringLiteral("Misc Items"), QStringLiteral("Misc Entry")});
    EXPECT_EQ(stored(QStringLiteral("SELECT amount FROM Misc_exp_details WHERE quantity = 2"))
                  .money(QStringLiteral("amount"))
                  .toString00(),
              QStringLiteral("1100.00"));
    EXPECT_EQ(stored(QStringLiteral("SELECT NetTotal FROM Misc_exp"))
                  .money(QStringLiteral("NetTotal"))
                  .toString00(),
              QStringLiteral("1300.00"));
    expectLedgerAgrees();
}

// A kitchen ticket's discount boxes agree as the misc bill's do: 30 off 199.50 shows, and stores, the
// shortest percent that gives 30 back.
TEST_P(ChargesJourney, ATicketsDiscountPercentAndAmountAgreeWhicheverIsTyped)
{
    ticketForRoom101("502", [&](Clerk& kot) {
        pickDish(kot, "SOUP");
        kot.fill("txtPrice", QStringLiteral("199.50"));
        kot.fill("txtQuantity", QStringLiteral("1"));
        kot.click("Command10");
        ASSERT_EQ(kot.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("199.50"));
        typeDiscounts(kot, {{"txtdiscount", "30", "15.04", "30", "169.50"},
                            {"txtdiscperc", "10", "10", "19.95", "179.55"},
                            {"txtdiscount", "30", "15.04", "30", "169.50"}});
    });
    const Row ticket = stored(QStringLiteral("SELECT Amount, Disc_per, Disc_amt, NetTotal FROM KOT"));
    EXPECT_DOUBLE_EQ(ticket.real(QStringLiteral("Disc_per")), 15.04);
    EXPECT_EQ(ticket.money(QStringLiteral("Disc_amt")).toString00(), QStringLiteral("30.00"));
    EXPECT_EQ(ticket.money(QStringLiteral("NetTotal")).toString00(), QStringLiteral("169.50"));
    expectLedgerAgrees();
}

// A ticket's VAT follows the boxes it comes from at the desk: a dish at 0 % VAT given 10 % and then a
// service amount has its VAT worked out on the amount with the service; a VAT amount typed after the
// last change stands. Each stored line's VAT is its rate of its amount but the typed one, and the ticket's
// VAT and net are the lines' as shown.
TEST_P(ChargesJourney, ATicketsVatFollowsItsRateAndAmountAndATypedVatStands)
{
    ticketForRoom101("503", [&](Clerk& kot) {
        const auto shows = [&](const char* box) { return kot.get<QLineEdit>(box).text(); };
        pickDish(kot, "SOUP");
        kot.type(QStringLiteral("2"));
        EXPECT_EQ(shows("txtAmount"), QStringLiteral("240.00"));
        EXPECT_EQ(shows("txtVatAmount"), QStringLiteral("0.00"));
        kot.fill("txtVat", QStringLiteral("10"));
        EXPECT_EQ(shows("txtVatAmount"), QStringLiteral("24.00"));
        kot.fill("txtTaxAmount", QStringLiteral("24"));
        EXPECT_EQ(shows("txtAmount"), QStringLiteral("264.00"));
        EXPECT_EQ(shows("txtVatAmount"), QStringLiteral("26.40"));
        kot.click("Command10");

        pickDish(kot, "TEA");
        kot.type(QStringLiteral("1"));
        kot.fill("txtVat", QStringLiteral("5"));
        EXPECT_EQ(shows("txtVatAmount"), QStringLiteral("2.00"));
        kot.fill("txtVatAmount", QStringLiteral("1.50"));
        kot.click("Command10");
        EXPECT_EQ(shows("txtTotalVatAmount"), QStringLiteral("27.90"));
        EXPECT_EQ(shows("txtnetamount"), QStringLiteral("331.90"));
    });
    const auto line = [&](int sno) {
        return stored(
            QStringLiteral("SELECT Amount, tax_Amt, vatpercent, vatamount FROM KOT_details WHERE sno = ?"),
            {sno});
    };
    const Row soup = line(1);
    EXPECT_EQ(soup.money(QStringLiteral("tax_Amt")).toString00(), QStringLiteral("24.00"));
    EXPECT_EQ(soup.money(QStringLiteral("Amount")).toString00(), QStringLiteral("264.00"));
    EXPECT_EQ(soup.money(QStringLiteral("vatpercent")).toString00(), QStringLiteral("10.00"));
    EXPECT_EQ(soup.money(QStringLiteral("vatamount")),
              soup.money(QStringLiteral("Amount")).times(0.10).roundedTo2());
    const Row tea = line(2);
    EXPECT_EQ(tea.money(QStringLiteral("Amount")).toString00(), QStringLiteral("40.00"));
    EXPECT_EQ(tea.money(QStringLiteral("vatamount")).toString00(), QStringLiteral("1.50"));
    const Row ticket = stored(QStringLiteral("SELECT Amount, vatamount, NetTotal FROM KOT"));
    EXPECT_EQ(ticket.money(QStringLiteral("vatamount")).toString00(), QStringLiteral("27.90"));
    EXPECT_EQ(ticket.money(QStringLiteral("NetTotal")).toString00(), QStringLiteral("331.90"));
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(ChargesJourney);
