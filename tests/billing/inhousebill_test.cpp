/*
 * Runs the bill for guests who are still in house, from day lines built to a chosen check-out time
 * up to the saved check-out, receipts and ledger entries. The base fixture seeds a single stay
 * with its charges and an advance; its helpers turn a built bill into a document and pass it to
 * the store. A derived fixture opens the real window over the same data and scripts the replies to
 * its dialogs. The print test stands apart and works on a document filled by hand. Data must be
 * seeded and the clock frozen before a bill is built, and a bill must be built before it can be
 * saved.
 */
#include "billingfixture.h"

#include "billing/billhandover.h"
#include "billing/billprint.h"
#include "billing/billvouchers.h"
#include "billing/billwindow.h"
#include "billing/inhousebill.h"
#include "billing/roombillstore.h"
#include "billing/stayopening.h"
#include "cashier/receipthandover.h"
#include "cashier/receiptposting.h"
#include "common/clock.h"
#include "common/values.h"
#include "ledger/postingsetup.h"
#include "shell/windowcatalogue.h"
#include "support/clerk.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>

namespace {

using FormTest::find;
using Answer = UiService::Answer;

const QChar kReceived(161);

// Room 101 (extension 21) holds an in-house guest since 14:00 on the 1st, with a ticket and an
// advance; room 102 holds nobody. Now is 15:00 on the 5th.
class InHouseBillTest : public BillWindowFixture
{
protected:
    void SetUp() override
    {
        BillWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to check for it before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Bills take their date from Clock::now(). Frozen at 15:00 on the 5th, they give the same
        // day lines whenever the tests run.
        Clock::freeze(at(5, 15));
        // Plain dialogs stand in for two windows that saving may open. A test that needs a result
        // from the payment one attaches a handler to its name, as the window test does.
        for (const char* name : {"frm_teno_payment_bill", "frm_vuk_status_MISCKOTdetailedDisp"})
            WindowCatalogue::instance().add({.name = QString::fromLatin1(name),
                                             .caption = QString(),
                                             .create = [](const WindowArgs&) { return new QDialog; },
                                             .rightsLabel = QString()});
        // Rooms flagged as conference rooms stay off the in-house list, so both guest rooms get an
        // explicit 0.
        db().exec(
            QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0, room_number_dataextn = "
                           "'21' WHERE room_number_ID = 1"));
        db().exec(
            QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0 WHERE room_number_ID = 2"));
        // The rights test writes its permission rows for this same log_id 7; changing one without
        // the other would leave the clerk without those rows.
        gLoginId = 7;
        db().exec(QStringLiteral("INSERT INTO login (log_id, POSSunddet_id) VALUES (?, ?)"), {7, "1"});
        m_context.setup = LoadPostingSetup(db(), QStringLiteral("1"));
        m_context.postingDay = march(5);
        m_stay = addGuestStay({.realIn = at(1, 14)}, m_guest);
        // Six hours after the check-in, which lets a picker be valid against the check-in and
        // still too early for this ticket.
        m_kot = addKot({.stay = m_stay, .outlet = 5, .at = at(1, 20), .amount = 150});
        // At 09:00 on the 2nd this still belongs to the hotel day of the 1st, so the tests look
        // for the 40.00 in the first day line.
        m_separateCall =
            addMisc({.stay = m_stay, .outlet = 3, .at = at(2, 9), .amount = 40, .separate = true});
        // Inserted by SQL alone, the advance has no ledger entry. Voucher counts in the tests
        // therefore start at zero, while the count of receipts starts at one. The detail row below
        // repeats the 500 of this header.
        db().exec(
            QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, "
                           "reservation_ID, Rdate, total_amt, ADVFinal, Agnsupp) VALUES (900, 1, ?, ?, ?, ?, "
                           "0, 0)"),
            {QString(kReceived), m_stay, march(1), Money::fromDouble(500)});
        db().exec(
            QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, amount_p) "
                           "VALUES (900, 1, 'Cash', ?)"),
            {Money::fromDouble(500)});
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp returned early. The clock and the user level
        // are global, so a frozen time or an ADMIN level left here would reach the next test.
        Clock::unfreeze();
        gUserLevel.clear();
        BillWindowFixture::TearDown();
    }

    // The seeded stay has no stored check-out, so the picker supplies the end of the bill. The
    // result holds either a BuiltBill or a BillRefusal, and the caller has to check which.
    BillBuild build(const QDateTime& picker, const GraceSettings& grace = {})
    {
        return BillBuilder(db(), grace).build(m_stay, Clock::now(), {.checkOutPicker = picker});
    }

    // The stay's bill as the in-house window hands it over, to the picker.
    RoomBillDocument document(const QDateTime& picker)
    {
        // std::get throws if the build was refused, so document() is only for pickers the builder
        // accepts.
        const BuiltBill b = std::get<BuiltBill>(build(picker));
        RoomBillDocument d;
        d.billDate = Clock::now();
        d.stayId = b.lastStayId;
        d.chainIds = b.chainIds;
        d.chainList = b.chainList();
        d.checkIn = b.checkIn;
        d.checkOut = picker;
        d.lines = b.lines;
        // These are the versions as read when the bill was built. The refusal test changes the
        // stay after this copy and expects the save to notice.
        d.stayVersions = b.stayVersions;
        d.guestNo = m_guest;
        // Advances are looked up for the whole chain of stays, so one paid before a room move is
        // looked for as well.
        const Advances adv = LoadAdvances(db(), b.chainIds);
        for (const AdvanceLine& line : adv.lines)
            d.advanceIds << line.voucherId;
        d.advance = adv.net;
        // The order matters: the net is worked out from the total and the advance, so both must be
        // filled in first. Discount and service charge keep their defaults.
        d.totals = SumChargeColumns(d.lines);
        d.total = ShowTotalAmount(d.lines, d.serviceCharge);
        d.net = calculate_nettotal(d.total, d.discount, d.advance, Money());
        return d;
    }

    // Builds a receipt with a single cash line. The line amount, the total and the line count have
    // to agree, so change them together. Date and time match the frozen clock.
    static PendingReceipt cash(Money amount)
    {
        PendingReceipt r{.kind = kReceived, .date = march(5), .time = QTime(15, 0)};
        r.lines.push_back(
            {.serialNo = 1, .amount = amount, .payMode = QStringLiteral("Cash"), .payModeCode = 0});
        r.total = amount;
        r.lineCount = 1;
        return r;
    }

    // Uses the store settings of the in-house window, so a save also writes the check-out. A
    // refusal comes back in the result, while a database error is thrown as DbError.
    BillSaveResult save(RoomBillDocument d)
    {
        return RoomBillStore(db(), inHouseBillWindowKind().store).save(d, m_context);
    }

    qint64 count(const QString& sql, const SqlParams& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

    // Every voucher of the kind balances; the number of them.
    qint64 balancedVouchers(const QString& kind)
    {
        // The balance is summed from GLEDGER, but the number returned comes from gledger_details.
        // If GLEDGER has no rows of this kind the loop compares nothing. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        for (const Row& row : db().select(
                 QStringLiteral(
                     "SELECT billdet2, SUM(debit) AS d, SUM(credit) AS c FROM GLEDGER WHERE billdet1 = ? "
                     "GROUP BY billdet2"),
                 {kind}))
            EXPECT_EQ(row.money(QStringLiteral("d")), row.money(QStringLiteral("c")))
                << kind.toStdString() << " " << row.text(QStringLiteral("billdet2")).toStdString();
        return count(QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE billdet1 = ?"), {kind});
    }

    // Returned as a QVariant so that a caller can tell NULL, a guest still in house, from a stored
    // time.
    QVariant checkOut()
    {
        return db().scalar(
            QStringLiteral("SELECT reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN WHERE "
                           "reservation_ID = ?"),
            {m_stay});
    }

    // Each entry reads room/stay, since two stays can share a room number. An empty group list
    // means no filter by group.
    QStringList listed(const QList<qint64>& groups = {})
    {
        QStringList rooms;
        for (const InHouseRoomEntry& e : InHouseRoomList(db(), groups))
            rooms << e.roomNo + QStringLiteral("/") + QString::number(e.stayId);
        return rooms;
    }

    BillPostingContext m_context;
    qint64 m_guest = 0;
    qint64 m_stay = 0;
    qint64 m_kot = 0;
    qint64 m_separateCall = 0;
};

