/*
 * Checks saving, renumbering and voiding of receipt and payment vouchers against a real database,
 * by reading back the rows each step leaves. The fixture files a guest, a stay and one ledger per
 * payment mode, freezes the clock and loads the posting setup; a test then builds an entry, passes
 * it to SaveVoucher and compares the voucher, its lines, their log copies and the ledger as plain
 * strings. Changing a stored voucher follows a fixed order: load it, carry its id, number and
 * version into the entry, then save. The login, the clock and the database are shared state, so
 * tests that try several cases wrap each in a transaction and roll it back.
 */
#include "cashier/cashier.h"
#include "cashier/receiptnumbers.h"
#include "cashier/voucherstore.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "masters/guests.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"
#include "shell/shellschema.h"
#include "stays/stays.h"
#include "support/dbtest.h"
#include "support/todaysclerk.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace, where QString is declared, and not in the unnamed one below. With it a failed
// comparison, also of a QStringList, shows readable quoted text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The voucher's day, the workstation's day (9 May) and the frozen clock's day (3 May, set in
// SetUp) all differ, so a date read back tells which of the three it came from.
const QDate kVoucherDate(2024, 5, 2);
const QDate kWorkstationDay(2024, 5, 9);

// Builds one voucher line from literals. The mode's name and code come from the same enum value
// and so can't disagree. The account name is not a parameter; a test that needs it sets it on the
// finished line.
StoredReceiptLine line(int serial, const char* amount, PayModeCode mode, const char* instrument = "",
                       const char* authority = "", const char* account = "")
{
    StoredReceiptLine l;
    l.serialNo = serial;
    l.amount = Money::fromString(QString::fromLatin1(amount));
    l.reason = QStringLiteral("stay");
    l.payMode = PayModeName(int(mode));
    l.payModeCode = int(mode);
    l.instrumentNo = QString::fromLatin1(instrument);
    l.issuingAuthority = QString::fromLatin1(authority);
    l.account = QString::fromLatin1(account);
    return l;
}

