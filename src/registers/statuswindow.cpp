#include "statuswindow.h"

#include "charts/charthandover.h"
#include "purchaseregister.h"
#include "registerstore.h"

#include "charges/miscbillpicker.h"
#include "kitchen/kothandover.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "stays/idlist.h"

#include "common/clock.h"
#include "common/connection.h"
#include "common/findingrid.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(s(name));
    return box;
}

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
    return guardedCall([&] { return CurrentUser::mayOpen(s(window)); }) == true;
}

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
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            grid.setColumnWidth(c, std::max(grid.columnWidth(c), header->sectionSizeHint(c)));
}

void StatusMember::build(StatusWindow&, QBoxLayout*, QBoxLayout*) {}

void StatusMember::loaded(StatusWindow&) {}

void StatusMember::activate(StatusWindow& window, int row)
{
    window.openDocument(row);
}

bool StatusMember::enter(StatusWindow&, int, Qt::KeyboardModifiers)
{
    return false;
}

StatusWindow::StatusWindow(const StatusWindowDescriptor& d, QWidget* parent)
    : QWidget(parent), m_d(d), m_member(d.member()), m_format(d.format, d.shares, d.divisor)
{
    setObjectName(d.name);
    setWindowTitle(d.caption);
    resize(1100, 650);
    OpenDatabaseConnection(ConnectionSourceName());
    if (d.handedKeys) {
        // The window lists the keys as they were handed; later changes of the values do not reach it.
        m_kotKeys = ParseIdList(gBillKotIds);
        m_miscKeys = ParseIdList(gBillMiscIds);
    }
    buildFrame();
    guardedCall([&] { fillSelection(); });
    formatList();
    if (d.handedKeys)
        FillList();
    m_member->loaded(*this);
    applyRights();
}

StatusWindow::~StatusWindow() = default;

