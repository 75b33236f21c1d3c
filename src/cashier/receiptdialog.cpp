/*
 * Runs the modal entry of money for a stay or a bill, with global hand-over values as its only
 * channel to the caller. The caller sets them and opens the window by name; the constructor copies
 * them into members and shows the bill's voucher or the booking's advance where one is found.
 * Typed lines live in the line editor, whose total signal keeps the total and balance up to date.
 * Adding checks amount and day, fills the hand-back values and closes, so the caller must copy
 * them before clearing. Deleting voids the voucher or pays the advance back, then reads the
 * booking's state again.
 */
#include "receiptdialog.h"

#include "receipthandover.h"
#include "receiptvoucherstore.h"
#include "voucheractions.h"
#include "voucherlineeditor.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/elidedlabel.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "ledger/accountpick.h"
#include "ledger/postingsetup.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>

#include <algorithm>
#include <tuple>

namespace {

// Voiding from this dialog is asked and done under the guest voucher window's name, not under the
// dialog's own object name.
const QString kVoucherWindow = QStringLiteral("frm_teno_payment");
const QString kVoucherTable = QStringLiteral("receipt_payment");

// Both texts are read as Latin-1, so a caption with characters outside that set would come out
// garbled.
QLineEdit* labelled(QFormLayout* form, QWidget* parent, const char* name, const char* caption)
{
    QLineEdit* box = entryBox(parent, QString::fromLatin1(name));
    form->addRow(QString::fromLatin1(caption), box);
    return box;
}

} // namespace

// Copies the globals into a value of its own, which is why the result outlives the
// clearReceiptHandBack() that follows in TakeBookingReceipt.
PendingReceipt HandedBackReceipt()
{
    // Designated initializers must follow the order in which PendingReceipt declares its members;
    // a reordering there stops this from compiling.
    return {.lines = gReceiptLines,
            .lineCount = gReceiptLineCount,
            .kind = gReceiptKind,
            .total = gReceiptTotal,
            .description = gReceiptDescription,
            .receivedBy = gReceiptReceivedBy,
            .date = gReceiptDate,
            .time = gReceiptTime,
            .guestNum = gReceiptGuestId,
            .basis = gReceiptBasis,
            .takenOn = gReceiptTakenOn};
}

PendingReceipt TakeBookingReceipt(qint64 guestNum, qint64 stayId)
{
    // Despite its name this carries the guest number here; the stay itself travels in
    // gReceiptStayId on the next line.
    gVoucherStayId = guestNum;
    gReceiptStayId = stayId;
    gVoucherKind = VoucherKind::Received;
    gVoucherSearchParty = VoucherParty::Guest;
    clearReceiptHandBack();
    // Must come after the clear, which blanks the kind. A dialog closed without "&Add" then still
    // yields the receipt kind together with a line count of -1.
    gReceiptKind = VoucherKind::Received;
    // With nothing due, addAndClose() has no shortfall to ask about for a sum of zero or more.
    gReceiptAmountDue = Money();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_payment_bill"), WindowOpenMode::Modal);
    // Taken before the clearing below, which would empty the lines and set the count back to -1.
    const PendingReceipt receipt = HandedBackReceipt();
    gReceiptStayId = 0;
    clearReceiptHandBack();
    gVoucherStayId = 0;
    gVoucherKind = QChar();
    gVoucherBillId = 0;
    gVoucherSearchParty = QChar();
    return receipt;
}

void OpenGuestVoucher(qint64 voucherId, QChar kind)
{
    gVoucherKind = kind;
    gVoucherSearchParty = VoucherParty::Guest;
    gOpenVoucherId = voucherId;
    WindowRegistry::instance().open(QStringLiteral("frm_teno_payment"), WindowOpenMode::Modal);
    gOpenVoucherId = -1;
    gVoucherKind = QChar();
    gVoucherSearchParty = QChar();
}