// Each test starts from the state SetUp builds and works through save() and the read-back helpers.
// Those return whole rows as strings, so one comparison covers values, order and number of rows.
class VoucherStoreTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerShellSchema(); // the users' rights and day windows
        registerGuestsSchema();
        registerStaysSchema();
        registerCashierSchema();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends that function but not this one. Without
        // this check the statements below would go on to use a database that may not have been
        // opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The login is global and outlives a test, so it is set anew for each one; the day window
        // test switches to another clerk.
        gLoginId = 3;
        gLoginName = QStringLiteral("desk");
        // The guest and the stay the vouchers name are on file.
        db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME) VALUES (6, 'Asha')"));
        // Reservation 42 belongs to guest 6, the same pair guestReceipt() names.
        db().exec(QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, GUEST_NUM, "
                                 "activate_delete) VALUES (42, 6, 0)"));
        // One day after kVoucherDate, so a voucher from guestReceipt() counts as yesterday's. Time
        // stamps stay equal until a test freezes the clock again.
        Clock::freeze(QDateTime(QDate(2024, 5, 3), QTime(9, 30, 0)));
        // Every mode on a ledger of its own, so a line shows which column it was posted to.
        int id = 10;
        // Each ledger's ORDNO is the name of the setup column that points to it. A cash line
        // posted through the column ORDNOcash therefore reads back with ordno "ORDNOcash", and a
        // mix-up of two modes shows in the text. The general ledger mode has no column and is
        // skipped, since its lines name their own account.
        for (const PayMode& mode : kPayModes) {
            if (!mode.ledgerColumn)
                continue;
            const QString column = QString::fromLatin1(mode.ledgerColumn);
            db().exec(
                QStringLiteral("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM) VALUES (?, ?, ?, ?)"),
                {id++, column, QStringLiteral("B01"), column});
            db().exec(QStringLiteral("UPDATE pointofSales_Sund_Details SET %1 = ? WHERE POSSunddet_id = 1")
                          .arg(column),
                      {column});
        }
        // Loaded last, after the loop has filled the mode columns. Tests that alter settings later
        // keep using this copy.
        m_setup = LoadPostingSetup(db(), QStringLiteral("1"));
    }

    // A valid new voucher that most tests vary: 1000 in cash and 500 by cheque make 1500. It has
    // no id, so saving it adds a voucher. The blanks around "cashier" are deliberate, as the
    // stored name is expected trimmed.
    static VoucherEntry guestReceipt()
    {
        return {.kind = VoucherKind::Received,
                .party = VoucherPartyKind::Guest,
                .date = kVoucherDate,
                .time = QTime(9, 15, 0),
                .guestNum = 6,
                .stayId = 42,
                .receivedBy = QStringLiteral(" cashier "),
                .description = QStringLiteral("first night"),
                .lines = {line(1, "1000", PayModeCode::Cash),
                          line(2, "500", PayModeCode::Cheque, "000123", "City Bank")}};
    }

    // Returns the result unchecked, since a refusal is the expected outcome in several tests. A
    // save from a second connection has to call SaveVoucher directly, because this one uses the
    // fixture's own.
    VoucherSaveResult save(const VoucherEntry& entry)
    {
        return SaveVoucher(db(), entry, m_setup, kWorkstationDay);
    }

    // Table and condition are pasted into the SQL text, not bound, so pass literals here. Without
    // a condition, "1 = 1" counts the whole table.
    int count(const char* table, const char* where = "1 = 1")
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(where)))
            .toInt();
    }

    // Gives the ledger in posting order, one string per line: voucher type and number, side,
    // debit, credit, account, narration. GLID order matters, as the tests expect the party's line
    // before the lines of the payment modes.
    QStringList ledgerLines()
    {
        QStringList out;
        for (const Row& r : db().select(QStringLiteral(
                 "SELECT vcsno, VoucherNo, cd, debit, credit, ordno, narration FROM GLEDGER ORDER BY GLID")))
            out << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                       .arg(r.text(QStringLiteral("vcsno")), r.text(QStringLiteral("VoucherNo")),
                            r.text(QStringLiteral("cd")), r.money(QStringLiteral("debit")).toString00(),
                            r.money(QStringLiteral("credit")).toString00(), r.text(QStringLiteral("ordno")),
                            r.text(QStringLiteral("narration")));
        return out;
    }

    // The log table has the same columns, so both can be read here and compared directly. A null
    // prints as "-" and an empty string as nothing, so "[-]" and "[]" keep the two apart. After
    // several saves the log holds each sno more than once, and the order among those equals is not
    // fixed.
    QStringList storedLines(const char* table = "receipt_payment_details")
    {
        QStringList out;
        for (const Row& r : db().select(
                 QStringLiteral(
                     "SELECT sno, amount_p, mode_of_pay_int, instrumentno, issue_auth, ordno, ledgername "
                     "FROM %1 ORDER BY sno")
                     .arg(QString::fromLatin1(table))))
            out << QStringLiteral("%1 %2 %3 [%4] [%5] [%6] [%7]")
                       .arg(r.integer(QStringLiteral("sno")))
                       .arg(r.money(QStringLiteral("amount_p")).toString00())
                       .arg(r.integer(QStringLiteral("mode_of_pay_int")))
                       .arg(r.isNull(QStringLiteral("instrumentno")) ? QStringLiteral("-")
                                                                     : r.text(QStringLiteral("instrumentno")),
                            r.isNull(QStringLiteral("issue_auth")) ? QStringLiteral("-")
                                                                   : r.text(QStringLiteral("issue_auth")),
                            r.isNull(QStringLiteral("ordno")) ? QStringLiteral("-")
                                                              : r.text(QStringLiteral("ordno")),
                            r.isNull(QStringLiteral("ledgername")) ? QStringLiteral("-")
                                                                   : r.text(QStringLiteral("ledgername")));
        return out;
    }

    PostingSetup m_setup;
};

} // namespace

