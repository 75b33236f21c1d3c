#include "kitchenfixture.h"

#include "kitchen/kitchenpicks.h"
#include "kitchen/recipepickers.h"
#include "kitchen/recipestore.h"
#include "kitchen/recipewindow.h"

#include "common/chooseonlylist.h"
#include "common/markedlinegrid.h"
#include "shell/commandhandover.h"
#include "support/scriptedui.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class RecipeTest : public KitchenTest
{
protected:
    void SetUp() override
    {
        KitchenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().exec(
            QStringLiteral("INSERT INTO Raw_Material_kitchen (Raw_material_ID, I_Code, I_Name, Unit, Price) "
                           "VALUES (70, 'MILK', 'Milk', 'l', 40), (71, 'SUGAR', 'Sugar', 'kg', 45), "
                           "(72, 'SALT', 'Salt', 'kg', 20)"));
    }

    static void click(QWidget& w, const char* name)
    {
        auto* button = w.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        button->click();
    }
    static void type(QWidget& w, const char* name, const char* text)
    {
        w.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    }
    static MarkedLineGrid& grid(QWidget& w)
    {
        return *w.findChild<MarkedLineGrid*>(QStringLiteral("MSflxBOM"));
    }

    void addLine(RecipeWindow& w, const char* raw, const char* quantity, const char* sub)
    {
        w.chooseRawMaterial(QString::fromLatin1(raw));
        type(w, "txtQuantity", quantity);
        type(w, "txtSubAmount", sub);
        click(w, "cmdAddChange");
    }

    // The stored lines of the item's recipe: "serial:material:quantity:sub", material "-" for Null.
    QStringList storedLines(qint64 foodId)
    {
        QStringList out;
        for (const Row& r :
             db().select(QStringLiteral("SELECT d.serialrecord, d.Raw_material_ID, d.quantity, "
                                        "d.sub_amount FROM Receipe_BOM_detail d INNER JOIN "
                                        "Receipe_BOM b ON b.receipe_id = d.receipe_id "
                                        "WHERE b.Food_Id = ? ORDER BY d.serialrecord"),
                         {foodId}))
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(r.integer(QStringLiteral("serialrecord")))
                       .arg(r.isNull(QStringLiteral("Raw_material_ID"))
                                ? QStringLiteral("-")
                                : QString::number(r.integer(QStringLiteral("Raw_material_ID"))))
                       .arg(r.real(QStringLiteral("quantity")))
                       .arg(r.real(QStringLiteral("sub_amount")));
        return out;
    }

    // Which items the recipe search's opening list flags as having no recipe.
    QStringList flaggedCodes()
    {
        QStringList out;
        for (const PickRow& row : RecipeStore::searchRows(db(), {}))
            if (row.flagged)
                out << row.cells.value(0);
        return out;
    }

    ScriptedUi m_ui;
};

} // namespace

TEST_P(RecipeTest, ANewRecipeStoresKeptLinesByGridRowWithBlankSubAsZeroAndUnknownMaterialsAsNull)
{
    gPickedFoodId = 2; // as the food picker leaves it
    RecipeWindow w;
    EXPECT_EQ(w.findChild<ChooseOnlyList*>(QStringLiteral("cmbFoodId"))->text(), QStringLiteral("SOUP"));
    EXPECT_EQ(grid(w).lineCount(), 0);

    addLine(w, "MILK", "0.5", "20");
    addLine(w, "SUGAR", "0.1", "4.5");
    addLine(w, "SALT", "0.02", "");
    addLine(w, "MILK", "0.25", "10"); // a material may stand twice
    w.selectLine(2);
    click(w, "cmdRemove");
    EXPECT_TRUE(grid(w).isRemoved(2));
    // The salt goes from the master before the save.
    db().exec(QStringLiteral("DELETE FROM Raw_Material_kitchen WHERE Raw_material_ID = 72"));
    click(w, "cmdSave");
    EXPECT_EQ(storedLines(2), (QStringList{"1:70:0.5:20", "3:-:0.02:0", "4:70:0.25:10"}));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT receipe_id FROM Receipe_BOM WHERE Food_Id = 2")).toLongLong(), 2);
    EXPECT_EQ(grid(w).lineCount(), 0); // cleared after the commit
}

