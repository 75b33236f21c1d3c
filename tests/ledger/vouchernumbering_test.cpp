/*
 * Runs the drawing of voucher numbers, serials and ids, and the closing of gaps, against a real
 * ledger database. Most checks come from tables of cases: the fixture empties the ledger, writes
 * one type's rules and a few vouchers, makes a single call inside a transaction, then compares the
 * answer and the header numbers left behind. Other tests look at who owns the transaction, which
 * statements a draw sends, and two connections drawing at once. The calls need an open
 * transaction, so each successful draw here is wrapped in one.
 */
#include "ledgerfixture.h"

#include "ledger/voucherkeys.h"
#include "ledger/vouchernumbering.h"

#include "common/database.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The cases name this type by the text "10" in typeKey, so the two must change together.
constexpr qint64 kOwnType = 10;
constexpr qint64 kOtherType = 11; // voucher kind 2, book PAYMENT

QDate may(int day)
{
    return QDate(2024, 5, day);
}

struct Dated
{
    char which; // 'p' prefix, 's' suffix, 'r' restart
    // First day in force. A draw on 5 May may use a row dated 5 May, but not one dated 6 May.
    QDate from;
    const char* text;
};

// One voucher to post before the call. The kind and book written with it follow from type, and the
// text pointers must outlive the table, which string literals do.
struct Posted
{
    const char* number;
    QDate date;
    qint64 type = kOwnType;
    // These two fields tie a voucher to its source document. A call for document 7 of kind "kot"
    // may reuse number 15 from a voucher marked KOT and 7, but gets code 2 when the mark is KOT
    // and 8. The default "x" differs from the default documentKind, so posted numbers normally
    // count as taken.
    const char* billdet1 = "x";
    const char* billdet2 = "0";
};

// A row names just the fields that differ from the defaults. Designated initialisers must follow
// the order of declaration, so moving a field here can stop the table from compiling.
struct NumberingCase
{
    const char* name;
    // the own type's set-up
    const char* method = "Automatic";
    // Widens both the search for the largest number and the test for a taken one to other types.
    // With 3 in the own type and 20240501100 in the other, the draw gives 20240501101; in own-kind
    // scope, 3 and a foreign 40 give 4.
    bool allTypes = false;
    // With nothing posted, a start of 100 is drawn as it is. Over 1 to 5 the same start gives 101,
    // because one is then added to the start rather than to 5.
    std::optional<qint64> start = std::nullopt;
    // Of several prefixes in force the earliest wins: on 5 May, A/ from January beats B/ from
    // March and C/ from that day. With a daily restart the date code follows the prefix, so RV/
    // and /FO give rv/202405051/fo as the first number of 5 May. Monthly codes stop at 202405 and
    // yearly ones at 2024.
    std::vector<Dated> dated = {};
    // A voucher dated after the call's date makes the draw back-dated. With 1, 2 and 3 on 1, 3 and
    // 9 May, a draw for 5 May takes 3, and the old 3 becomes 4.
    std::vector<Posted> posted = {};
    // Used to make a back-dated draw fail late: with 4 on 1 May and 5 on 9 May the draw wants 5,
    // this line still bears 5, and the answer is code 2 with the headers back at 4 and 5.
    const char* loneLine = nullptr; // a line of the own kind bearing this number, its header gone
    // the call
    const char* handedIn = "";
    QDate date = may(5);
    // Read as an id or, when keyIsId is false, as the type's name without regard to letter case.
    // "99" matches no type: nothing is drawn then, and a typed number is tested against vouchers
    // of other kinds too.
    const char* typeKey = "10";
    bool keyIsId = true;
    // Makes a Manual type draw its own number, where an empty handedIn would otherwise be answered
    // with code 2.
    bool force = false;
    // Ends the call with code 0, no number and no moves, even where the date would make it a
    // back-dated draw.
    bool skip = false;
    qint64 documentId = 0;
    const char* documentKind = "a0a";
    // the answer
    int code = 0;
    // A missing number doesn't imply an error: a skipped call and an unknown type with nothing
    // typed both give code 0 without one.
    const char* number = nullptr;        // nullptr: no number, the box stays
    // Moves go by number, not by date. With 1 on 1 May, 2 on 9 May and 3 on 3 May, a draw for 5
    // May takes 2, and 3 becomes 4 although its date lies before the draw.
    std::vector<const char*> after = {}; // header numbers after the call, in posting order; empty: unchanged
};

