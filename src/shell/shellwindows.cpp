#include "shellwindows.h"

#include "aboutwindow.h"
#include "changepasswordwindow.h"
#include "windowregistry.h"

void registerShellWindows()
{
    WindowRegistry& registry = WindowRegistry::instance();
    registry.add(QStringLiteral("St_Aboutus1"), WindowRegistry::OpenMode::Modal,
                 [] { return new AboutWindow(AboutWindow::Kind::Menu); });
    registry.add(QStringLiteral("st_ch_password"), WindowRegistry::OpenMode::Modal,
                 [] { return new ChangePasswordWindow; });
}
