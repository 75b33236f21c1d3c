/*
 * Declares a dialog that edits one bill at a time: the entry boxes and the line grid hold what the
 * clerk sees, while m_bill holds what was loaded. The private methods that return lines or a bill
 * by value give the caller its own copy, separate from m_bill.
 */
#pragma once

#include "pettyexpense.h"

#include <QDialog>

// Forward declarations are enough because the class holds only pointers to these types. Code that
// calls into them needs their full headers.
class MarkedLineGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class WorkedFigures;

// frm_teno_pettyExp: a petty expense bill against a vendor, one line per expense head; not posted.
class PettyExpenseWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PettyExpenseWindow(QWidget* parent = nullptr);

    // "&Referesh", and after every save and delete.
    void newBill();
    void pickVendor();
    void pickHead();
    void selectLine(int line);
    void addOrChangeLine();
    void removeLine();
    void save();
    void searchBill();
    void load(qint64 billId);
    void deleteBill();

private:
    void build();
    void clearFields();
    void recomputeTotal();
    std::vector<PettyExpenseLine> linesOnScreen() const;
    PettyExpenseBill billOnScreen() const;

    PettyExpenseBill m_bill; // id, number, version and kept tax of the loaded bill
    // These are raw pointers, and the class declares no destructor to delete them. A widget put
    // here needs a Qt parent to be freed with the dialog.
    QPushButton* m_save = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_vendorSearch = nullptr;
    QPushButton* m_headSearch = nullptr;
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QLineEdit* m_vendorCode = nullptr;
    QLabel* m_vendorName = nullptr;
    QLabel* m_vendorId = nullptr;
    QLineEdit* m_headCode = nullptr;
    QLabel* m_headName = nullptr;
    QLabel* m_headId = nullptr;
    QLabel* m_selectedLine = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_amount = nullptr;
    WorkedFigures* m_figures = nullptr;
    QLineEdit* m_detail = nullptr;
    QLineEdit* m_taxPercent = nullptr;
    QLineEdit* m_taxAmount = nullptr;
    MarkedLineGrid* m_grid = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_totalTax = nullptr;
};
