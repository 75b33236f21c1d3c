/*
 * Turns bills and item sums from the database into the grid rows, totals and print tables of four
 * sales windows. The functions in SalesSums do the arithmetic on plain data, and the StatusMember
 * classes further down add the controls, read the data and hand the rows to the window. A window
 * calls build() first, because the widget pointers that fill() and print() use are null until
 * then. Printing works from the rows the window shows and reads no bills again.
 */
#include "salesmembers.h"

#include "statuswindow.h"

#include "kitchen/kotticket.h"
#include "printing/reportformulas.h"
#include "printing/reportservice.h"

#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

StatusRow plainRow(std::vector<StatusCell> cells)
{
    StatusRow row;
    row.cells = std::move(cells);
    row.painted = false;
    return row;
}

// The form in which payment modes are compared: " Cash" and "CASH" both become "cash". Chosen
// modes and bill modes must both pass through here, or they will not meet in the maps.
QString modeKey(const QString& mode)
{
    return asciiTrim(mode).toLower();
}

// Maps each outlet id to its place in the selection, counting from 0. emplace ignores an id
// already present, so a repeated outlet keeps its first place and does not advance the count.
std::map<qint64, size_t> positions(const std::vector<StatusOutlet>& outlets)
{
    std::map<qint64, size_t> at;
    for (const StatusOutlet& o : outlets)
        at.emplace(o.id, at.size());
    return at;
}

// The bills outlet by outlet in the selection's order, then by day and time.
std::vector<const KotMiscDocument*> inOutletOrder(const std::vector<KotMiscDocument>& bills,
                                                  const std::vector<StatusOutlet>& outlets)
{
    const std::map<qint64, size_t> at = positions(outlets);
    // These pointers lead into the caller's bills, so that vector must outlive the result and must
    // not change while it is in use.
    std::vector<const KotMiscDocument*> ordered;
    for (const KotMiscDocument& d : bills)
        ordered.push_back(&d);
    std::stable_sort(ordered.begin(), ordered.end(), [&](const KotMiscDocument* a, const KotMiscDocument* b) {
        // at() throws for an outlet that is not in the selection, so the bills must have been read
        // for these same outlets.
        const size_t pa = at.at(a->outlet.id);
        const size_t pb = at.at(b->outlet.id);
        if (pa != pb)
            return pa < pb;
        if (a->date != b->date)
            return a->date < b->date;
        return a->time < b->time;
    });
    return ordered;
}

} // namespace

