/*
 * Drives a picker dialog through its own widgets against a small real table and checks what it
 * lists, marks and returns. The fixture fills the table and remembers the generated keys by name;
 * setup() describes a dialog whose rows come from probeRows. A search travels from the text box
 * through the dialog into a query for probeRows, and the rows come back into the grid. Tests
 * change the setup before they build the dialog from it. Row numbers in the tests rely on the rows
 * being listed in insertion order.
 */
#include "common/likepattern.h"
#include "common/pickdialog.h"
#include "common/schema.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <map>

namespace {

// A small table read the way an area's store reads its picker rows: every value bound.
std::vector<PickRow> probeRows(Database& db, const PickQuery& query)
{
    // The condition that is always true lets either filter be appended with AND, alone or
    // together. Placeholders and parameters must be added in the same order.
    QString sql = QStringLiteral("SELECT probe_id, probe_name, probe_kind FROM pick_probe WHERE 1 = 1");
    SqlParams params;
    if (query.filter) {
        sql += QStringLiteral(" AND probe_kind = ?");
        params.push_back(*query.filter);
    }
    // The list of search texts may be empty, so its size is checked before the first entry is
    // read.
    if (!query.search.isEmpty() && !query.search[0].isEmpty()) {
        sql += QStringLiteral(" AND probe_name LIKE ?") + kLikeEscape;
        params.push_back(likePrefixPattern(query.search[0]));
    }
    std::vector<PickRow> rows;
    // A row is its key plus the name and kind cells; the running number and the key column are not
    // supplied here.
    for (const Row& row : db.select(sql + QStringLiteral(" ORDER BY probe_id"), params))
        rows.push_back({row.integer(QStringLiteral("probe_id")),
                        {row.text(QStringLiteral("probe_name")), row.text(QStringLiteral("probe_kind"))}});
    return rows;
}

class PickDialogTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // A catalogue of its own, so that only the probe table is installed by this call.
        SchemaCatalogue probe;
        probe.add(TableDef(QStringLiteral("pick_probe"))
                      .identity(QStringLiteral("probe_id"))
                      .text(QStringLiteral("probe_name"), 50)
                      .integer(QStringLiteral("probe_kind")));
        SchemaInstaller::install(db(), probe);
        // The names hold a quote, a percent sign and an underscore, and four of them start with 5,
        // so a sign wrongly taken as a wildcard would bring in extra rows.
        const std::pair<const char*, int> rows[] = {{"O'Brien", 1},   {"Oak", 1},      {"50% off", 2},
                                                    {"500 rooms", 1}, {"5_0 flat", 1}, {"510", 2}};
        for (const auto& [name, kind] : rows)
            m_keys[QString::fromUtf8(name)] = db().insertReturningKey(
                QStringLiteral("INSERT INTO pick_probe (probe_name, probe_kind) VALUES (?, ?)"),
                {QString::fromUtf8(name), kind}, QStringLiteral("probe_id"));
    }

    PickSetup setup()
    {
        PickSetup s;
        s.window = QStringLiteral("frm_probe_search");
        s.caption = QStringLiteral("Probe Search");
        s.gridName = QStringLiteral("gridProbe");
        s.columns = {{QStringLiteral("S. No.")},
                     {QStringLiteral("Name"), false},
                     {QStringLiteral("A rather long heading")},
                     {QStringLiteral("Id")}};
        // The lambda keeps a pointer to the fixture, which outlives the dialogs because they are
        // locals of the test bodies.
        s.source = [this](const PickQuery& query) { return probeRows(db(), query); };
        s.searchBoxes = {{QStringLiteral("txtName"), QStringLiteral("Name")}};
        s.showsSearch = true;
        return s;
    }

    // Reads the cells from top to bottom as shown, so it also reveals the order after a sort.
    // Every cell must hold an item.
    static QStringList column(PickDialog& d, int c)
    {
        QStringList cells;
        for (int r = 0; r < d.grid()->rowCount(); ++r)
            cells << d.grid()->item(r, c)->text();
        return cells;
    }

    // Finds the box and button by object name; txtName has to match the search box named in
    // setup().
    static void searchFor(PickDialog& d, const QString& text)
    {
        d.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(text);
        d.findChild<QPushButton*>(QStringLiteral("cmdSearch"))->click();
    }

    // Looking up a name that was never inserted adds it with key 0, so the names in the tests must
    // match the rows exactly.
    std::map<QString, qint64> m_keys;
    ScriptedUi m_ui;
};

} // namespace

