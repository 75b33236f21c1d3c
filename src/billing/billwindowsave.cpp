#include "billwindow.h"

#include "billprint.h"

#include "cashier/receipthandover.h"
#include "common/apptitle.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "printing/reportformulas.h"
#include "printing/reportservice.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "stays/staychecks.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

using Icon = UiService::Icon;
using Buttons = UiService::Buttons;
using Answer = UiService::Answer;

bool refuse(const QString& text, const QString& title, Buttons buttons = Buttons::Ok)
{
    ui().ask({text, title, Icon::Information, buttons, Answer::Ok});
    return false;
}

bool sameSecond(const std::optional<QDateTime>& a, const QDateTime& b)
{
    return a && a->isValid() && b.isValid() && a->toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

// The bill an opening built, where it opened no saved bill and refused nothing.
const BuiltBill* newBuild(const StayBillOpening& opening)
{
    return opening.savedBillId <= 0 && opening.build ? std::get_if<BuiltBill>(&*opening.build) : nullptr;
}

void showRefusal(const BillStoreRefusal& refusal)
{
    if (refusal.notice.title.isEmpty())
        ui().plain(refusal.notice.text);
    else
        ui().notice(refusal.notice.text, refusal.notice.title);
}

} // namespace

void BillWindow::takeReceipts()
{
    if (m_doc.stayId <= 0)
        return;
    const bool separate = m_receiptSeparate->isChecked();
    const BillSide side = separate ? BillSide::Separate : BillSide::Main;
    // The money is taken today, whenever the bill was opened: the bill's own finals of an earlier day
    // stand as taken, and what was held for that day is taken again.
    if (MoveFinalsToDay(m_doc, Clock::workstation().date()))
        for (const BillSide each : {BillSide::Main, BillSide::Separate})
            showPendingReceipt(each);
    // The figures as they stand, a box still being typed in included.
    const RoomBillDocument doc = document();
    const FinalToTake take = FinalToSettle(doc, side, separate ? doc.totals.separate : doc.net.netPayable);
    gVoucherBillId = m_doc.loadedId;
    gReceiptSeparateBill = separate;
    gReceiptAmountDue = take.amount;
    gVoucherStayId = m_doc.stayId;
    gReceiptStayId = m_doc.stayId;
    gReceiptForBill = true;
    gReceiptBillDay = FinalsDay(doc);
    gVoucherKind = take.kind;
    gVoucherSearchParty = VoucherParty::Guest;
    clearReceiptHandBack();
    gReceiptKind = gVoucherKind;
    WindowRegistry::instance().open(s("frm_teno_payment_bill"), WindowOpenMode::Modal);
    const PendingReceipt receipt = HandedBackReceipt();
    clearReceiptHandOver();
    gVoucherKind = QChar();
    gVoucherSearchParty = QChar();
    holdFinal(side, receipt);
}

// What the dialog handed back takes the place of the bill's own final of its kind. A dialog closed
// without "&Add" changes nothing: what the clerk took before is still held.
void BillWindow::holdFinal(BillSide side, const PendingReceipt& receipt)
{
    if (!HeldFinalActs(receipt))
        return;
    HeldFinal(m_doc, side, receipt.kind) = receipt;
    showPendingReceipt(side);
}

// A payment settles the bill the other way: it is held negative, so the balance adds it back. The
// finals taken before the bill, and the bill's own of the other kind, stay received beside it.
void BillWindow::showPendingReceipt(BillSide side)
{
    const Money received = ReceivedOnBill(m_doc, side);
    showFinals(side, FinalReceiptCaption(side, received), received);
    calculateNetTotal();
}

