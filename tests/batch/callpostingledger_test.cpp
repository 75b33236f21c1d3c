#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "charges/callposting.h"
#include "charges/miscbillwindow.h"
#include "registers/registerstore.h"
#include "shell/commandhandover.h"
#include "stays/roomshift.h"
#include "stays/staychangelog.h"

#include "support/clerk.h"
#include "support/scriptedui.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QRegularExpression>

#include <tuple>

namespace {

// Recorded calls posted beside the bills of their stays: a call of a billed stay stays unposted, the
// others are misc bills with their vouchers, and the ledger audit agrees after every run.
class CallPostingLedgerTest : public RepostTest
{
protected:
    void SetUp() override
    {
        RepostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (qint64 room : {1, 2})
            db().exec(
                QStringLiteral("UPDATE room_number SET room_number_dataextn = ? WHERE room_number_ID = ?"),
                {QString::number(200 + room), room});
        // Checked out on the 3rd, not billed yet.
        m_stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10)}, m_guest);
    }

    PhoneCallRecord addCall(qint64 id, const char* extension, const QDateTime& moment, double seconds = 61)
    {
        PhoneCallRecord call;
        call.id = id;
        call.ext2 = QString::fromLatin1(extension);
        call.number = QStringLiteral("2345678");
        call.date = moment.date();
        call.time = moment.time();
        call.duration = seconds;
        call.start = moment;
        db().exec(QStringLiteral("INSERT INTO PHONEdet (PHdetID, EXT2, PHNO, PHDATE, PHTIME, PHDUR, PHAMT, "
                                 "PHDATETIME) VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
                  {id, call.ext2, call.number, call.date, call.time, seconds, moment});
        return call;
    }

    std::optional<qint64> billOfCall(qint64 call)
    {
        const QVariant id =
            db().scalar(QStringLiteral("SELECT Misc_exp_ID FROM PHONEdet WHERE PHdetID = ?"), {call});
        return id.isNull() ? std::nullopt : std::optional<qint64>(id.toLongLong());
    }

    QString audit() { return AuditLedger(db()).join(QChar('\n')); }

    // What the bill's day lines charge for calls.
    QString billedCalls(qint64 billId)
    {
        return db()
            .first(QStringLiteral("SELECT SUM(tele_call_amt) AS calls FROM hotelbilldetail WHERE "
                                  "hotelBill_ID = ?"),
                   {billId})
            ->money(QStringLiteral("calls"))
            .toString00();
    }

    // The walk-in window's save of the guest into 101 at 3,000 at the arrival; the stay, or 0.
    qint64 walkInTo101(const QDateTime& arrival, const QDate& departure)
    {
        Clock::freeze(arrival);
        StayEntry walkIn = memberEntry(walkInWindowDescriptor());
        walkIn.values = {{QStringLiteral("GUEST_NUM"), double(m_guest)},
                         {QStringLiteral("room_number_ID"), qint64(1)},
                         {QStringLiteral("reservation_CHECKIN"), arrival.date()},
                         {QStringLiteral("reservation_CHKOUT"), departure},
                         {QStringLiteral("reservation_realCHECKIN"), arrival},
                         {QStringLiteral("reservation_ADULTS"), 1.0},
                         {QStringLiteral("reservation_rateROOM"), 3000.0},
                         {QStringLiteral("reservation_nationality"), QStringLiteral("Indian")},
                         {QStringLiteral("reservation_age"), 30.0},
                         {QStringLiteral("grno"), QString::number(arrival.date().toJulianDay())}};
        // As the window hands the log its boxes: the room's id as its label shows it.
        for (const QString& column : stayLogColumns(StayLogWriter::WalkIn))
            if (walkIn.values.contains(column))
                walkIn.logValues[column] = walkIn.values.value(column).toString();
        walkIn.setup = m_setup;
        walkIn.postingDay = arrival.date();
        const StaySaveResult saved = SaveStay(db(), walkIn);
        EXPECT_GT(saved.savedId, 0) << (saved.refusal ? saved.refusal->text.toStdString() : std::string());
        return saved.savedId;
    }

    // The room change window's save of the guest in 101 to 102 at 4,500; "Reserve From" and the moment
    // as the clerk left them.
    RoomShiftResult moveTo102(qint64 stay, const QDate& from, const QDateTime& moment)
    {
        const auto segment = RoomShiftStore::segment(db(), stay);
        EXPECT_TRUE(segment);
        if (!segment)
            return {};
        return SaveRoomShift(db(), {.stayId = stay,
                                    .from = from,
                                    .to = segment->plannedCheckOut,
                                    .moment = moment,
                                    .roomId = 2,
                                    .roomShown = QStringLiteral("102"),
                                    .rate = QStringLiteral("4500"),
                                    .extraBedRate = QStringLiteral("0"),
                                    .extraBeds = QStringLiteral("0"),
                                    .loadedVersion = segment->version,
                                    .loaded = segment->image});
    }

    // Who each call was charged to: "guest" (any segment of the chain), "nobody", or another stay.
    QStringList chargedTo(qint64 fromCall, qint64 toCall, const QList<qint64>& guest)
    {
        QStringList charged;
        for (qint64 id = fromCall; id <= toCall; ++id) {
            const Row row = *db().first(QStringLiteral("SELECT m.reservation_ID, m.complement_item FROM "
                                                       "PHONEdet p INNER JOIN Misc_exp m ON m.Misc_exp_ID = "
                                                       "p.Misc_exp_ID WHERE p.PHdetID = ?"),
                                        {id});
            const qint64 to = row.integer(QStringLiteral("reservation_ID"));
            charged << (guest.contains(to)                                       ? QStringLiteral("guest")
                        : to == 0 && row.flag(QStringLiteral("complement_item")) ? QStringLiteral("nobody")
                                                                                 : QString::number(to));
        }
        return charged;
    }

    // Each voucher series from its first number on without a gap, its dates never going back.
    void expectSeriesSerialInDateOrder()
    {
        QString series;
        qint64 expected = 0;
        QDate latest;
        for (const Row& row :
             db().select(QStringLiteral("SELECT voucher, book, VoucherNo, VoucherNo_num, pdate "
                                        "FROM gledger_details ORDER BY voucher, book, "
                                        "VoucherNo_num"))) {
            const QString of = row.text(QStringLiteral("voucher")) + u'/' + row.text(QStringLiteral("book"));
            if (of != series)
                latest = {};
            expected = of == series ? expected + 1 : row.integer(QStringLiteral("VoucherNo_num"));
            series = of;
            EXPECT_EQ(row.text(QStringLiteral("VoucherNo")), QString::number(expected)) << of.toStdString();
            EXPECT_GE(row.date(QStringLiteral("pdate")), latest) << "number " << expected;
            latest = row.date(QStringLiteral("pdate"));
        }
    }

    CallPlace m_home{QStringLiteral("PUNE"), QStringLiteral("INDIA")};
    qint64 m_guest = 0;
    qint64 m_stay = 0;
};