// Builds each bill twice, first from the picker with no stored check-out, then as a room bill
// after the same time is stored on the stay. Both must give equal day lines, whether or not rent
// follows the grace time.
TEST_P(InHouseBillTest, DayLinesToThePickerAreTheRoomBillsForThatCheckOut)
{
    struct Case
    {
        const char* name;
        QDateTime picker;
        // Counted from the 1st: a bill ending on the 4th has four lines. 15:00 on the 5th is past
        // the 14:00 grace and adds a fifth.
        int lines;
    };
    // Departure grace to 14:00: a 10:00 check-out ends on the 4th, 13:30 is folded into the 4th.
    const Case cases[] = {
        {"before noon", at(5, 10), 4}, {"in grace", at(5, 13, 30), 4}, {"after grace", at(5, 15), 5}};
    for (bool rentByGrace : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rentByGrace ? " rent by grace" : ""));
            const GraceSettings grace{QString(), QStringLiteral("14:00:00"), rentByGrace};
            const BillBuild inHouse = build(c.picker, grace);
            ASSERT_TRUE(std::holds_alternative<BuiltBill>(inHouse));
            const BuiltBill& mine = std::get<BuiltBill>(inHouse);
            EXPECT_EQ(mine.checkOut, c.picker);
            EXPECT_FALSE(mine.stayCheckedOut);
            EXPECT_EQ(mine.lines.size(), c.lines);
            // There is no WHERE because the seeded stay is the only one in this test.
            db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ?"),
                      {c.picker});
            EXPECT_EQ(mine.lines, built(m_stay, Clock::now(), grace).lines);
            // Back to NULL, or the next case would start from a checked-out stay and
            // stayCheckedOut would no longer be false.
            db().exec(
                QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = NULL"));
        }

    // The separate call sits in the in-house grid's column 51 (the room bill's 54); the room id is kept.
    const BuiltBill b = std::get<BuiltBill>(build(at(5, 15)));
    // The same amount is read through two column numberings. Column 54 exists in both but means
    // different charges, so a cell number is only meaningful together with its grid.
    const BillDayLine& first = b.lines.first();
    EXPECT_EQ(first.cell(51, kInHouseBillGrid), QStringLiteral("40.00"));
    EXPECT_EQ(first.cell(54, kRoomBillGrid), QStringLiteral("40.00"));
    EXPECT_EQ(first.cell(54, kInHouseBillGrid), QStringLiteral("0.00"));
    EXPECT_EQ(first.cell(67, kInHouseBillGrid), first.cell(BillColumns::SepTotal));
    EXPECT_EQ(first.cell(BillColumns::RoomId, kInHouseBillGrid), QStringLiteral("1"));
}

