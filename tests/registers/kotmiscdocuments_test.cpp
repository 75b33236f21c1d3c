#include "kotmiscfixture.h"

#include "registers/kotmiscrows.h"

#include "common/database.h"

#include <set>

namespace {

std::vector<qint64> ids(const std::vector<KotMiscDocument>& documents)
{
    std::vector<qint64> all;
    for (const KotMiscDocument& d : documents)
        all.push_back(d.id);
    return all;
}

class KotMiscDocumentsTest : public KotMiscTest
{
};

// One stay's charges as its viewer lists them: outlets in list order, the heads by outlet id, a line
// whose item is gone neither shown nor summed, the discount not taken off the heads.
TEST_P(KotMiscDocumentsTest, StayChargesByHandedKeys)
{
    addKot({.id = 11, .outlet = 5, .number = 2, .discount = "10", .stay = m_stay});
    addKotLine(11, 1, 2, "40.005");
    addKotLine(11, 99, 1, "500"); // the dish is gone from the menu
    addKot({.id = 12, .outlet = 7, .number = 1, .stay = m_stay});
    addKotLine(12, 2, 1, "25");
    addKot({.id = 13, .outlet = 6, .number = 1, .stay = m_stay});
    addKotLine(13, 1, 1, "5");
    addKot({.id = 14, .outlet = 5, .number = 3, .stay = m_stay, .deleted = true});
    addMisc({.id = 21, .outlet = 3, .number = 1, .stay = m_stay});
    addMiscLine(21, 2, "12.50", QStringLiteral("Call to 0832\r\nthree minutes"));
    addMisc({.id = 22, .outlet = 8, .number = 5});
    addMiscLine(22, 1, "30");
    addMisc({.id = 23, .outlet = 4, .number = 6});
    addMiscLine(23, 1, "7");

    DocumentSelection sel{.outlets = allOutlets(),
                          .kotIds = QList<qint64>{11, 12, 13, 14},
                          .miscIds = QList<qint64>{21, 22, 23},
                          .withLines = true};
    const std::vector<KotMiscDocument> documents = KotMiscDocuments::read(db(), sel);
    // Outlets by id (3, 4, 5, 6, 7, 8), then number.
    EXPECT_EQ(ids(documents), (std::vector<qint64>{21, 23, 11, 13, 12, 22}));
    EXPECT_EQ(documents[2].lines.size(), 1u);
    EXPECT_EQ(documents[2].room, "101");
    EXPECT_EQ(documents[2].postedBy, "Asha");
    EXPECT_EQ(documents[5].outlet.name, "Guest's Laundry");
    EXPECT_TRUE(documents[5].room.isEmpty());

    const auto heads = chargeHeadTotals(documents);
    EXPECT_EQ(heads.at(ChargeHead::Kitchen).toString00(), "40.01");
    EXPECT_EQ(heads.at(ChargeHead::MiniBar).toString00(), "5.00");
    EXPECT_EQ(heads.at(ChargeHead::Telephone).toString00(), "12.50");
    EXPECT_EQ(heads.at(ChargeHead::Others).toString00(), "62.00"); // outlets 7, 4 and 8
    EXPECT_EQ(heads.at(ChargeHead::Laundry).toString00(), "0.00");

    const std::vector<StatusRow> rows = documentRows(documents, {.lines = true, .linesCarryKeys = true});
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1].text(14), "Call to 0832\r\nthree minutes");
    EXPECT_EQ(rows[1].text(16), "21");
    EXPECT_EQ(rows[1].text(17), "Misc");
    EXPECT_EQ(rows[10].text(2), "Guest's Laundry");
    const ReportTable print = viewerPrintTable(rows, true);
    EXPECT_EQ(print.value(1, "tempC_15").toString(), "Call to 0832 three minutes");
    EXPECT_EQ(print.value(1, "tempI_2").toLongLong(), 1);
    EXPECT_EQ(print.value(5, "tempI_2").toLongLong(), 3);
    EXPECT_EQ(viewerPrintCaption(rows, true), "Telephone Bill Details For Room No. : 101");

    // A blank list reads nothing of its kind.
    sel.kotIds = QList<qint64>{};
    EXPECT_EQ(ids(KotMiscDocuments::read(db(), sel)), (std::vector<qint64>{21, 23, 22}));
}

