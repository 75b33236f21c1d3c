/*
 * Hand editing of the bill's day lines, and the totals that follow from them. The lines in m_doc
 * are the truth: the grid is redrawn from them, and the row editor holds a copy of one line until
 * addOrChange writes it back. The editor's row number ties the two together, counted from one, and
 * an empty number means a new line. After a change the sums run from the lines to the bill total
 * and on to the net figures, each step reading boxes the step before has filled. Double clicks
 * open the entries behind a row or an advance and then work the bill out afresh.
 */
#include "billwindow.h"

#include "billwindowstore.h"

#include "cashier/receipthandover.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/handover.h"
#include "common/openingsize.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "shell/windowregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QColor kRemoved(255, 0, 0);

// The id lists behind some rows, misc and tickets each in the viewer's column order.
struct RowIds
{
    QStringList misc;
    QStringList kots;
};

// Appends to what ids already holds, so several rows can be gathered into one list. Blank cells
// are skipped, which keeps empty entries out of the joined text and lets isEmpty tell whether
// anything lies behind the rows.
void gather(RowIds& ids, const BillDayLine& line)
{
    using namespace BillColumns;
    for (int column : {MiscIds, SepMiscIds, CompMiscIds}) {
        const QString cell = asciiTrim(line.cell(column));
        if (!cell.isEmpty())
            ids.misc << cell;
    }
    for (int column : {KotIds, SepKotIds, CompKotIds}) {
        const QString cell = asciiTrim(line.cell(column));
        if (!cell.isEmpty())
            ids.kots << cell;
    }
}

} // namespace

void BillWindow::showLines()
{
    // The consolidated bill has no blank line to type into.
    const int rows = int(m_doc.lines.size()) + (m_kind.consolidated ? 0 : 1);
    m_days->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        // The row one past the last line is the blank one: with 3 lines, row 3. It must be tested
        // before m_doc.lines is indexed, here and in the cell text below.
        const bool blank = row == int(m_doc.lines.size());
        const bool removed = !blank && !m_doc.lines[row].removedMark.isEmpty();
        for (int column = 0; column < BillColumns::Count; ++column) {
            // A stay id of zero or less is shown as an empty cell.
            QString text;
            if (!blank && !(column == BillColumns::StayId && m_doc.lines[row].stayId <= 0))
                text = m_doc.lines[row].cell(column, m_kind.grid);
            auto* item = new QTableWidgetItem(text);
            if (column > BillColumns::RoomNo && column < BillColumns::CompKotIds)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (removed)
                item->setBackground(kRemoved);
            m_days->setItem(row, column, item);
        }
    }
    widenColumnsToContents(m_days);
}

void BillWindow::sumTotals()
{
    const BillTotals t = SumChargeColumns(m_doc.lines);
    // The order must match that of m_heads, since the amounts are put into the boxes by position.
    const Money heads[] = {t.roomService, t.miniBar, t.rent, t.telephone, t.laundry, t.misc, t.extraBed};
    for (int i = 0; i < 7; ++i)
        m_heads[i]->setText(heads[i].toString00());
    m_separateTotal->setText(t.separate.toString00());
    m_roomServices->setText(t.roomService.toString00());
    m_luxuryTax->setText(t.luxuryTax.toString00());
    m_salesTax->setText(t.salesTax.toString00());
    sumBillTotal();
}

// RecalcTotalAmount: the counted lines' totals and the typed service charge.
void BillWindow::sumBillTotal()
{
    // The service charge comes from its box in the totals area, so a figure typed there survives a
    // change to the lines.
    const Money total = ShowTotalAmount(m_doc.lines, EntryIdioms::typedAmount(m_serviceCharge));
    m_total->setText(total.toString00());
    // The row editor's total box shows the bill total too, until a clicked row replaces it with
    // its own.
    m_rowTotal->setText(total.toString00());
    calculateNetTotal();
}

void BillWindow::calculateTaxesEditing() {}

// Works from the text of the boxes, so m_total has to be filled before this is called.
void BillWindow::calculateNetTotal()
{
    // Received as the window shows it, the boxes hidden in some members included.
    const NetTotals n =
        calculate_nettotal(EntryIdioms::typedAmount(m_total), EntryIdioms::typedAmount(m_discount),
                           EntryIdioms::typedAmount(m_advance), ReceivedOnBill(m_doc, BillSide::Main));
    m_grandTotal->setText(n.grandTotal.toString00());
    m_roundOff->setText(n.roundOff.toString00());
    m_netPayable->setText(n.netPayable.toString00());
    m_balance->setText(n.amountDue.toString00());
}