void StatusWindow::buildFrame()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    using Selection = StatusWindowDescriptor::Selection;
    const char* titles[] = {"For Channel", "Mode of Payment", "Extension List", "For Item"};
    QGroupBox* outlets = frame(this, "Frame6", s(titles[int(m_d.selection)]));
    m_outlets = new QListWidget(outlets);
    m_outlets->setObjectName(s("cmb_for"));
    m_outlets->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* selectionLayout = new QVBoxLayout(outlets);
    selectionLayout->addWidget(m_outlets);
    if (m_d.selection == Selection::Extensions) // offered, and it changes nothing
        selectionLayout->addWidget(commandButton(outlets, s("CmdSelectroomepabx"), s("Sel only Room No")));
    top->addWidget(outlets);
    if (m_d.dates == StatusWindowDescriptor::Dates::Criteria) {
        QWidget* period = buildPeriod();
        top->addWidget(buildCriteria(period));
        top->addWidget(period);
    } else if (m_d.dates != StatusWindowDescriptor::Dates::None) {
        top->addWidget(buildPeriod());
    }
    if (m_d.legends != StatusWindowDescriptor::Legends::None)
        top->addWidget(buildLegends());
    m_show = addCommandButton(top, this, "cmdShow", "", &StatusWindow::FillList);
    m_show->setText(m_d.showCaption);
    layout->addLayout(top);

    auto* above = new QVBoxLayout;
    auto* below = new QVBoxLayout;
    layout->addLayout(above);
    if (m_d.search)
        layout->addWidget(buildSearch());
    const int columns = m_format.columnCount();
    if (m_d.list == StatusWindowDescriptor::List::Grid) {
        m_grid = pickGrid(this, s("b_flexgrid1"), columns);
        connect(m_grid, &QTableWidget::cellDoubleClicked, this,
                [this](int row, int) { m_member->activate(*this, row); });
        onWidgetEvent(m_grid, QEvent::KeyPress, [this](QEvent* e) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
                return false;
            return m_member->enter(*this, m_grid->currentRow(),
                                   key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier));
        });
        if (m_d.search) {
            connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &StatusWindow::sortBy);
            connect(m_grid, &QTableWidget::cellClicked, this,
                    [this](int, int column) { m_searchColumn = column; });
        }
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
        m_checkList->setColumnHidden(columns - 2, true);
        m_checkList->setColumnHidden(columns - 1, true);
        connect(m_checkList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
            m_member->activate(*this, m_checkList->indexOfTopLevelItem(item));
        });
        layout->addWidget(m_checkList, 1);
    }
    layout->addLayout(below);
    m_member->build(*this, above, below);

    QGroupBox* buttons = frame(this, "", QString());
    buttons->setObjectName(m_d.buttonFrame);
    auto* row = new QHBoxLayout(buttons);
    const std::pair<const char*, const char*> selections[] = {{"cmdSelect", "&Select All"},
                                                              {"cmdUnSelect", "&Un-Select"},
                                                              {"cmd_selectRest", "Select R&est"},
                                                              {"cmd_UnselectRest", "U&n-Sel. Rest"}};
    for (int i = 0; i < (m_d.unselectRest ? 4 : 3); ++i)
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
    const QDate today = Clock::now().date();
    const QString format =
        m_d.dates == StatusWindowDescriptor::Dates::Month ? s("MMM'/'yyyy") : s("dd'/'MMM'/'yyyy");
    const std::pair<const char*, const char*> labels[] = {{"Label1(16)", " Date From"},
                                                          {"Label1(2)", "DateTo"}};
    QDateEdit** pickers[] = {&m_from, &m_to};
    QLabel** captions[] = {&m_fromLabel, &m_toLabel};
    const char* names[] = {"dtpFrom", "dtpTo"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(s(labels[i].second), box);
        label->setObjectName(s(labels[i].first));
        *captions[i] = label;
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

QWidget* StatusWindow::buildCriteria(QWidget* period)
{
    QGroupBox* box = frame(this, "Frame2", s("Criteria"));
    auto* layout = new QVBoxLayout(box);
    const char* captions[] = {"Select All", "For Single Date", "For Period"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(s(captions[i]), box);
        option->setObjectName(s("OptCriteria(%1)").arg(i));
        layout->addWidget(option);
        connect(option, &QRadioButton::clicked, this, &StatusWindow::showCriteria);
        m_criteria.push_back(option);
    }
    m_criteria.front()->setChecked(true);
    period->setObjectName(s("Period"));
    showCriteria();
    return box;
}

void StatusWindow::showCriteria()
{
    const Criteria c = criteria();
    m_fromLabel->setHidden(c == Criteria::All);
    m_from->setHidden(c == Criteria::All);
    m_toLabel->setHidden(c != Criteria::Period);
    m_to->setHidden(c != Criteria::Period);
}

QWidget* StatusWindow::buildSearch()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    m_caption = new QLabel(box);
    m_caption->setObjectName(s("lblCaption"));
    m_search = entryBox(box, s("TXT_SEARCH"));
    row->addWidget(m_caption);
    row->addWidget(m_search, 1);
    addCommandButton(row, this, "CmdSearch", "Search", &StatusWindow::search);
    connect(m_search, &QLineEdit::textChanged, this, &StatusWindow::search);
    onWidgetEvent(m_search, QEvent::KeyPress,
                  [this](QEvent* e) { return searchKey(static_cast<QKeyEvent*>(e)->key()); });
    return box;
}

