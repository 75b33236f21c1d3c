#include "clerk.h"

#include "scriptedui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

QString withoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// The top-level window shown and made the active one, as clicking on it does on a screen.
void activate(QWidget* top)
{
    if (!top->isVisible()) {
        top->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top)) << top->objectName().toStdString();
    }
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
        EXPECT_TRUE(QTest::qWaitForWindowActive(top)) << top->objectName().toStdString();
    }
}

// A button pressed by its shortcut and not yet let go.
bool aButtonIsHeldDown()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (const QAbstractButton* button : top->findChildren<QAbstractButton*>())
                if (button->isDown())
                    return true;
    return false;
}

} // namespace

Clerk::Clerk(QWidget& window) : m_window(&window)
{
    activate(window.window());
    // A window inside the main window's work area: the clerk clicks on it to bring it forward.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
            area->setActiveSubWindow(sub);
    settle();
}

void Clerk::settle() const
{
    QCoreApplication::processEvents();
}

void Clerk::comeBack()
{
    if (!m_window || QApplication::activePopupWidget())
        return;
    // A window manager gives the focus back to the window a closed dialog leaves; offscreen, nothing
    // is active until a window asks.
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible())
        activate(m_window->window());
}

QWidget* Clerk::keyTarget() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow() ? QApplication::activeWindow() : m_window->window();
}

QWidget* Clerk::focused() const
{
    return QApplication::focusWidget();
}

QString Clerk::focusedName() const
{
    QWidget* f = focused();
    return f ? f->objectName() : QString();
}

Clerk& Clerk::type(const QString& text)
{
    comeBack();
    for (const QChar c : text) {
        // Each key goes where the focus is when it is pressed.
        QTest::keyClick(keyTarget(), c.toLatin1());
        settle();
    }
    return *this;
}

Clerk& Clerk::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    comeBack();
    QTest::keyClick(keyTarget(), key, modifiers);
    settle();
    return *this;
}

Clerk& Clerk::tab(int times)
{
    for (int i = 0; i < times; ++i)
        key(Qt::Key_Tab);
    return *this;
}

Clerk& Clerk::backTab(int times)
{
    for (int i = 0; i < times; ++i)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    return *this;
}

Clerk& Clerk::enter()
{
    return key(Qt::Key_Return);
}

Clerk& Clerk::esc()
{
    return key(Qt::Key_Escape);
}

Clerk& Clerk::alt(char letter)
{
    comeBack();
    QTest::keyClick(keyTarget(), letter, Qt::AltModifier);
    settle();
    // A button's shortcut clicks it as the screen shows it: pressed, then let go a moment later.
    EXPECT_TRUE(QTest::qWaitFor([] { return !aButtonIsHeldDown(); }, 2000)) << "Alt+" << letter;
    return *this;
}

Clerk& Clerk::altTo(char letter, const char* name, int most)
{
    for (int i = 0; i < most && focusedName() != QLatin1String(name); ++i)
        alt(letter);
    EXPECT_EQ(focusedName().toStdString(), name) << "Alt+" << letter << " never reached it";
    return *this;
}

Clerk& Clerk::tabTo(const char* name, int most)
{
    for (int i = 0; i < most && focusedName() != QLatin1String(name); ++i)
        tab();
    EXPECT_EQ(focusedName().toStdString(), name) << "Tab never reached it";
    return *this;
}

Clerk& Clerk::enterTo(const char* name, int most)
{
    for (int i = 0; i < most && focusedName() != QLatin1String(name); ++i)
        enter();
    EXPECT_EQ(focusedName().toStdString(), name) << "Enter never reached it";
    return *this;
}

