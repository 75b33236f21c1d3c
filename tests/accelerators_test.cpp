#include "common/clock.h"
#include "common/session.h"
#include "programareas.h"
#include "services/alarmwindow.h"
#include "shell/aboutwindow.h"
#include "shell/loginservice.h"
#include "shell/loginwindow.h"
#include "shell/mainformhotel.h"
#include "shell/programexit.h"
#include "shell/standardmainmenus.h"
#include "shell/windowcatalogue.h"
#include "shell/windowregistry.h"
#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/everywindow.h"
#include "support/scriptedui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <vector>

namespace {

// A key that works a control of a window: Alt and its caption's mnemonic, or a key of its own.
struct Accelerator
{
    QKeySequence key;
    QString control;      // its name and caption
    const QWidget* where; // the control, or the widget that holds the action or shortcut
    bool command;         // a button, an action or a shortcut; else it moves the focus or opens a menu
    const QWidget* scope = nullptr; // the panel the cursor must be in; nullptr: anywhere in the window
};

// A widget of a window made as its child but shown as a window of its own (a dialog) is not its.
bool ofAnotherWindow(const QWidget* w, const QWidget& window)
{
    for (; w && w != &window; w = w->parentWidget())
        if (w->isWindow())
            return true;
    return false;
}

// Whether a clerk can reach the widget from the window's opening: nothing on its way is hidden but
// pages of a stack (a tab widget's) not brought forward yet. A frame hidden by design never shows.
bool reachable(const QWidget* w, const QWidget& window)
{
    for (; w && w != &window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

// Controls on different pages of one stack (a tab widget's) are never in sight together.
bool onOtherPages(const QWidget* a, const QWidget* b)
{
    if (!a || !b)
        return false;
    for (const QWidget* page = a; page; page = page->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        for (const QWidget* other = b; other; other = other->parentWidget())
            if (other->parentWidget() == stack)
                return other != page;
    }
    return false;
}

QString named(const QObject& o, const QString& caption)
{
    return QStringLiteral("%1 \"%2\"").arg(o.objectName(), caption);
}

std::vector<Accelerator> acceleratorsOf(const QWidget& window)
{
    std::vector<Accelerator> out;
    const auto add = [&](const QKeySequence& key, const QWidget* where, const QString& control,
                         bool command) {
        if (!key.isEmpty())
            out.push_back({key, control, where, command});
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (ofAnotherWindow(w, window) || !reachable(w, window))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            add(button->shortcut(), w, named(*w, button->text()), true);
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->buddy())
                add(QKeySequence::mnemonic(label->text()), w, named(*w, label->text()), false);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            add(QKeySequence::mnemonic(box->title()), w, named(*w, box->title()), box->isCheckable());
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(QKeySequence::mnemonic(tabs->tabText(i)), w, named(*w, tabs->tabText(i)), false);
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            for (const QAction* menu : bar->actions())
                if (menu->isVisible())
                    add(QKeySequence::mnemonic(menu->text()), w, named(*w, menu->text()), false);
        }
    }
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
        if (!ofAnotherWindow(shortcut->parentWidget(), window) && reachable(shortcut->parentWidget(), window))
            for (const QKeySequence& key : shortcut->keys()) {
                add(key, shortcut->parentWidget(), named(*shortcut, key.toString()), true);
                if (shortcut->context() == Qt::WidgetShortcut ||
                    shortcut->context() == Qt::WidgetWithChildrenShortcut)
                    out.back().scope = shortcut->parentWidget();
            }
    for (const QAction* action : window.findChildren<QAction*>()) {
        const auto* holder = qobject_cast<const QWidget*>(action->parent());
        if (!ofAnotherWindow(holder, window) && reachable(holder, window))
            for (const QKeySequence& key : action->shortcuts())
                add(key, holder, named(*action, action->text()), true);
    }
    return out;
}

// Whether the cursor can be where both keys answer.
bool answerTogether(const Accelerator& a, const Accelerator& b)
{
    return !a.scope || !b.scope || a.scope == b.scope || a.scope->isAncestorOf(b.scope) ||
           b.scope->isAncestorOf(a.scope);
}

// "Alt+S: cmdAdd "&Save" / cmdSearch "&Search"" for each command that shares its key with another control
// in sight with it. Shared by the rest alone (menu titles, tabs, boxes' labels), a key moves on to each
// in turn, as a window's menus do.
QStringList clashes(const std::vector<Accelerator>& keys)
{
    QStringList out;
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i].key == keys[j].key && (keys[i].command || keys[j].command) &&
                answerTogether(keys[i], keys[j]) && !onOtherPages(keys[i].where, keys[j].where))
                out << QStringLiteral("%1: %2 / %3")
                           .arg(keys[i].key.toString(), keys[i].control, keys[j].control);
    return out;
}

// A scripted UI that hands every dialog shown modally to a watcher before it is answered, and that,
// while commands are tried only to see what they open, declines whatever they ask (No, Cancel), so
// that nothing is deleted, closed or written over.
class WatchingUi : public ScriptedUi
{
public:
    Answer ask(const Message& message) override
    {
        const Answer scripted = ScriptedUi::ask(message);
        if (!declining)
            return scripted;
        switch (message.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::OkCancel:
        case Buttons::YesNoCancel:
            break;
        }
        return Answer::Cancel;
    }

    std::function<void(QDialog&)> watch;
    bool declining = false;

protected:
    int runModal(QDialog& dialog) override
    {
        if (watch)
            watch(dialog);
        return ScriptedUi::runModal(dialog);
    }
};

