/*
 * Keeps one program-wide map from lower-cased report name to fetch function, so adding, removing
 * and finding must fold the name alike.
 */
#include "reportsources.h"

#include <map>

namespace {

std::map<QString, ReportSources::Source>& registry()
{
    static std::map<QString, ReportSources::Source> sources;
    return sources;
}

} // namespace

void ReportSources::add(const QString& reportName, Source source)
{
    registry()[reportName.toLower()] = std::move(source);
}

void ReportSources::remove(const QString& reportName)
{
    registry().erase(reportName.toLower());
}

const ReportSources::Source* ReportSources::find(const QString& reportName)
{
    // The pointer leads into the map: other registrations leave it valid, removing this report
    // does not.
    auto it = registry().find(reportName.toLower());
    return it == registry().end() ? nullptr : &it->second;
}