bool BillWindow::checkBeforeSave(bool& printAfter)
{
    const bool saved = m_doc.loadedId > 0;
    if (saved ? IsModifyDenied(gLoginId, m_kind.key, m_doc.loadedId, gUserLevel) != 0
              : IsAddDenied(gLoginId, m_kind.key, 0, gUserLevel) != 0)
        return refuse(saved ? m_kind.refusedModifyText
                            : s("User don't have permission of adding new records"),
                      s("Error"));
    // A loaded bill is judged on its stored day too: re-dating never takes it out of the window.
    const QDate storedDay = saved ? m_doc.billDate.date() : QDate();
    const auto allowed = guardedCall(
        [&] { return DayWindowRight::checkOrRefuse(DayArea::HotelBill, m_billDate->date(), storedDay); });
    if (!allowed || !*allowed)
        return false;
    // A new bill of a stay checked out at another desk checks nothing out.
    if (m_kind.checksOut && !(m_doc.loadedId <= 0 && m_doc.stayCheckedOut)) {
        const auto out =
            guardedCall([&] { return DayWindowRight::checkOrRefuse(DayArea::CheckOut, m_checkOut->date()); });
        if (!out || !*out)
            return false;
    }
    if (m_doc.stayId <= 0)
        return refuse(s("Select Reservation, Entry not found"), s("Reservation Entry Error"),
                      Buttons::OkCancel);
    const auto numberTaken =
        guardedCall([&] { return RoomBillStore(gConnection(), m_kind.store).numberRefusal(document()); });
    if (!numberTaken)
        return false;
    if (*numberTaken) {
        refuseNumber(**numberTaken);
        return false;
    }
    // What another desk changed since the bill was opened refuses the save before anything is asked,
    // a check-out there included: the bill as it now stands is offered, not a dead end.
    const auto changed =
        guardedCall([&] { return RoomBillStore(gConnection(), m_kind.store).changedSince(document()); });
    if (!changed)
        return false;
    if (*changed) {
        refuseAsChanged(**changed);
        return false;
    }
    // The in-house bill checks the stay out itself: its pickers must be in order.
    const auto toSecond = [](const QDateTime& at) { return at.toSecsSinceEpoch(); };
    const bool ready = m_kind.checksOut
                           ? m_checkIn->dateTime().isValid() && m_checkOut->dateTime().isValid() &&
                                 toSecond(m_checkOut->dateTime()) >= toSecond(m_checkIn->dateTime())
                           : m_doc.stayCheckedOut;
    if (!ready)
        return refuse(NotCheckedOutText(m_kind, m_doc.pendingCheckOut), s("Reservation Entry Error"),
                      Buttons::OkCancel);
    // The picker checks out the chain's last segment, which must have come in by then.
    if (m_kind.checksOut && !(m_doc.loadedId <= 0 && m_doc.stayCheckedOut))
        for (const StayImage& stay : m_doc.builtStays)
            if (stay.id == m_doc.stayId && stay.realIn.isValid() &&
                toSecond(m_checkOut->dateTime()) < toSecond(stay.realIn))
                return refuse(StayMessages::Period, QString());
    if (!workedOutForThePickers())
        return false;
    // A discount left above the total (the bill worked out again under a discount typed before) is
    // refused before anything is asked.
    if (const auto above = EntryIdioms::aboveItsLimit(this)) {
        ui().notice(above->second);
        EntryIdioms::showField(above->first);
        return false;
    }
    const RoomBillDocument doc = document();
    // What the window shows received against what is due, as the posting will count it and from the
    // figures the save stores: less is asked about, and so is more, which the guest would be owed back.
    const auto settled = [&doc](BillSide side, Money owed, const char* title) {
        const Money received = ReceivedOnBill(doc, side);
        if (received < owed)
            return ui().ask({s("Amount Recd is less than the due amount, DO YOU WANT TO CONTINUE"), s(title),
                             Icon::Critical, Buttons::YesNo, Answer::Yes}) == Answer::Yes;
        if (received > owed)
            return ui().ask({s("Amount Recd %1 is more than the due amount %2, DO YOU WANT TO CONTINUE")
                                 .arg(received.toString00(), owed.toString00()),
                             s(title), Icon::Critical, Buttons::YesNo, Answer::No}) == Answer::Yes;
        return true;
    };
    if (!settled(BillSide::Main, doc.net.netPayable, "MAIN BILL") ||
        !settled(BillSide::Separate, doc.totals.separate, "SUPPLEMENTARY BILL"))
        return false;
    printAfter = ui().ask({s("Do you want to print this Bill"), s("Print KOT"), Icon::Information,
                           Buttons::YesNo, Answer::Yes}) == Answer::Yes;
    return true;
}

