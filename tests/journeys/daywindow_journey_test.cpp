/*
 * Seeds one document per window family with the clock frozen on the older day, some saved straight
 * through the stores and some by scripting the booking windows, then tries to redate and delete
 * each as a restricted clerk. The fixture moves the frozen clock forward step by step and leaves
 * it at nine on the journey's day. The test body is a table of Family rows run through one loop,
 * so what differs between windows sits in the row and the steps are shared. Dialog scripts are
 * registered before the call that opens the dialog, and globals such as the active outlet are set
 * before the window is opened.
 */
#include "journeyfixture.h"

#include "cashier/voucherstore.h"
#include "charges/miscbillstore.h"
#include "kitchen/kotstore.h"
#include "ledger/postingsetup.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"
#include "shell/windowregistry.h"
#include "support/todaysclerk.h"

#include <QDateTimeEdit>
#include <QLineEdit>

#include <functional>

namespace {

// A document of each window family stored on the 10th; on the 14th a clerk whose day windows admit
// that day alone opens each, gives it today's date and saves, then deletes it: both are refused, and
// the document stays as it was stored.
class DayWindowJourney : public SeededJourneyTest
{
protected:
    // Used for seeding, for the check that the right document was loaded and for the final look at
    // the stored row, so the three cannot drift apart.
    static QDate older() { return day(0, 0, -4).date(); }

    void beforeTheJourney() override
    {
        // The bookings below type no date, so their day comes from this frozen clock; it has to be
        // set before any window is opened.
        Clock::freeze(day(10, 0, -4));
        const PostingSetup setup = LoadPostingSetup(db(), QStringLiteral("1"));
        MiscBill misc;
        misc.outletId = 1;
        misc.date = older();
        misc.time = QTime(10, 0);
        misc.mode = MiscBillMode::Cash;
        misc.lines = {
            {1, 1, QStringLiteral("Extra bed"), Money::fromDouble(500), 1, Money::fromDouble(500), {}}};
        // The single line comes to 500 and no discount is set, so total and net are that same 500.
        misc.total = misc.net = Money::fromDouble(500);
        ASSERT_EQ(MiscBillStore(db()).save(misc, setup).outcome, MiscSaveResult::Outcome::Saved);

        KotTicket kot;
        // The same id the test hands over as the active outlet before it opens the ticket window.
        kot.outletId = kKitchen;
        kot.date = older();
        kot.time = QTime(10, 5);
        kot.mode = KotMode::CashBills;
        KotLine soup;
        soup.foodId = 1;
        soup.price = soup.amount = Money::fromDouble(120);
        soup.quantity = 1;
        kot.lines = {soup};
        kot.amount = kot.net = Money::fromDouble(120);
        ASSERT_TRUE(KotStore::save(db(), kot, {{}, setup, older()}).saved());

        // The guest's receipt is taken at the room a walk-in holds.
        walkIn(QStringLiteral("101"));
        StoredReceiptLine cash;
        cash.serialNo = 1;
        cash.amount = Money::fromDouble(1000);
        cash.payMode = QStringLiteral("Cash");
        // The stay is read without a WHERE, so the receipt is saved while the walk-in's stay is
        // the one just made: the bookings further down add their rows to the same table. The
        // designated initializers must keep the order in which VoucherEntry declares its members.
        const VoucherEntry receipt{.kind = VoucherKind::Received,
                                   .party = VoucherPartyKind::Guest,
                                   .date = older(),
                                   .time = QTime(10, 10),
                                   .guestNum = guestNum(),
                                   .stayId = scalar(QStringLiteral("SELECT reservation_ID FROM "
                                                                   "RESERVATION_CHECKIN_WALKIN"))
                                                 .toLongLong(),
                                   .lines = {cash}};
        ASSERT_TRUE(SaveVoucher(db(), receipt, setup, older()).saved());

        book("frm_vuk_reserv", "102", "Reservation No. 1 saved");
        book("frm_vuk_Lawn", "LW1", "Lawn Booking No. 1 saved");
        // Last of the seeding, because it moves the clock on to 18:00 and 23:00, while the two
        // bookings above are made at 10:00.
        bookAndBillTheBanquet();
        // From here "today" is four days after the stored documents.
        Clock::freeze(day(9));
    }

    qint64 guestNum()
    {
        return scalar(QStringLiteral("SELECT GUEST_NUM FROM Mast_guest WHERE GUEST_CODE = 'G001'"))
            .toLongLong();
    }