QWidget* StatusWindow::buildLegends()
{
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

void StatusWindow::fillSelection()
{
    switch (m_d.selection) {
    case StatusWindowDescriptor::Selection::Outlets:
        return FillChannelId();
    case StatusWindowDescriptor::Selection::Modes:
        return FillModeofPay();
    case StatusWindowDescriptor::Selection::Extensions:
        return FillEPABXExtn();
    case StatusWindowDescriptor::Selection::Materials:
        return FillItemList();
    }
}

void StatusWindow::FillModeofPay()
{
    m_outlets->clear();
    m_outlets->addItem(s("All"));
    m_outlets->addItems(paymentModeTexts());
    m_outlets->item(0)->setSelected(true);
}

void StatusWindow::FillEPABXExtn()
{
    m_outlets->clear();
    m_outlets->addItem(s("All"));
    m_outlets->addItems(CallRegister::extensions(gConnection()));
}

void StatusWindow::FillItemList()
{
    m_outlets->clear();
    m_outletIds = PurchaseRegister::materials(gConnection());
    for (const StatusOutlet& o : m_outletIds)
        m_outlets->addItem(o.name);
}

void StatusWindow::FillChannelId()
{
    m_outlets->clear();
    m_outletIds = KotMiscDocuments::outlets(gConnection());
    for (const StatusOutlet& o : m_outletIds) {
        auto* item = new QListWidgetItem(o.name, m_outlets);
        item->setSelected(m_d.handedKeys);
    }
}

void StatusWindow::formatList()
{
    m_rows.clear();
    if (m_grid)
        applyFormat(m_format, *m_grid);
    else
        m_checkList->clear();
}

void StatusWindow::FillList()
{
    formatList();
    m_searchColumn = 0;
    guardedCall([&] { m_member->fill(*this); });
}

void StatusWindow::applyRights()
{
    if (m_d.name.isEmpty())
        return;
    guardedCall([&] {
        m_show->setEnabled(CurrentUser::mayView(m_d.name, 0));
        m_print->setEnabled(CurrentUser::mayPrint(m_d.name, kStoredRecordsId));
    });
}

void StatusWindow::print()
{
    const std::optional<bool> allowed =
        guardedCall([&] { return CurrentUser::allowsPrint(m_d.name, kStoredRecordsId); });
    if (allowed != true)
        return;
    m_member->print(*this);
}

DocumentSelection StatusWindow::selection() const
{
    DocumentSelection sel;
    for (int i = 0; i < m_outlets->count() && i < int(m_outletIds.size()); ++i)
        if (m_outlets->item(i)->isSelected()) {
            StatusOutlet outlet = m_outletIds[size_t(i)];
            outlet.name = m_outlets->item(i)->text();
            sel.outlets.push_back(outlet);
        }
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

StatusWindow::Criteria StatusWindow::criteria() const
{
    for (size_t i = 0; i < m_criteria.size(); ++i)
        if (m_criteria[i]->isChecked())
            return Criteria(i);
    return Criteria::All;
}

std::optional<std::pair<QDate, QDate>> StatusWindow::criteriaDays() const
{
    switch (criteria()) {
    case Criteria::All:
        return std::nullopt;
    case Criteria::SingleDate:
        return std::pair{from(), from()};
    case Criteria::Period:
        break;
    }
    return std::pair{from(), to()};
}

bool StatusWindow::allChosen() const
{
    return m_outlets->count() > 0 && m_outlets->item(0)->isSelected();
}

QStringList StatusWindow::chosenEntries() const
{
    QStringList chosen;
    for (int i = 1; i < m_outlets->count(); ++i)
        if (m_outlets->item(i)->isSelected())
            chosen << m_outlets->item(i)->text();
    return chosen;
}

int StatusWindow::currentRow() const
{
    return m_grid ? m_grid->currentRow() : m_checkList->indexOfTopLevelItem(m_checkList->currentItem());
}

void StatusWindow::search()
{
    if (!m_grid || !m_search)
        return;
    FindInGrid(m_search->text(), m_grid, m_searchColumn, m_grid->currentRow());
}

bool StatusWindow::searchKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        search();
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    m_grid->setFocus();
    const int row = m_grid->currentRow();
    const int column = m_searchColumn;
    paintRows(); // the search's marks go
    const int rows = m_grid->rowCount();
    if (row < 0 || rows == 0)
        return true;
    const int next = key == Qt::Key_Up ? (row == 0 ? rows - 1 : row - 1) : (row + 1) % rows;
    m_grid->setCurrentCell(next, column);
    m_grid->scrollToItem(m_grid->item(next, column), QAbstractItemView::PositionAtTop);
    return true;
}

void StatusWindow::paintRows()
{
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* marked = m_grid->item(r, std::min(1, m_grid->columnCount() - 1));
        if (!marked || marked->background().style() == Qt::NoBrush ||
            marked->background().color() == Qt::white)
            continue;
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (QTableWidgetItem* item = m_grid->item(r, c))
                item->setBackground(Qt::white);
    }
}