ReceiptDialog::ReceiptDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_teno_payment_bill"));
    // The members are filled before buildControls(), which chooses captions by m_kind. Later
    // actions use these copies, so they do not depend on the globals staying set.
    m_kind = gVoucherKind;
    m_amountDue = gReceiptAmountDue;
    m_separateBill = gReceiptSeparateBill;
    m_stayIdIn = gReceiptStayId;
    m_forBill = gReceiptForBill;
    buildControls();
    m_billId->setText(gVoucherBillId > 0 ? QString::number(gVoucherBillId) : QString());
    m_amountToAdjust->setText(QStringLiteral("Total Amount to Adjust : ") + m_amountDue.toString00());
    const bool payment = m_kind == VoucherKind::PaidOut;
    setWindowTitle(payment ? QStringLiteral("Payment Voucher") : QStringLiteral("Receipt Voucher"));
    // Has to run before the guest, room and voucher are filled in below, because it blanks those
    // boxes.
    refresh();
    StatusHint::set(QString());

    ReceiptVoucherStore store(gConnection());
    if (gVoucherStayId > 0) {
        // The result is an optional within an optional: the outer one is empty when the guarded
        // call gave no result, the inner one when the store found no party. Both are tested before
        // the value is used, here and in the similar lookups below.
        const auto party = guardedCall([&] { return store.stayParty(m_stayIdIn); });
        if (party && *party) {
            m_room->setText((*party)->room);
            m_guestId->setText((*party)->guestNum);
            m_guestName->setText((*party)->name);
        } else {
            // From a booking window the number handed in is the guest's own, so the guest can
            // still be handed back when no stay was found.
            m_guestId->setText(QString::number(gVoucherStayId));
        }
    }
    // The bill's own final of the day is corrected in place; money taken on a later day is a voucher of
    // its own, which the dialog starts empty for.
    if (gVoucherBillId > 0)
        if (const auto id = guardedCall([&] {
                // Without a day from the caller the search falls back to the workstation's current
                // day.
                return store.billVoucher(gVoucherBillId, m_kind, m_separateBill,
                                         gReceiptBillDay.isValid() ? gReceiptBillDay
                                                                   : Clock::workstation().date());
            });
            id && *id) {
            // Kept apart from m_shownVoucher, which refresh() resets, so that searchVoucher() can
            // still recognise the bill's own voucher after the form was cleared.
            m_billVoucher = **id;
            showVoucher(**id);
        }
    // A bill already deducts the booking's advance: taken again as the bill's receipt, the guest would
    // have paid it twice.
    if (m_stayIdIn > 0 && !m_forBill) {
        // Read before the advance it shows: a booking save then writes only over what was shown.
        readBookingBasis();
        // Decides between two views: the advance as it stands, to be changed by a new voucher, or
        // the stored voucher itself.
        if (AdvanceChangesByVoucherOfTheDay(m_basis, Clock::workstation().date()))
            showBookingAdvance();
        else if (const auto id = guardedCall([&] { return store.stayAdvance(m_stayIdIn, m_kind); });
                 id && *id)
            showVoucher(**id);
    }
}

// On a later day than the booking's receipt was taken: the advance as it stands, with the changes of
// later days, for the clerk to change; what the change takes or pays back is a voucher of the day.
void ReceiptDialog::showBookingAdvance()
{
    // If the lines cannot be read, the method leaves before it locks the date or changes the form.
    const auto standing = guardedCall([&] { return BookingAdvanceLines(gConnection(), m_basis); });
    if (!standing)
        return;
    // Only lines that still stand above zero are offered: of lines at 500, 0 and -20, just the
    // first is shown.
    std::vector<StoredReceiptLine> shown;
    for (const StoredReceiptLine& line : *standing)
        if (line.amount > Money())
            shown.push_back(line);
    // refresh() reads this flag, so date and time stay locked after "&Referesh" too.
    // m_shownVoucher is not set here: "&Delete" asks for a record first unless one was already on
    // show.
    m_changeOfTheDay = true;
    m_date->setReadOnly(true);
    m_time->setReadOnly(true);
    // The original receipt supplies only the description and receiver. If it cannot be loaded,
    // those boxes stay as they are and the lines are still shown.
    if (const auto receipt =
            guardedCall([&] { return ReceiptVoucherStore(gConnection()).load(m_basis.voucherId); });
        receipt && *receipt) {
        m_description->setText((*receipt)->description);
        m_receivedBy->setText((*receipt)->receivedBy);
    }
    m_lines->show(shown);
}

// A failed read leaves m_basis as it was. The basis is both handed back with the lines and used to
// recognise and pay back the booking's money.
void ReceiptDialog::readBookingBasis()
{
    if (const auto basis = guardedCall([&] { return LoadBookingReceiptBasis(gConnection(), m_stayIdIn); }))
        m_basis = *basis;
}

