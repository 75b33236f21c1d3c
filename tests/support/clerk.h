#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemView;
class QAbstractScrollArea;
class QComboBox;
class QDialog;
class ScriptedUi;

// A clerk at the desk: works a window only through the keyboard and the mouse. Every key goes to
// the widget that has the focus (or to the open popup), every click to a control the clerk can see,
// so the window's event filters, key previews and validators run in the order the program installs
// them. It never calls a handler, sets a box or a list, or emits a signal.
//
// The offscreen platform the tests run on differs from a screen with a window manager in three ways;
// the clerk does what the screen does:
// - a window gets the focus when it is shown and activated, and the window a closed dialog leaves
//   is activated again before the next key (a window manager gives the focus back);
// - a double click arrives as press, release, double click, release (QTest sends the double click
//   alone);
// - while a popup is open (a combo list, a menu) keys go to the popup, as the screen's keyboard grab
//   sends them.
class Clerk
{
public:
    // Shows the window and makes it the active one.
    explicit Clerk(QWidget& window);

    QWidget& window() const { return *m_window; }
    // A control of the window by its name; fails the test when it is missing.
    template <typename W = QWidget> W& get(const char* name) const
    {
        W* w = m_window->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            ADD_FAILURE() << "no control " << name << " in " << m_window->objectName().toStdString();
        return *w;
    }
    // Whether the named control is in sight as the window opened, without scrolling to it.
    bool inSight(const char* name) const;
    bool inSight(QWidget& control) const;
    // The clerk scrolls to the control as at the screen, by clicks on the scroll bars of the window's
    // own scroll area and of the main window's work area; whether its middle is then in sight.
    bool reach(QWidget& control);
    // The widget the keys go to now.
    QWidget* focused() const;
    QString focusedName() const;

    // Keys.
    Clerk& type(const QString& text);
    Clerk& key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    Clerk& tab(int times = 1);
    Clerk& backTab(int times = 1);
    Clerk& enter();
    Clerk& esc();
    // Alt and a mnemonic letter ("&Save" → 's').
    Clerk& alt(char letter);
    // Alt and a letter that several controls share, pressed until the named one has the focus.
    Clerk& altTo(char letter, const char* name, int most = 6);
    // Tab (or Enter, where Enter moves as Tab does) until the named control has the focus.
    Clerk& tabTo(const char* name, int most = 80);
    Clerk& enterTo(const char* name, int most = 80);
    // Selects what the focused box holds and types over it.
    Clerk& retype(const QString& text);

    // Mouse, on what the clerk can see: the point must lie inside every parent of the control.
    Clerk& click(const char* name);
    Clerk& click(QWidget& widget, QPoint at = {});
    Clerk& doubleClick(QWidget& widget, QPoint at = {});
    // The tab page holding the named control brought forward by a click on its tab.
    Clerk& openTabOf(const char* name);
    // A box clicked, its text selected and typed over.
    Clerk& fill(const char* name, const QString& text);
    // A cell of a grid or a row of a list, through its viewport.
    Clerk& clickCell(QAbstractItemView& view, int row, int column = 0);
    Clerk& doubleClickCell(QAbstractItemView& view, int row, int column = 0);
    // The first row of a grid or list whose column reads the text (or begins with it and a blank, as
    // a padded list entry does); -1 when none does.
    static int rowOf(const QAbstractItemView& view, const QString& text, int column = 0);

    // Combo lists: opened, and the entry chosen by a click on it, or by arrows and Enter.
    Clerk& chooseByMouse(const char* combo, const QString& text);
    Clerk& chooseByMouse(QComboBox& combo, const QString& text);
    Clerk& chooseByKeys(const char* combo, const QString& text);
    Clerk& chooseByKeys(QComboBox& combo, const QString& text);

    // A menu of the window's menu bar by its captions (mnemonics left out), each level clicked.
    Clerk& menu(const QStringList& path);
    // The entry of a toolbar button's drop-down list: the button's arrow clicked, then the entry.
    Clerk& toolMenu(const char* action, const QString& entry);

    // The print button on the toolbar of a report's preview; nullptr when it has none.
    static QWidget* previewPrintButton(QWidget& preview);

    // The clerk sees to it that the window has the focus again (after a closed dialog).
    void comeBack();

    // A scripted modal dialog of this name, worked by a clerk of its own: the dialog is shown,
    // the steps run, and the dialog's result is what its own buttons left. A step that leaves the
    // dialog open fails the test.
    static void onModal(ScriptedUi& ui, const char* name, std::function<void(Clerk&)> steps);
    // A dialog that Qt itself runs modally (the print dialog of a preview), not through the UI
    // service: the steps run once such a dialog is the active modal window.
    template <typename D> static void onQtModal(std::function<void(Clerk&)> steps)
    {
        whenModal([](QWidget* w) { return qobject_cast<D*>(w) != nullptr; }, std::move(steps));
    }

private:
    static void whenModal(std::function<bool(QWidget*)> wanted, std::function<void(Clerk&)> steps);
    static void whenPopup(std::function<void(QWidget&)> steps);
    QWidget* keyTarget() const;
    void settle() const;
    bool canSee(QWidget& widget, QPoint at) const;
    bool scrollToSee(QWidget& widget, QPoint at);
    void pageTowards(QAbstractScrollArea& area, QWidget& widget, QPoint at);
    void mouse(QWidget& widget, QPoint at, bool twice);

    QPointer<QWidget> m_window;
};