void StatusWindow::sortBy(int column)
{
    if (!m_grid || column < 0 || column >= m_format.columnCount())
        return;
    const auto less = [column](const StatusRow& a, const StatusRow& b) {
        if (column == 0)
            return genericTextLess(a.text(0), b.text(0));
        return a.text(column) < b.text(column); // letter case counts
    };
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
    showRows(std::move(m_rows));
    m_searchColumn = column;
    m_caption->setText(m_format.columns()[size_t(column)].heading);
}

void StatusWindow::showRows(std::vector<StatusRow> rows)
{
    m_rows = std::move(rows);
    const int columns = m_format.columnCount();
    if (m_grid) {
        m_grid->setRowCount(int(m_rows.size()));
        for (int r = 0; r < int(m_rows.size()); ++r) {
            const StatusRow& row = m_rows[size_t(r)];
            const QColor colour =
                row.background.isValid() ? row.background : documentColour(row.complimentary, row.separate);
            for (int c = 0; c < columns; ++c) {
                auto* item = new QTableWidgetItem(row.text(c));
                item->setTextAlignment(m_format.cellAlignment(c));
                if (row.painted || row.background.isValid()) {
                    QFont bold = item->font();
                    bold.setBold(true);
                    item->setFont(bold);
                    item->setBackground(colour);
                }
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
        item->setData(0, Qt::UserRole, r);
        item->setCheckState(0, Qt::Unchecked);
        if (row.billed) // a billed document keeps its mark: the tick shows but cannot change
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

void StatusWindow::mergeFirstColumn()
{
    m_grid->clearSpans();
    for (int r = 0; r < m_grid->rowCount();) {
        int end = r + 1;
        while (end < m_grid->rowCount() && m_grid->item(end, 0)->text() == m_grid->item(r, 0)->text())
            ++end;
        if (end - r > 1)
            m_grid->setSpan(r, 0, end - r, 1);
        r = end;
    }
}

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
    return m_checkList ? m_checkList->topLevelItem(shownRow) : nullptr;
}

void StatusWindow::setTick(int shownRow, bool on)
{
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
    if (which >= 2) {
        QTreeWidgetItem* current = m_checkList->currentItem();
        if (!current)
            return;
        first = m_checkList->indexOfTopLevelItem(current);
    }
    const bool on = which == 0 || which == 2;
    for (int i = first; i < m_checkList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_checkList->topLevelItem(i);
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
        const qint64 id = qint64(leadingNumber(shown[size_t(row)].text(columns - 2)));
        if (!openCharge(kind, id))
            return;
    }
    gStatusKotId.clear();
    gStatusMiscId.clear();
    if (ui().question(s("Do you want to refresh data"), s("Confirm refresh")))
        FillList();
}

bool StatusWindow::openCharge(const QString& kind, qint64 id)
{
    const auto setOutlet = [](const DocumentOutlet& o) {
        gActiveChannelId = o.id;
        gActiveChannelCode = o.code;
        gActiveChannelName = o.name;
    };
    if (kind.compare(s("Misc"), Qt::CaseInsensitive) == 0 && id > 0) {
        gStatusMiscId = QString::number(id);
        const auto outlet = guardedCall([&] { return KotMiscDocuments::outletOf(gConnection(), kind, id); });
        if (outlet && *outlet) {
            setOutlet(**outlet);
            if (!mayOpen("frm_teno_MisExp")) {
                refuse(m_d.miscRefusal);
                return false;
            }
            WindowRegistry::instance().open(s("frm_teno_MisExp"), WindowOpenMode::Modal);
        }
    } else if (kind.compare(s("KOT"), Qt::CaseInsensitive) == 0 && id > 0) {
        gStatusKotId = QString::number(id);
        if (!mayOpen("frm_teno_KOT")) {
            refuse(s("You are not authorised to view the entry form of KOT"));
            return false;
        }
        const auto outlet = guardedCall([&] { return KotMiscDocuments::outletOf(gConnection(), kind, id); });
        if (outlet && *outlet) {
            setOutlet(**outlet);
            WindowRegistry::instance().open(s("frm_teno_KOT"), WindowOpenMode::Modal);
        }
    }
    return true;
}
