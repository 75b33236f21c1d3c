/*
 * Drives the register windows through their widgets and keys, and checks which window a row opens
 * and what is handed to it. Callbacks in m_standIns take the place of the bill, voucher and charge
 * windows; when one is opened, it copies the hand-over globals into m_opened. The globals hold
 * their values just for the time of the opening, so tests read the values from m_opened and check
 * the globals themselves for the reset.
 */
#include "registersfixture.h"

#include "registers/billofstay.h"
#include "registers/statuswindow.h"

#include "cashier/receipthandover.h"
#include "charges/miscbillpicker.h"
#include "shell/commandhandover.h"

#include "common/clock.h"
#include "support/formtest.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using FormTest::find;

// The defaults match the idle state of the globals: 0 for no stay and -1 for no voucher.
struct Opened
{
    QString window;
    qint64 billStay = 0;
    qint64 voucher = -1;
    QChar kind;
    QChar party;
    QString misc;
};

class RegisterWindowTest : public RegistersTest
{
protected:
    void SetUp() override
    {
        RegistersTest::SetUp();
        // The base set-up can skip or fail, but that ends only its own function, so the state is
        // checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* name :
             {"frm_mobelz_bill", "frm_mobelz_billConference", "frm_mobelz_billbanquet", "frm_mobelz_bilLawn",
              "frm_mobelz_billHall", "frm_teno_payment", "frm_teno_MisExp"})
            m_standIns.add(QString::fromLatin1(name), [this](const QString& window) {
                m_opened.push_back(
                    {window, gBillStayId, gOpenVoucherId, gVoucherKind, gVoucherSearchParty, gStatusMiscId});
            });
        // The test data centres on 10 March 2025, so the clock is held on that day and results do
        // not depend on the real date.
        Clock::freeze(QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp skipped, so this may be reached without a
        // freeze before it.
        Clock::unfreeze();
        RegistersTest::TearDown();
    }

    std::unique_ptr<StatusWindow> open(const char* name)
    {
        return std::make_unique<StatusWindow>(statusWindowDescriptor(QString::fromLatin1(name)));
    }

    // The window acts on the current row, so that is set before the key is sent. Return and
    // Ctrl+Return open different windows, hence the modifiers.
    static void press(StatusWindow& w, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        w.grid()->setCurrentCell(row, 1);
        QTest::keyClick(w.grid(), Qt::Key_Return, modifiers);
    }

    StandInWindows m_standIns;
    std::vector<Opened> m_opened;
};

TEST_P(RegisterWindowTest, BillHandOverOpensTheLastSegmentsBillByItsKind)
{
    addRoom(1);
    addRoom(2);
    const qint64 first = addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QStringLiteral("A")});
    const qint64 last =
        addStay({.kind = StayKind::WalkIn, .room = 2, .firstName = QStringLiteral("A"), .previous = first});
    // The bill hangs on the second segment, yet the test asks with the first, so the chain has to
    // be followed to its end. Kind 2 leads to frm_mobelz_billbanquet.
    addBill({.stay = last, .number = 3, .kind = 2});
    const qint64 unbilled = addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QStringLiteral("B")});
    addBill({.stay = unbilled, .number = 4, .deleted = true});

    OpenBillOfStay(first);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].window, QStringLiteral("frm_mobelz_billbanquet"));
    EXPECT_EQ(m_opened[0].billStay, last);
    EXPECT_EQ(gBillStayId, 0);

    m_opened.clear();
    // A deleted bill counts as none, and stay id 0 is accepted; both open nothing.
    OpenBillOfStay(unbilled);
    OpenBillOfStay(0);
    EXPECT_TRUE(m_opened.empty());

    limitTo(QStringLiteral("frm_vuk_status_Form2"), true);
    // The same stay opened a bill above, so the refusal comes from the limit alone, and the global
    // must still be 0 afterwards.
    OpenBillOfStay(first);
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Your are not Authorised person to view this link")));
    EXPECT_EQ(gBillStayId, 0);
}

