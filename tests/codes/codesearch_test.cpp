/*
 * Tests the search dialog that a code master opens: how its grid is filled, sorted and narrowed,
 * and how the key of the chosen row is handed back. The fixture stores the same rows for the hold
 * type and waiter members and remembers their keys in m_keys, and the tests compare those with the
 * hidden key column or with the shared string gPickedHoldTypeId. That string outlives a dialog, so
 * a test that expects it empty or newly written clears it first where an earlier dialog has filled
 * it.
 */
#include "codesfixture.h"

#include "codes/handoffs.h"
#include "common/entryidioms.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

// Collects one column from top to bottom. Every cell must have an item, since item() gives null
// for a cell without one.
QStringList column(PickGrid* grid, int c)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->item(r, c)->text();
    return cells;
}

// The titles come from the model, so hidden columns are included and the key column shows up as an
// empty text at the end.
QStringList headers(PickGrid* grid)
{
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

} // namespace

class CodeSearchTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        // A fatal failure or a skip in the base SetUp() ends only that function. Without this test
        // the inserts below would run without a prepared database.
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char* window : {"frm_teno_HoldTypeMaster", "frm_teno_waiter_master"}) {
            const CodeTableDescriptor& d = member(window);
            // The rows go in as b2, C3, a1, so keys[0] belongs to "b2", keys[1] to "C3" and
            // keys[2] to "a1". This differs from the order by code and from the order by
            // description, so a grid that merely kept the insert order would be noticed.
            m_keys[window] = {store(d).insert(entry(d, QStringLiteral("b2"), QStringLiteral("beta"))),
                              store(d).insert(entry(d, QStringLiteral("C3"), QStringLiteral("Alpha"))),
                              store(d).insert(entry(d, QStringLiteral("a1"), QStringLiteral("gamma")))};
        }
    }

    std::map<std::string, std::vector<qint64>> m_keys;
};

TEST_P(CodeSearchTest, GridListsTheTableInCodeOrderWithSerialNumbersAndAHiddenKey)
{
    const CodeTableDescriptor& d = member("frm_teno_HoldTypeMaster");
    StatusHint::set(QStringLiteral("stale"));
    CodeSearchDialog dialog(d);
    PickGrid* grid = dialog.grid();
    EXPECT_EQ(grid->objectName(), QStringLiteral("MSFlexGridHoldType"));
    EXPECT_EQ(StatusHint::current(), QString());
    EXPECT_EQ(headers(grid), (QStringList{QStringLiteral("S. No."), QStringLiteral("HoldTypeCode"),
                                          QStringLiteral("HoldType Desc"), QString()}));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Letter case does not count in the code order: otherwise the capital in "C3" would put it
    // first.
    EXPECT_EQ(column(grid, 1),
              (QStringList{QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("C3")}));
    const auto& keys = m_keys["frm_teno_HoldTypeMaster"];
    // The keys follow their rows: "a1" was inserted last and stands first, so keys[2] leads.
    EXPECT_EQ(column(grid, 3),
              (QStringList{QString::number(keys[2]), QString::number(keys[0]), QString::number(keys[1])}));
}

