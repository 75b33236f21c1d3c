#pragma once

#include "shell/mainmenus.h"

class MainMenu;

// The program's menu bar and toolbars in the main window.
class StandardMainMenus : public MainMenus
{
public:
    void install(MainFormHotel& window) override;
    void applyLoginRights(MainFormHotel& window) override;
    void switchAllOff(MainFormHotel& window) override;

private:
    MainMenu* m_menu = nullptr;
};