namespace SalesSums {

std::vector<StatusRow> timeSlotRows(const std::vector<KotMiscDocument>& bills,
                                    const std::vector<StatusOutlet>& outlets, const SalesPeriods& periods,
                                    const SlotBoxes& boxes, std::array<Money, 5>& totals)
{
    totals.fill(Money());
    std::vector<StatusRow> rows;
    // Maps a period's index to its row. The outlets share it, so a second outlet's bills for a
    // period add to the row the first outlet opened, and a period that only the second outlet has
    // is appended below.
    std::map<int, size_t> rowOfPeriod;
    std::vector<std::array<std::optional<Money>, 5>> cells;
    for (const KotMiscDocument* d : inOutletOrder(bills, outlets)) {
        const int period = periods.indexOf(d->date);
        // A bill outside the periods or with a net total of zero is dropped before it can open a
        // row.
        if (period < 0 || d->net.isZero())
            continue;
        auto found = rowOfPeriod.find(period);
        if (found == rowOfPeriod.end()) {
            // The size is taken before the new row is pushed, so it is the index that row will
            // get. rows and cells must grow together, as the same index serves both.
            found = rowOfPeriod.emplace(period, rows.size()).first;
            rows.push_back(plainRow({textCell(QString::number(rows.size() + 1)),
                                     textCell(periods.periods()[size_t(period)].text)}));
            cells.emplace_back();
        }
        // The slot is looked up only after the row exists, which is why a bill outside the slots
        // still leaves its period visible.
        const int slot = SlotOf(d->time, boxes);
        if (slot < 0)
            continue;
        std::optional<Money>& cell = cells[found->second][size_t(slot)];
        // The cell is rounded after each bill, while the total below adds each bill's own rounded
        // net.
        cell = (cell.value_or(Money()) + d->net).roundedTo2();
        totals[size_t(slot)] += d->net.roundedTo2();
    }
    // The amounts are added once the bills are through, bringing each row to seven cells. The
    // optional keeps a slot without bills, shown blank, apart from one whose bills cancel out to
    // zero.
    for (size_t r = 0; r < rows.size(); ++r)
        for (const std::optional<Money>& cell : cells[r])
            rows[r].cells.push_back(cell ? moneyCell(*cell) : textCell(QString()));
    return rows;
}

std::vector<StatusRow> itemRows(const std::vector<ItemSale>& sales, double& quantity, Money& amount)
{
    std::vector<StatusRow> rows;
    for (const ItemSale& sale : sales) {
        // The fifth cell stays empty and the sixth carries the item's number as text. The quantity
        // cell holds the number beside its text, so printing can use the value without parsing it.
        rows.push_back(plainRow({textCell(QString::number(rows.size() + 1)),
                                 textCell(sale.name),
                                 {numberText(sale.quantity), sale.quantity},
                                 moneyCell(sale.amount.roundedTo2()),
                                 textCell(QString()),
                                 textCell(QString::number(sale.item))}));
        quantity += sale.quantity;
        // The rounded amount is added, so the total equals the sum of the amounts in the grid.
        amount += sale.amount.roundedTo2();
    }
    return rows;
}

std::vector<StatusRow> outletPeriodRows(const std::vector<KotMiscDocument>& bills,
                                        const std::vector<StatusOutlet>& outlets, const SalesPeriods& periods,
                                        Money& total)
{
    // Keyed by outlet id and period index. The sums use the bill's amount, not the net total the
    // other bill sums in this namespace use.
    std::map<std::pair<qint64, int>, Money> sums;
    for (const KotMiscDocument& d : bills)
        if (const int period = periods.indexOf(d.date); period >= 0)
            sums[{d.outlet.id, period}] += d.amount;
    std::vector<StatusRow> rows;
    // Walking the outlets and periods, rather than the map, gives the order of the selection
    // instead of the order of the ids.
    for (const StatusOutlet& o : outlets)
        for (int p = 0; p < int(periods.periods().size()); ++p) {
            const auto found = sums.find({o.id, p});
            // Zero is tested on the sum before rounding, and a skipped sum uses up no row number
            // because numbers come from the rows already made.
            if (found == sums.end() || found->second.isZero())
                continue;
            const Money sum = found->second.roundedTo2();
            rows.push_back(plainRow({textCell(QString::number(rows.size() + 1)),
                                     textCell(periods.periods()[size_t(p)].text), moneyCell(sum),
                                     textCell(o.name), textCell(QString()), textCell(QString())}));
            total += sum;
        }
    return rows;
}

std::vector<StatusRow> modeUserRows(const std::vector<KotMiscDocument>& bills,
                                    const std::vector<StatusOutlet>& outlets, const QStringList& modes)
{
    // Two entries that differ only in letter case or outer blanks share a key, and the text of the
    // first one is shown.
    std::map<QString, QString> chosen; // by key, the entry's text
    for (const QString& m : modes)
        chosen.emplace(modeKey(m), m);
    // outlet position, mode key, user: the sum
    std::map<std::tuple<size_t, QString, QString>, Money> sums;
    // The position leads the key below, so walking the map yields outlets in the selection's
    // order, then modes by key, then users. It is also used to index the outlets for the name.
    const std::map<qint64, size_t> at = positions(outlets);
    for (const KotMiscDocument& d : bills) {
        const auto mode = chosen.find(modeKey(d.mode));
        // Bills whose mode was not chosen never reach the sums, so a chosen mode without bills
        // makes no row.
        if (mode != chosen.end())
            sums[{at.at(d.outlet.id), mode->first, d.postedBy}] += d.net;
    }
    std::vector<StatusRow> rows;
    for (const auto& [key, sum] : sums) {
        const auto& [outlet, mode, user] = key;
        rows.push_back(plainRow({textCell(outlets[outlet].name), textCell(user), textCell(chosen.at(mode)),
                                 moneyCell(sum.roundedTo2())}));
    }
    return rows;
}

void sortByColumn(std::vector<StatusRow>& rows, int column)
{
    // Values are compared as text, so a column of numbers would put "10" before "9".
    std::stable_sort(rows.begin(), rows.end(), [column](const StatusRow& a, const StatusRow& b) {
        return a.text(column) < b.text(column);
    });
}

std::vector<StatusRow> periodModeRows(const std::vector<KotMiscDocument>& bills,
                                      const std::vector<StatusOutlet>& outlets, const SalesPeriods& periods,
                                      std::array<Money, 5>& totals)
{
    totals.fill(Money());
    // outlet position, period, mode key: the sum and a mode text as stored
    std::map<std::tuple<size_t, int, QString>, std::pair<Money, QString>> sums;
    const std::map<qint64, size_t> at = positions(outlets);
    for (const KotMiscDocument& d : bills)
        if (const int period = periods.indexOf(d.date); period >= 0) {
            // The first bill of a key creates a zero sum with an empty text. Each later bill
            // overwrites the text, so the last spelling read is the one passed to modeColumn().
            auto& [sum, mode] = sums[{at.at(d.outlet.id), period, modeKey(d.mode)}];
            sum += d.net;
            mode = d.mode;
        }
    std::vector<StatusRow> rows;
    for (const auto& [key, value] : sums) {
        const auto& [sum, mode] = value;
        if (sum.isZero())
            continue;
        // The column from modeColumn() is moved left by 3 to fit this grid, where cells 2 to 6
        // hold amounts. Credit card, for example, lands in cell 5 and so adds to totals[3].
        const int column = modeColumn(mode, std::nullopt, false) - 3;
        const Money placed = sum.roundedTo2();
        StatusRow row = plainRow({textCell(QString::number(rows.size() + 1)),
                                  textCell(periods.periods()[size_t(std::get<1>(key))].text)});
        // Each row fills exactly one of the five amount cells; the others stay blank.
        for (int c = 2; c <= 6; ++c)
            row.cells.push_back(c == column ? moneyCell(placed) : textCell(QString()));
        totals[size_t(column - 2)] += placed;
        rows.push_back(std::move(row));
    }
    return rows;
}

ReportTable itemPrintTable(const std::vector<StatusRow>& rows)
{
    ReportTable table(s("tempc"), {s("SNO"), s("tempF_3"), s("tempC_1"), s("tempF_1"), s("tempF_2")});
    for (const StatusRow& row : rows) {
        // The running number fills both SNO and tempF_3. The other values must follow the order of
        // the column names above: name, quantity, amount.
        const qint64 n = table.rowCount() + 1;
        table.addRow({n, n, row.text(1), row.value(2).toDouble(), row.value(3).value<Money>().toDouble()});
    }
    return table;
}

ReportTable periodModePrintTable(const std::vector<StatusRow>& rows)
{
    ReportTable table(s("tempc"), {s("sno"), s("tempc_1"), s("tempF_1"), s("tempF_2"), s("tempF_3"),
                                   s("tempF_4"), s("tempF_5")});
    for (const StatusRow& row : rows) {
        QVariantList values{qint64(table.rowCount() + 1), row.text(1)};
        // Cells 2 to 6 go into tempF_1 to tempF_5 in the same order. The amounts are parsed from
        // the text shown, not taken from the cell values.
        for (int c = 2; c <= 6; ++c)
            values << leadingNumber(row.text(c));
        table.addRow(values);
    }
    return table;
}

} // namespace SalesSums

