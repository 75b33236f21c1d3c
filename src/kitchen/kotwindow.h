#pragma once

#include "kotchecks.h"
#include "kotticket.h"

#include "ledger/postingsetup.h"

#include <QDialog>
#include <QStringList>

class MarkedLineGrid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;
class WorkedFigures;

// The kitchen ticket window and its supplementary form, one class: the supplementary window has
// no outlet, mode, book number, VAT, remarks, voucher or consumption, picks items through the food
// search with a live food-code box, numbers its tickets over all of them and prints only the report.
class KotWindow : public QDialog
{
    Q_OBJECT

public:
    enum class Kind
    {
        Main,          // frm_teno_KOT
        Supplementary, // frm_teno_KOTSupp
    };

    // The main window's outlet comes from the working outlet (gActiveChannelId, ...).
    explicit KotWindow(Kind kind, QWidget* parent = nullptr);
    ~KotWindow() override;

    // The main window while one is open, for the food search.
    static KotWindow* openMain();

    QString rightsKey() const;
    Kind kind() const { return m_kind; }
    std::optional<qint64> currentKotId() const { return m_loaded.id; }

    // "&Referesh": an empty ticket for the next entry.
    void refresh();
    // display_record.
    void loadTicket(qint64 kotId);
    void setMode(KotMode mode);
    // The item list's entry at row (Enter in the list).
    void pickListedItem(int row);
    void addOrChangeLine();
    void editLine(int line);
    void removeLine();
    void save();
    void remove();
    void print();
    void searchTickets();
    // The food search's pick: service amount and amount of the line editor, the service subtracted.
    void calculateTaxAmount();

private:
    void build();
    void buildHeader(QGridLayout* grid);
    void buildLineEntry(QGridLayout* grid);
    void buildFooter(QGridLayout* grid);
    void clearFields();
    void setupGrid();
    void showItemList();
    void searchFood();
    void foodCodeLeft();
    void searchStay();
    void showWaiter();
    void showTable();
    void showAccountName();
    // The line editor's service amount, amount and VAT, each from the boxes it comes from.
    void declareLineFigures();
    void recomputeTotals();
    // The net of what the boxes show, after a discount typed by hand.
    void showNet();
    void fillEditorFromLine(int line);
    void showTicket(const KotTicket& t);
    KotTicket ticketOnScreen() const;
    void focusField(KotField field);
    QStringList textTicket() const;
    // The ticket and the report each ask the print right of the ticket as they run.
    void printReport(qint64 kotId);
    bool allowsPrint(qint64 kotId) const;
    bool main() const { return m_kind == Kind::Main; }

    Kind m_kind;
    std::optional<qint64> m_outletId;
    QString m_outletName;
    QString m_outletCode;
    PostingSetup m_setup;
    KotTicket m_loaded; // the loaded ticket's id, version, lock; empty for a new one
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
    QLineEdit* m_voucherNo = nullptr;
    QComboBox* m_mode = nullptr;
    QComboBox* m_waiter = nullptr;
    QLabel* m_waiterName = nullptr;
    QComboBox* m_table = nullptr;
    QLabel* m_tableName = nullptr;
    QLineEdit* m_room = nullptr;
    QPushButton* m_staySearch = nullptr;
    QLabel* m_guestName = nullptr;
    QLabel* m_stayId = nullptr;  // hidden
    QLabel* m_guestId = nullptr; // hidden
    QList<QWidget*> m_stayGroup;
    QLineEdit* m_account = nullptr;
    QLabel* m_accountName = nullptr;
    QList<QWidget*> m_accountGroup;
    QLineEdit* m_card = nullptr;
    QList<QWidget*> m_cardGroup;
    QCheckBox* m_complimentary = nullptr;
    QCheckBox* m_separate = nullptr;
    QLineEdit* m_foodCode = nullptr;
    QPushButton* m_itemSearch = nullptr;
    QLabel* m_itemName = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_servicePercent = nullptr;
    QLineEdit* m_service = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_vatPercent = nullptr;
    QLineEdit* m_vat = nullptr;
    QCheckBox* m_lineComplimentary = nullptr;
    MarkedLineGrid* m_grid = nullptr;
    QLineEdit* m_totalService = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_discountPercent = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_totalVat = nullptr;
    QLineEdit* m_net = nullptr;
    QLineEdit* m_remarks = nullptr;
    WorkedFigures* m_figures = nullptr;
    QFrame* m_listFrame = nullptr;
    QListWidget* m_list = nullptr;
};
