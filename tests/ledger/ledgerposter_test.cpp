/*
 * Posts small balanced vouchers through LedgerPoster and reads the header table and the line table
 * back to check what was stored. The fixture freezes the clock and sets the login, so each stamp
 * has a known value. booking() builds a voucher that can be posted, tests alter a copy, and
 * postInTransaction() commits the result before the tables are read. The larger cases cover
 * posting the same document twice, refusals, and posting with keys drawn beforehand. The last test
 * leaves posting aside and checks which ledger each payment mode leads to.
 */
#include "ledgerfixture.h"

#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"
#include "ledger/voucherkeys.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/session.h"

#include <functional>
#include <stdexcept>

namespace {

// The two moments differ in both day and time, so a header stamp shows which of two postings wrote
// it.
const QDateTime kFirstPosting(QDate(2024, 5, 3), QTime(10, 15, 0));
const QDateTime kSecondPosting(QDate(2024, 5, 4), QTime(16, 45, 30));

// Units are whole: 1500 is multiplied by Money::Scale and reads back as 1500.00. Tests that
// compare stored text pass a narration, the others take the default.
LedgerLine line(LedgerLine::Side side, qint64 units, const char* account, const char* narration = "n")
{
    return {QString::fromLatin1(narration), side, Money::fromUnits(units * Money::Scale),
            QString::fromLatin1(account), QStringLiteral("G")};
}

constexpr auto D = LedgerLine::Side::Debit;
constexpr auto C = LedgerLine::Side::Credit;

// Adds a fixed login, a frozen clock and readers for the stored rows to the ledger tables of the
// base fixture.
class LedgerPosterTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The header's UID_ADD and UNM_ADD are checked against these two values. Tests that post a
        // second time change them first, to tell the maker from the modifier.
        gLoginId = 7;
        gLoginName = QStringLiteral("desk");
        Clock::freeze(kFirstPosting);
    }

    // A receipt of 1500: cash 1000 and bank 500 against the advance account.
    LedgerVoucher booking(const QString& documentId = QStringLiteral("42"))
    {
        // The lines balance, 1500 against 1000 + 500, so a test that wants another refusal has to
        // change something. The document's date (2 May), the posting day (9 May) and the frozen
        // clock (3 May) all differ, so a date written to the wrong column shows up. Kind and
        // document id together are what a later posting finds the voucher by.
        return {.kind = QStringLiteral("RESERVATION"),
                .documentId = documentId,
                .typeId = 1,
                .date = may(2),
                .postingDay = may(9),
                .lines = {line(C, 1500, "#3", "By Guest"), line(D, 1000, "#1", "Through Cash"),
                          line(D, 500, "#2", "Through Cheque")}};
    }

    // The poster demands an open transaction, and this helper supplies one. It commits after a
    // refusal too, so rows written by a refused posting would stay and be counted.
    PostingResult postInTransaction(const LedgerVoucher& voucher)
    {
        Transaction tx(db());
        PostingResult result = LedgerPoster(db()).post(voucher);
        tx.commit();
        return result;
    }

    // The table name is joined into the statement because a name can't be bound as a parameter.
    // Callers pass literals.
    int count(const char* table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }

    // Gives one string for each ledger line in GLID order: id, serial/number, side, debit, credit,
    // account and narration. A single list comparison then covers content, order and count.
    QStringList lines()
    {
        QStringList out;
        // The seven texts go into one arg() call, which fills %2 to %8 in a single pass. Chained
        // calls would also replace a percent mark and digit that came in with a narration.
        for (const Row& r :
             db().select(QStringLiteral("SELECT GLID, vcsno, VoucherNo, cd, debit, credit, ordno, "
                                        "narration FROM GLEDGER ORDER BY GLID")))
            out << QStringLiteral("%1 %2/%3 %4 %5 %6 %7 %8")
                       .arg(r.integer(QStringLiteral("GLID")))
                       .arg(r.text(QStringLiteral("vcsno")), r.text(QStringLiteral("VoucherNo")),
                            r.text(QStringLiteral("cd")), r.money(QStringLiteral("debit")).toString00(),
                            r.money(QStringLiteral("credit")).toString00(), r.text(QStringLiteral("ordno")),
                            r.text(QStringLiteral("narration")));
        return out;
    }
};

} // namespace

