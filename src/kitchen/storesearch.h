#pragma once

#include "common/periodpickdialog.h"

#include <memory>

// The store search: the entries of the kind in gStoreSearchKind over a period, or entries of both
// kinds by receipt number or vendor name. A pick hands the entry's key back in gPickedStoreEntryId.
std::unique_ptr<PeriodPickDialog> makeStoreSearch(QWidget* parent = nullptr);
