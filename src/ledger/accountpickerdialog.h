#pragma once

#include "chartofaccounts.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

// frm_teno_Account, "Account Search": picks one account out of the chart of accounts and hands its
// code, name and key back in gPickedAccountCode, gPickedAccountName and gPickedAccountId.
class AccountPickerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AccountPickerDialog(QWidget* parent = nullptr);

    // The header row and the column widths.
    void FormatSearchGrid();
    // The whole chart in name order.
    void FillSearchGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fill(ChartOfAccounts::Order order);
    void sizeColumns();
    void search();
    void pick();
    void sort();

    QTableWidget* m_grid;
    QLineEdit* m_code;
    QLineEdit* m_name;
};
