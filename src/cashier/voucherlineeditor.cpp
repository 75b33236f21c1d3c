/*
 * Edits the amount lines of a voucher: a set of entry boxes feeds a grid whose cells are the store
 * of the lines. reset, which show calls itself, must run before lines are entered, since it fills
 * the mode list and adds the blank last row that a new line takes. Clicking a row copies it to the
 * boxes and notes its index in the hidden m_selected label; addOrChange then writes to that row,
 * or to the blank one if none is noted. Removed rows stay in the grid under a mark that total and
 * lines skip.
 */
#include "voucherlineeditor.h"

#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/uiservice.h"
#include "ledger/accountpick.h"
#include "ledger/paymodecode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// total and lines test only whether RemovedColumn is empty, so this must never become an empty
// text.
const QChar kRemovedRowMark{char16_t(161)};
const QColor kRemovedColour(Qt::red);
const QString kAdvanceMark = QStringLiteral("A");
const QString kFinalMark = QStringLiteral("F");

// A cell never written has no item, as in the blank last row, and reads as empty text.
QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// A column the grid does not have is passed over, so setRow can write FinalColumn even in an
// editor built without the final mark.
void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    if (column >= grid->columnCount())
        return;
    if (!grid->item(row, column))
        grid->setItem(row, column, new QTableWidgetItem);
    grid->item(row, column)->setText(text);
}

// Missing items are created first, since a cell without one has nothing to hold the background.
void paintRow(QTableWidget* grid, int row, const QColor& first, const QColor& others)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->item(row, c))
            grid->setItem(row, c, new QTableWidgetItem);
        grid->item(row, c)->setBackground(c == 0 ? first : others);
    }
}

QPushButton* button(QHBoxLayout* row, QWidget* parent, const char* name, const char* caption)
{
    QPushButton* b = commandButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    row->addWidget(b);
    return b;
}

} // namespace