TEST_P(RegisterWindowTest, AdvanceRegisterListsByModeAndOpensTheVoucherOrItsBill)
{
    addRoom(1);
    const qint64 stay = addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QStringLiteral("Asha")});
    addBill({.stay = stay, .number = 8});
    const qint64 voucher = addModeVoucher({.stay = stay, .lines = {{"Cash", "500"}, {"Cheque", "300"}}});
    auto w = open("frm_vuk_status_Advance");
    EXPECT_TRUE(find<QRadioButton>(*w, "OptAdvance(3)")->isChecked());
    EXPECT_TRUE(find<QWidget>(*w, "dtpFrom")->isHidden());
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmd_UnselectRest")), nullptr);

    QListWidget* modes = w->outletList();
    ASSERT_EQ(modes->count(), 12);
    // Turning the first entry off leaves no mode chosen, and Show reports that instead of listing
    // anything.
    modes->item(0)->setSelected(false);
    find<QPushButton>(*w, "cmdShow")->click();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Select At least one Mode of payment")));
    EXPECT_EQ(w->grid()->rowCount(), 0);

    modes->item(1)->setSelected(true); // Cash
    find<QPushButton>(*w, "cmdShow")->click();
    // One voucher, an empty row and the total make three. Cheque is not chosen, so the amount is
    // 500.00 and not 800.00, though column 5 names both modes.
    ASSERT_EQ(w->grid()->rowCount(), 3);
    EXPECT_EQ(w->grid()->item(0, 4)->text(), QStringLiteral("500.00"));
    EXPECT_EQ(w->grid()->item(0, 5)->text(), QStringLiteral("Cash / Cheque"));
    EXPECT_EQ(w->grid()->item(2, 4)->text(), QStringLiteral("500.00"));
    EXPECT_TRUE(w->grid()->item(2, 3)->font().bold());

    press(*w, 0);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].window, QStringLiteral("frm_teno_payment"));
    EXPECT_EQ(m_opened[0].voucher, voucher);
    EXPECT_EQ(m_opened[0].kind, QChar(char16_t(161)));
    EXPECT_EQ(m_opened[0].party, QChar(char16_t(160)));
    EXPECT_EQ(gOpenVoucherId, -1);
    EXPECT_TRUE(gVoucherKind.isNull());

    // Ctrl+Return opens the bill instead. The voucher itself names no bill, so the bill is reached
    // through the stay.
    press(*w, 0, Qt::ControlModifier);
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1].window, QStringLiteral("frm_mobelz_bill"));
    EXPECT_EQ(m_opened[1].billStay, stay);

    press(*w, 2); // the total row opens nothing
    EXPECT_EQ(m_opened.size(), 2u);
}

TEST_P(RegisterWindowTest, TelephoneRegisterOpensTheChargeWithoutAskingToRefresh)
{
    addRoom(1);
    const qint64 stay = addStay({.kind = StayKind::WalkIn, .room = 1, .firstName = QStringLiteral("Asha")});
    const qint64 charge = addCharge("Misc_exp", "Misc_exp_ID", stay, at(10, 9));
    // Call 1 has a charge and call 2 has none. The window is later limited to extension 12, so row
    // 0 is the charged call.
    db().exec(QStringLiteral(
                  "INSERT INTO PHONEdet (PHdetID, EXT2, PHDATETIME, Misc_exp_ID) VALUES (1, '12', ?, ?), "
                  "(2, '14', ?, NULL)"),
              {at(10, 9), charge, at(10, 8)});
    auto w = open("frm_vuk_status_telephone");
    QListWidget* extensions = w->outletList();
    // Two extensions plus one leading entry, which puts 12 at index 1.
    ASSERT_EQ(extensions->count(), 3);
    EXPECT_EQ(extensions->item(1)->text(), QStringLiteral("12"));
    find<QPushButton>(*w, "cmdShow")->click();
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Select At least one Extension Number")));
    extensions->item(1)->setSelected(true);
    find<QPushButton>(*w, "cmdShow")->click();
    ASSERT_EQ(w->grid()->rowCount(), 1);

    press(*w, 0);
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].window, QStringLiteral("frm_teno_MisExp"));
    EXPECT_EQ(m_opened[0].misc, QString::number(charge));
    EXPECT_FALSE(m_ui.saw(QStringLiteral("Do you want to refresh data")));
    EXPECT_TRUE(gStatusMiscId.isEmpty());
}

TEST_P(RegisterWindowTest, Form2SortsByAHeadingAndSearchesThatColumn)
{
    const char* names[] = {"bina", "Asha", "Chitra"};
    qint64 room = 0;
    for (const char* name : names) {
        addRoom(++room);
        addStay({.kind = StayKind::WalkIn,
                 .room = room,
                 .realIn = at(10, 14),
                 .firstName = QString::fromLatin1(name)});
    }
    auto w = open("frm_vuk_status_Form2");
    find<QPushButton>(*w, "cmdShow")->click();
    EXPECT_EQ(find<QLabel>(*w, "lblCaption")->text(), QStringLiteral("Entry No"));
    w->sortBy(1);
    EXPECT_EQ(find<QLabel>(*w, "lblCaption")->text(), QStringLiteral("Name"));
    QStringList order;
    for (int r = 0; r < w->grid()->rowCount(); ++r)
        order << w->grid()->item(r, 1)->text();
    EXPECT_EQ(order, QStringList({"Asha Guest", "Chitra Guest", "bina Guest"})); // letter case counts

    // With no current cell beforehand, it must be the search that moves to row 2.
    w->grid()->setCurrentCell(-1, -1);
    find<QLineEdit>(*w, "TXT_SEARCH")->setText(QStringLiteral("b"));
    EXPECT_EQ(w->grid()->currentRow(), 2);
    EXPECT_EQ(w->grid()->item(2, 0)->background().color(), QColor(Qt::yellow));
    QTest::keyClick(find<QLineEdit>(*w, "TXT_SEARCH"), Qt::Key_Down);
    EXPECT_EQ(w->grid()->currentRow(), 0); // from the last row to the first
    // The yellow mark belongs to the current match, so moving on turns the row white again.
    EXPECT_EQ(w->grid()->item(2, 0)->background().color(), QColor(Qt::white));
}

FO_DB_TEST_SUITE(RegisterWindowTest);

} // namespace
