/*
 * Gives the main menu its callbacks into the main window and passes later changes of rights on to
 * it. Until install has set m_menu, the other two calls do nothing.
 */
#include "standardmainmenus.h"

#include "shell/mainformhotel.h"
#include "shell/mainmenu.h"
#include "shell/windowregistry.h"

#include <QPointer>

void StandardMainMenus::install(MainFormHotel& window)
{
    // The hooks are kept beyond this call, so they hold a guarded pointer that turns null when the
    // window is destroyed.
    QPointer<MainFormHotel> w(&window);
    MainWindowHooks hooks;
    hooks.exit = [w] {
        if (w)
            w->exitCommand();
    };
    hooks.login = [w] {
        if (w)
            w->logIn();
    };
    hooks.logOut = [w] {
        if (w)
            w->logOut();
    };
    hooks.about = [] { WindowRegistry::instance().open(QStringLiteral("St_Aboutus1")); };
    m_menu = MainMenu::install(window, std::move(hooks));
}

void StandardMainMenus::applyLoginRights(MainFormHotel&)
{
    if (m_menu)
        m_menu->applyRightsForLogin();
}

void StandardMainMenus::switchAllOff(MainFormHotel&)
{
    if (m_menu)
        m_menu->switchAllOff();
}
