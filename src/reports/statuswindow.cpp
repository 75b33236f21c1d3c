/*
 * Shows a list of stored documents in one window class whose variations come from a descriptor and
 * a StatusMember. The descriptor picks the list kind, dates and legends, while the member fills,
 * prints and may add its own controls. FillList empties the list and hands control to the member;
 * rows given to showRows are kept in m_rows and drawn as a grid or a check list. A double click
 * reads the document's id and kind from the last two columns and passes it to an entry form
 * through global variables, which are cleared again afterwards.
 */
#include "statuswindow.h"

#include "charthandover.h"

#include "charges/miscbillpicker.h"
#include "kitchen/kothandover.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "stays/idlist.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// Each byte becomes one character, so the literals passed here must be Latin-1; a UTF-8 accent
// would turn into two characters.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// A list prints stored documents: its print right is asked as for a stored record.
constexpr qint64 kStoredRecords = 1;

QGroupBox* frame(QWidget* parent, const char* name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(s(name));
    return box;
}

// The label is its own colour swatch: QColor(0, 255, 0) has the name #00ff00, which gives the
// style "QLabel { background: #00ff00; }".
QLabel* legend(QWidget* parent, const char* name, const char* caption, const QColor& colour)
{
    auto* label = new QLabel(s(caption), parent);
    label->setObjectName(s(name));
    label->setAutoFillBackground(true);
    label->setStyleSheet(s("QLabel { background: %1; }").arg(colour.name()));
    return label;
}

bool mayOpen(const char* window)
{
    // guardedCall gives an optional. An empty one is not equal to true, so a check that brings no
    // answer counts as a refusal.
    return guardedCall([&] { return CurrentUser::mayOpen(s(window)); }) == true;
}

// Clears both ids itself, because openDocument returns straight after this and skips its own
// clearing and the refresh question.
void refuse(const QString& text)
{
    gStatusKotId.clear();
    gStatusMiscId.clear();
    ui().ask({text, s("Information"), UiService::Icon::Information, UiService::Buttons::Ok,
              UiService::Answer::Ok});
}

} // namespace

void applyFormat(const GridFormat& format, QTableWidget& grid)
{
    format.apply(grid);
    // A grid not laid out yet is narrow: no shown column is narrower than its heading.
    QHeaderView* header = grid.horizontalHeader();
    // A column 40 wide under a heading that needs 75 becomes 75, and one already 120 wide stays
    // so. Hidden columns keep what the format gave them.
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            grid.setColumnWidth(c, std::max(grid.columnWidth(c), header->sectionSizeHint(c)));
}

// This hook and the next do nothing by default, so a member overrides them only when it has
// controls to add or work to do after loading.
void StatusMember::build(StatusWindow&, QBoxLayout*, QBoxLayout*) {}

void StatusMember::loaded(StatusWindow&) {}

StatusWindow::StatusWindow(const StatusWindowDescriptor& d, QWidget* parent)
    : QWidget(parent), m_d(d), m_member(d.member()), m_format(d.format, d.shares, d.divisor)
{
    setObjectName(d.name);
    setWindowTitle(d.caption);
    resize(1100, 650);
    // Comes before FillChannelId, which reads the outlets through gConnection().
    OpenDatabaseConnection(ConnectionSourceName());
    if (d.handedKeys) {
        // The window lists the keys as they were handed; later changes of the values do not reach it.
        m_kotKeys = ParseIdList(gBillKotIds);
        m_miscKeys = ParseIdList(gBillMiscIds);
    }
    // The later steps use the widgets made here: the outlet list, the grid or check list, and the
    // two buttons that applyRights enables.
    buildFrame();
    guardedCall([&] { FillChannelId(); });
    formatList();
    if (d.handedKeys)
        FillList();
    // Runs after the first fill, so with handed keys the member already finds its rows in place.
    m_member->loaded(*this);
    applyRights();
}

StatusWindow::~StatusWindow() = default;