    // A booking of the day for the seeded guest, as its window stores it.
    void book(const char* window, const char* room, const char* saved)
    {
        // Registered first, run when open() below shows the window. The lambda holds this method's
        // parameters by reference, so it has to run before book() returns.
        Clerk::onModal(m_ui, window, [&](Clerk& booking) {
            pickGuest();
            booking.click("cmd_select_guest");
            booking.chooseByMouse("cmbRoomType", QString::fromLatin1(room));
            booking.fill("txt_rateROOM", QStringLiteral("2000"));
            booking.fill("txtAdults", QStringLiteral("2"));
            booking.click("cmdAdd");
            expectSavedShown(booking, QString::fromLatin1(saved));
            booking.esc();
        });
        WindowRegistry::instance().open(QString::fromLatin1(window), WindowOpenMode::Modal);
    }

    // The banquet of the day, in at six and out at eleven, billed on its own window.
    void bookAndBillTheBanquet()
    {
        // Three visits to one window, all on the older day: booked at 10:00, checked in at 18:00,
        // checked out and billed at 23:00. The bill therefore carries the older date as well.
        book("frm_vuk_Banquet", "BQ1", "Banquet Booking No. 1 saved");
        Clock::freeze(day(18, 0, -4));
        Clerk::onModal(m_ui, "frm_vuk_Banquet", [&](Clerk& booking) {
            loadFirstBooking(booking);
            booking.click("DTP_R_chk_in_holds");
            booking.click("cmdAdd");
            booking.esc();
        });
        WindowRegistry::instance().open(QStringLiteral("frm_vuk_Banquet"), WindowOpenMode::Modal);
        Clock::freeze(day(23, 0, -4));
        Clerk::onModal(m_ui, "frm_vuk_Banquet", [&](Clerk& booking) {
            loadFirstBooking(booking);
            typeMoment(booking, "DTP_R_chk_OUT_holds", day(23, 0, -4));
            // The bill window opens from inside the booking window, so its script must be in place
            // before Command1 is clicked.
            Clerk::onModal(m_ui, "frm_mobelz_billbanquet", [&](Clerk& bill) {
                // The answers are used in the order they are queued: the balance question comes
                // before the print question.
                m_ui.answerNext(UiService::Answer::Yes); // the balance is paid at the desk later
                m_ui.answerNext(UiService::Answer::No);  // "Do you want to print this Bill"
                bill.click("Cmd_save");
                bill.click("CmdExit");
            });
            booking.click("Command1"); // Save and Create Bill
            booking.esc();
        });
        WindowRegistry::instance().open(QStringLiteral("frm_vuk_Banquet"), WindowOpenMode::Modal);
        // A failed ASSERT leaves just this helper; beforeTheJourney still goes on to reset the
        // clock.
        ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0")).toInt(),
                  1);
    }

    // The window's search, and the first row of its search dialog double-clicked.
    std::function<void(Clerk&)> pickFirst(const char* search, const char* grid, const char* button)
    {
        // Captures by value, since the returned function runs long after pickFirst has returned.
        // The dialog's script is registered before the click that opens it, and row 0 is enough
        // because the wanted document is expected first in the list.
        return [=, this](Clerk& window) {
            Clerk::onModal(m_ui, search, [grid](Clerk& picker) {
                auto& rows = picker.get<QAbstractItemView>(grid);
                picker.doubleClickCell(rows, 0, 1);
            });
            window.click(button);
        };
    }

    // One row of the test's table. The char pointers are not owned, so the text behind them must
    // outlive the loop.
    struct Family
    {
        const char* window;
        // May be empty when the window needs no globals set first.
        std::function<void()> handOver;
        std::function<void(Clerk&)> load;
        const char* dateBox;
        const char* save;
        const char* remove;
        // The query must name its columns "day" and "gone", which is how the loop reads them.
        const char* storedDay; // the document's day and its deleted flag, as stored
    };

    static constexpr qint64 kKitchen = 7;
};

} // namespace