TEST_P(VoucherStoreTest, AGuestReceiptIsStoredLoggedAndPosted)
{
    // In an empty database the first voucher gets id 1 and receipt number 1.
    const VoucherSaveResult saved = save(guestReceipt());
    ASSERT_TRUE(saved.saved());
    EXPECT_EQ(saved.id, 1);
    EXPECT_EQ(saved.receiptNo, 1);

    const auto v = db().first(QStringLiteral("SELECT * FROM receipt_payment"));
    ASSERT_TRUE(v);
    // The entry carries no total of its own; 1500.00 is the sum of its two lines, 1000 and 500.
    EXPECT_EQ(v->money(QStringLiteral("total_amt")).toString00(), QStringLiteral("1500.00"));
    EXPECT_EQ(v->integer(QStringLiteral("GUEST_NUM")), 6);
    // A guest's voucher leaves the vendor null, not zero, and an unbilled one does the same with
    // the bill.
    EXPECT_TRUE(v->isNull(QStringLiteral("V_Id")));
    EXPECT_TRUE(v->isNull(QStringLiteral("hotelBill_ID")));
    EXPECT_EQ(v->integer(QStringLiteral("reservation_ID")), 42);
    EXPECT_EQ(v->text(QStringLiteral("Recd_by")), QStringLiteral("cashier"));
    EXPECT_EQ(v->text(QStringLiteral("Description")), QStringLiteral("first night"));
    EXPECT_FALSE(v->flag(QStringLiteral("Activate_delete")));
    EXPECT_FALSE(v->flag(QStringLiteral("Agnsupp")));
    // The cash line was given empty strings for instrument and authority, and they are stored as
    // nulls.
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("1 1000.00 0 [-] [-] [-] [-]"),
                                          QStringLiteral("2 500.00 1 [000123] [City Bank] [-] [-]")}));
    EXPECT_EQ(storedLines("receipt_payment_details_log"), storedLines());
    EXPECT_EQ(count("receipt_payment_log", "recpt_pay_id = 1 AND receipt_No = 1 AND GUEST_NUM = 6"), 1);

    // The entry balances: the guest is credited 1500.00 once, and each mode is debited its own
    // share, 1000.00 and 500.00.
    EXPECT_EQ(ledgerLines(), (QStringList{QStringLiteral("1/1 C 0.00 1500.00 #3 By Guest, Hotel entry No:1"),
                                          QStringLiteral("1/1 D 1000.00 0.00 ORDNOcash Through Cash"),
                                          QStringLiteral("1/1 D 500.00 0.00 ORDNOchq Through Cheque")}));
    const auto header = db().first(QStringLiteral("SELECT billdet1, billdet2, v_id FROM gledger_details"));
    EXPECT_EQ(header->text(QStringLiteral("billdet1")), QStringLiteral("PAYREC"));
    EXPECT_EQ(header->text(QStringLiteral("billdet2")), QStringLiteral("1"));
    EXPECT_EQ(header->integer(QStringLiteral("v_id")), 1);
}

TEST_P(VoucherStoreTest, EachModePostsToItsOwnLedgerOnTheSideOfItsKindAndParty)
{
    // One combination and what it must post. partyLine is the first ledger line without its "1/1 "
    // prefix, modeSide is the opposite side, which the mode lines take, and typeId is the voucher
    // type expected on the ledger header.
    struct Case
    {
        QChar kind;
        VoucherPartyKind party;
        const char* partyLine;
        const char* modeSide;
        int typeId;
        bool final = false; // numbered with the bills' finals, and named a final, never a bill's entry
    };
    // Money received credits the party and debits the modes; money paid out does the reverse, for
    // guests and vendors alike. The wording after the party depends on final, and the side does
    // not.
    const std::vector<Case> cases = {
        {VoucherKind::Received, VoucherPartyKind::Guest, "C 0.00 20.00 #3 By Guest, Final Receipt No:1", "D",
         1, true},
        {VoucherKind::PaidOut, VoucherPartyKind::Guest, "D 20.00 0.00 #3 By Guest, Final Payment No:1", "C",
         2, true},
        {VoucherKind::Received, VoucherPartyKind::Guest, "C 0.00 20.00 #3 By Guest, Hotel entry No:1", "D",
         1},
        {VoucherKind::PaidOut, VoucherPartyKind::Guest, "D 20.00 0.00 #3 By Guest, Hotel entry No:1", "C", 2},
        {VoucherKind::Received, VoucherPartyKind::Vendor, "C 0.00 20.00 #3 By Vendor, Hotel entry No:1", "D",
         1},
        {VoucherKind::PaidOut, VoucherPartyKind::Vendor, "D 20.00 0.00 #3 By Vendor, Hotel entry No:1", "C",
         2},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for failure output: 1 is added for a payment, 2 for a
        // final, and the party counts in fours. A final payment of party value p shows as 4p + 3.
        SCOPED_TRACE(int(c.party) * 4 + (c.kind == VoucherKind::PaidOut) + 2 * c.final);
        // Each case expects voucher 1/1 and receipt number 1, which holds only if the rows of the
        // case before are gone. The rollback at the end of the loop body sees to that.
        Transaction scratch(db());
        VoucherEntry entry = guestReceipt();
        entry.final = c.final;
        entry.kind = c.kind;
        entry.party = c.party;
        // Set for guests too, just as the vendor cases keep guest 6 and stay 42 from
        // guestReceipt(). The party kind has to decide which of them is stored.
        entry.vendorId = 9;
        entry.lines.clear();
        // Modes 0 to 9 each of 1.00, and a G/L line of 10.00 on its own account.
        for (const PayMode& mode : kPayModes)
            entry.lines.push_back(
                line(int(mode.code) + 1, mode.ledgerColumn ? "1" : "10", mode.code, "", "", "#2"));
        ASSERT_TRUE(save(entry).saved());
        // The party's line carries the total: ten modes of 1.00 and one general ledger line of
        // 10.00 make 20.00.
        QStringList expected = {QStringLiteral("1/1 ") + QString::fromLatin1(c.partyLine)};
        // Despite its name this holds the pattern for either side. With 1.00 filled in it gives "D
        // 1.00 0.00" or "C 0.00 1.00".
        const QString debit = QString::fromLatin1(c.modeSide) == QStringLiteral("D")
                                  ? QStringLiteral("D %1 0.00")
                                  : QStringLiteral("C 0.00 %1");
        // Every line was given account "#2", yet just the general ledger line may be posted there.
        // The others must go to their mode's ledger whatever account the line names.
        for (const PayMode& mode : kPayModes)
            expected << QStringLiteral("1/1 ") + debit.arg(mode.ledgerColumn ? "1.00" : "10.00") + u' ' +
                            (mode.ledgerColumn ? QString::fromLatin1(mode.ledgerColumn)
                                               : QStringLiteral("#2")) +
                            QStringLiteral(" Through ") + QString::fromLatin1(mode.name);
        EXPECT_EQ(ledgerLines(), expected);
        // The ledger's voucher type follows the kind, 1 for received and 2 for paid out, and
        // neither the party nor final changes it.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT v_id FROM gledger_details")).toInt(), c.typeId);
        const auto v =
            db().first(QStringLiteral("SELECT GUEST_NUM, V_Id, reservation_ID FROM receipt_payment"));
        const bool vendor = c.party == VoucherPartyKind::Vendor;
        EXPECT_EQ(v->isNull(QStringLiteral("GUEST_NUM")), vendor);
        EXPECT_EQ(v->isNull(QStringLiteral("reservation_ID")), vendor);
        EXPECT_EQ(v->isNull(QStringLiteral("V_Id")), !vendor);
        // The vendor's log copy holds the vendor in GUEST_NUM.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT GUEST_NUM FROM receipt_payment_log")).toInt(),
                  vendor ? 9 : 6);
        scratch.rollback();
    }
}