TEST_P(PickDialogTest, PrefixSearchBindsTheTypedTextAndMatchesItsSignsLiterally)
{
    PickDialog d(setup());
    EXPECT_EQ(d.grid()->rowCount(), 6);
    // As a wildcard, "50%" would also find "500 rooms", and "5_" would find all four names
    // starting with 5. Blanks around the text and its case do not matter. Empty text lists
    // everything, because this setup has no notice for it.
    const std::pair<const char*, QStringList> cases[] = {
        {"o'", {QStringLiteral("O'Brien")}},
        {" oA  ", {QStringLiteral("Oak")}},
        {"50%", {QStringLiteral("50% off")}},
        {"5_", {QStringLiteral("5_0 flat")}},
        {"5",
         {QStringLiteral("50% off"), QStringLiteral("500 rooms"), QStringLiteral("5_0 flat"),
          QStringLiteral("510")}},
        {"%", {}},
        {"_", {}},
        {"'; DROP TABLE pick_probe; --", {}},
        {"",
         {QStringLiteral("O'Brien"), QStringLiteral("Oak"), QStringLiteral("50% off"),
          QStringLiteral("500 rooms"), QStringLiteral("5_0 flat"), QStringLiteral("510")}},
    };
    for (const auto& [typed, names] : cases) {
        SCOPED_TRACE(typed);
        searchFor(d, QString::fromUtf8(typed));
        EXPECT_EQ(column(d, 1), names);
    }
    searchFor(d, QStringLiteral("5"));
    // The numbers count the rows found, starting again at 1, and are not tied to the keys.
    EXPECT_EQ(column(d, 0), (QStringList{"1", "2", "3", "4"}));
    // Searches that find nothing leave the list empty without telling the user.
    EXPECT_TRUE(m_ui.messages().empty());
}

TEST_P(PickDialogTest, TheCallersFilterHoldsForTheListAndEverySearch)
{
    PickSetup s = setup();
    // Kind 2 covers "50% off" and "510"; probeRows joins it with the typed prefix.
    s.filter = 2;
    PickDialog d(s);
    EXPECT_EQ(column(d, 1), (QStringList{"50% off", "510"}));
    searchFor(d, QStringLiteral("51"));
    EXPECT_EQ(column(d, 1), QStringList{"510"});
}

TEST_P(PickDialogTest, ABlankSearchGivesTheMembersNoticeWhenItHasOne)
{
    PickSetup s = setup();
    s.emptySearchNotice = QStringLiteral("Please eneter some related record to search");
    PickDialog d(s);
    searchFor(d, QStringLiteral("o"));
    // Spaces alone count as blank: the notice appears and the result of the search for "o" is
    // kept.
    searchFor(d, QStringLiteral("   "));
    EXPECT_EQ(m_ui.texts(), QStringList{"Please eneter some related record to search"});
    EXPECT_EQ(column(d, 1), (QStringList{"O'Brien", "Oak"})); // the list stays
}

TEST_P(PickDialogTest, TheCallersCurrentRowIsMarkedAndPickedAtOnce)
{
    PickSetup s = setup();
    s.current = m_keys["500 rooms"];
    PickDialog d(s);
    // "500 rooms" was inserted fourth, so it stands in row 3.
    const int marked = 3;
    EXPECT_EQ(d.grid()->currentRow(), marked);
    for (int r = 0; r < d.grid()->rowCount(); ++r)
        for (int c = 0; c < d.grid()->columnCount(); ++c)
            EXPECT_EQ(d.grid()->item(r, c)->background().color() == QColor(Qt::yellow), r == marked)
                << r << c;
    // No row is clicked first: the marked row is also the current one, and OK takes it.
    d.findChild<QPushButton*>(QStringLiteral("cmd_ok"))->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.picked().key(), m_keys["500 rooms"]);
    // The picked cells are those the source supplied, without the running number or the key
    // column.
    EXPECT_EQ(d.picked().cells(), (QStringList{"500 rooms", "1"}));

    // A current row that is not listed marks nothing.
    s.current = 999999;
    PickDialog other(s);
    for (int r = 0; r < other.grid()->rowCount(); ++r)
        EXPECT_NE(other.grid()->item(r, 1)->background().color(), QColor(Qt::yellow));
}

