#include "receiptdialog.h"

#include "receipthandover.h"
#include "receiptvoucherstore.h"

#include "common/clock.h"
#include "common/connection.h"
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

namespace {

const QChar kRemovedRowMark{char16_t(161)};
const QColor kRemovedColour(Qt::red);
const QString kVoucherWindow = QStringLiteral("frm_teno_payment");

bool isInstrumentMode(int code)
{
    return code >= 1 && code <= 9 && code != 8;
}
constexpr int kGiftVouchers = 8;

QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (!grid->item(row, column))
        grid->setItem(row, column, new QTableWidgetItem);
    grid->item(row, column)->setText(text);
}

void paintRow(QTableWidget* grid, int row, const QColor& first, const QColor& others)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->item(row, c))
            grid->setItem(row, c, new QTableWidgetItem);
        grid->item(row, c)->setBackground(c == 0 ? first : others);
    }
}

QLineEdit* labelled(QFormLayout* form, QWidget* parent, const char* name, const char* caption)
{
    QLineEdit* box = entryBox(parent, QString::fromLatin1(name));
    form->addRow(QString::fromLatin1(caption), box);
    return box;
}

QLabel* hiddenLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
    return label;
}

} // namespace

PendingReceipt HandedBackReceipt()
{
    return {.lines = gReceiptLines,
            .lineCount = gReceiptLineCount,
            .kind = gReceiptKind,
            .total = gReceiptTotal,
            .description = gReceiptDescription,
            .receivedBy = gReceiptReceivedBy,
            .date = gReceiptDate,
            .time = gReceiptTime,
            .guestNum = gReceiptGuestId};
}

PendingReceipt TakeBookingReceipt(qint64 guestNum, qint64 stayId)
{
    gVoucherStayId = guestNum;
    gReceiptStayId = stayId;
    gVoucherKind = VoucherKind::Received;
    gVoucherSearchParty = VoucherParty::Guest;
    clearReceiptHandBack();
    gReceiptKind = VoucherKind::Received;
    gReceiptAmountDue = Money();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_payment_bill"), WindowOpenMode::Modal);
    const PendingReceipt receipt = HandedBackReceipt();
    gReceiptStayId = 0;
    clearReceiptHandBack();
    gVoucherStayId = 0;
    gVoucherKind = QChar();
    gVoucherBillId = 0;
    gVoucherSearchParty = QChar();
    return receipt;
}

ReceiptDialog::ReceiptDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_teno_payment_bill"));
    m_kind = gVoucherKind;
    m_amountDue = gReceiptAmountDue;
    m_separateBill = gReceiptSeparateBill;
    m_stayIdIn = gReceiptStayId;
    buildControls();
    m_billId->setText(gVoucherBillId > 0 ? QString::number(gVoucherBillId) : QString());
    m_amountToAdjust->setText(QStringLiteral("Total Amount to Adjust : ") + m_amountDue.toString00());
    const bool payment = m_kind == VoucherKind::PaidOut;
    setWindowTitle(payment ? QStringLiteral("Payment Voucher") : QStringLiteral("Receipt Voucher"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("S. No."), QStringLiteral("Amount"), QStringLiteral("Reason"),
         payment ? QStringLiteral("Mode Of Payment") : QStringLiteral("Mode Of Receipt"),
         QStringLiteral("instrument no"), QStringLiteral("issuing Authority"), QString(), QString(),
         QStringLiteral("Adv./Final")});
    refresh();
    StatusHint::set(QString());

    ReceiptVoucherStore store(gConnection());
    if (gVoucherStayId > 0) {
        const auto party = guardedCall([&] { return store.stayParty(m_stayIdIn); });
        if (party && *party) {
            m_room->setText((*party)->room);
            m_guestId->setText((*party)->guestNum);
            m_guestName->setText((*party)->name);
        } else {
            m_guestId->setText(QString::number(gVoucherStayId));
        }
    }
    if (gVoucherBillId > 0)
        if (const auto id =
                guardedCall([&] { return store.billVoucher(gVoucherBillId, m_kind, m_separateBill); });
            id && *id)
            showVoucher(**id);
    if (m_stayIdIn > 0)
        if (const auto id = guardedCall([&] { return store.stayAdvance(m_stayIdIn, m_kind); }); id && *id)
            showVoucher(**id);
}

