#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// chartform, "Other Utilities": the stays' rate from their bills, and the guarded data wipe.
class OtherUtilitiesWindow : public QDialog
{
    Q_OBJECT

public:
    explicit OtherUtilitiesWindow(QWidget* parent = nullptr);

    void updateRates(); // CmdResrvRateUpdate
    void wipe();        // Command4

private:
    QPushButton* m_rates = nullptr;
    QLabel* m_progress = nullptr; // how far the rate update has got
};