TEST_P(PickDialogTest, AFixedRowIsPickedAsItselfAlsoAfterSorting)
{
    PickSetup s = setup();
    // Fixed rows come ahead of the rows from the source, take part in the numbering and have an
    // empty key cell.
    s.fixedRows = {{{QStringLiteral("Deselect Company")}}};
    s.filter = 2;
    PickDialog d(s);
    EXPECT_EQ(column(d, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(d, 1), (QStringList{"Deselect Company", "50% off", "510"}));
    EXPECT_EQ(column(d, 3),
              (QStringList{"", QString::number(m_keys["50% off"]), QString::number(m_keys["510"])}));

    d.grid()->setCurrentCell(0, 1);
    // The sort follows the current column, here the name, and moves the fixed row from the top to
    // the bottom.
    d.findChild<QAction*>(QStringLiteral("mnuSort"))->trigger();
    EXPECT_EQ(column(d, 1), (QStringList{"50% off", "510", "Deselect Company"}));
    d.grid()->setCurrentCell(2, 1);
    ASSERT_TRUE(d.selectRow());
    // 0 is the position in fixedRows, not the grid row, which is now 2. A fixed row has no key,
    // yet it still counts as a pick.
    EXPECT_EQ(d.picked().fixedRow(), 0);
    EXPECT_FALSE(d.picked().key());
    EXPECT_FALSE(d.picked().isNothing());
}

TEST_P(PickDialogTest, EnterAndDoubleClickPickEscAndExitReturnNothing)
{
    {
        PickDialog d(setup());
        d.show();
        // The grid takes the keyboard focus only in an active window, so the dialog is shown and
        // activated first.
        QApplication::setActiveWindow(&d);
        d.grid()->setFocus();
        d.grid()->setCurrentCell(1, 1);
        QTest::keyClick(d.grid(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.picked().key(), m_keys["Oak"]);
    }
    {
        PickDialog d(setup());
        d.grid()->setCurrentCell(5, 2);
        // Emitting the signal does not move the current cell as a real double click would, so the
        // cell is set beforehand.
        Q_EMIT d.grid()->cellDoubleClicked(5, 2);
        EXPECT_EQ(d.picked().key(), m_keys["510"]);
    }
    {
        PickDialog d(setup());
        d.show();
        d.grid()->setCurrentCell(0, 1);
        QTest::keyClick(d.grid(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        // Esc and Exit return nothing even though a row was current.
        EXPECT_TRUE(d.picked().isNothing());
    }
    {
        PickDialog d(setup());
        d.grid()->setCurrentCell(0, 1);
        d.findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
        EXPECT_TRUE(d.picked().isNothing());
    }
    {
        // Nothing listed: nothing to pick, and the dialog stays.
        PickSetup s = setup();
        // No probe row has kind 7.
        s.filter = 7;
        PickDialog d(s);
        EXPECT_EQ(d.grid()->rowCount(), 0);
        EXPECT_FALSE(d.selectRow());
        EXPECT_TRUE(d.picked().isNothing());
    }
}

TEST_P(PickDialogTest, ColumnsFitTheirHeadingsAndContentsAndTheKeyIsHidden)
{
    PickDialog d(setup());
    PickGrid* grid = d.grid();
    EXPECT_TRUE(grid->isColumnHidden(3));
    // Column 3 is left out because a hidden column reports width 0.
    for (int c = 0; c < 3; ++c) {
        EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << c;
        // Strictly greater, so that some room is left beside the text.
        for (int r = 0; r < grid->rowCount(); ++r)
            EXPECT_GT(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(grid->item(r, c)->text()))
                << r << c;
    }
    EXPECT_GT(grid->columnWidth(2), grid->columnWidth(0)); // its heading is the long text
}

FO_DB_TEST_SUITE(PickDialogTest);