// The earliest allowed picker is the check-in itself. One second before it, or no time at all, is
// refused with both the window reset and the room list refilled.
TEST_P(InHouseBillTest, PickerBeforeTheCheckInOrEmptyBuildsNothing)
{
    for (const QDateTime& picker : {at(1, 13, 59, 59), QDateTime()}) {
        const BillBuild result = build(picker);
        ASSERT_TRUE(std::holds_alternative<BillRefusal>(result));
        const BillRefusal& r = std::get<BillRefusal>(result);
        EXPECT_EQ(r.message, QStringLiteral("Check out time Not Proper"));
        EXPECT_EQ(r.title, QStringLiteral("Enter Proper Check Out Time"));
        EXPECT_TRUE(r.resetWindow);
        EXPECT_TRUE(r.refillList);
    }
    // Equal to the check-in passes; the ticket at 20:00 is then past the picker: the reset alone.
    const BillBuild late = build(at(1, 14));
    // This refusal comes from the charges and not from the check-in, hence the different message
    // and no refill of the list.
    ASSERT_TRUE(std::holds_alternative<BillRefusal>(late));
    EXPECT_EQ(std::get<BillRefusal>(late).message, QStringLiteral("Check Out time is not proper"));
    EXPECT_FALSE(std::get<BillRefusal>(late).refillList);
}

