#pragma once

#include "common/money.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class Database;

// A planned service or equipment line of a venue booking, as its grid shows it.
struct VenueLine
{
    int serial = 0; // the grid line when saved
    QDateTime at;
    qint64 foodId = 0; // services only
    QString description;
    double quantity = 0;
    Money rate;
    Money amount;
    QString details;
    qint64 pax = 0;

    bool operator==(const VenueLine&) const = default;
};

struct VenueLines
{
    std::vector<VenueLine> services;
    std::vector<VenueLine> equipment;
};

namespace VenueLineStore {
// Replaces the booking's lines, inside the caller's saving transaction: equipment, then services.
void write(Database& db, qint64 stayId, const VenueLines& lines);
// The booking's lines in stored order.
VenueLines read(Database& db, qint64 stayId);
// Every menu item by code: its id, code and price.
struct FoodItem
{
    qint64 id = 0;
    QString code;
    Money price;
};
std::vector<FoodItem> foodList(Database& db);
std::optional<Money> foodPrice(Database& db, qint64 foodId);
} // namespace VenueLineStore