TEST_P(VoucherStoreTest, ALineKeepsWhatItsModeCarries)
{
    // Every line is given an instrument, an authority and an account, so whatever is missing
    // afterwards was dropped because of the mode. The card keeps its authority and the last four
    // digits, the general ledger line its account and account name, while gift vouchers and cash
    // keep none of these.
    VoucherEntry entry = guestReceipt();
    entry.lines = {line(1, "10", PayModeCode::GiftVouchers, "GV1", "Shop", "#2"),
                   line(2, "20", PayModeCode::CreditCard, "4111 1111 1111 1234", "Visa", "#2"),
                   line(3, "30", PayModeCode::GeneralLedger, "x", "y", "#2"),
                   line(4, "40", PayModeCode::Cash, "x", "y", "#2")};
    entry.lines[2].accountName = QStringLiteral("Bank");
    ASSERT_TRUE(save(entry).saved());
    EXPECT_EQ(storedLines(), (QStringList{QStringLiteral("1 10.00 8 [-] [-] [-] [-]"),
                                          QStringLiteral("2 20.00 2 [1234] [Visa] [-] [-]"),
                                          QStringLiteral("3 30.00 10 [-] [-] [#2] [Bank]"),
                                          QStringLiteral("4 40.00 0 [-] [-] [-] [-]")}));
    // The log copy must be cut to the last four digits as well, or the full card number would
    // survive there.
    EXPECT_EQ(count("receipt_payment_details_log", "instrumentno LIKE '4111%'"), 0);
}