TEST_P(KotMiscDocumentsTest, KindFiltersLeaveNullMarksToAll)
{
    const std::pair<std::optional<int>, std::optional<int>> marks[] = {
        {0, 0}, {1, 0}, {0, 1}, {1, 1}, {std::nullopt, 0}};
    for (int i = 0; i < 5; ++i) {
        addKot(
            {.id = 30 + i, .number = 30 + i, .complimentary = marks[i].first, .separate = marks[i].second});
        addMisc({.id = 40 + i,
                 .outlet = 2,
                 .number = 40 + i,
                 .complimentary = marks[i].first,
                 .separate = marks[i].second});
    }
    const std::pair<DocumentKinds, std::set<int>> cases[] = {
        {DocumentKinds::All, {0, 1, 2, 3, 4}},
        {DocumentKinds::General, {0}},
        {DocumentKinds::Complimentary, {1, 3}},
        {DocumentKinds::Separate, {2, 3}},
        {DocumentKinds::Both, {3}},
    };
    for (const auto& [kinds, expected] : cases) {
        const DocumentSelection sel{
            .outlets = {{2, QStringLiteral("Laundary")}, {5, QStringLiteral("Room Service")}},
            .from = QDate(2025, 3, 10),
            .to = QDate(2025, 3, 10),
            .kinds = kinds};
        std::vector<qint64> want;
        for (int i : expected)
            want.push_back(40 + i);
        for (int i : expected)
            want.push_back(30 + i);
        EXPECT_EQ(ids(KotMiscDocuments::read(db(), sel)), want) << int(kinds);
    }
}

TEST_P(KotMiscDocumentsTest, PeriodTakesBothEndsAndTheSelectedOutletsOnly)
{
    addKot({.id = 1, .number = 1, .date = QDate(2025, 3, 9)});
    addKot({.id = 2, .number = 2, .date = QDate(2025, 3, 10)});
    addKot({.id = 3, .number = 3, .date = QDate(2025, 3, 12)});
    addKot({.id = 4, .number = 4, .date = QDate(2025, 3, 13)});
    addKot({.id = 5, .outlet = 6, .number = 5, .date = QDate(2025, 3, 11)});
    const DocumentSelection sel{.outlets = {{5, QStringLiteral("Room Service")}},
                                .from = QDate(2025, 3, 10),
                                .to = QDate(2025, 3, 12)};
    EXPECT_EQ(ids(KotMiscDocuments::read(db(), sel)), (std::vector<qint64>{2, 3}));
}

TEST_P(KotMiscDocumentsTest, StatementsDoNotGrowWithTheDocuments)
{
    const auto statementsFor = [&](int documents, qint64 firstId) {
        {
            Transaction t(db());
            for (int i = 0; i < documents; ++i) {
                addKot({.id = firstId + i, .number = firstId + i, .date = QDate(2025, 4, 1)});
                addKotLine(firstId + i, 1, 1, "10");
                addMisc({.id = firstId + i, .outlet = 2, .number = firstId + i, .date = QDate(2025, 4, 1)});
                addMiscLine(firstId + i, 1, "10");
            }
            t.commit();
        }
        const DocumentSelection sel{
            .outlets = allOutlets(), .from = QDate(2025, 4, 1), .to = QDate(2025, 4, 1), .withLines = true};
        const qint64 before = db().statementCount();
        const size_t read = KotMiscDocuments::read(db(), sel).size();
        EXPECT_EQ(read, size_t(2 * (firstId == 1 ? documents : documents + 10)));
        return db().statementCount() - before;
    };
    const qint64 few = statementsFor(10, 1);
    EXPECT_EQ(statementsFor(1000, 1000), few);
}

TEST_P(KotMiscDocumentsTest, OutletOfADocument)
{
    addKot({.id = 1, .outlet = 6});
    addMisc({.id = 2, .outlet = 8});
    const auto kot = KotMiscDocuments::outletOf(db(), QStringLiteral("kot"), 1);
    ASSERT_TRUE(kot);
    EXPECT_EQ(kot->code, "MB");
    const auto misc = KotMiscDocuments::outletOf(db(), QStringLiteral("MISC"), 2);
    ASSERT_TRUE(misc);
    EXPECT_EQ(misc->name, "Guest's Laundry");
    EXPECT_FALSE(KotMiscDocuments::outletOf(db(), QStringLiteral("KOT"), 99));
}

FO_DB_TEST_SUITE(KotMiscDocumentsTest);