// The consolidated bill's due follows its net payable as the cashier corrected it.
void BillWindow::calculateDueOfTypedNet()
{
    // With 5000 typed as net payable and 3000 received, the due becomes 2000. The other foot
    // figures stay as typed.
    m_balance->setText(
        (EntryIdioms::typedAmount(m_netPayable) - ReceivedOnBill(m_doc, BillSide::Main)).toString00());
}

// The date and the room are left standing for the next entry. Without a row number, addOrChange
// appends instead of changing a line.
void BillWindow::clearRowEditor()
{
    m_rowId->clear();
    for (QLineEdit* box : {m_rowLaundry, m_rowMisc, m_rowRoomService, m_rowRent, m_rowTelephone, m_rowTotal,
                           m_rowExtraBed, m_rowSalesTax, m_rowServiceCharge, m_rowLuxuryTax, m_rowMales,
                           m_rowChildren, m_rowFemales, m_rowMiniBar})
        box->clear();
}

void BillWindow::dayRowClicked(int row)
{
    if (row < 0)
        return;
    // The blank row and a line without a valid date both leave the editor empty, ready for a new
    // line.
    if (row >= int(m_doc.lines.size()) || !m_doc.lines[row].day.isValid()) {
        clearRowEditor();
        return;
    }
    const BillDayLine& line = m_doc.lines[row];
    m_rowId->setText(QString::number(row + 1));
    m_rowDate->setDate(line.day);
    // This sets only the text of the combo, not its current entry, which is why addOrChange finds
    // the room by its text.
    m_rowRoom->setEditText(line.roomNo);
    const ChargeSet& c = line.charged;
    const std::pair<QLineEdit*, Money> amounts[] = {{m_rowRoomService, c.roomService},
                                                    {m_rowMiniBar, c.miniBar},
                                                    {m_rowRent, c.rent},
                                                    {m_rowTelephone, c.telephone},
                                                    {m_rowLaundry, c.laundry},
                                                    {m_rowMisc, c.misc},
                                                    {m_rowExtraBed, c.extraBed},
                                                    {m_rowServiceCharge, c.serviceCharge},
                                                    {m_rowLuxuryTax, c.luxuryTax},
                                                    {m_rowSalesTax, c.salesTax},
                                                    {m_rowTotal, c.total}};
    for (const auto& [box, amount] : amounts)
        box->setText(amount.toString00());
    m_rowMales->setText(QString::number(line.males));
    m_rowFemales->setText(QString::number(line.females));
    m_rowChildren->setText(QString::number(line.children));
}

void BillWindow::addOrChange()
{
    const QString room = m_rowRoom->currentText();
    int entry = -1;
    // Entry 0 is the blank one, so the search starts at 1. A typed room counts only if it matches
    // a listed one, in whatever case.
    for (int i = 1; i < m_rowRoom->count() && !room.isEmpty(); ++i)
        if (m_rowRoom->itemText(i).compare(room, Qt::CaseInsensitive) == 0) {
            entry = i;
            break;
        }
    if (entry < 0) {
        ui().notice(s("Room No should not be blank"), s("Error"));
        m_rowRoom->setFocus();
        return;
    }
    const int editing = int(leadingNumber(m_rowId->text()));
    const QDate day = m_rowDate->date();
    // Once, whatever the room: a room-change day asks too.
    for (int i = 0; i < int(m_doc.lines.size()); ++i) {
        // The line being changed may keep its own date without a question.
        if (i + 1 == editing || m_doc.lines[i].day != day)
            continue;
        if (!ui().question(s("Duplicate date, do you want to enter."), s("Duplicate Entry"))) {
            m_rowDate->setFocus();
            return;
        }
        break;
    }
    // With 3 lines, row number 2 changes lines[1], while an empty number or 4 appends.
    const bool added = editing <= 0 || editing > int(m_doc.lines.size());
    // Edits go to a copy, so leaving early does not touch the bill. Starting from the existing
    // line keeps what the editor does not show, such as its stay id.
    BillDayLine line = added ? BillDayLine{} : m_doc.lines[editing - 1];
    line.day = day;
    line.roomNo = m_rowRoom->itemText(entry);
    // m_roomIds runs parallel to the combo's entries, so the two must be filled in the same order.
    line.roomId = m_roomIds.value(entry);
    ChargeSet& c = line.charged;
    c.roomService = EntryIdioms::typedAmount(m_rowRoomService);
    c.miniBar = EntryIdioms::typedAmount(m_rowMiniBar);
    c.rent = EntryIdioms::typedAmount(m_rowRent);
    c.telephone = EntryIdioms::typedAmount(m_rowTelephone);
    c.laundry = EntryIdioms::typedAmount(m_rowLaundry);
    c.misc = EntryIdioms::typedAmount(m_rowMisc);
    c.extraBed = EntryIdioms::typedAmount(m_rowExtraBed);
    c.serviceCharge = EntryIdioms::typedAmount(m_rowServiceCharge);
    c.luxuryTax = EntryIdioms::typedAmount(m_rowLuxuryTax);
    c.salesTax = EntryIdioms::typedAmount(m_rowSalesTax);
    line.males = int(leadingNumber(m_rowMales->text()));
    line.females = int(leadingNumber(m_rowFemales->text()));
    line.children = int(leadingNumber(m_rowChildren->text()));
    // Entering a removed line again brings it back.
    line.removedMark.clear();
    // With the bypass box ticked, the service charge and taxes stay as typed.
    if (!m_bypassTax->isChecked()) {
        const auto inputs =
            guardedCall([&] { return BillWindowStore::handLineTaxInputs(gConnection(), line.roomId, day); });
        if (!inputs)
            return;
        calculate_taxes(line, *inputs);
    }
    // Summed after the taxes are settled; the total typed in the editor is not read.
    c.total = SumDayLine(line);
    if (added)
        m_doc.lines << line;
    else
        m_doc.lines[editing - 1] = line;
    showLines();
    // Must come before sumTotals, which writes the bill total into one of the boxes cleared here.
    clearRowEditor();
    sumTotals();
}