// The in-house bill stores the bill worked out to the check-out it writes. Pickers moved since the lines
// were worked out have them worked out again: where that changes none of them, the save goes on with the
// moments shown and the clerk's corrections; otherwise the clerk is shown the bill as now worked out and
// nothing is stored until Save is pressed again.
bool BillWindow::workedOutForThePickers()
{
    if (!pickersMoved())
        return true;
    const auto opening = openedAtThePickers();
    if (!opening)
        return false;
    const BuiltBill* again = newBuild(*opening);
    if (again && asWorkedOut(*again)) {
        m_doc.checkOut = m_checkOut->dateTime();
        return true;
    }
    if (again && !discountHoldsAt(*again))
        return false;
    showAsItNowStands();
    if (m_doc.stayId > 0 && m_doc.loadedId <= 0)
        ui().notice(s("The bill was worked out again for the check-out of %1; look at it and save again")
                        .arg(QLocale::c().toString(m_checkOut->dateTime(), s("dd/MMM/yyyy hh:mm:ss AP"))),
                    programTitle());
    return false;
}

// Whether the in-house bill's pickers moved since its lines were worked out, on a new bill of a stay in
// house.
bool BillWindow::pickersMoved() const
{
    return m_kind.checksOut && m_doc.stayId > 0 && m_doc.loadedId <= 0 && !m_doc.stayCheckedOut &&
           !(sameSecond(m_doc.checkIn, m_checkIn->dateTime()) &&
             sameSecond(m_doc.checkOut, m_checkOut->dateTime()));
}

// The stay's bill opened again to the pickers as they stand; nothing where the database refused.
std::optional<StayBillOpening> BillWindow::openedAtThePickers() const
{
    const BillBuildOptions options{.days = m_kind.days, .checkOutPicker = m_checkOut->dateTime()};
    return guardedCall([&] {
        return OpenStayBill(gConnection(), m_doc.stayId, Clock::now(), GraceSettings::current(), options);
    });
}

// Whether the bill worked out again is the one the window shows: the same stays, lines and charges.
bool BillWindow::asWorkedOut(const BuiltBill& again) const
{
    return again.lastStayId == m_doc.stayId && again.chainIds == m_doc.chainIds &&
           again.lines == m_workedOutLines && again.stayVersions == m_doc.stayVersions &&
           m_doc.chargesBuiltFrom == again.chargesImage && sameSecond(again.checkIn, m_checkIn->dateTime());
}

// The discount typed stays within the total the bill worked out again would show (its lines and the
// service charge typed, which it keeps): a check-out that would take the total below it is taken back to
// the one the lines were worked out for, the entries kept.
bool BillWindow::discountHoldsAt(const BuiltBill& again)
{
    const Money total = ShowTotalAmount(again.lines, EntryIdioms::typedAmount(m_serviceCharge));
    const auto above = EntryIdioms::aboveItsLimitWere(this, m_total, total);
    if (!above)
        return true;
    // Taken back before the message, whose window takes the focus from the picker.
    if (m_doc.checkOut)
        m_checkOut->setDateTime(*m_doc.checkOut);
    ui().notice(above->second);
    EntryIdioms::showField(m_checkOut);
    return false;
}

// The check-out picker left: a check-out that would take the bill's total below its discount is refused
// there, as a key is that would.
void BillWindow::checkOutSet()
{
    if (!pickersMoved())
        return;
    const auto opening = openedAtThePickers();
    if (const BuiltBill* again = opening ? newBuild(*opening) : nullptr; again && !asWorkedOut(*again))
        discountHoldsAt(*again);
}