Clerk& Clerk::retype(const QString& text)
{
    key(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        return key(Qt::Key_Delete);
    return type(text);
}

bool Clerk::inSight(const char* name) const
{
    return inSight(get(name));
}

bool Clerk::inSight(QWidget& control) const
{
    return canSee(control, control.rect().center());
}

bool Clerk::canSee(QWidget& widget, QPoint at) const
{
    if (!widget.isVisible())
        return false;
    // Inside every parent: a control scrolled out of a scroll area's view, or below the window's
    // edge, is not there for the clerk.
    QPoint p = at;
    for (QWidget* w = &widget; w; w = w->parentWidget()) {
        if (!w->rect().contains(p))
            return false;
        if (w->isWindow())
            break;
        p = w->mapToParent(p);
    }
    return true;
}

namespace {

// The part of a scroll bar that a click pages it by, before or after the slider; empty when the
// slider is already at that end.
QRect pageArea(const QScrollBar& bar, bool after)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    option.subControls = QStyle::SC_All;
    if (bar.value() == (after ? bar.maximum() : bar.minimum()))
        return {};
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                       after ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage,
                                       &bar);
}

} // namespace

bool Clerk::reach(QWidget& control)
{
    return scrollToSee(control, control.rect().center());
}

bool Clerk::scrollToSee(QWidget& widget, QPoint at)
{
    // The clerk looks at the window as the screen shows it: what was just shown is laid out.
    settle();
    // Each scroll area around the control (a window's own, the main window's work area), the innermost
    // first, its scroll bars paged towards the control by clicks; a bar that an outer area hides is
    // reached in the next round.
    for (int round = 0; round < 3 && !canSee(widget, at); ++round)
        for (QWidget* w = widget.parentWidget(); w && !canSee(widget, at); w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w);
                area && !qobject_cast<QAbstractItemView*>(w))
                pageTowards(*area, widget, at);
    return canSee(widget, at);
}

void Clerk::pageTowards(QAbstractScrollArea& area, QWidget& widget, QPoint at)
{
    for (int guard = 0; guard < 40 && !canSee(widget, at); ++guard) {
        const QPoint p = widget.mapTo(area.viewport(), at);
        const QRect view = area.viewport()->rect();
        if (view.contains(p))
            return; // out of sight for another reason than this area
        const bool vertical = p.y() < view.top() || p.y() > view.bottom();
        const bool after = vertical ? p.y() > view.bottom() : p.x() > view.right();
        QScrollBar* bar = vertical ? area.verticalScrollBar() : area.horizontalScrollBar();
        const QRect page = bar->isVisible() ? pageArea(*bar, after) : QRect();
        if (page.isEmpty() || !canSee(*bar, page.center()))
            return;
        click(*bar, page.center());
    }
}

void Clerk::mouse(QWidget& widget, QPoint point, bool twice)
{
    if (!QApplication::activePopupWidget() && widget.window() != QApplication::activeWindow())
        activate(widget.window()); // a click on a window brings it forward
    const QPoint p = point.isNull() ? widget.rect().center() : point;
    // A control scrolled out of view: the clerk scrolls to it first, with the mouse. (That a window's
    // command buttons need no scrolling inside the window is the opening-size test's.)
    if (!scrollToSee(widget, p)) {
        ADD_FAILURE() << "the clerk cannot see " << widget.objectName().toStdString() << " of "
                      << widget.window()->objectName().toStdString();
        return;
    }
    // The screen hands the click to the topmost control under the pointer: a box inside a list, say.
    QPointer<QWidget> target = &widget;
    QPoint at = p;
    if (QWidget* child = widget.childAt(p)) {
        at = child->mapFrom(&widget, p);
        target = child;
    }
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    if (!twice || !target)
        return;
    // The screen's second click: the double-click event, then its release (QTest sends the
    // double-click event alone).
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

Clerk& Clerk::click(const char* name)
{
    if (auto* w = m_window->findChild<QWidget*>(QString::fromLatin1(name)))
        return click(*w);
    ADD_FAILURE() << "no control " << name << " in " << m_window->objectName().toStdString();
    return *this;
}

Clerk& Clerk::click(QWidget& widget, QPoint at)
{
    mouse(widget, at, false);
    return *this;
}

Clerk& Clerk::doubleClick(QWidget& widget, QPoint at)
{
    mouse(widget, at, true);
    return *this;
}

Clerk& Clerk::openTabOf(const char* name)
{
    QWidget* control = m_window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control) {
        ADD_FAILURE() << "no control " << name;
        return *this;
    }
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* tabs =
                qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            const int index = tabs->indexOf(w);
            if (index < 0)
                continue;
            if (tabs->currentIndex() != index)
                click(*tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
            EXPECT_EQ(tabs->currentIndex(), index) << "the tab of " << name << " did not come forward";
        }
    return *this;
}

