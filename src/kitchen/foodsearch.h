#pragma once

#include "common/pickdialog.h"

// Set when an item is picked in the food search with a double-click: the ticket window's line grid
// ignores its next click and clears the flag.
inline bool gCheckKotGridSelection = false;

// The food search: every menu item, by name; searched by code, name prefix or both. A pick hands
// the item back in gPickedFoodCode, gPickedFoodId, gPickedFoodName, gPickedFoodPrice and
// gPickedFoodTax and works the KOT window's line figures. Its Select button and a double-click
// act only while the KOT window is open; Enter on the grid always does.
class FoodSearch : public PickDialog
{
    Q_OBJECT

public:
    explicit FoodSearch(QWidget* parent = nullptr);

protected:
    void handOver(const PickResult& picked) override;
};

// The customer search that no window opens: a pick writes the guest's number and name into the
// open KOT window's guest labels (lblCustId, lblCustCaption).
std::unique_ptr<PickDialog> makeCustomerSearch(QWidget* parent = nullptr);
