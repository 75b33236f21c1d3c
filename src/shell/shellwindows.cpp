#include "shellwindows.h"

#include "aboutwindow.h"
#include "administratorgate.h"
#include "changepasswordwindow.h"
#include "companywindow.h"
#include "logincreationwindow.h"
#include "newuserwindow.h"
#include "securitywindow.h"
#include "usersaddlpropwindow.h"
#include "windowregistry.h"

namespace {

template <typename Window> QWidget* forAdministrator()
{
    return AdministratorGate::admits() ? new Window : nullptr;
}

} // namespace

void registerShellWindows()
{
    using Mode = WindowRegistry::OpenMode;
    WindowRegistry& registry = WindowRegistry::instance();
    registry.add(QStringLiteral("St_Aboutus1"), Mode::Modal,
                 [] { return new AboutWindow(AboutWindow::Kind::Menu); });
    registry.add(QStringLiteral("st_ch_password"), Mode::Modal, [] { return new ChangePasswordWindow; });
    registry.add(QStringLiteral("frm_teno_LoginCreation"), Mode::Modal,
                 forAdministrator<LoginCreationWindow>);
    registry.add(QStringLiteral("frm_teno_Security"), Mode::Modal, forAdministrator<SecurityWindow>);
    registry.add(QStringLiteral("frm_vuk_usersAddl_prop"), Mode::Modal,
                 forAdministrator<UsersAddlPropWindow>);
    registry.add(QStringLiteral("frm_dask_company"), Mode::Modal, [] { return new CompanyWindow; });
    registry.add(QStringLiteral("frm_dask_newuser"), Mode::Modal,
                 []() -> QWidget* { return NewUserWindow::admits() ? new NewUserWindow : nullptr; });
}
