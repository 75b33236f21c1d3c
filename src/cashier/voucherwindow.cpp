/*
 * Runs the receipt and payment voucher dialog for a guest or a vendor. The constructor fixes the
 * voucher kind, builds the controls, blanks them and then takes up what other windows left in
 * globals. A voucher's state is split between members (id, number, version, stored day) and hidden
 * labels that hold ids and flags as text; load fills both, and save gathers them into a
 * VoucherEntry for SaveVoucher. refresh returns the window to a new voucher, so it has to run
 * before anything is filled in, and load, save and delete rely on it.
 */
#include "voucherwindow.h"

#include "receipthandover.h"
#include "receiptvoucherstore.h"
#include "voucheractions.h"
#include "voucherlineeditor.h"
#include "voucherprint.h"
#include "voucherstore.h"

#include "codes/handoffs.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>

#include <tuple>

namespace {

// Reads an id back from a hidden label. Callers treat a result of 0 or less as no id.
qint64 number(const QLabel* label)
{
    return leadingNumber(label->text());
}

// The writing side of the hidden labels: 17 becomes "17", while 0 or a negative id becomes empty
// text, so no id shows as a blank label.
QString idText(qint64 id)
{
    return id > 0 ? QString::number(id) : QString();
}

// A plain message with OK as its one button; the answer is dropped because there is nothing to
// choose.
void okBox(const QString& text)
{
    ui().ask({text, QString(), UiService::Icon::None, UiService::Buttons::Ok, UiService::Answer::Ok});
}

} // namespace

// The static is built on the first call and lives until the program ends, so the reference stays
// valid. The window keeps its own copy in m_kind.
const VoucherWindowKind& guestVoucherWindow()
{
    static const VoucherWindowKind kind{QStringLiteral("frm_teno_payment"), VoucherPartyKind::Guest};
    return kind;
}

const VoucherWindowKind& vendorVoucherWindow()
{
    static const VoucherWindowKind kind{QStringLiteral("frm_teno_payment_vendor"), VoucherPartyKind::Vendor};
    return kind;
}

// The order matters: buildControls picks its captions by m_voucherKind, and refresh would wipe the
// party or voucher that openHanded brings in, so it runs before it.
VoucherWindow::VoucherWindow(const VoucherWindowKind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(kind.name);
    // Taken once from the global; a later change of gVoucherKind does not touch a window already
    // open.
    m_voucherKind = gVoucherKind;
    buildControls();
    // The handed bill and the preview tick are set here because refresh leaves both alone, so they
    // outlast a save or a load.
    m_handedBill->setText(idText(gVoucherBillId));
    m_preview->setChecked(true);
    // Rights are asked with record id 0, as no voucher is loaded yet. save asks again, for the
    // voucher at hand.
    m_saveButton->setEnabled(CurrentUser::mayAdd(kind.name, 0));
    m_deleteButton->setEnabled(CurrentUser::mayDelete(kind.name, 0));
    m_searchButton->setEnabled(CurrentUser::mayView(kind.name, 0));
    m_printButton->setEnabled(CurrentUser::mayPrint(kind.name, kStoredRecordsId)); // a stored voucher's
    const bool payment = m_voucherKind == VoucherKind::PaidOut;
    setWindowTitle(payment ? QStringLiteral("Payment Voucher") : QStringLiteral("Receipt Voucher"));
    refresh();
    openHanded();
}

