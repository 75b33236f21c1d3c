#pragma once

// Registers the shell's windows that the menus open: the About box, the change of password, the
// login accounts, the permissions with the day windows, the company details and the older user list.
void registerShellWindows();
