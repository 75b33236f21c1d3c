/*
 * Checks how the next number for an invoice, material document, sales order or challan is found,
 * and how the numbers above a gap move down. Each case is a DocCase row: prepare() turns it into a
 * voucher type, dated prefix, suffix and restart rows and documents, and request() turns the same
 * row into the call. The loops run the case's member function inside a transaction and compare the
 * result code and the table's numbers in key order. All cases share one voucher type id, so
 * prepare() has to clear the previous case first.
 */
#include "ledgerfixture.h"

#include "ledger/documentnumbering.h"

#include "common/database.h"

namespace {

// DocCase::typeKey holds the same id as text, so the two have to change together.
constexpr qint64 kType = 20;

QDate may(int day)
{
    return QDate(2024, 5, day);
}

// Ties a document table and its key column to the two functions that number it, so one loop can
// run any of the four kinds.
struct Member
{
    const char* table;
    const char* key;
    NumberingResult (*next)(Database&, const DocumentNumberRequest&);
    int (*closeGap)(Database&, const DocumentNumberRequest&);
};

const Member kInvoice{"Sales", "inv_no", NextInvoiceNumber, CloseInvoiceNumberGap};
const Member kMaterial{"Material_INOUT", "inv_no", NextMaterialNumber, CloseMaterialNumberGap};
const Member kSalesOrder{"Sales_order", "salord_no", NextSalesOrderNumber, CloseSalesOrderNumberGap};
const Member kChallan{"challan_sales", "Chinv_no", NextChallanNumber, CloseChallanNumberGap};

const Member& memberOf(const char* table)
{
    // Static because a reference into the array is returned and must outlive the call.
    static const Member all[] = {kInvoice, kMaterial, kSalesOrder, kChallan};
    for (const Member& m : all)
        if (QByteArray(m.table) == table)
            return m;
    throw std::invalid_argument(table);
}

struct Doc
{
    const char* table; // nullptr: the member's own table
    const char* number;
    QDate date;
    const char* transType = "SALE";
};

// The letter is passed on to addDated(). For a restart row, "Monthly" and "m" are both used in the
// cases and both give monthly numbers.
struct Dated
{
    char which;
    const char* set; // "Invoice_" or "Challan_"
    const char* text;
};

// The defaults describe a new automatic invoice dated 9 May, so a case names just what differs.
// Designated initializers must follow the order of declaration, which matters when a field is
// added or moved. In the cases, code 0 goes with a call that went through, 1 with a number already
// taken, and 2 with a manual method that stops the call or a type name that is not found.
struct DocCase
{
    const char* name;
    Member member = kInvoice;
    const char* invoiceMethod = "Automatic";
    const char* challanMethod = "Automatic";
    bool wholeTable = false;
    std::optional<qint64> start = std::nullopt;
    std::vector<Dated> dated = {};
    std::vector<Doc> docs = {};
    // the call
    const char* number = "";
    // 0 stands for a new document, since prepare() gives out keys from 1. With 2, the second
    // document in docs is the one being edited and may keep its number.
    qint64 ownKey = 0;
    QDate date = may(9);
    const char* typeKey = "20";
    bool keyIsId = true;
    // the answer
    int code = 0;
    const char* expected = nullptr;      // the number; nullptr for none (or, for gap cases, nothing to check)
    std::vector<const char*> after = {}; // the member table's numbers in key order; empty: unchanged
};

class DocumentNumberingTest : public LedgerTest
{
protected:
    void prepare(const DocCase& c)
    {
        for (const Member& m : {kInvoice, kMaterial, kSalesOrder, kChallan})
            db().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(m.table));
        db().exec(QStringLiteral("DELETE FROM Voucher_Type WHERE v_id = ?"), {kType});
        for (const char* set : {"Invoice_", "Challan_"})
            for (const char* t : {"Prefix_number", "Suffix_number", "Restart_Number"})
                db().exec(QStringLiteral("DELETE FROM Voucher_%1%2")
                              .arg(QString::fromLatin1(set), QString::fromLatin1(t)));

