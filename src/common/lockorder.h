#pragma once

#include <QString>
#include <QStringList>

// The one order in which every save takes its table locks, so that two saves never wait on each
// other in a circle (a deadlock on the server). A save takes the lock of every listed table it will
// write in this order, before it writes any of them, and never after a lock that comes later.
// A write counts as taking the table's lock: on the server it blocks as a lock does.
//
// Tables that are not listed are a document's own lines, logs and side tables, written only under
// their document's lock, and settings and masters that a save writes alone.
namespace LockOrder {

// The listed tables, first to last.
const QStringList& tables();
// A table's place in the order (letter case ignored); -1 for a table that is not listed.
int rank(const QString& table);

// The key that stands for a table's lock on the server: the same in every version of the program,
// since desks of two versions must meet on it. A table that is not listed has one for its draws
// under its document's key: every drawer holds that key first, so no two of them wait in a circle.
qint32 key(const QString& table);

// A save that takes a lock out of order is a programming fault: logged, and refused as well when
// strict (the tests run strict, so that every save they run is held to the order).
void setStrict(bool strict);
bool isStrict();

} // namespace LockOrder
