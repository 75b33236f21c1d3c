/*
 * Fills a test database with stays, bills, vouchers and phone calls, reads them back through
 * VoucherRegister, StayRegister and CallRegister, and checks which records are listed and how they
 * turn into display rows. Each register has a fixture class over RegistersTest with a small helper
 * for its data. StatusRow cells are checked by column number, so a moved column breaks these
 * tests. Two tests compare statement counts to catch a query per record, and callListed is tested
 * on plain structs without a database.
 */
#include "registersfixture.h"

#include "registers/registerrows.h"

#include "common/database.h"
#include "common/session.h"

namespace {

QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromLatin1(t);
    return out;
}

Money m(const char* text)
{
    return Money::fromString(QString::fromLatin1(text));
}

class VoucherRegisterTest : public RegistersTest
{
protected:
    // Adds room 1 on each call, so a test calls it once and hangs its vouchers on the returned
    // stay. The register shows this room as 101 and the guest as the given name followed by Guest.
    qint64 guestStay(const char* name)
    {
        addRoom(1);
        return addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QString::fromLatin1(name)});
    }
};

TEST_P(VoucherRegisterTest, AmountCountsTheChosenModesAndTheModesNameEveryLine)
{
    const qint64 stay = guestStay("Asha");
    const qint64 bill = addBill({.stay = stay, .number = 41});
    addModeVoucher({.stay = stay, .lines = {{"Cheque", "300"}, {"Cash", "500"}}, .bill = bill});

    struct Case
    {
        std::optional<QStringList> modes;
        int rows;
        const char* amount;
    };
    // No mode list means no filter, so both lines count: 300 + 500 = 800. Cash alone leaves 500,
    // and lower-case cash still matches. Draft matches no line, so the voucher is not listed and
    // the loop moves on before comparing an amount.
    const Case cases[] = {{std::nullopt, 1, "800"},
                          {texts({"Cash"}), 1, "500"},
                          {texts({"cash", "Cheque"}), 1, "800"},
                          {texts({"Draft"}), 0, "0"}};
    for (const Case& c : cases) {
        const std::vector<VoucherRegisterRow> rows =
            VoucherRegister::read(db(), {.kind = QChar(char16_t(161)), .modes = c.modes});
        ASSERT_EQ(int(rows.size()), c.rows);
        if (rows.empty())
            continue;
        EXPECT_EQ(rows[0].amount, m(c.amount));
        // The filter narrows the amount but not this list, which names both modes even in the Cash
        // case; Cash comes first although the Cheque line was inserted first.
        EXPECT_EQ(rows[0].modes, texts({"Cash", "Cheque"}));
        EXPECT_EQ(rows[0].room, QStringLiteral("101"));
        EXPECT_EQ(rows[0].guest, QStringLiteral("Asha Guest"));
        EXPECT_EQ(rows[0].billNo.toLongLong(), 41);
        EXPECT_EQ(rows[0].billId, bill);
    }
}

TEST_P(VoucherRegisterTest, KindDateAndDeletionDecideWhatIsListed)
{
    const qint64 stay = guestStay("Asha");
    // This voucher alone meets all the conditions. The next three each differ in one: kind 160
    // instead of 161, the deleted flag, and 11 March instead of the default 10 March.
    const qint64 listed = addModeVoucher({.stay = stay, .lines = {{"Cash", "100"}}});
    addModeVoucher({.stay = stay, .kind = QChar(char16_t(160)), .lines = {{"Cash", "50"}}});
    addModeVoucher({.stay = stay, .lines = {{"Cash", "70"}}, .deleted = true});
    addModeVoucher({.stay = stay, .date = QDate(2025, 3, 11), .lines = {{"Cash", "20"}}});
    deleteStay(stay); // a deleted stay still names its vouchers' guest

    const std::vector<VoucherRegisterRow> day = VoucherRegister::read(
        db(), {.kind = QChar(char16_t(161)), .days = std::pair{QDate(2025, 3, 10), QDate(2025, 3, 10)}});
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].id, listed);
    EXPECT_EQ(day[0].guest, QStringLiteral("Asha Guest"));
    EXPECT_EQ(VoucherRegister::read(db(), {.kind = QChar(char16_t(161))}).size(), 2u);
}