        addType({.id = kType,
                 .name = QStringLiteral("Sales Invoices"),
                 .method = QString::fromLatin1(c.invoiceMethod),
                 .allTypes = c.wholeTable,
                 .start = c.start});
        // addType() writes one method into the general, invoice and challan columns alike, so the
        // challan's own can be set only afterwards.
        db().exec(QStringLiteral("UPDATE Voucher_Type SET v_met_num_C = ? WHERE v_id = ?"),
                  {QString::fromLatin1(c.challanMethod), kType});
        // 1 January 2024 lies before every document and call date in the cases, so each dated row
        // is already in force.
        for (const Dated& d : c.dated)
            addDated(d.which, kType, QDate(2024, 1, 1), QString::fromLatin1(d.text),
                     QString::fromLatin1(d.set));
        // Keys follow the order of the list, not the dates or numbers, and run on across tables
        // when a case fills two. That order is also the order of DocCase::after.
        qint64 key = 0;
        for (const Doc& d : c.docs) {
            const Member& m = d.table ? memberOf(d.table) : c.member;
            addDocument(QString::fromLatin1(m.table), QString::fromLatin1(m.key), ++key,
                        QString::fromLatin1(d.number), d.date, kType, QString::fromLatin1(d.transType));
        }
    }

    DocumentNumberRequest request(const DocCase& c) const
    {
        // The documents are stored with "SALE" while the request says "sale", so the cases also
        // need the match to ignore letter case.
        return {.number = QString::fromLatin1(c.number),
                .ownKey = c.ownKey,
                .transType = QStringLiteral("sale"),
                .typeKey = QString::fromLatin1(c.typeKey),
                .date = c.date,
                .keyIsId = c.keyIsId};
    }

    QStringList numbers(const Member& m)
    {
        return documentNumbers(QString::fromLatin1(m.table), QString::fromLatin1(m.key));
    }

    static QStringList list(const std::vector<const char*>& texts)
    {
        QStringList l;
        for (const char* t : texts)
            l << QString::fromLatin1(t);
        return l;
    }
};

// Gives number n the date n May. The array ends at 6, so count must not go beyond that.
std::vector<Doc> series(int count, const char* transType = "SALE")
{
    static const char* const numbers[] = {"1", "2", "3", "4", "5", "6"};
    std::vector<Doc> docs;
    for (int i = 0; i < count; ++i)
        docs.push_back({nullptr, numbers[i], may(i + 1), transType});
    return docs;
}

} // namespace

