/*
 * Checks the account search dialog and the call that opens it for another window. The dialog is
 * driven through its named grid, boxes and buttons, either directly or from a handler that the
 * scripted UI runs when the modal opens. A pick travels back through the gPicked globals and into
 * the caller's box and caption. The grid holds the serial number, code and name in columns 0 to 2,
 * and its rows start in name order, which the row numbers used in the tests depend on.
 */
#include "ledgerfixture.h"

#include "ledger/accountpick.h"
#include "ledger/accountpickerdialog.h"
#include "ledger/ledgerwindows.h"
#include "support/scriptedui.h"

#include "common/database.h"
#include "common/entryidioms.h"
#include "shell/windowregistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class AccountPickerTest : public LedgerTest
{
protected:
    // The added account has a NULL code, which the grid shows as empty text and sorts first by
    // code. Its id 9 differs from its place in the list, so a test can tell an id from a row
    // number.
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Seeded: #1 Cash, #2 Bank, #3 Advance from Guests; one more without a code.
        db().exec(QStringLiteral("INSERT INTO \"order\" (ORDID, ORDNO, PARNAM) VALUES (9, NULL, 'Zeta')"));
    }

    static PickGrid* grid(QDialog& d)
    {
        return d.findChild<PickGrid*>(QStringLiteral("MSFlexGridReservation"));
    }

    static QStringList column(QDialog& d, int c)
    {
        QStringList cells;
        for (int r = 0; r < grid(d)->rowCount(); ++r)
            cells << grid(d)->item(r, c)->text();
        return cells;
    }

    static void click(QDialog& d, const char* name)
    {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    static void type(QDialog& d, const char* box, const char* text)
    {
        d.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
    }

    ScriptedUi m_ui;
};

} // namespace

TEST_P(AccountPickerTest, ListsTheChartAndReordersIt)
{
    // Set beforehand so that the check below shows the dialog's constructor clearing it.
    StatusHint::set(QStringLiteral("hint"));
    AccountPickerDialog d;
    EXPECT_EQ(d.objectName(), QStringLiteral("frm_teno_Account"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Account Search"));
    EXPECT_TRUE(StatusHint::current().isEmpty());
    EXPECT_EQ(grid(d)->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Account Name"));
    EXPECT_TRUE(grid(d)->isColumnHidden(3));
    EXPECT_EQ(column(d, 2), QStringList({"Advance from Guests", "Bank", "Cash", "Zeta"}));
    EXPECT_EQ(column(d, 0), QStringList({"1", "2", "3", "4"}));

    // No account has the code #9, yet all four rows stay: a filled code box orders the list by
    // code and does not filter it. The serial numbers are given out anew from 1 in that order.
    type(d, "txtCode", "#9");
    click(d, "cmdSearch");
    EXPECT_EQ(column(d, 1), QStringList({"", "#1", "#2", "#3"}));
    EXPECT_EQ(column(d, 0), QStringList({"1", "2", "3", "4"}));

    type(d, "txtDescription", "Bank"); // both boxes filled: the list stays
    click(d, "cmdSearch");
    EXPECT_EQ(column(d, 1), QStringList({"", "#1", "#2", "#3"}));

    type(d, "txtCode", "   "); // blanks count as empty
    click(d, "cmdSearch");
    EXPECT_EQ(column(d, 2), QStringList({"Advance from Guests", "Bank", "Cash", "Zeta"}));

    // Sort on the selected column; serial numbers stay with their rows.
    grid(d)->setCurrentCell(0, 1);
    // The list was in name order, so Zeta had serial 4, Cash 3, Bank 2 and Advance from Guests 1.
    // Sorting by code moves whole rows, which turns the serials round to 4, 3, 2, 1.
    d.findChild<QAction*>(QStringLiteral("mnusort"))->trigger();
    EXPECT_EQ(column(d, 1), QStringList({"", "#1", "#2", "#3"}));
    EXPECT_EQ(column(d, 0), QStringList({"4", "3", "2", "1"}));
}

TEST_P(AccountPickerTest, HandsThePickedAccountToTheCaller)
{
    QLineEdit account;
    QLabel caption;
    account.setText(QStringLiteral("old"));
    caption.setText(QStringLiteral("old"));

    // Exit without a pick empties the caller's box and caption.
    PickLedgerAccount(account, caption);
    // With no handler set for it, the scripted modal ends without a pick. The "old" texts were put
    // in first to make the emptying visible.
    EXPECT_EQ(m_ui.modalsShown(), std::vector<QString>{QStringLiteral("frm_teno_Account")});
    EXPECT_TRUE(account.text().isEmpty());
    EXPECT_TRUE(caption.text().isEmpty());

    m_ui.onModal(QStringLiteral("frm_teno_Account"), [](QDialog& d) {
        // Row 1 in name order is Bank, with code #2 and id 2. The handler has to be registered
        // before the call, because PickLedgerAccount() returns after the modal has ended.
        grid(d)->setCurrentCell(1, 2);
        click(d, "Cmd_ok");
        return d.result();
    });
    PickLedgerAccount(account, caption);
    EXPECT_EQ(account.text(), QStringLiteral("#2"));
    EXPECT_EQ(caption.text(), QStringLiteral("Bank"));
    EXPECT_EQ(gPickedAccountId, QStringLiteral("2"));

    // Enter on the grid picks too; an account without a code hands back empty text.
    m_ui.onModal(QStringLiteral("frm_teno_Account"), [](QDialog& d) {
        grid(d)->setCurrentCell(3, 1);
        QTest::keyClick(grid(d), Qt::Key_Return);
        return d.result();
    });
    PickLedgerAccount(account, caption);
    EXPECT_TRUE(account.text().isEmpty());
    EXPECT_EQ(caption.text(), QStringLiteral("Zeta"));
    // With an empty code the id is what still identifies the picked account.
    EXPECT_EQ(gPickedAccountId, QStringLiteral("9"));
}

TEST_P(AccountPickerTest, AnEmptyChartOffersNothingToPick)
{
    db().exec(QStringLiteral("DELETE FROM \"order\""));
    // A marker value: it survives only if neither opening the dialog nor OK or Enter on an empty
    // grid writes a pick. A new QDialog already has the result Rejected, so the check on it shows
    // that nothing accepted the dialog.
    gPickedAccountCode = QStringLiteral("kept");
    AccountPickerDialog d;
    EXPECT_EQ(grid(d)->rowCount(), 0);
    click(d, "Cmd_ok");
    QTest::keyClick(grid(d), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(gPickedAccountCode, QStringLiteral("kept"));
}

TEST_P(AccountPickerTest, IsRegisteredAsAModalWindow)
{
    registerLedgerWindows();
    const CataloguedWindow* row = WindowCatalogue::instance().find(QStringLiteral("frm_teno_Account"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mode, WindowOpenMode::Modal);
    // Opening by name has to go through the modal path, which the scripted UI records; the
    // catalogue row alone would not show that.
    WindowRegistry::instance().open(QStringLiteral("frm_teno_Account"));
    EXPECT_EQ(m_ui.modalsShown(), std::vector<QString>{QStringLiteral("frm_teno_Account")});
}

FO_DB_TEST_SUITE(AccountPickerTest);