// 1, 2, ... dated 1 May, 2 May, ...
std::vector<Posted> plainSeries(int count)
{
    // Static because Posted keeps only the pointers. The list ends at "9", so count may not exceed
    // nine.
    static const char* const numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<Posted> posted = {};
    for (int i = 0; i < count; ++i)
        posted.push_back({numbers[i], may(i + 1)});
    return posted;
}

// Built once and shared by every run of the test. The rows don't depend on their order, since each
// one starts from a freshly prepared ledger.
const std::vector<NumberingCase>& cases()
{
    // The range ends at eighteen nines: that number can still be drawn, but the one after it is
    // refused, whether typed, drawn or reached by a move. Moves work on the text of a number, so a
    // back-dated 7 turns " 7" into 8 and 8.5 into 9.5. A later voucher without a numeric number,
    // such as 12A, gives 0 and moves nothing.
    static const std::vector<NumberingCase> all = {
        {.name = "empty ledger, Null start", .number = "1"},
        {.name = "empty ledger, start 100", .start = 100, .number = "100"},
        {.name = "append after 1 to 5", .posted = plainSeries(5), .number = "6"},
        {.name = "start 100 over 1 to 5", .start = 100, .posted = plainSeries(5), .number = "101"},
        {.name = "same day as the latest appends",
         .posted = {{"1", may(1)}, {"2", may(3)}, {"3", may(9)}},
         .date = may(9),
         .number = "4"},
        {.name = "back-dated takes the first later place",
         .posted = {{"1", may(1)}, {"2", may(3)}, {"3", may(9)}},
         .number = "3",
         .after = {"1", "2", "4"}},
        {.name = "back-dated moves every later voucher",
         .posted = {{"1", may(1)}, {"3", may(9)}, {"2", may(7)}, {"10", may(20)}},
         .number = "2",
         .after = {"1", "4", "3", "11"}},
        // "2" was posted on the 2nd and saved again on the 9th, keeping its number.
        {.name = "back-dated past a voucher saved again later moves every number from its place",
         .posted = {{"1", may(1)}, {"2", may(9)}, {"3", may(3)}},
         .number = "2",
         .after = {"1", "3", "4"}},
        {.name = "back-dated patterned",
         .dated = {{'p', may(1), "RV/"}},
         .posted = {{"rv/1", may(1)}, {"rv/2", may(3)}, {"rv/3", may(9)}, {"77", may(9)}},
         .number = "rv/3",
         .after = {"rv/1", "rv/2", "rv/4", "77"}},
        {.name = "back-dated over no numeric number gives 0",
         .posted = {{"1", may(1)}, {"12A", may(9)}},
         .number = "0",
         .after = {"1", "12A"}},
        {.name = "back-dated over no numeric middle part",
         .dated = {{'p', may(1), "RV/"}},
         .posted = {{"rv/1", may(1)}, {"rv/x", may(9)}},
         .number = "rv/0",
         .after = {"rv/1", "rv/x"}},
        {.name = "a number handed in stays as typed",
         .posted = plainSeries(3),
         .handedIn = "AB-7",
         .number = "AB-7"},
        {.name = "manual without a number", .method = "Manual", .code = 2},
        {.name = "manual with a number", .method = "manual", .handedIn = "15", .number = "15"},
        {.name = "manual number borne by the own kind",
         .method = "Manual",
         .posted = {{"15", may(1)}},
         .handedIn = "15",
         .code = 2},
        {.name = "number of another kind, own-kind scope",
         .method = "Manual",
         .posted = {{"15", may(1), kOtherType}},
         .handedIn = "15",
         .number = "15"},
        {.name = "number of another kind, all-types scope",
         .method = "Manual",
         .allTypes = true,
         .posted = {{"15", may(1), kOtherType}},
         .handedIn = "15",
         .code = 2},
        {.name = "the document's own lines do not count",
         .posted = {{"15", may(1), kOwnType, "KOT", "7"}},
         .handedIn = "15",
         .documentId = 7,
         .documentKind = "kot",
         .number = "15"},
        {.name = "another document's lines count",
         .posted = {{"15", may(1), kOwnType, "KOT", "8"}},
         .handedIn = "15",
         .documentId = 7,
         .documentKind = "KOT",
         .code = 2},
        {.name = "the earliest prefix row in force applies",
         .dated = {{'p', QDate(2024, 3, 1), "B/"},
                   {'p', QDate(2024, 1, 1), "A/"},
                   {'p', may(5), "C/"},
                   {'p', may(6), "D/"}},
         .number = "a/1"},
        {.name = "daily restart with prefix and suffix, first of the day",
         .dated = {{'p', may(1), "RV/"}, {'s', may(1), "/FO"}, {'r', may(1), "Daily"}},
         .posted = {{"rv/202405041/fo", may(4)}, {"rv/202405042/fo", may(4)}},
         .number = "rv/202405051/fo"},
        {.name = "daily restart, second of the day",
         .dated = {{'p', may(1), "RV/"}, {'s', may(1), "/FO"}, {'r', may(1), "d"}},
         .posted = {{"rv/202405051/fo", may(5)}},
         .number = "rv/202405052/fo"},
        {.name = "monthly restart without a prefix",
         .dated = {{'r', QDate(2024, 1, 1), "Monthly"}},
         .posted = {{"2024043", QDate(2024, 4, 30)}},
         .number = "2024051"},
        {.name = "yearly restart",
         .dated = {{'p', may(1), "RV"}, {'r', may(1), "YEARLY"}},
         .posted = {{"rv20245", may(1)}, {"rv20235", may(2)}},
         .number = "rv20246"},
        {.name = "another restart word means none",
         .dated = {{'p', may(1), "RV/"}, {'r', may(1), "x"}},
         .posted = {{"rv/4", may(1)}},
         .number = "rv/5"},
        {.name = "a prefix stored with blanks around it",
         .dated = {{'p', may(1), "  RV/ "}},
         .posted = {{"rv/5", may(1)}},
         .number = "rv/6"},
        {.name = "wildcards in a prefix match only themselves",
         .dated = {{'p', may(1), "RV_"}},
         .posted = {{"rv_3", may(1)}, {"rvx9", may(1)}},
         .number = "rv_4"},
        {.name = "no zero fill", .posted = plainSeries(6), .date = may(6), .number = "7"},
        {.name = "skip does nothing", .posted = {{"1", may(1)}, {"3", may(9)}}, .skip = true},
        {.name = "all types: a date-coded number of another type",
         .allTypes = true,
         .posted = {{"3", may(1)}, {"20240501100", may(1), kOtherType}},
         .number = "20240501101"},
        {.name = "all types: a patterned number of another type counts 0",
         .allTypes = true,
         .posted = {{"3", may(1)}, {"rv/12", may(1), kOtherType}},
         .number = "4"},
        {.name = "own kind: another type's numbers do not count",
         .posted = {{"3", may(1)}, {"40", may(1), kOtherType}},
         .number = "4"},
        {.name = "all types: back-dating moves every type",
         .allTypes = true,
         .posted = {{"1", may(1)}, {"2", may(9), kOtherType}},
         .number = "2",
         .after = {"1", "3"}},
        {.name = "no type and no number", .posted = {{"1", may(1)}}, .typeKey = "99"},
        {.name = "no type, number taken anywhere",
         .posted = {{"15", may(1), kOtherType}},
         .handedIn = "15",
         .typeKey = "99",
         .code = 2},
        {.name = "no type, number free", .handedIn = "15", .typeKey = "99", .number = "15"},
        {.name = "a refused back-dated number undoes its moves",
         .posted = {{"4", may(1)}, {"5", may(9)}},
         .loneLine = "5",
         .code = 2},
        {.name = "back-dated over a number borne twice moves both",
         .posted = {{"5", may(1)}, {"5", may(9)}},
         .number = "5",
         .after = {"6", "6"}},
        {.name = "type named by v_name",
         .posted = plainSeries(2),
         .typeKey = "own receipts",
         .keyIsId = false,
         .number = "3"},
        {.name = "force automatic numbers a manual type", .method = "Manual", .force = true, .number = "1"},
        {.name = "the next number after the last of the range is refused",
         .posted = {{"999999999999999999", may(1)}},
         .code = kNumberOutOfRange},
        {.name = "the last number of the range is drawn",
         .posted = {{"999999999999999998", may(1)}},
         .number = "999999999999999999"},
        {.name = "a typed number past the range is refused",
         .handedIn = "1000000000000000000",
         .code = kNumberOutOfRange},
        {.name = "a typed number of twenty-five digits is refused",
         .handedIn = "9999999999999999999999999",
         .code = kNumberOutOfRange},
        {.name = "a patterned number past the range is refused",
         .dated = {{'p', may(1), "RV/"}},
         .posted = {{"rv/99999999999999999999", may(1)}},
         .code = kNumberOutOfRange},
        {.name = "a back-dated move past the range is refused and undone",
         .posted = {{"1", may(1)}, {"999999999999999999", may(9)}},
         .code = kNumberOutOfRange},
        {.name = "a plain number written otherwise moves by its text",
         .posted = {{"1", may(1)}, {" 7", may(9)}, {"8.5", may(9)}, {"9", may(9)}},
         .number = "7",
         .after = {"1", "8", "9.5", "10"}},
    };
    return all;
}

