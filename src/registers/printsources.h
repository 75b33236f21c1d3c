#pragma once

// The rows of the print dialogs' reports for their typed filters, read-only, under each report's name.
void registerPrintSources();
