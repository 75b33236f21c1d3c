#pragma once

#include "storeentry.h"

#include <QDialog>

class ChooseOnlyList;
class MarkedLineGrid;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class WorkedFigures;

// frm_teno_StoreReceipt: raw materials received from a vendor or returned to one, the kind handed
// over in gStoreEntryKind. The lines live in the grid until "&Save".
class StoreWindow : public QDialog
{
    Q_OBJECT

public:
    explicit StoreWindow(QWidget* parent = nullptr);

    const StoreEntryKindInfo& kind() const { return m_kind; }
    // A click on an entry of the vendor list or the raw material list.
    void chooseVendor(const QString& code);
    void chooseRawMaterial(const QString& code);
    void selectLine(int line);
    void addOrChangeLine();
    void removeLine();
    void newLine();
    void save();
    void saveAsNew();
    void deleteEntry();
    void searchEntry();
    void load(qint64 entryId);
    void refresh();

private:
    void build();
    void fillRaw();
    void fillVendor();
    void recomputeTotal();
    void clearFields();
    // Rights, question and the store's save; true when committed.
    bool saveRecords();
    // "&Save": true when committed (the window is then cleared).
    bool saveShown();
    StoreEntry entryOnScreen() const;

    const StoreEntryKindInfo& m_kind;
    StoreEntry m_loaded; // key and version of the loaded entry; key 0 for a new one
    qint64 m_vendorId = 0;
    int m_selectedLine = 0;
    QLineEdit* m_entryNo = nullptr;
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    ChooseOnlyList* m_vendor = nullptr;
    QLabel* m_vendorName = nullptr;
    QLineEdit* m_poNumber = nullptr;
    QDateEdit* m_poDate = nullptr;
    ChooseOnlyList* m_raw = nullptr;
    QLabel* m_rawName = nullptr;
    QLabel* m_unit = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_amount = nullptr;
    WorkedFigures* m_figures = nullptr;
    MarkedLineGrid* m_grid = nullptr;
    QLineEdit* m_total = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_search = nullptr;
};