TEST_P(CodeSearchTest, SelectDoubleClickAndEnterHandBackTheCurrentRowsKey)
{
    const CodeTableDescriptor& d = member("frm_teno_HoldTypeMaster");
    const auto& keys = m_keys["frm_teno_HoldTypeMaster"];
    {
        // No current row: nothing happens and the dialog stays.
        CodeSearchDialog dialog(d);
        dialog.grid()->setCurrentCell(-1, -1);
        click(dialog, "cmd_ok");
        // A dialog that has not ended also reports Rejected, so this shows that cmd_ok did not
        // accept.
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
        EXPECT_TRUE(gPickedHoldTypeId.isEmpty());
        dialog.grid()->setCurrentCell(1, 1);
        click(dialog, "cmdExit"); // Exit returns nothing
        EXPECT_TRUE(gPickedHoldTypeId.isEmpty());
    }
    {
        CodeSearchDialog dialog(d);
        dialog.grid()->setCurrentCell(1, 1);
        click(dialog, "cmd_ok");
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        // Row 1 in code order is "b2", the first row inserted, hence keys[0].
        EXPECT_EQ(gPickedHoldTypeId, QString::number(keys[0]));
    }
    {
        CodeSearchDialog dialog(d);
        dialog.grid()->setCurrentCell(2, 2);
        // The signal is sent by hand in place of a mouse double click. Row 2 is "C3", hence
        // keys[1].
        Q_EMIT dialog.grid()->cellDoubleClicked(2, 2);
        EXPECT_EQ(gPickedHoldTypeId, QString::number(keys[1]));
    }
    {
        // The block before left a key here, which has to go so that the check can only see what
        // Enter wrote.
        gPickedHoldTypeId.clear();
        CodeSearchDialog dialog(d);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.grid()->setFocus();
        dialog.grid()->setCurrentCell(0, 1);
        QTest::keyClick(dialog.grid(), Qt::Key_Return);
        EXPECT_EQ(gPickedHoldTypeId, QString::number(keys[2]));
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        // Esc closes at once, without a question, returning nothing.
        gPickedHoldTypeId.clear();
        CodeSearchDialog dialog(d);
        dialog.show();
        // A row is made current first, to show that Esc returns nothing even when there is
        // something to return.
        dialog.grid()->setCurrentCell(0, 1);
        QTest::keyClick(dialog.grid(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(gPickedHoldTypeId.isEmpty());
        EXPECT_TRUE(m_ui.messages().empty());
    }
}

TEST_P(CodeSearchTest, SortOrdersByTheCurrentColumnAndTheKeyTravelsWithItsRow)
{
    const auto& keys = m_keys["frm_teno_HoldTypeMaster"];
    CodeSearchDialog dialog(member("frm_teno_HoldTypeMaster"));
    PickGrid* grid = dialog.grid();
    // The current column decides what is sorted by, here the descriptions in column 2.
    grid->setCurrentCell(0, 2);
    dialog.findChild<QAction*>(QStringLiteral("mnuSort"))->trigger();
    // Letter case counts: "Alpha" before "beta" before "gamma".
    EXPECT_EQ(column(grid, 2),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    // The serial numbers are not given out again after sorting: "Alpha" belongs to "C3", which was
    // third in code order and keeps its 3.
    EXPECT_EQ(column(grid, 0), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    // Row 0 is now "Alpha", so the key returned must be the one stored with "C3", keys[1].
    grid->setCurrentCell(0, 2);
    dialog.selectRow();
    EXPECT_EQ(gPickedHoldTypeId, QString::number(keys[1]));

    // The waiter search shows the menu, which does nothing.
    CodeSearchDialog waiters(member("frm_teno_waiter_master"));
    waiters.grid()->setCurrentCell(0, 2);
    waiters.findChild<QAction*>(QStringLiteral("mnuSort"))->trigger();
    // Sorted by description the codes would read C3, b2, a1, so the unchanged order shows that
    // nothing was sorted.
    EXPECT_EQ(column(waiters.grid(), 1),
              (QStringList{QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("C3")}));
}

TEST_P(CodeSearchTest, OnlyTheDiscountAndHoldTypeDialogsShowTheirSearchFrame)
{
    QStringList showing;
    for (const CodeTableDescriptor& d : codeTables()) {
        CodeSearchDialog dialog(d);
        // The dialogs are never shown here, so isVisible() would be false for all of them.
        // isVisibleTo() tells whether the frame would appear together with its dialog.
        if (dialog.findChild<QWidget*>(QStringLiteral("frameSearch"))->isVisibleTo(&dialog))
            showing << d.searchWindow;
    }
    EXPECT_EQ(showing, (QStringList{QStringLiteral("frm_teno_DiscountSearch"),
                                    QStringLiteral("frm_teno_HoldTypeSearch")}));
}

TEST_P(CodeSearchTest, SearchFrameNarrowsTheList)
{
    const CodeTableDescriptor& d = member("frm_teno_HoldTypeMaster");
    const auto& keys = m_keys["frm_teno_HoldTypeMaster"];
    CodeSearchDialog dialog(d);
    auto* code = dialog.findChild<QLineEdit*>(QStringLiteral("txtHoldTypeCode"));
    auto* description = dialog.findChild<QLineEdit*>(QStringLiteral("txtHoldTypeDescription"));
    PickGrid* grid = dialog.grid();

    // Blanks alone count as no entry, so the dialog gives its notice and the list keeps its three
    // rows.
    code->setText(QStringLiteral("  "));
    click(dialog, "cmdSearch");
    ASSERT_EQ(m_ui.messages().size(), 1u);
    EXPECT_EQ(m_ui.messages()[0].text, QStringLiteral("Please eneter some related record to search"));
    EXPECT_EQ(m_ui.messages()[0].title, QStringLiteral("Information"));
    EXPECT_EQ(grid->rowCount(), 3);

    code->setText(QStringLiteral(" c3"));
    click(dialog, "cmdSearch");
    // A narrowed list is numbered from 1 again, although "C3" had serial number 3 in the full
    // list.
    EXPECT_EQ(column(grid, 0), QStringList{QStringLiteral("1")});
    EXPECT_EQ(column(grid, 3), QStringList{QString::number(keys[1])});

    code->clear();
    description->setText(QStringLiteral("%a")); // a typed % matches only itself
    click(dialog, "cmdSearch");
    EXPECT_EQ(grid->rowCount(), 0);
    // A description alone is matched by its beginning, in any letter case, so "aL" finds "Alpha".
    description->setText(QStringLiteral("aL"));
    click(dialog, "cmdSearch");
    EXPECT_EQ(column(grid, 2), QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(column(grid, 0), QStringList{QStringLiteral("1")});

    code->setText(QStringLiteral("b2"));
    description->setText(QStringLiteral("bet"));
    click(dialog, "cmdSearch");
    // With both boxes filled, the description has to match in full, so "bet" finds nothing
    // although the code "b2" is right.
    EXPECT_EQ(grid->rowCount(), 0);
    // The empty grid has no cell to make current, so selectRow() has no row to hand back and
    // returns false.
    grid->setCurrentCell(0, 1);
    EXPECT_FALSE(dialog.selectRow());

    description->setText(QStringLiteral("beta"));
    click(dialog, "cmdSearch");
    grid->setCurrentCell(0, 1);
    ASSERT_TRUE(dialog.selectRow());
    EXPECT_EQ(gPickedHoldTypeId, QString::number(keys[0]));
}

TEST_P(CodeSearchTest, HoldTypeDialogHintsWhereTheFocusGoes)
{
    CodeSearchDialog dialog(member("frm_teno_HoldTypeMaster"));
    dialog.show();
    // The window has to be active, because the hints change on focus events.
    QApplication::setActiveWindow(&dialog);
    dialog.grid()->setFocus();
    EXPECT_EQ(StatusHint::current(), QStringLiteral("Press enter on a record you want to select"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtHoldTypeCode"))->setFocus();
    EXPECT_EQ(StatusHint::current(), QStringLiteral("Please enter valid guest code for search"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtHoldTypeDescription"))->setFocus();
    EXPECT_EQ(StatusHint::current(), QStringLiteral("Please enter valid guest type for search"));
}

FO_DB_TEST_SUITE(CodeSearchTest);