TEST_P(InHouseBillTest, RoomListHoldsLiveGuestRoomStaysInHouseOfTheGroups)
{
    db().exec(QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number, "
                             "room_number_ConferenceRoom) VALUES (3, '090', 1)"));
    const qint64 second = addStay({.room = 1, .realIn = at(4, 14)});
    // Each of these stays should be missing for one reason of its own: already checked out,
    // deleted, or planned but not yet arrived.
    addStay({.room = 2, .realIn = at(2, 14), .realOut = at(3, 10)});
    addStay({.room = 2, .realIn = at(2, 14), .deleted = true});
    addStay({.room = 2, .plannedIn = at(6, 14)});
    const qint64 hall = addStay({.room = 3, .realIn = at(4, 14)});
    // The hall joins the same group as the second stay, so only its conference room can explain
    // its absence when the list is filtered by group 5.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = 5 WHERE reservation_ID IN "
                       "(?, ?)"),
        {second, hall});
    const QString first = QStringLiteral("101/") + QString::number(m_stay);
    const QString again = QStringLiteral("101/") + QString::number(second);
    // Two live stays in room 101 give two entries. With groups 5 and 6 one match is enough, and
    // the first stay, which was put in neither, drops out.
    EXPECT_EQ(listed(), (QStringList{first, again}));
    EXPECT_EQ(listed({5, 6}), QStringList{again});
    EXPECT_EQ(listed({6}), QStringList{});
}

TEST_P(InHouseBillTest, SaveChecksTheStayOutWithItsBillReceiptsAndVouchers)
{
    RoomBillDocument d = document(at(5, 15));
    // The separate receipt below pays exactly 40, so the separate total is confirmed first. With
    // the main receipt equal to the net payable, neither part is left on credit.
    ASSERT_EQ(d.totals.separate, Money::fromDouble(40));
    d.mainReceipt = cash(d.net.netPayable);
    d.separateReceipt = cash(Money::fromDouble(40));
    const BillSaveResult result = save(d);
    ASSERT_TRUE(std::holds_alternative<SavedBill>(result));
    const qint64 bill = std::get<SavedBill>(result).billId;

    EXPECT_EQ(
        db().first(QStringLiteral("SELECT reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                  "reservation_ID = ?"),
                   {m_stay})
            ->dateTime(QStringLiteral("reservation_realCHECKOUT")),
        at(5, 15));
    // The check-out also writes one command row. The refused saves in the next test must leave
    // this table empty.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT commandtext FROM commandfile")).toString(),
              QStringLiteral("F3*1210"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL_log WHERE hotelBill_ID = ?"), {bill}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE hotelBill_ID = ? AND "
                                   "sep_tele_call_amt = ? AND room_number_ID = 1"),
                    {bill, Money::fromDouble(40)}),
              1);
    // One row in each table: the ticket, the separate call and the stay itself all have to carry
    // the new bill's number.
    for (const char* table : {"KOT", "Misc_exp", "RESERVATION_CHECKIN_WALKIN"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE hotelbillno = ?")
                            .arg(QString::fromLatin1(table)),
                        {bill}),
                  1)
            << table;
    // Two finals, matching the main and the separate receipt passed to the save.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment WHERE hotelbillno = ? AND ADVFinal = 1"),
              {bill}),
        2);
    EXPECT_EQ(balancedVouchers(kVoucherLedgerKind), 2);
    EXPECT_EQ(balancedVouchers(kBillVoucherKind), 1);
    EXPECT_EQ(balancedVouchers(kSeparateBillVoucherKind), 1);
    EXPECT_TRUE(listed().isEmpty());

    // A delete keeps the check-out: the room stays off the list.
    EXPECT_FALSE(RoomBillStore(db(), inHouseBillWindowKind().store).remove(bill));
    EXPECT_EQ(checkOut().toDateTime(), at(5, 15));
    EXPECT_TRUE(listed().isEmpty());
}

