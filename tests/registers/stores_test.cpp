/*
 * Runs the stock status and the purchase register against a test database and checks the figures,
 * rows, messages and windows that come out. The fixture adds two materials; entry() and consumed()
 * write store entries and tickets as plain rows, which the code under test reads back. The globals
 * gStoreEntryKind and gPickedStoreEntryId carry the kind and the chosen entry between windows, and
 * the register test checks that both are empty again after use. The last test builds its figures
 * by hand and prints them.
 */
#include "charts/companyprintfixture.h"
#include "charts/reportsfixture.h"

#include "registers/purchaseregister.h"
#include "registers/registers.h"
#include "registers/statuswindow.h"
#include "registers/stockstatus.h"
#include "registers/stockstatuswindow.h"

#include "kitchen/kitchenpicks.h"
#include "shell/commandhandover.h"
#include "shell/windowregistry.h"

#include "common/clock.h"

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QChar kReceipt = StoreEntryKind::Purchase;
const QChar kReturn = StoreEntryKind::Return;

// Two raw materials with store entries and ticket consumption around 10 to 12 March.
class StoresTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::freeze(QDateTime(QDate(2025, 3, 11), QTime(10, 0)));
        registerRegistersWindows();
        db().exec(QStringLiteral("INSERT INTO Raw_Material_kitchen (Raw_material_ID, I_Code, I_Name) VALUES "
                                 "(1, 'FLOUR', 'Flour'), (2, 'OIL', 'Oil')"));
    }
    void TearDown() override
    {
        Clock::unfreeze();
        gReportPeriod.clear();
        ReportsTest::TearDown();
    }

    // Writes one store entry with its detail lines and returns its voucher id. The entry number is
    // stored apart and falls back to the id when number is not above 0. Quantities are positive
    // for returns too; only the kind tells them apart. The price is 2, so a quantity of 2.5 gets
    // an amount of 5.
    qint64 entry(QChar kind, int day, std::initializer_list<std::pair<qint64, double>> lines,
                 qint64 number = 0)
    {
        const qint64 id = ++m_entries;
        db().exec(
            QStringLiteral("INSERT INTO Store_Receipt (Receipt_Voucher_iD, char_iss_rec, Receipt_Entry_No, "
                           "Pdate, Ptime) VALUES (?, ?, ?, ?, ?)"),
            {id, QString(kind), number > 0 ? number : id, at(day), at(day, 9, 30)});
        int serial = 0;
        for (const auto& [material, quantity] : lines)
            db().exec(QStringLiteral("INSERT INTO Store_recpt_detail (Receipt_Voucher_iD, Raw_material_ID, "
                                     "quantity, Price, amount, serialrecord) VALUES (?, ?, ?, 2, ?, ?)"),
                      {id, material, quantity, quantity * 2, ++serial});
        return id;
    }

    // Writes a new ticket with a single material on each call. A deleted ticket keeps its
    // consumption row, so a reader has to look at the ticket's own flag to leave it out.
    void consumed(int day, qint64 material, double quantity, bool deleted = false)
    {
        const qint64 id = ++m_tickets;
        db().exec(QStringLiteral("INSERT INTO KOT (KOT_ID, Kdate, activate_delete) VALUES (?, ?, ?)"),
                  {id, at(day), deleted ? 1 : 0});
        db().exec(
            QStringLiteral("INSERT INTO KOTConsumption_detail (KOT_ID, Raw_material_ID, totalCONSQuantity) "
                           "VALUES (?, ?, ?)"),
            {id, material, quantity});
    }

    qint64 m_entries = 0;
    qint64 m_tickets = 0;
};

// Puts a material's days into one string, so that one comparison covers them all and a failure
// shows the whole run. arg() writes a double with six significant digits, which drops floating
// point noise but keeps the third decimal here.
QString daysOf(const MaterialStock& m)
{
    QStringList out;
    for (const StockDay& d : m.days)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(d.day.day())
                   .arg(d.opening)
                   .arg(d.received)
                   .arg(d.consumed)
                   .arg(d.closing);
    return out.join(QStringLiteral("; "));
}

} // namespace

