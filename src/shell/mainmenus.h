#pragma once

class MainFormHotel;

// The main window's menu bar and toolbars, built and switched by the user's rights outside the
// main window. Install one with MainFormHotel::setMenus before the main window loads.
class MainMenus
{
public:
    virtual ~MainMenus() = default;

    // Once, when the main window loads: build the menu bar and toolbars into it and connect the
    // commands (Exit, Login, Log Out to the window's exitCommand, logIn and logOut; "About Us" and
    // "Change Password" open St_Aboutus1 and st_ch_password through the window registry). Actions
    // get their item names as objectName and the window as parent, so the window can find them.
    virtual void install(MainFormHotel& window) = 0;
    // After every successful login, with gLoginId and gUserLevel set (the main window is loaded by
    // then): switch the items and buttons by the user's rights. That is the security items
    // mnuUserPermission and mnuLoginCreation (on for LoginService::isAdministrator), the walk-in
    // toolbar button (hidden when HasAllRightsOff), the general list on or off by level, then each
    // item by IsFormDenied. ("Create New User", mnunwusr, the window switches at each activation.)
    virtual void applyLoginRights(MainFormHotel& window) = 0;
    // At Log Out: every rights-controlled item and button off.
    virtual void switchAllOff(MainFormHotel& window) = 0;
};