namespace {

// Reads the bills of the window's selection over the whole span of the periods. The dates are
// replaced in a copy, so the other choices of the selection still apply. Without periods or
// outlets the database is not asked.
std::vector<KotMiscDocument> readBills(StatusWindow& w, const SalesPeriods& periods)
{
    DocumentSelection sel = w.selection();
    if (periods.isEmpty() || sel.outlets.empty())
        return {};
    sel.from = periods.first();
    sel.to = periods.last();
    return KotMiscDocuments::read(gConnection(), sel);
}

void preview(const QString& report, const ReportTable& table, const QString& caption)
{
    ReportService::preview(report, ReportData(table), ReportFormulas::company(caption));
}

// "Term of Period" and, where the window has them, the two bill-kind boxes.
class PeriodControls
{
public:
    // With kinds false the two check boxes are never made, and included() and filter() must then
    // not be called, because both read the boxes without a null check.
    void build(StatusWindow& w, QBoxLayout* above, bool kinds)
    {
        auto* row = new QHBoxLayout;
        auto* term = new QGroupBox(s("Term of Period"), &w);
        term->setObjectName(s("Frame2"));
        auto* options = new QHBoxLayout(term);
        const char* captions[] = {"Monthly", "Daily"};
        for (int i = 0; i < 2; ++i) {
            auto* option = new QRadioButton(s(captions[i]), term);
            option->setObjectName(s("Opt_month(%1)").arg(i));
            options->addWidget(option);
            // Only a user's click changes the pickers' format, since setChecked() below does not
            // emit clicked. The quotes in the formats make the slash a literal character.
            QObject::connect(option, &QRadioButton::clicked, &w, [&w, i] {
                const QString format = i == 0 ? s("MMM'/'yyyy") : s("dd'/'MMM'/'yyyy");
                w.fromPicker()->setDisplayFormat(format);
                w.toPicker()->setDisplayFormat(format);
            });
            m_unit[size_t(i)] = option;
        }
        m_unit[0]->setChecked(true);
        row->addWidget(term);
        if (kinds) {
            m_general = new QCheckBox(s("Include General"), &w);
            m_general->setObjectName(s("ChkGeneral"));
            m_general->setChecked(true);
            m_complimentary = new QCheckBox(s("Include Complimentary"), &w);
            m_complimentary->setObjectName(s("chkComp"));
            row->addWidget(m_general);
            row->addWidget(m_complimentary);
        }
        row->addStretch();
        above->addLayout(row);
    }