// Desk A picks the stay of a call; desk B saves the stay's bill; desk A's posting then finds the bill
// under its locks and leaves the call unposted. Once the bill is deleted the call posts to the stay,
// and the bill made again carries it.
TEST_P(CallPostingLedgerTest, ABillSavedAtAnotherDeskAfterTheStayPickKeepsTheCallUnposted)
{
    const PhoneCallRecord call = addCall(1, "201", at(2, 15));
    const CallTariffs tariffs = CallTariffs::load(db());
    const ExtensionStays stays = ExtensionStays::load(db());
    ASSERT_EQ(stays.at(call.ext2, at(2, 15))->stayId, m_stay);

    auto desk = openSecondConnection();
    RoomBillDocument document = billDocument(m_stay, m_guest);
    BillSaveResult billed = RoomBillStore(*desk).save(document, {m_setup, march(5)});
    ASSERT_TRUE(std::holds_alternative<SavedBill>(billed));
    const qint64 bill = std::get<SavedBill>(billed).billId;

    const CallPosting posting = PostPhoneCall(db(), call, tariffs, stays, m_home, m_setup);
    EXPECT_EQ(posting.outcome, CallPosting::Outcome::BilledStay);
    EXPECT_EQ(posting.room, QStringLiteral("101"));
    EXPECT_FALSE(billOfCall(1));
    EXPECT_EQ(count("Misc_exp"), 0);
    EXPECT_EQ(audit(), QString());

    ASSERT_FALSE(RoomBillStore(*desk).remove(bill));
    const CallPostingRun run = PostPhoneCalls(db(), m_home);
    EXPECT_EQ(run.posted, 1);
    EXPECT_TRUE(run.billedStays.empty());
    const auto charge = billOfCall(1);
    ASSERT_TRUE(charge);
    EXPECT_EQ(count("Misc_exp", QStringLiteral("Misc_exp_ID = ? AND reservation_ID = ?"), {*charge, m_stay}),
              1);
    EXPECT_EQ(audit(), QString());

    const qint64 again = saveBill(m_stay, m_guest).billId;
    EXPECT_EQ(count("Misc_exp", QStringLiteral("Misc_exp_ID = ? AND hotelbillno = ?"), {*charge, again}), 1);
    EXPECT_EQ(audit(), QString());
}

