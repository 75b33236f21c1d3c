#include "openingsize.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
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
// Room outside a window within a screen's available area (which already leaves out the panel): its
// frame and title bar.
constexpr QSize kFrame{20, 40};
// Room left around a control scrolled into view.
constexpr int kFocusMargin = 10;

bool fitsWithin(QSize size, QSize bound)
{
    return size.width() <= bound.width() && size.height() <= bound.height();
}

// What the window's controls need at the least: less than this cuts one of them.
QSize neededSize(const QWidget* window)
{
    return window->minimumSizeHint().expandedTo(window->minimumSize());
}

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

// The rows of command buttons that close a box layout, first to last.
std::vector<QLayout*> closingCommandRows(QLayout* layout)
{
    std::vector<QLayout*> rows;
    if (!qobject_cast<QBoxLayout*>(layout))
        return rows;
    for (int i = layout->count() - 1; i > 0 && isCommandRow(layout->itemAt(i)); --i)
        rows.insert(rows.begin(), layout->itemAt(i)->layout());
    return rows;
}

QScrollArea* ownScrollArea(QWidget* window)
{
    return window->findChild<QScrollArea*>(QStringLiteral("scrollContents"), Qt::FindDirectChildrenOnly);
}

// Scrolls the control into view whole, or its middle where it is larger than the view. (The scroll
// area's own Tab brings in only a box's text cursor: a date box's first figures.)
void bringIntoView(QScrollArea* scroll, QWidget* control)
{
    const QRect area = QRect(control->mapTo(scroll->widget(), QPoint()), control->size());
    const QSize view = scroll->viewport()->size();
    const int xmargin = std::max(0, std::min(area.width() / 2 + kFocusMargin, view.width() / 2 - 1));
    const int ymargin = std::max(0, std::min(area.height() / 2 + kFocusMargin, view.height() / 2 - 1));
    scroll->ensureVisible(area.center().x(), area.center().y(), xmargin, ymargin);
}

// The keyboard's focus moved onto a control out of view (Tab, Enter, a mnemonic, the program after a
// refusal, the window's opening) scrolls it into view; in a window not shown yet, once it is laid out.
// A click's focus is left alone: the control is in view, and scrolling under the pointer would move
// it away before the button is released.
void scrollToFocus(QScrollArea* scroll)
{
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (!now || !scroll->widget() || !scroll->widget()->isAncestorOf(now) ||
            QApplication::mouseButtons() != Qt::NoButton)
            return;
        if (scroll->isVisible()) {
            bringIntoView(scroll, now);
            return;
        }
        QMetaObject::invokeMethod(
            scroll,
            [scroll, focused = QPointer<QWidget>(now)] {
                if (focused && focused->hasFocus() && scroll->widget()->isAncestorOf(focused))
                    bringIntoView(scroll, focused);
            },
            Qt::QueuedConnection);
    });
}

// The window's layout, with the controls it holds, moves into a scroll area that fills the window.
QScrollArea* scrollContents(QWidget* window)
{
    QLayout* layout = window->layout();
    // Made inside the window, so its controls keep their places in the window's Tab order.
    auto* contents = new QWidget(window);
    contents->setObjectName(QStringLiteral("scrolledContents"));
    contents->setLayout(layout); // takes the layout off the window
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("scrollContents"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the controls take the focus, not the area around them
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll, 1);
    scrollToFocus(scroll);
    return scroll;
}

// The rows of command buttons that close the scrolled layout stay below it, in sight without
// scrolling, where each fits the window's width; where one does not, they all scroll with the rest.
void placeCommandRows(QWidget* window, QScrollArea* scroll, int width)
{
    auto* outer = qobject_cast<QBoxLayout*>(window->layout());
    auto* inner = qobject_cast<QBoxLayout*>(scroll->widget()->layout());
    if (!outer || !inner)
        return;
    std::vector<QLayout*> below;
    for (int i = 1; i < outer->count(); ++i)
        if (QLayout* row = outer->itemAt(i)->layout())
            below.push_back(row);
    const QMargins margins = inner->contentsMargins();
    const std::vector<QLayout*> closing = closingCommandRows(inner);
    bool fit = true;
    for (QLayout* row : closing)
        fit = fit && row->minimumSize().width() + margins.left() + margins.right() <= width;
    for (QLayout* row : below)
        fit = fit && row->minimumSize().width() <= width;
    if (fit) {
        for (QLayout* row : closing) {
            inner->removeItem(row);
            row->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
            outer->addLayout(row);
        }
    } else {
        for (QLayout* row : below) {
            outer->removeItem(row);
            row->setContentsMargins(0, 0, 0, 0);
            inner->addLayout(row);
        }
    }
}

// The size a scrolling window asks for: its whole contents with room for the scroll bars, and the
// command rows below them.
QSize scrollingSize(QWidget* window, QScrollArea* scroll)
{
    QLayout* outer = window->layout();
    outer->activate();
    const QSize contents = scroll->widget()->sizeHint();
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    const int below = outer->sizeHint().height() - scroll->sizeHint().height();
    return {std::max(contents.width() + bar, outer->sizeHint().width()), contents.height() + bar + below};
}

// The window's controls scroll inside it (made so once), and the window is no larger than the bound.
void scrollWithin(QWidget* window, QSize bound)
{
    QScrollArea* scroll = ownScrollArea(window);
    const bool made = !scroll;
    if (made)
        scroll = scrollContents(window);
    placeCommandRows(window, scroll, bound.width());
    window->layout()->activate(); // the window's least size follows the rows it still holds
    const QSize size = made ? scrollingSize(window, scroll) : window->size();
    window->resize(size.boundedTo(bound));
}

// A main window's layout is its own frame: it never scrolls.
bool canScroll(QWidget* window)
{
    return window->layout() && !qobject_cast<QMainWindow*>(window);
}

// The largest window the program opens on the screen: its available area less a window's frame,
// and never larger than the largest screen.
QSize openingBound(const QWidget* window)
{
    QSize bound = kLargestScreen - kDecoration;
    if (const QScreen* screen = openingScreen(window))
        bound = bound.boundedTo(screen->availableGeometry().size() - kFrame);
    return bound;
}

} // namespace

QScreen* openingScreen(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget())
        return parent->window()->screen();
    if (QScreen* underMouse = QGuiApplication::screenAt(QCursor::pos()))
        return underMouse;
    return window->screen();
}

bool scrollWhenTallerThanScreen(QWidget* window)
{
    if (!canScroll(window) || ownScrollArea(window))
        return false;
    window->layout()->activate();
    const QSize bound = kLargestScreen - kDecoration;
    if (window->sizeHint().height() <= bound.height() && neededSize(window).height() <= bound.height())
        return false;
    scrollWithin(window, bound);
    return true;
}

void fitToScreen(QWidget* window)
{
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    const QSize bound = openingBound(window);
    const QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    if (fitsWithin(size, bound) && fitsWithin(neededSize(window), bound))
        return; // nothing changes where the window fits
    // A window whose controls fit at their least is made smaller; one whose controls do not scrolls.
    if (canScroll(window) && !fitsWithin(neededSize(window), bound))
        scrollWithin(window, bound);
    else
        window->resize(size.boundedTo(bound));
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
