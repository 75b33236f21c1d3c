#pragma once

// Catalogues the shell's windows that the menus open: the About box, the change of password, the
// permissions with the day windows and the older user list; then the windows of the areas not built
// yet.
void registerShellWindows();

// The windows the menus, toolbar and permissions list name whose areas are not built yet; a name
// already catalogued keeps its row.
void registerUnbuiltWindows();
