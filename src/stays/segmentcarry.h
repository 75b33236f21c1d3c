#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class Database;

// The rows the areas above keep of a stay segment that a room change carries on to the segment it
// opens, as it carries the segment's to-do lines: each area adds its copy when it registers its
// tables, and the room change runs every copy in its own transaction.
namespace SegmentCarry {

using Copy = std::function<void(Database& db, qint64 from, qint64 to)>;

// Added again under its name, a copy replaces the one before.
void add(const QString& name, Copy copy);
void run(Database& db, qint64 from, qint64 to);

} // namespace SegmentCarry