// With no rows to follow, the serial, the number, the header id and the line ids each start at 1.
TEST_P(LedgerPosterTest, FirstVoucherOfAnEmptyLedger)
{
    const PostingResult result = postInTransaction(booking());
    ASSERT_TRUE(result.posted());
    EXPECT_FALSE(result.reposted);
    EXPECT_EQ(result.serial, QStringLiteral("1"));
    EXPECT_EQ(result.number, QStringLiteral("1"));
    // Lines keep the order they had in the voucher, credit first here, and the side not used holds
    // 0.00 rather than staying empty.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("1 1/1 C 0.00 1500.00 #3 By Guest"),
                                    QStringLiteral("2 1/1 D 1000.00 0.00 #1 Through Cash"),
                                    QStringLiteral("3 1/1 D 500.00 0.00 #2 Through Cheque")}));
    const auto header = db().first(QStringLiteral("SELECT * FROM gledger_details"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->integer(QStringLiteral("Gledg_det_id")), 1);
    EXPECT_EQ(header->integer(QStringLiteral("voucher")), 1);
    EXPECT_EQ(header->text(QStringLiteral("book")), QStringLiteral("RECEIPT"));
    EXPECT_EQ(header->text(QStringLiteral("billdet1")), QStringLiteral("RESERVATION"));
    EXPECT_EQ(header->date(QStringLiteral("pdate")), may(2));
    // The stamp comes from the clock, 3 May 10:15, and not from the document's date or the posting
    // day.
    EXPECT_EQ(header->dateTime(QStringLiteral("time_Add")), kFirstPosting);
    EXPECT_EQ(header->integer(QStringLiteral("UID_ADD")), 7);
    // A first posting leaves the modification stamps null, which is how a voucher that was never
    // replaced can be told apart.
    EXPECT_TRUE(header->isNull(QStringLiteral("time_mod")));
    EXPECT_TRUE(header->isNull(QStringLiteral("UID_MOD")));
    // Each line: the document's date and the workstation's day of posting.
    for (const Row& r : db().select(QStringLiteral("SELECT pdate, Date FROM GLEDGER"))) {
        EXPECT_EQ(r.date(QStringLiteral("pdate")), may(2));
        EXPECT_EQ(r.date(QStringLiteral("Date")), may(9));
    }
}

