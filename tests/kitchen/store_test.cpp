/*
 * Puts the kitchen store's receipts and returns through a test database by way of StoreEntryStore,
 * StoreWindow and the search dialog. Helpers build an entry, save it straight through the store,
 * or open a window and work its boxes and buttons by object name; SQL or a fresh load then shows
 * what was kept. Both kinds share the tables Store_Receipt and Store_recpt_detail and are told
 * apart by a kind character. Windows and searches take their kind from a global that has to be set
 * before they are built, and a picked entry comes back through another global.
 */
#include "kitchenfixture.h"

#include "kitchen/kitchenpicks.h"
#include "kitchen/storeentrystore.h"
#include "kitchen/storesearch.h"
#include "kitchen/storewindow.h"

#include "common/chooseonlylist.h"
#include "common/markedlinegrid.h"
#include "shell/commandhandover.h"
#include "support/scriptedui.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QChar kReceipt = StoreEntryKind::Purchase;
const QChar kReturn = StoreEntryKind::Return;

class StoreTest : public KitchenTest
{
protected:
    // A skip or fatal failure in the base SetUp returns from that function alone, so it is checked
    // here before db() is used. The tests rely on the rows below: milk costs 40, and two vendor
    // names begin with "Dai" while the third does not.
    void SetUp() override
    {
        KitchenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().exec(
            QStringLiteral("INSERT INTO Raw_Material_kitchen (Raw_material_ID, I_Code, I_Name, Unit, Price) "
                           "VALUES (70, 'MILK', 'Milk', 'l', 40), (71, 'SUGAR', 'Sugar', 'kg', 45)"));
        db().exec(QStringLiteral("INSERT INTO Vendor (V_Id, V_code, V_Name) VALUES (8, 'V1', 'Dairy Farm'), "
                                 "(9, 'V2', 'Daily Needs'), (10, 'V3', 'Grocer')"));
    }

    // ASSERT_TRUE leaves just this helper, so after a missing button the calling test runs on,
    // marked as failed. Qt ignores click() on a disabled button, so a test of what the save itself
    // refuses has to call the window's method instead.
    static void click(QWidget& w, const char* name)
    {
        auto* button = w.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }
    static QLineEdit* box(QWidget& w, const char* name)
    {
        return w.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static void type(QWidget& w, const char* name, const char* text)
    {
        box(w, name)->setText(QString::fromLatin1(text));
    }
    static MarkedLineGrid& grid(QWidget& w)
    {
        return *w.findChild<MarkedLineGrid*>(QStringLiteral("MSflxStore"));
    }

    // The single line of 2 at 40 makes 80, the same as the total, so the entry agrees with itself.
    StoreEntry entry(QChar kind, const char* number, qint64 vendor, QDate date = QDate(2025, 3, 15))
    {
        StoreEntry e;
        e.kind = kind;
        e.number = QString::fromLatin1(number);
        e.date = date;
        e.time = QTime(9, 0);
        e.vendorId = vendor;
        e.poDate = date;
        e.total = money("80");
        e.lines = {{1, QStringLiteral("MILK"), QStringLiteral("l"), 2, money("40"), money("80")}};
        return e;
    }

    qint64 saved(const StoreEntry& e)
    {
        const StoreSaveResult r = StoreEntryStore::save(db(), e);
        EXPECT_FALSE(r.refusal);
        return r.id;
    }

    qint64 entryNo(qint64 id)
    {
        return db()
            .scalar(QStringLiteral("SELECT Receipt_Entry_No FROM Store_Receipt WHERE Receipt_Voucher_iD = ?"),
                    {id})
            .toLongLong();
    }

    // The kind reaches the constructor through the global, so the assignment has to come first. A
    // second call changes the global while earlier windows may still be open.
    std::unique_ptr<StoreWindow> window(QChar kind)
    {
        gStoreEntryKind = kind;
        return std::make_unique<StoreWindow>();
    }

    ScriptedUi m_ui;
};

} // namespace

TEST_P(StoreTest, EntryNumbersRunPerKindCountingDeletedEntries)
{
    const qint64 first = saved(entry(kReceipt, "R1", 8));
    const qint64 second = saved(entry(kReceipt, "R2", 8));
    ASSERT_TRUE(StoreEntryStore::remove(db(), first));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM Store_recpt_detail WHERE Receipt_Voucher_iD = ?"),
                    {first})
            .toInt(),
        0);
    const qint64 ret = saved(entry(kReturn, "T1", 8));
    EXPECT_EQ(entryNo(second), 2);
    EXPECT_EQ(entryNo(ret), 1);
    // R2 is the one receipt left here, so numbering by what remains would give 2 again, which R2
    // already holds. The deleted R1 still counts, hence 3.
    EXPECT_EQ(entryNo(saved(entry(kReceipt, "R3", 8))), 3);
    // A new receipt after the last one is deleted still takes the next number.
    ASSERT_TRUE(StoreEntryStore::remove(db(), second));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT char_iss_rec FROM Store_Receipt WHERE Receipt_Voucher_iD = ?"),
                    {ret})
            .toString(),
        QString(kReturn));
}