// One run over calls of a billed stay, of a stay in house and of a vacant room: the billed stay's
// calls stay unposted and are listed; the guest's call is room service with its voucher, the other
// complimentary without one.
TEST_P(CallPostingLedgerTest, CallsOfABilledStayAreListedAndTheOthersPostWithTheirVouchers)
{
    qint64 otherGuest = 0;
    const qint64 inHouse = addGuestStay({.room = 2, .realIn = at(4, 9)}, otherGuest);
    saveBill(m_stay, m_guest);
    addCall(1, "201", at(2, 15));
    addCall(2, "201", at(3, 9, 30));
    addCall(3, "202", at(4, 20));
    addCall(4, "201", at(4, 20)); // room 101 is empty by then

    CallPostingRun run = PostPhoneCalls(db(), m_home);
    EXPECT_EQ(run.posted, 2);
    EXPECT_EQ(run.skipped, 0);
    EXPECT_EQ(callPostingNotice(run),
              QStringLiteral("Calls posted: 2\nCalls skipped: 0\n2 calls of billed stays not posted: 101, "
                             "02/Mar/2025 15:00:00; 101, 03/Mar/2025 09:30:00"));
    EXPECT_FALSE(billOfCall(1));
    EXPECT_FALSE(billOfCall(2));
    EXPECT_EQ(count("Misc_exp", QStringLiteral("Misc_exp_ID = ? AND reservation_ID = ? AND mod_of_bill = 1"),
                    {*billOfCall(3), inHouse}),
              1);
    EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = '3' AND billdet2 = ?"),
                    {QString::number(*billOfCall(3))}),
              1);
    EXPECT_EQ(count("Misc_exp",
                    QStringLiteral("Misc_exp_ID = ? AND reservation_ID IS NULL AND complement_item = 1"),
                    {*billOfCall(4)}),
              1);
    EXPECT_EQ(count("gledger_details", QStringLiteral("billdet1 = '3'")), 1);
    EXPECT_EQ(audit(), QString());

    // The next run tries them again and lists them again.
    run = PostPhoneCalls(db(), m_home);
    EXPECT_EQ(run.posted, 0);
    EXPECT_EQ(run.billedStays.size(), 2U);
    EXPECT_EQ(audit(), QString());
}