VoucherLineEditor::VoucherLineEditor(QWidget* host, Options options)
    : QObject(host), m_host(host), m_options(options)
{
    m_form = new QFormLayout;
    auto labelled = [&](const char* name, const char* caption) {
        QLineEdit* box = entryBox(host, QString::fromLatin1(name));
        m_form->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    m_amount = labelled("txtAmount", "Amount");
    EntryIdioms::attachKeyFilter(m_amount, EntryIdioms::KeyFilter::Amount);
    EntryIdioms::holdsAmount(m_amount); // a line's amount is never below zero; its side says which way
    if (options.reasonShown) {
        m_reason = labelled("txtTax", "Reason");
    } else {
        // Kept hidden: the line's reason and, at saving, the voucher's description pass through it.
        m_reason = entryBox(host, QStringLiteral("txtTax"));
        m_reason->hide();
    }
    m_mode = new QComboBox(host);
    m_mode->setObjectName(QStringLiteral("cmb_list_of_mode_pay"));
    m_form->addRow(options.payment ? QStringLiteral("Mode of Payment") : QStringLiteral("Mode of receipt"),
                   m_mode);
    m_instrument = labelled("txt_instr_no", "Instr No");
    m_authority = labelled("txt_iss_auth", "Issuing Auth");
    m_account = labelled("txtGLAccount", "G/L Account");
    // Each box takes no more than the line column it is saved to.
    const QString lines = QStringLiteral("receipt_payment_details");
    for (const auto& [box, column] : {std::pair{m_reason, "reason"}, std::pair{m_instrument, "instrumentno"},
                                      std::pair{m_authority, "issue_auth"}, std::pair{m_account, "ordno"}})
        EntryIdioms::limitToColumn(box, lines, QString::fromLatin1(column));
    m_accountName = new QLabel(host);
    m_accountName->setObjectName(QStringLiteral("lblGLCaption"));
    m_form->addRow(QStringLiteral("Account Name :"), m_accountName);
    auto* buttons = new QHBoxLayout;
    QPushButton* search = button(buttons, host, "cmdGL", "Search");
    m_accountSearch = search;
    connect(search, &QPushButton::clicked, this, &VoucherLineEditor::pickAccount);
    if (options.finalMark) {
        m_lineFinal = new QCheckBox(QStringLiteral("Final payment"), host);
        m_lineFinal->setObjectName(QStringLiteral("chkAdvFinal"));
        buttons->addWidget(m_lineFinal);
    }
    connect(button(buttons, host, "Command10", "Add/C&hange"), &QPushButton::clicked, this, [this] {
        EntryIdioms::amountArithmetic(m_amount, QStringLiteral("Amount"), [this] { addOrChange(); });
    });
    connect(button(buttons, host, "Command12", "&New"), &QPushButton::clicked, this,
            &VoucherLineEditor::clearFields);
    connect(button(buttons, host, "cmd_del6", "Remo&ve"), &QPushButton::clicked, this,
            &VoucherLineEditor::remove);
    m_form->addRow(buttons);

    const int columns = options.finalMark ? FinalColumn + 1 : FinalColumn;
    m_grid = pickGrid(host, QStringLiteral("MSflx_toDOevents"), columns);
    QStringList titles = {QStringLiteral("S. No."),
                          QStringLiteral("Amount"),
                          QStringLiteral("Reason"),
                          options.payment ? QStringLiteral("Mode Of Payment")
                                          : QStringLiteral("Mode Of Receipt"),
                          QStringLiteral("instrument no"),
                          QStringLiteral("issuing Authority"),
                          QString(),
                          QString()};
    if (options.finalMark)
        titles << QStringLiteral("Adv./Final");
    m_grid->setHorizontalHeaderLabels(titles);
    // The columns from ModeCodeColumn on are hidden but still filled: they carry the mode's code,
    // the removed mark and the final mark, which total and lines read back.
    for (int hidden = ModeCodeColumn; hidden < columns; ++hidden)
        m_grid->setColumnHidden(hidden, true);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row); });

    m_selected = new QLabel(host);
    m_selected->setObjectName(QStringLiteral("lblid"));
    m_selected->hide();
    connect(m_mode, &QComboBox::currentIndexChanged, this, &VoucherLineEditor::showFieldsOfMode);
}

// The list index is taken for the mode's code. reset adds kPayModes in table order, so that table
// must stay in code order. Gift vouchers return early and leave the boxes as the previous mode
// showed them.
void VoucherLineEditor::showFieldsOfMode()
{
    const int code = m_mode->currentIndex();
    if (code == int(PayModeCode::GiftVouchers))
        return;
    const bool instrument = PayModeCarriesInstrument(code);
    const bool general = code == kGeneralLedgerMode;
    m_instrument->setVisible(instrument);
    m_authority->setVisible(instrument);
    m_account->setVisible(general);
    m_accountName->setVisible(general);
    m_accountSearch->setVisible(general);
}

int VoucherLineEditor::lastRow() const
{
    return m_grid->rowCount() - 1;
}

void VoucherLineEditor::appendEmptyRow()
{
    m_grid->insertRow(m_grid->rowCount());
}

// Leaves one blank row, a fresh mode list and empty boxes. totalChanged is not sent from here;
// show sends it once its rows are in.
void VoucherLineEditor::reset()
{
    m_linesTyped = false;
    m_grid->setRowCount(0);
    appendEmptyRow();
    m_mode->clear();
    for (const PayMode& mode : kPayModes)
        m_mode->addItem(QString::fromLatin1(mode.name));
    m_mode->setCurrentIndex(0);
    clearFields();
}

void VoucherLineEditor::clearFields()
{
    for (QLineEdit* box : {m_amount, m_reason, m_instrument, m_authority, m_account})
        box->clear();
    m_accountName->clear();
    // With no row noted, the next Add/Change appends a line instead of overwriting one. The "Final
    // payment" tick is not touched, so it carries over to the next line.
    m_selected->clear();
    m_mode->setCurrentIndex(0);
}