TEST_P(StoreTest, LinesKeepTwoDecimalsWhileTypedAmountsAndTotalsAreStoredAsTyped)
{
    auto w = window(kReceipt);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("STORE RECEIPT"));
    w->chooseVendor(QStringLiteral("V1"));
    w->chooseRawMaterial(QStringLiteral("MILK"));
    EXPECT_EQ(box(*w, "txtPrice")->text(), QStringLiteral("40.00")); // two decimals, as every amount box
    // 1.234 at 40 gives 49.36. The grid then shows 1.23 but keeps 49.36, so the amount comes from
    // the quantity as typed; the rounded one would give 49.20.
    type(*w, "txtQuantity", "1.234");
    EXPECT_EQ(box(*w, "txtAmount")->text(), QStringLiteral("49.36"));
    click(*w, "cmdAddChange");
    EXPECT_EQ(grid(*w).cell(1, 3), QStringLiteral("1.23"));
    EXPECT_EQ(grid(*w).cell(1, 5), QStringLiteral("49.36"));

    w->chooseRawMaterial(QStringLiteral("SUGAR"));
    // Quantity goes in before the amount because a new quantity works the amount out again: 2 at
    // 45 gives 90, which 85 then replaces. The total adds the amounts, 49.36 + 85 = 134.36.
    type(*w, "txtQuantity", "2");
    type(*w, "txtAmount", "85"); // typed over quantity times price
    click(*w, "cmdAddChange");
    EXPECT_EQ(box(*w, "txtTotal")->text(), QStringLiteral("134.36"));
    w->selectLine(1);
    // Remove takes the line's 49.36 out of the total but leaves the line selectable in the grid.
    // Add/Change on it brings it back, which is why two lines are stored in the end.
    click(*w, "cmdRemove");
    EXPECT_EQ(box(*w, "txtTotal")->text(), QStringLiteral("85.00"));
    w->selectLine(1);
    EXPECT_EQ(box(*w, "txtAmount")->text(), QStringLiteral("49.36")); // the line's own, shown last
    click(*w, "cmdAddChange");
    // Typed after the last line change, since changing lines works the total out anew. 130 is
    // stored although the lines add up to 134.36.
    type(*w, "txtTotal", "130");
    type(*w, "txtReceiptNo", "R7");
    click(*w, "cmdSave");
    EXPECT_EQ(grid(*w).lineCount(), 0);
    const auto stored = StoreEntryStore::load(db(), 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->total, money("130"));
    ASSERT_EQ(stored->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(stored->lines[0].quantity, 1.23);
    EXPECT_EQ(stored->lines[0].amount, money("49.36"));
    EXPECT_EQ(stored->lines[1].amount, money("85"));

    // Loaded, the stored total shows; "Save as &New" refuses a number either kind uses.
    auto r = window(kReturn);
    gPickedStoreEntryId.clear();
    // A receipt is loaded into a return window. Its own number R7 is refused as taken; under T1
    // the copy gets the window's kind, not the receipt's. Two entries of two lines each give the
    // counts 2 and 4.
    r->load(1);
    EXPECT_EQ(box(*r, "txtTotal")->text(), QStringLiteral("130.00"));
    EXPECT_EQ(w->findChild<ChooseOnlyList*>(QStringLiteral("cmbVendorId"))->text(), QString());
    click(*r, "cmdSaveNew");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Code already exist."));
    type(*r, "txtReceiptNo", "T1");
    click(*r, "cmdSaveNew");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Store_Receipt")).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Store_recpt_detail")).toInt(), 4);
    EXPECT_EQ(StoreEntryStore::load(db(), 2)->kind, kReturn);
}