// The audit's rule on posted calls, each case the stored rows of one fault (or of none): a paying
// call's bill without its voucher (as calls were once posted), a call linked to no bill or to a bill
// of another outlet.
TEST_P(CallPostingLedgerTest, TheAuditNamesEveryPostedCallThatIsNoMiscBillWithItsVoucher)
{
    qint64 otherGuest = 0;
    addGuestStay({.room = 2, .realIn = at(4, 9)}, otherGuest);
    addCall(1, "202", at(4, 20));
    addCall(2, "201", at(4, 20));
    ASSERT_EQ(PostPhoneCalls(db(), m_home).posted, 2);
    const qint64 paying = *billOfCall(1);
    const qint64 laundry = saveMiscBill(45);
    ASSERT_EQ(audit(), QString());

    struct Case
    {
        const char* fault;
        std::vector<std::pair<QString, SqlParams>> rows;
        QString line; // empty: the rows are sound
    };
    const QString serial =
        db().scalar(QStringLiteral("SELECT VCSNO FROM gledger_details WHERE billdet1 = '3'")).toString();
    const std::pair<QString, SqlParams> noVoucher{
        QStringLiteral("DELETE FROM gledger_details WHERE VCSNO = ?"), {serial}};
    const Case cases[] = {
        {"no voucher", {noVoucher}, QStringLiteral("call 1: misc bill %1 has no voucher").arg(paying)},
        {"no bill",
         {{QStringLiteral("UPDATE PHONEdet SET Misc_exp_ID = 99 WHERE PHdetID = 1"), {}}},
         QStringLiteral("call 1: posted as misc bill 99, which is not on file")},
        {"another outlet's bill",
         {{QStringLiteral("UPDATE PHONEdet SET Misc_exp_ID = ? WHERE PHdetID = 2"), {laundry}}},
         QStringLiteral("call 2: posted as misc bill %1 of outlet 2, not of the telephone outlet")
             .arg(laundry)},
        {"marked complimentary",
         {{QStringLiteral("UPDATE Misc_exp SET complement_item = 1 WHERE Misc_exp_ID = ?"), {paying}},
          noVoucher},
         QString()},
        {"deleted",
         {{QStringLiteral("UPDATE Misc_exp SET activate_delete = 1 WHERE Misc_exp_ID = ?"), {paying}},
          noVoucher},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Transaction broken(db());
        db().lockTables({QStringLiteral("Misc_exp"), QStringLiteral("gledger_details")});
        for (const auto& [sql, params] : c.rows)
            db().exec(sql, params);
        const QStringList calls = AuditLedger(db()).filter(QRegularExpression(QStringLiteral("^call ")));
        EXPECT_EQ(calls, c.line.isEmpty() ? QStringList() : QStringList{c.line});
        broken.rollback();
    }
}

// A waiting-list entry holds no room, whatever moments it was saved with: on room 101 while the guest
// is in, the guest's call is the guest's; on the empty room 102, and on 101 once the guest has left, a
// call is charged to nobody. The call register names each charge's room and guest as posted.
TEST_P(CallPostingLedgerTest, AWaitingListEntryTakesNoCallOfItsRoom)
{
    qint64 waitingGuest = 0;
    const auto named = [this](qint64 stay, const char* first) {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_PI_frstname = ?, "
                                 "reservation_PI_lastname = 'Rao' WHERE reservation_ID = ?"),
                  {QString::fromLatin1(first), stay});
    };
    named(m_stay, "Asha");
    for (qint64 room : {1, 2})
        named(addGuestStay({.room = room, .realIn = at(2, 9), .kind = StayKind::Waiting}, waitingGuest),
              "Wes");
    addCall(1, "201", at(2, 15));
    addCall(2, "202", at(2, 16));
    addCall(3, "201", at(3, 12));
    ASSERT_EQ(PostPhoneCalls(db(), m_home).posted, 3);
    EXPECT_EQ(count("Misc_exp", QStringLiteral("Misc_exp_ID = ? AND reservation_ID = ? AND GUEST_NUM = ?"),
                    {*billOfCall(1), m_stay, m_guest}),
              1);
    for (qint64 call : {2, 3})
        EXPECT_EQ(count("Misc_exp",
                        QStringLiteral("Misc_exp_ID = ? AND reservation_ID IS NULL AND complement_item = 1"),
                        {*billOfCall(call)}),
                  1)
            << "call " << call;
    QStringList listed;
    for (const CallRegisterRow& row : CallRegister::read(db(), {}))
        listed
            << QStringLiteral("%1 %2 %3 %4").arg(row.extension, row.room, row.guest, row.amount.toString00());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("201   10.00"), QStringLiteral("202   10.00"),
                                   QStringLiteral("201 101 Asha Rao 10.00")}));
    EXPECT_EQ(audit(), QString());
}