void ReceiptDialog::buildControls()
{
    const bool payment = m_kind == VoucherKind::PaidOut;
    auto* layout = new QGridLayout(this);
    auto* head = new QFormLayout;
    m_voucherNo = labelled(head, this, "txtKOTNo", "Voucher No.");
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPKOTDate"));
    m_date->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    head->addRow(payment ? QStringLiteral("Pay Date") : QStringLiteral("Recpt Date"), m_date);
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("DTPKotTime"));
    m_time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    head->addRow(payment ? QStringLiteral("Pay Time") : QStringLiteral("Recpt Time"), m_time);
    m_room = labelled(head, this, "txtRoomNumber", "Room No.");
    m_guestName = new QLabel(this);
    m_guestName->setObjectName(QStringLiteral("lblCustCaption"));
    head->addRow(QStringLiteral("Guest Name :"), m_guestName);
    head->addRow(QString(),
                 addCommandButton(new QHBoxLayout, this, "cmdCustomer", "Search", &ReceiptDialog::pickStay));
    m_headFinal = new QCheckBox(QStringLiteral("Final payment"), this);
    m_headFinal->setObjectName(QStringLiteral("Chkheadfinal"));
    head->addRow(QString(), m_headFinal);
    m_description = labelled(head, this, "txtPrice", "Description");
    m_receivedBy = labelled(head, this, "txtQuantity", payment ? "Paid By" : "Received By");
    m_total = labelled(head, this, "txt_ttl_amt", "Total Amount");
    m_total->setReadOnly(true);
    m_amountToAdjust = new QLabel(this);
    m_amountToAdjust->setObjectName(QStringLiteral("lbl_pay_adj"));
    m_balance = new QLabel(this);
    m_balance->setObjectName(QStringLiteral("Lbl_bal_adj"));
    head->addRow(m_amountToAdjust, m_balance);
    layout->addLayout(head, 0, 0);

    auto* line = new QFormLayout;
    m_amount = labelled(line, this, "txtAmount", "Amount");
    EntryIdioms::attachKeyFilter(m_amount, EntryIdioms::KeyFilter::Amount);
    m_reason = labelled(line, this, "txtTax", "Reason");
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("cmb_list_of_mode_pay"));
    line->addRow(payment ? QStringLiteral("Mode of Payment") : QStringLiteral("Mode of receipt"), m_mode);
    m_instrument = labelled(line, this, "txt_instr_no", "Instr No");
    m_authority = labelled(line, this, "txt_iss_auth", "Issuing Auth");
    m_account = labelled(line, this, "txtGLAccount", "G/L Account");
    m_accountName = new QLabel(this);
    m_accountName->setObjectName(QStringLiteral("lblGLCaption"));
    line->addRow(QStringLiteral("Account Name :"), m_accountName);
    auto* lineButtons = new QHBoxLayout;
    m_accountSearch = addCommandButton(lineButtons, this, "cmdGL", "Search", &ReceiptDialog::pickAccount);
    m_lineFinal = new QCheckBox(QStringLiteral("Final payment"), this);
    m_lineFinal->setObjectName(QStringLiteral("chkAdvFinal"));
    lineButtons->addWidget(m_lineFinal);
    addCommandButton(lineButtons, this, "Command10", "Add/C&hange", &ReceiptDialog::addOrChangeLine);
    addCommandButton(lineButtons, this, "Command12", "&New", &ReceiptDialog::clearLineFields);
    addCommandButton(lineButtons, this, "cmd_del6", "Remo&ve", &ReceiptDialog::removeLine);
    line->addRow(lineButtons);
    layout->addLayout(line, 0, 1);

    m_grid = pickGrid(this, QStringLiteral("MSflx_toDOevents"), ColumnCount);
    for (int hidden : {ModeCodeColumn, RemovedColumn, FinalColumn})
        m_grid->setColumnHidden(hidden, true);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row); });
    layout->addWidget(m_grid, 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdAdd", "&Add", &ReceiptDialog::addAndClose);
    addCommandButton(buttons, this, "cmdDelete", "&Delete", &ReceiptDialog::deleteVoucher);
    addCommandButton(buttons, this, "cmdSearch", "&Search", &ReceiptDialog::searchVoucher);
    addCommandButton(buttons, this, "cmdRefresh", "&Referesh", &ReceiptDialog::refresh);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &ReceiptDialog::exitAsked);
    layout->addLayout(buttons, 2, 0, 1, 2);

    m_billId = hiddenLabel(this, "lbl_hotelbillid");
    m_guestId = hiddenLabel(this, "lblGuestId");
    m_stayId = hiddenLabel(this, "lblReservationId");
    m_selected = hiddenLabel(this, "lblid");
    connect(m_mode, &QComboBox::currentIndexChanged, this, &ReceiptDialog::showFieldsOfMode);
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

