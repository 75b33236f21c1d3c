#pragma once

#include <QWidget>

#include <vector>

class QDateEdit;
class QListWidget;
class QPushButton;

// frm_mobel_Consumption: prints the day-by-day stock of the chosen raw materials.
class StockStatusWindow : public QWidget
{
    Q_OBJECT

public:
    explicit StockStatusWindow(QWidget* parent = nullptr);

    void AddFoodList();
    void print();

private:
    bool mayPrint() const;

    std::vector<qint64> m_ids; // parallel to the material list
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QListWidget* m_materials = nullptr;
    QPushButton* m_print = nullptr;
};