// A call whose charge is deleted is charged by nothing: the call register lists it as not charged, the
// next run charges it again and the stay's bill carries it. So is one an older version left linked to
// its deleted charge, once the upgrade has freed it.
TEST_P(CallPostingLedgerTest, ACallWhoseChargeIsDeletedIsListedAsNotChargedAndPostedAgain)
{
    addCall(1, "201", at(2, 15));
    addCall(2, "201", at(2, 16));
    ASSERT_EQ(PostPhoneCalls(db(), m_home).posted, 2);
    const qint64 first = *billOfCall(1);
    const qint64 second = *billOfCall(2);
    const auto charges = [this] {
        QStringList listed;
        for (const CallRegisterRow& row : CallRegister::read(db(), {}))
            listed << (row.charged ? QStringLiteral("%1 %2").arg(row.room, row.amount.toString00())
                                   : QStringLiteral("not charged"));
        return listed;
    };
    EXPECT_EQ(charges(), (QStringList{QStringLiteral("101 10.00"), QStringLiteral("101 10.00")}));

    // The first deleted a day later by the clerk at the telephone outlet's misc bill window, picked from
    // its Search; the second as an older version deleted it, leaving its call linked.
    Clock::freeze(at(6, 9));
    {
        ScriptedUi ui;
        gActiveChannelId = kTelephoneOutlet;
        gActiveChannelName = QStringLiteral("Telephone Charges");
        MiscBillWindow window(MiscBillWindow::Kind::Current);
        Clerk misc(window);
        Clerk::onModal(ui, "frm_teno_MiscSearch1", [first](Clerk& picker) {
            auto& grid = picker.get<QAbstractItemView>("MSFlexGridMisc");
            const int row = Clerk::rowOf(grid, QString::number(first), grid.model()->columnCount() - 1);
            ASSERT_GE(row, 0);
            picker.doubleClickCell(grid, row, 1);
        });
        misc.click("cmdSearch");
        ui.answerNext(UiService::Answer::Yes); // "Would you like to delete this record"
        misc.click("cmdDelete");
        EXPECT_TRUE(ui.saw(QStringLiteral("Would you like to delete this record")));
        gActiveChannelId = 0;
        gActiveChannelName.clear();
    }
    EXPECT_EQ(count("Misc_exp", QStringLiteral("Misc_exp_ID = ? AND activate_delete = 1"), {first}), 1);
    EXPECT_FALSE(billOfCall(1));
    ASSERT_TRUE(
        MiscBillStore(db()).remove(second, kTelephoneOutlet, QStringLiteral("frm_teno_MisExp")).empty());
    db().exec(QStringLiteral("UPDATE PHONEdet SET Misc_exp_ID = ? WHERE PHdetID = 2"), {second});
    EXPECT_EQ(charges(), (QStringList{QStringLiteral("not charged"), QStringLiteral("not charged")}));
    CallQuery unaccounted;
    unaccounted.calls = CallQuery::Calls::Unaccounted;
    EXPECT_EQ(CallRegister::read(db(), unaccounted).size(), 2U);
    EXPECT_EQ(audit(), QString());

    FreeCallsOfDeletedCharges(db());
    EXPECT_FALSE(billOfCall(2));
    const CallPostingRun again = PostPhoneCalls(db(), m_home);
    EXPECT_EQ(again.posted, 2);
    EXPECT_EQ(charges(), (QStringList{QStringLiteral("101 10.00"), QStringLiteral("101 10.00")}));
    EXPECT_NE(*billOfCall(1), first);
    EXPECT_EQ(audit(), QString());
    const qint64 bill = saveBill(m_stay, m_guest).billId;
    EXPECT_EQ(billedCalls(bill), QStringLiteral("20.00"));
    EXPECT_EQ(audit(), QString());
}

// A run posts its calls in one set: a run of 400 calls over four days sends about as many statements as
// one of eight over the same days (what grows is a statement more per table as the rows pass what one
// statement binds), and moves the later vouchers' numbers as often, once a day; every voucher series
// stays serial in date order though most calls are older than vouchers already numbered.
TEST_P(CallPostingLedgerTest, ARunOfManyCallsPostsInOneSetWithTheNumbersSerialInDateOrder)
{
    qint64 otherGuest = 0;
    addGuestStay({.room = 2, .realIn = at(3, 12)}, otherGuest);
    saveMiscBill(45); // a voucher of the 5th
    for (int day : {1, 4}) {
        MiscBill older = miscBillOf(60);
        older.date = march(day);
        ASSERT_EQ(MiscBillStore(db()).save(older, m_setup).outcome, MiscSaveResult::Outcome::Saved);
    }
    // The voucher of the 1st, before every call, has a line bearing its number in a form of its own, as
    // older data may: numbers that move leave it where it is, so the run need not look at it.
    db().exec(QStringLiteral("UPDATE GLEDGER SET VoucherNo = '01' WHERE pdate = ? AND cd = 'D'"), {march(1)});
    ASSERT_EQ(audit(), QString());

    struct Counted
    {
        qint64 statements = 0;
        int moves = 0; // statements that move numbers
        int posted = 0;
    };
    const auto postRun = [this](int calls) {
        Counted counted;
        Transaction undone(db());
        for (int i = 0; i < calls; ++i)
            addCall(i + 1, i % 2 ? "202" : "201", at(2 + i * 4 / calls, 9 + i % 12, i % 60));
        const qint64 before = db().statementCount();
        db().watchStatements([&counted](const QString& sql, const SqlParams&) {
            if (sql.contains(QStringLiteral("SET VoucherNo =")))
                ++counted.moves;
        });
        counted.posted = PostPhoneCalls(db(), m_home).posted;
        db().watchStatements({});
        counted.statements = db().statementCount() - before;
        EXPECT_EQ(audit(), QString());
        expectSeriesSerialInDateOrder();
        EXPECT_EQ(count("gledger_details"), count("Misc_exp", QStringLiteral("complement_item = 0")));
        undone.rollback();
        return counted;
    };
    const Counted few = postRun(8);
    const Counted many = postRun(400);
    EXPECT_EQ(few.posted, 8);
    EXPECT_EQ(many.posted, 400);
    EXPECT_EQ(many.moves, few.moves);
    EXPECT_LE(many.statements * 4, few.statements * 5)
        << many.statements << " statements for 400 calls, " << few.statements << " for eight";
}