void VoucherLineEditor::setRow(int row, const StoredReceiptLine& line, const QString& finalMark)
{
    setCell(m_grid, row, AmountColumn, line.amount.toString00());
    setCell(m_grid, row, ReasonColumn, line.reason);
    setCell(m_grid, row, ModeColumn, line.payMode);
    // The instrument and authority columns do double duty: an instrument number with its issuing
    // authority, or a G/L account with its name, as the mode code decides. Cash blanks both, else
    // a line changed from an instrument to cash would keep the old details.
    if (line.payModeCode == int(PayModeCode::Cash)) {
        setCell(m_grid, row, InstrumentColumn, QString());
        setCell(m_grid, row, AuthorityColumn, QString());
    } else if (PayModeCarriesInstrument(line.payModeCode)) {
        setCell(m_grid, row, InstrumentColumn, line.instrumentNo);
        setCell(m_grid, row, AuthorityColumn, line.issuingAuthority);
    } else if (line.payModeCode == kGeneralLedgerMode) {
        setCell(m_grid, row, InstrumentColumn, line.account);
        setCell(m_grid, row, AuthorityColumn, line.accountName);
    }
    setCell(m_grid, row, ModeCodeColumn, QString::number(line.payModeCode));
    // Rewriting a removed row clears its mark, so Add/Change on it brings the line back into the
    // total.
    setCell(m_grid, row, RemovedColumn, QString());
    setCell(m_grid, row, FinalColumn, finalMark);
}

void VoucherLineEditor::show(const std::vector<StoredReceiptLine>& lines)
{
    reset();
    for (const StoredReceiptLine& line : lines) {
        const int row = lastRow();
        // Lines are numbered afresh by position: stored serials 2 and 5 show as 1 and 2.
        setCell(m_grid, row, SerialColumn, QString::number(row + 1));
        setRow(row, line, QString());
        appendEmptyRow();
    }
    Q_EMIT totalChanged(total());
}

void VoucherLineEditor::selectRow(int row)
{
    // The blank last row has no serial, so clicking it drops the selection and the next line is
    // added rather than changed.
    if (row < 0 || row >= m_grid->rowCount() || cell(m_grid, row, SerialColumn).isEmpty()) {
        m_selected->clear();
        return;
    }
    m_selected->setText(QString::number(row));
    // A change of index also runs showFieldsOfMode, which shows the boxes that suit the mode. The
    // name is matched without regard to case, and one the list does not know falls back to the
    // first mode.
    const int found = m_mode->findText(cell(m_grid, row, ModeColumn), Qt::MatchFixedString);
    m_mode->setCurrentIndex(found >= 0 ? found : 0);
    const int code = m_mode->currentIndex();
    if (PayModeCarriesInstrument(code)) {
        m_instrument->setText(cell(m_grid, row, InstrumentColumn));
        m_authority->setText(cell(m_grid, row, AuthorityColumn));
    } else if (code == kGeneralLedgerMode) {
        m_account->setText(cell(m_grid, row, InstrumentColumn));
        m_accountName->setText(cell(m_grid, row, AuthorityColumn));
    }
    m_amount->setText(cell(m_grid, row, AmountColumn));
    m_reason->setText(cell(m_grid, row, ReasonColumn));
}

