#pragma once

#include <vector>

// One line of the permissions window's list of protected windows: the label shown and the rights
// key saved. Several labels share the key of another line, so their rights are one row.
struct RightsCatalogueLine
{
    const char* label;
    const char* key;
};

// Every line in list order.
const std::vector<RightsCatalogueLine>& rightsCatalogue();