// A walk-in comes into 101 at 14:00 through the walk-in window's save and moves to 102 at 17:00 through
// the room change's: on the arrival's own day the stay itself moves, on the next day the move splits.
// Calls from 101 at 15:00 and from 102 at 15:30, then from 101 at 18:00 and from 102 at 19:00, posted
// all after the move or the first two before it: each is charged to the guest only while the guest was
// in the room its extension belongs to, so the bill's telephone head carries two calls, and the ledger
// agrees.
TEST_P(CallPostingLedgerTest, ACallIsChargedToTheGuestInItsExtensionsRoomAtItsMinuteAroundAMove)
{
    struct Case
    {
        const char* name;
        int moveDay; // from the arrival's
        bool firstPostedBefore;
    };
    const Case cases[] = {{"in place, posted after", 0, false},
                          {"in place, posted around", 0, true},
                          {"split, posted after", 1, false},
                          {"split, posted around", 1, true}};
    qint64 call = 10;
    int arrivalDay = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime arrival = at(arrivalDay, 14);
        const QDateTime departure = at(arrivalDay + 2, 10);
        arrivalDay += 3;
        const qint64 stay = walkInTo101(arrival, departure.date());
        ASSERT_GT(stay, 0);

        const QDate moveDay = arrival.date().addDays(c.moveDay);
        const auto on = [&](int hour, int minute = 0) { return QDateTime(moveDay, QTime(hour, minute)); };
        const qint64 first = call + 1;
        addCall(++call, "201", on(15));
        addCall(++call, "202", on(15, 30));
        if (c.firstPostedBefore) {
            Clock::freeze(on(16));
            ASSERT_EQ(PostPhoneCalls(db(), m_home).posted, 2);
        }

        Clock::freeze(on(17));
        const auto segment = RoomShiftStore::segment(db(), stay);
        ASSERT_TRUE(segment);
        const RoomShiftResult moved = SaveRoomShift(db(), {.stayId = stay,
                                                           .from = moveDay,
                                                           .to = departure.date(),
                                                           .moment = on(17),
                                                           .roomId = 2,
                                                           .roomShown = QStringLiteral("102"),
                                                           .rate = QStringLiteral("3000"),
                                                           .extraBedRate = QStringLiteral("0"),
                                                           .extraBeds = QStringLiteral("0"),
                                                           .loadedVersion = segment->version,
                                                           .loaded = segment->image});
        ASSERT_FALSE(moved.refusal) << moved.refusal->text.toStdString();
        EXPECT_EQ(moved.split, c.moveDay > 0);

        addCall(++call, "201", on(18));
        addCall(++call, "202", on(19));
        Clock::freeze(on(19, 30));
        EXPECT_EQ(PostPhoneCalls(db(), m_home).posted, c.firstPostedBefore ? 2 : 4);
        EXPECT_EQ(chargedTo(first, call, {stay, moved.segmentId}),
                  (QStringList{QStringLiteral("guest"), QStringLiteral("nobody"), QStringLiteral("nobody"),
                               QStringLiteral("guest")}));

        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                                 "reservation_ID = ?"),
                  {departure, moved.segmentId});
        const QDateTime billed = departure.addSecs(3600);
        Clock::freeze(billed);
        RoomBillDocument document = billDocument(moved.segmentId, m_guest, BillDays::Hotel, 0, {}, billed);
        const BillSaveResult bill = RoomBillStore(db()).save(document, {m_setup, billed.date()});
        ASSERT_TRUE(std::holds_alternative<SavedBill>(bill));
        EXPECT_EQ(billedCalls(std::get<SavedBill>(bill).billId), QStringLiteral("20.00"));
        EXPECT_EQ(audit(), QString());
    }
}

