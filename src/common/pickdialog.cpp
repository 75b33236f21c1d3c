/*
 * Lists rows from a caller's source in a modal grid and turns the chosen one into a PickResult.
 * The constructor builds the controls and then lists; listAll() and search() both end in fill(),
 * which reads the source, puts the fixed rows ahead of the read ones and replaces the model's
 * lines. PickModel owns those lines and derives the shown texts from them, while PickGrid
 * addresses them by shown row. Sorting reorders the lines themselves, so selectRow() can look up
 * the current row directly in the model before it stores the result, calls handOver() and accepts.
 */
#include "pickdialog.h"

#include "entryidioms.h"
#include "formwidgets.h"
#include "guardedcall.h"
#include "openingsize.h"
#include "values.h"
#include "widgetevents.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kCurrentRowColour(Qt::yellow);

void hintOnFocus(QWidget* widget, const QString& hint)
{
    if (hint.isEmpty())
        return;
    onWidgetEvent(widget, QEvent::FocusIn, [widget, hint](QEvent*) {
        StatusHint::setFrom(widget, hint);
        return false;
    });
}

Qt::Alignment alignment(const PickColumn& column)
{
    return column.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// The listed rows: the fixed rows first, then the read ones. Each keeps its serial number, identity
// and mark when sorted.
class PickModel : public QAbstractTableModel
{
public:
    struct Line
    {
        PickRow row;
        // Index into the setup's fixed rows, or -1 for a row read from the source; selectRow()
        // decides by it which kind of result to make.
        int fixedRow = -1;
        qint64 serial = 0;
        // Set on at most one line per filling, the first whose key equals the caller's current
        // key.
        bool marked = false;
    };

    PickModel(std::vector<PickColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), m_columns(std::move(columns))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(m_columns[size_t(index.column())]));
        case Qt::BackgroundRole: {
            const Line& l = m_lines[size_t(index.row())];
            // A marked line is coloured right across, a flagged one from column 1 on, so its
            // serial number stays plain.
            return l.marked || (l.row.flagged && index.column() > 0) ? QVariant(QBrush(kCurrentRowColour))
                                                                     : QVariant();
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return m_columns[size_t(section)].heading;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(m_columns[size_t(section)]));
        return {};
    }

    // Maps a column to its source: the serial first, the key last, the cells between. With four
    // columns, column 2 shows cells[1] and column 3 the key; a row with too few cells shows
    // blanks, since value() returns an empty string past the end.
    QString text(int row, int column) const
    {
        const Line& l = m_lines[size_t(row)];
        if (column == 0)
            return QString::number(l.serial);
        // A fixed row has no real key, so its key cell stays blank instead of showing the
        // placeholder 0.
        if (column == int(m_columns.size()) - 1)
            return l.fixedRow < 0 ? QString::number(l.row.key) : QString();
        return l.row.cells.value(column - 1);
    }

    const Line& line(int row) const { return m_lines[size_t(row)]; }

    void reset(std::vector<Line> lines)
    {
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }

    // Ascending by the shown text, letter case counting; rows of equal text keep their order.
    void sort(int column, Qt::SortOrder) override
    {
        if (column < 0 || column >= int(m_columns.size()))
            return;
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> order(m_lines.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // The texts are built once up front rather than in each comparison. Numbers compare as
        // text too, so serial 10 sorts before serial 9.
        std::vector<QString> keys(m_lines.size());
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = text(int(i), column);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        // The inverse of order, from old row to new. Texts C, A, B give order 1, 2, 0 and newRow
        // 2, 0, 1: the line from row 0 ends in row 2.
        std::vector<int> newRow(order.size());
        std::vector<Line> sorted;
        sorted.reserve(m_lines.size());
        for (size_t i = 0; i < order.size(); ++i) {
            newRow[size_t(order[i])] = int(i);
            sorted.push_back(std::move(m_lines[size_t(order[i])]));
        }
        m_lines = std::move(sorted);
        // Views keep the current cell and selection as persistent indexes; remapping them lets
        // both follow their row to its new place.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& index : before)
            after << this->index(newRow[size_t(index.row())], index.column());
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    std::vector<PickColumn> m_columns;
    std::vector<Line> m_lines;
};

PickGrid::PickGrid(PickModel* model, QWidget* parent) : QTableView(parent)
{
    setModel(model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT cellClicked(index.row(), index.column()); });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT cellDoubleClicked(index.row(), index.column()); });
}

int PickGrid::rowCount() const
{
    return model()->rowCount();
}

int PickGrid::columnCount() const
{
    return model()->columnCount();
}

int PickGrid::currentRow() const
{
    return currentIndex().row();
}

int PickGrid::currentColumn() const
{
    return currentIndex().column();
}

void PickGrid::setCurrentCell(int row, int column)
{
    setCurrentIndex(model()->index(row, column));
}

std::optional<PickCell> PickGrid::item(int row, int column) const
{
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return std::nullopt;
    return PickCell(index.data().toString(), index.data(Qt::BackgroundRole).value<QBrush>());
}

