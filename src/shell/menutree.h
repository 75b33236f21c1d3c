#pragma once

#include "shell/shellcommand.h"

#include <vector>

// One row of the main window's menu: an item, or a submenu when other rows name it as parent.
// The name is the item's objectName and the name the rights switching uses.
struct MenuItemRow
{
    enum class Initial
    {
        Enabled,
        Greyed, // visible but off until the login's switching turns it on
        Hidden, // off and never shown
    };

    const char* name;
    const char* parent; // nullptr: on the menu bar
    const char* caption;
    Initial initial;
    ShellCommand command;
};

// The whole menu, parents before their children, in the order shown.
const std::vector<MenuItemRow>& menuTree();