TEST_P(StoresTest, StockCarriesTheOpeningAndEachDayUnroundedWithoutDeletedTickets)
{
    // What lies before the 10th goes into the opening: 10 received, less 2 returned, less 1.5
    // consumed, is 6.5.
    entry(kReceipt, 8, {{1, 10}});
    entry(kReturn, 9, {{1, 2}});
    consumed(9, 1, 1.5);
    consumed(9, 1, 100, true); // a deleted ticket consumes nothing
    entry(kReceipt, 10, {{1, 5.005}});
    consumed(11, 1, 0.333);
    entry(kReturn, 12, {{2, 3}}); // a return without a receipt
    entry(kReceipt, 13, {{1, 50}});

    const std::vector<MaterialStock> stock =
        StockStatus(db(), stockMaterials(db()), QDate(2025, 3, 10), QDate(2025, 3, 12));
    ASSERT_EQ(stock.size(), 2u);
    EXPECT_EQ(daysOf(stock[0]),
              QStringLiteral("10 6.5 5.005 0 11.505; 11 11.505 0 0.333 11.172; 12 11.172 0 0 11.172"));
    // A return counts as a negative receipt, and the closing may fall below zero: 0 - 3 gives -3.
    EXPECT_EQ(daysOf(stock[1]), QStringLiteral("10 0 0 0 0; 11 0 0 0 0; 12 0 -3 0 -3"));

    const ReportTable days = stockDayTable(stock);
    ASSERT_EQ(days.rowCount(), 6);
    EXPECT_DOUBLE_EQ(days.value(1, QStringLiteral("tempf_1")).toDouble(), 11.505); // unrounded
    // The closing column is rounded to two decimals, 11.505 to 11.51, while the next day's opening
    // keeps all three.
    EXPECT_DOUBLE_EQ(days.value(0, QStringLiteral("tempf_4")).toDouble(), 11.51);
    EXPECT_EQ(days.value(5, QStringLiteral("sno")).toLongLong(), 2);
    EXPECT_EQ(stockMaterialTable(stock).value(1, QStringLiteral("tempc_1")).toString(),
              QStringLiteral("OIL"));
}

TEST_P(StoresTest, StockStatusStatementsDoNotGrowWithMaterialsOrDays)
{
    entry(kReceipt, 8, {{1, 10}, {2, 4}});
    consumed(9, 2, 1);
    const std::vector<StockMaterial> all = stockMaterials(db());
    const auto statements = [&](const std::vector<StockMaterial>& materials, const QDate& to) {
        const qint64 before = db().statementCount();
        StockStatus(db(), materials, QDate(2025, 1, 1), to);
        return db().statementCount() - before;
    };
    // Repeats the two materials to 300 entries. One material on one day must cost as many
    // statements as these over a whole year, so a query per material or per day would show.
    std::vector<StockMaterial> many;
    for (int i = 0; i < 150; ++i)
        many.insert(many.end(), all.begin(), all.end());
    EXPECT_EQ(statements({all.front()}, QDate(2025, 1, 1)), statements(many, QDate(2025, 12, 31)));
}

TEST_P(StoresTest, StockWindowRefusesABackwardPeriodAndStartsOnTheLastPeriodicItem)
{
    gReportPeriod = QStringLiteral("1");
    StockStatusWindow w;
    auto* from = w.findChild<QDateEdit*>(QStringLiteral("from_date"));
    auto* to = w.findChild<QDateEdit*>(QStringLiteral("to_date"));
    EXPECT_EQ(from->date(), QDate(2025, 3, 1));
    EXPECT_EQ(to->date(), QDate(2025, 3, 31));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("cmbFoodList"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->selectedItems().size(), 2);

    from->setDate(QDate(2025, 3, 12));
    to->setDate(QDate(2025, 3, 11));
    w.print();
    EXPECT_EQ(m_ui.lastText(),
              QStringLiteral("selected period is not proper from date must  greater than to date "));
    EXPECT_EQ(m_ui.messages().size(), 1u);
}

