/*
 * Builds a kitchen ticket from the window's boxes and grid, then saves, deletes, prints or loads
 * it through KotStore. m_loaded is the shared state: showTicket() stores the loaded header there,
 * ticketOnScreen() starts from it, and an empty id in it means a new ticket. Database calls run
 * inside guardedCall(), whose empty result ends the action. A save runs in a fixed order: check,
 * questions and rights, store, print, then refresh(). The Main kind has outlet, mode, book number,
 * remarks and VAT, which the other kinds leave empty or fixed.
 */
#include "kotwindow.h"

#include "kotreport.h"
#include "kotsearch.h"
#include "kotstore.h"
#include "kotticketprint.h"
#include "kotwindowcolumns.h"

#include "codes/handoffs.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/session.h"
#include "common/tickettext.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "printing/ticketprinter.h"
#include "shell/rights.h"
#include "windowkits/chargewindowkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

using namespace KotColumns;

namespace {

// Turns the text of a key box into an optional key, dropping any fraction. "42" gives 42, while
// "0" or a negative number gives nullopt, so zero never passes for a real stay or guest.
std::optional<qint64> keyOf(const QString& text)
{
    const qint64 key = qint64(leadingNumber(text));
    return key > 0 ? std::optional(key) : std::nullopt;
}

// The Main kind takes the default rules of KotSaveRules; for the others four of them are switched
// off. save() and remove() both get their rules here, so the two stay consistent for a kind.
KotSaveRules rulesOf(KotWindow::Kind kind)
{
    if (kind == KotWindow::Kind::Main)
        return {};
    return {.perOutlet = false, .consumes = false, .posts = false, .dayWindow = false};
}

} // namespace

KotTicket KotWindow::ticketOnScreen() const
{
    // Starting from the loaded header keeps what has no box of its own, such as the id and the
    // billed flag. Any field that is edited must be overwritten below, or the loaded value would
    // be saved again.
    KotTicket t = m_loaded;
    t.outletId = main() ? m_outletId : std::nullopt;
    t.outletShown = main() ? ChargeWindowKit::outletShown(m_outletName, m_outletCode) : QString();
    t.date = m_date->date();
    t.time = m_time->time();
    // The combo index is cast straight to KotMode, so the entries of the combo must stay in the
    // order of the enum.
    t.mode = main() ? KotMode(m_mode->currentIndex()) : KotMode::RoomService;
    t.bookNo = main() ? asciiTrim(m_bookNo->text()) : QString();
    t.remarks = main() ? m_remarks->text() : QString();
    t.stayId = keyOf(m_stayId->text());
    t.guestId = keyOf(m_guestId->text());
    t.glAccount = m_account->text();
    t.cardNumber = m_card->text();
    t.complimentary = m_complimentary->isChecked();
    t.separate = m_separate->isChecked();
    t.amount = EntryIdioms::typedAmount(m_total);
    t.service = EntryIdioms::typedAmount(m_totalService);
    t.discountPercent = leadingNumber(m_discountPercent->text());
    t.discount = EntryIdioms::typedAmount(m_discount);
    t.vat = main() ? EntryIdioms::typedAmount(m_totalVat) : Money();
    // Computed from the boxes, never typed.
    t.net = t.amount - t.discount + t.vat;
    t.voucherNumber = m_voucherNo->text();
    t.roomNumber = m_room->text();
    t.guestName = m_guestName->text();
    t.lines.clear();
    // Grid lines count from 1, and the last one is included.
    for (int line = 1; line <= m_grid->lineCount(); ++line) {
        KotLine l;
        l.foodId = qint64(leadingNumber(m_grid->cell(line, kFoodId)));
        l.foodName = m_grid->cell(line, kFoodName);
        l.price = Money::fromString(m_grid->cell(line, kPrice));
        l.quantity = leadingNumber(m_grid->cell(line, kQuantity));
        l.servicePercent = leadingNumber(m_grid->cell(line, kServicePercent));
        l.service = Money::fromString(m_grid->cell(line, kService));
        l.amount = Money::fromString(m_grid->cell(line, kAmount));
        if (main()) {
            l.vatPercent = Money::fromString(m_grid->cell(line, kVatPercent));
            l.vat = Money::fromString(m_grid->cell(line, kVat));
        }
        // showTicket() writes "Yes" or "No" here; the comparison ignores case, and any text other
        // than yes counts as not complimentary.
        l.complimentary =
            m_grid->cell(line, kComplimentary).compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0;
        // Removed lines stay in the ticket with their flag set, so the ticket has as many lines as
        // the grid and it is left to the receiver to skip them.
        l.removed = m_grid->isRemoved(line);
        t.lines.push_back(l);
    }
    return t;
}