// The typed number is refused at its box, which keeps it for the clerk to change.
void BillWindow::refuseNumber(const BillStoreRefusal& refusal)
{
    refuse(refusal.notice.text, refusal.notice.title);
    m_billNo->setFocus();
    m_billNo->selectAll();
}

void BillWindow::refuseAsChanged(const BillStoreRefusal& refusal)
{
    if (isNumberRefusal(refusal)) {
        refuseNumber(refusal);
        return;
    }
    showRefusal(refusal);
    if (!isStaleRefusal(refusal))
        return;
    // The figures shown are no longer what a save can write: the clerk may see the bill as it now stands.
    if (ui().ask({s("Do you want to see the Bill as it now stands"), programTitle(), Icon::Question,
                  Buttons::YesNo, Answer::Yes}) == Answer::Yes)
        showAsItNowStands();
}

// The bill built (or loaded) again from the stored records, keeping what the clerk typed where it still
// applies: the discount and the service charge, and each side's final receipts while that side's stored
// finals are as they were (the separate ones while the bill has a separate part).
void BillWindow::showAsItNowStands()
{
    const RoomBillDocument before = document();
    const bool discountTyped = before.discount != m_doc.discount;
    const bool serviceChargeTyped = before.serviceCharge != m_doc.serviceCharge;
    const QString discountRate = m_discountRate->text();
    const QString discount = m_discount->text();
    const QString serviceCharge = m_serviceCharge->text();
    const QDateTime checkOut = m_checkOut->dateTime();
    gBillStayId = before.stayId;
    resetBillWindow();
    // The in-house bill's check-out picker as the clerk set it; the check-in is the stay's, read again.
    if (m_kind.checksOut)
        m_checkOut->setDateTime(checkOut);
    openStayBill();
    gBillStayId = 0;
    if (m_doc.stayId != before.stayId || m_doc.stayId <= 0)
        return;
    if (serviceChargeTyped)
        m_serviceCharge->setText(serviceCharge);
    if (discountTyped) {
        m_discountRate->setText(discountRate);
        m_discount->setText(discount);
    }
    // Held for another day, the receipts are that day's: taken again, they are today's.
    const auto sameStored = [&](BillSide side) {
        if (m_doc.finalsDay != before.finalsDay)
            return false;
        return side == BillSide::Main ? m_doc.mainFinalsBefore == before.mainFinalsBefore &&
                                            m_doc.mainOwnReceived == before.mainOwnReceived &&
                                            m_doc.mainOwnPaidOut == before.mainOwnPaidOut
                                      : m_doc.separateFinalsBefore == before.separateFinalsBefore &&
                                            m_doc.separateOwnReceived == before.separateOwnReceived &&
                                            m_doc.separateOwnPaidOut == before.separateOwnPaidOut &&
                                            !SumChargeColumns(m_doc.lines).separate.isZero();
    };
    for (const BillSide side : {BillSide::Main, BillSide::Separate})
        if (sameStored(side))
            for (const QChar kind : {VoucherKind::Received, VoucherKind::PaidOut})
                holdFinal(side, HeldFinal(before, side, kind));
    calculateNetTotal();
}

void BillWindow::save()
{
    if (m_kind.consolidated) // it writes nothing
        return;
    bool printAfter = false;
    if (!checkBeforeSave(printAfter))
        return;
    RoomBillDocument doc = document();
    m_posting.postingDay = Clock::workstation().date();
    const auto result =
        guardedCall([&] { return RoomBillStore(gConnection(), m_kind.store).save(doc, m_posting); });
    if (!result)
        return;
    if (const auto* refusal = std::get_if<BillStoreRefusal>(&*result)) {
        // Nothing was written: the window keeps what was typed for another try.
        refuseAsChanged(*refusal);
        return;
    }
    const SavedBill saved = std::get<SavedBill>(*result);
    if (printAfter && saved.billId > 0) {
        loadBill(saved.billId);
        printBill(saved.billId);
    }
    clearBill();
    clearRowEditor();
    if (m_kind.inHouseRooms)
        fillInHouseRoomList();
    StatusHint::saved(this, QStringLiteral("Bill No."), QString::number(saved.billNo));
}

