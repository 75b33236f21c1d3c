#pragma once

// The longest login id an account holds.
constexpr int kLoginIdLength = 20;

// The tables of the shell on top of the rights table: user accounts, their day windows of dated
// entries, the hotel's own record and the older user list.
void registerShellSchema();