    PeriodUnit unit() const { return m_unit[1]->isChecked() ? PeriodUnit::Day : PeriodUnit::Month; }

    // The periods to read; monthly, the pickers move to whole months first and show them.
    SalesPeriods periods(StatusWindow& w) const
    {
        // A reversed range leaves the pickers alone and gives an empty set of periods.
        if (unit() == PeriodUnit::Month && w.from() <= w.to()) {
            // Both ends are worked out before either picker moves. With 15 January to 3 March
            // chosen, the pickers change to 1 January and 31 March, and the periods are then built
            // from those dates.
            const auto [first, last] = SalesPeriods::wholeMonths(w.from(), w.to());
            w.fromPicker()->setDate(first);
            w.toPicker()->setDate(last);
        }
        return SalesPeriods(unit(), w.from(), w.to());
    }

    // Applies the check boxes to bills already in memory. It takes its own copy of the bills and
    // removes those that IncludedBill() turns down.
    std::vector<KotMiscDocument> included(std::vector<KotMiscDocument> bills) const
    {
        const bool general = m_general->isChecked();
        const bool complimentary = m_complimentary->isChecked();
        std::erase_if(bills, [&](const KotMiscDocument& d) {
            return !IncludedBill(d.complimentary, general, complimentary);
        });
        return bills;
    }

