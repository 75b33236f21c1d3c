#pragma once

#include "billwindowkind.h"
#include "finalreceipts.h"
#include "inhousebill.h"
#include "roombilldocument.h"
#include "stayopening.h"

#include "ledger/postingsetup.h"
#include "printing/reportdata.h"

#include <QDialog>
#include <QList>

#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class WorkedFigures;

// The bill window family: one class, configured by its member's descriptor. It shows a stay's bill
// (built, or saved and loaded), lets the cashier correct its days by hand, takes the final
// receipts, saves, deletes and prints; the stores do the reading and writing.
class BillWindow : public QDialog
{
    Q_OBJECT

public:
    // handedIds: the groups whose in-house rooms the in-house bill lists (none: every room), or the
    // stays whose bills the consolidated bill shows.
    explicit BillWindow(const BillWindowKind& kind, QWidget* parent = nullptr, QList<qint64> handedIds = {});

    const BillWindowKind& kind() const { return m_kind; }

    // OpenStayBill on gBillStayId: the chain's live bill, else a new build.
    void openStayBill();
    // LoadBill: the live saved bill.
    void loadBill(qint64 billId);
    // Re&fresh: an empty window.
    void refresh();

    // The day grid's and advance grid's mouse actions, by grid row (0 the first data row).
    void dayRowClicked(int row);
    void dayRowDoubleClicked(int row);
    void displayAllBills();
    void advanceRowDoubleClicked(int row);

    void addOrChange();
    void removeRow();
    void takeReceipts();
    void save();
    void remove();
    void print();
    void searchByBillNo();
    void searchByCheckIn();

    // The document as the window shows it.
    RoomBillDocument document() const;
    // The main and the separate bill's tables as the print hands them to their layouts.
    std::pair<ReportData, ReportData> printData(qint64 billId) const;

    // The in-house bill's room list: the choice empties the window, Calculate opens the stay.
    void fillInHouseRoomList();
    void roomChosen(int index);
    void calculate();

    // LoadConsolidatedBill over the handed stays.
    void loadConsolidated();

    // The bill windows' public tax step for editing: it does nothing, and nothing calls it.
    void calculateTaxesEditing();

private:
    void build();
    QGridLayout* buildHeader();
    QGridLayout* buildTotals();
    QGridLayout* buildEditor();
    void declareFooterFigures();
    void applyMemberBoxes();
    void applyRights();
    void clearBill();
    void clearRowEditor();
    void formatGrids();
    void showLines();
    void showAdvances(const Advances& advances);
    void showDocument(const RoomBillDocument& doc);
    void showFinals(BillSide side, const QString& caption, Money sum);
    void showPendingReceipt(BillSide side);
    void sumTotals();
    void sumBillTotal();
    void calculateNetTotal();
    void calculateDueOfTypedNet();
    void reopenStay();
    void resetBillWindow();
    QString labelCaption(const char* roomBillCaption) const;
    QLayout* buildRoomList();
    void openDetailViewer(const QList<int>& rows);
    void printBill(qint64 billId);
    bool checkBeforeSave(bool& printAfter);
    bool workedOutForThePickers();
    bool pickersMoved() const;
    std::optional<StayBillOpening> openedAtThePickers() const;
    bool asWorkedOut(const BuiltBill& again) const;
    bool discountHoldsAt(const BuiltBill& again);
    void checkOutSet();
    void refuseAsChanged(const BillStoreRefusal& refusal);
    void refuseNumber(const BillStoreRefusal& refusal);
    void showAsItNowStands();
    void holdFinal(BillSide side, const PendingReceipt& receipt);
    void takeTypedFoot(RoomBillDocument& doc) const;
    void setBillToEnabled(bool on);

    const BillWindowKind& m_kind;
    RoomBillDocument m_doc;
    QList<BillDayLine> m_workedOutLines; // the day lines as last worked out, before any edit by hand
    BillPostingContext m_posting;
    QList<qint64> m_roomIds; // RoomComboIds: -1 for the blank entry
    QList<qint64> m_handedIds;
    std::vector<InHouseRoomEntry> m_inHouse; // one per CMBrOOMLIST item
    QComboBox* m_roomList = nullptr;
    QPushButton* m_calculate = nullptr;

    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_displayAll = nullptr;
    QCheckBox* m_preview = nullptr;
    QCheckBox* m_printSeparate = nullptr;
    QCheckBox* m_billTo = nullptr;
    QCheckBox* m_receiptSeparate = nullptr;
    QCheckBox* m_bypassTax = nullptr;
    QLineEdit* m_billNo = nullptr;
    QDateTimeEdit* m_billDate = nullptr;
    QDateTimeEdit* m_checkIn = nullptr;
    QDateTimeEdit* m_checkOut = nullptr;
    QLabel* m_stayId = nullptr;
    QLabel* m_billId = nullptr;
    QLabel* m_chain = nullptr;
    QLineEdit* m_guestNo = nullptr;
    QLineEdit* m_guestName = nullptr;
    QLineEdit* m_address[3] = {};
    QLineEdit* m_billToName = nullptr;
    QLineEdit* m_billToAddress[3] = {};
    QLineEdit* m_grNo = nullptr;
    QLineEdit* m_description = nullptr;
    QTableWidget* m_days = nullptr;
    QTableWidget* m_advances = nullptr;

    // The totals area.
    QLineEdit* m_heads[7] = {}; // room service, mini bar, rent, telephone, laundry, misc, extra bed
    QLineEdit* m_roomServices = nullptr;
    QLineEdit* m_serviceRate = nullptr;
    QLineEdit* m_serviceCharge = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_luxuryRate = nullptr;
    QLineEdit* m_luxuryTax = nullptr;
    QLineEdit* m_salesRate = nullptr;
    QLineEdit* m_salesTax = nullptr;
    QLineEdit* m_discountRate = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_advance = nullptr;
    QLineEdit* m_grandTotal = nullptr;
    QLineEdit* m_roundOff = nullptr;
    QLineEdit* m_netPayable = nullptr;
    QLineEdit* m_balance = nullptr;
    QLineEdit* m_separateTotal = nullptr;
    QLineEdit* m_mainReceived = nullptr;     // txtrcpt
    QLineEdit* m_separateReceived = nullptr; // txtrcptsupp
    QLabel* m_mainCaption = nullptr;
    QLabel* m_separateCaption = nullptr;
    WorkedFigures* m_figures = nullptr;

    // The row editor.
    QDateEdit* m_rowDate = nullptr;
    QLabel* m_rowId = nullptr; // Lblid
    QComboBox* m_rowRoom = nullptr;
    QLineEdit* m_rowRent = nullptr;
    QLineEdit* m_rowRoomService = nullptr;
    QLineEdit* m_rowMiniBar = nullptr;
    QLineEdit* m_rowTelephone = nullptr;
    QLineEdit* m_rowLaundry = nullptr;
    QLineEdit* m_rowMisc = nullptr;
    QLineEdit* m_rowExtraBed = nullptr;
    QLineEdit* m_rowMales = nullptr;
    QLineEdit* m_rowFemales = nullptr;
    QLineEdit* m_rowChildren = nullptr;
    QLineEdit* m_rowServiceCharge = nullptr;
    QLineEdit* m_rowSalesTax = nullptr;
    QLineEdit* m_rowLuxuryTax = nullptr;
    QLineEdit* m_rowTotal = nullptr;
};