Clerk& Clerk::fill(const char* name, const QString& text)
{
    click(name);
    EXPECT_EQ(focusedName().toStdString(), name) << "the box took no focus";
    return retype(text);
}

namespace {

QModelIndex indexAt(QAbstractItemView& view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column, view.rootIndex());
    // The clerk scrolls the list until the row shows, as with the wheel.
    view.scrollTo(index);
    return index;
}

} // namespace

Clerk& Clerk::clickCell(QAbstractItemView& view, int row, int column)
{
    const QModelIndex index = indexAt(view, row, column);
    EXPECT_TRUE(index.isValid()) << "no row " << row;
    return click(*view.viewport(), view.visualRect(index).center());
}

Clerk& Clerk::doubleClickCell(QAbstractItemView& view, int row, int column)
{
    const QModelIndex index = indexAt(view, row, column);
    EXPECT_TRUE(index.isValid()) << "no row " << row;
    return doubleClick(*view.viewport(), view.visualRect(index).center());
}

int Clerk::rowOf(const QAbstractItemView& view, const QString& text, int column)
{
    const QAbstractItemModel* model = view.model();
    for (int r = 0; r < model->rowCount(view.rootIndex()); ++r)
        if (const QString cell = model->index(r, column, view.rootIndex()).data().toString().trimmed();
            cell == text || cell.startsWith(text + QLatin1Char(' ')))
            return r;
    return -1;
}

Clerk& Clerk::chooseByMouse(const char* combo, const QString& text)
{
    return chooseByMouse(get<QComboBox>(combo), text);
}

Clerk& Clerk::chooseByMouse(QComboBox& combo, const QString& text)
{
    // A press on a closed list opens it; a list one may type into opens from its arrow.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    const QRect arrow =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
    click(combo, combo.isEditable() && arrow.isValid() ? arrow.center() : QPoint());
    QAbstractItemView* list = combo.view();
    if (!list->isVisible()) {
        ADD_FAILURE() << "the list of " << combo.objectName().toStdString() << " did not open ("
                      << combo.count() << " entries)";
        return *this;
    }
    const int row = combo.findText(text, Qt::MatchExactly);
    EXPECT_GE(row, 0) << text.toStdString() << " is not listed";
    const QModelIndex index = indexAt(*list, row, combo.modelColumn());
    const QPoint at = list->visualRect(index).center();
    // The hand moves over the entry before it clicks: the list follows the pointer.
    QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    settle();
    // A click on the entry that opened list before the double-click interval passes counts as the
    // release of the opening click; a clerk's hand is slower than that.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    click(*list->viewport(), at);
    EXPECT_FALSE(list->isVisible()) << "the list stayed open";
    return *this;
}

Clerk& Clerk::chooseByKeys(const char* combo, const QString& text)
{
    return chooseByKeys(get<QComboBox>(combo), text);
}

