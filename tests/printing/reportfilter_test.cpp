/*
 * Turns report filters into SQL conditions, runs them on a small table in a real database and
 * compares the ids that come back. SetUp fills the table with six rows chosen so that each kind of
 * condition picks out a different set. The ids helper joins the condition text and its bound
 * values into one query, so the tests only describe a filter and list the rows expected.
 */
#include "support/dbtest.h"

#include "printing/reportfilter.h"

#include "common/schema.h"

namespace {

class ReportFilterTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        SchemaCatalogue::global().add(TableDef(QStringLiteral("filter_rows"))
                                          .integer(QStringLiteral("id"))
                                          .text(QStringLiteral("name"), 50)
                                          .text(QStringLiteral("kind"), 1)
                                          .dateTime(QStringLiteral("day"))
                                          .integer(QStringLiteral("activate_delete")));
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the inserts would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* names[] = {"abc", "xabc", "ABCX", "a%c", "xyz", "b"};
        // Ids run from 1 to 6 and days from 1 to 6 March, each at the last second of its day. Odd
        // ids have kind 160 and even ids 161; only row 6 is marked as deleted.
        for (int i = 0; i < 6; ++i)
            db().exec(QStringLiteral("INSERT INTO filter_rows (id, name, kind, day, activate_delete) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {i + 1, QString::fromLatin1(names[i]), QString(QChar(160 + i % 2)),
                       QDateTime(QDate(2025, 3, 1 + i), QTime(23, 59, 59)), i == 5 ? 1 : 0});
    }

    QList<qint64> ids(const ReportFilter& filter)
    {
        SqlParams params;
        // Fills params along with the text, so both must go to the same select. A filter without
        // conditions gives empty text, and then WHERE has to be left out.
        const QString where = filterConditions(filter, params);
        QList<qint64> out;
        for (const Row& row :
             db().select(QStringLiteral("SELECT id FROM filter_rows") +
                             (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                             QStringLiteral(" ORDER BY id"),
                         params))
            out << row.integer(QStringLiteral("id"));
        return out;
    }
};

} // namespace

TEST_P(ReportFilterTest, TextMatchesAreBoundAndTheirWildcardsMatchThemselves)
{
    struct Case
    {
        const char* caption;
        const char* value;
        QList<qint64> expected;
    };
    // Matching ignores case and outer blanks: " abc " at the start finds abc and ABCX. In the list
    // form any part may match: "yz" finds row 5 and "b" rows 1, 2, 3 and 6. A blank part matches
    // everything, which adds row 4. "%" finds only the name that contains it, and the quoted text
    // is compared as a plain value, so it finds nothing.
    const Case cases[] = {
        {"Start With", " abc ", {1, 3}},
        {"End With", "ABC", {1, 2}},
        {"Phrase", "bc", {1, 2, 3}},
        {"Exact", "abc", {1}},
        {"All  (Seperated by ; )", "yz;b", {1, 2, 3, 5, 6}},
        {"All  (Seperated by ; )", "yz; ;b", {1, 2, 3, 4, 5, 6}},
        {"Phrase", "%", {4}},
        {"Exact", "x' OR '1'='1", {}},
    };
    for (const Case& c : cases) {
        ReportFilter filter;
        const auto match = ReportFilter::matchFromCaption(QString::fromLatin1(c.caption));
        ASSERT_TRUE(match) << c.caption;
        filter.text = ReportFilter::TextMatch{QStringLiteral("name"), *match, QString::fromLatin1(c.value)};
        EXPECT_EQ(ids(filter), c.expected) << c.caption << " / " << c.value;
    }
}

TEST_P(ReportFilterTest, DatesNumbersKindsAndLiveRowsCombine)
{
    ReportFilter filter;
    // Row 6 is stamped 23:59:59 on the closing day, so a range ending at that day's midnight would
    // lose it.
    filter.dates = ReportFilter::DateRange{QStringLiteral("day"), QDate(2025, 3, 2), QDate(2025, 3, 6)};
    EXPECT_EQ(ids(filter), (QList<qint64>{2, 3, 4, 5, 6})) << "the last day counts to its last second";
    // From here on the same filter gains one condition at a time and each must narrow the result:
    // row 6 goes as deleted, kind 161 leaves 2 and 4, and the number list leaves 4.
    filter.liveOnly = true;
    EXPECT_EQ(ids(filter), (QList<qint64>{2, 3, 4, 5}));
    filter.kinds = ReportFilter::Kinds{QStringLiteral("kind"), QString(QChar(161))};
    EXPECT_EQ(ids(filter), (QList<qint64>{2, 4}));
    filter.numbers.push_back({QStringLiteral("id"), {4, 5, 6}});
    EXPECT_EQ(ids(filter), (QList<qint64>{4}));
    filter.numbers.push_back({QStringLiteral("id"), {}});
    EXPECT_TRUE(ids(filter).isEmpty()) << "an empty list of numbers selects nothing";
}

FO_DB_TEST_SUITE(ReportFilterTest);
