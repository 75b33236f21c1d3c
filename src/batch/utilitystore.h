#pragma once

#include <QStringList>

#include <functional>

class Database;

// The maintenance work of the Other Utilities window.
namespace UtilityStore {

// Where the rate update stands, told once the bills are listed and after each bill: bills done of all.
using RateUpdateProgress = std::function<void(int done, int all)>;

// Every stay a bill covers (hotelbillno) gets the room rate the bill charged it: the rate that
// builds again the lowest rent above zero of its own day lines, at the rates its nights were taxed
// at as the bill stored them (ChargedStayRates); a stay without such a line, with a night that shows no rate,
// or whose rate already does so, keeps its rate and version. A changed stay takes a new version, and a live
// bill's claimed versions move with it, so the bill and its stays still agree. A bill at a time: the bills
// are listed, and each is worked out, without a lock; a bill whose stays need a new rate is worked out again
// and written in a transaction of its own, under the stays' and bills' locks, from that bill's own rows. A
// run cut off leaves each bill done or untouched, and a run again finishes the rest. The number of stays
// whose rate changed.
int updateStayRates(Database& db, const RateUpdateProgress& progress = {});

// The tables the wipe empties, children first, as they exist in the catalogue.
QStringList wipedTables();

// Empties the working tables in one transaction and puts the seeded set-up rows of an emptied table
// back; users, their rights, the settings and the chart of accounts keep their rows. A failure
// rolls everything back (thrown as DbError).
void wipeData(Database& db);

} // namespace UtilityStore