TEST_P(VoucherRegisterTest, TotalRowAndPrintLeaveOutOnlyTheMarkedRows)
{
    const qint64 stay = guestStay("Total");
    addModeVoucher({.stay = stay, .lines = {{"Cash", "100.50"}}});
    addModeVoucher({.stay = stay, .lines = {{"Cash", "20"}}});
    const std::vector<StatusRow> rows =
        voucherRegisterRows(VoucherRegister::read(db(), {.kind = QChar(char16_t(161))}));
    // Two vouchers give four rows: their two lines, an empty row and the total, 100.50 + 20 =
    // 120.50. The size is asserted first because the checks below index into the rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].role, StatusRow::Role::Empty);
    EXPECT_EQ(rows[3].text(3), QStringLiteral("Total : "));
    EXPECT_EQ(rows[3].text(4), QStringLiteral("120.50"));
    EXPECT_EQ(rows[3].background, QColor(255, 255, 0));
    const ReportTable print = registerPrintTable(rows, RegisterPrint::Vouchers);
    ASSERT_EQ(print.rowCount(), 2); // a guest named "Total" still prints
    EXPECT_EQ(print.value(0, QStringLiteral("tempc_4")).toString(), QStringLiteral("Total Guest"));
    EXPECT_EQ(print.value(1, QStringLiteral("sno")).toInt(), 2);
}

// Reads with 10 vouchers and again with 1000; equal counts mean that lines and bills are not
// fetched voucher by voucher. The ceiling of two statements also stops both counts from rising
// together.
TEST_P(VoucherRegisterTest, StatementsDoNotGrowWithTheVouchers)
{
    const qint64 stay = guestStay("Asha");
    const qint64 bill = addBill({.stay = stay, .number = 1});
    const auto addVouchers = [&](int count) {
        Transaction tx(db());
        for (int i = 0; i < count; ++i)
            addModeVoucher({.stay = stay, .lines = {{"Cash", "1"}, {"Cheque", "2"}}, .bill = bill});
        tx.commit();
    };
    const auto statements = [&] {
        const qint64 before = db().statementCount();
        VoucherRegister::read(db(), {.kind = QChar(char16_t(161)), .modes = texts({"Cash"})});
        return db().statementCount() - before;
    };
    addVouchers(10);
    const qint64 few = statements();
    addVouchers(990);
    EXPECT_EQ(statements(), few);
    EXPECT_LE(few, 2);
}

FO_DB_TEST_SUITE(VoucherRegisterTest);

class StayRegisterTest : public RegistersTest
{
protected:
    // Adds the given room as well, so each call in a test needs a room number of its own. A
    // previous stay id makes the new stay the next segment of a moved one; 0 means there is none.
    qint64 stayIn(qint64 room, const QDateTime& in, const char* name, qint64 previous = 0)
    {
        addRoom(room);
        return addStay({.kind = StayKind::WalkIn,
                        .room = room,
                        .realIn = in,
                        .firstName = QString::fromLatin1(name),
                        .previous = previous});
    }
};