TEST_P(VoucherStoreTest, NumbersRunPerKindAndSeriesAndDeletedOnesCount)
{
    // Saves a new voucher and returns its id and receipt number. The checks inside are EXPECT and
    // not ASSERT, because GoogleTest's fatal assertions need a function that returns void.
    auto saveOne = [&](QChar kind, VoucherPartyKind party, bool final) {
        VoucherEntry entry = guestReceipt();
        entry.kind = kind;
        entry.party = party;
        entry.vendorId = 9;
        entry.final = final;
        const VoucherSaveResult saved = save(entry);
        EXPECT_TRUE(saved.saved());
        return std::pair(saved.id, saved.receiptNo);
    };
    EXPECT_EQ(saveOne(VoucherKind::Received, VoucherPartyKind::Guest, false),
              std::pair(qint64(1), qint64(1)));
    // Payments count on their own: the second voucher gets id 2 but payment number 1.
    EXPECT_EQ(saveOne(VoucherKind::PaidOut, VoucherPartyKind::Guest, false), std::pair(qint64(2), qint64(1)));
    // Voucher 1 is flagged deleted and still holds receipt advance 1, so the next receipt in that
    // series gets 2.
    db().exec(QStringLiteral("UPDATE receipt_payment SET activate_delete = 1 WHERE recpt_pay_id = 1"));
    // A vendor's receipt follows the guest receipts' advance series; a final payment is numbered with
    // the bills' final receipts, whose series it is stored in.
    EXPECT_EQ(saveOne(VoucherKind::Received, VoucherPartyKind::Vendor, false),
              std::pair(qint64(3), qint64(2)));
    EXPECT_EQ(saveOne(VoucherKind::Received, VoucherPartyKind::Guest, true), std::pair(qint64(4), qint64(1)));
    EXPECT_EQ(saveOne(VoucherKind::Received, VoucherPartyKind::Guest, true), std::pair(qint64(5), qint64(2)));
    EXPECT_EQ(count("receipt_payment", "recpt_pay_id = 4 AND ADVFinal = 1"), 1);

    // "Final payment" ticked or cleared on a stored voucher moves it to the other series, under the
    // next number there; saved again unchanged, it keeps that number. The number it left stays given:
    // the advance 2 voucher 3 took to the final series is not given to voucher 4.
    const auto resave = [&](qint64 id, bool final) {
        // Loads the voucher afresh on each call, since every save changes the version the next one
        // is checked against.
        const auto loaded = ReceiptVoucherStore(db()).load(id);
        EXPECT_TRUE(loaded);
        VoucherEntry entry = StoredVoucherEntry(*loaded);
        entry.final = final;
        const VoucherSaveResult saved = save(entry);
        EXPECT_TRUE(saved.saved());
        return saved.receiptNo;
    };
    // Vouchers 4 and 5 hold final 1 and 2, so voucher 3 gets final 3 and leaves advance 2 behind.
    // The second call changes nothing and must not draw a 4.
    EXPECT_EQ(resave(3, true), 3);
    EXPECT_EQ(resave(3, true), 3);
    // Advance 1 belongs to the deleted voucher and advance 2 was left by voucher 3, so voucher 4
    // gets 3 although no voucher holds 2 any more.
    EXPECT_EQ(resave(4, false), 3);
    // The newest log copy must show the number after the move, not the one the voucher came with.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT receipt_No FROM receipt_payment_log ORDER BY recpt_pay_id_log "
                                   "DESC LIMIT 1"))
            .toLongLong(),
        3);
    QStringList numbers;
    for (const Row& r : db().select(QStringLiteral("SELECT recpt_pay_char, ADVFinal, receipt_No FROM "
                                                   "receipt_payment ORDER BY recpt_pay_char, ADVFinal, "
                                                   "receipt_No")))
        numbers << QStringLiteral("%1 %2 %3")
                       .arg(r.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut)
                                ? QStringLiteral("payment")
                                : QStringLiteral("receipt"),
                            r.flag(QStringLiteral("ADVFinal")) ? QStringLiteral("final")
                                                               : QStringLiteral("advance"))
                       .arg(r.integer(QStringLiteral("receipt_No")));
    // Receipt advance 2 and receipt final 1 are missing: vouchers 3 and 4 left them, and neither
    // was given out again.
    EXPECT_EQ(numbers, QStringList({"payment advance 1", "receipt advance 1", "receipt advance 3",
                                    "receipt final 2", "receipt final 3"}));
}