// Moves the cursor to the box that a refused save complains about. KotField::None leaves the
// target null, and the focus then stays where it is.
void KotWindow::focusField(KotField field)
{
    QWidget* target = nullptr;
    switch (field) {
    case KotField::Date:
        target = m_date;
        break;
    case KotField::BookNo:
        target = m_bookNo;
        break;
    case KotField::GuestSearch:
        target = m_staySearch;
        break;
    case KotField::CardNumber:
        target = m_card;
        break;
    case KotField::ItemSearch:
        target = m_itemSearch;
        break;
    case KotField::None:
        break;
    }
    if (target)
        target->setFocus();
}

// Gathers what the printed ticket needs from the window, not from the database, so entries that
// are not saved yet appear in it as well. The account is trimmed and the net is taken as
// displayed.
QStringList KotWindow::textTicket() const
{
    KotTicketPrint p;
    p.letterhead = TicketText::hotelLetterhead();
    p.outletTitle = m_outletName;
    p.waiterName = m_waiterName->text();
    p.guestName = m_guestName->text();
    p.ticket = ticketOnScreen();
    p.ticket.glAccount = asciiTrim(m_account->text());
    p.ticket.net = EntryIdioms::typedAmount(m_net);
    // Runs over the same lines as ticketOnScreen(), removed ones included, so lineNumbers and
    // ticket.lines match index by index.
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        p.lineNumbers.push_back(leadingNumber(m_grid->cell(line, kSno)));
    return kotTicketLines(p);
}

// Saves the ticket on screen. Each refusal, missing right or declined update returns before
// refresh(), so the entries remain for another try.
void KotWindow::save()
{
    // One snapshot serves both the check and the store, so what is written is exactly what was
    // checked.
    const KotTicket t = ticketOnScreen();
    const KotCheckInput input{.perOutlet = main(),
                              .userId = gLoginId,
                              .userLevel = gUserLevel,
                              .lineCount = m_grid->lineCount(),
                              .storedDate = m_loaded.id ? m_loaded.date : QDate()};
    // Two optionals are nested here: the outer one is empty when the call itself failed, the inner
    // one when there is nothing to refuse.
    const auto refusal = guardedCall([&] { return kotSaveRefusal(gConnection(), t, input); });
    if (!refusal)
        return;
    // The snapshot is already taken, so nothing this call does to the boxes can change what is
    // saved. It also comes before focusField(), which therefore has the last word on the focus.
    setMode(t.mode);
    if (*refusal) {
        ChargeWindowKit::showRefusal((*refusal)->text, (*refusal)->title);
        focusField((*refusal)->field);
        return;
    }
    const bool printIt =
        ui().question(QStringLiteral("Do you want to print this KOT"), QStringLiteral("Print KOT"));
    // Built from the window as it stands now, printed once the save has committed.
    const QStringList ticketText =
        printIt && main() && !m_preview->isChecked() ? textTicket() : QStringList();

    // The questions come before the transaction opens.
    const bool loaded = t.id && *t.id > 0;
    // A new ticket has no id yet, so the right to add is asked with 0; an existing one is checked
    // by its own id below.
    if (!loaded && !CurrentUser::mayAdd(rightsKey(), 0)) {
        ui().notice(QStringLiteral("User don't have permission of adding new records"));
        return;
    }
    if (loaded && !CurrentUser::mayModify(rightsKey(), *t.id)) {
        ui().notice(QStringLiteral("User don't have permission of modifying records"));
        return;
    }
    if (loaded && !ui().question(QStringLiteral("Record already exist, Would you like to update the record")))
        return;

    const KotSaveContext context{rulesOf(m_kind), m_setup, Clock::workstation().date()};
    const auto result = guardedCall([&] { return KotStore::save(gConnection(), t, context); });
    if (!result)
        return;
    // Here the call completed but the store turned the ticket down; the reason travels in the
    // result.
    if (!result->saved()) {
        // A refused or rolled-back save keeps the entries for another try.
        ChargeWindowKit::showRefusal(result->text, result->title);
        return;
    }
    // The right to print is asked with the id from the result, because a new ticket has none
    // before the save. The text is empty unless printing was wanted for the Main kind without
    // preview.
    if (!ticketText.isEmpty() && allowsPrint(result->id)) {
        const TicketPrinter::Result r = TicketPrinter::print(QStringLiteral("KITCHENBILL.txt"), ticketText);
        if (!r.reason.isEmpty())
            ui().notice(r.reason);
    }
    // The other kinds have no text ticket and go to the report whether or not preview is ticked;
    // the Main kind does so only with preview.
    if (printIt && (!main() || m_preview->isChecked()))
        printReport(result->id);
    refresh();
    // The number comes from the save result, so it is still at hand after refresh().
    StatusHint::saved(this, main() ? QStringLiteral("KOT Serial No.") : QStringLiteral("KOT No."),
                      QString::number(result->number));
}