    // The same choice as included(), in the form the item statement takes: no value means no
    // condition on the flag.
    std::optional<int> filter() const
    {
        return ComplimentaryFilter(m_general->isChecked(), m_complimentary->isChecked());
    }

private:
    std::array<QRadioButton*, 2> m_unit{};
    QCheckBox* m_general = nullptr;
    QCheckBox* m_complimentary = nullptr;
};

// The five total boxes under the grid, left to right.
std::vector<QLineEdit*> totalBoxes(StatusWindow& w, QBoxLayout* below)
{
    // The order of the boxes matters more than their names. The time slot window fills the same
    // five boxes with slots 1 to 5, although they are named after payment modes.
    auto* row = new QHBoxLayout;
    std::vector<QLineEdit*> boxes;
    for (const char* name : {"txtCash", "TxtRoomServ", "TxtGLAcc", "TxtCompl", "TxtCredirCards"}) {
        QLineEdit* box = entryBox(&w, s(name));
        box->setReadOnly(true);
        row->addWidget(box);
        boxes.push_back(box);
    }
    below->addLayout(row);
    return boxes;
}

void showTotals(const std::vector<QLineEdit*>& boxes, const std::array<Money, 5>& totals)
{
    // Boxes and totals are paired by index, so there must be no more than five boxes.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(totals[i].toString00());
}

// Shows net totals per period in five time slots whose hours the user can edit. The format of the
// last fill is kept, because its headings depend on the hours used then.
class TimeSlots : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout* below) override
    {
        m_period.build(w, above, true);
        auto* frame = new QGroupBox(s("For Time Slot ( In 24 Hrs )"), &w);
        auto* row = new QHBoxLayout(frame);
        for (int i = 0; i < 10; ++i) {
            QLineEdit* box = entryBox(frame, s("txttime(%1)").arg(i));
            box->setText(QString::number(kDefaultSlotBoxes[size_t(i)]));
            // textEdited fires for typing but not for setText(), so the corrections edited()
            // writes into the boxes do not call it again.
            QObject::connect(box, &QLineEdit::textEdited, &w, [this, i] { edited(i); });
            row->addWidget(box);
            m_boxes[size_t(i)] = box;
        }
        above->addWidget(frame);
        m_totals = totalBoxes(w, below);
    }

    void fill(StatusWindow& w) override
    {
        // The hours are read once, so the headings and the sorting of bills into slots rest on the
        // same values.
        const SlotBoxes boxes = values();
        m_format = slotFormat(boxes);
        applyFormat(m_format, *w.grid());
        // The old totals go before the read starts, so they do not stand beside new headings while
        // it runs.
        for (QLineEdit* box : m_totals)
            box->clear();
        const SalesPeriods periods = m_period.periods(w);
        std::array<Money, 5> totals;
        w.showRows(SalesSums::timeSlotRows(m_period.included(readBills(w, periods)), w.selection().outlets,
                                           periods, boxes, totals));
        showTotals(m_totals, totals);
    }

    void print(StatusWindow& w) override
    {
        // Prints with the headings of the last fill, even if the hours were edited since, so that
        // they match the rows shown. Before the first fill there are none, and the window's own
        // format is used.
        const GridFormat format = m_format.columnCount() ? m_format : w.format();
        preview(s("grid"), gridPrintTable(w.shownRows(), format), w.descriptor().caption);
    }

private:
    SlotBoxes values() const
    {
        SlotBoxes boxes{};
        for (size_t i = 0; i < 10; ++i)
            boxes[i] = int(leadingNumber(m_boxes[i]->text()));
        return boxes;
    }

    // Runs on each change the user types. values() already sees the new text, and EditSlotBox()
    // then limits it and carries it on to other boxes.
    void edited(int index)
    {
        const SlotBoxes boxes = EditSlotBox(values(), index, m_boxes[size_t(index)]->text());
        for (size_t i = 0; i < 10; ++i) {
            const QString shown = QString::number(boxes[i]);
            // Only boxes whose text differs are written, because setText() would move the cursor
            // to the end while the user is typing.
            if (m_boxes[i]->text() != shown)
                m_boxes[i]->setText(shown);
        }
    }

    static GridFormat slotFormat(const SlotBoxes& boxes)
    {
        QString headings = s("<S. No.|<Date");
        for (const QString& h : SlotHeadings(boxes))
            headings += s("|>") + h;
        // Seven equal columns: the number, the date and the five slots that timeSlotRows() fills.
        return GridFormat(headings, std::vector<int>(7, 15), 110);
    }

    PeriodControls m_period;
    std::array<QLineEdit*, 10> m_boxes{};
    std::vector<QLineEdit*> m_totals;
    GridFormat m_format;
};

