#pragma once

#include "common/database.h"
#include "common/field.h"
#include "common/pickdialog.h"

#include <optional>
#include <utility>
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

// A profile's particulars as a stay copies them: title, first and last name, street, city, state,
// zip, country and two phones, Null read as empty; none when there is no such profile.
std::optional<QStringList> guestParticulars(Database& db, qint64 guestNum);

// A firm's code and its name as first and last name joined by a blank, each Null column read as
// "0"; none when there is no such firm.
std::optional<std::pair<QString, QString>> companyCaption(Database& db, qint64 companyId);

// Every firm by code, as first and last name joined by a blank (a Null part empty), with its key.
std::vector<ListChoice> companyNamesByCode(Database& db);

} // namespace GuestStore