// A database whose vouchers an earlier version moved keeps the numbers they left, read from their log
// copies back from each voucher as it stands: a receipt made final (advance 1 left), one made final and
// an advance again (final 1 and advance 2 left), one made a payment (receipt advance 5 left), one never
// moved; the next advance is then above all of them.
TEST_P(VoucherStoreTest, AnUpgradeKeepsTheNumbersEarlierMovesLeft)
{
    const QString received(VoucherKind::Received);
    const QString paid(VoucherKind::PaidOut);
    // A voucher as it stands now, with its log copies from oldest to newest. The copies are
    // written with kind and number but without the series, so the series of an earlier number has
    // to be worked out backwards from the current one.
    struct Voucher
    {
        qint64 id;
        QString kind;
        bool final;
        qint64 number;
        std::vector<std::pair<QString, qint64>> copies;
    };
    // Reading back, a new number under the same kind means the series changed, and a change of
    // kind keeps the series. Voucher 2 stands at advance 3, so the 1 before it was a final and the
    // 2 before that an advance again. Voucher 3 was a receipt with 5 before it became payment 1,
    // so it left receipt advance 5. Voucher 4 has the same number twice and left none.
    const Voucher vouchers[] = {
        {1, received, true, 4, {{received, 1}, {received, 4}}},
        {2, received, false, 3, {{received, 2}, {received, 1}, {received, 3}}},
        {3, paid, false, 1, {{received, 5}, {paid, 1}}},
        {4, received, false, 4, {{received, 4}, {received, 4}}},
    };
    // Runs on across all vouchers, so log ids are unique and rise in the order of the copies, the
    // order the history is read in.
    int log = 0;
    for (const Voucher& v : vouchers) {
        db().exec(
            QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, recpt_pay_char, ADVFinal, receipt_No) "
                           "VALUES (?, ?, ?, ?)"),
            {v.id, v.kind, v.final, v.number});
        for (const auto& [kind, number] : v.copies)
            db().exec(QStringLiteral("INSERT INTO receipt_payment_log (recpt_pay_id_log, recpt_pay_id, "
                                     "recpt_pay_char, receipt_No) VALUES (?, ?, ?, ?)"),
                      {++log, v.id, kind, number});
    }
    KeepReceiptNumbersLeft(db());
    QStringList left;
    for (const Row& r :
         db().select(QStringLiteral("SELECT recpt_pay_id, recpt_pay_char, ADVFinal, receipt_No FROM "
                                    "receipt_numbers_left ORDER BY recpt_pay_id, ADVFinal, "
                                    "receipt_No")))
        left << QStringLiteral("%1 %2 %3 %4")
                    .arg(r.integer(QStringLiteral("recpt_pay_id")))
                    .arg(r.text(QStringLiteral("recpt_pay_char")) == paid ? QStringLiteral("payment")
                                                                          : QStringLiteral("receipt"),
                         r.flag(QStringLiteral("ADVFinal")) ? QStringLiteral("final")
                                                            : QStringLiteral("advance"))
                    .arg(r.integer(QStringLiteral("receipt_No")));
    EXPECT_EQ(left, QStringList({"1 receipt advance 1", "2 receipt advance 2", "2 receipt final 1",
                                 "3 receipt advance 5"}));
    Transaction tx(db());
    // Receipt advances now stand at 3 and 4 with 1, 2 and 5 left, so 6 is next; looking at current
    // vouchers alone would give 5 a second time. Finals stand at 4 with 1 left, giving 5, and
    // payments stand at 1, giving 2.
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::Received, ReceiptSeries::Advance), 6);
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::Received, ReceiptSeries::Final), 5);
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::PaidOut, ReceiptSeries::Advance), 2);
}

TEST_P(VoucherStoreTest, SavingAgainReplacesLinesAndLedgerVoucherUnderTheSameNumbers)
{
    const VoucherSaveResult first = save(guestReceipt());
    ASSERT_TRUE(first.saved());
    // Saves the voucher twice more, on 4 and 5 May. Each round loads it first, because the version
    // from the round before is out of date after its save.
    for (int round = 0; round < 2; ++round) {
        const auto loaded = ReceiptVoucherStore(db()).load(first.id);
        ASSERT_TRUE(loaded);
        Clock::freeze(QDateTime(QDate(2024, 5, 4 + round), QTime(11, 0, 0)));
        VoucherEntry entry = guestReceipt();
        entry.id = first.id;
        entry.receiptNo = loaded->receiptNo;
        entry.loadedVersion = loaded->version;
        entry.lines = {line(1, "1000", PayModeCode::Cash), line(2, "600", PayModeCode::Cheque, "9", "B")};
        ASSERT_TRUE(save(entry).saved());
    }
    // Three saves in all. The voucher, its two lines and the ledger header are replaced in place,
    // while the logs grow: 3 voucher copies and 3 times 2 line copies.
    EXPECT_EQ(count("receipt_payment"), 1);
    EXPECT_EQ(count("receipt_payment_details"), 2);
    EXPECT_EQ(count("receipt_payment_log"), 3);
    EXPECT_EQ(count("receipt_payment_details_log"), 6);
    EXPECT_EQ(count("gledger_details"), 1);
    EXPECT_EQ(ledgerLines().first(), QStringLiteral("1/1 C 0.00 1600.00 #3 By Guest, Hotel entry No:1"));
    // Replacing the ledger voucher keeps the day it was first added, 3 May, and moves the
    // modification time to the last save, 5 May.
    const auto header = db().first(QStringLiteral("SELECT time_Add, time_mod FROM gledger_details"));
    EXPECT_EQ(header->dateTime(QStringLiteral("time_Add")).date(), QDate(2024, 5, 3));
    EXPECT_EQ(header->dateTime(QStringLiteral("time_mod")).date(), QDate(2024, 5, 5));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT date_of_mod FROM receipt_payment")).toDateTime().date(),
              QDate(2024, 5, 5));
}