// Each case builds a valid document, changes the database behind it and then saves. Whether the
// save is refused or throws, none of its writes may remain, including the check-out.
TEST_P(InHouseBillTest, RefusedOrFailedSaveLeavesTheStayInHouse)
{
    struct Case
    {
        const char* name;
        const char* setUp;     // run in a transaction that rolls back afterwards
        const char* otherDesk; // run from a second connection, undone afterwards
        const char* undo;
        const char* refusal; // nullptr: a database error
    };
    const Case cases[] = {
        {"refused voucher number", "UPDATE Voucher_Type SET v_met_num = 'Manual'", nullptr, nullptr,
         "Can't Enter voucher in ledger"},
        {"statement failing after the check-out", "DROP TABLE hotelBillrecpt_log", nullptr, nullptr, nullptr},
        {"chain billed from another desk", nullptr,
         "INSERT INTO HotelBILL (hotelBill_ID, Bill_No, reservation_ID, activate_delete) VALUES (77, 77, %1, "
         "0)",
         "DELETE FROM HotelBILL",
         "Cant Modify Record, Someone has changes record\nThe stay was billed at another desk."},
        {"checked out from another desk after Calculate", nullptr,
         "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = '2025-03-05 14:00:00' WHERE "
         "reservation_ID = %1",
         "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = NULL",
         "Cant Modify Record, Someone has changes record\nThe stay was checked out at another desk."},
    };
    // Changes made here are committed outside the tested connection, as another desk's would be,
    // so they need an explicit undo and not a rollback.
    auto other = openSecondConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the change is made, so the document holds the state the clerk saw at
        // Calculate. Built afterwards, it would already include the other desk's work.
        RoomBillDocument d = document(at(5, 15));
        d.mainReceipt = cash(d.net.netPayable);
        {
            // Its destructor rolls the change back at the end of this block, after the checks
            // below have run.
            std::optional<Transaction> change;
            if (c.setUp) {
                change.emplace(db());
                db().exec(QString::fromLatin1(c.setUp));
            }
            if (c.otherDesk)
                other->exec(QString::fromLatin1(c.otherDesk).arg(m_stay));
            if (c.refusal) {
                const BillSaveResult result = save(d);
                ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(result));
                EXPECT_EQ(std::get<BillStoreRefusal>(result).notice.text, QString::fromLatin1(c.refusal));
            } else {
                EXPECT_THROW(save(d), DbError);
            }
            // In the setUp cases the outer transaction is still open here, so these counts show
            // that the save undid its own writes. Bill 77 is the row put in by the other desk, and
            // the one receipt is the seeded advance.
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL WHERE hotelBill_ID <> 77")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM commandfile")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gledger_details")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment")), 1);
            // The other desk may itself have stored a check-out, so for those cases the NULL is
            // only checked after the undo.
            if (!c.otherDesk)
                EXPECT_TRUE(checkOut().isNull());
        }
        if (c.undo)
            other->exec(QString::fromLatin1(c.undo));
        EXPECT_TRUE(checkOut().isNull());
    }
}

