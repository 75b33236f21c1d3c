/*
 * Fills the window catalogue with the shell's modal windows, each as a row whose factory runs only
 * when the window is opened. Two factories build their window straight away, two go through
 * forAdministrator, and the new-user one asks the window class first. The windows without a
 * factory are added last, and names already present are left alone.
 */
#include "shellwindows.h"

#include "aboutwindow.h"
#include "administratorgate.h"
#include "changepasswordwindow.h"
#include "newuserwindow.h"
#include "securitywindow.h"
#include "usersaddlpropwindow.h"
#include "windowcatalogue.h"

void registerShellWindows()
{
    constexpr auto modal = WindowOpenMode::Modal;
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    catalogue.add({.name = QStringLiteral("St_Aboutus1"), .mode = modal, .create = [](const WindowArgs&) {
                       return new AboutWindow(AboutWindow::Kind::Menu);
                   }});
    catalogue.add({.name = QStringLiteral("st_ch_password"), .mode = modal, .create = [](const WindowArgs&) {
                       return new ChangePasswordWindow;
                   }});
    catalogue.add({.name = QStringLiteral("frm_teno_Security"),
                   .mode = modal,
                   .create = forAdministrator<SecurityWindow>});
    catalogue.add({.name = QStringLiteral("frm_vuk_usersAddl_prop"),
                   .mode = modal,
                   .create = forAdministrator<UsersAddlPropWindow>});
    // The question is put before anything is constructed; a nullptr from the factory makes
    // WindowRegistry::open return without showing a window.
    catalogue.add({.name = QStringLiteral("frm_dask_newuser"),
                   .mode = modal,
                   .create = [](const WindowArgs&) -> QWidget* {
                       return NewUserWindow::admits() ? new NewUserWindow : nullptr;
                   }});
    registerUnbuiltWindows();
}