TEST_P(VoucherStoreTest, ARefusedSaveWritesNothing)
{
    // breakIt is the SQL that spoils one setting before the save; text and title are the refusal
    // the user must then see.
    struct Case
    {
        const char* name;
        const char* breakIt;
        const char* text;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"no Advance key", "DELETE FROM STDSETTINGFORLEDGER", "Sorry, Can't save Record", ""},
        {"no sett_voucher row", "DELETE FROM sett_voucher", "Can't Enter voucher in ledger",
         "Voucher Type Not found"},
        {"type not on file", "DELETE FROM Voucher_Type WHERE v_id = 1", "Can't Enter voucher in ledger",
         "Voucher Type Not found"},
        {"number refused", "UPDATE Voucher_Type SET v_met_num = 'Manual' WHERE v_id = 1",
         "Can't Enter voucher in ledger", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction scratch(db());
        // Runs after SetUp loaded m_setup, so the refusal has to come from what the save itself
        // looks up in the database.
        db().exec(QString::fromLatin1(c.breakIt));
        const VoucherSaveResult result = save(guestReceipt());
        ASSERT_FALSE(result.saved());
        EXPECT_EQ(result.refusal->text, QString::fromLatin1(c.text));
        EXPECT_EQ(result.refusal->title, QString::fromLatin1(c.title));
        // Counted before the scratch rollback, so the zeros show that the refused save left
        // nothing itself. That includes the voucher's own tables when it is the ledger that
        // refuses.
        for (const char* table : {"receipt_payment", "receipt_payment_details", "receipt_payment_log",
                                  "receipt_payment_details_log", "gledger_details", "GLEDGER"})
            EXPECT_EQ(count(table), 0) << table;
        scratch.rollback();
    }
}

// Desk A saves twice within one second and desk B loaded between the two saves: B's save is refused
// and A's second change stays.
TEST_P(VoucherStoreTest, TwoSavesWithinOneSecondStillRefuseTheDeskThatLoadedBetweenThem)
{
    const VoucherSaveResult first = save(guestReceipt());
    auto other = openSecondConnection();
    // Builds the entry a desk would hold after loading the voucher over its own connection. The
    // version is the one current at the time of the call, so the order of the calls below is what
    // the test is about.
    const auto edited = [&](const char* receivedBy, Database& desk) {
        const auto stored = ReceiptVoucherStore(desk).load(first.id);
        VoucherEntry entry = guestReceipt();
        entry.id = first.id;
        entry.receiptNo = stored->receiptNo;
        entry.loadedVersion = stored->version;
        entry.receivedBy = QString::fromLatin1(receivedBy);
        return entry;
    };
    ASSERT_TRUE(save(edited("first", db())).saved());
    const VoucherEntry theirs = edited("lost", *other); // between A's two saves
    ASSERT_TRUE(save(edited("second", db())).saved());
    // The clock has not moved, so the modification time is the same for both saves of desk A. Just
    // the version tells desk B's copy from the stored voucher.
    const VoucherSaveResult refused = SaveVoucher(*other, theirs, m_setup, kWorkstationDay);
    ASSERT_FALSE(refused.saved());
    EXPECT_EQ(refused.refusal->text, QStringLiteral("Cant Modify Record, Someone has changes record"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Recd_by FROM receipt_payment")).toString(),
              QStringLiteral("second"));
    // Confirms that the saves all happened at one frozen time; if the clock had moved, the test
    // would no longer prove its point.
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2024, 5, 3), QTime(9, 30, 0)));
}

TEST_P(VoucherStoreTest, AVoucherChangedElsewhereOrBilledIsNotSavedAndABilledOneNotDeleted)
{
    const VoucherSaveResult first = save(guestReceipt());
    const auto loaded = ReceiptVoucherStore(db()).load(first.id);
    ASSERT_TRUE(loaded);
    VoucherEntry entry = guestReceipt();
    entry.id = first.id;
    entry.receiptNo = loaded->receiptNo;
    entry.loadedVersion = loaded->version;
    // Leaves one line, so a save that got through by mistake would show as one stored line instead
    // of two.
    entry.lines.pop_back();

    Clock::freeze(QDateTime(QDate(2024, 5, 3), QTime(9, 31, 0)));
    {
        auto other = openSecondConnection();
        Transaction tx(*other);
        // Stands in for another desk's save by moving both the time stamp and the version, and is
        // committed before this desk tries to save.
        other->exec(
            QStringLiteral("UPDATE receipt_payment SET date_of_mod = ?, row_version = row_version + 1"),
            {QDateTime(QDate(2024, 5, 3), QTime(9, 30, 1))});
        tx.commit();
    }
    VoucherSaveResult refused = save(entry);
    ASSERT_FALSE(refused.saved());
    EXPECT_EQ(refused.refusal->text, QStringLiteral("Cant Modify Record, Someone has changes record"));

    // Takes over the new version so that the check for changes by others passes. The refusal that
    // follows can then come from the bill alone.
    entry.loadedVersion = ReceiptVoucherStore(db()).load(first.id)->version;
    db().exec(QStringLiteral("UPDATE receipt_payment SET hotelbillno = 5"));
    refused = save(entry);
    ASSERT_FALSE(refused.saved());
    EXPECT_EQ(refused.refusal->text, QStringLiteral("Cannot modify Entry, Bill Created"));
    // Both refused saves left the first save's two lines and its single log copy as they were.
    EXPECT_EQ(count("receipt_payment_details"), 2);
    EXPECT_EQ(count("receipt_payment_log"), 1);

    // The same voucher is refused while it has a bill number and voided once that is cleared.
    // Voiding keeps the row and flags it, but removes its ledger lines.
    EXPECT_EQ(ReceiptVoucherStore(db()).voidVoucher(first.id), VoidRefusal::Billed);
    db().exec(QStringLiteral("UPDATE receipt_payment SET hotelbillno = NULL"));
    EXPECT_EQ(ReceiptVoucherStore(db()).voidVoucher(first.id), VoidRefusal::None);
    EXPECT_EQ(count("receipt_payment", "activate_delete = 1"), 1);
    EXPECT_EQ(count("GLEDGER"), 0);
}