// The same input goes to both prints, but the blanking applies to the main bill alone. There the
// description and the date value are null while the date text remains; the separate bill keeps
// both values.
TEST(InHouseBillPrint, MainBillLeavesOutDescriptionAndDateValues)
{
    RoomBillDocument d;
    d.description = QStringLiteral("Group tour");
    BillDayLine line;
    line.day = march(2);
    // Seven different amounts, so that two swapped columns cannot pass. They add up to the 28
    // checked at the end.
    line.separate.roomService = Money::fromDouble(1);
    line.separate.miniBar = Money::fromDouble(2);
    line.separate.rent = Money::fromDouble(3);
    line.separate.telephone = Money::fromDouble(4);
    line.separate.laundry = Money::fromDouble(5);
    line.separate.misc = Money::fromDouble(6);
    line.separate.extraBed = Money::fromDouble(7);
    d.lines << line;
    const BillPrintInput in{
        .doc = d, .billNo = QStringLiteral("PERFORMA"), .blankFields = BlankInHouseMainBill};
    const ReportData main = BillPrint::mainBill(in);
    EXPECT_TRUE(main.table(QStringLiteral("tempc"))->value(0, QStringLiteral("tempc_12")).isNull());
    EXPECT_TRUE(main.table(QStringLiteral("tempc1"))->value(0, QStringLiteral("tempD_1")).isNull());
    EXPECT_EQ(main.table(QStringLiteral("tempc1"))->value(0, QStringLiteral("tempC_1")).toString(),
              QStringLiteral("02/Mar/2025"));
    const ReportData separate = BillPrint::separateBill(in);
    EXPECT_EQ(separate.table(QStringLiteral("tempcS"))->value(0, QStringLiteral("tempc_12")).toString(),
              QStringLiteral("Group tour"));
    const ReportTable& lines = *separate.table(QStringLiteral("tempc1S"));
    EXPECT_EQ(lines.value(0, QStringLiteral("tempD_1")).toDate(), march(2));
    // 46, 47 and 50 to 54 of the in-house grid, in print order.
    const char* const columns[] = {"tempf_1", "tempf_10", "tempf_2", "tempf_3",
                                   "tempf_4", "tempf_5",  "tempf_6"};
    // Paired by index with the names above: tempf_1 is column 46, tempf_10 is 47 and tempf_2 is
    // 50. Printed numbers are formatted with two decimals to compare with the cell text.
    const int grid[] = {46, 47, 50, 51, 52, 53, 54};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(format00(lines.value(0, QString::fromLatin1(columns[i])).toDouble()),
                  line.cell(grid[i], kInHouseBillGrid))
            << columns[i];
    EXPECT_EQ(lines.value(0, QStringLiteral("tempf_9")).toDouble(), 28.0);
}

// Adds the window to the seeded stay. Message boxes take their replies from m_ui in the order they
// were queued, so answers must be set before the click that asks.
class InHouseBillWindowTest : public InHouseBillTest
{
protected:
    std::unique_ptr<BillWindow> open(QList<qint64> groups = {})
    {
        return std::make_unique<BillWindow>(inHouseBillWindowKind(), nullptr, std::move(groups));
    }

    // Setting the index from code does not emit Qt's activated signal, so roomChosen() is called
    // directly. It must come before the click, because click() does nothing on a disabled button.
    // Item 0 is the blank entry, so the first room is item 1.
    static void calculate(BillWindow& w, int item)
    {
        find<QComboBox>(w, "CMBrOOMLIST")->setCurrentIndex(item);
        w.roomChosen(item);
        find<QPushButton>(w, "Cmdcalculate")->click();
    }

    static QString text(BillWindow& w, const char* name) { return find<QLineEdit>(w, name)->text(); }
    static QString label(BillWindow& w, const char* name) { return find<QLabel>(w, name)->text(); }

    ScriptedUi m_ui;
};