// A guest in 101 at 3,000 since two on the arrival's day moves to 102 at 4,500, the clerk saving the move
// an hour and a half after the moment typed. "Reserve From" is offered on the moment's day, the night
// the guest begins in 102, at whatever hour: a day back is refused once 101 has charged a night before
// it (a move at 00:30 or at 11:59 leaves last night where it was slept), a day on always, and a moment
// after the clock, each naming what is allowed and writing nothing. Saved as offered, the calls of both
// rooms follow the guest from the moment typed, in place too; the bill at the check-out charges each
// night in the room it was begun in, and the ledger agrees.
TEST_P(CallPostingLedgerTest, AMoveIsMadeForTheMomentItNamesAtAnyHour)
{
    struct Case
    {
        const char* name;
        int day;     // of the move, from the arrival's
        QTime typed; // the moment of the change
        bool split;
    };
    const Case cases[] = {
        {"05:00 the next day", 1, QTime(5, 0), true},
        {"09:00 the next day", 1, QTime(9, 0), true},
        {"11:59 the next day", 1, QTime(11, 59), true},
        {"noon the next day", 1, QTime(12, 0), true},
        {"20:00 the next day", 1, QTime(20, 0), true},
        {"00:30 that night", 1, QTime(0, 30), true},
        {"15:00 on the arrival's day", 0, QTime(15, 0), false},
        {"20:00 on the arrival's day", 0, QTime(20, 0), false},
    };
    const auto shown = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); };
    qint64 call = 100;
    int arrivalDay = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime arrival = at(arrivalDay, 14);
        arrivalDay += 5;
        const QDate departure = arrival.date().addDays(3);
        const qint64 stay = walkInTo101(arrival, departure);
        ASSERT_GT(stay, 0);
        const QDateTime typed(arrival.date().addDays(c.day), c.typed);
        const QDateTime saved = typed.addSecs(90 * 60);
        Clock::freeze(saved);
        const QDate offered = DefaultShiftPeriod(departure, typed.date()).from;
        EXPECT_EQ(offered, typed.date());

        const QString back =
            c.split
                ? QStringLiteral("Period is not proper, Reserve From should not be before ") + shown(offered)
                : QStringLiteral("Period is not proper, select proper period");
        const QString on =
            QStringLiteral("Period is not proper, Reserve From should not be after ") + shown(offered);
        const QString ahead = QStringLiteral("Date & Time of Change should not be after ") +
                              QLocale::c().toString(saved, QStringLiteral("dd/MMM/yyyy hh:mm AP"));
        for (const auto& [from, moment, refusal] :
             {std::tuple{offered.addDays(-1), typed, back}, std::tuple{offered.addDays(1), typed, on},
              std::tuple{offered, saved.addSecs(60), ahead}}) {
            const RoomShiftResult refused = moveTo102(stay, from, moment);
            ASSERT_TRUE(refused.refusal) << from.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(refused.refusal->text, refusal);
        }
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT COUNT(*) FROM Reserv_change_log WHERE reservation_ID = ? "
                                       "AND change_room = 1"),
                        {stay})
                .toInt(),
            0);

        const qint64 first = call + 1;
        addCall(++call, "201", typed.addSecs(-5 * 60));
        addCall(++call, "202", typed.addSecs(-5 * 60));
        addCall(++call, "201", typed.addSecs(5 * 60));
        addCall(++call, "202", typed.addSecs(5 * 60));
        const RoomShiftResult moved = moveTo102(stay, offered, typed);
        ASSERT_FALSE(moved.refusal) << moved.refusal->text.toStdString();
        EXPECT_EQ(moved.split, c.split);
        const auto stored = [&](qint64 id, const char* column) {
            return db()
                .first(QStringLiteral("SELECT %1 FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?")
                           .arg(QString::fromLatin1(column)),
                       {id})
                ->dateTime(QString::fromLatin1(column));
        };
        EXPECT_EQ(stored(moved.segmentId, "reservation_realCHECKIN"), c.split ? typed : arrival);
        if (c.split)
            EXPECT_EQ(stored(stay, "reservation_realCHECKOUT"), typed);

        Clock::freeze(saved.addSecs(10 * 60));
        EXPECT_EQ(PostPhoneCalls(db(), m_home).posted, 4);
        EXPECT_EQ(chargedTo(first, call, {stay, moved.segmentId}),
                  (QStringList{QStringLiteral("guest"), QStringLiteral("nobody"), QStringLiteral("nobody"),
                               QStringLiteral("guest")}));
        EXPECT_EQ(audit(), QString());

        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                                 "reservation_ID = ?"),
                  {QDateTime(departure, QTime(10, 0)), moved.segmentId});
        const QDateTime billed(departure, QTime(11, 0));
        Clock::freeze(billed);
        RoomBillDocument document = billDocument(moved.segmentId, m_guest, BillDays::Hotel, 0, {}, billed);
        QStringList nights;
        for (const BillDayLine& l : document.lines)
            nights << QStringLiteral("%1 %2 %3")
                          .arg(arrival.date().daysTo(l.day) + 1)
                          .arg(l.roomNo, l.charged.rent.toString00());
        EXPECT_EQ(nights.join(QStringLiteral(" | ")),
                  c.split ? QStringLiteral("1 101 3000.00 | 2 102 4500.00 | 3 102 4500.00")
                          : QStringLiteral("1 102 4500.00 | 2 102 4500.00 | 3 102 4500.00"));
        const BillSaveResult bill = RoomBillStore(db()).save(document, {m_setup, billed.date()});
        ASSERT_TRUE(std::holds_alternative<SavedBill>(bill));
        EXPECT_EQ(billedCalls(std::get<SavedBill>(bill).billId), QStringLiteral("20.00"));
        EXPECT_EQ(audit(), QString());
    }
}

