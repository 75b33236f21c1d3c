#include "pickdialog.h"

#include "entryidioms.h"
#include "formwidgets.h"
#include "guardedcall.h"
#include "openingsize.h"
#include "values.h"
#include "widgetevents.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each row's identity rides on its serial-number cell, so it travels with the row when sorted.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kFixedRowRole = Qt::UserRole + 1;

const QColor kCurrentRowColour(Qt::yellow);

void hintOnFocus(QWidget* widget, const QString& hint)
{
    if (hint.isEmpty())
        return;
    onWidgetEvent(widget, QEvent::FocusIn, [hint](QEvent*) {
        StatusHint::set(hint);
        return false;
    });
}

Qt::Alignment alignment(const PickColumn& column)
{
    return column.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

std::vector<PickColumn> pickColumns(const QString& format)
{
    std::vector<PickColumn> columns;
    for (QString heading : format.split(u'|')) {
        const bool centred = heading.startsWith(u'^');
        if (centred)
            heading.remove(0, 1);
        columns.push_back({heading, centred});
    }
    return columns;
}

PickDialog::PickDialog(PickSetup setup, QWidget* parent) : QDialog(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.window);
    setWindowTitle(m_setup.caption);
    build();
    listAll();
    StatusHint::set(QString());
}

void PickDialog::build()
{
    auto* layout = new QVBoxLayout(this);
    m_body = layout;
    if (m_setup.hasSortMenu) {
        QAction* sortAction = menus()->addAction(QStringLiteral("&Sort"));
        sortAction->setObjectName(m_setup.sortControl);
        if (m_setup.sorts)
            connect(sortAction, &QAction::triggered, this, &PickDialog::sort);
    }

    if (!m_setup.searchBoxes.empty()) {
        auto* frame = new QGroupBox(this);
        frame->setObjectName(QStringLiteral("frameSearch"));
        auto* frameLayout = new QGridLayout(frame);
        int row = 0;
        for (const PickSearchBox& spec : m_setup.searchBoxes) {
            auto* label = new QLabel(spec.label, frame);
            label->setObjectName(spec.labelControl);
            QLineEdit* box = entryBox(frame, spec.control);
            if (spec.maxLength > 0)
                box->setMaxLength(spec.maxLength);
            hintOnFocus(box, spec.hint);
            frameLayout->addWidget(label, row, 0);
            frameLayout->addWidget(box, row, 1);
            m_boxes.push_back(box);
            ++row;
        }
        auto* searchButton = commandButton(frame, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
        connect(searchButton, &QPushButton::clicked, this, &PickDialog::search);
        frameLayout->addWidget(searchButton, row - 1, 2);
        frame->setVisible(m_setup.showsSearch);
        layout->addWidget(frame);
    }

    m_grid = pickGrid(this, m_setup.gridName, int(m_setup.columns.size()));
    for (int c = 0; c < int(m_setup.columns.size()); ++c) {
        auto* header = new QTableWidgetItem(m_setup.columns[size_t(c)].heading);
        header->setTextAlignment(alignment(m_setup.columns[size_t(c)]));
        m_grid->setHorizontalHeaderItem(c, header);
    }
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { selectRow(); });
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_buttonRow = buttons;
    buttons->addStretch();
    auto* select = commandButton(this, m_setup.selectControl, m_setup.selectCaption);
    connect(select, &QPushButton::clicked, this, [this] { selectRow(); });
    buttons->addWidget(select);
    addCommandButton(buttons, this, "cmdExit", "&Exit", &QDialog::reject);
    layout->addLayout(buttons);
    resize(600, 440);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
    // Enter on the grid picks; installed after the Tab idiom so it runs first.
    onWidgetEvent(m_grid, QEvent::KeyPress,
                  [this](QEvent* event) { return isEnterKey(event) && selectRow(); });
    hintOnFocus(m_grid, m_setup.gridHint);
}

QMenuBar* PickDialog::menus()
{
    if (!m_menus) {
        m_menus = new QMenuBar(this);
        m_body->setMenuBar(m_menus);
    }
    return m_menus;
}