// Deletes the loaded ticket, judging by m_loaded and not by the number box. A billed ticket of the
// Main kind is turned away before the question is asked.
void KotWindow::remove()
{
    if (!m_loaded.id) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_number->setFocus();
        return;
    }
    if (main() && m_loaded.billed) {
        ui().plain(QStringLiteral("Cannot delete Entry, Bill Created"));
        return;
    }
    if (!ui().question(QStringLiteral("Would you like to delete this record")))
        return;
    if (!CurrentUser::mayDelete(rightsKey(), *m_loaded.id)) {
        ui().notice(QStringLiteral("User don't have permission of deleting records"));
        return;
    }
    const auto result = guardedCall([&] {
        // The outlet is passed for the Main kind only, along with the same rules that save() uses.
        return KotStore::remove(gConnection(), *m_loaded.id, main() ? m_outletId : std::nullopt,
                                rulesOf(m_kind));
    });
    if (!result)
        return;
    if (!result->saved()) {
        ChargeWindowKit::showRefusal(result->text, result->title);
        return;
    }
    refresh();
    m_date->setFocus();
}

// Prints the loaded ticket, either as a report fetched by its id or as text built from the window.
// The report route checks the print right inside printReport(), the text route checks it here.
void KotWindow::print()
{
    if (!m_loaded.id) {
        ui().plain(QStringLiteral("Save/select bill"));
        return;
    }
    if (!ui().question(QStringLiteral("Print this invoice"), QStringLiteral("Printing confirmation")))
        return;
    if (!main() || m_preview->isChecked()) {
        printReport(*m_loaded.id);
        return;
    }
    if (!allowsPrint(*m_loaded.id))
        return;
    const TicketPrinter::Result r = TicketPrinter::print(QStringLiteral("KITCHENBILL.txt"), textTicket());
    if (!r.reason.isEmpty())
        ui().notice(r.reason);
}

bool KotWindow::allowsPrint(qint64 kotId) const
{
    // Comparing the optional with true makes a failed check count as "not allowed", the same as a
    // plain no.
    return guardedCall([&] { return CurrentUser::allowsPrint(rightsKey(), kotId); }) == true;
}

void KotWindow::printReport(qint64 kotId)
{
    if (!allowsPrint(kotId))
        return;
    PrintKotReport(kotId, m_preview->isChecked());
}