// A case without an after list also claims that no stored number moved. EXPECT is used throughout,
// so one failing case does not stop the rest, and the trace puts its name into the message.
TEST_P(DocumentNumberingTest, NumbersEachKindOfDocument)
{
    // Start 100 over 1 to 5 gives 101: the start counts like a number already used. Back-dating to
    // 5 May over 1, 2, 3 and 7A takes 3, the first number dated later; the old 3 becomes 4 and 7A
    // stays. When 5 is borne on 1 May and on 9 May, the new document takes 5 and both old ones
    // become 6, the earlier one too. The monthly case joins inv/, 202405, the number and /a:
    // April's document does not count, so after May's 1 comes 2, in lower case.
    const std::vector<DocCase> cases = {
        {.name = "empty series, Null start", .expected = "1"},
        {.name = "start 100 over 1 to 5", .start = 100, .docs = series(5), .expected = "101"},
        {.name = "digits then letters count by their digits",
         .docs = {{nullptr, "12A", may(1)}, {nullptr, "3", may(2)}},
         .expected = "13"},
        {.name = "a fraction is cut off", .docs = {{nullptr, "12.7", may(1)}}, .expected = "13"},
        {.name = "same day as the latest appends", .docs = series(5), .date = may(5), .expected = "6"},
        {.name = "back-dated takes the first later place",
         .docs = {{nullptr, "1", may(1)},
                  {nullptr, "2", may(3)},
                  {nullptr, "3", may(9)},
                  {nullptr, "7A", may(9)}},
         .date = may(5),
         .expected = "3",
         .after = {"1", "2", "4", "7A"}},
        {.name = "a typed number stays as typed", .docs = series(2), .number = "Inv-9", .expected = "Inv-9"},
        {.name = "manual without a number", .invoiceMethod = "M", .code = 2},
        {.name = "a new document with a taken number", .docs = series(2), .number = "2", .code = 1},
        {.name = "the edited document keeps its number",
         .docs = series(2),
         .number = "2",
         .ownKey = 2,
         .expected = "2"},
        {.name = "another transaction type's number is free",
         .docs = series(2, "RETURN"),
         .number = "2",
         .expected = "2"},
        {.name = "per transaction type, others do not count", .docs = series(4, "RETURN"), .expected = "1"},
        {.name = "whole table counts every type",
         .wholeTable = true,
         .docs = series(4, "RETURN"),
         .expected = "5"},
        {.name = "monthly prefixed invoice",
         .dated = {{'p', "Invoice_", "INV/"}, {'s', "Invoice_", "/A"}, {'r', "Invoice_", "Monthly"}},
         .docs = {{nullptr, "inv/2024041/a", QDate(2024, 4, 2)}, {nullptr, "inv/2024051/a", may(2)}},
         .expected = "inv/2024052/a"},
        {.name = "material documents count their own table",
         .member = kMaterial,
         .docs = {{"Sales", "7", may(1)}, {nullptr, "2", may(1)}},
         .expected = "3"},
        {.name = "sales orders take the invoice prefix",
         .member = kSalesOrder,
         .dated = {{'p', "Invoice_", "INV/"}, {'p', "Challan_", "CH/"}},
         .expected = "inv/1"},
        {.name = "challans take the challan prefix",
         .member = kChallan,
         .dated = {{'p', "Invoice_", "INV/"}, {'p', "Challan_", "CH/"}},
         .docs = {{nullptr, "ch/4", may(1)}},
         .expected = "ch/5"},
        {.name = "challans follow their own method",
         .member = kChallan,
         .challanMethod = "Manual",
         .code = 2},
        {.name = "invoices do not follow the challan method", .challanMethod = "Manual", .expected = "1"},
        {.name = "missing type by id numbers plainly under that id", .typeKey = "20", .expected = "1"},
        {.name = "missing type by name", .typeKey = "nobody", .keyIsId = false, .code = 2},
        {.name = "back-dated over a number borne twice moves both",
         .docs = {{nullptr, "5", may(1)}, {nullptr, "5", may(9)}},
         .date = may(5),
         .expected = "5",
         .after = {"6", "6"}},
    };
    for (const DocCase& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c);
        // The case's name decides this step. If such a case is renamed, its type row stays and the
        // case no longer tests a missing type.
        if (QByteArray(c.name).startsWith("missing type"))
            db().exec(QStringLiteral("DELETE FROM Voucher_Type WHERE v_id = ?"), {kType});
        // Read after prepare() and before the call, so a difference can come only from the
        // numbering itself.
        const QStringList before = numbers(c.member);

        Transaction tx(db());
        const NumberingResult r = c.member.next(db(), request(c));
        tx.commit();

        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.number,
                  c.expected ? std::optional<QString>(QString::fromLatin1(c.expected)) : std::nullopt);
        EXPECT_EQ(numbers(c.member), c.after.empty() ? before : list(c.after));
    }
}