// Keeps a second type of another kind and book beside the one under test, so that the scope rules
// have foreign numbers to count or ignore.
class VoucherNumberingTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // A fatal failure or a skip only leaves the base SetUp, not this one. Without the check
        // the next call would use a database that may not be ready.
        if (HasFatalFailure() || IsSkipped())
            return;
        addType({.id = kOtherType,
                 .name = QStringLiteral("Payments"),
                 .voucher = 2,
                 .book = QStringLiteral("PAYMENT")});
    }

    // The own type afresh with its dated rows, and the ledger holding only these vouchers.
    void prepare(const char* method, bool allTypes, std::optional<qint64> start,
                 const std::vector<Dated>& dated, const std::vector<Posted>& posted)
    {
        db().exec(QStringLiteral("DELETE FROM GLEDGER"));
        db().exec(QStringLiteral("DELETE FROM gledger_details"));
        // Only the own type is replaced; the payment type from SetUp stays for the whole test.
        db().exec(QStringLiteral("DELETE FROM Voucher_Type WHERE v_id = ?"), {kOwnType});
        // A table name can't be bound as a parameter, so it is joined into the statement from
        // these fixed literals.
        for (const char* t : {"Voucher_Prefix_number", "Voucher_Suffix_number", "Voucher_Restart_Number"})
            db().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Width 5 with zero fill is set for every case, yet the expected numbers carry no padding:
        // after 1 to 6 comes 7, not 00007.
        addType({.method = QString::fromLatin1(method),
                 .allTypes = allTypes,
                 .start = start,
                 .width = 5,
                 .zeroFill = true});
        for (const Dated& d : dated)
            addDated(d.which, kOwnType, d.from, QString::fromLatin1(d.text));
        postAll(posted);
    }

    static QStringList expectedAfter(const QStringList& before, const std::vector<const char*>& after)
    {
        // An empty list means that nothing moved, which lets refused and appended draws leave the
        // field out.
        if (after.empty())
            return before;
        QStringList expected;
        for (const char* n : after)
            expected << QString::fromLatin1(n);
        return expected;
    }

    void postAll(const std::vector<Posted>& posted)
    {
        // Serials follow the order of the list, starting again at 1 on each call, so a case's
        // vouchers keep the order in which its expected numbers are written.
        qint64 serial = 0;
        for (const Posted& p : posted) {
            // Kind and book must agree with the type rows: 1 and RECEIPT for the own type, 2 and
            // PAYMENT for the one added in SetUp.
            const bool own = p.type == kOwnType;
            post(++serial, QString::fromLatin1(p.number), p.date, own ? 1 : 2,
                 own ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT"), QString::fromLatin1(p.billdet1),
                 QString::fromLatin1(p.billdet2));
        }
    }
};

} // namespace

