#include "repostfixture.h"

#include "batch/autovoucherwindow.h"
#include "batch/ledgeraudit.h"
#include "batch/otherutilitieswindow.h"
#include "batch/utilitystore.h"
#include "cashier/advanceentrystore.h"
#include "cashier/pettyexpensestore.h"
#include "cashier/receiptvoucherstore.h"
#include "common/rowversion.h"
#include "kitchen/recipestore.h"
#include "kitchen/storeentrystore.h"
#include "stays/roomshift.h"
#include "support/scriptedui.h"

#include <QLabel>
#include <QPushButton>

#include <future>

namespace {

class UtilitiesTest : public RepostTest
{
protected:
    qint64 addBill(std::vector<double> rents, bool deleted = false)
    {
        const qint64 bill = ++m_key;
        db().exec(
            QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, Bill_No, activate_delete) VALUES (?, ?, ?)"),
            {bill, bill, deleted});
        for (double rent : rents)
            db().exec(
                QStringLiteral("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, roomrent_amt) "
                               "VALUES (?, ?, ?)"),
                {++m_key, bill, Money::fromDouble(rent)});
        return bill;
    }

    qint64 stayOf(qint64 bill, double rate)
    {
        const qint64 stay = addStay({.rate = rate});
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = ? WHERE reservation_ID = ?"),
            {bill > 0 ? SqlValue(bill) : SqlNull, stay});
        return stay;
    }

    qint64 version(qint64 stay) { return StayStore::load(db(), stay)->version; }

    QString rate(qint64 stay)
    {
        return db()
            .first(
                QStringLiteral(
                    "SELECT reservation_rateROOM FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                {stay})
            ->money(QStringLiteral("reservation_rateROOM"))
            .toString00();
    }

    static PettyExpenseBill pettyBill(double amount)
    {
        PettyExpenseBill bill{.date = march(5), .time = QTime(9, 0), .vendorId = 1};
        bill.lines = {{.sno = 1,
                       .headId = 1,
                       .price = Money::fromDouble(amount),
                       .quantity = 1,
                       .amount = Money::fromDouble(amount)}};
        return bill;
    }

    ScriptedUi m_ui;
};

// A guest in 101 at 1,500 with an extra bed at 200 moves to 102 at 3,000 and leaves; the bill charges
// 1,700 and 3,000 a night, one of 101's nights on the house (no rent). The stays' rates have drifted
// since. The update gives each segment what its own nights charged, moves the stays' and the bill's
// versions on together and says how many it changed; run again it changes nothing.
TEST_P(UtilitiesTest, RateUpdateGivesEachSegmentWhatItsOwnNightsCharged)
{
    qint64 guest = 0;
    const qint64 first = addGuestStay({.room = 1,
                                       .plannedIn = at(1),
                                       .plannedOut = at(5),
                                       .realIn = at(1, 14),
                                       .rate = 1500,
                                       .beds = 1,
                                       .bedRate = 200},
                                      guest);
    const RoomShiftResult shift = SaveRoomShift(db(), {.stayId = first,
                                                       .kind = StayKind::WalkIn,
                                                       .from = march(3),
                                                       .to = march(5),
                                                       .moment = at(3, 15),
                                                       .roomId = 2,
                                                       .rate = QStringLiteral("3000"),
                                                       .extraBedRate = QStringLiteral("0"),
                                                       .extraBeds = QStringLiteral("0"),
                                                       .loadedVersion = version(first)});
    ASSERT_FALSE(shift.refusal) << shift.refusal->text.toStdString();
    const qint64 second = shift.segmentId;
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ?, %1 WHERE "
                             "reservation_ID = ?")
                  .arg(RowVersion::bump()),
              {at(5, 10), second});
    const qint64 bill = saveBill(second, guest).billId;
    ASSERT_GT(bill, 0);
    ASSERT_GT(count("hotelbilldetail", QStringLiteral("roomrent_amt = ?"), {Money::fromDouble(1700)}), 1);
    ASSERT_GT(count("hotelbilldetail", QStringLiteral("roomrent_amt = ?"), {Money::fromDouble(3000)}), 0);
    db().exec(QStringLiteral("UPDATE hotelbilldetail SET roomrent_amt = 0 WHERE Hotelbilldet_id = (SELECT "
                             "MIN(Hotelbilldet_id) FROM hotelbilldetail WHERE roomrent_amt = ?)"),
              {Money::fromDouble(1700)});
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = 999"));
    const qint64 unbilled = stayOf(0, 500);
    const std::vector<std::pair<qint64, qint64>> versions{{first, version(first)}, {second, version(second)}};
    // The night taken off by hand leaves the bill's own figures apart from its lines; the update adds
    // no disagreement to that.
    const QStringList audited = AuditLedger(db());

    OtherUtilitiesWindow window;
    window.findChild<QPushButton*>(QStringLiteral("CmdResrvRateUpdate"))->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED: the room rate of 2 stay(s) changed"));
    for (const auto& [stay, expected] : std::vector<std::pair<qint64, const char*>>{
             {first, "1500.00"}, {second, "3000.00"}, {unbilled, "500.00"}})
        EXPECT_EQ(rate(stay), QString::fromLatin1(expected)) << stay;
    for (const auto& [stay, was] : versions)
        EXPECT_EQ(version(stay), was + 1) << stay;
    EXPECT_EQ(AuditLedger(db()), audited);

    window.findChild<QPushButton*>(QStringLiteral("CmdResrvRateUpdate"))->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED: the room rate of 0 stay(s) changed"));
    for (const auto& [stay, was] : versions)
        EXPECT_EQ(version(stay), was + 1) << stay;
}