class AcceleratorsTest : public DbTest
{
protected:
    void registerTables() override
    {
        DbTest::registerTables();
        registerProgramAreas();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        Clock::freeze(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
        ProgramExit::setHandler([] {});
        m_ui.watch = [this](QDialog& dialog) { explore(dialog); };
    }

    void TearDown() override
    {
        m_ui.watch = nullptr;
        ProgramExit::setHandler(nullptr);
        Clock::unfreeze();
        MainFormHotel::setMenus(nullptr);
        DbTest::TearDown();
    }

    // The window's own keys, with the main window's menu titles where it lies inside the main window.
    void inspect(QWidget& window, const std::vector<Accelerator>& around = {})
    {
        std::vector<Accelerator> keys = acceleratorsOf(window);
        keys.insert(keys.end(), around.begin(), around.end());
        for (const QString& clash : clashes(keys))
            m_clashes << window.objectName() + QStringLiteral(": ") + clash;
        for (const QAbstractButton* save : window.findChildren<QAbstractButton*>())
            if (save->text() == QStringLiteral("&Save") &&
                save->shortcut() != QKeySequence(QStringLiteral("Alt+S")))
                m_clashes << window.objectName() + QStringLiteral(": ") + named(*save, save->text()) +
                                 QStringLiteral(" does not answer Alt+S");
        m_reached.insert(window.objectName());
        ++m_inspected;
    }

    // The window inspected once, then every command of it pressed in turn, so that each dialog it opens
    // (a picker, a report, the dialog of a command) is inspected in its turn, and so on from there. A
    // dialog of the toolkit's own (the print preview) is inspected, its commands left alone.
    void explore(QWidget& window, const std::vector<Accelerator>& around = {})
    {
        // One window as its opener configured it: a picker opened from two windows with other commands
        // is explored twice.
        QStringList seen{window.objectName(), window.windowTitle()};
        for (const Accelerator& key : acceleratorsOf(window))
            seen << key.control;
        if (m_explored.contains(seen.join(u'|')) || m_depth > 3)
            return;
        m_explored.insert(seen.join(u'|'));
        inspect(window, around);
        if (QString::fromLatin1(window.metaObject()->className()).startsWith(u'Q'))
            return;
        std::vector<QPointer<QAbstractButton>> commands;
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if (!ofAnotherWindow(button, window) && reachable(button, window))
                commands.emplace_back(button);
        ++m_depth;
        const bool declining = std::exchange(m_ui.declining, true);
        for (const QPointer<QAbstractButton>& button : commands)
            if (button && button->isEnabled() && reachable(button, *button->window()))
                button->click();
        m_ui.declining = declining;
        --m_depth;
    }

    WatchingUi m_ui;
    QStringList m_clashes;
    QSet<QString> m_explored;
    QSet<QString> m_reached;
    int m_inspected = 0;
    int m_depth = 0;
};

} // namespace

// Every window and dialog the program shows, as the clerk reaches it: the start-up's About box and login
// with the first administrator's dialog it offers on a new database, the main window, every catalogued
// window opened as the desk opens it, and every dialog a command of any of them opens (pickers, reports,
// a command's own dialog), an alarm too. No two of a window's commands, boxes or pages answer one key,
// so Alt and a caption's letter always works its control ("&Save" saves at Alt+S). A window inside the
// main window shares the keys of the main window's menu titles.
TEST_P(AcceleratorsTest, NoTwoControlsOfAnyWindowShareAKey)
{
    {
        AboutWindow about(AboutWindow::Kind::StartUp, [] {});
        inspect(about);
        AlarmWindow alarm(QStringLiteral("Wake up call: room 101"));
        inspect(alarm);
        LoginWindow login([](const QString&) {});
        login.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_reached.contains(QStringLiteral("FirstAdminDialog")); }));
        explore(login);
    }
    LoginService service(db());
    ASSERT_EQ(service.createFirstAdministrator(QStringLiteral("chief"), QStringLiteral("secret"),
                                               QStringLiteral("secret")),
              LoginService::FirstAdmin::Created);
    ASSERT_TRUE(service.logIn(QStringLiteral("chief"), QStringLiteral("secret")).loggedIn);
    MainFormHotel::setMenus(std::make_shared<StandardMainMenus>());
    MainFormHotel main;
    main.acceptLogin(gLoginName);
    inspect(main);
    std::vector<Accelerator> menus;
    for (const Accelerator& key : acceleratorsOf(main))
        if (qobject_cast<const QMenuBar*>(key.where))
            menus.push_back(key);
    ASSERT_FALSE(menus.empty());

    int catalogued = 0;
    // A modal window is explored as it is shown, as every dialog is.
    VisitEveryCataloguedWindow(m_ui, [&](QWidget& window, bool modal) {
        ++catalogued;
        if (!modal)
            explore(window, menus);
    });
    EXPECT_GT(catalogued, 100);
    // A stay's to-do editor opens at Insert in its to-do list.
    Clerk::onModal(m_ui, "frm_vuk_walkin", [](Clerk& walkIn) {
        walkIn.openTabOf("MSflx_toDOevents").click("MSflx_toDOevents").key(Qt::Key_Insert).esc();
    });
    WindowRegistry::instance().open(QStringLiteral("frm_vuk_walkin"), WindowRegistry::OpenMode::Modal);

    // The windows and dialogs no catalogue lists, each reached as the program opens it.
    for (const char* uncatalogued : {"St_Aboutus", "frm_alarm", "St_password", "FirstAdminDialog",
                                     "frm_teno_LoginSearch", "frmAUTOvoucherReport", "frm_vuk_toEVENTS"})
        EXPECT_TRUE(m_reached.contains(QString::fromLatin1(uncatalogued))) << uncatalogued;
    EXPECT_TRUE(m_clashes.isEmpty()) << m_clashes.size() << " clashes:\n"
                                     << m_clashes.join(QLatin1Char('\n')).toStdString();
}

FO_DB_TEST_SUITE(AcceleratorsTest);