TEST_P(VoucherNumberingTest, NumbersByTheTypeRulesAndTheLedger)
{
    for (const NumberingCase& c : cases()) {
        SCOPED_TRACE(c.name);
        prepare(c.method, c.allTypes, c.start, c.dated, c.posted);
        // Serial 999 belongs to no posted header, as those count up from 1, while kind 1 and
        // RECEIPT place the line within the own type's scope.
        if (c.loneLine)
            db().exec(QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, book, cd) VALUES "
                                     "(999, '999', ?, 1, 'RECEIPT', 'D')"),
                      {QString::fromLatin1(c.loneLine)});
        QStringList before = headerNumbers();

        Transaction tx(db());
        const NumberingResult r =
            NextVoucherNumber(db(), {.number = QString::fromLatin1(c.handedIn),
                                     .typeKey = QString::fromLatin1(c.typeKey),
                                     .date = c.date,
                                     .keyIsId = c.keyIsId,
                                     .forceAutomatic = c.force,
                                     .skip = c.skip,
                                     .documentId = c.documentId,
                                     .documentKind = QString::fromLatin1(c.documentKind)});
        // Committed after refused draws as well. Any moves that such a draw made must therefore be
        // undone by the call itself, or the header check below would see them.
        tx.commit();

        EXPECT_EQ(r.code, c.code);
        // Comparing optionals keeps "no number" apart from an empty string.
        EXPECT_EQ(r.number, c.number ? std::optional<QString>(QString::fromLatin1(c.number)) : std::nullopt);
        EXPECT_EQ(headerNumbers(), expectedAfter(before, c.after));
        EXPECT_EQ(strayLines(), QStringList());
    }
}