void ReceiptDialog::showFieldsOfMode()
{
    const int code = m_mode->currentIndex();
    if (code == kGiftVouchers)
        return;
    const bool instrument = isInstrumentMode(code);
    const bool general = code == kGeneralLedgerMode;
    m_instrument->setVisible(instrument);
    m_authority->setVisible(instrument);
    m_account->setVisible(general);
    m_accountName->setVisible(general);
    m_accountSearch->setVisible(general);
}

int ReceiptDialog::lastRow() const
{
    return m_grid->rowCount() - 1;
}

void ReceiptDialog::appendEmptyRow()
{
    m_grid->insertRow(m_grid->rowCount());
}

void ReceiptDialog::refresh()
{
    for (QLineEdit* box : {m_voucherNo, m_room, m_receivedBy, m_description, m_total})
        box->clear();
    m_guestName->clear();
    m_stayId->clear();
    m_guestId->clear();
    m_grid->setRowCount(0);
    appendEmptyRow();
    m_headFinal->setChecked(true);
    m_amount->clear();
    m_shownVoucher.reset();
    m_date->setDate(QDate::currentDate()); // the workstation's day
    m_time->setTime(Clock::now().time());
    m_mode->clear();
    for (int code = 0; code <= kGeneralLedgerMode; ++code)
        m_mode->addItem(PayModeName(code));
    m_mode->setCurrentIndex(0);
    clearLineFields();
}

void ReceiptDialog::clearLineFields()
{
    for (QLineEdit* box : {m_amount, m_reason, m_instrument, m_authority, m_account})
        box->clear();
    m_accountName->clear();
    m_lineFinal->setChecked(false);
    m_selected->clear();
}

void ReceiptDialog::showVoucher(qint64 voucherId)
{
    refresh();
    ReceiptVoucherStore store(gConnection());
    const auto loaded = guardedCall([&] { return store.load(voucherId); });
    if (!loaded || !*loaded)
        return;
    const StoredReceipt& r = **loaded;
    m_voucherNo->setText(QString::number(r.receiptNo));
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
    int number = 0;
    for (const StoredReceiptLine& line : r.lines) {
        const int row = lastRow();
        setCell(m_grid, row, SerialColumn, QString::number(++number));
        setCell(m_grid, row, AmountColumn, line.amount.toString00());
        setCell(m_grid, row, ReasonColumn, line.reason);
        setCell(m_grid, row, ModeColumn, line.payMode);
        setCell(m_grid, row, ModeCodeColumn, QString::number(line.payModeCode));
        if (isInstrumentMode(line.payModeCode)) {
            setCell(m_grid, row, InstrumentColumn, line.instrumentNo);
            setCell(m_grid, row, AuthorityColumn, line.issuingAuthority);
        } else if (line.payModeCode == kGeneralLedgerMode) {
            setCell(m_grid, row, InstrumentColumn, line.account);
            setCell(m_grid, row, AuthorityColumn, line.accountName);
        }
        appendEmptyRow();
    }
    m_shownVoucher = voucherId;
    StatusHint::set(QString());
    gPickedVoucherId = 0;
}