void BillWindow::remove()
{
    if (m_kind.consolidated)
        return;
    if (IsDeleteDenied(gLoginId, m_kind.key, m_doc.loadedId, gUserLevel) != 0) {
        refuse(s("User don't have permission of deleting records"), s("Error"));
        return;
    }
    const qint64 billId = m_doc.loadedId;
    if (billId <= 0) {
        refuse(s("Select Bill to delete"), s("Bill not selected yet"));
        return;
    }
    const auto receipts =
        guardedCall([&] { return RoomBillStore(gConnection(), m_kind.store).hasLiveReceipts(billId); });
    if (!receipts)
        return;
    if (*receipts &&
        ui().ask({s("Receipt exist against this bill, OK to delete Receipt Voucher against bill"),
                  programTitle(), Icon::Question, Buttons::OkCancel, Answer::Cancel}) != Answer::Ok)
        return;
    const QString number = m_billNo->text();
    if (ui().ask({s("Do you want to delete Bill No. : ") + number, s("Delete bill no:") + number,
                  Icon::Question, Buttons::YesNo, Answer::No}) != Answer::Yes)
        return;
    const auto refusal =
        guardedCall([&] { return RoomBillStore(gConnection(), m_kind.store).remove(billId); });
    if (!refusal)
        return;
    // A bill deleted elsewhere is gone as well: the window empties either way.
    if (*refusal)
        showRefusal(**refusal);
    refresh();
}

void BillWindow::print()
{
    if (asciiTrim(m_chain->text()).isEmpty() && m_doc.loadedId <= 0) {
        ui().plain(s("Open Record To bill Print."));
        return;
    }
    if (ui().ask({s("Print this Bill"), s("Printing confirmation"), Icon::Information, Buttons::YesNo,
                  Answer::Yes}) != Answer::Yes)
        return;
    printBill(m_doc.loadedId);
}

std::pair<ReportData, ReportData> BillWindow::printData(qint64 billId) const
{
    const RoomBillDocument doc = document();
    const bool separate = m_printSeparate->isChecked();
    Database& db = gConnection();
    const BillPrintInput in{.doc = doc,
                            .billNo = BillPrint::billNumber(db, m_billNo->text(), billId),
                            .advances = BillPrint::advancesText(db, doc.chainIds),
                            .mainReceipts = BillPrint::receiptLines(db, doc, BillSide::Main),
                            .separateReceipts = separate
                                                    ? BillPrint::receiptLines(db, doc, BillSide::Separate)
                                                    : QList<PrintedReceiptLine>{},
                            .blankFields = m_kind.blankPrintFields};
    return {BillPrint::mainBill(in), BillPrint::separateBill(in)};
}

void BillWindow::printBill(qint64 billId)
{
    // An unsaved bill is asked for under its stay's last segment.
    const qint64 recordId = billId > 0 ? billId : m_doc.stayId;
    if (guardedCall([&] { return CurrentUser::allowsPrint(m_kind.key, recordId); }) != true)
        return;
    const bool separate = m_printSeparate->isChecked();
    const auto data = guardedCall([&] { return printData(billId); });
    if (!data)
        return;
    const auto run = [&](const QString& layout, const QString& caption, const ReportData& tables) {
        // The caption titles the preview, so the bill and its separate bill are told apart.
        const ReportFormulas formulas = ReportFormulas::company(caption);
        // A failure has been shown by the report service.
        if (m_preview->isChecked())
            ReportService::preview(layout, tables, formulas);
        else
            ReportService::print(layout, tables, formulas);
    };
    run(m_kind.mainLayout, m_kind.mainPrintCaption, data->first);
    if (separate)
        run(m_kind.separateLayout, m_kind.separatePrintCaption, data->second);
}
