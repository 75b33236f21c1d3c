#pragma once

#include "common/database.h"
#include "common/pickdialog.h"

#include <vector>

// The lists of the guest search, the company picker and the company profile search.
namespace GuestStore {

// Profiles by first name; with column "G_FNAME" or "G_LNAME" only those whose column begins with
// the text (any other column lists every profile). Cells: code, name, address, country, phones.
std::vector<PickRow> guests(Database& db, const QString& column, const QString& text);

// Every firm by key. Cells: code, name, address.
std::vector<PickRow> companies(Database& db);

// Every firm by name (code). Cells: code, print name.
std::vector<PickRow> companiesByCode(Database& db);

} // namespace GuestStore