void ReceiptDialog::selectRow(int row)
{
    if (row < 0 || row >= m_grid->rowCount() || cell(m_grid, row, SerialColumn).isEmpty())
        return;
    m_selected->setText(QString::number(row));
    const int found = m_mode->findText(cell(m_grid, row, ModeColumn), Qt::MatchFixedString);
    m_mode->setCurrentIndex(found >= 0 ? found : 0);
    const int code = m_mode->currentIndex();
    if (isInstrumentMode(code)) {
        m_instrument->setText(cell(m_grid, row, InstrumentColumn));
        m_authority->setText(cell(m_grid, row, AuthorityColumn));
    } else if (code == kGeneralLedgerMode) {
        m_account->setText(cell(m_grid, row, InstrumentColumn));
        m_accountName->setText(cell(m_grid, row, AuthorityColumn));
    }
    m_amount->setText(cell(m_grid, row, AmountColumn));
    m_reason->setText(cell(m_grid, row, ReasonColumn));
}

void ReceiptDialog::addOrChangeLine()
{
    const int code = m_mode->currentIndex();
    if (code < 0 || (code == kGeneralLedgerMode && m_accountName->text().isEmpty())) {
        ui().notice(code < 0 ? QStringLiteral("Select mode of payment")
                             : QStringLiteral("Select G/L Account"));
        m_mode->setFocus();
        return;
    }
    bool selected = false;
    int row = m_selected->text().toInt(&selected);
    if (!selected) {
        row = lastRow();
        setCell(m_grid, row, SerialColumn, QString::number(row + 1));
        appendEmptyRow();
    } else {
        paintRow(m_grid, row, palette().color(QPalette::Button), Qt::white);
    }
    setCell(m_grid, row, AmountColumn, Money::parse(m_amount->text()).value_or(Money()).toString00());
    setCell(m_grid, row, ReasonColumn, m_reason->text());
    setCell(m_grid, row, ModeColumn, m_mode->currentText());
    if (code == 0) {
        setCell(m_grid, row, InstrumentColumn, QString());
        setCell(m_grid, row, AuthorityColumn, QString());
    } else if (isInstrumentMode(code)) {
        setCell(m_grid, row, InstrumentColumn, m_instrument->text());
        setCell(m_grid, row, AuthorityColumn, m_authority->text());
    } else if (code == kGeneralLedgerMode) {
        setCell(m_grid, row, InstrumentColumn, m_account->text());
        setCell(m_grid, row, AuthorityColumn, m_accountName->text());
    }
    setCell(m_grid, row, ModeCodeColumn, QString::number(code));
    setCell(m_grid, row, RemovedColumn, QString());
    setCell(m_grid, row, FinalColumn, m_lineFinal->isChecked() ? QStringLiteral("A") : QStringLiteral("F"));
    computeTotal();
    clearLineFields();
    m_amount->setFocus();
}

void ReceiptDialog::removeLine()
{
    bool selected = false;
    const int row = m_selected->text().toInt(&selected);
    if (selected) {
        paintRow(m_grid, row, kRemovedColour, kRemovedColour);
        setCell(m_grid, row, RemovedColumn, QString(kRemovedRowMark));
    }
    clearLineFields();
    computeTotal();
}

Money ReceiptDialog::total() const
{
    Money sum;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (cell(m_grid, row, RemovedColumn).isEmpty())
            sum += Money::parse(cell(m_grid, row, AmountColumn)).value_or(Money());
    return sum;
}

void ReceiptDialog::computeTotal()
{
    const Money sum = total();
    m_total->setText(sum.toString00());
    m_balance->setText(QStringLiteral("Balance To Adjust : ") + (m_amountDue - sum).toString00());
}