void ReceiptDialog::buildControls()
{
    const bool payment = m_kind == VoucherKind::PaidOut;
    auto* layout = new QGridLayout(this);
    auto* head = new QFormLayout;
    m_voucherNo = labelled(head, this, "txtKOTNo", "Voucher No.");
    std::tie(m_date, m_time) = AddVoucherDateRows(*head, this, payment);
    m_room = labelled(head, this, "txtRoomNumber", "Room No.");
    // A long name is cut on the line, not let widen the dialog and move its buttons.
    m_guestName = new ElidedLabel(this);
    m_guestName->setObjectName(QStringLiteral("lblCustCaption"));
    head->addRow(QStringLiteral("Guest Name :"), m_guestName);
    head->addRow(QString(),
                 addCommandButton(new QHBoxLayout, this, "cmdCustomer", "Search", &ReceiptDialog::pickStay));
    m_headFinal = new QCheckBox(QStringLiteral("Final payment"), this);
    m_headFinal->setObjectName(QStringLiteral("Chkheadfinal"));
    head->addRow(QString(), m_headFinal);
    m_description = labelled(head, this, "txtPrice", "Description");
    m_receivedBy = labelled(head, this, "txtQuantity", payment ? "Paid By" : "Received By");
    EntryIdioms::limitToColumn(m_description, kVoucherTable, QStringLiteral("Description"));
    EntryIdioms::limitToColumn(m_receivedBy, kVoucherTable, QStringLiteral("Recd_by"));
    m_total = labelled(head, this, "txt_ttl_amt", "Total Amount");
    m_total->setReadOnly(true);
    m_amountToAdjust = new QLabel(this);
    m_amountToAdjust->setObjectName(QStringLiteral("lbl_pay_adj"));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("Lbl_bal_adj"));
    head->addRow(m_amountToAdjust, m_balance);
    layout->addLayout(head, 0, 0);

    m_lines = new VoucherLineEditor(this, {.payment = payment, .finalMark = true, .reasonShown = true});
    // Connected only after m_total and m_balance exist, since computeTotal() writes to both.
    connect(m_lines, &VoucherLineEditor::totalChanged, this, &ReceiptDialog::computeTotal);
    layout->addLayout(m_lines->lineForm(), 0, 1);
    layout->addWidget(m_lines->grid(), 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdAdd", "&Add", &ReceiptDialog::addAndClose);
    addCommandButton(buttons, this, "cmdDelete", "&Delete", &ReceiptDialog::deleteVoucher);
    addCommandButton(buttons, this, "cmdSearch", "&Search", &ReceiptDialog::searchVoucher);
    addCommandButton(buttons, this, "cmdRefresh", "&Referesh", &ReceiptDialog::refreshAsked);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &ReceiptDialog::exitAsked);
    layout->addLayout(buttons, 2, 0, 1, 2);

    // The hidden labels store ids as text. returnLines() hands back m_guestId's text as the guest
    // number, so clearing or rewording that label changes data.
    m_billId = hiddenLabel(this, "lbl_hotelbillid");
    m_guestId = hiddenLabel(this, "lblGuestId");
    m_stayId = hiddenLabel(this, "lblReservationId");
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

// Empties the form but keeps what belongs to the opening: the amount due, the handed stay, the
// booking basis and the bill's voucher.
void ReceiptDialog::refresh()
{
    for (QLineEdit* box : {m_voucherNo, m_room, m_receivedBy, m_description, m_total})
        box->clear();
    m_guestName->clear();
    m_stayId->clear();
    m_guestId->clear();
    m_headFinal->setChecked(true);
    // With no voucher remembered, "&Delete" cannot act on one that has left the screen.
    m_shownVoucher.reset();
    m_shownDate = QDate();
    m_date->setDate(Clock::workstation().date()); // the workstation's day
    // Recorded together with the box's date so that offeredDayPassed() can tell an untouched day
    // from another one.
    m_dateOffered = m_date->date();
    m_time->setTime(Clock::now().time());
    m_date->setReadOnly(m_changeOfTheDay);
    m_time->setReadOnly(m_changeOfTheDay);
    m_lines->reset();
}

// "&Referesh" asks before it discards lines the clerk typed.
void ReceiptDialog::refreshAsked()
{
    if (m_lines->hasTypedLines() && !ui().question(QStringLiteral("Do you want to clear the lines entered"),
                                                   QStringLiteral("Confirmation"), UiService::Answer::No))
        return;
    refresh();
}

