#pragma once

#include "codetabledescriptor.h"

#include <vector>

// The members of the code-table family, in menu order.
const std::vector<CodeTableDescriptor>& codeTables();
// The member whose master or search dialog has this name (letter case ignored); nullptr if none.
const CodeTableDescriptor* findCodeTable(const QString& windowName);