// Here number is the one that has become free and docs holds the documents that remain. Closing
// the gap gives back a bare code, so expected is not looked at.
TEST_P(DocumentNumberingTest, ClosesTheGapADocumentLeaves)
{
    // With 4 free, 5 and 6 become 4 and 5. In the monthly case 2 is free in May, so 3 and 4 become
    // 2 and 3; 202405x has no plain number and April's 3 belongs to another month, so both stay.
    // The free number is given in capitals and still matches. Under a manual method the kinds
    // differ: invoices and material documents answer 2 even with a number, while sales orders and
    // challans with a number answer 0 and move nothing.
    const std::vector<DocCase> cases = {
        {.name = "plain 1 to 6 without 4",
         .docs = {{nullptr, "1", may(1)},
                  {nullptr, "2", may(1)},
                  {nullptr, "3", may(1)},
                  {nullptr, "5", may(1)},
                  {nullptr, "6", may(1)}},
         .number = "4",
         .after = {"1", "2", "3", "4", "5"}},
        {.name = "per transaction type, others stay",
         .docs = {{nullptr, "5", may(1)}, {nullptr, "6", may(1), "RETURN"}},
         .number = "4",
         .after = {"4", "6"}},
        {.name = "whole table: every type moves",
         .wholeTable = true,
         .docs = {{nullptr, "5", may(1)}, {nullptr, "6", may(1), "RETURN"}},
         .number = "4",
         .after = {"4", "5"}},
        {.name = "a number beginning with letters", .docs = {{nullptr, "5", may(1)}}, .number = "x4"},
        {.name = "prefixed monthly series",
         .dated = {{'p', "Invoice_", "INV/"}, {'s', "Invoice_", "/A"}, {'r', "Invoice_", "m"}},
         .docs = {{nullptr, "inv/2024051/a", may(1)},
                  {nullptr, "inv/2024053/a", may(1)},
                  {nullptr, "inv/2024054/a", may(1)},
                  {nullptr, "inv/202405x/a", may(1)},
                  {nullptr, "inv/2024043/a", QDate(2024, 4, 1)}},
         .number = "INV/2024052/A",
         .date = may(20),
         .after = {"inv/2024051/a", "inv/2024052/a", "inv/2024053/a", "inv/202405x/a", "inv/2024043/a"}},
        {.name = "prefixed: a number of another month",
         .dated = {{'p', "Invoice_", "INV/"}, {'r', "Invoice_", "m"}},
         .docs = {{nullptr, "inv/2024053", may(1)}},
         .number = "inv/2024042"},
        {.name = "manual invoice with a number",
         .invoiceMethod = "Manual",
         .docs = {{nullptr, "5", may(1)}},
         .number = "4",
         .code = 2},
        {.name = "manual material document with a number",
         .member = kMaterial,
         .invoiceMethod = "Manual",
         .docs = {{nullptr, "5", may(1)}},
         .number = "4",
         .code = 2},
        {.name = "manual sales order with a number",
         .member = kSalesOrder,
         .invoiceMethod = "Manual",
         .docs = {{nullptr, "5", may(1)}},
         .number = "4"},
        {.name = "manual sales order without a number",
         .member = kSalesOrder,
         .invoiceMethod = "Manual",
         .code = 2},
        {.name = "manual challan with a number",
         .member = kChallan,
         .challanMethod = "Manual",
         .docs = {{nullptr, "5", may(1)}},
         .number = "4"},
        {.name = "challans close their own series",
         .member = kChallan,
         .docs = {{nullptr, "5", may(1)}},
         .number = "4",
         .after = {"4"}},
    };
    for (const DocCase& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c);
        const QStringList before = numbers(c.member);
        Transaction tx(db());
        EXPECT_EQ(c.member.closeGap(db(), request(c)), c.code);
        tx.commit();
        EXPECT_EQ(numbers(c.member), c.after.empty() ? before : list(c.after));
    }
}

TEST_P(DocumentNumberingTest, SkipReadsNothing)
{
    // No transaction and no type: a skipped call must not need either.
    const DocumentNumberRequest skipped{.typeKey = QStringLiteral("20"), .date = may(1), .skip = true};
    EXPECT_EQ(NextChallanNumber(db(), skipped).code, 0);
    // A skipped call answers code 0 but has no number, so code 0 alone does not tell a caller that
    // there is one to use.
    EXPECT_FALSE(NextChallanNumber(db(), skipped).number);
    EXPECT_EQ(CloseInvoiceNumberGap(db(), skipped), 0);
}

FO_DB_TEST_SUITE(DocumentNumberingTest);
