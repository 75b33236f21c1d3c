#include "openingsize.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace {

// Room in a title bar beside the caption: the icon and the minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 140;
// Room outside a window on the screen: its frame, title bar and the desktop's panel.
constexpr QSize kDecoration{20, 60};

} // namespace

void fitOpeningSize(QWidget* window)
{
    window->ensurePolished();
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
