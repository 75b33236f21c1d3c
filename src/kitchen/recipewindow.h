#pragma once

#include "recipestore.h"

#include <QDialog>

class ChooseOnlyList;
class MarkedLineGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// frm_teno_ReceiptBOM: the raw materials one unit of a menu item consumes. The lines live in the
// grid until "&Save", which replaces the stored recipe whole.
class RecipeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RecipeWindow(QWidget* parent = nullptr);

    // A click on an entry of the item list or the raw material list.
    void chooseItem(const QString& code);
    void chooseRawMaterial(const QString& code);
    void selectLine(int line);
    void addOrChangeLine();
    void removeLine();
    void newLine();
    void save();
    void deleteRecipe();
    void searchRecipe();
    void refresh();
    void addRawMaterial();
    void addMenu();

private:
    void build();
    void fillFood();
    void fillRaw();
    void findFoodDetails();
    void fetchRecords();
    void findRawDetails();
    void clearRawPanel();
    void clearItemDetails();
    Recipe recipeOnScreen() const;

    qint64 m_foodId = 0;
    Recipe m_loaded; // key and version of the loaded recipe; key 0 while the item has none
    int m_selectedLine = 0;
    ChooseOnlyList* m_food = nullptr;
    ChooseOnlyList* m_raw = nullptr;
    QLabel* m_foodName = nullptr;
    QLabel* m_foodPrice = nullptr;
    QLabel* m_foodTax = nullptr;
    QLabel* m_foodUnit = nullptr;
    QLabel* m_rawName = nullptr;
    QLabel* m_rawQuantity = nullptr;
    QLabel* m_rawReorder = nullptr;
    QLabel* m_rawUnit = nullptr;
    QLabel* m_rawPrice = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_subAmount = nullptr;
    MarkedLineGrid* m_grid = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_search = nullptr;
};
