/*
 * Carries out one menu command by its flow: it opens a window, often after putting a value in a
 * global for that window to read, or calls a hook of the main window. windows() lists the window
 * names a command involves and has to follow run() when a flow changes.
 */
#include "shellcommand.h"

#include "shell/commandhandover.h"
#include "shell/workingoutlet.h"

namespace {

// Calling an empty std::function throws, so a hook left unset is skipped.
void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

const QString kFoodSearch = QStringLiteral("frm_teno_FoodSearchBOM");

} // namespace

void ShellCommand::run(const MainWindowHooks& hooks) const
{
    WindowRegistry& windows = WindowRegistry::instance();
    const QString name = QString::fromLatin1(window ? window : "");
    // A command without a mode leaves the choice to the registry.
    const auto openTarget = [&] { mode ? windows.open(name, *mode) : windows.open(name); };
    switch (flow) {
    case Flow::None:
        return;
    case Flow::Open:
        openTarget();
        return;
    case Flow::ReportPeriod:
        gReportPeriod = QString::number(arg);
        openTarget();
        return;
    case Flow::StoreKind:
        // The number is a character code: 65 would store 'A'.
        gStoreEntryKind = QChar(char16_t(arg));
        openTarget();
        return;
    case Flow::EmptyBillStay:
        gBillStayId = 0;
        openTarget();
        return;
    case Flow::Outlet:
        openForWorkingOutlet(arg, name);
        return;
    case Flow::Recipe:
        // Cleared before the search so an earlier pick cannot carry over, and again after the
        // second window closes.
        clearPickedFood();
        windows.open(kFoodSearch, Mode::Modal);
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

QStringList ShellCommand::windows() const
{
    QStringList names;
    if (flow == Flow::Outlet)
        names << QString::fromLatin1(kOutletPicker);
    if (flow == Flow::Recipe)
        names << kFoodSearch;
    if (window)
        names << QString::fromLatin1(window);
    return names;
}