TEST_P(VoucherNumberingTest, RunsOnlyInsideTheCallersTransaction)
{
    // This test doesn't go through prepare, so it adds the own type itself, with the default
    // rules.
    addType({});
    // No transaction is open yet, and both calls must refuse with an exception rather than open
    // one of their own.
    EXPECT_THROW(NextVoucherNumber(db(), {.typeKey = QStringLiteral("10"), .date = may(1)}), DbError);
    EXPECT_THROW(NextVoucherSerial(db()), DbError);

    // The caller's transaction stays the caller's: rolling it back takes the moves back too.
    post(1, QStringLiteral("1"), may(1));
    post(2, QStringLiteral("2"), may(9));
    {
        Transaction tx(db());
        EXPECT_EQ(NextVoucherNumber(db(), {.typeKey = QStringLiteral("10"), .date = may(5)}).number,
                  QStringLiteral("2"));
        EXPECT_EQ(headerNumbers(), QStringList({"1", "3"}));
        // Depth 1 shows that the draw closed any inner level it opened and left the caller's
        // transaction open.
        EXPECT_EQ(db().transactionDepth(), 1);
    }
    // The block ended without a commit, so the move from 2 to 3 is gone with it.
    EXPECT_EQ(headerNumbers(), QStringList({"1", "2"}));
}

