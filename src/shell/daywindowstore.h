#pragma once

#include "dayareas.h"

#include <QString>

#include <array>
#include <optional>

class Database;

// One area as the additional-rights window shows it.
struct DayAreaSetting
{
    enum class Option
    {
        None,
        AllDays,
        LimitedDays
    };

    bool allow = false;
    Option option = Option::AllDays;
    qint64 previousDays = 0; // Pno_of_daysL: the box beside "Previous"
    qint64 laterDays = 0;    // Pno_of_days: the box beside "Later"
    bool boundPrevious = false;
    bool boundLater = false;
};

using DayWindowSettings = std::array<DayAreaSetting, kDayAreas.size()>;

// The SQL over a user's row of login_perm_Hotel_extra for the additional-rights window.
class DayWindowStore
{
public:
    // Tries of the edit flag before a save gives up.
    static constexpr int kEditFlagAttempts = 5;

    explicit DayWindowStore(Database& db) : m_db(db) {}

    // nullopt when the user has no row.
    std::optional<DayWindowSettings> load(qint64 userId);
    // One transaction under the edit flag: inserts the user's row or updates it. False, with
    // nothing written, when the edit flag could not be set in kEditFlagAttempts tries.
    bool save(qint64 userId, const DayWindowSettings& settings);

private:
    Database& m_db;
};
