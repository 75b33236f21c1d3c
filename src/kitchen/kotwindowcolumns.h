#pragma once

// The ticket windows' line grid; the supplementary window has no VAT columns.
namespace KotColumns {
enum
{
    kSno = 0,
    kNumber = 1,
    kFoodId = 2,
    kFoodName = 3,
    kPrice = 4,
    kQuantity = 5,
    kServicePercent = 6,
    kService = 7,
    kAmount = 8,
    kComplimentary = 9,
    kMark = 10,
    kVatPercent = 11,
    kVat = 12,
};
} // namespace KotColumns