Clerk& Clerk::chooseByKeys(QComboBox& combo, const QString& text)
{
    EXPECT_EQ(focused(), &combo) << "the clerk is not on " << combo.objectName().toStdString();
    key(Qt::Key_F4); // opens the list
    QAbstractItemView* list = combo.view();
    if (!list->isVisible()) {
        ADD_FAILURE() << "the list of " << combo.objectName().toStdString() << " did not open";
        return *this;
    }
    const int row = combo.findText(text, Qt::MatchExactly);
    EXPECT_GE(row, 0) << text.toStdString() << " is not listed";
    for (int guard = 0; guard < 500 && list->currentIndex().row() != row; ++guard)
        key(list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    enter();
    EXPECT_FALSE(list->isVisible()) << "the list stayed open";
    return *this;
}

Clerk& Clerk::menu(const QStringList& path)
{
    auto* bar = m_window->findChild<QMenuBar*>();
    if (!bar) {
        ADD_FAILURE() << "no menu bar";
        return *this;
    }
    auto find = [](const QList<QAction*>& actions, const QString& caption) -> QAction* {
        for (QAction* a : actions)
            if (a->isVisible() && withoutMnemonic(a->text()) == caption)
                return a;
        return nullptr;
    };
    QAction* action = find(bar->actions(), path.value(0));
    if (!action) {
        ADD_FAILURE() << "no menu " << path.value(0).toStdString();
        return *this;
    }
    click(*bar, bar->actionGeometry(action).center());
    for (int level = 1; level < path.size(); ++level) {
        QMenu* open = action->menu();
        if (!open || !QTest::qWaitFor([&] { return open->isVisible(); })) {
            ADD_FAILURE() << "menu " << path.value(level - 1).toStdString() << " did not open";
            return *this;
        }
        action = find(open->actions(), path[level]);
        if (!action) {
            ADD_FAILURE() << "no item " << path[level].toStdString();
            return *this;
        }
        EXPECT_TRUE(action->isEnabled()) << path[level].toStdString() << " is greyed";
        if (level + 1 < path.size()) {
            click(*open, open->actionGeometry(action).center());
            continue;
        }
        bool chosen = false;
        const auto watch = QObject::connect(action, &QAction::triggered, [&chosen] { chosen = true; });
        click(*open, open->actionGeometry(action).center());
        QObject::disconnect(watch);
        EXPECT_TRUE(chosen) << path.join(QLatin1String(" > ")).toStdString() << " was not chosen";
    }
    return *this;
}

Clerk& Clerk::toolMenu(const char* actionName, const QString& entry)
{
    auto* action = m_window->findChild<QAction*>(QString::fromLatin1(actionName));
    QToolButton* button = nullptr;
    for (QToolBar* bar : m_window->findChildren<QToolBar*>())
        if (action && !button)
            button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (!button) {
        ADD_FAILURE() << "no toolbar button " << actionName;
        return *this;
    }
    // The list runs its own loop once open: the entry is clicked from inside it.
    whenPopup([entry](QWidget& popup) {
        auto* list = qobject_cast<QMenu*>(&popup);
        for (QAction* a : list ? list->actions() : QList<QAction*>())
            if (withoutMnemonic(a->text()) == entry) {
                QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->actionGeometry(a).center());
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
        popup.close();
    });
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    const QRect arrow =
        button->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, button);
    return click(*button, arrow.isValid() ? arrow.center() : QPoint());
}

void Clerk::whenPopup(std::function<void(QWidget&)> steps)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, steps = std::move(steps)] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        poll->stop();
        poll->deleteLater();
        steps(*popup);
    });
    poll->start();
}

void Clerk::onModal(ScriptedUi& ui, const char* name, std::function<void(Clerk&)> steps)
{
    ui.onModal(QString::fromLatin1(name), [steps = std::move(steps)](QDialog& dialog) {
        dialog.setResult(QDialog::Rejected);
        {
            Clerk clerk(dialog);
            steps(clerk);
        }
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the clerk left " << dialog.objectName().toStdString() << " open";
            dialog.hide();
        }
        return dialog.result();
    });
}

QWidget* Clerk::previewPrintButton(QWidget& preview)
{
    auto* toolbar = preview.findChild<QToolBar*>();
    QAction* print = nullptr;
    for (QAction* a : toolbar ? toolbar->actions() : QList<QAction*>())
        if (a->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Print")))
            print = a;
    return print ? toolbar->widgetForAction(print) : nullptr;
}

void Clerk::whenModal(std::function<bool(QWidget*)> wanted, std::function<void(Clerk&)> steps)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, wanted = std::move(wanted), steps = std::move(steps)] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (!modal || !wanted(modal))
                             return;
                         poll->stop();
                         poll->deleteLater();
                         Clerk clerk(*modal);
                         steps(clerk);
                     });
    poll->start();
}