// Exchanges data with the search dialog through two globals: the outlet goes in by
// gKotSearchChannelId and the chosen ticket comes back in gPickedKotId. Clearing the latter first
// keeps an older pick from being loaded when the dialog is cancelled.
void KotWindow::searchTickets()
{
    gPickedKotId.clear();
    gKotSearchChannelId = main() && m_outletId ? QString::number(*m_outletId) : QString();
    KotSearch search(this);
    ui().showModal(search);
    gKotSearchChannelId.clear();
    // Copied to a local because loadTicket() clears the global.
    const qint64 id = qint64(leadingNumber(gPickedKotId));
    if (id > 0) {
        loadTicket(id);
        if (main())
            m_date->setFocus();
    }
    gPickedKotId.clear();
}

void KotWindow::loadTicket(qint64 kotId)
{
    // The window is reset before the read, so a failed read or a ticket that is gone leaves no
    // trace of the previous one.
    refresh();
    const auto loaded = guardedCall([&] { return KotStore::load(gConnection(), kotId); });
    gPickedKotId.clear();
    if (!loaded || !*loaded)
        return;
    showTicket(**loaded);
}

// Fills the window from a stored ticket. Lines are appended to the grid, so the caller has to
// reset the window first, as loadTicket() does.
void KotWindow::showTicket(const KotTicket& t)
{
    m_loaded = t;
    // From here on the grid holds the lines; ticketOnScreen() reads them back from there, and a
    // second copy would go stale with the first edit.
    m_loaded.lines.clear();
    m_number->setText(QString::number(t.number));
    m_date->setDate(t.date);
    m_time->setTime(t.time);
    m_guestId->setText(t.guestId ? QString::number(*t.guestId) : QString());
    m_stayId->setText(t.stayId ? QString::number(*t.stayId) : QString());
    m_total->setText(t.amount.toString00());
    m_totalService->setText(t.service.toString00());
    m_discountPercent->setText(numberText(t.discountPercent));
    m_discount->setText(t.discount.toString00());
    m_net->setText(t.net.toString00());
    m_complimentary->setChecked(t.complimentary);
    m_separate->setChecked(t.separate);
    m_guestName->setText(t.guestName);
    m_room->setText(t.roomNumber);
    if (main()) {
        m_remarks->setText(t.remarks);
        m_bookNo->setText(t.bookNo);
        m_totalVat->setText(t.vat.toString00());
        // Set before the account and card boxes are filled, so that nothing it does to them can
        // wipe the loaded values.
        setMode(t.mode);
        if (t.mode == KotMode::GlAccounts || t.mode == KotMode::CreditCard)
            m_account->setText(t.glAccount);
        if (t.mode == KotMode::GlAccounts)
            showAccountName();
        if (t.mode == KotMode::CreditCard)
            m_card->setText(maskedCardNumber(t.cardNumber));
        m_voucherNo->setText(t.voucherNumber);
    }
    for (const KotLine& l : t.lines) {
        const int line = m_grid->appendLine();
        m_grid->setCell(line, kNumber, QString::number(t.number));
        m_grid->setCell(line, kFoodId, QString::number(l.foodId));
        m_grid->setCell(line, kFoodName, l.foodName);
        m_grid->setCell(line, kPrice, l.price.toString00());
        m_grid->setCell(line, kQuantity, numberText(l.quantity));
        m_grid->setCell(line, kServicePercent, format00(l.servicePercent));
        m_grid->setCell(line, kService, l.service.toString00());
        m_grid->setCell(line, kAmount, l.amount.toString00());
        m_grid->setCell(line, kComplimentary, l.complimentary ? QStringLiteral("Yes") : QStringLiteral("No"));
        if (main()) {
            m_grid->setCell(line, kVatPercent, l.vatPercent.toString00());
            m_grid->setCell(line, kVat, l.vat.toString00());
        }
    }
    StatusHint::set(QString());
}
