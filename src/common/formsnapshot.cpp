/*
 * Copies the texts of a form's line boxes, labels and table cells on construction, and writes back
 * on restore only those that differ. The widgets are held through QPointer, so one destroyed in
 * between reads as null and is skipped. Widgets added after the snapshot are unknown to it and
 * stay as they are.
 */
#include "formsnapshot.h"

#include "markedlinegrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

QWidget* FormSnapshot::formOf(const QWidget* box)
{
    QWidget* w = const_cast<QWidget*>(box);
    // Climbs until the widget is a window or sits directly in an MDI subwindow; a null box gives
    // null.
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

FormSnapshot::FormSnapshot(QWidget* form)
{
    // Without a form the snapshot stays empty, and restore then does nothing.
    if (!form)
        return;
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        m_boxes.push_back({box, box->text()});
    for (QLabel* label : form->findChildren<QLabel*>())
        m_captions.push_back({label, label->text()});
    for (QTableWidget* grid : form->findChildren<QTableWidget*>()) {
        Grid g{grid, grid->rowCount(), grid->columnCount(), {}};
        // Cells are stored row by row: with 3 columns, row 2 column 1 is at 2 * 3 + 1 = 7. The
        // index is widened before multiplying so that it cannot overflow an int.
        g.cells.reserve(qsizetype(g.rows) * g.columns);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c)
                g.cells << cellText(grid, r, c);
        m_grids.push_back(std::move(g));
    }
}

QLineEdit* FormSnapshot::changedBox(const std::function<bool(const QLineEdit*)>& picked) const
{
    // The test is called only for boxes that still exist and whose text differs.
    for (const Box& b : m_boxes)
        if (b.box && b.box->text() != b.text && picked(b.box))
            return b.box;
    return nullptr;
}

void FormSnapshot::restore() const
{
    for (const Box& b : m_boxes) {
        // Unchanged boxes are left alone because setText would move their cursor and clear their
        // undo history.
        if (!b.box || b.box->text() == b.text)
            continue;
        const QSignalBlocker quiet(b.box);
        b.box->setText(b.text);
    }
    for (const Caption& c : m_captions)
        if (c.label && c.label->text() != c.text)
            c.label->setText(c.text);
    for (const Grid& g : m_grids) {
        QTableWidget* grid = g.grid;
        // The cell index depends on the column count, so a grid that has since gained or lost
        // columns is not restored.
        if (!grid || grid->columnCount() != g.columns)
            continue;
        const QSignalBlocker quiet(grid);
        // Lines added since the snapshot are dropped here; lines removed come back empty and are
        // filled below.
        if (grid->rowCount() != g.rows)
            grid->setRowCount(g.rows);
        auto* marked = qobject_cast<MarkedLineGrid*>(grid);
        for (int r = 0; r < g.rows; ++r) {
            bool changed = false;
            for (int c = 0; c < g.columns; ++c) {
                const QString& text = g.cells[qsizetype(r) * g.columns + c];
                QTableWidgetItem* item = grid->item(r, c);
                // A missing item equals an empty text, so no item is made just to hold nothing.
                if (item ? item->text() == text : text.isEmpty())
                    continue;
                if (!item)
                    grid->setItem(r, c, item = new QTableWidgetItem);
                item->setText(text);
                changed = true;
            }
            // A line of a marked grid is painted as its mark says.
            if (changed && marked) {
                // Cells that were empty in the snapshot may still lack an item; they get one
                // before the line is painted. The grid's line numbers start at 1, hence r + 1
                // below.
                for (int c = 0; c < g.columns; ++c)
                    if (!grid->item(r, c))
                        grid->setItem(r, c, new QTableWidgetItem);
                if (marked->isRemoved(r + 1))
                    marked->markRemoved(r + 1);
                else
                    marked->paintNormal(r + 1);
            }
        }
    }
}
