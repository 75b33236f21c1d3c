/*
 * Shows lines numbered from 1 over table rows numbered from 0, and keeps a removed line in place
 * with a mark in one column. That mark alone decides whether a line counts as removed; the red
 * background only shows it. Lines are added through appendLine, which fills every cell with an
 * item that the painting methods then rely on.
 */
#include "markedlinegrid.h"

#include "pickdialog.h"
#include "values.h"

#include <QApplication>
#include <QHeaderView>

namespace {

// A twip is a fifteenth of a pixel at the usual 96 dots per inch.
int pixels(int twips)
{
    // Whole-number division drops the rest: 1000 twips give 66 pixels.
    return twips / 15;
}

} // namespace

MarkedLineGrid::MarkedLineGrid(const QString& name, const QString& format,
                               const std::vector<int>& widthsInTwips, int markColumn, QWidget* parent)
    : QTableWidget(parent), m_markColumn(markColumn)
{
    setObjectName(name);
    const std::vector<PickColumn> columns = pickColumns(format);
    setColumnCount(int(columns.size()));
    for (int c = 0; c < columnCount(); ++c) {
        auto* header = new QTableWidgetItem(columns[size_t(c)].heading);
        header->setTextAlignment(Qt::AlignCenter);
        setHorizontalHeaderItem(c, header);
        // A column beyond the end of the width list counts as width 0 and is hidden.
        const int twips = c < int(widthsInTwips.size()) ? widthsInTwips[size_t(c)] : 0;
        if (twips == 0)
            setColumnHidden(c, true);
        else
            setColumnWidth(c, pixels(twips));
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { Q_EMIT lineClicked(row + 1); });
}

QString MarkedLineGrid::removedMark()
{
    return QString(QChar(161));
}

void MarkedLineGrid::clearLines()
{
    clearContents();
    setRowCount(0);
}

QString MarkedLineGrid::cell(int line, int column) const
{
    // A missing line or an empty cell reads as empty text, so callers need not check first.
    const QTableWidgetItem* it = hasLine(line) ? item(line - 1, column) : nullptr;
    return it ? it->text() : QString();
}

void MarkedLineGrid::setCell(int line, int column, const QString& text)
{
    if (!hasLine(line))
        return;
    QTableWidgetItem* it = item(line - 1, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(line - 1, column, it);
    }
    it->setText(text);
}

int MarkedLineGrid::appendLine()
{
    const int line = rowCount() + 1;
    setRowCount(line);
    // markRemoved and paintNormal use each cell's item without a null check, so every column gets
    // one here, hidden ones too.
    for (int c = 0; c < columnCount(); ++c)
        setItem(line - 1, c, new QTableWidgetItem);
    setCell(line, 0, QString::number(line));
    paintNormal(line);
    return line;
}

bool MarkedLineGrid::isRemoved(int line) const
{
    return cell(line, m_markColumn) == removedMark();
}

void MarkedLineGrid::markRemoved(int line)
{
    if (!hasLine(line))
        return;
    for (int c = 0; c < columnCount(); ++c)
        item(line - 1, c)->setBackground(QColor(255, 0, 0));
    setCell(line, m_markColumn, removedMark());
}

void MarkedLineGrid::restore(int line)
{
    // Clearing the text is what restores the line, since isRemoved reads the mark and not the
    // colour.
    setCell(line, m_markColumn, QString());
    paintNormal(line);
}

void MarkedLineGrid::paintNormal(int line)
{
    if (!hasLine(line))
        return;
    for (int c = 0; c < columnCount(); ++c)
        item(line - 1, c)
            ->setBackground(c == 0 ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
}

int MarkedLineGrid::otherLineWith(int column, const QString& value, int exceptLine) const
{
    // An empty value is searched for as well, and matches the first other line whose cell is
    // blank.
    const QString wanted = asciiTrim(value);
    for (int line = 1; line <= lineCount(); ++line)
        if (line != exceptLine && asciiTrim(cell(line, column)).compare(wanted, Qt::CaseInsensitive) == 0)
            return line;
    return 0;
}