// A draw dated on or after the series' latest day reads the series' state and tests its number, and
// nothing else: no statement looks for a place among later dates and none moves a number. A back-dated
// draw finds its place and moves the later numbers, and only it.
TEST_P(VoucherNumberingTest, OnlyABackDatedDrawLooksForAPlaceAndMovesNumbers)
{
    struct Case
    {
        const char* name;
        QDate date;
        bool backDated;
    };
    for (const Case& c : {Case{"on the latest day", may(9), false}, Case{"after it", may(12), false},
                          Case{"a day before it", may(8), true}}) {
        SCOPED_TRACE(c.name);
        // The payment numbered 7 lies outside the own-kind scope. If it counted, the appended
        // number would be 8 instead of 4.
        prepare("Automatic", false, std::nullopt, {},
                {{"1", may(1)}, {"2", may(3)}, {"3", may(9)}, {"7", may(9), kOtherType}});
        // The numbers' shadows as a draw leaves them, so that this draw has none to fill.
        db().exec(QStringLiteral("UPDATE gledger_details SET VoucherNo_num = CAST(VoucherNo AS INTEGER), "
                                 "VoucherNo_moves = 1"));
        QStringList statements;
        // The watcher holds a reference to the list of this loop turn, so it has to be removed
        // before the list goes out of scope. Removing it before the checks also keeps their own
        // queries out of the count.
        db().watchStatements([&](const QString& sql, const SqlParams&) { statements << sql; });
        Transaction tx(db());
        const NumberingResult r = NextVoucherNumber(db(), {.typeKey = QStringLiteral("10"), .date = c.date});
        tx.commit();
        db().watchStatements({});

        EXPECT_EQ(r.number, c.backDated ? QStringLiteral("3") : QStringLiteral("4"));
        // Counts whatever isn't a SELECT, plus the SELECTs that search among later dates. The
        // match is on exact text, including case and spacing, so a reworded query in the draw
        // needs the same change here.
        const auto placeOrMove = [](const QString& sql) {
            return !sql.startsWith(QStringLiteral("SELECT")) || sql.contains(QStringLiteral("pdate >="));
        };
        const qsizetype placesAndMoves = std::count_if(statements.begin(), statements.end(), placeOrMove);
        // For 8 May the voucher of 9 May is the later one: the draw takes its 3 and moves it to 4,
        // while 1, 2 and the payment's 7 stay.
        if (c.backDated) {
            EXPECT_GT(placesAndMoves, 0) << statements.join(u'\n').toStdString();
            EXPECT_EQ(headerNumbers(), QStringList({"1", "2", "4", "7"}));
        } else {
            EXPECT_EQ(placesAndMoves, 0) << statements.join(u'\n').toStdString();
            // The type's rules, the series' state, the test of the number drawn.
            EXPECT_EQ(statements.size(), 3) << statements.join(u'\n').toStdString();
            EXPECT_EQ(headerNumbers(), QStringList({"1", "2", "3", "7"}));
        }
    }
}

TEST(VoucherDateCode, EightDigits)
{
    EXPECT_EQ(DateToYmd(QDate(2024, 5, 1)), QStringLiteral("20240501"));
    // The year is padded to four digits, so 987 becomes 0987 and the code keeps its fixed length
    // of eight.
    EXPECT_EQ(DateToYmd(QDate(987, 12, 31)), QStringLiteral("09871231"));
}

namespace {

// Uses the same set-up fields as the numbering cases, but expects just a code, since closing a gap
// hands back no number.
struct GapCase
{
    const char* name;
    const char* method = "Automatic";
    bool allTypes = false;
    std::vector<Dated> dated = {};
    std::vector<Posted> posted = {};
    // The number that has been given up; the posted vouchers no longer include it. It has no
    // default, so each case must name it.
    const char* gone;
    QDate date = may(5);
    bool skip = false;
    int code = 0;
    std::vector<const char*> after = {}; // empty: unchanged
};

} // namespace