// Calls back-dated among vouchers of every day: the numbers they take move the later vouchers' numbers
// once, as a set. Calls of one day and calls of five run as many statements that place, check and move
// numbers, a handful; every later voucher moves by the calls dated before it, its lines with it, and the
// series stay serial in date order with the ledger audit clean.
TEST_P(CallPostingLedgerTest, BackDatedCallsMoveTheLaterNumbersOnceWhateverTheirDays)
{
    qint64 otherGuest = 0;
    addGuestStay({.room = 2, .realIn = at(1, 9)}, otherGuest);
    std::vector<qint64> later;
    for (int day = 1; day <= 6; ++day) {
        MiscBill bill = miscBillOf(60);
        bill.date = march(day);
        const MiscSaveResult saved = MiscBillStore(db()).save(bill, m_setup);
        ASSERT_EQ(saved.outcome, MiscSaveResult::Outcome::Saved);
        later.push_back(saved.billId);
    }
    ASSERT_EQ(audit(), QString());
    const auto numberOf = [this](qint64 bill) {
        return db()
            .scalar(
                QStringLiteral("SELECT VoucherNo FROM gledger_details WHERE billdet1 = '2' AND billdet2 = ?"),
                {QString::number(bill)})
            .toLongLong();
    };
    // The statements that find the places, check the numbers and move them.
    const auto movesNumbers = [](const QString& sql) {
        for (const char* shape :
             {"SET VoucherNo", "MIN(VoucherNo_num", "VoucherNo IN (", "vcsno IN (", "VoucherNo_moves = 2"})
            if (sql.contains(QLatin1StringView(shape)))
                return true;
        return false;
    };
    const auto postRun = [&](int days) {
        int statements = 0;
        Transaction undone(db());
        std::vector<qint64> before;
        for (const qint64 bill : later)
            before.push_back(numberOf(bill));
        for (int i = 0; i < 10; ++i)
            addCall(i + 1, "202", at(1 + i * days / 10, 10 + i));
        db().watchStatements([&](const QString& sql, const SqlParams&) {
            if (movesNumbers(sql))
                ++statements;
        });
        EXPECT_EQ(PostPhoneCalls(db(), m_home).posted, 10);
        db().watchStatements({});
        // The voucher of each day moves by the calls dated before it.
        for (int day = 1; day <= 6; ++day) {
            int earlier = 0;
            for (int i = 0; i < 10; ++i)
                earlier += 1 + i * days / 10 < day ? 1 : 0;
            EXPECT_EQ(numberOf(later[std::size_t(day - 1)]), before[std::size_t(day - 1)] + earlier)
                << days << " days, the voucher of the " << day;
        }
        EXPECT_EQ(audit(), QString());
        expectSeriesSerialInDateOrder();
        undone.rollback();
        return statements;
    };
    const int one = postRun(1);
    const int five = postRun(5);
    EXPECT_EQ(five, one);
    EXPECT_LE(one, 8);
}

FO_DB_TEST_SUITE(CallPostingLedgerTest);

} // namespace