// Replacing a voucher must keep its identity (serial, number, first stamps) while its lines and
// modification stamps change.
TEST_P(LedgerPosterTest, PostingAgainKeepsSerialNumberAndFirstStampsAndReplacesTheLines)
{
    // A voucher of another series with serial 9 pulls serial and number apart: the serial runs
    // over the whole ledger and becomes 10, while the number counts within the receipt series and
    // becomes 1.
    post(9, QStringLiteral("9"), may(1), 2, QStringLiteral("PAYMENT"));
    ASSERT_EQ(postInTransaction(booking()).serial, QStringLiteral("10"));
    postInTransaction(booking(QStringLiteral("43"))); // another document in between
    Clock::freeze(kSecondPosting);
    gLoginId = 8;
    // With no login name the modifier's name must be stored as null, while the id 8 is still
    // written.
    gLoginName.clear();

    LedgerVoucher again = booking();
    again.kind = QStringLiteral("reservation"); // found whatever the letter case
    again.number = QStringLiteral("99");        // a typed number does not renumber a posted voucher
    // Two lines replace three and the total changes from 1500 to 200, so both the count and the
    // sum below would show a line left over from the first posting.
    again.lines = {line(C, 200, "#3"), line(D, 200, "#2")};
    const PostingResult result = postInTransaction(again);
    ASSERT_TRUE(result.posted());
    EXPECT_TRUE(result.reposted);
    EXPECT_EQ(result.serial, QStringLiteral("10"));
    EXPECT_EQ(result.number, QStringLiteral("1"));

    // Three headers: the payment with serial 9, document 42 with 10 and document 43 with 11.
    // Posting 42 again added none.
    EXPECT_EQ(count("gledger_details"), 3);
    const auto header =
        db().first(QStringLiteral("SELECT * FROM gledger_details WHERE VCSNO = ?"), {QStringLiteral("10")});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(QStringLiteral("VoucherNo")), QStringLiteral("1"));
    // The numeric copy of the serial has to agree with the text, because the next serial is the
    // largest by number.
    EXPECT_EQ(header->integer(QStringLiteral("vcsno_num")), 10);
    EXPECT_EQ(header->dateTime(QStringLiteral("time_Add")), kFirstPosting);
    EXPECT_EQ(header->integer(QStringLiteral("UID_ADD")), 7);
    EXPECT_EQ(header->text(QStringLiteral("UNM_ADD")), QStringLiteral("desk"));
    EXPECT_EQ(header->dateTime(QStringLiteral("time_mod")), kSecondPosting);
    EXPECT_EQ(header->integer(QStringLiteral("UID_MOD")), 8);
    EXPECT_TRUE(header->isNull(QStringLiteral("UNM_MOD")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER WHERE vcsno = '10'")).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(credit) FROM GLEDGER WHERE vcsno = '10'")).toDouble(),
              200);
    // The next new voucher still follows the largest serial.
    EXPECT_EQ(postInTransaction(booking(QStringLiteral("44"))).serial, QStringLiteral("12"));
}

// A voucher that names no maker (an earlier start posted it before anyone logged in) takes the posting
// that replaces it as its first, as a new voucher does, so that it names its maker from then on.
TEST_P(LedgerPosterTest, PostingAgainOverAVoucherWithoutAMakerStampsItsMaker)
{
    ASSERT_TRUE(postInTransaction(booking()).posted());
    // Takes the maker away but leaves time_Add at the first posting, so the check on time_Add
    // below proves that the stamp was written anew.
    db().exec(QStringLiteral("UPDATE gledger_details SET UID_ADD = NULL, UNM_ADD = NULL"));
    Clock::freeze(kSecondPosting);
    gLoginId = 8;
    gLoginName = QStringLiteral("chief");

    const PostingResult result = postInTransaction(booking());
    ASSERT_TRUE(result.posted());
    EXPECT_TRUE(result.reposted);
    const auto header = db().first(QStringLiteral("SELECT * FROM gledger_details"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(QStringLiteral("VoucherNo")), QStringLiteral("1"));
    EXPECT_EQ(header->dateTime(QStringLiteral("time_Add")), kSecondPosting);
    EXPECT_EQ(header->integer(QStringLiteral("UID_ADD")), 8);
    EXPECT_EQ(header->text(QStringLiteral("UNM_ADD")), QStringLiteral("chief"));
    // The replacement counts as the first posting here, so no modification is recorded although
    // result.reposted is true.
    EXPECT_TRUE(header->isNull(QStringLiteral("time_mod")));
    EXPECT_TRUE(header->isNull(QStringLiteral("UID_MOD")));
}

// A document posted again under a type of another series leaves its old series: it takes the new one's
// next number, keeping its serial and its first stamps.
TEST_P(LedgerPosterTest, PostingAgainUnderAnotherSeriesDrawsItsNumberThere)
{
    // Document 42 gets serial 1 and number 1 in the receipt series. Document 43, under type 2,
    // gets serial 2 and also number 1, because that series counts for itself.
    ASSERT_EQ(postInTransaction(booking()).number, QStringLiteral("1"));
    LedgerVoucher payment = booking(QStringLiteral("43"));
    payment.typeId = 2;
    ASSERT_EQ(postInTransaction(payment).number, QStringLiteral("1"));

    LedgerVoucher turned = booking();
    turned.typeId = 2;
    const PostingResult result = postInTransaction(turned);
    ASSERT_TRUE(result.posted());
    EXPECT_TRUE(result.reposted);
    EXPECT_EQ(result.serial, QStringLiteral("1"));
    // Number 1 of the payment series belongs to document 43, so the turned voucher takes 2, while
    // its serial stays 1.
    EXPECT_EQ(result.number, QStringLiteral("2"));
    const auto header = db().first(QStringLiteral("SELECT * FROM gledger_details WHERE VCSNO = '1'"));
    EXPECT_EQ(header->text(QStringLiteral("book")), QStringLiteral("PAYMENT"));
    EXPECT_EQ(header->dateTime(QStringLiteral("time_Add")), kFirstPosting);
    // All three lines must carry the new number too, under the old serial. A line left with number
    // 1 would disagree with its header.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER WHERE vcsno = '1' AND VoucherNo = '2'"))
            .toInt(),
        3);
}

