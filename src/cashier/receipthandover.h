#pragma once

#include "bookingreceipts.h"

#include "common/handover.h"
#include "common/money.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

// The receipt dialog frm_teno_payment_bill. Its kind comes in gVoucherKind (the shell's hand-over).
// Handed in by the caller:
inline qint64 gVoucherBillId = 0;         // the bill whose receipts are entered; 0 from the booking windows
inline Money gReceiptAmountDue;           // what the receipts should cover; 0 from the booking windows
inline bool gReceiptSeparateBill = false; // receipts against the bill's separate bill
inline qint64 gReceiptStayId = 0;         // the stay; 0 for a stay not yet saved
inline qint64 gVoucherStayId = 0;         // the bill windows: the stay; the booking windows: the guest number
// The bill windows: the receipts settle one side of a bill, so the dialog shows, searches and voids no
// voucher but that bill's own final one of the side (a booking advance the bill already deducts).
inline bool gReceiptForBill = false;
// The bill windows: the day whose own final of the bill the dialog corrects; one of another day stands
// as taken, and the dialog starts empty, for a voucher of its own.
inline QDate gReceiptBillDay;

// Handed back by "&Add" (gReceiptLineCount stays -1 when the dialog closed any other way):
inline QChar gReceiptKind;
inline int gReceiptLineCount = -1;
inline std::vector<ReceiptLine> gReceiptLines;
inline Money gReceiptTotal;
inline QString gReceiptDescription;
inline QString gReceiptReceivedBy;
inline QDate gReceiptDate;
inline QTime gReceiptTime;
inline QString gReceiptGuestId;
inline BookingReceiptBasis gReceiptBasis; // the stay's booking receipt as the dialog found it
inline QDate gReceiptTakenOn;             // the workstation's day when "&Add" handed the lines back

// The pickers the dialog opens: the voucher picker frm_teno_PayRecptSearch (gVoucherSearchKind with the
// shell's gVoucherSearchParty in, gPickedVoucherId out) and the stay picker
// frm_teno_ReservationSearchInADV (the four gAdvGuest values out; empty when nothing was picked).
inline QChar gVoucherSearchKind;
inline qint64 gPickedVoucherId = 0;
inline QString gAdvGuestRoom;
inline QString gAdvGuestName;
inline qint64 gAdvGuestStayId = 0;
inline QString gAdvGuestId;
// A voucher the guest voucher window opens at once (1 or more); -1 for none.
inline qint64 gOpenVoucherId = -1;

inline void clearReceiptHandBack()
{
    gReceiptKind = QChar();
    gReceiptLineCount = -1;
    gReceiptLines.clear();
    gReceiptTotal = Money();
    gReceiptDescription.clear();
    gReceiptReceivedBy.clear();
    gReceiptDate = QDate();
    gReceiptTime = QTime();
    gReceiptGuestId.clear();
    gReceiptBasis = {};
    gReceiptTakenOn = QDate();
}

inline void clearReceiptHandOver()
{
    gVoucherBillId = 0;
    gReceiptAmountDue = Money();
    gReceiptSeparateBill = false;
    gReceiptStayId = 0;
    gVoucherStayId = 0;
    gReceiptForBill = false;
    gReceiptBillDay = QDate();
    clearReceiptHandBack();
    gVoucherSearchKind = QChar();
    gPickedVoucherId = 0;
    gAdvGuestRoom.clear();
    gAdvGuestName.clear();
    gAdvGuestStayId = 0;
    gAdvGuestId.clear();
    gOpenVoucherId = -1;
}
inline const bool kReceiptHandOverClears = HandOver::onClear(clearReceiptHandOver);

// What the dialog handed back, as a booking window keeps it until its next save.
PendingReceipt HandedBackReceipt();

// The booking windows' "Re&ceipts": hands the guest and the stay (0 when not saved) to the receipt
// dialog as a receipt, shows it through the window registry, and returns what it handed back (line
// count -1 and the receipt kind when it closed without "&Add"); the hand-over values are emptied again.
PendingReceipt TakeBookingReceipt(qint64 guestNum, qint64 stayId);

// Opens the guest voucher window on one stored voucher of the given kind, modally; the hand-over
// values are emptied again when it closes.
void OpenGuestVoucher(qint64 voucherId, QChar kind);