// Shows two views of one period: items in the window's grid, summed by the database, and outlets
// by period in a second grid, summed here from the bills. The item view adds up line amounts and
// the outlet view bill amounts, so their two totals come from different figures.
class ItemSales : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout* below) override
    {
        m_period.build(w, above, true);
        m_outletGrid = pickGrid(&w, s("b_flexgrid2"), 6);
        below->addWidget(m_outletGrid);
        auto* row = new QHBoxLayout;
        // Each pair holds a label's object name and the address of the member that will point to
        // it, so the loop can create the label and store it in one go.
        for (auto [name, label] :
             {std::pair{"lblsalesper", &m_perOutlet}, std::pair{"lblsalesamt", &m_amount},
              std::pair{"lblsalesqty", &m_quantity}}) {
            *label = new QLabel(&w);
            (*label)->setObjectName(s(name));
            row->addWidget(*label);
        }
        below->addLayout(row);
        // reset() writes to the grid and the three labels, so it has to come after they are
        // created.
        reset();
    }

    void fill(StatusWindow& w) override
    {
        // Clears the old totals and sets the heading again, as the choice between months and days
        // may have changed since the last fill.
        reset();
        // This may move the pickers to whole months, so it comes before the selection is read.
        const SalesPeriods periods = m_period.periods(w);
        const std::vector<StatusOutlet> outlets = w.selection().outlets;
        double quantity = 0;
        Money amount;
        // itemRows() adds into quantity and amount, which therefore start at zero and are ready
        // only after this call.
        w.showRows(SalesSums::itemRows(
            SalesItems::read(gConnection(), outlets, periods.first(), periods.last(), m_period.filter()),
            quantity, amount));
        Money perOutlet;
        // The bills are filtered here by the same two check boxes that filter() turned into a
        // condition for the item statement.
        const std::vector<StatusRow> rows = SalesSums::outletPeriodRows(
            m_period.included(readBills(w, periods)), outlets, periods, perOutlet);
        m_outletGrid->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < 6; ++c) {
                auto* item = new QTableWidgetItem(rows[size_t(r)].text(c));
                item->setTextAlignment(m_outletFormat.cellAlignment(c));
                m_outletGrid->setItem(r, c, item);
            }
        m_perOutlet->setText(s("Total Sales : ") + perOutlet.toString00());
        m_amount->setText(s("Total Sales : ") + amount.toString00());
        // Quantities may be fractional in the rows, but the total is shown as a whole number: 12.5
        // becomes 13.
        m_quantity->setText(s("Total Qty : ") + QString::number(std::llround(quantity)));
    }

    void print(StatusWindow& w) override
    {
        // The caption takes its dates from the window at the time of printing, while the rows are
        // those already shown.
        preview(s("rpt_teno_ItemWiseKOT"), SalesSums::itemPrintTable(w.shownRows()),
                s("Item Wise KOT Report as on    ") + periodText(w.from(), s("   To   "), w.to()));
    }

private:
    void reset()
    {
        const bool daily = m_period.unit() == PeriodUnit::Day;
        // Only the second heading depends on the unit. The last two headings are empty and have
        // width 0, matching the two empty cells of outletPeriodRows().
        m_outletFormat = GridFormat(daily ? s("<S No|<Sales Date|>Total Sales|<Channel Name||")
                                          : s("<S No|<Sales Period|>Total Sales|<Channel Name||"),
                                    {10, 35, 18, 18, 0, 0}, 85);
        applyFormat(m_outletFormat, *m_outletGrid);
        m_perOutlet->setText(s("Total Sales : "));
        m_amount->setText(s("Total Sales : "));
        m_quantity->setText(s("Total Qty : "));
    }

    PeriodControls m_period;
    QTableWidget* m_outletGrid = nullptr;
    GridFormat m_outletFormat;
    QLabel* m_perOutlet = nullptr;
    QLabel* m_amount = nullptr;
    QLabel* m_quantity = nullptr;
};

