#pragma once

#include <QStringList>

class Database;

// The maintenance work of the Other Utilities window.
namespace UtilityStore {

// Every stay a bill covers (hotelbillno) gets the room rate the bill charged it: the rate that
// builds again the lowest rent above zero of its own day lines (ChargedStayRates); a stay without
// such a line, or whose rate already does so, keeps its rate and version. A changed stay takes a new
// version, and a live bill's claimed versions move with it, so the bill and its stays still agree.
// One transaction under the stays' and bills' locks. The number of stays whose rate changed.
int updateStayRates(Database& db);

// The tables the wipe empties, children first, as they exist in the catalogue.
QStringList wipedTables();

// Empties the working tables in one transaction and puts the seeded set-up rows of an emptied table
// back; users, their rights, the settings and the chart of accounts keep their rows. A failure
// rolls everything back (thrown as DbError).
void wipeData(Database& db);

} // namespace UtilityStore