// The form is cleared before loading, so a failed load leaves an empty form with no voucher to
// delete rather than a mix of two.
void ReceiptDialog::showVoucher(qint64 voucherId)
{
    refresh();
    ReceiptVoucherStore store(gConnection());
    const auto loaded = guardedCall([&] { return store.load(voucherId); });
    if (!loaded || !*loaded)
        return;
    const StoredReceipt& r = **loaded;
    m_voucherNo->setText(QString::number(r.receiptNo));
    // A stored voucher without a valid date or time keeps the current ones that refresh() put in
    // the boxes.
    if (r.date.isValid())
        m_date->setDate(r.date);
    if (r.time.isValid())
        m_time->setTime(r.time);
    m_guestId->setText(r.guestNum);
    m_total->setText(r.total.toString00());
    m_receivedBy->setText(r.receivedBy);
    m_description->setText(r.description);
    m_stayId->setText(QString::number(r.stayId));
    m_headFinal->setChecked(r.final);
    m_guestName->setText(guardedCall([&] { return store.guestName(r.guestNum); }).value_or(QString()));
    if (const auto party = guardedCall([&] { return store.stayParty(r.stayId); }); party && *party)
        m_room->setText((*party)->room);
    m_lines->show(r.lines);
    // Set only once the voucher was loaded; from here "&Delete" works on this id, and the stored
    // day decides whether booking money is voided or paid back.
    m_shownVoucher = voucherId;
    m_shownDate = r.date;
    StatusHint::set(QString());
    gPickedVoucherId = 0;
}

Money ReceiptDialog::total() const
{
    return m_lines->total();
}

// The balance is the due less the sum: with 1000 due, lines of 700 leave 300, and lines of 1200
// give -200.
void ReceiptDialog::computeTotal()
{
    const Money sum = total();
    m_total->setText(sum.toString00());
    m_balance->setText(QStringLiteral("Balance To Adjust : ") + (m_amountDue - sum).toString00());
}

// Changes the guest, room and stay shown, but not m_stayIdIn: the booking basis and a payback
// still concern the stay handed in. A cancelled pick changes nothing.
void ReceiptDialog::pickStay()
{
    if (const auto stay = PickVoucherStay()) {
        m_room->setText(stay->room);
        m_guestName->setText(stay->name);
        m_stayId->setText(QString::number(stay->stayId));
        m_guestId->setText(stay->guestId);
    }
}

void ReceiptDialog::searchVoucher()
{
    const auto picked = PickVoucher(m_kind, VoucherPartyKind::Guest);
    if (!picked)
        return;
    // An empty m_billVoucher equals no picked id, so when the bill has no voucher of its own, each
    // pick is refused.
    if (m_forBill && picked != m_billVoucher) {
        ui().notice(m_kind == VoucherKind::PaidOut
                        ? QStringLiteral("Only this bill's own payment can be changed from the bill.")
                        : QStringLiteral("Only this bill's own receipt can be changed from the bill."));
        return;
    }
    showVoucher(*picked);
}

// Each early return leaves the dialog open and the hand-back values untouched; they are written
// only when the questions and the day check have been passed.
void ReceiptDialog::addAndClose()
{
    const Money sum = total();
    // With 1000 due and 700 entered the clerk is asked: Yes goes back to the lines, No accepts the
    // shortfall.
    if (m_amountDue > sum &&
        ui().ask({QStringLiteral("Amount Recd is less than balance Amt, Do you want to enter more amount"),
                  QStringLiteral("Amount Balance"), UiService::Icon::Question, UiService::Buttons::YesNo,
                  UiService::Answer::No}) == UiService::Answer::Yes)
        return;
    // More than a bill's due is money the guest would be owed back: asked as less is.
    if (m_forBill && sum > m_amountDue &&
        ui().ask(
            {QStringLiteral("Amount Recd %1 is more than balance Amt %2, Do you want to change the amount")
                 .arg(sum.toString00(), m_amountDue.toString00()),
             QStringLiteral("Amount Balance"), UiService::Icon::Question, UiService::Buttons::YesNo,
             UiService::Answer::Yes}) == UiService::Answer::Yes)
        return;
    // Money is of the day it is taken: a day the dialog offered when it opened, left as it was, moves on
    // with the clock. The clock is read once, so the day judged is the day handed back.
    const QDate today = Clock::workstation().date();
    const bool offeredDayLeft = offeredDayPassed(today);
    const QDate day = offeredDayLeft ? today : m_date->date();
    const QTime time = offeredDayLeft ? Clock::now().time() : m_time->time();
    // The right is checked for the day that will be handed back, which after midnight may differ
    // from the one in the box.
    const auto allowed = guardedCall([&] { return DayWindowRight::checkOrRefuse(DayArea::Advance, day); });
    if (!allowed || !*allowed)
        return;
    // The values are filled before the dialog closes, as the caller reads them as soon as the
    // modal call returns.
    returnLines(today, day, time);
    accept();
}