TEST_P(StoresTest, PurchaseRegisterListsItsKindSpansEntriesAndHandsAnEntryOver)
{
    const qint64 three = entry(kReceipt, 10, {{1, 1}, {2, 2.5}, {1, 3}}, 7);
    entry(kReceipt, 11, {{2, 1}}, 8);
    const qint64 ret = entry(kReturn, 11, {{1, 4}}, 1);
    entry(kReceipt, 12, {{1, 9}}, 9); // after the period

    QMdiArea area;
    WindowRegistry::instance().setMdiArea(&area);
    // The kind travels in a global: it is set just before the open, which takes it and clears it,
    // so each open has to set it again.
    const auto open = [](QChar kind) {
        gStoreEntryKind = kind;
        return qobject_cast<StatusWindow*>(
            WindowRegistry::instance().open(QStringLiteral("frm_vuk_status_Purchase")));
    };
    StatusWindow* returns = open(kReturn);
    ASSERT_TRUE(returns);
    EXPECT_EQ(returns->windowTitle(), QStringLiteral("STORE RETURN"));
    EXPECT_TRUE(gStoreEntryKind.isNull()); // taken once
    StatusWindow* receipts = open(kReceipt);
    ASSERT_TRUE(receipts);
    EXPECT_NE(receipts, returns); // each kind its own window
    EXPECT_EQ(receipts->windowTitle(), QStringLiteral("STORE RECEIPT"));
    // Null because no second window is made for a kind already open; the kind is cleared on this
    // path as well.
    EXPECT_EQ(open(kReturn), nullptr); // the open one is brought forward
    EXPECT_EQ(area.activeSubWindow()->widget(), returns);
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_TRUE(gStoreEntryKind.isNull());

    for (StatusWindow* w : {returns, receipts}) {
        w->findChild<QDateEdit*>(QStringLiteral("dtpFrom"))->setDate(QDate(2025, 3, 10));
        w->findChild<QDateEdit*>(QStringLiteral("dtpTo"))->setDate(QDate(2025, 3, 11));
    }
    QListWidget* materials = receipts->outletList();
    ASSERT_EQ(materials->count(), 3);
    EXPECT_EQ(materials->item(0)->text(), QStringLiteral("All"));
    EXPECT_TRUE(materials->selectedItems().isEmpty());
    receipts->FillList();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select At least one Raw Material"));
    materials->item(2)->setSelected(true); // OIL
    receipts->FillList();
    EXPECT_EQ(receipts->grid()->rowCount(), 2);
    materials->item(2)->setSelected(false);
    receipts->FillList(); // nothing chosen: the list stays
    EXPECT_EQ(receipts->grid()->rowCount(), 2);
    materials->item(0)->setSelected(true); // "All"
    materials->item(2)->setSelected(true); // with "All": every material
    receipts->FillList();
    QTableWidget* grid = receipts->grid();
    // Three lines of entry 7 and one of entry 8: 1 + 2.5 + 3 + 1 is 7.50, and at a price of 2 the
    // amount is 15.00.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->rowSpan(0, 0), 3);
    EXPECT_EQ(grid->rowSpan(3, 0), 1);
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("OIL"));
    EXPECT_EQ(grid->item(1, 4)->text(), QStringLiteral("2.50"));
    EXPECT_EQ(receipts->findChild<QLabel*>(QStringLiteral("lblttlQty"))->text(), QStringLiteral("7.50"));
    EXPECT_EQ(receipts->findChild<QLabel*>(QStringLiteral("lblttlAmt"))->text(), QStringLiteral("15.00"));
    EXPECT_EQ(PurchaseRegister::printTable(receipts->shownRows()).rowCount(), 4);
    EXPECT_EQ(PurchaseRegister::printCaption(kReturn, QDate(2025, 3, 10), QDate(2025, 3, 11)),
              QStringLiteral("Material returned Detailed Report 10/Mar/2025   To   11/Mar/2025"));

    returns->outletList()->item(0)->setSelected(true);
    returns->FillList();
    ASSERT_EQ(returns->grid()->rowCount(), 1);

    StandInWindows stand;
    QChar handedKind;
    QString handedId;
    stand.add(QStringLiteral("frm_teno_StoreReceipt"), [&](const QString&) {
        handedKind = gStoreEntryKind;
        handedId = gPickedStoreEntryId;
    });
    // Queued beforehand, because activate() itself asks the refresh question once the entry window
    // has been opened.
    m_ui.answerNext(UiService::Answer::No);
    returns->member().activate(*returns, 0);
    EXPECT_EQ(handedKind, kReturn);
    EXPECT_EQ(handedId, QString::number(ret));
    EXPECT_TRUE(gPickedStoreEntryId.isEmpty());
    EXPECT_TRUE(gStoreEntryKind.isNull());
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Do you want to refresh data"));
    m_ui.answerNext(UiService::Answer::No);
    // Row 2 is the third line of entry 7, under the merged cell; it still hands over the entry's
    // voucher id, not its number.
    receipts->member().activate(*receipts, 2);
    EXPECT_EQ(handedKind, kReceipt);
    EXPECT_EQ(handedId, QString::number(three));

    // Without the return window's right nothing opens; the question still follows.
    handedId.clear();
    // The right for returns is asked under a name of its own, although the window that opens is
    // frm_teno_StoreReceipt for both kinds.
    limitTo(QStringLiteral("frm_teno_StoreReceiptret"), false);
    m_ui.answerNext(UiService::Answer::No);
    returns->member().activate(*returns, 0);
    EXPECT_TRUE(handedId.isEmpty());
    EXPECT_TRUE(m_ui.texts().contains(QStringLiteral("Your are not Authorised person to view this link")));
    // The area is local to this test while the registry is shared, so the registry has to let go
    // of it before it is destroyed.
    area.closeAllSubWindows();
    WindowRegistry::instance().setMdiArea(nullptr);
}

FO_DB_TEST_SUITE(StoresTest);

TEST_F(CompanyPrintTest, StockStatusPrintsEachMaterialWithItsDays)
{
    // FLOUR repeats the figures worked out in the first test; OIL carries a negative closing into
    // the next day's opening.
    const std::vector<MaterialStock> stock = {
        {{1, QStringLiteral("FLOUR")},
         {{QDate(2025, 3, 10), 6.5, 5.005, 0, 11.505}, {QDate(2025, 3, 11), 11.505, 0, 0.333, 11.172}}},
        {{2, QStringLiteral("OIL")},
         {{QDate(2025, 3, 10), 0, -3, 0, -3}, {QDate(2025, 3, 11), -3, 0, 0, -3}}}};
    ReportData data(stockMaterialTable(stock));
    data.add(stockDayTable(stock));
    expectPdf("rpt_stockstatus", data, QString(), "stockstatus");
}