// A clerk whose receipt and payment day window admits today only, whatever the window checked before: a
// guest's receipt of yesterday is refused when given today's date and when voided; one of today is
// refused a move to yesterday and is saved and voided on its own day. A vendor's voucher has no day
// window.
TEST_P(VoucherStoreTest, TheDayWindowJudgesTheStoredDayAndTheNewAtSaveAndAtVoid)
{
    // Both vouchers have to be saved before the clerk is switched below, as the day window would
    // then refuse the one dated 2 May.
    const qint64 yesterdays = save(guestReceipt()).id;
    VoucherEntry todaysEntry = guestReceipt();
    todaysEntry.date = QDate(2024, 5, 3);
    const qint64 todays = save(todaysEntry).id;
    ASSERT_GT(yesterdays, 0);
    ASSERT_GT(todays, 0);
    // Today is 3 May here, the frozen clock's day, and not the 9 May that save() passes as the
    // workstation's day.
    BecomeTodaysClerk(db(), 9, {QStringLiteral("frm_teno_payment")}, {QStringLiteral("ADV")});

    ReceiptVoucherStore store(db());
    // The new date lies inside the window and the stored one outside, so this refusal shows that
    // the stored day is judged too.
    VoucherEntry redated = StoredVoucherEntry(*store.load(yesterdays));
    redated.date = QDate(2024, 5, 3);
    const VoucherSaveResult refused = save(redated);
    ASSERT_FALSE(refused.saved());
    EXPECT_EQ(refused.refusal->text, kDayWindowRefusal);
    EXPECT_EQ(refused.refusal->title, kDayWindowRefusalTitle);
    EXPECT_EQ(store.voidVoucher(yesterdays), VoidRefusal::DayWindow);
    // Neither the refused save nor the refused void may have touched the row: it keeps its date
    // and is not flagged deleted.
    const Row kept = *db().first(
        QStringLiteral("SELECT Rdate, activate_delete FROM receipt_payment WHERE recpt_pay_id = ?"),
        {yesterdays});
    EXPECT_EQ(kept.date(QStringLiteral("Rdate")), kVoucherDate);
    EXPECT_FALSE(kept.flag(QStringLiteral("activate_delete")));

    // The reverse case: the stored day is inside the window and the new one outside.
    VoucherEntry today = StoredVoucherEntry(*store.load(todays));
    today.date = kVoucherDate;
    EXPECT_EQ(save(today).refusal->text, kDayWindowRefusal) << "moved out of it";
    // The same entry is used again without loading. The refused save did not change the stored
    // voucher, so the loaded version still matches.
    today.date = QDate(2024, 5, 3);
    EXPECT_TRUE(save(today).saved());
    EXPECT_EQ(store.voidVoucher(todays), VoidRefusal::None);

    // Dated 2 May like the refused guest receipt and saved by the same clerk, so the party is what
    // lets it through.
    VoucherEntry vendor = guestReceipt();
    vendor.party = VoucherPartyKind::Vendor;
    vendor.vendorId = 9;
    const VoucherSaveResult vendors = save(vendor);
    ASSERT_TRUE(vendors.saved());
    EXPECT_EQ(store.voidVoucher(vendors.id), VoidRefusal::None);
}

// Tests written with TEST_P run once their suite is instantiated with parameters, so the tests
// above depend on this line.
FO_DB_TEST_SUITE(VoucherStoreTest);
