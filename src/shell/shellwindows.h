#pragma once

// Registers the shell's windows that the menus open: St_Aboutus1 and st_ch_password.
void registerShellWindows();