// True only when the box still holds the offered day and that day is over. Offered Monday and left
// at Monday, it is true on Tuesday; with Sunday in the box it is false, and Sunday is kept.
bool ReceiptDialog::offeredDayPassed(const QDate& today) const
{
    return m_date->date() == m_dateOffered && m_dateOffered != today;
}

void ReceiptDialog::returnLines(const QDate& today, const QDate& day, const QTime& time)
{
    // Lines are appended below, so those of an earlier hand-back would otherwise be returned
    // again.
    clearReceiptHandBack();
    gReceiptKind = m_kind;
    // Taken from the text of the total box; text that does not parse as money counts as zero.
    gReceiptTotal = Money::parse(m_total->text()).value_or(Money());
    gReceiptDescription = m_description->text();
    gReceiptReceivedBy = m_receivedBy->text();
    gReceiptDate = day;
    gReceiptTime = time;
    gReceiptGuestId = m_guestId->text();
    gReceiptBasis = m_basis;
    gReceiptTakenOn = today;
    // The dialog hands a G/L Accounts line's account back in the instrument columns.
    for (const StoredReceiptLine& line : m_lines->lines()) {
        // For example, a general ledger line returns its account where a cheque line returns its
        // instrument number, and the account name where that one returns the issuing authority.
        const bool general = line.payModeCode == kGeneralLedgerMode;
        gReceiptLines.push_back({int(line.serialNo), line.amount, line.reason, line.payMode, line.payModeCode,
                                 general ? line.account : line.instrumentNo,
                                 general ? line.accountName : line.issuingAuthority});
    }
    // Even with no lines this is 0, not -1, so the caller can tell an empty "&Add" from a dialog
    // closed another way.
    gReceiptLineCount = int(gReceiptLines.size());
}

void ReceiptDialog::deleteVoucher()
{
    if (!m_shownVoucher) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_voucherNo->setFocus();
        return;
    }
    // Both routes ask the clerk first, and both return false when nothing was done, in which case
    // the voucher stays on show.
    const bool voided =
        bookingMoneyShown() ? deleteBookingMoney() : AskAndVoidVoucher(kVoucherWindow, *m_shownVoucher);
    if (!voided)
        return;
    // The advance this dialog voided is what a booking save now finds.
    if (m_stayIdIn > 0 && !m_forBill)
        readBookingBasis();
    // Also forgets the voided voucher, so a second "&Delete" meets the notice above.
    refresh();
}

// Tells the booking's own money from other vouchers found by search. With a receipt 40 and later
// changes 52 and 57, showing 52 gives true; 61 gives false and is voided the ordinary way.
bool ReceiptDialog::bookingMoneyShown() const
{
    if (m_stayIdIn <= 0 || m_forBill || !m_shownVoucher)
        return false;
    if (*m_shownVoucher == m_basis.voucherId)
        return true;
    return std::any_of(m_basis.changes.begin(), m_basis.changes.end(),
                       [&](const auto& change) { return change.first == *m_shownVoucher; });
}

// The booking's money on show: voided on the day it was taken; on a later day what the advance stands
// at is paid back by a voucher of the day, so the day it was taken keeps its books as they closed.
bool ReceiptDialog::deleteBookingMoney()
{
    // This settles only the question; the write is done by one of the two paths below. A voucher
    // without a valid day takes the second and is voided.
    if (!AskToDeleteVoucher(kVoucherWindow, *m_shownVoucher))
        return false;
    // The day of the Yes, not of the dialog's opening.
    if (m_shownDate.isValid() && m_shownDate < Clock::workstation().date())
        return payBackAdvance();
    return VoidAskedVoucher(*m_shownVoucher);
}

// Returns false when the posting setup cannot be loaded, when the payback gives no result and when
// it is refused, so deleteVoucher() clears the form only after a payback that went through.
bool ReceiptDialog::payBackAdvance()
{
    Database& db = gConnection();
    const auto setup = guardedCall([&] { return LoadPostingSetupForUser(db, gLoginId); });
    if (!setup)
        return false;
    const auto result = guardedCall(
        [&] { return PayBackBookingAdvance(db, m_stayIdIn, m_basis, *setup, Clock::workstation().date()); });
    if (!result)
        return false;
    // A refusal is a result with its own text and title, so it is shown here.
    if (result->refusal) {
        ui().notice(result->refusal->notice.text, result->refusal->notice.title);
        return false;
    }
    return true;
}

void ReceiptDialog::exitAsked()
{
    if (!EntryIdioms::confirmClose())
        return;
    gPickedVoucherId = 0;
    // Closes without touching the hand-back values, so a caller that cleared them beforehand still
    // finds a line count of -1.
    reject();
}
