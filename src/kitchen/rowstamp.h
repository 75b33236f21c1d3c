#pragma once

#include <QDateTime>
#include <QString>

class Row;

// A stored document's concurrency stamp: date_of_mod, else date_of_add; invalid for neither.
QDateTime storedStamp(const Row& row);
// The stamp as compared, to the second; empty for none.
QString stampText(const QDateTime& stamp);