void VoucherLineEditor::addOrChange()
{
    if (!EntryIdioms::amountGiven(m_amount))
        return;
    const QString modeText = m_mode->currentText();
    if (modeText.isEmpty()) {
        ui().notice(QStringLiteral("Select mode of payment"));
        m_mode->setFocus();
        return;
    }
    const int code = PayModeCodeOf(modeText);
    // The account name stands for a picked G/L account; a number typed into the account box is not
    // enough by itself.
    if (code == kGeneralLedgerMode && m_accountName->text().isEmpty()) {
        ui().notice(QStringLiteral("Select G/L Account"));
        m_mode->setFocus();
        return;
    }
    bool selected = false;
    // The label holds a zero-based row, and toInt gives 0 for an empty label too, so only the flag
    // tells the first line from no selection.
    int row = m_selected->text().toInt(&selected);
    if (!selected) {
        // The blank last row becomes the new line: with lines in rows 0 and 1, row 2 gets S. No. 3
        // and a new blank row 3 follows.
        row = lastRow();
        setCell(m_grid, row, SerialColumn, QString::number(row + 1));
        appendEmptyRow();
    } else {
        // Wipes the red of a removed row, whose mark setRow clears below.
        paintRow(m_grid, row, m_host->palette().color(QPalette::Button), Qt::white);
    }
    StoredReceiptLine line;
    line.amount = Money::parse(m_amount->text()).value_or(Money());
    line.reason = m_reason->text();
    line.payMode = modeText;
    line.payModeCode = code;
    line.instrumentNo = m_instrument->text();
    line.issuingAuthority = m_authority->text();
    line.account = m_account->text();
    line.accountName = m_accountName->text();
    setRow(row, line, m_lineFinal && m_lineFinal->isChecked() ? kFinalMark : kAdvanceMark);
    m_linesTyped = true;
    clearFields();
    Q_EMIT totalChanged(total());
    m_amount->setFocus();
}

void VoucherLineEditor::remove()
{
    bool selected = false;
    const int row = m_selected->text().toInt(&selected);
    if (selected) {
        // The row is marked, not taken out, so the other rows keep their index and serial:
        // removing the second of three lines leaves serials 1 and 3.
        paintRow(m_grid, row, kRemovedColour, kRemovedColour);
        setCell(m_grid, row, RemovedColumn, QString(kRemovedRowMark));
        m_linesTyped = true;
    }
    clearFields();
    Q_EMIT totalChanged(total());
}

Money VoucherLineEditor::total() const
{
    // An amount that does not parse counts as zero. Rows of 100.00, 50.00 marked removed and 25.00
    // give 125.00.
    Money sum;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (cell(m_grid, row, RemovedColumn).isEmpty())
            sum += Money::parse(cell(m_grid, row, AmountColumn)).value_or(Money());
    return sum;
}

bool VoucherLineEditor::hasTypedLines() const
{
    // An amount still in its box counts as well, though it has not been added to the grid.
    return m_linesTyped || !m_amount->text().isEmpty();
}

std::vector<StoredReceiptLine> VoucherLineEditor::lines() const
{
    std::vector<StoredReceiptLine> out;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        // Passes over removed rows and the blank last row, which has no amount.
        if (!cell(m_grid, row, RemovedColumn).isEmpty() || cell(m_grid, row, AmountColumn).isEmpty())
            continue;
        StoredReceiptLine line;
        line.serialNo = cell(m_grid, row, SerialColumn).toInt();
        line.amount = Money::parse(cell(m_grid, row, AmountColumn)).value_or(Money());
        line.reason = cell(m_grid, row, ReasonColumn);
        line.payMode = cell(m_grid, row, ModeColumn);
        line.payModeCode = cell(m_grid, row, ModeCodeColumn).toInt();
        const QString first = cell(m_grid, row, InstrumentColumn);
        const QString second = cell(m_grid, row, AuthorityColumn);
        // The reverse of setRow: the row's mode code decides which pair the two shared columns
        // hold, so code and columns must be written together.
        if (line.payModeCode == kGeneralLedgerMode) {
            line.account = first;
            line.accountName = second;
        } else {
            line.instrumentNo = first;
            line.issuingAuthority = second;
        }
        line.final = cell(m_grid, row, FinalColumn) == kFinalMark;
        out.push_back(line);
    }
    return out;
}

void VoucherLineEditor::pickAccount()
{
    // Both widgets are handed over together because addOrChange insists on the name and a G/L line
    // stores the two as a pair.
    PickLedgerAccount(*m_account, *m_accountName);
}
