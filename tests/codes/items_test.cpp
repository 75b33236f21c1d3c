#include "outletsfixture.h"

#include "codes/handoffs.h"
#include "codes/itemmasterwindow.h"
#include "codes/outletforms.h"
#include "shell/commandhandover.h"

namespace {

class ItemsTest : public OutletsTest
{
protected:
    void workFor(qint64 id, const char* code, const char* name)
    {
        gActiveChannelId = id;
        gActiveChannelCode = QString::fromLatin1(code);
        gActiveChannelName = QString::fromLatin1(name);
    }

    qint64 addMenuItem(const QString& code, qint64 outlet)
    {
        return db().insertReturningKey(
            QStringLiteral("INSERT INTO menu (food_Code, food_Name, price, tax, unit, VatPercent, channelid) "
                           "VALUES (?, ?, 10, 5, 1, NULL, ?)"),
            {code, code, outlet}, QStringLiteral("food_ID"));
    }
};

} // namespace

TEST_P(ItemsTest, MenuChecksItsBoxesInOrder)
{
    workFor(5, "RS", "Room Service");
    ItemMasterWindow w(ItemMasterWindow::Kind::Menu);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Item List for Room Service (RS)"));
    addMenuItem(QStringLiteral("TEA"), 6);
    struct Case
    {
        const char* code;
        const char* vat;
        const char* service;
        const char* notice; // nullptr: saved
    };
    const Case cases[] = {
        {"", "5", "10", "Food code should not be blank"},
        {"soup", "-1", "10", "Vat percent should not be blank"},
        {"soup", "5", "0", "Service charges should not be blank"},
        {"soup", "5", "", "Service charges should not be blank"},
        {"tea", "5", "10", "Code already exist."}, // another outlet's code
        {"soup", "0", "10", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.vat + " " + c.service);
        m_ui.clear();
        type(w, "txtFoodCode", QString::fromLatin1(c.code));
        type(w, "txtVat", QString::fromLatin1(c.vat));
        type(w, "txtTax", QString::fromLatin1(c.service));
        w.save();
        if (c.notice)
            EXPECT_EQ(m_ui.texts(), QStringList{QString::fromLatin1(c.notice)});
        else
            EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    }
    EXPECT_TRUE(db().first(QStringLiteral("SELECT * FROM menu WHERE food_Code = 'SOUP' AND VatPercent = 0"))
                    .has_value());
}

TEST_P(ItemsTest, MenuCodeSavedWithoutLeavingItsBoxIsUpperCasedIntoTheName)
{
    workFor(5, "RS", "Room Service");
    ItemMasterWindow w(ItemMasterWindow::Kind::Menu);
    EXPECT_FALSE(find<QComboBox>(w, "cmbChannelId")->isEnabled());
    EXPECT_EQ(find<QComboBox>(w, "cmbChannelId")->currentText(), QStringLiteral("Room Service"));
    type(w, "txtTax", QStringLiteral("10"));
    // Saved by the button's shortcut: the code box is never left.
    type(w, "txtFoodCode", QStringLiteral(" dal fry "));
    find<QPushButton>(w, "cmdAdd")->click();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    const Row dish = row(QStringLiteral("SELECT * FROM menu"));
    EXPECT_EQ(dish.text(QStringLiteral("food_Code")), QStringLiteral("DAL FRY"));
    EXPECT_EQ(dish.text(QStringLiteral("food_Name")), QStringLiteral("DAL FRY"));
    EXPECT_EQ(dish.integer(QStringLiteral("channelid")), 5);
    EXPECT_EQ(dish.integer(QStringLiteral("id")), 7);
}

TEST_P(ItemsTest, TheKitchenWorksOnTheRoomServiceMenu)
{
    const qint64 soup = addMenuItem(QStringLiteral("SOUP"), 5);
    addMenuItem(QStringLiteral("BEER"), 6);
    workFor(7, "KIT", "Kitchen");
    ItemMasterWindow w(ItemMasterWindow::Kind::Menu);
    QStringList listed;
    m_ui.onModal(QStringLiteral("frm_teno_MenuSearch"), [&](QDialog& dialog) {
        auto& pick = static_cast<PickDialog&>(dialog);
        listed = column(pick, 1);
        pick.grid()->setCurrentCell(0, 1);
        pick.selectRow();
        return int(QDialog::Accepted);
    });
    w.search();
    EXPECT_EQ(listed, QStringList{"SOUP"});
    EXPECT_EQ(w.heldKey(), soup);
    EXPECT_EQ(find<QLineEdit>(w, "txtVat")->text(), QStringLiteral("0")) << "a Null VAT loads 0";
    EXPECT_TRUE(gKotSearchChannelId.isEmpty());
    type(w, "txtPrice", QStringLiteral("12.5"));
    m_ui.answerNext(UiService::Answer::Yes);
    w.save();
    const Row dish = row(QStringLiteral("SELECT * FROM menu WHERE food_ID = ?"), {soup});
    EXPECT_EQ(dish.integer(QStringLiteral("channelid")), 5)
        << "outlet 7 lists 5's dishes: it saves them there";
    EXPECT_EQ(dish.money(QStringLiteral("price")).toText(), QStringLiteral("12.5"));
    EXPECT_EQ(dish.real(QStringLiteral("VatPercent")), 0.0);

    // Named by the outlet's dishes, an outlet cannot be deleted: the first dish holds it.
    m_ui.clear();
    EXPECT_EQ(InUse(db(), channelMasterForm()).deleteHolder(5, {}),
              QStringLiteral("Menu Master: SOUP (SOUP)"));
}