void StatusWindow::buildFrame()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    QGroupBox* outlets = frame(this, "Frame6", s("For Channel"));
    m_outlets = new QListWidget(outlets);
    m_outlets->setObjectName(s("cmb_for"));
    m_outlets->setSelectionMode(QAbstractItemView::MultiSelection);
    (new QVBoxLayout(outlets))->addWidget(m_outlets);
    top->addWidget(outlets);
    // Without dates no pickers are made, and from() and to() answer with a null QDate.
    if (m_d.dates != StatusWindowDescriptor::Dates::None)
        top->addWidget(buildPeriod());
    if (m_d.legends != StatusWindowDescriptor::Legends::None)
        top->addWidget(buildLegends());
    m_show = addCommandButton(top, this, "cmdShow", "", &StatusWindow::FillList);
    m_show->setText(m_d.showCaption);
    layout->addLayout(top);

    // The two empty layouts bracket the list. The member gets them only after the list exists, yet
    // what it puts in "above" still appears over the list.
    auto* above = new QVBoxLayout;
    auto* below = new QVBoxLayout;
    layout->addLayout(above);
    const int columns = m_format.columnCount();
    if (m_d.list == StatusWindowDescriptor::List::Grid) {
        m_grid = pickGrid(this, s("b_flexgrid1"), columns);
        connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openDocument(row); });
        layout->addWidget(m_grid, 1);
    } else {
        m_checkList = new QTreeWidget(this);
        m_checkList->setObjectName(s("lvwBillList"));
        m_checkList->setRootIsDecorated(false);
        m_checkList->setColumnCount(columns);
        QStringList headings;
        for (const GridFormat::Column& c : m_format.columns())
            headings << c.heading;
        m_checkList->setHeaderLabels(headings);
        // The last two columns hold the document's id and kind for openDocument. With 8 columns
        // these are 6 and 7, so a check list format needs at least two columns.
        m_checkList->setColumnHidden(columns - 2, true);
        m_checkList->setColumnHidden(columns - 1, true);
        connect(m_checkList, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* item, int) { openDocument(m_checkList->indexOfTopLevelItem(item)); });
        layout->addWidget(m_checkList, 1);
    }
    layout->addLayout(below);
    m_member->build(*this, above, below);

    QGroupBox* buttons = frame(this, "Frame2", QString());
    auto* row = new QHBoxLayout(buttons);
    // The position in this array is the code that selectionButton receives, so reordering the
    // entries changes what the buttons do.
    const std::pair<const char*, const char*> selections[] = {{"cmdSelect", "&Select All"},
                                                              {"cmdUnSelect", "&Un-Select"},
                                                              {"cmd_selectRest", "Select &Rest"},
                                                              {"cmd_UnselectRest", "U&n-Sel. Rest"}};
    for (int i = 0; i < 4; ++i)
        addCommandButton(row, this, selections[i].first, selections[i].second,
                         [this, i] { selectionButton(i); });
    row->addStretch();
    m_print = addCommandButton(row, this, "cmd_print", "Print", &StatusWindow::print);
    addCommandButton(row, this, "cmdFindVoucher", "&Close", &QWidget::close);
    layout->addWidget(buttons);
}

QWidget* StatusWindow::buildPeriod()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    // Read once, so both pickers start on the same day even around midnight.
    const QDate today = Clock::now().date();
    // The month format only hides the day. A picker opened on 17 March shows the month and year,
    // but from() still returns the 17th.
    const QString format =
        m_d.dates == StatusWindowDescriptor::Dates::Month ? s("MMM'/'yyyy") : s("dd'/'MMM'/'yyyy");
    const std::pair<const char*, const char*> labels[] = {{"Label1(16)", " Date From"},
                                                          {"Label1(2)", "DateTo"}};
    // The addresses of the two fields let the loop set m_from on its first pass and m_to on its
    // second.
    QDateEdit** pickers[] = {&m_from, &m_to};
    const char* names[] = {"dtpFrom", "dtpTo"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(s(labels[i].second), box);
        label->setObjectName(s(labels[i].first));
        auto* picker = new QDateEdit(today, box);
        picker->setObjectName(s(names[i]));
        picker->setDisplayFormat(format);
        picker->setCalendarPopup(true);
        *pickers[i] = picker;
        grid->addWidget(label, i, 0);
        grid->addWidget(picker, i, 1);
    }
    return box;
}