void VoucherWindow::buildControls()
{
    const bool payment = m_voucherKind == VoucherKind::PaidOut;
    auto* layout = new QGridLayout(this);
    auto* head = new QFormLayout;
    m_voucherNo = entryBox(this, QStringLiteral("txtKOTNo"));
    m_voucherNo->setReadOnly(true);
    head->addRow(QStringLiteral("Voucher No."), m_voucherNo);
    std::tie(m_date, m_time) = AddVoucherDateRows(*head, this, payment);
    // The box is made for the vendor window too and merely hidden, because refresh unticks it
    // whichever window this is.
    m_headFinal = new QCheckBox(QStringLiteral("Final payment"), this);
    m_headFinal->setObjectName(QStringLiteral("Chkheadfinal"));
    if (guest())
        head->addRow(QString(), m_headFinal);
    else
        m_headFinal->hide();
    m_party = entryBox(this, QStringLiteral("txtRoomNumber"));
    m_party->setReadOnly(true);
    head->addRow(guest() ? QStringLiteral("Room No.") : QStringLiteral("Vendor Code"), m_party);
    m_partyName = new QLabel(this);
    m_partyName->setObjectName(QStringLiteral("lblCustCaption"));
    head->addRow(guest() ? QStringLiteral("Guest Name :") : QStringLiteral("Vendor Name :"), m_partyName);
    // save finds this button by the name cmdCustomer to put the focus on it, so the two names must
    // stay the same.
    head->addRow(QString(),
                 addCommandButton(new QHBoxLayout, this, "cmdCustomer", "Search", &VoucherWindow::pickParty));
    m_receivedBy = entryBox(this, QStringLiteral("txtQuantity"));
    head->addRow(payment ? QStringLiteral("Paid By") : QStringLiteral("Received By"), m_receivedBy);
    m_description = entryBox(this, QStringLiteral("txtPrice"));
    head->addRow(QStringLiteral("Description"), m_description);
    EntryIdioms::limitToColumn(m_receivedBy, QStringLiteral("receipt_payment"), QStringLiteral("Recd_by"));
    EntryIdioms::limitToColumn(m_description, QStringLiteral("receipt_payment"),
                               QStringLiteral("Description"));
    m_total = entryBox(this, QStringLiteral("txt_ttl_amt"));
    m_total->setReadOnly(true);
    head->addRow(QStringLiteral("Total Amount"), m_total);
    m_preview = new QCheckBox(QStringLiteral("Print Preview"), this);
    m_preview->setObjectName(QStringLiteral("Chk_prtprv"));
    head->addRow(QString(), m_preview);
    layout->addLayout(head, 0, 0);

    // The guest window gets a final mark on its lines, the vendor window a reason instead.
    m_lines =
        new VoucherLineEditor(this, {.payment = payment, .finalMark = guest(), .reasonShown = !guest()});
    connect(m_lines, &VoucherLineEditor::totalChanged, this, &VoucherWindow::showTotal);
    layout->addLayout(m_lines->lineForm(), 0, 1);
    layout->addWidget(m_lines->grid(), 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    m_printButton = addCommandButton(buttons, this, "cmdprint", "&Print", &VoucherWindow::printAsked);
    addCommandButton(buttons, this, "cmdRefresh", "&Referesh", &VoucherWindow::refresh);
    m_saveButton = addCommandButton(buttons, this, "cmdAdd", "&Save", &VoucherWindow::save);
    m_searchButton = addCommandButton(buttons, this, "cmdSearch", "Sear&ch", &VoucherWindow::searchVoucher);
    m_deleteButton = addCommandButton(buttons, this, "cmdDelete", "&Delete", &VoucherWindow::deleteVoucher);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &VoucherWindow::exitAsked);
    layout->addLayout(buttons, 2, 0, 1, 2);

    m_ledgerNumber = entryBox(this, QStringLiteral("txt_Voucno"));
    m_ledgerNumber->hide();
    // These labels are never seen; they carry the ids and flags that save reads back. A new one
    // that belongs to the voucher must also join the list in refresh, or its value would pass to
    // the next voucher.
    m_partyId = hiddenLabel(this, "lblGuestId");
    m_stayId = hiddenLabel(this, "lblReservationId");
    m_hotelBill = hiddenLabel(this, "LhotelBill_ID");
    m_attached = hiddenLabel(this, "LATTACHED_bill");
    m_againstReservation = hiddenLabel(this, "Lagainst_reser");
    m_handedBill = hiddenLabel(this, "lbl_hotelbillid");
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

// Takes up the globals in rising priority: a stay fills in the party, a bill's existing voucher
// may replace that, and a voucher to open replaces both, since load starts by blanking the window.
void VoucherWindow::openHanded()
{
    ReceiptVoucherStore store(gConnection());
    if (gVoucherStayId > 0) {
        m_stayId->setText(QString::number(gVoucherStayId));
        if (const auto party = guardedCall([&] { return store.stayParty(gVoucherStayId); });
            party && *party) {
            m_party->setText((*party)->room);
            m_partyId->setText((*party)->guestNum);
            m_partyName->setText((*party)->name);
        }
    }
    // The question comes last in the condition, so it is put only when the bill has a voucher.
    // Answering No keeps the window new, with the stay's party still filled in.
    if (gVoucherBillId > 0)
        if (const auto id =
                guardedCall([&] { return store.billVoucher(gVoucherBillId, m_voucherKind, false); });
            id && *id &&
            ui().ask(
                {QStringLiteral("Voucher exist against this bill, do u want to edit existing voucher or add "
                                "new voucher"),
                 QStringLiteral("Voucher exist"), UiService::Icon::None, UiService::Buttons::YesNo,
                 UiService::Answer::Yes}) == UiService::Answer::Yes)
            load(**id);
    // When the setup cannot be read, m_setup keeps its default value and the window opens all the
    // same.
    if (const auto setup = guardedCall([] { return LoadPostingSetupForUser(gConnection(), gLoginId); }))
        m_setup = *setup;
    if (guest() && gOpenVoucherId >= 1)
        load(gOpenVoucherId);
}

void VoucherWindow::refresh()
{
    for (QLineEdit* box : {m_voucherNo, m_party, m_receivedBy, m_description, m_total, m_ledgerNumber})
        box->clear();
    for (QLabel* label : {m_partyName, m_partyId, m_stayId, m_hotelBill, m_attached, m_againstReservation})
        label->clear();
    m_headFinal->setChecked(false);
    // With no current id the next save makes a new voucher. The version goes back to -1, the value
    // a VoucherEntry has by default.
    m_current.reset();
    m_receiptNo = 0;
    m_version = -1;
    m_loadedFinal = false;
    // An invalid date tells the day check in save that there is no stored day to judge.
    m_loadedDate = QDate();
    m_date->setDate(Clock::workstation().date()); // the workstation's day
    m_time->setTime(Clock::now().time());
    m_lines->reset();
}

void VoucherWindow::showTotal()
{
    m_total->setText(m_lines->total().toString00());
}

// Blanks the window first, so a voucher that is not found or cannot be read leaves an empty new
// one rather than a mix of two.
void VoucherWindow::load(qint64 voucherId)
{
    refresh();
    Database& db = gConnection();
    const auto loaded = guardedCall([&] { return ReceiptVoucherStore(db).load(voucherId); });
    // Cleared before the result is tested, so a failed load does not leave the pick behind either.
    gPickedVoucherId = 0;
    // Two levels: the outer optional is empty when the guarded call gave no result, the inner one
    // when no such voucher is on file.
    if (!loaded || !*loaded)
        return;
    const StoredReceipt& r = **loaded;
    m_current = voucherId;
    m_receiptNo = r.receiptNo;
    // Handed back at save, where a voucher changed elsewhere since this load is refused.
    m_version = r.version;
    m_billed = r.billedBy > 0;
    m_loadedFinal = r.final;
    m_loadedDate = r.date;
    m_voucherNo->setText(QString::number(r.receiptNo));
    // A voucher stored without a valid date or time keeps the current ones that refresh has just
    // set.
    if (r.date.isValid())
        m_date->setDate(r.date);
    if (r.time.isValid())
        m_time->setTime(r.time);
    m_receivedBy->setText(r.receivedBy);
    m_description->setText(r.description);
    m_hotelBill->setText(idText(r.hotelBillId));
    // The flag is the presence of text, not the word: save tests for non-empty, so writing "False"
    // here would be read as true.
    m_attached->setText(r.attachedBill ? QStringLiteral("True") : QString());
    m_againstReservation->setText(r.againstReservation ? QStringLiteral("True") : QString());
    m_stayId->setText(idText(r.stayId));
    if (guest()) {
        m_headFinal->setChecked(r.final);
        m_partyId->setText(r.guestNum);
        ReceiptVoucherStore store(db);
        // A failed lookup leaves the name or room blank; the voucher stays loaded and its ids are
        // kept.
        m_partyName->setText(guardedCall([&] { return store.guestName(r.guestNum); }).value_or(QString()));
        m_party->setText(guardedCall([&] { return StayRoomNumber(db, r.stayId); }).value_or(QString()));
    } else {
        m_partyId->setText(idText(r.vendorId));
        // The vendor's id is set before this lookup, so a vendor no longer on file shows no code
        // or name but is still saved with the voucher.
        if (const auto vendor = guardedCall([&] { return FindVendor(db, r.vendorId); }); vendor && *vendor) {
            m_party->setText((*vendor)->code);
            m_partyName->setText((*vendor)->name);
        }
    }
    m_lines->show(r.lines);
    showTotal();
    StatusHint::set(QString());
}

// Leaving either search without a choice keeps the party already shown.
void VoucherWindow::pickParty()
{
    if (guest()) {
        if (const auto stay = PickVoucherStay()) {
            m_party->setText(stay->room);
            m_partyName->setText(stay->name);
            m_stayId->setText(QString::number(stay->stayId));
            m_partyId->setText(stay->guestId);
        }
        return;
    }
    // The vendor search answers through these globals. Emptying them first means an id found
    // afterwards comes from this search and not from an earlier one.
    gPickedVendorCode.clear();
    gPickedVendorName.clear();
    gPickedVendorId.clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_VendorSearch"), WindowOpenMode::Modal);
    if (leadingNumber(gPickedVendorId) > 0) {
        m_party->setText(gPickedVendorCode);
        m_partyName->setText(gPickedVendorName);
        m_stayId->clear();
        m_partyId->setText(gPickedVendorId);
    }
}

void VoucherWindow::searchVoucher()
{
    if (!CurrentUser::mayView(m_kind.name, 0))
        return;
    // The list is narrowed to this window's kind and party, so a payment window does not load a
    // receipt. Loading replaces whatever was typed.
    if (const auto picked = PickVoucher(m_voucherKind, m_kind.party))
        load(*picked);
}

// Checks the party, the day and the rights, then writes. Each early return leaves the entries in
// place for the user to correct.
void VoucherWindow::save()
{
    if (number(m_partyId) <= 0) {
        okBox(QStringLiteral("Select Guest"));
        if (QWidget* search = findChild<QWidget*>(QStringLiteral("cmdCustomer")))
            search->setFocus();
        return;
    }
    if (guest()) {
        // Judges the chosen day together with the stored one, so moving a loaded voucher to
        // another day does not avoid the check on its old day.
        const auto allowed = guardedCall(
            [&] { return DayWindowRight::checkOrRefuse(DayArea::Advance, m_date->date(), m_loadedDate); });
        if (!allowed || !*allowed)
            return;
    }
    // Every question before the transaction: none is asked while it is open.
    const bool printAfter =
        ui().ask({QStringLiteral("Do you want to print this Voucher"), QStringLiteral("Print KOT"),
                  UiService::Icon::Information, UiService::Buttons::YesNo, UiService::Answer::Yes}) ==
        UiService::Answer::Yes;
    if (!m_current && !CurrentUser::mayAdd(m_kind.name, 0)) {
        ui().notice(QStringLiteral("User don't have permission of adding new records"));
        return;
    }
    if (m_current && !CurrentUser::mayModify(m_kind.name, *m_current)) {
        ui().notice(QStringLiteral("User don't have permission of modifying records"));
        return;
    }
    // An id of 0 asks for a new voucher. The fields must be named in the order VoucherEntry
    // declares them; the party ids are filled in below, and bookingChange stays false.
    VoucherEntry entry{.id = m_current.value_or(0),
                       .receiptNo = m_receiptNo,
                       .kind = m_voucherKind,
                       .party = m_kind.party,
                       .date = m_date->date(),
                       .time = m_time->time(),
                       .receivedBy = m_receivedBy->text(),
                       .description = m_description->text(),
                       // The vendor window has no final box: a loaded voucher keeps its flag.
                       .final = guest() ? m_headFinal->isChecked() : m_loadedFinal,
                       .hotelBillId = number(m_hotelBill),
                       .attachedBill = !m_attached->text().isEmpty(),
                       .againstReservation = !m_againstReservation->text().isEmpty(),
                       .loadedVersion = m_version,
                       .lines = m_lines->lines()};
    // One side is filled and the other stays 0: a guest voucher carries guest and stay, a vendor
    // voucher its vendor.
    if (guest()) {
        entry.guestNum = number(m_partyId);
        entry.guestShown = m_partyName->text();
        entry.stayId = number(m_stayId);
    } else {
        entry.vendorId = number(m_partyId);
    }
    // The posting day is the workstation's day, which can differ from the date on the voucher.
    const auto result =
        guardedCall([&] { return SaveVoucher(gConnection(), entry, m_setup, Clock::workstation().date()); });
    if (!result)
        return;
    // A refusal wrote nothing, so the window keeps its entries and version for another try.
    if (!result->saved()) {
        ui().notice(result->refusal->text, result->refusal->title);
        return;
    }
    // Uses the id from the result, because a new voucher has none in m_current.
    if (printAfter)
        print(result->id);
    refresh();
    StatusHint::saved(this,
                      m_voucherKind == VoucherKind::PaidOut ? QStringLiteral("Payment No.")
                                                            : QStringLiteral("Receipt No."),
                      QString::number(result->receiptNo));
}

void VoucherWindow::deleteVoucher()
{
    if (!m_current) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_voucherNo->setFocus();
        return;
    }
    // The callback answers whether the void may go on: a voucher that was billed when loaded gives
    // the notice and false. If nothing was voided, the voucher stays on screen.
    const bool voided = AskAndVoidVoucher(m_kind.name, *m_current, [&] {
        if (m_billed)
            ui().notice(QStringLiteral("Cannot delete Entry, Bill Created"), QString());
        return !m_billed;
    });
    if (!voided)
        return;
    refresh();
}

// Prints the voucher as stored, by its id, so changes typed since the load are not on the paper.
// save calls print directly, having asked its own question.
void VoucherWindow::printAsked()
{
    if (!m_current) {
        okBox(QStringLiteral("Save/select bill"));
        return;
    }
    if (!CurrentUser::allowsPrint(m_kind.name, *m_current))
        return;
    if (ui().question(QStringLiteral("Print this Voucher"), QStringLiteral("Printing confirmation")))
        print(*m_current);
}

void VoucherWindow::print(qint64 voucherId)
{
    PrintVoucher(voucherId, m_preview->isChecked());
}

void VoucherWindow::exitAsked()
{
    if (!EntryIdioms::confirmClose())
        return;
    // Drops the picked voucher so the choice does not outlive the window; declining the close
    // question leaves it as it was.
    gPickedVoucherId = 0;
    reject();
}