// The save deletes the detail rows before it updates the header, so the header update is made to
// fail. The line is still stored afterwards only if both steps share one transaction.
TEST_P(StoreTest, AFailedUpdateAfterTheLineDeleteLeavesTheEntryWhole)
{
    const qint64 id = saved(entry(kReceipt, "R1", 8));
    auto w = window(kReceipt);
    w->load(id);
    w->selectLine(1);
    click(*w, "cmdRemove");
    // Created after the entry is saved and loaded, so the trigger meets just the save under test.
    // PostgreSQL needs a separate function for it, while RAISE(ABORT) stands in the trigger body.
    if (isPostgres()) {
        db().exec(QStringLiteral("CREATE FUNCTION refuse_store() RETURNS trigger AS $body$ BEGIN "
                                 "RAISE EXCEPTION 'refused'; END $body$ LANGUAGE plpgsql"));
        db().exec(QStringLiteral("CREATE TRIGGER refuse_store BEFORE UPDATE ON Store_Receipt "
                                 "FOR EACH ROW EXECUTE FUNCTION refuse_store()"));
    } else {
        db().exec(QStringLiteral("CREATE TRIGGER refuse_store BEFORE UPDATE ON Store_Receipt "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    m_ui.answerNext(UiService::Answer::Yes);
    click(*w, "cmdSave");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Store_recpt_detail")).toInt(), 1);
    EXPECT_EQ(grid(*w).lineCount(), 1); // kept on screen
}

TEST_P(StoreTest, ReturnsAreSavedUnderTheReturnRightsKey)
{
    gUserLevel = QStringLiteral("desk");
    db().exec(QStringLiteral(
        "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, per_view, "
        "per_del, per_print) VALUES (1, 3, 'frm_teno_StoreReceiptret', 0, 0, 1, 1, 1), "
        "(2, 3, 'frm_teno_StoreReceipt', 1, 1, 1, 1, 1)"));
    auto w = window(kReturn);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("STORE RETURN"));
    w->chooseVendor(QStringLiteral("V1"));
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled());
    w->save(); // the save asks again, whatever the button's state
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of Adding New records"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Store_Receipt")).toInt(), 0);

    // The receipt key is not the return's.
    auto receipt = window(kReceipt);
    receipt->chooseVendor(QStringLiteral("V1"));
    click(*receipt, "cmdSave");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Store_Receipt")).toInt(), 1);

    // Saved straight through the store, past the rights the window asks for. Once loaded, the
    // entry makes the next save a change, which asks for the modify right. The global names
    // receipts by now, yet this window must still go by the return key.
    const qint64 ret = saved(entry(kReturn, "T1", 8));
    w->load(ret);
    w->save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of Modify records"));
}

TEST_P(StoreTest, TheSearchListsItsKindOverThePeriodAndFindsVendorsOverBothKinds)
{
    // The server's day is 15 March: the period runs from the 11th to the 19th.
    const qint64 onTo = saved(entry(kReceipt, "R1", 8, QDate(2025, 3, 19)));
    // One day past the period, so the first list leaves it out, while R3 on the 11th and R1 on the
    // 19th are in: both end days count.
    saved(entry(kReceipt, "R2", 8, QDate(2025, 3, 20)));
    const qint64 onFrom = saved(entry(kReceipt, "R3", 9, QDate(2025, 3, 11)));
    saved(entry(kReceipt, "R4", 10, QDate(2025, 3, 15)));
    const qint64 ret = saved(entry(kReturn, "T1", 9, QDate(2025, 3, 15)));
    // R4 lies within the period, but without its vendor it is listed nowhere, not even when
    // searched for by number.
    db().exec(QStringLiteral("DELETE FROM Vendor WHERE V_Id = 10"));

    const auto keys = [](PickDialog& d) {
        QList<qint64> out;
        for (int row = 0; row < d.grid()->rowCount(); ++row)
            out << d.grid()->item(row, d.grid()->columnCount() - 1)->text().toLongLong();
        return out;
    };
    gStoreSearchKind = kReceipt;
    auto search = makeStoreSearch();
    EXPECT_EQ(keys(*search), (QList<qint64>{onTo, onFrom}));
    search->findChild<QLineEdit*>(QStringLiteral("txtVendorName"))->setText(QStringLiteral("dai"));
    search->search();
    // Daily Needs sorts before Dairy Farm, so R3 and T1 precede R1 and R2. The name search passes
    // over kind and period: T1 is a return and R2 is dated the 20th. R2 was saved right after R1,
    // hence onTo + 1.
    EXPECT_EQ(keys(*search), (QList<qint64>{onFrom, ret, onTo, onTo + 1})); // by vendor name
    search->findChild<QLineEdit*>(QStringLiteral("txtVendorName"))->clear();
    search->findChild<QLineEdit*>(QStringLiteral("txtReceiptNo"))->setText(QStringLiteral("R4"));
    search->search();
    EXPECT_EQ(keys(*search), QList<qint64>{});

    gStoreSearchKind = kReturn;
    auto returns = makeStoreSearch();
    EXPECT_EQ(keys(*returns), QList<qint64>{ret});
    returns->grid()->setCurrentCell(0, 1);
    returns->selectRow();
    EXPECT_EQ(gPickedStoreEntryId, QString::number(ret));
}

FO_DB_TEST_SUITE(StoreTest);
