#pragma once

// The tables of the shell: user accounts and the hotel's own record, on top of the rights table.
void registerShellSchema();