// A day lists the arrivals its bills date their first night on: without an arrival grace time set, from
// 06:00 that morning to 06:00 the next; a hotel's own grace time stands, 12:00:00 giving noon to noon.
TEST_P(StayRegisterTest, ADayListsTheArrivalsBilledFromIt)
{
    // Several arrivals sit right at a boundary, such as 11:59:59 and 12:00. They are created in
    // order of arrival, which is also the order of the expected lists.
    stayIn(1, at(10, 5, 59), "BeforeSix");
    stayIn(2, at(10, 6), "Six");
    stayIn(3, at(10, 10, 2), "Morning");
    stayIn(4, at(10, 11, 59).addSecs(59), "BeforeNoon");
    stayIn(5, at(10, 12), "Noon");
    stayIn(6, at(11, 5, 59).addSecs(59), "NextNight");
    stayIn(7, at(11, 6), "NextSix");
    stayIn(8, at(11, 11, 59).addSecs(59), "NextMorning");
    struct Case
    {
        const char* grace;
        QStringList listed;
    };
    // The start counts as inside and the end as outside. With 08:00:00 the day ends at 08:00 on
    // the 11th, so Six drops out and NextSix at 06:00 comes in, while NextMorning at 11:59:59 is
    // too late.
    const Case cases[] = {
        {"", texts({"Six", "Morning", "BeforeNoon", "Noon", "NextNight"})},
        {"08:00:00", texts({"Morning", "BeforeNoon", "Noon", "NextNight", "NextSix"})},
        {"12:00:00", texts({"Noon", "NextNight", "NextSix", "NextMorning"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grace);
        gArrivalGraceTime = QString::fromLatin1(c.grace);
        QStringList names;
        for (const StayRegisterRow& r :
             StayRegister::read(db(), {.days = std::pair{QDate(2025, 3, 10), QDate(2025, 3, 10)}}))
            names << r.firstName;
        EXPECT_EQ(names, c.listed);
    }
    // The grace time is global, so it is emptied again to keep the last case's noon from reaching
    // later tests.
    gArrivalGraceTime.clear();
}

TEST_P(StayRegisterTest, ModeFilterKeepsBilledStaysPaidInTheModes)
{
    const qint64 cash = stayIn(1, at(10, 14), "Cash");
    const qint64 cheque = stayIn(2, at(10, 15), "Cheque");
    stayIn(3, at(10, 16), "Unbilled");
    const qint64 refunded = stayIn(4, at(10, 17), "Refunded");
    // The refunded stay has a bill and a Cash line, but for 0, and must not pass as paid in cash.
    // The unbilled stay gets neither bill nor voucher, so the filter drops it too.
    for (const auto& [stay, mode, amount] :
         {std::tuple{cash, "Cash", "100"}, std::tuple{cheque, "Cheque", "100"},
          std::tuple{refunded, "Cash", "0"}}) {
        const qint64 bill = addBill({.stay = stay, .number = stay});
        addModeVoucher({.stay = stay, .lines = {{mode, amount}}, .bill = bill});
    }
    QStringList names;
    for (const StayRegisterRow& r : StayRegister::read(db(), {.modes = texts({"Cash"})}))
        names << r.firstName;
    EXPECT_EQ(names, texts({"Cash"}));
    EXPECT_EQ(StayRegister::read(db(), {}).size(), 4u);
}

TEST_P(StayRegisterTest, MovedStayIsOneForm2LineAndTwoRegisterLines)
{
    // Two segments of one visit: room 1 from the 10th, then room 5 from the 11th, linked by the
    // previous id. The one bill belongs to the second segment, but its day lines cover both rooms.
    const qint64 first = stayIn(1, at(10, 14), "Moved");
    const qint64 second = stayIn(5, at(11, 9), "Moved", first);
    addBill({.stay = second,
             .number = 7,
             .in = at(10, 14),
             .out = at(12, 11),
             .nights = {{QDate(2025, 3, 10), 1}, {QDate(2025, 3, 11), 5}}});

    const std::vector<StatusRow> form2 = form2Rows(StayRegister::read(db(), {.lastSegmentsOnly = true}));
    ASSERT_EQ(form2.size(), 1u);
    EXPECT_EQ(form2[0].text(4), QStringLiteral("105"));
    EXPECT_EQ(form2[0].text(11), QStringLiteral("2"));
    EXPECT_EQ(form2[0].text(16), QStringLiteral("3"));
    EXPECT_EQ(form2[0].text(23), QString::number(second));

    // Without lastSegmentsOnly both segments are listed. The first names the next room, 105, and
    // has no bill number; the bill's number and amounts stand on the second. The underscore is
    // there because register is a C++ keyword.
    const std::vector<StatusRow> register_ = guestRegisterRows(StayRegister::read(db(), {}));
    ASSERT_EQ(register_.size(), 2u);
    EXPECT_EQ(register_[0].text(3), QStringLiteral("105"));
    EXPECT_EQ(register_[0].text(8), QString());
    EXPECT_EQ(register_[0].text(13), QStringLiteral("0.00"));
    EXPECT_EQ(register_[0].background, QColor(253, 65, 253));
    EXPECT_EQ(register_[1].text(8), QStringLiteral("7"));
    EXPECT_EQ(register_[1].text(11), QStringLiteral("250.00"));
    EXPECT_EQ(register_[1].text(13), QStringLiteral("1000.00")); // the advance received, not the discount
    EXPECT_EQ(register_[1].background, QColor(255, 255, 255));

    deleteStay(second); // a deleted next segment leaves "Shifted To" empty
    EXPECT_EQ(guestRegisterRows(StayRegister::read(db(), {}))[0].text(3), QString());
}

TEST_P(StayRegisterTest, Form2OrdersEntryNumbersFirstAndShowsAnUnbilledStay)
{
    // Numbers sort by value and before other entries: 9, 12, 110, then A7. A plain text sort would
    // put 110 first. Each entry also serves as the guest's first name.
    const char* entries[] = {"12", "A7", "9", "110"};
    qint64 room = 0;
    for (const char* entry : entries)
        setEntryNo(stayIn(++room, at(10, 14), entry), QString::fromLatin1(entry));
    const std::vector<StatusRow> rows = form2Rows(StayRegister::read(db(), {.lastSegmentsOnly = true}));
    QStringList order;
    for (const StatusRow& r : rows)
        order << r.text(0);
    EXPECT_EQ(order, texts({"9", "12", "110", "A7"}));
    EXPECT_EQ(rows[0].text(11), QString());
    EXPECT_EQ(rows[0].text(12), QStringLiteral("0.00"));
    EXPECT_EQ(rows[0].text(18), QStringLiteral(" "));
    EXPECT_EQ(rows[0].text(22), QString());
}

FO_DB_TEST_SUITE(StayRegisterTest);

TEST(CallListed, ByTheCallsCharge)
{
    struct Case
    {
        bool charged;
        qint64 bill;
        int mode;
        bool all, unbilled, unaccounted;
    };
    // The inputs are charged, bill id and charge mode. In these cases a call is unbilled when it
    // has a charge and bill id 0, and unaccounted when it has no charge or its mode is 3, so the
    // last one is billed yet unaccounted.
    const Case cases[] = {
        {false, 0, 0, true, false, true}, {true, 9, 1, true, false, false}, {true, 0, 1, true, true, false},
        {true, 0, 3, true, true, true},   {true, 9, 3, true, false, true},
    };
    for (const Case& c : cases) {
        CallRegisterRow call;
        call.charged = c.charged;
        call.billId = c.bill;
        call.chargeMode = c.mode;
        EXPECT_EQ(callListed(CallQuery::Calls::All, call), c.all);
        EXPECT_EQ(callListed(CallQuery::Calls::Unbilled, call), c.unbilled) << c.bill << " " << c.mode;
        EXPECT_EQ(callListed(CallQuery::Calls::Unaccounted, call), c.unaccounted) << c.bill << " " << c.mode;
    }
}

class CallRegisterTest : public RegistersTest
{
protected:
    // Stores the moment three ways: the day at midnight, the time on 1 January 1900, and both
    // together. A charge of 0 is written as NULL, meaning a call without a charge.
    void addCall(const char* ext, const QDateTime& when, qint64 charge)
    {
        db().exec(
            QStringLiteral("INSERT INTO PHONEdet (PHdetID, EXT2, PHNO, PHDATE, PHTIME, PHDUR, PHDATETIME, "
                           "Misc_exp_ID) VALUES (?, ?, '0832555', ?, ?, 3, ?, ?)"),
            {++m_key, QString::fromLatin1(ext), QDateTime(when.date(), QTime(0, 0)),
             QDateTime(QDate(1900, 1, 1), when.time()), when, charge > 0 ? SqlValue(charge) : SqlNull});
    }

    // The row from addCharge is completed by an update with amount, bill and mode 1. A bill id of
    // 0 becomes NULL, which makes the call unbilled.
    qint64 addCallCharge(qint64 stay, qint64 bill, const char* amount)
    {
        const qint64 id = addCharge("Misc_exp", "Misc_exp_ID", stay, at(10, 9));
        db().exec(QStringLiteral("UPDATE Misc_exp SET Amount = ?, hotelbillno = ?, mod_of_bill = 1 WHERE "
                                 "Misc_exp_ID = ?"),
                  {m(amount), bill > 0 ? SqlValue(bill) : SqlNull, id});
        return id;
    }
};

TEST_P(CallRegisterTest, CallsWithTheirChargeStayAndBill)
{
    addRoom(1);
    const qint64 stay = addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QStringLiteral("Asha")});
    const qint64 cancelled = addBill({.stay = stay, .number = 5, .deleted = true});
    addCall("12", at(10, 9), addCallCharge(stay, cancelled, "15"));
    addCall("110", at(10, 9), addCallCharge(stay, 0, "4.5"));
    // This call and the next are two minutes apart on either side of midnight, so the query for
    // the 10th must take the first and leave the second.
    addCall("9", at(10, 23, 59), 0);
    addCall("7", at(11, 0, 1), 0);

    EXPECT_EQ(CallRegister::extensions(db()), texts({"110", "12", "7", "9"}));

    const std::vector<CallRegisterRow> day =
        CallRegister::read(db(), {.days = std::pair{QDate(2025, 3, 10), QDate(2025, 3, 10)}});
    QStringList order;
    for (const CallRegisterRow& c : day)
        order << c.extension;
    EXPECT_EQ(order, texts({"9", "12", "110"}));
    ASSERT_EQ(day.size(), 3u);
    EXPECT_EQ(day[1].billNo.toLongLong(), 5); // a cancelled bill still counts as the charge's bill
    EXPECT_EQ(day[1].guest, QStringLiteral("Asha Guest"));

    const std::vector<StatusRow> rows = callRegisterRows(day);
    // The charges add up to 15 + 4.5 = 19.5. The call from 9 has no charge, and its amount cell is
    // empty, not 0.00.
    EXPECT_EQ(callTotal(rows), m("19.5"));
    EXPECT_EQ(rows[0].text(6), QString());
    EXPECT_EQ(rows[2].text(6), QStringLiteral("4.50"));

    const std::vector<CallRegisterRow> unbilled =
        CallRegister::read(db(), {.extensions = texts({"110", "12"}), .calls = CallQuery::Calls::Unbilled});
    // Extension 12 passes the extension filter, but its charge carries the cancelled bill, so 110
    // alone is unbilled.
    ASSERT_EQ(unbilled.size(), 1u);
    EXPECT_EQ(unbilled[0].extension, QStringLiteral("110"));
}

TEST_P(CallRegisterTest, StatementsDoNotGrowWithTheCalls)
{
    addRoom(1);
    const qint64 stay = addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QStringLiteral("Asha")});
    const auto addCalls = [&](int count) {
        Transaction tx(db());
        // Calls with and without a charge are mixed: of the first ten, numbers 0, 3, 6 and 9 have
        // none.
        for (int i = 0; i < count; ++i)
            addCall(i % 2 ? "12" : "14", at(10, 9), i % 3 ? addCallCharge(stay, 0, "1") : 0);
        tx.commit();
    };
    const auto statements = [&] {
        const qint64 before = db().statementCount();
        CallRegister::read(db(), {});
        return db().statementCount() - before;
    };
    addCalls(10);
    const qint64 few = statements();
    addCalls(990);
    EXPECT_EQ(statements(), few);
}

FO_DB_TEST_SUITE(CallRegisterTest);

} // namespace
