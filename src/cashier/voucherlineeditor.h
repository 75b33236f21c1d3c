#pragma once

#include "receiptvoucherstore.h"

#include "common/money.h"

#include <QObject>

#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

// The amount lines of a receipt or payment as the voucher windows and the receipt dialog enter them:
// the line boxes with their mode list, the grid MSflx_toDOevents, and "Add/C&hange", "&New" and
// "Remo&ve". The host lays out lineForm() and grid() and reads the lines back.
class VoucherLineEditor : public QObject
{
    Q_OBJECT

public:
    // Grid columns; the final column is only there when the editor keeps the line's final mark.
    enum Column
    {
        SerialColumn,
        AmountColumn,
        ReasonColumn,
        ModeColumn,
        InstrumentColumn,
        AuthorityColumn,
        ModeCodeColumn,
        RemovedColumn,
        FinalColumn,
    };

    struct Options
    {
        bool payment = false;    // captions of a payment, else of a receipt
        bool finalMark = true;   // the line's "Final payment" box and the grid's "Adv./Final" column
        bool reasonShown = true; // the reason box txtTax, captioned "Reason"
    };

    VoucherLineEditor(QWidget* host, Options options);

    QFormLayout* lineForm() const { return m_form; }
    QTableWidget* grid() const { return m_grid; }
    QLineEdit* amountBox() const { return m_amount; }
    QLineEdit* reasonBox() const { return m_reason; }

    // Empties the grid to one empty row, refills the modes with "Cash" chosen and clears the boxes.
    void reset();
    // "&New": empties the line boxes, the account and the selected line ("Cash" chosen).
    void clearFields();
    // Shows stored lines, numbered 1, 2, 3 as listed.
    void show(const std::vector<StoredReceiptLine>& lines);
    // The lines to save: those not removed and with an amount, in grid order.
    std::vector<StoredReceiptLine> lines() const;
    // The lines' total, removed ones left out.
    Money total() const;
    // Whether a line was added, changed or removed since the grid was emptied or showed stored lines,
    // or an amount is typed in the line boxes: what emptying the editor would lose.
    bool hasTypedLines() const;

Q_SIGNALS:
    void totalChanged(const Money& total);

private:
    void showFieldsOfMode();
    void selectRow(int row);
    void addOrChange();
    void remove();
    void pickAccount();
    int lastRow() const;
    void appendEmptyRow();
    void setRow(int row, const StoredReceiptLine& line, const QString& finalMark);

    QWidget* m_host;
    Options m_options;
    QFormLayout* m_form = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_reason = nullptr;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_instrument = nullptr;
    QLineEdit* m_authority = nullptr;
    QLineEdit* m_account = nullptr;
    QLabel* m_accountName = nullptr;
    QWidget* m_accountSearch = nullptr;
    QCheckBox* m_lineFinal = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_selected = nullptr; // lblid: the grid row being changed
    bool m_linesTyped = false;
};