void PickDialog::showEvent(QShowEvent* event)
{
    // The fonts are final once shown: size the columns again, and widen the dialog to show them all.
    fitColumnsToHeadings(m_grid);
    int columns = m_grid->frameWidth() * 2 + m_grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_grid->columnCount(); ++c)
        if (!m_grid->isColumnHidden(c))
            columns += m_grid->columnWidth(c);
    const int wanted =
        width() + std::max(0, columns - m_grid->viewport()->width() - m_grid->frameWidth() * 2);
    if (wanted > width())
        resize(std::min(wanted, kLargestScreen.width() - 20), height());
    QDialog::showEvent(event);
}

void PickDialog::listAll()
{
    fill(PickQuery{{}, m_setup.filter});
}

void PickDialog::search()
{
    QStringList texts;
    for (const QLineEdit* box : m_boxes)
        texts << asciiTrim(box->text());
    const bool blank =
        std::all_of(texts.cbegin(), texts.cend(), [](const QString& t) { return t.isEmpty(); });
    if (blank && !m_setup.emptySearchNotice.isEmpty()) {
        ui().notice(m_setup.emptySearchNotice, QStringLiteral("Information"));
        m_boxes.front()->setFocus();
        return;
    }
    fill(PickQuery{texts, m_setup.filter});
}

void PickDialog::fill(const PickQuery& query)
{
    m_grid->setSortingEnabled(false);
    m_grid->clearContents();
    m_grid->setRowCount(0);
    const std::vector<PickRow> rows =
        guardedCall([&] { return m_setup.source(query); }).value_or(std::vector<PickRow>{});

    const int fixed = int(m_setup.fixedRows.size());
    m_grid->setRowCount(fixed + int(rows.size()));
    for (int f = 0; f < fixed; ++f)
        addRow(f, m_setup.fixedRows[size_t(f)].cells, 0, f);
    int currentRow = -1;
    const bool keyAsSerial = m_setup.searchShowsKeyAsSerial && !query.search.isEmpty();
    for (int r = 0; r < int(rows.size()); ++r) {
        const PickRow& row = rows[size_t(r)];
        addRow(fixed + r, row.cells, row.key, -1, keyAsSerial);
        if (m_setup.current && row.key == *m_setup.current && currentRow < 0)
            currentRow = fixed + r;
    }

    m_grid->setColumnHidden(m_grid->columnCount() - 1, true);
    fitColumnsToHeadings(m_grid);
    if (currentRow >= 0)
        markCurrent(currentRow);
}

void PickDialog::addRow(int row, const QStringList& cells, qint64 key, int fixedRow, bool keyAsSerial)
{
    const int columns = m_grid->columnCount();
    for (int c = 0; c < columns; ++c) {
        QString text;
        if (c == 0)
            text = QString::number(keyAsSerial ? key : row + 1);
        else if (c == columns - 1)
            text = fixedRow < 0 ? QString::number(key) : QString();
        else
            text = cells.value(c - 1);
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(alignment(m_setup.columns[size_t(c)]));
        if (c == 0) {
            item->setData(kKeyRole, key);
            item->setData(kFixedRowRole, fixedRow);
        }
        m_grid->setItem(row, c, item);
    }
}

void PickDialog::markCurrent(int row)
{
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->item(row, c)->setBackground(kCurrentRowColour);
    m_grid->setCurrentCell(row, 1);
    m_grid->scrollToItem(m_grid->item(row, 1), QAbstractItemView::PositionAtTop);
}

bool PickDialog::selectRow()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount() || !m_grid->item(row, 0))
        return false;
    QStringList cells;
    for (int c = 1; c < m_grid->columnCount() - 1; ++c)
        cells << (m_grid->item(row, c) ? m_grid->item(row, c)->text() : QString());
    const QTableWidgetItem* identity = m_grid->item(row, 0);
    const int fixedRow = identity->data(kFixedRowRole).toInt();
    m_picked = fixedRow >= 0 ? PickResult::ofFixedRow(fixedRow, cells)
                             : PickResult::ofKey(identity->data(kKeyRole).toLongLong(), cells);
    handOver(m_picked);
    accept();
    return true;
}

void PickDialog::sort()
{
    const int column = m_grid->currentColumn() >= 0 ? m_grid->currentColumn() : 1;
    m_grid->sortItems(column, Qt::AscendingOrder);
}
