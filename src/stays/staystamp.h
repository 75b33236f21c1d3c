#pragma once

#include <QDateTime>

class Row;

// The stamp a stay-area row is saved against: its date_of_mod, else its date_of_add; invalid when
// neither holds a date. The row must hold both columns.
QDateTime rowStamp(const Row& row);

// Whether the stored stamp is still the one the window loaded, to the second. Two missing stamps
// agree; a missing one never agrees with a present one.
bool sameStamp(const QDateTime& stored, const QDateTime& loaded);
