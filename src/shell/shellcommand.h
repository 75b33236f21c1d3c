#pragma once

#include "shell/windowregistry.h"

#include <QChar>
#include <QStringList>

#include <functional>
#include <optional>

// The main window's own commands, which the menu and the toolbar only call.
struct MainWindowHooks
{
    std::function<void()> exit;   // "Do you want to exit?"
    std::function<void()> login;  // the login window, without a question
    std::function<void()> logOut; // the log-out question, then the login window
    std::function<void()> about;  // the About window
};

// What a menu item or a toolbar entry does when used: the values it hands over and the window it
// opens, the way the window catalogue says unless the command says otherwise. A window that is not
// built yet opens nothing.
struct ShellCommand
{
    enum class Flow
    {
        None,          // does nothing
        Open,          // opens the window
        ReportPeriod,  // gReportPeriod = arg ("0", "1", "2"), then the window
        StoreKind,     // gStoreEntryKind = the character arg, then the window
        EmptyBillStay, // gBillStayId emptied, then the window
        Outlet,        // working-outlet pick of kind arg (1 kitchen, 0 misc), then the window modally
        Recipe,        // food search, then the recipe window whatever was picked; food values emptied around
        Voucher,       // gVoucherKind = arg, gVoucherSearchParty = arg2 (characters) while the window is open
        Exit,
        Login,
        LogOut,
        About,
    };
    using Mode = WindowRegistry::OpenMode;

    Flow flow = Flow::None;
    const char* window = nullptr;
    std::optional<Mode> mode; // empty: as catalogued
    int arg = 0;
    int arg2 = 0;

    // "Modal, new instance" needs nothing more than Modal: a modal window is made afresh each time.
    static constexpr ShellCommand none() { return {}; }
    static constexpr ShellCommand open(const char* w) { return {Flow::Open, w}; }
    static constexpr ShellCommand modal(const char* w) { return {Flow::Open, w, Mode::Modal}; }
    static constexpr ShellCommand notModal(const char* w) { return {Flow::Open, w, Mode::MdiChild}; }
    static constexpr ShellCommand report(int period, const char* w)
    {
        return {Flow::ReportPeriod, w, std::nullopt, period};
    }
    static constexpr ShellCommand storeKind(QChar kind, const char* w)
    {
        return {Flow::StoreKind, w, std::nullopt, kind.unicode()};
    }
    static constexpr ShellCommand emptyBillStay(const char* w)
    {
        return {Flow::EmptyBillStay, w, Mode::Modal};
    }
    static constexpr ShellCommand outlet(int kotMis, const char* w)
    {
        return {Flow::Outlet, w, Mode::Modal, kotMis};
    }
    static constexpr ShellCommand recipe() { return {Flow::Recipe, "frm_teno_ReceiptBOM", Mode::Modal}; }
    static constexpr ShellCommand voucher(QChar kind, QChar party, const char* w)
    {
        return {Flow::Voucher, w, Mode::Modal, kind.unicode(), party.unicode()};
    }
    static constexpr ShellCommand hook(Flow f) { return {f}; }

    void run(const MainWindowHooks& hooks) const;
    // Every window the command may open, in order.
    QStringList windows() const;
};
