#pragma once

#include <QStringList>

class Database;

// The maintenance work of the Other Utilities window.
namespace UtilityStore {

// Every stay a bill covers (hotelbillno) gets the bill's lowest day rent as its room rate, for every
// bill with lines, deleted ones too; a bill whose lines have no rent leaves its stays' rates. One
// transaction. The number of bills read.
int updateStayRates(Database& db);

// The tables the wipe empties, children first, as they exist in the catalogue.
QStringList wipedTables();

// Empties the working tables in one transaction and puts the seeded set-up rows of an emptied table
// back; users, their rights, the settings and the chart of accounts keep their rows. A failure
// rolls everything back (thrown as DbError).
void wipeData(Database& db);

} // namespace UtilityStore