TEST_P(RecipeTest, LineRefusalsComeInOrderAndAChangeRestoresARemovedLine)
{
    RecipeWindow w;
    struct Case
    {
        const char* food;
        const char* raw;
        const char* quantity;
        const char* notice;
    };
    for (const Case& c : {Case{"", "MILK", "1", "Food id should not be blank"},
                          Case{"TEA", "", "1", "Raw material id should not be blank"},
                          Case{"TEA", "MILK", "", "Quantity should not be blank"},
                          Case{"TEA", "MILK", "0", "Quantity should not be blank"}}) {
        w.findChild<ChooseOnlyList*>(QStringLiteral("cmbFoodId"))->setText(QString::fromLatin1(c.food));
        w.chooseRawMaterial(QString::fromLatin1(c.raw));
        type(w, "txtQuantity", c.quantity);
        click(w, "cmdAddChange");
        EXPECT_EQ(m_ui.lastText(), QString::fromLatin1(c.notice)) << c.food << c.raw << c.quantity;
    }
    w.chooseItem(QStringLiteral("TEA"));
    ASSERT_EQ(grid(w).lineCount(), 2);
    EXPECT_EQ(grid(w).cell(1, 2), QStringLiteral("MILK")); // by serial, with today's code
    w.selectLine(1);
    click(w, "cmdRemove");
    w.selectLine(1);
    type(w, "txtQuantity", "0.02");
    click(w, "cmdAddChange");
    EXPECT_FALSE(grid(w).isRemoved(1));
    EXPECT_EQ(grid(w).cell(1, 3), QStringLiteral("0.02"));
    EXPECT_EQ(grid(w).cell(1, 5), QString());
}

TEST_P(RecipeTest, ASaveOverALoadedRecipeReplacesItsLinesUnlessAnotherDeskChangedIt)
{
    RecipeWindow w;
    w.chooseItem(QStringLiteral("TEA"));
    addLine(w, "SALT", "0.001", "0");
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdSave");
    EXPECT_EQ(storedLines(1), (QStringList{"1:70:0.01:0", "2:71:0.2:1.5", "3:72:0.001:0"}));

    w.chooseItem(QStringLiteral("TEA"));
    w.selectLine(3);
    click(w, "cmdRemove");
    auto other = openSecondConnection();
    other->exec(
        QStringLiteral(
            "UPDATE Receipe_BOM SET date_of_mod = ?, row_version = row_version + 1 WHERE Food_Id = 1"),
        {QDateTime(QDate(2030, 1, 1), QTime(1, 0))});
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdSave");
    EXPECT_EQ(m_ui.messages().back().icon, UiService::Icon::None);
    EXPECT_EQ(m_ui.lastText(), kStampRefusal);
    EXPECT_EQ(storedLines(1).size(), 3);
    EXPECT_EQ(grid(w).lineCount(), 3); // the refusal keeps the entries

    // A header deleted elsewhere is refused the same way, not written again.
    other->exec(QStringLiteral("DELETE FROM Receipe_BOM WHERE Food_Id = 1"));
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdSave");
    EXPECT_EQ(m_ui.lastText(), kStampRefusal);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Receipe_BOM")).toInt(), 0);
}

TEST_P(RecipeTest, ANewRecipeIsRefusedWhenAnotherDeskGaveTheItemOneMeanwhile)
{
    Recipe r;
    r.foodId = 1; // the item has recipe 1 already
    r.lines = {{1, QStringLiteral("MILK"), 1, 0}};
    EXPECT_EQ(RecipeStore::save(db(), r), kStampRefusal);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Receipe_BOM")).toInt(), 1);
}

TEST_P(RecipeTest, DeleteAndRecreateDrawAFreshKeyAndTheSearchFlagsItemsWithoutARecipe)
{
    EXPECT_EQ(flaggedCodes(), (QStringList{"CLUB", "SOUP"}));
    RecipeWindow w;
    w.chooseItem(QStringLiteral("SOUP"));
    addLine(w, "MILK", "1", "2");
    click(w, "cmdSave");
    EXPECT_EQ(flaggedCodes(), (QStringList{"CLUB"}));

    w.chooseItem(QStringLiteral("TEA"));
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdDelete");
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM Receipe_BOM_detail WHERE receipe_id = 1")).toInt(),
        0);
    EXPECT_EQ(w.findChild<ChooseOnlyList*>(QStringLiteral("cmbFoodId"))->text(), QStringLiteral("TEA"));
    EXPECT_EQ(flaggedCodes(), (QStringList{"CLUB", "TEA"}));
    addLine(w, "SUGAR", "3", "1");
    click(w, "cmdSave");
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT receipe_id FROM Receipe_BOM WHERE Food_Id = 1")).toLongLong(), 3);
    EXPECT_EQ(storedLines(1), (QStringList{"1:71:3:1"}));

    // Searched rows carry no flag; an empty search is refused.
    auto search = makeRecipeSearch();
    search->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->setText(QStringLiteral("c"));
    search->search();
    ASSERT_EQ(search->grid()->rowCount(), 1);
    EXPECT_EQ(search->grid()->item(0, 1)->text(), QStringLiteral("CLUB"));
    EXPECT_EQ(search->grid()->item(0, 1)->background().style(), Qt::NoBrush);
    search->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->clear();
    search->search();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Please eneter some related record to search"));
    search->grid()->setCurrentCell(0, 1);
    search->selectRow();
    EXPECT_EQ(gPickedBomId, QStringLiteral("3"));
    EXPECT_EQ(gPickedBomFoodCode, QStringLiteral("CLUB"));
}

FO_DB_TEST_SUITE(RecipeTest);