TEST_P(InHouseBillWindowTest, CalculateSaveAndTheRoomLeavesTheList)
{
    auto w = open();
    auto* list = find<QComboBox>(*w, "CMBrOOMLIST");
    auto* calc = find<QPushButton>(*w, "Cmdcalculate");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hotel Bill (ONLY OCCUPANTS)"));
    EXPECT_FALSE(find<QPushButton>(*w, "Cmd_search")->isVisibleTo(w.get()));
    // The blank entry and the one seeded stay.
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->itemText(0).isEmpty());
    EXPECT_FALSE(calc->isEnabled());
    w->roomChosen(0);
    EXPECT_FALSE(calc->isEnabled());

    calculate(*w, 1);
    EXPECT_EQ(label(*w, "lbl_reserid"), QString::number(m_stay));
    auto* days = find<QTableWidget>(*w, "b_flexgrid1");
    EXPECT_EQ(days->rowCount(), 6); // five days and the blank row
    EXPECT_EQ(days->item(0, 51)->text(), QStringLiteral("40.00"));
    EXPECT_EQ(text(*w, "txt_ttl_Surc"), QStringLiteral("40.00"));
    // Another room (here the blank one) empties the window without asking.
    w->roomChosen(0);
    EXPECT_TRUE(label(*w, "lbl_reserid").isEmpty());
    EXPECT_TRUE(m_ui.texts().isEmpty());

    calculate(*w, 1);
    // The picker moved within the day gives the same nights: the corrected rent stands.
    w->dayRowClicked(0);
    FormTest::type(*w, "TxtRmrnt", QStringLiteral("900"));
    find<QPushButton>(*w, "Command10")->click();
    find<QDateTimeEdit>(*w, "DTP_chkout")->setDateTime(at(5, 16, 30));
    // Read after the rent correction and the picker change, since the receipt has to cover the
    // amount due at the time of saving.
    const Money due = Money::fromDouble(leadingNumber(text(*w, "txt_netpayab")));
    // Takes the place of the clerk in the payment dialog: it fills the global receipt values and
    // accepts. One line equal to the due leaves nothing open on the main bill.
    m_ui.onModal(QStringLiteral("frm_teno_payment_bill"), [&](QDialog&) {
        gReceiptKind = kReceived;
        gReceiptLineCount = 1;
        gReceiptLines = {{.serialNo = 1, .amount = due, .payMode = QStringLiteral("Cash")}};
        gReceiptTotal = due;
        return int(QDialog::Accepted);
    });
    find<QPushButton>(*w, "Cmd_RECEIPTS")->click();
    m_ui.answerNext(Answer::Yes); // separate bill on credit
    m_ui.answerNext(Answer::No);  // no print
    find<QPushButton>(*w, "Cmd_save")->click();
    EXPECT_EQ(checkOut().toDateTime(), at(5, 16, 30)) << m_ui.lastText().toStdString();
    // Exactly one day has the corrected rent, so the correction reached the clicked row alone and
    // survived the picker change.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE roomrent_amt = ?"),
                    {Money::fromDouble(900)}),
              1);
    EXPECT_EQ(list->count(), 1);
    EXPECT_TRUE(label(*w, "lbl_reserid").isEmpty());

    // Back in house: Calculate loads the saved bill; its finals stay out of the boxes.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = NULL"));
    // The check-out was cleared by SQL behind the window, so the list has to be refilled before
    // the stay can be chosen again.
    find<QPushButton>(*w, "Cmd_refresh")->click();
    calculate(*w, 1);
    EXPECT_FALSE(label(*w, "lbl_hotelbill_id").isEmpty());
    // Its check-out stands with its nights.
    EXPECT_TRUE(find<QDateTimeEdit>(*w, "DTP_chkout")->isReadOnly());
    EXPECT_TRUE(text(*w, "txtrcpt").isEmpty());
    EXPECT_EQ(label(*w, "LblCurRecpt"), QStringLiteral("Final Recpt. : ") + due.toString00());
    EXPECT_EQ(text(*w, "txtduebal"), QStringLiteral("0.00"));
    // A re-save counts that final received, as the due shows it: only the separate bill, still on
    // credit, is asked about, and the final receipt stays as it is.
    m_ui.clear();
    m_ui.answerNext(Answer::No);
    // Only the first message is checked. If the main bill still counted as unpaid, a different
    // question could come up ahead of this one.
    find<QPushButton>(*w, "Cmd_save")->click();
    ASSERT_FALSE(m_ui.messages().empty());
    EXPECT_EQ(m_ui.messages().front().title, QStringLiteral("SUPPLEMENTARY BILL"));
}

