#include "dayareas.h"

const DayAreaInfo& dayAreaInfo(DayArea area)
{
    return kDayAreas[static_cast<size_t>(area)];
}

DayAreaColumns dayAreaColumns(const DayAreaInfo& info)
{
    const QString p = QString::fromLatin1(info.prefix);
    return {QStringLiteral("Allow") + p + QStringLiteral("mod_day"),
            p + QStringLiteral("mod_all_days"),
            p + QStringLiteral("mod_day"),
            p + QStringLiteral("no_of_days"),
            p + QStringLiteral("no_of_daysL"),
            p + QStringLiteral("mod_dayprev"),
            p + QStringLiteral("mod_daylater")};
}

static_assert(
    [] {
        for (size_t i = 0; i < kDayAreas.size(); ++i)
            if (kDayAreas[i].area != static_cast<DayArea>(i))
                return false;
        return true;
    }(),
    "kDayAreas is indexed by DayArea");
