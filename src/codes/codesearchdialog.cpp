#include "codesearchdialog.h"

#include "common/formwidgets.h"
#include "common/databasenotice.h"
#include "common/widgetevents.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/entryidioms.h"
#include "common/uiservice.h"
#include "common/values.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kKeyColumn = 3;

void hintOnFocus(QWidget* widget, const QString& hint)
{
    if (hint.isEmpty())
        return;
    onWidgetEvent(widget, QEvent::FocusIn, [hint](QEvent*) {
        StatusHint::set(hint);
        return false;
    });
}

} // namespace

CodeSearchDialog::CodeSearchDialog(const CodeTableDescriptor& descriptor, QWidget* parent)
    : QDialog(parent), m_d(descriptor)
{
    setObjectName(m_d.searchWindow);
    setWindowTitle(m_d.searchCaption);
    build();
    FillSearchGrid();
    StatusHint::set(QString());
}

void CodeSearchDialog::build()
{
    auto* menuBar = new QMenuBar(this);
    QAction* sort = menuBar->addAction(QStringLiteral("&Sort"));
    sort->setObjectName(QStringLiteral("mnuSort"));
    if (m_d.sorts)
        connect(sort, &QAction::triggered, this, &CodeSearchDialog::sortGrid);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frameSearch"));
    m_code = new QLineEdit(frame);
    m_code->setObjectName(m_d.searchCodeControl);
    m_description = new QLineEdit(frame);
    m_description->setObjectName(m_d.searchDescriptionControl);
    auto* searchButton = commandButton(frame, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    connect(searchButton, &QPushButton::clicked, this, &CodeSearchDialog::searchRecords);
    auto* frameLayout = new QGridLayout(frame);
    frameLayout->addWidget(new QLabel(m_d.searchCodeLabel, frame), 0, 0);
    frameLayout->addWidget(m_code, 0, 1);
    frameLayout->addWidget(new QLabel(m_d.searchDescriptionLabel, frame), 1, 0);
    frameLayout->addWidget(m_description, 1, 1);
    frameLayout->addWidget(searchButton, 1, 2);
    frame->setVisible(m_d.showsSearchFrame);

    m_grid = pickGrid(this, m_d.gridName, 0);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { selectRow(); });

    auto* select = commandButton(this, m_d.selectControl, m_d.selectCaption);
    auto* exitButton = commandButton(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    connect(select, &QPushButton::clicked, this, [this] { selectRow(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(frame);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    resize(520, 420);

    EntryIdioms::enterAsTab(this);
    EntryIdioms::closeOnEsc(this);
    // Enter on the grid selects as well; installed after the Tab idiom so it runs first.
    onWidgetEvent(m_grid, QEvent::KeyPress, [this](QEvent* event) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return (key == Qt::Key_Return || key == Qt::Key_Enter) && selectRow();
    });
    hintOnFocus(m_grid, m_d.gridFocusHint);
    hintOnFocus(m_code, m_d.searchCodeHint);
    hintOnFocus(m_description, m_d.searchDescriptionHint);
}

void CodeSearchDialog::FormatSearchGrid()
{
    m_grid->clear();
    m_grid->setRowCount(0);
    const QStringList columns = m_d.gridFormat.split(u'|');
    m_grid->setColumnCount(kKeyColumn + 1);
    m_alignments.clear();
    for (int c = 0; c <= kKeyColumn; ++c) {
        QString title = columns.value(c);
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (title.startsWith(u'^')) {
            title.remove(0, 1);
            alignment = Qt::AlignCenter;
        }
        auto* header = new QTableWidgetItem(title);
        header->setTextAlignment(alignment);
        m_grid->setHorizontalHeaderItem(c, header);
        m_alignments.push_back(alignment);
    }
    m_grid->setColumnHidden(kKeyColumn, true);
    setColumnWidths();
}

void CodeSearchDialog::setColumnWidths()
{
    const double width = m_grid->viewport()->width();
    m_grid->setColumnWidth(0, qRound(width / 6 * 1.5));
    m_grid->setColumnWidth(1, qRound(width / 6 * 1.5));
    m_grid->setColumnWidth(2, qRound(width * m_d.descriptionWidth));
}

void CodeSearchDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    setColumnWidths();
}

void CodeSearchDialog::fill(const std::vector<CodeListRow>& rows)
{
    FormatSearchGrid();
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString cells[] = {QString::number(r + 1), rows[size_t(r)].code, rows[size_t(r)].description,
                                 QString::number(rows[size_t(r)].key)};
        for (int c = 0; c <= kKeyColumn; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(m_alignments[size_t(c)]);
            m_grid->setItem(r, c, item);
        }
    }
}

void CodeSearchDialog::FillSearchGrid()
{
    try {
        fill(CodeTableStore(m_d, gConnection()).list());
    } catch (const DbError& e) {
        FormatSearchGrid();
        showDatabaseRefusal(e);
    }
}

void CodeSearchDialog::searchRecords()
{
    const QString code = asciiTrim(m_code->text());
    const QString description = asciiTrim(m_description->text());
    if (code.isEmpty() && description.isEmpty()) {
        ui().notice(m_d.emptySearchNotice, QStringLiteral("Information"));
        m_code->setFocus();
        return;
    }
    try {
        fill(CodeTableStore(m_d, gConnection()).search(code, description));
    } catch (const DbError& e) {
        showDatabaseRefusal(e);
    }
}

bool CodeSearchDialog::selectRow()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount() || !m_grid->item(row, kKeyColumn))
        return false;
    *m_d.handOff = m_grid->item(row, kKeyColumn)->text();
    accept();
    return true;
}

void CodeSearchDialog::sortGrid()
{
    const int column = m_grid->currentColumn() >= 0 ? m_grid->currentColumn() : 1;
    m_grid->sortItems(column, Qt::AscendingOrder);
}
