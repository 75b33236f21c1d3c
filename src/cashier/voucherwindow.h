#pragma once

#include "voucherparty.h"

#include "ledger/postingsetup.h"

#include <QChar>
#include <QDateTime>
#include <QDialog>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class VoucherLineEditor;

// What sets the two voucher windows apart: the guest window frm_teno_payment and the vendor window
// frm_teno_payment_vendor.
struct VoucherWindowKind
{
    QString name; // objectName and rights key
    VoucherPartyKind party;
};
const VoucherWindowKind& guestVoucherWindow();
const VoucherWindowKind& vendorVoucherWindow();

// The receipt and payment voucher windows: a header with its party, the amount lines by mode, and the
// save that writes the voucher with its log copy and ledger voucher. The kind comes in gVoucherKind.
class VoucherWindow : public QDialog
{
    Q_OBJECT

public:
    explicit VoucherWindow(const VoucherWindowKind& kind, QWidget* parent = nullptr);

    // Loads a voucher (FetchVoucher); the window stays new when it is not on file.
    void load(qint64 voucherId);

private:
    bool guest() const { return m_kind.party == VoucherPartyKind::Guest; }
    void buildControls();
    void openHanded();
    void refresh();
    void pickParty();
    void searchVoucher();
    void save();
    void deleteVoucher();
    void printAsked();
    void print(qint64 voucherId);
    void exitAsked();
    void showTotal();

    VoucherWindowKind m_kind;
    QChar m_voucherKind;
    PostingSetup m_setup;
    std::optional<qint64> m_current; // the loaded voucher's recpt_pay_id
    qint64 m_receiptNo = 0;
    qint64 m_version = -1;
    bool m_billed = false;
    bool m_loadedFinal = false;
    QDate m_loadedDate; // the loaded voucher's day as stored, judged by the day window with the new one

    QLineEdit* m_voucherNo = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QCheckBox* m_headFinal = nullptr;
    QLineEdit* m_party = nullptr; // txtRoomNumber: the room, or the vendor's code
    QLabel* m_partyName = nullptr;
    QLineEdit* m_receivedBy = nullptr;
    QLineEdit* m_description = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_ledgerNumber = nullptr;
    QCheckBox* m_preview = nullptr;
    VoucherLineEditor* m_lines = nullptr;
    QLabel* m_partyId = nullptr; // lblGuestId: the guest, or the vendor
    QLabel* m_stayId = nullptr;
    QLabel* m_hotelBill = nullptr;
    QLabel* m_attached = nullptr;
    QLabel* m_againstReservation = nullptr;
    QLabel* m_handedBill = nullptr;
    QWidget* m_saveButton = nullptr;
    QWidget* m_deleteButton = nullptr;
    QWidget* m_searchButton = nullptr;
    QWidget* m_printButton = nullptr;
};