TEST_P(ItemsTest, MiscItemsGoToTheChosenOutletAndKeepTheirOwn)
{
    workFor(2, "LAU", "Laundary");
    ItemMasterWindow w(ItemMasterWindow::Kind::Misc);
    auto* outlets = find<QComboBox>(w, "cmbChannelId");
    EXPECT_EQ(outlets->currentText(), QStringLiteral("Laundary"));
    QStringList listed;
    for (int i = 0; i < outlets->count(); ++i)
        listed << outlets->itemText(i);
    EXPECT_EQ(listed, (QStringList{"", "Extra Bed", "Laundary", "Telephone Charges"}));

    type(w, "txtFoodCode", QStringLiteral("shirt"));
    type(w, "txtFoodName", QStringLiteral("Shirt"));
    outlets->setCurrentIndex(0);
    w.save();
    EXPECT_EQ(m_ui.texts(), QStringList{"Cahnnel name should not be blank"});
    choose(w, "cmbChannelId", QStringLiteral("Telephone Charges"));
    type(w, "txtPrice", QStringLiteral("25"));
    type(w, "txtTax", QStringLiteral("5"));
    m_ui.clear();
    w.save();
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    const Row shirt = row(QStringLiteral("SELECT * FROM Misc_items"));
    EXPECT_EQ(shirt.integer(QStringLiteral("channelid")), 3);
    EXPECT_EQ(shirt.text(QStringLiteral("Misc_items_Code")), QStringLiteral("shirt"));

    // The laundry window's search lists none of it; an unfiltered pick loads it under its own outlet
    // and hands back what the misc windows read.
    QStringList found;
    m_ui.onModal(QStringLiteral("frm_teno_MiscSearch"), [&](QDialog& dialog) {
        auto& pick = static_cast<PickDialog&>(dialog);
        found << dialog.windowTitle() + QStringLiteral(": ") + column(pick, 1).join(u'|');
        return int(QDialog::Rejected);
    });
    w.search();
    EXPECT_EQ(found, QStringList{"SEARCHING FOR Laundary (LAU): "});
    gMiscSearchChannelId.clear();
    auto search = makeMiscSearch();
    auto& pick = static_cast<PickDialog&>(*search);
    pick.grid()->setCurrentCell(0, 1);
    ASSERT_TRUE(pick.selectRow());
    EXPECT_EQ(
        (QStringList{gPickedItemId, gPickedItemCode, gPickedItemName, gPickedItemPrice, gPickedItemTax}),
        (QStringList{QString::number(shirt.integer(QStringLiteral("Misc_items_ID"))), "shirt", "Shirt",
                     "25.00", "5"}));
    w.LoadPickedRecord();
    EXPECT_EQ(outlets->currentText(), QStringLiteral("Telephone Charges"));
}

TEST_P(ItemsTest, MiscItemPickerSearchesEveryOutletFromItsHiddenFrame)
{
    for (const auto& [code, name, outlet] :
         {std::tuple{"C1", "Shirt wash", 2}, std::tuple{"C2", "Shoe polish", 2},
          std::tuple{"C3", "Shave kit", 4}, std::tuple{"C4", "Towel", 4}})
        db().exec(
            QStringLiteral("INSERT INTO Misc_items (Misc_items_Code, Misc_items_Name, price, tax, channelid) "
                           "VALUES (?, ?, 12.5, 5, ?)"),
            {QString::fromLatin1(code), QString::fromLatin1(name), outlet});
    gMiscSearchChannelId = QStringLiteral("2");
    auto dialog = makeMiscSearch();
    gMiscSearchChannelId.clear();
    auto& pick = static_cast<PickDialog&>(*dialog);
    EXPECT_EQ(column(pick, 1), (QStringList{"C1", "C2"}));
    pick.show();
    for (const char* name : {"txtCode", "txtDescription", "cmdSearch"})
        EXPECT_FALSE(find<QWidget>(pick, name)->isVisible()) << name;

    struct Case
    {
        const char* code;
        const char* name;
        QStringList codes;
    };
    const Case cases[] = {
        {"C3", "", {"C3"}},                    // another outlet's item
        {"", "Sh", {"C3", "C1", "C2"}},        // by name, in name order
        {"", "", {"C1", "C2", "C3", "C4"}},    // every item of every outlet
        {"C1", "Sh", {"C1", "C2", "C3", "C4"}} // both filled: the list stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.name);
        type(pick, "txtCode", QString::fromLatin1(c.code));
        type(pick, "txtDescription", QString::fromLatin1(c.name));
        pick.search();
        EXPECT_EQ(column(pick, 1), c.codes);
    }

    // An item found by a search hands back what the opening list would.
    type(pick, "txtCode", QStringLiteral("C3"));
    type(pick, "txtDescription", QString());
    pick.search();
    pick.grid()->setCurrentCell(0, 1);
    ASSERT_TRUE(pick.selectRow());
    EXPECT_EQ((QStringList{gPickedItemCode, gPickedItemName, gPickedItemPrice, gPickedItemTax}),
              (QStringList{"C3", "Shave kit", "12.50", "5"}));
    for (QString* v :
         {&gPickedItemCode, &gPickedItemId, &gPickedItemName, &gPickedItemPrice, &gPickedItemTax})
        v->clear();
}

FO_DB_TEST_SUITE(ItemsTest);