// The format "^S No|^Code|<Desc|" gives four columns: two centred, "Desc" uncentred, and one with
// an empty heading from the trailing bar, which serves as the key column. One leading marker is
// removed from a heading.
std::vector<PickColumn> pickColumns(const QString& format)
{
    std::vector<PickColumn> columns;
    for (QString heading : format.split(u'|')) {
        const bool centred = heading.startsWith(u'^');
        // "<" and ">" ask for left and right: both are shown uncentred.
        if (centred || heading.startsWith(u'<') || heading.startsWith(u'>'))
            heading.remove(0, 1);
        columns.push_back({heading, centred});
    }
    return columns;
}

PickDialog::PickDialog(PickSetup setup, QWidget* parent) : QDialog(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.window);
    setWindowTitle(m_setup.caption);
    // The controls must exist first, since listAll() fills the model and sizes the grid that
    // build() creates.
    build();
    listAll();
    StatusHint::set(QString());
}

void PickDialog::build()
{
    auto* layout = new QVBoxLayout(this);
    m_body = layout;
    if (m_setup.hasSortMenu) {
        QAction* sortAction = menus()->addAction(QStringLiteral("S&ort"));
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
            // The order here becomes the order of the texts in PickQuery::search, which a source
            // such as pickTableRows() reads by position.
            m_boxes.push_back(box);
            ++row;
        }
        auto* searchButton = commandButton(frame, QStringLiteral("cmdSearch"), QStringLiteral("Searc&h"));
        connect(searchButton, &QPushButton::clicked, this, &PickDialog::search);
        // By now row has moved past the last box: with two boxes it is 2, so the button lands in
        // row 1 beside the second.
        frameLayout->addWidget(searchButton, row - 1, 2);
        frame->setVisible(m_setup.showsSearch);
        layout->addWidget(frame);
    }

    m_model = new PickModel(m_setup.columns, this);
    m_grid = new PickGrid(m_model, this);
    m_grid->setObjectName(m_setup.gridName);
    connect(m_grid, &PickGrid::cellDoubleClicked, this, [this] { selectRow(); });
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
    // The width the grid needs: its frame, a vertical scroll bar and the visible columns. With a
    // frame of 1, a scroll bar of 17, columns of 700 and a viewport of 580, this reaches 719, and
    // the dialog grows by 719 - 580 - 2 = 137.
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
    // The empty text list is what tells the full list from a search, in fill() as in
    // pickTableRows().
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
    if (m_setup.searchRuns && !m_setup.searchRuns(texts))
        return;
    fill(PickQuery{texts, m_setup.filter});
}

void PickDialog::fill(const PickQuery& query)
{
    // Cleared before the read, so old rows do not stay listed when the source fails. Without a
    // result from guardedCall() the fixed rows are still listed.
    m_model->reset({});
    std::vector<PickRow> rows =
        guardedCall([&] { return m_setup.source(query); }).value_or(std::vector<PickRow>{});

    const int fixed = int(m_setup.fixedRows.size());
    std::vector<PickModel::Line> lines;
    lines.reserve(size_t(fixed) + rows.size());
    for (int f = 0; f < fixed; ++f)
        lines.push_back({PickRow{0, m_setup.fixedRows[size_t(f)].cells}, f, f + 1});
    int currentRow = -1;
    const bool keyAsSerial = m_setup.searchShowsKeyAsSerial && !query.search.isEmpty();
    for (PickRow& row : rows) {
        const int r = int(lines.size());
        // Just the first row with the current key is marked, should the source return the key
        // twice.
        const bool marked = currentRow < 0 && m_setup.current && row.key == *m_setup.current;
        if (marked)
            currentRow = r;
        // Row numbers run on from the fixed rows: after one fixed row, the first read row has r =
        // 1 and serial 2.
        const qint64 serial = keyAsSerial ? row.key : qint64(r) + 1;
        lines.push_back({std::move(row), -1, serial, marked});
    }
    m_model->reset(std::move(lines));

    // Hiding affects the view alone; the key can still be read through item().
    m_grid->setColumnHidden(m_grid->columnCount() - 1, true);
    fitColumnsToHeadings(m_grid);
    if (currentRow >= 0) {
        // Column 1, because column 0 is the serial number; sort() then starts from this column
        // too.
        m_grid->setCurrentCell(currentRow, 1);
        m_grid->scrollTo(m_model->index(currentRow, 1), QAbstractItemView::PositionAtTop);
    }
}

bool PickDialog::selectRow()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_grid->rowCount())
        return false;
    QStringList cells;
    // Skips the serial number and the hidden key: with four columns the loop takes columns 1 and
    // 2.
    for (int c = 1; c < m_grid->columnCount() - 1; ++c)
        cells << m_model->text(row, c);
    const PickModel::Line& line = m_model->line(row);
    m_picked = line.fixedRow >= 0 ? PickResult::ofFixedRow(line.fixedRow, cells)
                                  : PickResult::ofKey(line.row.key, cells);
    // The hand-over values are written before accept() closes the dialog, so they are ready when
    // the caller resumes.
    handOver(m_picked);
    accept();
    return true;
}

void PickDialog::sort()
{
    // Refilling the list clears the current cell, and unless a marked row sets it again, column 1
    // is used.
    const int column = m_grid->currentColumn() >= 0 ? m_grid->currentColumn() : 1;
    m_model->sort(column, Qt::AscendingOrder);
}