void ReceiptDialog::pickAccount()
{
    PickLedgerAccount(*m_account, *m_accountName);
}

void ReceiptDialog::pickStay()
{
    gAdvGuestRoom.clear();
    gAdvGuestName.clear();
    gAdvGuestStayId = 0;
    gAdvGuestId.clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_ReservationSearchInADV"), WindowOpenMode::Modal);
    if (gAdvGuestStayId > 0) {
        m_room->setText(gAdvGuestRoom);
        m_guestName->setText(gAdvGuestName);
        m_stayId->setText(QString::number(gAdvGuestStayId));
        m_guestId->setText(gAdvGuestId);
    }
}

void ReceiptDialog::searchVoucher()
{
    gPickedVoucherId = 0;
    gVoucherSearchKind = m_kind;
    gVoucherSearchParty = VoucherParty::Guest;
    WindowRegistry::instance().open(QStringLiteral("frm_teno_PayRecptSearch"), WindowOpenMode::Modal);
    if (gPickedVoucherId > 0)
        showVoucher(gPickedVoucherId);
    gVoucherSearchParty = QChar();
    gVoucherSearchKind = QChar();
}

void ReceiptDialog::addAndClose()
{
    if (m_amountDue > total() &&
        ui().ask({QStringLiteral("Amount Recd is less than balance Amt, Do you want to enter more amount"),
                  QStringLiteral("Amount Balance"), UiService::Icon::Question, UiService::Buttons::YesNo,
                  UiService::Answer::No}) == UiService::Answer::Yes)
        return;
    const auto allowed =
        guardedCall([&] { return DayWindowRight::checkOrRefuse(DayArea::Advance, m_date->date()); });
    if (!allowed || !*allowed)
        return;
    returnLines();
    accept();
}

void ReceiptDialog::returnLines()
{
    clearReceiptHandBack();
    gReceiptKind = m_kind;
    gReceiptTotal = Money::parse(m_total->text()).value_or(Money());
    gReceiptDescription = m_description->text();
    gReceiptReceivedBy = m_receivedBy->text();
    gReceiptDate = m_date->date();
    gReceiptTime = m_time->time();
    gReceiptGuestId = m_guestId->text();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (!cell(m_grid, row, RemovedColumn).isEmpty() || cell(m_grid, row, AmountColumn).isEmpty())
            continue;
        gReceiptLines.push_back({cell(m_grid, row, SerialColumn).toInt(),
                                 Money::parse(cell(m_grid, row, AmountColumn)).value_or(Money()),
                                 cell(m_grid, row, ReasonColumn), cell(m_grid, row, ModeColumn),
                                 cell(m_grid, row, ModeCodeColumn).toInt(),
                                 cell(m_grid, row, InstrumentColumn), cell(m_grid, row, AuthorityColumn)});
    }
    gReceiptLineCount = int(gReceiptLines.size());
}

void ReceiptDialog::deleteVoucher()
{
    if (!m_shownVoucher) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_voucherNo->setFocus();
        return;
    }
    if (!CurrentUser::mayDelete(kVoucherWindow, *m_shownVoucher)) {
        ui().notice(QStringLiteral("User don't have permission of deleting records"));
        return;
    }
    const auto allowed =
        guardedCall([&] { return DayWindowRight::checkOrRefuse(DayArea::Advance, m_date->date()); });
    if (!allowed || !*allowed)
        return;
    if (!ui().question(QStringLiteral("Would you like to delete this record")))
        return;
    const auto result =
        guardedCall([&] { return ReceiptVoucherStore(gConnection()).voidVoucher(*m_shownVoucher); });
    if (!result)
        return;
    if (*result == VoidRefusal::Billed) {
        ui().notice(QStringLiteral("Cannot delete Entry, Bill Created"));
        return;
    }
    refresh();
}

void ReceiptDialog::exitAsked()
{
    if (!EntryIdioms::confirmClose())
        return;
    gPickedVoucherId = 0;
    reject();
}
