#include "openingsize.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Room in a title bar beside the caption: the icon and the minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 140;
// Room outside a window on the screen: its frame, title bar and the desktop's panel.
constexpr QSize kDecoration{20, 60};

// A row of command buttons (with the check boxes that go with them): a layout of buttons alone.
bool isCommandRow(QLayoutItem* item)
{
    QLayout* row = item->layout();
    if (!row)
        return false;
    bool buttons = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* part = row->itemAt(i);
        if (part->spacerItem())
            continue;
        if (!qobject_cast<QAbstractButton*>(part->widget()))
            return false;
        buttons = true;
    }
    return buttons;
}

// The window's layout, with the controls it holds, moves into a scroll area that fills the window.
// The rows of command buttons that close a box layout stay below it, in sight without scrolling.
void scrollContents(QWidget* window)
{
    QLayout* layout = window->layout();
    std::vector<QLayout*> commandRows;
    if (qobject_cast<QBoxLayout*>(layout))
        while (layout->count() > 1 && isCommandRow(layout->itemAt(layout->count() - 1))) {
            QLayout* row = layout->itemAt(layout->count() - 1)->layout();
            layout->removeItem(row);
            commandRows.insert(commandRows.begin(), row);
        }
    // Made inside the window, so its controls keep their places in the window's Tab order.
    auto* contents = new QWidget(window);
    contents->setObjectName(QStringLiteral("scrolledContents"));
    contents->setLayout(layout); // takes the layout off the window
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("scrollContents"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll, 1);
    for (QLayout* row : commandRows) {
        row->setContentsMargins(layout->contentsMargins().left(), 0, layout->contentsMargins().right(),
                                layout->contentsMargins().bottom());
        outer->addLayout(row);
    }
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    window->resize(std::min(std::max(contents->sizeHint().width() + bar, outer->sizeHint().width()),
                            kLargestScreen.width() - kDecoration.width()),
                   kLargestScreen.height() - kDecoration.height());
}

} // namespace

bool scrollWhenTallerThanScreen(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout || qobject_cast<QMainWindow*>(window)) // a main window's layout is its own frame
        return false;
    layout->activate();
    if (window->sizeHint().height() <= kLargestScreen.height() - kDecoration.height() &&
        window->minimumSizeHint().height() <= kLargestScreen.height() - kDecoration.height())
        return false;
    if (layout->count() == 1 && qobject_cast<QScrollArea*>(layout->itemAt(0)->widget()))
        return false; // already scrolls
    scrollContents(window);
    return true;
}

void fitOpeningSize(QWidget* window)
{
    window->ensurePolished();
    scrollWhenTallerThanScreen(window);
    if (QLayout* layout = window->layout())
        layout->activate();
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int caption = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + kTitleBarButtons;
    size.setWidth(std::max(size.width(), caption));
    size = size.boundedTo(kLargestScreen - kDecoration);
    window->setMaximumSize(window->maximumSize().expandedTo(size));
    window->resize(size);
    // No grid opens with a heading cut short.
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        QHeaderView* header = grid->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            if (!grid->isColumnHidden(c) && header->sectionSize(c) > 0 &&
                header->sectionSize(c) < header->sectionSizeHint(c))
                grid->setColumnWidth(c, header->sectionSizeHint(c));
    }
}

void fitColumnsToHeadings(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        grid->resizeColumnToContents(c);
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), header->sectionSizeHint(c)));
    }
}

void widenColumnsToContents(QTableView* grid)
{
    const QAbstractItemView* view = grid; // the table view keeps the column's hint to itself
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
            grid->setColumnWidth(c, std::max(grid->columnWidth(c), view->sizeHintForColumn(c)));
}