TEST_P(UtilitiesTest, WithoutTheAddRightTheRateUpdateIsRefusedWhenItRuns)
{
    gUserLevel = QStringLiteral("desk");
    db().exec(
        QStringLiteral(
            "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_view) VALUES (1, ?, "
            "'chartform', 0, 1)"),
        {kDesk});
    const qint64 stay = stayOf(addBill({1000}), 1500);
    OtherUtilitiesWindow window;
    EXPECT_TRUE(m_ui.saw(QStringLiteral("User don't have permission of adding new records")));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("CmdResrvRateUpdate"));
    EXPECT_FALSE(button->isEnabled());
    window.updateRates();
    EXPECT_EQ(rate(stay), QStringLiteral("1500.00"));
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("Command4"))->isEnabled());
}

class WipeTest : public UtilitiesTest
{
protected:
    void SetUp() override
    {
        UtilitiesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.realIn = at(1, 14)}, guest);
        saveTicket(KotMode::RoomService, 80, stay, guest);
        saveMiscBill(45);
        m_categories = count("RoomCategory");
        m_logins = count("login");
    }

    // What the wipe must empty and what it must keep.
    QStringList state()
    {
        QStringList out;
        for (const char* table : {"KOT", "KOT_details", "Misc_exp", "Misc_exp_details", "gledger_details",
                                  "GLEDGER", "RESERVATION_CHECKIN_WALKIN", "Mast_guest", "room_number",
                                  "login", "RoomCategory", "STDSETTINGFORLEDGER"})
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(table)).arg(count(table));
        return out;
    }

    void press()
    {
        OtherUtilitiesWindow window;
        window.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    }

    qint64 m_categories = 0;
    qint64 m_logins = 0;
};

TEST_P(WipeTest, RefusedOrCancelledWipesNothing)
{
    const QStringList before = state();
    gUserLevel = QStringLiteral("desk");
    press();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("You are not Authorised to view this link")));
    EXPECT_EQ(m_ui.messages().size(), 1u); // no question
    gUserLevel = QStringLiteral("admin");
    m_ui.answerNext(UiService::Answer::No);
    press();
    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::No);
    press();
    EXPECT_EQ(state(), before);
    // Unanswered, the question says No.
    EXPECT_EQ(m_ui.messages().back().defaultAnswer, UiService::Answer::No);
}

