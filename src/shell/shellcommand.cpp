#include "shellcommand.h"

#include "shell/commandhandover.h"
#include "shell/workingoutlet.h"

namespace {

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

void ShellCommand::run(const MainWindowHooks& hooks) const
{
    WindowRegistry& windows = WindowRegistry::instance();
    const QString name = QString::fromLatin1(window ? window : "");
    switch (flow) {
    case Flow::None:
        return;
    case Flow::Open:
        windows.open(name, mode);
        return;
    case Flow::ReportPeriod:
        gReportPeriod = QString::number(arg);
        windows.open(name, mode);
        return;
    case Flow::StoreKind:
        gStoreEntryKind = QChar(char16_t(arg));
        windows.open(name, mode);
        return;
    case Flow::EmptyBillStay:
        gBillStayId = 0;
        windows.open(name, mode);
        return;
    case Flow::Outlet:
        openForWorkingOutlet(arg, name);
        return;
    case Flow::Recipe:
        clearPickedFood();
        windows.open(QStringLiteral("frm_teno_FoodSearchBOM"), Mode::Modal);
        windows.open(name, Mode::Modal);
        clearPickedFood();
        return;
    case Flow::Voucher:
        gVoucherKind = QChar(char16_t(arg));
        gVoucherSearchParty = QChar(char16_t(arg2));
        windows.open(name, Mode::Modal);
        gVoucherKind = QChar();
        gVoucherSearchParty = QChar();
        return;
    case Flow::Exit:
        call(hooks.exit);
        return;
    case Flow::Login:
        call(hooks.login);
        return;
    case Flow::LogOut:
        call(hooks.logOut);
        return;
    case Flow::About:
        call(hooks.about);
        return;
    }
}
