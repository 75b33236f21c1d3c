#pragma once

#include <QString>

class QWidget;
struct WindowArgs;

// The user windows (accounts, permissions, day windows) open only for an administrator: the
// logged-in level "admin" in any letter case. The menus switch their items the same way; this is
// the check of the window itself.
class AdministratorGate
{
public:
    // True for an administrator; otherwise shows the refusal and returns false.
    static bool admits();
    static QString refusal() { return QStringLiteral("You are not Authorised to view this link"); }
};

// A catalogue row's create for a user window: the window for an administrator, nothing otherwise.
template <typename Window> QWidget* forAdministrator(const WindowArgs&)
{
    return AdministratorGate::admits() ? new Window : nullptr;
}
