#include "daywindowstore.h"

#include "common/database.h"
#include "common/editflag.h"

#include <QStringList>

namespace {

// The seven columns of every area in area order; names come from the area table, never from input.
QStringList areaColumns()
{
    QStringList columns;
    for (const DayAreaInfo& info : kDayAreas) {
        const DayAreaColumns c = dayAreaColumns(info);
        columns << c.allow << c.allDays << c.limitedDays << c.laterDays << c.previousDays << c.boundPrevious
                << c.boundLater;
    }
    return columns;
}

// What an area stores, in column order: a window that does not limit keeps no counts.
void appendStored(SqlParams& params, const DayAreaSetting& s)
{
    using Option = DayAreaSetting::Option;
    if (s.allow && s.option == Option::AllDays) {
        params.insert(params.end(), {true, true, false, SqlNull, SqlNull, SqlNull, SqlNull});
    } else if (s.allow) {
        // Limited, or neither option chosen: the boxes and check boxes make the window.
        params.insert(params.end(), {true, false, s.option == Option::LimitedDays, s.laterDays,
                                     s.previousDays, s.boundPrevious, s.boundLater});
    } else {
        params.insert(params.end(), {false, false, false, SqlNull, SqlNull, SqlNull, SqlNull});
    }
}

DayAreaSetting settingOf(const Row& row, const DayAreaInfo& info)
{
    using Option = DayAreaSetting::Option;
    const DayAreaColumns c = dayAreaColumns(info);
    DayAreaSetting s;
    s.allow = row.flag(c.allow);
    // Both set: the limited window wins, as the options are set in that order.
    s.option = row.flag(c.limitedDays) ? Option::LimitedDays
               : row.flag(c.allDays)   ? Option::AllDays
                                       : Option::None;
    s.laterDays = row.integer(c.laterDays);
    s.previousDays = row.integer(c.previousDays);
    s.boundPrevious = row.flag(c.boundPrevious);
    s.boundLater = row.flag(c.boundLater);
    return s;
}

} // namespace

std::optional<DayWindowSettings> DayWindowStore::load(qint64 userId)
{
    const auto row =
        m_db.first(QStringLiteral("SELECT logextra_per_ID, log_id, %1 FROM login_perm_Hotel_extra "
                                  "WHERE log_id = ? ORDER BY logextra_per_ID")
                       .arg(areaColumns().join(QStringLiteral(", "))),
                   {userId});
    if (!row)
        return std::nullopt;
    DayWindowSettings settings;
    for (size_t i = 0; i < kDayAreas.size(); ++i)
        settings[i] = settingOf(*row, kDayAreas[i]);
    return settings;
}

bool DayWindowStore::save(qint64 userId, const DayWindowSettings& settings)
{
    const QStringList columns = areaColumns();
    SqlParams values;
    for (const DayAreaSetting& s : settings)
        appendStored(values, s);

    Transaction tx(m_db);
    int flag = 0;
    for (int attempt = 0; attempt < kEditFlagAttempts && flag == 0; ++attempt)
        flag = AcquireTransactLock(m_db);
    if (flag == 0)
        return false;

    const bool exists =
        m_db.first(QStringLiteral("SELECT logextra_per_ID FROM login_perm_Hotel_extra WHERE log_id = ?"),
                   {userId})
            .has_value();
    if (exists) {
        values.push_back(userId);
        m_db.exec(QStringLiteral("UPDATE login_perm_Hotel_extra SET %1 = ? WHERE log_id = ?")
                      .arg(columns.join(QStringLiteral(" = ?, "))),
                  values);
    } else {
        values.insert(values.begin(), userId);
        m_db.exec(
            QStringLiteral("INSERT INTO login_perm_Hotel_extra (log_id, %1) VALUES (?%2)")
                .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size())),
            values);
    }
    ReleaseTransactLock(m_db);
    tx.commit();
    return true;
}