// Each case spoils a good voucher in one way and expects its own refusal and notice, with the
// tables left as they were.
TEST_P(LedgerPosterTest, EveryRefusalWritesNothing)
{
    // Type 20 keeps the default voucher kind 1 and book RECEIPT, so it shares its series with the
    // row posted next. That is what makes number 5 count as taken in the last case.
    addType({.id = 20, .name = QStringLiteral("Manual"), .method = QStringLiteral("Manual")});
    post(1, QStringLiteral("5"), may(1)); // number 5 of voucher kind 1, book RECEIPT
    struct Case
    {
        const char* name;
        std::function<void(LedgerVoucher&)> change;
        PostingRefusal refusal;
        const char* noticeTitle;
    };
    // The unbalanced case is off by a single hundredth: debits of 999.99 + 500.00 against a credit
    // of 1500.00. An account made of blanks counts as no account.
    const std::vector<Case> cases = {
        {"no lines", [](LedgerVoucher& v) { v.lines.clear(); }, PostingRefusal::NoLines, "Error"},
        {"line without account", [](LedgerVoucher& v) { v.lines[2].account = QStringLiteral("  "); },
         PostingRefusal::LineWithoutAccount, ""},
        {"unknown type", [](LedgerVoucher& v) { v.typeId = 77; }, PostingRefusal::UnknownType,
         "Voucher Type Not found"},
        {"unbalanced",
         [](LedgerVoucher& v) { v.lines[1].amount = Money::fromString(QStringLiteral("999.99")); },
         PostingRefusal::Unbalanced, "Error"},
        {"manual type without number", [](LedgerVoucher& v) { v.typeId = 20; }, PostingRefusal::NumberRefused,
         "Error"},
        {"number in use",
         [](LedgerVoucher& v) {
             v.typeId = 20;
             v.number = QStringLiteral("5");
         },
         PostingRefusal::NumberRefused, "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LedgerVoucher voucher = booking();
        c.change(voucher);
        const PostingResult result = postInTransaction(voucher);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(noticeFor(result.refusal).title, QString::fromLatin1(c.noticeTitle));
        // The one header and two lines are those of the voucher with number 5, written before the
        // loop. The refused posting was committed, so more rows here would mean that it had
        // written something.
        EXPECT_EQ(count("gledger_details"), 1);
        EXPECT_EQ(count("GLEDGER"), 2);
    }
    EXPECT_EQ(noticeFor(PostingRefusal::LineWithoutAccount).text, QStringLiteral("Sorry, Can't save Record"));
}

// A save that draws the voucher's keys with its own, its number series' state among them, posts the
// voucher as the poster alone does: the same number, serial and rows, the same refusals, whatever the
// series holds. Plain appends send only the one read of their checks and the two inserts.
TEST_P(LedgerPosterTest, KeysDrawnWithTheDocumentsPostAsThePosterAlone)
{
    // Each case starts from vouchers 1, 2 and 3 dated 2, 3 and 9 May. The before step then changes
    // the ledger, and a null number means that no particular number is expected.
    struct Case
    {
        const char* name;
        QDate date;
        std::function<void()> before = {};
        PostingRefusal refusal = PostingRefusal::None;
        const char* number = nullptr;
    };
    const std::vector<Case> cases = {
        {"on the series' latest day", may(9), {}, PostingRefusal::None, "4"},
        {"after it", may(12), {}, PostingRefusal::None, "4"},
        {"back-dated: takes the place of the latest day's first", may(5), {}, PostingRefusal::None, "3"},
        {"the document has a voucher already: it keeps its number", may(9),
         [this] { postInTransaction(booking(QStringLiteral("2"))); }, PostingRefusal::None, "2"},
        {"a line bears the next number", may(9),
         [this] {
             // This line has no header, yet it holds number 4 in the same voucher kind and book.
             // The check for a number in use must therefore look at the lines as well as the
             // headers.
             db().exec(
                 QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, book, cd) VALUES "
                                "(900, '777', '4', 1, 'RECEIPT', 'D')"));
         },
         PostingRefusal::NumberRefused},
        {"lines left under the next serial go", may(9),
         [this] {
             // The serial is 4, the next one to be drawn, but kind 3 and book JOURNAL belong to
             // another series. The line therefore doesn't block number 4.
             db().exec(
                 QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, book, cd) VALUES "
                                "(900, '4', 'x', 3, 'JOURNAL', 'D')"));
         },
         PostingRefusal::None, "4"},
        {"a number written without its shadow", may(9), [this] { post(50, QStringLiteral("8"), may(9)); },
         PostingRefusal::None, "9"},
        {"a manual type", may(9),
         [this] { db().exec(QStringLiteral("UPDATE Voucher_Type SET v_met_num = 'Manual' WHERE v_id = 1")); },
         PostingRefusal::NumberRefused},
    };
    // Holds what one way of posting returned and stored, gathered while its transaction was still
    // open.
    struct Outcome
    {
        PostingResult result;
        QStringList headers;
        QStringList lines;
        qint64 statements = 0;
    };
    // Posts the voucher, with or without keys drawn beforehand, reads the tables and rolls back.
    // Because of the rollback both ways start from the same ledger and can be compared row by row.
    const auto outcome = [this](const LedgerVoucher& voucher, bool withKeys) {
        Outcome out;
        Transaction tx(db());
        LedgerPoster poster(db());
        PreparedVoucher prepared = poster.prepare(voucher);
        // The order matters: the voucher's key draw joins the shared draw first, run() then sends
        // the reads, and the keys can be taken after that. The draw needs the rules that prepare()
        // found for the voucher type.
        if (withKeys) {
            KeyDraw draw;
            const VoucherKeyDraw keys(draw, true, prepared.rules);
            draw.run(db());
            prepared.keys = keys.keys(db());
        }
        // Counting starts after the keys are drawn, so the figure covers the posting itself and
        // not the reads that a save shares with its other keys.
        const qint64 before = db().statementCount();
        out.result = poster.post(prepared);
        out.statements = db().statementCount() - before;
        for (const Row& r : db().select(QStringLiteral(
                 "SELECT VCSNO, VoucherNo, VoucherNo_num, pdate FROM gledger_details ORDER BY Gledg_det_id")))
            out.headers << QStringLiteral("%1:%2:%3:%4")
                               .arg(r.text(QStringLiteral("VCSNO")), r.text(QStringLiteral("VoucherNo")),
                                    r.text(QStringLiteral("VoucherNo_num")),
                                    r.date(QStringLiteral("pdate")).toString(Qt::ISODate));
        // The lines must be read before the rollback, which takes the posted rows away.
        out.lines = lines();
        tx.rollback();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for each case, so serials and numbers start at 1 again and the
        // expected numbers don't depend on the cases before.
        db().exec(QStringLiteral("DELETE FROM GLEDGER"));
        db().exec(QStringLiteral("DELETE FROM gledger_details"));
        // Undoes the switch to Manual that one case makes, so that the three earlier vouchers can
        // draw numbers wherever that case stands in the list.
        db().exec(QStringLiteral("UPDATE Voucher_Type SET v_met_num = 'Automatic' WHERE v_id = 1"));
        for (const auto& [document, day] : {std::pair{"1", 2}, {"2", 3}, {"3", 9}}) {
            LedgerVoucher earlier = booking(QString::fromLatin1(document));
            earlier.date = may(day);
            ASSERT_TRUE(postInTransaction(earlier).posted());
        }
        // An empty std::function tests false, so cases without a step leave the ledger as the loop
        // above built it.
        if (c.before)
            c.before();
        LedgerVoucher voucher = booking(QStringLiteral("2"));
        voucher.date = c.date;
        // The case is recognised by words in its name: the one that says "has a voucher" posts
        // document 2 again, the others post the new document 42. Rewording that name would change
        // what is tested.
        if (!QString::fromLatin1(c.name).contains(QStringLiteral("has a voucher")))
            voucher.documentId = QStringLiteral("42");

        const Outcome alone = outcome(voucher, false);
        const Outcome keyed = outcome(voucher, true);
        EXPECT_EQ(keyed.result.refusal, c.refusal);
        // Both ways are checked against the expected refusal and then against each other, since
        // two equal but wrong outcomes would otherwise pass.
        EXPECT_EQ(alone.result.refusal, c.refusal);
        if (c.number)
            EXPECT_EQ(keyed.result.number, QString::fromLatin1(c.number));
        EXPECT_EQ(keyed.result.number, alone.result.number);
        EXPECT_EQ(keyed.result.serial, alone.result.serial);
        EXPECT_EQ(keyed.result.reposted, alone.result.reposted);
        EXPECT_EQ(keyed.headers, alone.headers);
        EXPECT_EQ(keyed.lines, alone.lines);
        // This check hangs on the case's name as well. The count holds for a plain append; a
        // back-dated or repeated posting has other rows to change.
        if (QString::fromLatin1(c.name).startsWith(QStringLiteral("on the series")))
            EXPECT_EQ(keyed.statements, 3); // the checks, the header, the lines
    }
}