TEST_P(VoucherNumberingTest, ClosesTheGapANumberLeaves)
{
    // Prefix and day together form the series rv/20240505. When serial 2 leaves it, 3 and 4 become
    // 2 and 3, while serial 1, the non-numeric x and the number of 4 May stay. The prefix is
    // matched without letter case.
    const std::vector<Dated> daily = {{'p', may(1), "RV/"}, {'r', may(1), "Daily"}};
    // For plain numbers, those above the gap drop by one: without 4, 5 and 6 become 4 and 5. In
    // all-types scope this reaches the payments too, but rv/9 isn't a plain number and 2 lies
    // below the gap. A Manual type moves nothing and gives code 2 only when the number is empty.
    const std::vector<GapCase> gapCases = {
        {.name = "plain 1 to 6 without 4",
         .posted = {{"1", may(1)}, {"2", may(1)}, {"3", may(1)}, {"5", may(1)}, {"6", may(1)}},
         .gone = "4",
         .after = {"1", "2", "3", "4", "5"}},
        {.name = "own kind: other types stay",
         .posted = {{"5", may(1)}, {"6", may(1), kOtherType}},
         .gone = "4",
         .after = {"4", "6"}},
        {.name = "all types: every numeric number above moves",
         .allTypes = true,
         .posted = {{"5", may(1)}, {"6", may(1), kOtherType}, {"rv/9", may(1), kOtherType}, {"2", may(1)}},
         .gone = "4",
         .after = {"4", "5", "rv/9", "2"}},
        {.name = "a number beginning with letters moves nothing", .posted = {{"5", may(1)}}, .gone = "a4"},
        {.name = "patterned: the day's later serials move down",
         .dated = daily,
         .posted = {{"rv/202405051", may(5)},
                    {"rv/202405053", may(5)},
                    {"rv/202405054", may(5)},
                    {"rv/20240505x", may(5)},
                    {"rv/202405043", may(4)}},
         .gone = "RV/202405052",
         .after = {"rv/202405051", "rv/202405052", "rv/202405053", "rv/20240505x", "rv/202405043"}},
        {.name = "patterned: a number of another series moves nothing",
         .dated = daily,
         .posted = {{"rv/202405053", may(5)}},
         .gone = "rv/202405042"},
        {.name = "manual without a number",
         .method = "Manual",
         .posted = {{"5", may(1)}},
         .gone = "",
         .code = 2},
        {.name = "manual with a number", .method = "Manual", .posted = {{"5", may(1)}}, .gone = "4"},
        {.name = "skip", .posted = {{"5", may(1)}}, .gone = "4", .skip = true},
    };
    for (const GapCase& c : gapCases) {
        SCOPED_TRACE(c.name);
        prepare(c.method, c.allTypes, std::nullopt, c.dated, c.posted);
        const QStringList before = headerNumbers();

        Transaction tx(db());
        EXPECT_EQ(CloseVoucherNumberGap(db(), {.number = QString::fromLatin1(c.gone),
                                               .typeKey = QStringLiteral("10"),
                                               .date = c.date,
                                               .skip = c.skip}),
                  c.code);
        tx.commit();

        EXPECT_EQ(headerNumbers(), expectedAfter(before, c.after));
        EXPECT_EQ(strayLines(), QStringList());
    }
}

