#pragma once

#include "advanceentrystore.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// frm_teno_ADVANCE: money received ahead for a stay, one amount by one mode; no voucher is posted.
class AdvanceWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AdvanceWindow(QWidget* parent = nullptr);

    // "&Referesh", and after every save and delete.
    void newEntry();
    // "Search" beside the room: the stay as the picker hands it, empty when nothing was picked.
    void pickStay();
    void save();
    void searchEntry();
    void load(qint64 entryId);
    void deleteEntry();

private:
    void build();
    void buildHiddenLinePanel();
    AdvanceEntry entryOnScreen() const;

    AdvanceEntry m_loaded; // id, number, version and flag of the loaded entry; id 0 for a new one
    QPushButton* m_save = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_staySearch = nullptr;
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QLineEdit* m_room = nullptr;
    QLabel* m_guestName = nullptr;
    QLabel* m_stayId = nullptr;
    QLabel* m_guestId = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_receivedBy = nullptr;
    QLineEdit* m_reason = nullptr;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_instrument = nullptr;
    QLineEdit* m_authority = nullptr;
    QLineEdit* m_total = nullptr;
    // The misc-item line panel nothing shows.
    QWidget* m_linePanel = nullptr;
    QLineEdit* m_itemCode = nullptr;
    QLabel* m_itemName = nullptr;
    QLineEdit* m_itemPrice = nullptr;
    QLineEdit* m_itemTax = nullptr;
    QLineEdit* m_taxAmount = nullptr;
    QLineEdit* m_totalTax = nullptr;
    QString m_itemId;
};
