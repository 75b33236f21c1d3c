#pragma once

#include "bookingreceipts.h"

#include "common/money.h"

#include <QChar>
#include <QDate>
#include <QDialog>

#include <optional>

class ElidedLabel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimeEdit;
struct StoredReceipt;
class VoucherLineEditor;

// frm_teno_payment_bill: the modal dialog in which money taken for a stay or a bill is entered line
// by line. It writes no receipt: "&Add" hands the header and the lines back to the caller (the
// receipt hand-over values); only "&Delete" writes, voiding the voucher on show. Opened from a bill,
// it starts from that bill's own final voucher of the day (or empty, for a voucher of the day) and
// reaches no other.
class ReceiptDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ReceiptDialog(QWidget* parent = nullptr);

private:
    void buildControls();
    void refresh();
    void refreshAsked();
    void showVoucher(qint64 voucherId);
    void readBookingBasis();
    void showBookingAdvance();
    void computeTotal();
    void pickStay();
    void searchVoucher();
    void addAndClose();
    void deleteVoucher();
    bool bookingMoneyShown() const;
    bool deleteBookingMoney();
    bool payBackAdvance();
    void exitAsked();
    // The lines handed back as money taken on `today`, dated `day` at `time`.
    void returnLines(const QDate& today, const QDate& day, const QTime& time);
    // The day offered at clearing still in the box after midnight: the money is of today.
    bool offeredDayPassed(const QDate& today) const;
    Money total() const;

    QChar m_kind;
    Money m_amountDue;
    bool m_separateBill = false;
    qint64 m_stayIdIn = 0;
    bool m_forBill = false;
    std::optional<qint64> m_billVoucher; // the bill's own final voucher of the kind, side and day
    std::optional<qint64> m_shownVoucher;
    QDate m_shownDate;           // the day of the voucher on show
    QDate m_dateOffered;         // the day the date box was given when the dialog was cleared
    BookingReceiptBasis m_basis; // the handed stay's booking receipt as found
    // The booking's advance is changed by a voucher of the day it is saved: its day is not typed.
    bool m_changeOfTheDay = false;

    QLineEdit* m_voucherNo = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QLineEdit* m_room = nullptr;
    ElidedLabel* m_guestName = nullptr;
    QCheckBox* m_headFinal = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_receivedBy = nullptr;
    QLineEdit* m_total = nullptr;
    QLabel* m_amountToAdjust = nullptr;
    QLabel* m_balance = nullptr;
    VoucherLineEditor* m_lines = nullptr;
    QLabel* m_billId = nullptr;  // lbl_hotelbillid
    QLabel* m_guestId = nullptr; // lblGuestId
    QLabel* m_stayId = nullptr;  // lblReservationId
};