// The ticket, misc bill, guest voucher, reservation, venue booking and venue bill of the 10th.
TEST_P(DayWindowJourney, ADocumentOfAnOlderDayIsRefusedItsNewDateAndItsDeleteInEveryWindowFamily)
{
    // The globals are written when the loop calls the returned function, not while the table is
    // built; otherwise the last outlet listed would hold for every row.
    const auto outlet = [](qint64 id, const char* code, const char* name) {
        return [=] {
            gActiveChannelId = id;
            gActiveChannelCode = QString::fromLatin1(code);
            gActiveChannelName = QString::fromLatin1(name);
        };
    };
    const auto stayIn = [this](const char* room) {
        return [this, room](Clerk& booking) {
            pickStayIn(QString::fromLatin1(room));
            booking.click("cmdSearch");
        };
    };
    const QString stay = QStringLiteral(
        "SELECT s.reservation_CHECKIN AS day, s.activate_delete AS gone FROM RESERVATION_CHECKIN_WALKIN s "
        "INNER JOIN room_number r ON r.room_number_ID = s.room_number_ID WHERE r.room_number_number = '%1'");
    // Kept in named locals because the table stores constData() pointers into them; a temporary
    // would leave those pointers dangling.
    const QByteArray reservation = stay.arg(QStringLiteral("102")).toLatin1();
    const QByteArray lawn = stay.arg(QStringLiteral("LW1")).toLatin1();
    const Family families[] = {
        {"frm_teno_MisExp", outlet(1, "EB", "Extra Bed"),
         pickFirst("frm_teno_MiscSearch1", "MSFlexGridMisc", "cmdSearch"), "DTPKOTDate", "cmdAdd",
         "cmdDelete", "SELECT Kdate AS day, activate_delete AS gone FROM Misc_exp"},
        {"frm_teno_KOT", outlet(kKitchen, "KIT", "Kitchen"),
         pickFirst("frm_teno_KOTSearch", "MSFlexGridKOT", "cmdSearch"), "DTPKOTDate", "cmdAdd", "cmdDelete",
         "SELECT Kdate AS day, activate_delete AS gone FROM KOT"},
        {"frm_teno_payment",
         [] {
             gVoucherKind = VoucherKind::Received;
             gVoucherSearchParty = QChar(160);
         },
         pickFirst("frm_teno_PayRecptSearch", "MSFlexGridMisc", "cmdSearch"), "DTPKOTDate", "cmdAdd",
         "cmdDelete", "SELECT Rdate AS day, activate_delete AS gone FROM receipt_payment"},
        {"frm_vuk_reserv", {}, stayIn("102"), "DTPCheckIn", "cmdAdd", "cmdDelete", reservation.constData()},
        {"frm_vuk_Lawn",
         {},
         [this](Clerk& booking) { loadFirstBooking(booking); },
         "DTPCheckIn",
         "cmdAdd",
         "cmdDelete",
         lawn.constData()},
        {"frm_mobelz_billbanquet",
         {},
         pickFirst("frm_teno_HotelBillSearch", "MSFlexGrid1", "Cmd_search"),
         "DTP_billdate",
         "Cmd_save",
         "Cmd_delete",
         "SELECT Bdate AS day, activate_delete AS gone FROM HotelBILL"},
    };
    // Called after the seeding, so the clerk's limits apply to the loop's windows and not to the
    // setup. The first list names the same six windows as the table.
    BecomeTodaysClerk(db(), 40,
                      {QStringLiteral("frm_teno_MisExp"), QStringLiteral("frm_teno_KOT"),
                       QStringLiteral("frm_teno_payment"), QStringLiteral("frm_vuk_reserv"),
                       QStringLiteral("frm_vuk_Lawn"), QStringLiteral("frm_mobelz_billbanquet")},
                      {QStringLiteral("MISC"), QStringLiteral("KOT"), QStringLiteral("ADV"),
                       QStringLiteral("RESERV"), QStringLiteral("CHKIN"), QStringLiteral("CHKOUT"),
                       QStringLiteral("HotelBill"), QStringLiteral("CONFERENV")});
    for (const Family& f : families) {
        SCOPED_TRACE(f.window);
        // Calling an empty std::function throws std::bad_function_call.
        if (f.handOver)
            f.handOver();
        m_ui.clear();
        int refusals = 0;
        Clerk::onModal(m_ui, f.window, [&](Clerk& window) {
            f.load(window);
            auto& date = window.get<QDateTimeEdit>(f.dateBox);
            // A failed ASSERT leaves this lambda alone; refusals then stays at 0 and the count
            // after open() fails too.
            ASSERT_EQ(date.date(), older()) << "the document was not loaded";
            window.click(f.dateBox);
            // Changes the date and keeps the box's own time of day, so the new day is the one
            // thing the save can be refused for.
            stepTo(window, date, QDateTime(day(9).date(), date.time()));
            ASSERT_EQ(date.date(), day(9).date());
            window.click(f.save);
            refusals += m_ui.saw(kDayWindowRefusal) ? 1 : 0;
            // Without this the save's refusal would still be seen after the delete and be counted
            // twice, hiding a delete that went through.
            m_ui.clear();
            m_ui.answerNext(UiService::Answer::Yes); // the delete's question, where it asks one
            window.click(f.remove);
            refusals += m_ui.saw(kDayWindowRefusal) ? 1 : 0;
            window.esc();
        });
        WindowRegistry::instance().open(QString::fromLatin1(f.window), WindowOpenMode::Modal);
        // One refusal for the save and one for the delete. The texts printed on failure are those
        // since the last clear, so the save's messages are not among them.
        EXPECT_EQ(refusals, 2) << m_ui.texts().join(u'|').toStdString();
        // The local variable hides the fixture's method of the same name, hence this->. The row is
        // read back because a refusal message alone does not prove that nothing was written.
        const Row stored = this->stored(QString::fromLatin1(f.storedDay));
        EXPECT_EQ(stored.date(QStringLiteral("day")), older());
        EXPECT_FALSE(stored.flag(QStringLiteral("gone")));
    }
}

FO_DB_TEST_SUITE(DayWindowJourney);
