#pragma once

#include "common/money.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class Database;

// Which rooms the wizards' list shows.
enum class WizardDisplay
{
    Occupied,
    NonOccupied,
    All,
};

struct WizardRoom
{
    QString number;
    QString typeDescription;
    Money single; // the weekday rates for one and two adults
    Money twin;
};

// Guest rooms with a tariff holding the check-in day (others are never listed), by number, of the
// type when one is given. A room is free as the save of the stay the wizard opens finds it: for the
// nights, and with `atMoments` (a walk-in arrives at the check-in) for an arrival at the check-in and a
// departure at the check-out moment too. A booking, which has no real moment, is judged by its nights.
std::vector<WizardRoom> ListWizardRooms(Database& db, const QDateTime& checkIn, const QDateTime& checkOut,
                                        std::optional<qint64> roomType, WizardDisplay display,
                                        bool atMoments = true);
