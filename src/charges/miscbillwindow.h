#pragma once

#include "miscbill.h"

#include "ledger/postingsetup.h"

#include <QDialog>

class MarkedLineGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;
class WorkedFigures;

// The misc bill window and its older form, one class: the older window has no mode, book number,
// account, card or voucher number, picks items through the item picker and prints only the report.
class MiscBillWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Kind
    {
        Current, // frm_teno_MisExp
        Older,   // frm_teno_MisExpSupp
    };

    // The outlet comes from the working outlet (gActiveChannelId, ...).
    explicit MiscBillWindow(Kind kind, QWidget* parent = nullptr);

    QString rightsKey() const;
    qint64 currentBillId() const { return m_bill.id; }

    void newBill();
    void loadBill(qint64 billId);
    void setMode(MiscBillMode mode);
    void addOrChangeLine();
    void editLine(int line);
    void removeLine();
    void save();
    void remove();
    void print();
    // The item list's entry at row (Enter in the list).
    void pickListedItem(int row);

private:
    void build();
    void buildHeader(class QGridLayout* grid);
    void buildLineEntry(class QGridLayout* grid);
    void buildFooter(class QGridLayout* grid);
    void clearFields();
    void showItemList();
    void searchItem();
    void searchStay();
    void searchAccount();
    // The line's tax amount and amount, from its price, quantity and the item's tax percent.
    void declareLineFigures();
    void recomputeTotals();
    // The net of what the boxes show, after a discount typed by hand.
    void showNet();
    void showBill();
    bool checkBeforeSave();
    MiscBill billOnScreen() const;
    int lineCountOnScreen() const;
    // Both ask the print right of the bill as they run.
    void printTicket();
    void printReport(qint64 billId);
    bool allowsPrint(qint64 billId) const;

    Kind m_kind;
    qint64 m_outletId = 0;
    QString m_outletName;
    QString m_outletCode;
    PostingSetup m_setup;
    MiscBill m_bill; // the loaded bill's id, version, lock and stay
    QString m_itemId;
    int m_editedLine = 0;
    std::vector<qint64> m_listedItems;

    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_print = nullptr;
    QCheckBox* m_preview = nullptr;
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QLineEdit* m_bookNo = nullptr;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_room = nullptr;
    QPushButton* m_staySearch = nullptr;
    QLabel* m_guestName = nullptr;
    QList<QWidget*> m_stayGroup;
    QLineEdit* m_account = nullptr;
    QLabel* m_accountName = nullptr;
    QList<QWidget*> m_accountGroup;
    QLineEdit* m_card = nullptr;
    QList<QWidget*> m_cardGroup;
    QCheckBox* m_complimentary = nullptr;
    QCheckBox* m_separate = nullptr;
    QLineEdit* m_voucherNo = nullptr;
    QLineEdit* m_itemCode = nullptr;
    QPushButton* m_itemSearch = nullptr;
    QLabel* m_itemName = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_tax = nullptr;
    QLineEdit* m_taxAmount = nullptr;
    QLineEdit* m_detail = nullptr;
    MarkedLineGrid* m_grid = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_totalTax = nullptr;
    QLineEdit* m_discountPercent = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_net = nullptr;
    WorkedFigures* m_figures = nullptr;
    QFrame* m_listFrame = nullptr;
    QListWidget* m_list = nullptr;
};