// Rows and prints from documents made in memory.
KotMiscDocument document(qint64 id, const char* outlet, qint64 outletId, const char* mode,
                         std::optional<bool> comp, std::optional<bool> sep)
{
    KotMiscDocument d;
    d.kind = QStringLiteral("KOT");
    d.id = id;
    d.outlet = {outletId, QString::fromLatin1(outlet)};
    d.number = id * 10;
    d.bookNo = QString::number(id * 100);
    d.date = QDate(2025, 3, 10);
    d.mode = QString::fromLatin1(mode);
    d.complimentary = comp;
    d.separate = sep;
    d.net = Money::fromString(QStringLiteral("50"));
    d.lines.push_back({QStringLiteral("Tea"), 2.0, Money::fromString(QStringLiteral("20")), {}, 0, {}});
    return d;
}

TEST(KotMiscRows, RoomServiceRewrittenByTheMarksAlone)
{
    const std::vector<KotMiscDocument> documents = {
        document(1, "Kitchen", 7, "Room Service", true, false),
        document(2, "Kitchen", 7, "Room Service", false, true),
        document(3, "Kitchen", 7, "Room Service", true, true),
        document(4, "Kitchen", 7, "room service", true, false),
        document(5, "Kitchen", 7, "Room Service", std::nullopt, true),
    };
    const std::vector<StatusRow> rows = documentRows(documents, {.lines = true, .rewriteRoomService = true});
    const char* const expected[] = {"Complimentry", "Seprated", "Room Service", "room service",
                                    "Room Service"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rows[size_t(2 * i)].text(12), expected[i]) << i;
    EXPECT_EQ(documentColour(true, false), QColor(255, 0, 0));
    EXPECT_EQ(documentColour(false, true), QColor(0, 255, 0));
    EXPECT_EQ(documentColour(true, true), QColor(231, 65, 231));
    EXPECT_EQ(documentColour(std::nullopt, true), QColor(255, 255, 0));
    // Lines carry no key: a double-click on them opens nothing.
    EXPECT_TRUE(rows[1].text(15).isEmpty());
}

TEST(KotMiscRows, DetailedPrintTakesEachDocumentsOwnNumbers)
{
    const std::vector<KotMiscDocument> documents = {document(1, "Kitchen", 7, "Cash Bills", false, false),
                                                    document(2, "Mini Bar", 6, "Cash Bills", false, false)};
    const ReportTable table = detailedPrintTable(documentRows(documents, {.lines = true}));
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.value(1, "tempf_8").toLongLong(), 5);
    EXPECT_EQ(table.value(1, "tempf_1").toLongLong(), 10);
    EXPECT_EQ(table.value(1, "tempf_2").toDouble(), 100);
    EXPECT_EQ(table.value(1, "tempf_3").toDouble(), 2);
    // The mini bar is no head of the print, and its lines keep its own bill number.
    EXPECT_TRUE(table.value(2, "tempf_8").isNull());
    EXPECT_EQ(table.value(3, "tempf_1").toLongLong(), 20);
    EXPECT_EQ(table.value(3, "tempf_2").toDouble(), 200);
    EXPECT_EQ(printHeadCode(QStringLiteral("LAUNDARY")), 2);
    EXPECT_EQ(printHeadCode(QStringLiteral("Laundry")), std::nullopt);
}

TEST(KotMiscRows, NetTotalPlacedByMode)
{
    struct Case
    {
        const char* mode;
        std::optional<bool> comp;
        bool apart;
        int column;
    };
    const Case cases[] = {
        {"Cash Bills", false, false, 5},
        {" cash bills ", true, true, 5},
        {"Room Service", false, true, 6},
        {"ROOM SERVICE", true, false, 6},
        {"Room Service", true, true, 9},
        {"Room Service", std::nullopt, true, 6},
        {"G/L Accounts", true, true, 7},
        {"Credit Card", false, false, 8},
        {"Other Complimentry", false, false, 9},
        {"", false, false, 5},
        {"Cheque", false, false, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeColumn(QString::fromLatin1(c.mode), c.comp, c.apart), c.column) << c.mode;

    std::map<int, Money> totals;
    const std::vector<StatusRow> rows =
        modeColumnRows({document(1, "Kitchen", 7, "Room Service", true, false),
                        document(2, "Kitchen", 7, "Credit Card", true, false)},
                       true, totals);
    EXPECT_EQ(rows[0].text(9), "50.00");
    EXPECT_TRUE(rows[0].text(6).isEmpty());
    EXPECT_EQ(totals[9].toString00(), "50.00");
    EXPECT_EQ(totals[8].toString00(), "50.00");
    EXPECT_EQ(totals[5].toString00(), "0.00");
}

} // namespace