TEST_P(WipeTest, ConfirmedWipeEmptiesDocumentsWithTheirLinesAndKeepsUsersAndSetUp)
{
    const qint64 keys = count("STDSETTINGFORLEDGER");
    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::Yes);
    press();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED"));
    EXPECT_EQ(state(),
              (QStringList{QStringLiteral("KOT 0"), QStringLiteral("KOT_details 0"),
                           QStringLiteral("Misc_exp 0"), QStringLiteral("Misc_exp_details 0"),
                           QStringLiteral("gledger_details 0"), QStringLiteral("GLEDGER 0"),
                           QStringLiteral("RESERVATION_CHECKIN_WALKIN 0"), QStringLiteral("Mast_guest 0"),
                           QStringLiteral("room_number 0"), QStringLiteral("login %1").arg(m_logins),
                           QStringLiteral("RoomCategory %1").arg(m_categories),
                           QStringLiteral("STDSETTINGFORLEDGER %1").arg(keys)}));
    // Tables only the wipe names are not in the catalogue: skipped.
    EXPECT_FALSE(UtilityStore::wipedTables().contains(QStringLiteral("Closing_stock"), Qt::CaseInsensitive));
}

// Every emptied table takes its lines, log copies and side rows with it, so the first petty bill saved
// afterwards holds its own lines only; the users' day windows stay, as the question says.
TEST_P(WipeTest, EmptiedDocumentsTakeTheirLinesLogsAndSideRowsAlong)
{
    ASSERT_EQ(PettyExpenseStore(db()).save(pettyBill(999)).id, 1);
    const qint64 stay = addStay({});
    addFreeLimit(stay, 5, 100);
    addSeparateOutlet(stay, 3);
    db().exec(QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (RESERVATION_TODOEVNTS_SERIAL_RECORDS, "
                             "reservation_ID) VALUES (1, ?)"),
              {stay});
    db().exec(QStringLiteral("INSERT INTO Advance_entry_log (ADV_entry_log_id, ADV_entry_id) VALUES (1, 1)"));
    db().exec(QStringLiteral("INSERT INTO login_perm_Hotel_extra (logextra_per_ID, log_id) VALUES (1, ?)"),
              {kDesk});

    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::Yes);
    press();
    ASSERT_EQ(m_ui.lastText(), QStringLiteral("COMPLETED"));
    for (const char* table :
         {"PE_exp", "PE_exp_details", "PE_exp_log", "PE_exp_details_log", "Advance_entry",
          "Advance_entry_log", "ReservationFreeLimit", "RESERVATION_OUTLETBILL", "RESERVATION_TODO_EVENTS"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(count("login_perm_Hotel_extra"), 1);

    PettyExpenseStore store(db());
    const PettySaveResult fresh = store.save(pettyBill(5));
    ASSERT_EQ(fresh.id, 1);
    EXPECT_EQ(PettyExpenseTotal(store.load(fresh.id)->lines).toString00(), QStringLiteral("5.00"));
}

TEST_P(WipeTest, AFailingTableLeavesEverything)
{
    const QStringList before = state();
    db().exec(QStringLiteral("DROP TABLE Mast_guest_type"));
    m_ui.answerNext(UiService::Answer::Yes);
    m_ui.answerNext(UiService::Answer::Yes);
    press();
    EXPECT_NE(m_ui.lastText(), QStringLiteral("COMPLETED"));
    EXPECT_EQ(state(), before);
}

// A desk that wrote a voucher line, taking no lock of its own, is waited for: the wipe empties what it
// wrote instead of leaving it behind, as it would if it read the table while that desk was still saving.
TEST_P(WipeTest, TheWipeWaitsForADeskThatWroteWithoutALockAndEmptiesWhatItWrote)
{
    Transaction save(db());
    db().exec(QStringLiteral("INSERT INTO KOT (KOT_id, Kot_no) VALUES (?, ?)"), {900, 900});
    db().exec(QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo) VALUES (?, ?, ?)"),
              {900, 900, QStringLiteral("900")});
    const ConnectionSettings s = settings();
    auto wipe = std::async(std::launch::async, [s] {
        Database desk(s);
        if (!desk.open())
            return QStringLiteral("no connection");
        try {
            UtilityStore::wipeData(desk);
        } catch (const DbError& e) {
            return e.driverText();
        }
        return QString();
    });
    EXPECT_EQ(wipe.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    save.commit();
    ASSERT_EQ(wipe.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(wipe.get(), QString());
    EXPECT_EQ(count("KOT"), 0);
    EXPECT_EQ(count("GLEDGER"), 0);
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

// A window loads a document; at another desk the data is wiped and a new document of the kind takes the
// same key. The window's save is refused and the new document stays as its desk saved it, whatever
// the kind: the new record's version is one the old record never held.
TEST_P(UtilitiesTest, AWindowOpenAcrossTheWipeNeverSavesOverTheDocumentThatTookItsKey)
{
    using Save = std::function<qint64(Database&, double)>;
    // Loads the document at the window's desk and gives its save, which tells whether it went through.
    using Open = std::function<std::function<bool()>(Database&, qint64)>;
    struct Case
    {
        const char* kind;
        const char* table;
        const char* key;
        const char* shown; // what tells the two documents apart
        Save save;
        Open open;
    };
    const Case cases[] = {
        {"ticket", "KOT", "KOT_id", "NetTotal",
         [&](Database& desk, double amount) {
             return KotStore::save(desk, ticketOf(KotMode::CashBills, amount), {{}, m_setup, march(5)}).id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto t = KotStore::load(desk, id);
             return [&desk, this, t]() mutable {
                 t->remarks = QStringLiteral("old window");
                 return KotStore::save(desk, *t, {{}, m_setup, march(5)}).saved();
             };
         }},
        {"misc bill", "Misc_exp", "Misc_exp_ID", "NetTotal",
         [&](Database& desk, double amount) {
             return MiscBillStore(desk).save(miscBillOf(amount), m_setup).billId;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto b = MiscBillStore(desk).load(id);
             return [&desk, this, b] {
                 return MiscBillStore(desk).save(*b, m_setup).outcome == MiscSaveResult::Outcome::Saved;
             };
         }},
        {"receipt", "receipt_payment", "recpt_pay_id", "total_amt",
         [&](Database& desk, double amount) {
             // A guest on file: the wipe empties the guests with the receipts.
             const qint64 guest =
                 desk.insertReturningKey(QStringLiteral("INSERT INTO Mast_guest (G_FNAME) VALUES ('Asha')"),
                                         {}, QStringLiteral("GUEST_NUM"));
             VoucherEntry e{.kind = QChar(161), .date = march(4), .time = QTime(10, 0), .guestNum = guest};
             e.lines = {storedLine(1, amount, 0)};
             return SaveVoucher(desk, e, m_setup, march(5)).id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             const VoucherEntry e = StoredVoucherEntry(*ReceiptVoucherStore(desk).load(id));
             return [&desk, this, e] { return SaveVoucher(desk, e, m_setup, march(5)).saved(); };
         }},
        {"room bill", "HotelBILL", "hotelBill_ID", "netpayable",
         [&](Database& desk, double amount) {
             qint64 guest = 0;
             const qint64 stay =
                 addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10), .rate = amount}, guest);
             RoomBillDocument d = billDocument(stay, guest);
             const BillSaveResult r = RoomBillStore(desk).save(d, {m_setup, march(5)});
             return std::holds_alternative<SavedBill>(r) ? std::get<SavedBill>(r).billId : qint64(0);
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto d = std::get<RoomBillDocument>(RoomBillStore(desk).load(id));
             return [&desk, this, d]() mutable {
                 return std::holds_alternative<SavedBill>(RoomBillStore(desk).save(d, {m_setup, march(5)}));
             };
         }},
        {"advance entry", "Advance_entry", "ADV_entry_id", "Amount",
         [&](Database& desk, double amount) {
             return AdvanceEntryStore(desk)
                 .save({.date = march(4), .time = QTime(9, 0), .amount = Money::fromDouble(amount)})
                 .id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto e = AdvanceEntryStore(desk).load(id);
             return [&desk, e] { return !AdvanceEntryStore(desk).save(*e).refusal; };
         }},
        {"petty bill", "PE_exp", "PE_exp_ID", "Amount",
         [&](Database& desk, double amount) { return PettyExpenseStore(desk).save(pettyBill(amount)).id; },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto b = PettyExpenseStore(desk).load(id);
             return [&desk, b] { return !PettyExpenseStore(desk).save(*b).refusal; };
         }},
        {"store receipt", "Store_Receipt", "Receipt_Voucher_iD", "TotalAmount",
         [&](Database& desk, double amount) {
             return StoreEntryStore::save(desk, {.kind = QChar(160),
                                                 .number = QStringLiteral("R%1").arg(amount),
                                                 .date = march(4),
                                                 .total = Money::fromDouble(amount)})
                 .id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             auto e = StoreEntryStore::load(desk, id);
             return [&desk, e] { return !StoreEntryStore::save(desk, *e).refusal; };
         }},
        {"recipe", "Receipe_BOM", "receipe_id", "Food_Id",
         [&](Database& desk, double amount) {
             EXPECT_FALSE(RecipeStore::save(desk, {.foodId = qint64(amount)}));
             return RecipeStore::load(desk, qint64(amount))->id;
         },
         [&](Database& desk, qint64 id) -> std::function<bool()> {
             const qint64 food = desk.scalar(QStringLiteral("SELECT Food_Id FROM Receipe_BOM WHERE "
                                                            "receipe_id = ?"),
                                             {id})
                                     .toLongLong();
             auto r = RecipeStore::load(desk, food);
             return [&desk, r] { return !RecipeStore::save(desk, *r); };
         }},
    };
    auto other = openSecondConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto shown = [&](qint64 id) {
            return db()
                .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QString::fromLatin1(c.shown), QString::fromLatin1(c.table),
                                 QString::fromLatin1(c.key)),
                        {id})
                .toString();
        };
        const qint64 old = c.save(db(), 120);
        ASSERT_GT(old, 0);
        const std::function<bool()> oldWindowSaves = c.open(db(), old);

        UtilityStore::wipeData(*other);
        const qint64 fresh = c.save(*other, 55);
        ASSERT_EQ(fresh, old); // the key came back
        const QString saved = shown(fresh);

        EXPECT_FALSE(oldWindowSaves());
        EXPECT_EQ(shown(fresh), saved);
        EXPECT_EQ(AuditLedger(db()), QStringList());
    }
}

TEST_P(UtilitiesTest, AutoVoucherRunsForAdministratorsOnlyAndReports)
{
    saveTicket(KotMode::CashBills, 120);
    m_ui.onModal(QStringLiteral("frmAUTOvoucherReport"), [](QDialog&) { return 0; });
    gUserLevel = QStringLiteral("desk");
    {
        AutoVoucherWindow window;
        window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("You are not Authorised to view this link"));
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 0);

    gUserLevel = QStringLiteral("admin");
    AutoVoucherWindow window;
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Completed"));
    EXPECT_EQ(m_ui.modalsShown().back(), QStringLiteral("frmAUTOvoucherReport"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral(" KOT ID 1"));
    EXPECT_EQ(count("gledger_details", QStringLiteral("UID_MOD IS NOT NULL")), 1);
}

FO_DB_TEST_SUITE(UtilitiesTest);
FO_DB_TEST_SUITE(WipeTest);

} // namespace
