#pragma once

#include "common/recordform.h"

#include <QString>

#include <utility>
#include <vector>

// The hotel's own record (company_details) and the company window, described once: the schema,
// the load and save rules and the window's controls come from here. The code comes first, then
// the boxes on show in Tab order; the values kept but not shown follow.
const RecordForm& companyForm();
const std::vector<Field>& companyFields();

// Each registration date with the column of its number: a date is stored only with its number.
const std::vector<std::pair<QString, QString>>& companyRegistrationDates();
