#pragma once

#include <QString>

#include <vector>

// Which menu items the login switches by the user's rights.
namespace MenuRights {

// The items DisableAllMenu switches off and EnableMenu switches on, by level alone.
const std::vector<const char*>& generalItems();

// An item that ShowMenuAccordingUserWise switches by IsFormDenied on its key.
struct RightsItem
{
    const char* name;
    QString key;        // the rights key of the window the item opens, or an exception's key
    bool switchParents; // switch the menus above it on too when the user may open it
};

// In the order they are asked.
const std::vector<RightsItem>& rightsItems();

} // namespace MenuRights