QWidget* StatusWindow::buildLegends()
{
    // Both kinds of window use the same four labels and object names. Green reads "Billed" for the
    // stay registers and "Splitted" otherwise; only the first label also changes its colour.
    const bool registers = m_d.legends == StatusWindowDescriptor::Legends::StayRegisters;
    QGroupBox* box = frame(this, "Frame1", s("Legends"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(
        legend(box, "LblGenl", "General", registers ? QColor(255, 255, 255) : QColor(255, 255, 0)));
    layout->addWidget(legend(box, "Lblsplit", registers ? "Billed" : "Splitted", QColor(0, 255, 0)));
    layout->addWidget(legend(box, "lblcompl", registers ? "Non-Billed" : "Complementary", QColor(255, 0, 0)));
    layout->addWidget(
        legend(box, "LblcombSplit", registers ? "RoomChange" : "Compl & Splitted", QColor(253, 65, 253)));
    return box;
}

void StatusWindow::FillChannelId()
{
    m_outlets->clear();
    // The list items are added in the order of m_outletIds, and selection() pairs the two by
    // index.
    m_outletIds = KotMiscDocuments::outlets(gConnection());
    for (const StatusOutlet& o : m_outletIds) {
        auto* item = new QListWidgetItem(o.name, m_outlets);
        // Windows with handed keys start with all outlets selected, the others with none. The item
        // has to be in the list already, as setSelected has no effect on a loose item.
        item->setSelected(m_d.handedKeys);
    }
}

void StatusWindow::formatList()
{
    // The check list items carry indexes into m_rows, so rows and items are emptied together.
    // Clearing the tree keeps its headings.
    m_rows.clear();
    if (m_grid)
        applyFormat(m_format, *m_grid);
    else
        m_checkList->clear();
}

void StatusWindow::FillList()
{
    // Emptying first means that a fill which fails leaves no rows behind, and openDocument then
    // finds nothing to open.
    formatList();
    guardedCall([&] { m_member->fill(*this); });
}

void StatusWindow::applyRights()
{
    // A window without a name has no rights to ask for, and its buttons stay as built.
    if (m_d.name.isEmpty())
        return;
    guardedCall([&] {
        m_show->setEnabled(CurrentUser::mayView(m_d.name, 0));
        m_print->setEnabled(CurrentUser::mayPrint(m_d.name, kStoredRecords));
    });
}

void StatusWindow::print()
{
    // The right is asked again on each click, whatever the state of the button, and an empty
    // answer stops the printing.
    const std::optional<bool> allowed =
        guardedCall([&] { return CurrentUser::mayPrint(m_d.name, kStoredRecords); });
    if (allowed != true)
        return;
    m_member->print(*this);
}

DocumentSelection StatusWindow::selection() const
{
    DocumentSelection sel;
    // Stops at the shorter of the list and m_outletIds, so an index is valid in both.
    for (int i = 0; i < m_outlets->count() && i < int(m_outletIds.size()); ++i)
        if (m_outlets->item(i)->isSelected())
            sel.outlets.push_back({m_outletIds[size_t(i)].id, m_outlets->item(i)->text()});
    // buildPeriod makes both pickers or neither, so testing one is enough.
    if (m_from) {
        sel.from = from();
        sel.to = to();
    }
    sel.kotIds = m_kotKeys;
    sel.miscIds = m_miscKeys;
    return sel;
}

QDate StatusWindow::from() const
{
    return m_from ? m_from->date() : QDate();
}

QDate StatusWindow::to() const
{
    return m_to ? m_to->date() : QDate();
}

// Takes over the rows and draws them. The grid is resized to fit, but the check list is only
// appended to, so it must have been emptied by formatList first; otherwise older items would point
// into the new m_rows.
void StatusWindow::showRows(std::vector<StatusRow> rows)
{
    m_rows = std::move(rows);
    const int columns = m_format.columnCount();
    if (m_grid) {
        m_grid->setRowCount(int(m_rows.size()));
        for (int r = 0; r < int(m_rows.size()); ++r) {
            const StatusRow& row = m_rows[size_t(r)];
            const QColor colour = documentColour(row.complimentary, row.separate);
            for (int c = 0; c < columns; ++c) {
                auto* item = new QTableWidgetItem(row.text(c));
                item->setTextAlignment(m_format.cellAlignment(c));
                if (row.painted) {
                    QFont bold = item->font();
                    bold.setBold(true);
                    item->setFont(bold);
                    item->setBackground(colour);
                }
                // The grid takes ownership of the item and deletes the one it replaces.
                m_grid->setItem(r, c, item);
            }
        }
        return;
    }
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const StatusRow& row = m_rows[size_t(r)];
        auto* item = new QTreeWidgetItem(m_checkList);
        for (int c = 0; c < columns; ++c) {
            item->setText(c, row.text(c));
            item->setTextAlignment(c, m_format.cellAlignment(c));
        }
        // The item remembers its index in m_rows, so its row is found even when its place in the
        // tree differs.
        item->setData(0, Qt::UserRole, r);
        item->setCheckState(0, Qt::Unchecked);
        if (row.billed) // a billed document keeps its mark: the tick shows but cannot change
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

// Returns copies of the rows in the order shown. In a grid this is m_rows itself; in a check list
// whose items carry 2 and 0 it is m_rows[2], then m_rows[0].
std::vector<StatusRow> StatusWindow::shownRows() const
{
    if (m_grid)
        return m_rows;
    std::vector<StatusRow> shown;
    for (int i = 0; i < m_checkList->topLevelItemCount(); ++i)
        shown.push_back(m_rows[size_t(m_checkList->topLevelItem(i)->data(0, Qt::UserRole).toInt())]);
    return shown;
}

QTreeWidgetItem* StatusWindow::shownItem(int shownRow) const
{
    // Null for a grid window or a row out of range, which makes setTick do nothing and ticked
    // answer false.
    return m_checkList ? m_checkList->topLevelItem(shownRow) : nullptr;
}

void StatusWindow::setTick(int shownRow, bool on)
{
    // Does not look at the checkable flag, so code can tick a billed row that the user cannot.
    if (QTreeWidgetItem* item = shownItem(shownRow))
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

bool StatusWindow::ticked(int shownRow) const
{
    const QTreeWidgetItem* item = shownItem(shownRow);
    return item && item->checkState(0) == Qt::Checked;
}

void StatusWindow::selectionButton(int which)
{
    if (!m_checkList)
        return; // only the check lists have ticks to set
    int first = 0;
    // The two "Rest" buttons work from the current row to the end: with row 3 current among 10,
    // rows 3 to 9 change. With no current row nothing happens.
    if (which >= 2) {
        QTreeWidgetItem* current = m_checkList->currentItem();
        if (!current)
            return;
        first = m_checkList->indexOfTopLevelItem(current);
    }
    const bool on = which == 0 || which == 2;
    for (int i = first; i < m_checkList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_checkList->topLevelItem(i);
        // Billed rows are not checkable and keep their mark here too.
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

void StatusWindow::openDocument(int row)
{
    gStatusKotId.clear();
    gStatusMiscId.clear();
    const std::vector<StatusRow> shown = shownRows();
    if (row >= 0 && row < int(shown.size())) {
        const int columns = m_format.columnCount();
        const QString kind = shown[size_t(row)].text(columns - 1);
        // The id is kept as text in its column. Both branches below need it above 0.
        const qint64 id = qint64(leadingNumber(shown[size_t(row)].text(columns - 2)));
        // Sets the three globals together, so that id, code and name belong to one outlet.
        const auto setOutlet = [](const DocumentOutlet& o) {
            gActiveChannelId = o.id;
            gActiveChannelCode = o.code;
            gActiveChannelName = o.name;
        };
        if (kind.compare(s("Misc"), Qt::CaseInsensitive) == 0 && id > 0) {
            gStatusMiscId = QString::number(id);
            const auto outlet =
                guardedCall([&] { return KotMiscDocuments::outletOf(gConnection(), kind, id); });
            // There are two layers: the outer optional is empty when the call gave no result, the
            // inner one when there is no outlet for the document. Either way no form opens.
            if (outlet && *outlet) {
                setOutlet(**outlet);
                if (!mayOpen("frm_teno_MisExp"))
                    return refuse(m_d.miscRefusal);
                WindowRegistry::instance().open(s("frm_teno_MisExp"), WindowOpenMode::Modal);
            }
        } else if (kind.compare(s("KOT"), Qt::CaseInsensitive) == 0 && id > 0) {
            gStatusKotId = QString::number(id);
            // The right is asked before the outlet is looked up, so a refusal leaves the active
            // outlet unchanged; the Misc branch sets the outlet first.
            if (!mayOpen("frm_teno_KOT"))
                return refuse(s("You are not authorised to view the entry form of KOT"));
            const auto outlet =
                guardedCall([&] { return KotMiscDocuments::outletOf(gConnection(), kind, id); });
            if (outlet && *outlet) {
                setOutlet(**outlet);
                WindowRegistry::instance().open(s("frm_teno_KOT"), WindowOpenMode::Modal);
            }
        }
    }
    // The ids serve only the form just opened, and are dropped before a refresh can run.
    gStatusKotId.clear();
    gStatusMiscId.clear();
    // Also asked when the row led to no document. Refreshing rebuilds the items unticked, so ticks
    // the user has set are lost.
    if (ui().question(s("Do you want to refresh data"), s("Confirm refresh")))
        FillList();
}
