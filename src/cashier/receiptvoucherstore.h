#pragma once

#include "common/money.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

class Database;

// A receipt or payment voucher as stored: the receipt dialog and the voucher windows show it, the
// voucher save writes it.
struct StoredReceiptLine
{
    qint64 serialNo = 0;
    Money amount;
    QString reason;
    QString payMode;
    int payModeCode = 0;
    QString instrumentNo;
    QString issuingAuthority;
    QString account;     // ordno
    QString accountName; // ledgername
    bool final = false;  // the line's own AdvFinal
};

struct StoredReceipt
{
    qint64 id = 0;
    qint64 receiptNo = 0;
    QDate date;
    QTime time;
    QString guestNum;
    Money total;
    QString receivedBy;
    QString description;
    qint64 stayId = 0;
    bool final = false;
    std::vector<StoredReceiptLine> lines; // in sno order
    QChar kind;                           // VoucherKind
    qint64 vendorId = 0;                  // V_Id of a vendor voucher
    qint64 hotelBillId = 0;               // the bill a final receipt belongs to
    qint64 billedBy = 0;                  // hotelbillno: the bill that took the voucher in
    bool attachedBill = false;
    bool againstReservation = false;
    bool bookingChange = false; // a voucher of a booking's advance changed on a later day
    qint64 version = 0;         // what a later save checks (RowVersion)
};

// The stay a receipt is taken for: its room, guest and the guest's name.
struct StayParty
{
    QString room;
    QString guestNum;
    QString name;
};

// Why a voucher may not be voided.
enum class VoidRefusal
{
    None,
    NotFound,
    Billed,    // the voucher or its stay carries a bill
    DayWindow, // a guest's voucher of a day outside the user's day window
};

// The receipt dialog's reads and its one write.
class ReceiptVoucherStore
{
public:
    explicit ReceiptVoucherStore(Database& db) : m_db(db) {}

    // The bill's live voucher of the kind, against its separate bill or its main bill; with a day, the
    // one dated that day.
    std::optional<qint64> billVoucher(qint64 billId, QChar kind, bool separateBill, const QDate& day = {});
    // The stay's live booking advance of the kind.
    std::optional<qint64> stayAdvance(qint64 stayId, QChar kind);
    // A live voucher with its lines.
    std::optional<StoredReceipt> load(qint64 voucherId);
    // The stay's room and guest; none when the stay is not on file.
    std::optional<StayParty> stayParty(qint64 stayId);
    // The guest's name from the guest master ("first  last"), empty when not on file.
    QString guestName(const QString& guestNum);
    // Voids the voucher and removes its ledger voucher ("RESERVATION" for a booking advance, else
    // "PAYREC") in one transaction; refused for a billed voucher or stay.
    VoidRefusal voidVoucher(qint64 voucherId);

private:
    Database& m_db;
};

// The live receipts' and payments' ids in posting order: undated first, then by date, then by id.
std::vector<qint64> LiveReceiptIds(Database& db);
