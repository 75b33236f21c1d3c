#pragma once

// Mast_guest and Company_guest, and the firm a profile names.
void registerGuestsSchema();
// The guest and company profile windows, the guest search and the company pickers.
void registerGuestsWindows();