// Marks the line and keeps it in the list, so the numbers of the rows after it do not shift. With
// no valid row number it just clears the editor and sums again.
void BillWindow::removeRow()
{
    const int editing = int(leadingNumber(m_rowId->text()));
    if (editing > 0 && editing <= int(m_doc.lines.size())) {
        BillDayLine& line = m_doc.lines[editing - 1];
        RowIds ids;
        gather(ids, line);
        // A line that belongs to a stay, or has misc bills or tickets behind it, cannot be
        // removed; the editor then keeps its contents.
        if (line.stayId > 0 || !ids.misc.isEmpty() || !ids.kots.isEmpty()) {
            ui().plain(s("Sorry Cant Delete row, one or more enteries attached herewith"));
            return;
        }
        line.removedMark = QString(QChar(161));
        showLines();
    }
    clearRowEditor();
    sumTotals();
}

void BillWindow::dayRowDoubleClicked(int row)
{
    // The blank row has no line behind it, and openDetailViewer indexes the lines without
    // checking.
    if (row >= 0 && row < int(m_doc.lines.size()))
        openDetailViewer({row});
}

void BillWindow::displayAllBills()
{
    QList<int> rows;
    for (int row = 0; row < int(m_doc.lines.size()); ++row)
        rows << row;
    openDetailViewer(rows);
}

// The tickets and misc bills behind the rows; the stay opens again afterwards, so what the viewer
// changed shows (and hand edits of an unsaved bill are dropped).
void BillWindow::openDetailViewer(const QList<int>& rows)
{
    RowIds ids;
    for (int row : rows)
        gather(ids, m_doc.lines[row]);
    // With nothing to show, the stay is not reopened and hand edits remain.
    if (ids.misc.isEmpty() && ids.kots.isEmpty())
        return;
    // The viewer gets its ids through these globals, joined as in "12, 15". They are cleared once
    // it returns, so no later opening finds them.
    gBillKotIds = ids.kots.join(s(", "));
    gBillMiscIds = ids.misc.join(s(", "));
    WindowRegistry::instance().open(s("frm_vuk_status_MISCKOTdetailedDisp"), WindowOpenMode::Modal);
    gBillKotIds.clear();
    gBillMiscIds.clear();
    reopenStay();
}

void BillWindow::advanceRowDoubleClicked(int row)
{
    if (row < 0 || m_kind.consolidated)
        return;
    // Column 7 carries the voucher's id; a missing cell or one without a number gives 0 and opens
    // nothing.
    const QTableWidgetItem* cell = m_advances->item(row, 7);
    const qint64 id = cell ? qint64(leadingNumber(cell->text())) : 0;
    if (id <= 0)
        return;
    const auto kind = guardedCall([&] { return BillWindowStore::voucherKind(gConnection(), id); });
    // Two separate cases end here: the read failed, or it found no kind for this voucher.
    if (!kind || !*kind)
        return;
    OpenGuestVoucher(id, **kind);
    // Looking at an advance drops nothing the clerk took: the bill is worked out again with it.
    showAsItNowStands();
}
