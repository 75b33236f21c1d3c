#pragma once

#include "common/pickdialog.h"

#include <memory>

// The food picker before the recipe window: every item by name; a pick hands back gPickedFoodCode,
// gPickedFoodId, gPickedFoodName, gPickedFoodPrice and gPickedFoodTax.
std::unique_ptr<PickDialog> makeFoodSearchBom(QWidget* parent = nullptr);
// The recipe search: every item by code, those without a recipe in yellow; a pick hands back
// gPickedBomId and gPickedBomFoodCode.
std::unique_ptr<PickDialog> makeRecipeSearch(QWidget* parent = nullptr);