// Shows net totals per outlet, user and chosen payment mode. It has no period controls, so the
// window's own dates apply unchanged.
class ModesAndUsers : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout*) override
    {
        auto* row = new QHBoxLayout;
        auto* modes = new QGroupBox(s("For Mode of Payment"), &w);
        auto* modeLayout = new QVBoxLayout(modes);
        m_modes = new QListWidget(modes);
        m_modes->setObjectName(s("cmb_modpay"));
        m_modes->setSelectionMode(QAbstractItemView::MultiSelection);
        m_modes->addItems(kotModeTexts());
        modeLayout->addWidget(m_modes);
        row->addWidget(modes);
        auto* format = new QGroupBox(s("Report Format"), &w);
        auto* formatLayout = new QVBoxLayout(format);
        const char* captions[] = {"OutLet Wise", "User Wise", "Payment Mode Wise"};
        for (int i = 0; i < 3; ++i) {
            auto* option = new QRadioButton(s(captions[i]), format);
            option->setObjectName(s("OptReportFormat(%1)").arg(i));
            formatLayout->addWidget(option);
            // The order of the options is the order of the row's columns: outlet, user, mode.
            // fill() uses an option's index as the column to sort by, so the two must change
            // together.
            m_sorts.push_back(option);
        }
        row->addWidget(format);
        row->addStretch();
        above->addLayout(row);
    }

    void fill(StatusWindow& w) override
    {
        QStringList modes;
        for (int i = 0; i < m_modes->count(); ++i)
            if (m_modes->item(i)->isSelected())
                modes << m_modes->item(i)->text();
        // With no mode chosen, the user is told and the grid keeps its earlier rows, as it also
        // does when no outlet is chosen.
        if (modes.isEmpty()) {
            ui().plain(s("Select At Least One Mode of Payment"));
            m_modes->setFocus();
            return;
        }
        const std::vector<StatusOutlet> outlets = w.selection().outlets;
        if (outlets.empty())
            return;
        std::vector<StatusRow> rows =
            SalesSums::modeUserRows(KotMiscDocuments::read(gConnection(), w.selection()), outlets, modes);
        // No option is checked at the start, and the rows then stay in the order of
        // modeUserRows(). Otherwise the stable sort keeps that order among rows with equal text.
        for (int i = 0; i < int(m_sorts.size()); ++i)
            if (m_sorts[size_t(i)]->isChecked())
                SalesSums::sortByColumn(rows, i);
        w.showRows(std::move(rows));
    }

    void print(StatusWindow& w) override
    {
        preview(s("grid"), gridPrintTable(w.shownRows(), w.format()), w.descriptor().caption);
    }

private:
    QListWidget* m_modes = nullptr;
    std::vector<QRadioButton*> m_sorts;
};

// Shows net totals per outlet and period with one column for each payment mode, and the sum of
// each column in the boxes below.
class PeriodModes : public StatusMember
{
public:
    void build(StatusWindow& w, QBoxLayout* above, QBoxLayout* below) override
    {
        m_period.build(w, above, true);
        m_totals = totalBoxes(w, below);
    }

    void fill(StatusWindow& w) override
    {
        for (QLineEdit* box : m_totals)
            box->clear();
        // Kept in a variable because the bills must be read and sorted into rows with the same
        // periods. The pickers may move here, before the selection is taken.
        const SalesPeriods periods = m_period.periods(w);
        std::array<Money, 5> totals;
        w.showRows(SalesSums::periodModeRows(m_period.included(readBills(w, periods)), w.selection().outlets,
                                             periods, totals));
        // The boxes stand cash, room service, G/L account, complementary, credit card.
        showTotals(m_totals, {totals[0], totals[1], totals[2], totals[4], totals[3]});
    }

    void print(StatusWindow& w) override
    {
        // The report gets the rows as shown, and periodModePrintTable() turns their texts back
        // into numbers.
        preview(s("rpt_teno_MiscKotChannelWiseConsolidated"), SalesSums::periodModePrintTable(w.shownRows()),
                s("MISC/KOT Channel Wise Consolidated Report From    ") +
                    periodText(w.from(), s("   To   "), w.to()));
    }

private:
    PeriodControls m_period;
    std::vector<QLineEdit*> m_totals;
};

} // namespace

// The caller owns the new member, which has no widgets until its build() is called.
std::unique_ptr<StatusMember> makeTimeSlotMember()
{
    return std::make_unique<TimeSlots>();
}

std::unique_ptr<StatusMember> makeItemSalesMember()
{
    return std::make_unique<ItemSales>();
}

std::unique_ptr<StatusMember> makeModeUserMember()
{
    return std::make_unique<ModesAndUsers>();
}

std::unique_ptr<StatusMember> makePeriodModeMember()
{
    return std::make_unique<PeriodModes>();
}
