#pragma once

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

// The mode of a misc bill, stored as its list position (mod_of_bill) and text (mod_of_bill_desc).
enum class MiscBillMode
{
    Cash = 0,
    RoomService = 1,
    GeneralLedger = 2,
    Complimentary = 3,
    CreditCard = 4,
};

// The mode list's texts in code order.
const QStringList& miscBillModeTexts();
QString miscBillModeText(MiscBillMode mode);
// The stored account code (OrdNo) of a mode; the G/L mode stores the picked account instead.
QString miscBillModeAccount(MiscBillMode mode);

// The fixed outlet whose calls the telephone posting charges.
inline constexpr qint64 kTelephoneOutlet = 3;

struct MiscBillLine
{
    double sno = 0; // the line number as shown
    qint64 itemId = 0;
    QString itemName{}; // as the grid shows it; not stored
    Money price{};
    double quantity = 0;
    Money amount{}; // with the item's tax
    QString detail{};
    bool removed = false;
};

// A misc bill as the window holds it and the store writes it.
struct MiscBill
{
    qint64 id = 0;     // Misc_exp_ID; 0 for a new bill
    qint64 number = 0; // Misc_exp_No
    qint64 outletId = 0;
    QString outletShown; // as the window's title shows it, not stored
    QDate date;
    QTime time;
    qint64 stayId = 0;  // reservation_ID; 0 for none
    qint64 guestId = 0; // GUEST_NUM; 0 for none
    QString roomNo;     // shown, not stored
    QString guestName;  // shown, not stored
    Money total;
    Money totalTax;
    double discountPercent = 0;
    Money discount;
    Money net;
    QString bookNo;
    MiscBillMode mode = MiscBillMode::Cash;
    QString account;  // G/L mode's account (OrdNo)
    QString cardLast; // the card's last four digits
    bool complimentary = false;
    bool separate = false;
    qint64 billedBy = 0; // hotelbillno; a billed bill is locked
    bool deleted = false;
    qint64 loadedVersion = -1; // as loaded (RowVersion); -1 for a new bill
    std::vector<MiscBillLine> lines;

    // Whether the bill gets a ledger voucher.
    bool posts() const { return mode != MiscBillMode::Complimentary && !complimentary; }
};

// The mode's own fields: a room-service bill's guest and room, a card bill's card number. The words
// of the first that is blank, empty when none is.
QString miscModeFieldRefusal(const MiscBill& bill);
