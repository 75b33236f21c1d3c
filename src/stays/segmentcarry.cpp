/*
 * Keeps copy functions under their names and runs them in name order, passing the old and new
 * segment ids.
 */
#include "segmentcarry.h"

#include <map>

namespace {

std::map<QString, SegmentCarry::Copy>& copies()
{
    // Created at first use, so areas may register during static start-up.
    static std::map<QString, SegmentCarry::Copy> all;
    return all;
}

} // namespace

namespace SegmentCarry {

void add(const QString& name, Copy copy)
{
    copies()[name] = std::move(copy);
}

void run(Database& db, qint64 from, qint64 to)
{
    for (const auto& [name, copy] : copies())
        copy(db, from, to);
}

} // namespace SegmentCarry