TEST_P(InHouseBillWindowTest, RightsAndDayWindowsUnderTheFullKey)
{
    // Every other right is granted here, so the missing check-out day right is the only one that
    // can stop the first save. ADMIN gets past it with the same rows in place.
    db().exec(
        QStringLiteral("INSERT INTO login_perm_Hotel_extra (logextra_per_ID, log_id, AllowHotelBillmod_day, "
                       "HotelBillmod_all_days, AllowCHKOUTmod_day) VALUES (1, 7, 1, 1, 0)"));
    db().exec(
        QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                       "per_view, per_del, per_print) VALUES (1, 7, 'mobela_frm_bill_DF', 1, 1, 1, 1, 1)"));
    struct Case
    {
        const char* name;
        const char* level;
        const char* expected;
        std::vector<Answer> answers;
    };
    const Case cases[] = {
        {"check-out day refused", "", "Cannot create/modify Entry", {}},
        {"admin passes", "ADMIN", "Do you want to print this Bill", {Answer::Yes, Answer::Yes, Answer::No}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gUserLevel = QString::fromLatin1(c.level);
        auto w = open();
        calculate(*w, 1);
        // Messages from Calculate are dropped so that the check below sees only those of the save.
        m_ui.clear();
        for (Answer a : c.answers)
            m_ui.answerNext(a);
        find<QPushButton>(*w, "Cmd_save")->click();
        EXPECT_TRUE(m_ui.saw(QString::fromLatin1(c.expected))) << m_ui.lastText().toStdString();
    }
    // The refused case wrote nothing and the admin case wrote one bill, which the rest of the test
    // loads again.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 1);

    // The loaded bill (its guest back in house) asks the modify right under the window's own name.
    gUserLevel.clear();
    db().exec(QStringLiteral("DELETE FROM login_perm_Hotel_extra"));
    db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = NULL"));
    // Adding is allowed and modifying is not, so the outcome depends on the window treating the
    // loaded bill as a change.
    db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod) "
                             "VALUES (1, 7, 'mobela_frm_bill_DF', 1, 0)"));
    auto w = open();
    calculate(*w, 1);
    // Without a loaded bill the save would count as an add, which the clerk may do, and the test
    // would prove nothing.
    ASSERT_FALSE(label(*w, "lbl_hotelbill_id").isEmpty());
    m_ui.clear();
    // Called directly, so the right is checked in the save itself whatever state the button is in.
    w->save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of modifying records"));
}

// The guest moved to 102 at 21:00 on the 3rd. The clerk calculates 102's bill, sets its check-out picker
// back to 20:00 on the 3rd and saves: refused as the check-out window refuses it, and nothing is written.
TEST_P(InHouseBillWindowTest, PickerBeforeTheLastSegmentsCheckInIsRefused)
{
    const qint64 moved = addStay({.room = 2, .plannedIn = at(3), .realIn = at(3, 21)});
    chain(m_stay, moved);
    // The first segment ends at the moment the second begins, leaving room 102 as the one still
    // occupied.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                             "reservation_ID = ?"),
              {at(3, 21), m_stay});
    auto w = open();
    Clerk clerk(*w);
    clerk.chooseByMouse("CMBrOOMLIST", QStringLiteral("102"));
    clerk.click("Cmdcalculate");
    ASSERT_EQ(label(*w, "lbl_reserid"), QString::number(moved));
    // From 05/Mar/2025 03:00:00 PM, the afternoon kept.
    clerk.tabTo("DTP_chkout").type(QStringLiteral("03/Mar/2025 08:00:00"));
    // 20:00 on the 3rd is one hour before the check-in to 102 but well after the chain's first
    // check-in on the 1st. Only a comparison with the last segment refuses it.
    ASSERT_EQ(clerk.get<QDateTimeEdit>("DTP_chkout").dateTime(), at(3, 20));
    m_ui.clear();
    clerk.click("Cmd_save");
    // Compares the complete list of messages, so an additional question or notice would fail too.
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Period is not proper, select proper period")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ? "
                                   "AND reservation_realCHECKOUT IS NULL"),
                    {moved}),
              1);
}

// GoogleTest runs TEST_P bodies only for suites that are instantiated, and a derived fixture does
// not inherit this from its base. Each new fixture here needs a line of its own.
FO_DB_TEST_SUITE(InHouseBillTest);
FO_DB_TEST_SUITE(InHouseBillWindowTest);

} // namespace