// Compared as text, "9" is larger than "10", and the next serial would come out as 10, which is
// taken. Compared as numbers, the largest is 10 and the next is 11.
TEST_P(LedgerPosterTest, SerialIsTheNumericLargest)
{
    post(9, QStringLiteral("1"), may(1));
    post(10, QStringLiteral("2"), may(1));
    // With the numeric column null, the largest serial has to be worked out from the text.
    db().exec(QStringLiteral("UPDATE gledger_details SET vcsno_num = NULL")); // older rows: text only
    EXPECT_EQ(postInTransaction(booking()).serial, QStringLiteral("11"));
}

// Two documents are posted and one removed, to show that the removal stops at its own voucher.
TEST_P(LedgerPosterTest, RemoveVoucherDeletesHeaderAndLines)
{
    postInTransaction(booking());
    postInTransaction(booking(QStringLiteral("43")));
    Transaction tx(db());
    LedgerPoster poster(db());
    // The kind is matched whatever its letter case. The second call finds nothing left and answers
    // false instead of failing.
    EXPECT_TRUE(poster.removeVoucher(QStringLiteral("Reservation"), QStringLiteral("42")));
    EXPECT_FALSE(poster.removeVoucher(QStringLiteral("RESERVATION"), QStringLiteral("42")));
    tx.commit();
    EXPECT_EQ(count("gledger_details"), 1);
    EXPECT_EQ(count("GLEDGER"), 3);
    // Each line carries its document id in billdet2. A line left over from document 42 would be
    // the smallest value and show up here.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MIN(billdet2) FROM GLEDGER")).toString(),
              QStringLiteral("43"));
}

