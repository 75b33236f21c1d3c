#pragma once

#include <QWidget>

class QDateEdit;
class QTableWidget;

// The bills of a period classified by mode of payment; a mode row's click breaks it down by room type.
class ConsolidatedBillsWindow : public QWidget
{
public:
    explicit ConsolidatedBillsWindow(QWidget* parent = nullptr);

private:
    void refresh();
    void modeClicked(int row);

    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QTableWidget* m_modes = nullptr;
    QTableWidget* m_roomTypes = nullptr;
};