TEST_P(VoucherNumberingTest, SerialIsTheNumericLargestAndCountsOlderHeaders)
{
    Transaction tx(db());
    EXPECT_EQ(NextVoucherSerial(db()), 1);
    post(9, QStringLiteral("1"), may(1));
    post(10, QStringLiteral("2"), may(1));
    // Compared as text, "9" would be the largest and 10 would be drawn again. The numeric
    // comparison gives 11.
    EXPECT_EQ(NextVoucherSerial(db()), 11);
    // A header written without the numeric shadow still counts by its text.
    db().exec(QStringLiteral("INSERT INTO gledger_details (Gledg_det_id, VCSNO, VoucherNo) VALUES (?, ?, ?)"),
              {99, QStringLiteral("120"), QStringLiteral("3")});
    EXPECT_EQ(NextVoucherSerial(db()), 121);
    // Header ids run apart from serials: the row just inserted has id 99 and serial 120, so the
    // next values are 100 and 121.
    EXPECT_EQ(NextVoucherHeaderId(db()), 100);
    EXPECT_EQ(NextVoucherLineId(db()), 102);
    tx.commit();
}

// Two workstations posting receipts into the seeded receipt series at the same time.
TEST_P(VoucherNumberingTest, TwoConnectionsNeverDrawTheSameNumberOrSerial)
{
    constexpr int kEach = 20;
    std::atomic<bool> failed{false};
    // Draws and inserts share one transaction per voucher. If they were split, the other
    // connection could draw the same number before the row that claims it exists.
    auto workstation = [&](Database& conn) {
        try {
            for (int i = 0; i < kEach; ++i) {
                Transaction tx(conn);
                const NumberingResult r =
                    NextVoucherNumber(conn, {.typeKey = QStringLiteral("1"), .date = may(5)});
                // Checked before the number is dereferenced below; the exception rolls this
                // voucher back and ends the loop.
                if (r.code != 0 || !r.number)
                    throw std::runtime_error("no number");
                const qint64 serial = NextVoucherSerial(conn);
                conn.exec(
                    QStringLiteral("INSERT INTO gledger_details (Gledg_det_id, VCSNO, vcsno_num, VoucherNo, "
                                   "voucher, book, v_id, pdate) VALUES (?, ?, ?, ?, 1, 'RECEIPT', 1, ?)"),
                    {NextVoucherHeaderId(conn), QString::number(serial), serial, *r.number, may(5)});
                for (int line = 0; line < 2; ++line)
                    conn.exec(
                        QStringLiteral("INSERT INTO GLEDGER (GLID, vcsno, VoucherNo, voucher, book, v_id) "
                                       "VALUES (?, ?, ?, 1, 'RECEIPT', 1)"),
                        {NextVoucherLineId(conn), QString::number(serial), *r.number});
                tx.commit();
            }
        } catch (const std::exception& e) {
            // An exception leaving a thread's function would end the whole program, so it is
            // turned into a test failure here. The atomic flag carries the result to the main
            // thread.
            ADD_FAILURE() << e.what();
            failed = true;
        }
    };
    const ConnectionSettings s = settings();
    std::thread other([&] {
        // Opened in the thread that uses it, from settings copied beforehand, so neither a
        // connection nor the fixture is shared between the threads.
        Database conn(s);
        if (!conn.open()) {
            failed = true;
            return;
        }
        workstation(conn);
    });
    {
        auto second = openSecondConnection();
        workstation(*second);
    }
    // The thread writes to locals of this test by reference, so it must finish before the flag and
    // the totals are read.
    other.join();
    ASSERT_FALSE(failed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT VoucherNo) FROM gledger_details")).toInt(),
              2 * kEach);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT VCSNO) FROM gledger_details")).toInt(),
              2 * kEach);
    // Forty distinct serials with 40 as the largest mean that none was left out as well as none
    // drawn twice.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(vcsno_num) FROM gledger_details")).toInt(), 2 * kEach);
    // Two lines for each of the 40 vouchers, 80 in all.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER")).toInt(), 4 * kEach);
    EXPECT_EQ(strayLines(), QStringList());
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated with parameters.
FO_DB_TEST_SUITE(VoucherNumberingTest);