// A call outside a transaction throws instead of returning a refusal, for posting and removal
// alike: header and lines are separate statements and must stand or fall together.
TEST_P(LedgerPosterTest, PostsOnlyInsideATransaction)
{
    EXPECT_THROW((void)LedgerPoster(db()).post(booking()), std::logic_error);
    EXPECT_THROW(LedgerPoster(db()).removeVoucher(QStringLiteral("RESERVATION"), QStringLiteral("42")),
                 std::logic_error);
}

// Looks up the ledger for each payment mode, first with the seeded setting, then with changed
// ones, and last with no setting at all.
TEST_P(LedgerPosterTest, PostingSetupOfTheSeedRowAndItsModeLedgers)
{
    PostingSetup setup = LoadPostingSetup(db(), QStringLiteral("1"));
    EXPECT_EQ(setup.value(QStringLiteral("POSType")), QStringLiteral("Hotel"));
    struct ModeCase
    {
        int code;
        const char* account;
        const char* group;
    };
    // Mode 0 leads to account #1, and 1, 4 and 9 to #2. The line's own account #3 is handed in
    // each time and must not be taken for these modes.
    for (const ModeCase& c : {ModeCase{0, "#1", "C01"}, ModeCase{1, "#2", "B01"}, ModeCase{4, "#2", "B01"},
                              ModeCase{9, "#2", "B01"}}) {
        const ModeLedger ledger = LedgerOfMode(db(), setup, c.code, QStringLiteral("#3"));
        EXPECT_EQ(ledger.account, QString::fromLatin1(c.account)) << c.code;
        EXPECT_EQ(ledger.group, QString::fromLatin1(c.group)) << c.code;
    }
    // Money transfer and travellers cheques each post to their own ledger; a ledger not in the chart
    // of accounts is emptied.
    db().exec(QStringLiteral(
        "INSERT INTO \"order\" (ORDID, ORDNO, GCODE) VALUES (4, 'MT', 'B02'), (5, 'TC', NULL)"));
    // Gives modes 4 and 5 ledgers of their own, and points mode 1 at a code that has no row in the
    // chart of accounts.
    db().exec(QStringLiteral("UPDATE pointofSales_Sund_Details SET ORDNOMT = 'MT', ORDNOTC = 'TC', ORDNOchq "
                             "= 'gone' WHERE POSSunddet_id = 1"));
    // Loaded again so that the lookups below work from the changed row.
    setup = LoadPostingSetup(db(), QStringLiteral("1"));
    EXPECT_EQ(LedgerOfMode(db(), setup, 4, {}).account, QStringLiteral("MT"));
    EXPECT_EQ(LedgerOfMode(db(), setup, 4, {}).group, QStringLiteral("B02"));
    EXPECT_EQ(LedgerOfMode(db(), setup, 5, {}).account, QStringLiteral("TC"));
    // An account without a group is still a valid target: the code TC stays and the group comes
    // back empty. A code missing from the chart, as for mode 1 below, loses the account itself.
    EXPECT_EQ(LedgerOfMode(db(), setup, 5, {}).group, QString());
    EXPECT_EQ(LedgerOfMode(db(), setup, 1, {}).account, QString());
    // G/L Accounts and unknown codes post to the line's own account.
    EXPECT_EQ(LedgerOfMode(db(), setup, 10, QStringLiteral("#3")).group, QStringLiteral("L01"));
    // Code 12 falls through to the account handed in, as code 10 does.
    EXPECT_EQ(LedgerOfMode(db(), setup, 12, QStringLiteral("#3")).account, QStringLiteral("#3"));
    // No setting: every ledger empty.
    EXPECT_EQ(LedgerOfMode(db(), LoadPostingSetup(db(), QString()), 0, {}).account, QString());
    // A key without a row gives the same empty ledgers as an empty key, with no error.
    EXPECT_EQ(LedgerOfMode(db(), LoadPostingSetup(db(), QStringLiteral("8")), 0, {}).account, QString());
}

FO_DB_TEST_SUITE(LedgerPosterTest);
